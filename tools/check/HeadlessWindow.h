// SPDX-License-Identifier: MIT
#pragma once

#include "HarnessWindow.h"

// The window the suites talk to when there is none: it keeps nothing and
// shows nothing. Its check box is clear, so a failed validation asks for no
// message box.
class HeadlessWindow : public HarnessWindow {
 public:
  int ReportLineCount() const override { return 0; }
  QString ReportLine(int) const override { return {}; }
  void AppendReportLine(const QString&) override {}
  void ExchangeReportLines(int, int) override {}
  void DeleteReportLine(int) override {}
  void ClearReport() override {}

  QString FieldText(ResultField) const override { return {}; }
  void SetFieldText(ResultField, const QString&) override {}
  void SetFieldColour(ResultField, FieldColour) override {}

  // No list: the routine under test is not one of the candidates.
  int CandidateCount() const override { return 0; }
  int SelectedCandidateIndex() const override { return -1; }
  void SetSelectedCandidateIndex(int) override {}
  QString SelectedCandidateCaption() const override { return {}; }

  void SetButtonCaption(CommandButton, const QString&) override {}
  bool ShowErrorDialogChecked() const override { return false; }
  void Repaint() override {}
  void ShowMessage(const QString&, const QString&) override {}
};
