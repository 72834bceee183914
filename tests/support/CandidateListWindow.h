// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "CandidateRegistry.h"
#include "FakeWindow.h"

// A FakeWindow whose candidate list is a list of its own (fixtures mixed in),
// starting at entry 0: selecting an entry stores its routine in
// CurrentCandidate, as the real list's selection handler does. Records the
// selected entry at each added report line.
class CandidateListWindow : public FakeWindow {
 public:
  explicit CandidateListWindow(std::vector<CandidateEntry> Entries) : Entries(std::move(Entries)) {
    CurrentCandidate = this->Entries.at(0).Routine;
  }

  // The routines of the entries, in list order.
  std::vector<CompareMemFunction> Routines() const {
    std::vector<CompareMemFunction> routines;
    for (const CandidateEntry& entry : Entries) routines.push_back(entry.Routine);
    return routines;
  }

  int CandidateCount() const override { return static_cast<int>(Entries.size()); }
  void SetSelectedCandidateIndex(int Index) override {
    if (Index == Selected) return;
    Selected = Index;
    CurrentCandidate = Entries.at(static_cast<size_t>(Index)).Routine;
  }
  QString SelectedCandidateCaption() const override {
    return Entries.at(static_cast<size_t>(Selected)).DisplayName;
  }
  void AppendReportLine(const QString& Line) override {
    SelectedAtLine.push_back(Selected);
    FakeWindow::AppendReportLine(Line);
  }
  void ShowMessage(const QString& Caption, const QString& Text) override {
    if (OnMessage) OnMessage();
    FakeWindow::ShowMessage(Caption, Text);
  }

  std::vector<CandidateEntry> Entries;
  std::vector<int> SelectedAtLine;
  // Runs when a message box opens, before it is recorded.
  std::function<void()> OnMessage;
};
