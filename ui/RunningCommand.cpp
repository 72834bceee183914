#include "RunningCommand.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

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
  if (!Watched->isWidgetType() || static_cast<QWidget*>(Watched)->window() != &window_) return false;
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
