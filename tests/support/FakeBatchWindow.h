// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "BatchWindow.h"

// An in-memory BatchWindow that records batch mode's calls, in order, as
// "Show", "Disable", "Enable", "ProcessMessages", "Click ValidateAllButton",
// "Terminate"; a click also runs OnClick, if set.
class FakeBatchWindow : public BatchWindow {
 public:
  void Show() override { Calls.push_back("Show"); }
  void SetEnabled(bool Enabled) override { Calls.push_back(Enabled ? "Enable" : "Disable"); }
  void ProcessMessages() override { Calls.push_back("ProcessMessages"); }
  void ClickButton(CommandButton Button) override {
    Calls.push_back(Button == CommandButton::ValidateAllButton    ? "Click ValidateAllButton"
                    : Button == CommandButton::BenchmarkAllButton ? "Click BenchmarkAllButton"
                                                                  : "Click other button");
    if (OnClick) OnClick(Button);
  }
  void Terminate() override { Calls.push_back("Terminate"); }

  std::vector<std::string> Calls;
  std::function<void(CommandButton)> OnClick;
};
