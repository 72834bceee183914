// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QWidget;

// While it lives, a command runs in Window, which takes no input: input meant
// for the window is dropped, not queued and carried out after the run; a
// close asked for meanwhile is kept and carried out when the run ends.
// Everything else (painting, timers, the window manager's pings) is handled
// whenever the run lets events through, so the desktop does not take the
// window for hung. Other windows (a message box the run opens) take their
// input as usual.
class RunningCommand : public QObject {
 public:
  explicit RunningCommand(QWidget& Window);
  ~RunningCommand() override;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QWidget& window_;
  bool closeAsked_ = false;
};
