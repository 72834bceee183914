// SPDX-License-Identifier: MIT
#include "ClickableLineEdit.h"

#include <QMouseEvent>

// Emits Click after the base handling, unless the release falls outside the field.
void ClickableLineEdit::mouseReleaseEvent(QMouseEvent* Event) {
  QLineEdit::mouseReleaseEvent(Event);
  if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint())) emit Click();
}
