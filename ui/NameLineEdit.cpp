// SPDX-License-Identifier: MIT
#include "NameLineEdit.h"

#include <QFocusEvent>

void NameLineEdit::focusOutEvent(QFocusEvent* Event) {
  QLineEdit::focusOutEvent(Event);
  // A context menu takes the focus too: its Copy needs the selection.
  if (Event->reason() != Qt::PopupFocusReason) end(false);
}
