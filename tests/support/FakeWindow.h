// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <map>
#include <vector>

#include "CandidateRegistry.h"
#include "HarnessWindow.h"
#include "SavedGlobalState.h"

// An in-memory HarnessWindow that records what the harness does to it. Like
// the real window's start-up it selects its starting entry, index 0, so the
// slot matches the list whatever an earlier test left; the slot and the
// generator get their old values back when the window goes.
class FakeWindow : public HarnessWindow {
 public:
  struct Message {
    QString Caption;
    QString Text;
  };

  FakeWindow() { FunctionSelectionRadioGroupClick(*this); }

  int ReportLineCount() const override { return static_cast<int>(Report.size()); }
  QString ReportLine(int Index) const override { return Report.at(Index); }
  void AppendReportLine(const QString& Line) override { Report.append(Line); }
  void ExchangeReportLines(int First, int Second) override { Report.swapItemsAt(First, Second); }
  void DeleteReportLine(int Index) override { Report.removeAt(Index); }
  void ClearReport() override { Report.clear(); }

  QString FieldText(ResultField Field) const override {
    auto found = Texts.find(Field);
    return found == Texts.end() ? QString() : found->second;
  }
  void SetFieldText(ResultField Field, const QString& Text) override { Texts[Field] = Text; }
  void SetFieldColour(ResultField Field, FieldColour Colour) override {
    Colours[Field] = Colour;
    ColourHistory[Field].push_back(Colour);
  }

  int CandidateCount() const override { return static_cast<int>(CandidateTable().size()); }
  int SelectedCandidateIndex() const override { return Selected; }
  void SetSelectedCandidateIndex(int Index) override {
    if (Index == Selected) return;
    Selected = Index;
    FunctionSelectionRadioGroupClick(*this);
  }
  QString SelectedCandidateCaption() const override {
    return CandidateTable().at(static_cast<size_t>(Selected)).DisplayName;
  }

  void SetButtonCaption(CommandButton Button, const QString& Caption) override {
    Captions[Button] = Caption;
    CaptionHistory[Button].push_back(Caption);
  }
  bool ShowErrorDialogChecked() const override { return ShowErrorDialog; }
  void Repaint() override { ++Repaints; }
  void ShowMessage(const QString& Caption, const QString& Text) override {
    Messages.push_back({Caption, Text});
  }

  QStringList Report;
  std::map<ResultField, QString> Texts;
  std::map<ResultField, FieldColour> Colours;
  std::map<ResultField, std::vector<FieldColour>> ColourHistory;
  std::map<CommandButton, QString> Captions;
  std::map<CommandButton, std::vector<QString>> CaptionHistory;
  std::vector<Message> Messages;
  int Selected = 0;
  bool ShowErrorDialog = false;
  int Repaints = 0;

 private:
  // Saved before the constructor body selects.
  SavedGlobalState saved_;
};
