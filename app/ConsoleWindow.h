/*
 * Stands in for a real window with two pieces of state, a list of report lines and a selected
 * index. Result fields, button captions and repainting are accepted and dropped, so nothing
 * written to a field can be read back.
 */
#pragma once

#include <QStringList>

#include "HarnessWindow.h"

// A window without widgets for the command-line driver: the report lives in
// memory and each appended line is printed to standard output.
class ConsoleWindow : public HarnessWindow {
 public:
  int ReportLineCount() const override { return static_cast<int>(report_.size()); }
  QString ReportLine(int Index) const override { return report_.at(Index); }
  void AppendReportLine(const QString& Line) override;
  // Reordering, deleting and clearing touch the list alone; lines already printed stay, in the
  // order they were appended.
  void ExchangeReportLines(int First, int Second) override { report_.swapItemsAt(First, Second); }
  void DeleteReportLine(int Index) override { report_.removeAt(Index); }
  void ClearReport() override { report_.clear(); }

  QString FieldText(ResultField) const override { return {}; }
  void SetFieldText(ResultField, const QString&) override {}
  void SetFieldColour(ResultField, FieldColour) override {}

  int CandidateCount() const override;
  int SelectedCandidateIndex() const override { return selected_; }
  void SetSelectedCandidateIndex(int Index) override;
  QString SelectedCandidateCaption() const override;

  void SetButtonCaption(CommandButton, const QString&) override {}
  bool ShowErrorDialogChecked() const override { return false; }
  void Repaint() override {}
  void ShowMessage(const QString& Caption, const QString& Text) override;

 private:
  QStringList report_;
  // Selecting index 0 first is therefore no change and runs no click handler.
  int selected_ = 0;
};
