// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

// A read-only field for a candidate's name. A name too long for the field
// shows its end ("...m_Nox_IA32_4_c"), the part that tells the copies of an
// algorithm apart, whenever the field is not being used; its text, and what
// selecting and copying give, is always the whole name.
class NameLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusOutEvent(QFocusEvent* Event) override;
};
