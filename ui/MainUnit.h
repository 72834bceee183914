// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

#include "BatchWindow.h"
#include "HarnessWindow.h"

class BenchmarkSuite;
class ClickableLineEdit;
class QCheckBox;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class RadioGroup;
class RunAllObserver;
class RunningCommand;
class TAboutForm;

// The main window: the validation and benchmark commands with their result
// fields, the candidate list, the report pane with the run-all commands, the
// spread figures with the repeat tests, and a tool bar. Every handler is thin:
// it calls the harness, which reaches the widgets through the window's
// HarnessWindow (and, in batch mode, BatchWindow) methods.
class TMainForm : public QWidget, public HarnessWindow, public BatchWindow {
  Q_OBJECT

 public:
  // The caption the title starts with.
  static inline const QString DesignCaption = QStringLiteral("Tessarine for Korvanix Version 2.0.1");
  // The private event the window posts to itself to start batch mode.
  static constexpr QEvent::Type RunBatchMessageEvent = static_cast<QEvent::Type>(QEvent::User + 1);
  // The client area of the design, the controls' room.
  static constexpr QSize ClientSize{1064, 580};

  // Runs FormCreate; Arguments are the command-line arguments after the
  // program name. Throws when start-up fails (no performance counter).
  explicit TMainForm(const QStringList& Arguments, QWidget* Parent = nullptr);
  ~TMainForm() override;

  // The About box that SpeedButton1 shows; created after the window.
  void SetAboutForm(TAboutForm* AboutForm) { aboutForm_ = AboutForm; }

  // HarnessWindow: what the commands read and write of the window. Window
  // tests override some of them to watch or stand in for them.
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
  // While a command runs, it also handles the pending events, the window's
  // input dropped (RunningCommand).
  void Repaint() override;
  // While a command runs: the pending events, the window's input dropped.
  void HandleEvents() override;
  void ShowMessage(const QString& Caption, const QString& Text) override;

  // BatchWindow
  void Show() override;
  void SetEnabled(bool Enabled) override;
  void ProcessMessages() override;
  // Runs the button's handler itself, not its signal: the handler's errors
  // reach the batch run.
  void ClickButton(CommandButton Button) override;
  void Terminate() override;

 protected:
  void customEvent(QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  // Enter on a focused button presses it, as Space does.
  void keyPressEvent(QKeyEvent* Event) override;
  // Escape in the report pane; the tool bar follows the client area's width.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void centreOnScreen();
  // The window's size: the design's, or less where the screen has less room.
  void fitToScreen();
  void createClientArea();
  void createControls();
  void createToolBar();
  void createReportPane();
  void createSaveDialog();
  void setTabOrderByPosition();
  void nameControls();
  void createShortcuts();
  // F6 and Ctrl+L: the focus into the report pane (F6 there: back out) ...
  void EnterReport();
  // ... and Escape: back to the control that had it before.
  void LeaveReport();
  // The field's colour in words, as its accessible description.
  void describeColour(ResultField Field, FieldColour Colour);
  void connectSignals();
  // Runs a command's handler; the window takes no input until it ends.
  void RunCommand(void (TMainForm::*Handler)());

  void FormCreate();
  void FormDestroy();
  void ClearEdits();
  void SetReportTabStops();
  void RunBatchMessage();
  void RunBatchSwitches();

  void FunctionSelectionRadioGroupClick();
  void ValidateButtonClick();
  void BenchmarkButtonClick();
  void ValidateAllButtonClick();
  void BenchmarkAllButtonClick();
  void ClearButtonClick();
  void SaveReportSpeedButtonClick();
  void PrintReportSpeedButtonClick();
  void CleanResultsButtonClick();
  void MaxSpreadBenchPercentageEditClick();
  void BenchTestButtonClick();
  void SpreadTestButtonClick();
  void AlignCheckButtonClick();
  void SpeedButton1Click();

  void RunBenchmark();
  QLineEdit* Edit(ResultField Field) const;
  QPushButton* Button(CommandButton Button) const;
  void SetReportBlockText(int Index, const QString& Text);
  // Scrolls the report pane so that the line shows, at its start.
  void ShowReportLine(int Index);

  QScrollArea* ClientScrollArea;
  QWidget* ClientArea;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* Label9;
  QLabel* Label10;
  QLabel* Label11;
  QPushButton* ValidateButton;
  QLineEdit* ValidationEdit;
  QPushButton* BitBtn1;
  QPlainTextEdit* ReportRichEdit;
  QPushButton* BenchmarkButton;
  QLineEdit* RuntimeEdit;
  RadioGroup* FunctionSelectionRadioGroup;
  QPushButton* BenchmarkAllButton;
  QLineEdit* SpreadBench1Edit;
  QLineEdit* SpreadBench2Edit;
  QPushButton* ValidateAllButton;
  QPushButton* ClearButton;
  ClickableLineEdit* MaxSpreadBenchPercentageEdit;
  QLineEdit* FunctionNameEdit;
  QFrame* Panel1;
  QToolButton* SaveReportSpeedButton;
  QToolButton* PrintReportSpeedButton;
  QToolButton* SpeedButton1;
  QPushButton* BenchTestButton;
  QLineEdit* AlignFunctionName1Edit;
  QLineEdit* AlignFunctionName2Edit;
  QLineEdit* AlignMaxSpreadBenchPercentageEdit;
  QPushButton* SpreadTestButton;
  QPushButton* CleanResultsButton;
  QLineEdit* AlignSpreadBench1Edit;
  QLineEdit* AlignSpreadBench2Edit;
  QLineEdit* Edit1;
  QCheckBox* ShowErrorDialogCheckBox;
  QPushButton* AlignCheckButton;
  QLineEdit* AlignCheckEdit;
  // Made with the window unless it only runs a batch: the dialog writes
  // Qt's settings file when it goes, which a batch run must not touch.
  QFileDialog* SaveDialog = nullptr;

  static constexpr int ResultFieldCount = static_cast<int>(ResultField::Edit1) + 1;
  static constexpr int CommandButtonCount = static_cast<int>(CommandButton::BenchTestButton) + 1;
  std::array<QLineEdit*, ResultFieldCount> edits_{};
  std::array<QPushButton*, CommandButtonCount> buttons_{};

  QStringList arguments_;
  // The report pane's lines; the pane shows them, one block per line.
  QStringList reportLines_;
  // The line appended last, followed through the sort; -1 when none.
  int newestLine_ = -1;
  std::unique_ptr<BenchmarkSuite> benchmark_;
  QString ValidationFileName;
  QString BenchmarkFileName;
  QString ReportFileName;
  // One result file's lines while a run-all command appends to it.
  QStringList ResultHistory;
  TAboutForm* aboutForm_ = nullptr;
  // Follows the run-all commands while batch mode runs them.
  RunAllObserver* runAllObserver_ = nullptr;
  // The command that runs now, if any.
  RunningCommand* running_ = nullptr;
  // Where the focus was before F6 or Ctrl+L took it into the report.
  QPointer<QWidget> focusBeforeReport_;
};
