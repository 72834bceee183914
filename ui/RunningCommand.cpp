// SPDX-License-Identifier: MIT
#include "RunningCommand.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

RunningCommand::RunningCommand(QWidget& Window) : window_(Window) {
  QCoreApplication::instance()->installEventFilter(this);
}

RunningCommand::~RunningCommand() {
  // Input that arrived in the run's last stretch is dropped too, not left
  // for the event loop to carry out.
  QCoreApplication::processEvents();
  QCoreApplication::instance()->removeEventFilter(this);
  if (closeAsked_) window_.close();
}

bool RunningCommand::eventFilter(QObject* Watched, QEvent* Event) {
  // The window-system window first: a click dropped only at the widget
  // would still move the focus.
  const bool ofWindow = Watched->isWidgetType() ? static_cast<QWidget*>(Watched)->window() == &window_
                                                : Watched == window_.windowHandle();
  if (!ofWindow) return false;
  switch (Event->type()) {
    case QEvent::Close:
      if (Watched != &window_) return false;
      closeAsked_ = true;
      // Ignored: the window stays open until the run ends.
      Event->ignore();
      return true;
    case QEvent::ShortcutOverride:
      // Claimed for the focus widget, so that no shortcut fires; the key
      // itself is dropped next.
      Event->accept();
      return true;
    case QEvent::Shortcut:
    case QEvent::InputMethod:
      return true;
    case QEvent::MouseMove:
      // Through the window, which tells the controls where the pointer is;
      // dropped at the controls.
      return Watched->isWidgetType();
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
      // The pointer's whereabouts: kept, so hover states are right afterwards.
      return false;
    default:
      return Event->isInputEvent();
  }
}
