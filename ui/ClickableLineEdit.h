// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

// A one-line edit that reports a click (a press and release of the left
// button on it) with the signal Click.
class ClickableLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;

 signals:
  void Click();

 protected:
  void mouseReleaseEvent(QMouseEvent* Event) override;
};
