// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The result fields of the main window that the harness writes.
enum class ResultField {
  ValidationEdit,
  RuntimeEdit,
  SpreadBench1Edit,
  SpreadBench2Edit,
  MaxSpreadBenchPercentageEdit,
  FunctionNameEdit,
  AlignSpreadBench1Edit,
  AlignSpreadBench2Edit,
  AlignMaxSpreadBenchPercentageEdit,
  AlignFunctionName1Edit,
  AlignFunctionName2Edit,
  AlignCheckEdit,
  Edit1,
};

// Field colours: Info is the system's tooltip background; the others are the
// verdict colours, blue (0, 0, 255), green (0, 128, 0), yellow (255, 255, 0)
// and red (255, 0, 0).
enum class FieldColour { Info, Blue, Green, Yellow, Red };

// The command buttons whose caption reads "Running" while they run.
enum class CommandButton {
  ValidateButton,
  BenchmarkButton,
  ValidateAllButton,
  BenchmarkAllButton,
  BenchTestButton,
};

// The idle caption of a command button ("Validate", "Benchmark All", ...).
inline QString IdleCaption(CommandButton Button) {
  switch (Button) {
    case CommandButton::ValidateButton: return QStringLiteral("Validate");
    case CommandButton::BenchmarkButton: return QStringLiteral("Benchmark");
    case CommandButton::ValidateAllButton: return QStringLiteral("Validate All");
    case CommandButton::BenchmarkAllButton: return QStringLiteral("Benchmark All");
    case CommandButton::BenchTestButton: return QStringLiteral("Bench Test");
  }
  return {};
}

// What the harness needs of the main window. The window implements it with
// real widgets; core tests use an in-memory implementation.
class HarnessWindow {
 public:
  virtual ~HarnessWindow() = default;

  // The report pane, line by line, indexed from 0.
  virtual int ReportLineCount() const = 0;
  virtual QString ReportLine(int Index) const = 0;
  virtual void AppendReportLine(const QString& Line) = 0;
  virtual void ExchangeReportLines(int First, int Second) = 0;
  virtual void DeleteReportLine(int Index) = 0;
  virtual void ClearReport() = 0;

  virtual QString FieldText(ResultField Field) const = 0;
  virtual void SetFieldText(ResultField Field, const QString& Text) = 0;
  virtual void SetFieldColour(ResultField Field, FieldColour Colour) = 0;

  // The candidate list. Setting a different index runs the selection handler
  // (FunctionSelectionRadioGroupClick), as a click on that entry would.
  virtual int CandidateCount() const = 0;
  virtual int SelectedCandidateIndex() const = 0;
  virtual void SetSelectedCandidateIndex(int Index) = 0;
  virtual QString SelectedCandidateCaption() const = 0;

  virtual void SetButtonCaption(CommandButton Button, const QString& Caption) = 0;
  virtual bool ShowErrorDialogChecked() const = 0;

  // Repaints the window at once, without taking input.
  virtual void Repaint() = 0;
  // Handles the window's pending events (paint, the desktop's pings, a
  // screen reader's calls), its input still dropped, while a command waits
  // for a worker (EventSlices.h). A window without events leaves it empty.
  virtual void HandleEvents() {}
  // A modal message box with one OK button; returns when it is closed.
  virtual void ShowMessage(const QString& Caption, const QString& Text) = 0;
};
