// SPDX-License-Identifier: MIT
#pragma once

#include "HarnessWindow.h"

// What batch mode needs of the main window, beside what the commands need
// (HarnessWindow): show it, refuse or accept input, let it handle every
// pending event, click a command button (which runs that button's handler),
// and end the program with status 0 once the current event has been handled.
class BatchWindow {
 public:
  virtual ~BatchWindow() = default;

  virtual void Show() = 0;
  virtual void SetEnabled(bool Enabled) = 0;
  virtual void ProcessMessages() = 0;
  virtual void ClickButton(CommandButton Button) = 0;
  virtual void Terminate() = 0;
};
