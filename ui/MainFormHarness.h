#pragma once

#include "BatchWindow.h"
#include "HarnessWindow.h"

class TMainForm;

// The main window as the harness and batch mode see it: each call goes to the
// window's own method or to the Qt call that does it.
class MainFormHarness final : public HarnessWindow, public BatchWindow {
 public:
  explicit MainFormHarness(TMainForm& Form) : form_(Form) {}

  // HarnessWindow
  int ReportLineCount() const override;
  QString ReportLine(int Index) const override;
  void AppendReportLine(const QString& Line) override;
  void ExchangeReportLines(int First, int Second) override;
  void DeleteReportLine(int Index) override;
  void ClearReport() override;
  QString FieldText(ResultField Field) const override;
  void SetFieldText(ResultField Field, const QString& Text) override;
  void SetFieldColour(ResultField Field, FieldColour Colour) override;
  int CandidateCount() const override;
  int SelectedCandidateIndex() const override;
  void SetSelectedCandidateIndex(int Index) override;
  QString SelectedCandidateCaption() const override;
  void SetButtonCaption(CommandButton Button, const QString& Caption) override;
  bool ShowErrorDialogChecked() const override;
  void Repaint() override;
  void ShowMessage(const QString& Caption, const QString& Text) override;

  // BatchWindow
  void Show() override;
  void SetEnabled(bool Enabled) override;
  void ProcessMessages() override;
  void ClickButton(CommandButton Button) override;
  void Terminate() override;

 private:
  TMainForm& form_;
};
