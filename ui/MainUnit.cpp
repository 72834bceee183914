// SPDX-License-Identifier: MIT
#include "MainUnit.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QScopedValueRollback>
#include <QToolButton>

#include "AboutUnit.h"
#include "BatchProgress.h"
#include "BatchSwitches.h"
#include "BenchmarkSuite.h"
#include "CandidateRegistry.h"
#include "CentreOnScreen.h"
#include "ClickableLineEdit.h"
#include "Glyphs.h"
#include "ProgramFile.h"
#include "RadioGroup.h"
#include "RepeatTests.h"
#include "ReportPrinter.h"
#include "ReportTabStops.h"
#include "ResultFiles.h"
#include "RunAllCommands.h"
#include "RunningCommand.h"
#include "StandardErrorBox.h"
#include "StartUp.h"
#include "ValidationSuite.h"
#include "WindowFont.h"

namespace {

// The slot for a handler. Qt leaves an exception that leaves a slot through
// the signal's emission undefined, so the handler's errors stop here and
// show in the standard error box. Batch mode calls the handlers themselves
// (ClickButton) and handles their errors on its own.
template <class Action>
auto Stopping(Action Act) {
  // Act is copied into the slot, which lives on after connectSignals has returned.
  return [Act] {
    try {
      Act();
    } catch (...) {
      ShowCaughtErrorBox();
    }
  };
}

}  // namespace

// The order counts: the size is settled before centring, the controls exist before anything names,
// orders or connects them, and FormCreate comes last as it fills them. The resize events wait
// until the window is shown, so resizeEvent finds ClientScrollArea set.
TMainForm::TMainForm(const QStringList& Arguments, QWidget* Parent)
    : QWidget(Parent), arguments_(Arguments) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(DesignCaption);
  setWindowIcon(ProgramIconPixmap());
  setFont(WindowFont());
  resize(ClientSize);
  fitToScreen();
  centreOnScreen();
  createControls();
  nameControls();
  setTabOrderByPosition();
  connectSignals();
  createShortcuts();
  FormCreate();
}

// Defined here, where BenchmarkSuite is a complete type, which benchmark_ needs to delete it.
TMainForm::~TMainForm() { FormDestroy(); }

void TMainForm::centreOnScreen() { CentreOnScreen(*this); }

void TMainForm::connectSignals() {
  using Handler = void (TMainForm::*)();
  // A plain handler: unlike a command it does not set running_, which Repaint and HandleEvents
  // test before they handle events.
  const auto handler = [this](Handler Run) { return Stopping([this, Run] { (this->*Run)(); }); };
  // A command: the window takes no input while it runs.
  const auto command = [this](Handler Run) { return Stopping([this, Run] { RunCommand(Run); }); };
  // Click comes from SetItemIndex on a change of selection, so a selection made by code runs this
  // handler too.
  connect(FunctionSelectionRadioGroup, &RadioGroup::Click, this,
          handler(&TMainForm::FunctionSelectionRadioGroupClick));
  connect(ValidateButton, &QPushButton::clicked, this, command(&TMainForm::ValidateButtonClick));
  connect(BenchmarkButton, &QPushButton::clicked, this, command(&TMainForm::BenchmarkButtonClick));
  connect(ValidateAllButton, &QPushButton::clicked, this, command(&TMainForm::ValidateAllButtonClick));
  connect(BenchmarkAllButton, &QPushButton::clicked, this, command(&TMainForm::BenchmarkAllButtonClick));
  connect(ClearButton, &QPushButton::clicked, this, handler(&TMainForm::ClearButtonClick));
  connect(SaveReportSpeedButton, &QToolButton::clicked, this, handler(&TMainForm::SaveReportSpeedButtonClick));
  connect(PrintReportSpeedButton, &QToolButton::clicked, this,
          handler(&TMainForm::PrintReportSpeedButtonClick));
  connect(CleanResultsButton, &QPushButton::clicked, this, command(&TMainForm::CleanResultsButtonClick));
  connect(MaxSpreadBenchPercentageEdit, &ClickableLineEdit::Click, this,
          handler(&TMainForm::MaxSpreadBenchPercentageEditClick));
  connect(BenchTestButton, &QPushButton::clicked, this, command(&TMainForm::BenchTestButtonClick));
  connect(SpreadTestButton, &QPushButton::clicked, this, command(&TMainForm::SpreadTestButtonClick));
  connect(AlignCheckButton, &QPushButton::clicked, this, command(&TMainForm::AlignCheckButtonClick));
  connect(SpeedButton1, &QToolButton::clicked, this, handler(&TMainForm::SpeedButton1Click));
  // The standard close button: no handler of our own.
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

void TMainForm::RunCommand(void (TMainForm::*Handler)()) {
  // A call made while a command runs joins it: the outer call keeps the mark and the one
  // RunningCommand.
  if (running_ != nullptr) return (this->*Handler)();
  RunningCommand running(*this);
  // Declared after running, so it is undone first: running_ is null again before the object goes,
  // also when the handler throws.
  const QScopedValueRollback<RunningCommand*> marking(running_, &running);
  (this->*Handler)();
}

// Start-up. CPU identification has run before the window is created.
void TMainForm::FormCreate() {
  ClearReport();
  ClearEdits();
  SetReportTabStops();
  FunctionSelectionRadioGroupClick();
  benchmark_ = std::make_unique<BenchmarkSuite>(*this);
  setWindowTitle(MainWindowTitle(DesignCaption));
  const ResultFileNames names = CurrentResultFileNames();
  ValidationFileName = names.Validation;
  BenchmarkFileName = names.Benchmark;
  ReportFileName = names.Report;
  ResultHistory.clear();
  // Posted, not called: the batch starts from the event loop, after the constructor has returned.
  // Qt deletes a posted event, so it must come from new.
  if (!arguments_.isEmpty()) QCoreApplication::postEvent(this, new QEvent(RunBatchMessageEvent));
}

void TMainForm::FormDestroy() { ResultHistory.clear(); }

void TMainForm::ClearEdits() {
  for (QLineEdit* edit : edits_) edit->clear();
}

void TMainForm::SetReportTabStops() { ApplyReportTabStops(ReportRichEdit); }

void TMainForm::customEvent(QEvent* Event) {
  if (Event->type() == RunBatchMessageEvent) RunBatchMessage();
}

void TMainForm::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  ClientScrollArea->setGeometry(rect());
}

bool TMainForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == ClientArea && Event->type() == QEvent::Resize)
    Panel1->setGeometry(0, 0, ClientArea->width(), Panel1->height());
  if (Watched == ReportRichEdit && Event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
    // True ends the key here, before the pane sees it.
    LeaveReport();
    return true;
  }
  return QWidget::eventFilter(Watched, Event);
}

void TMainForm::fitToScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // The frame is not known before the window is shown: leave room for a
  // title bar and borders as the style draws them.
  const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight);
  // With a border of 4 and a title of 24, a 1024 by 768 screen leaves 1016 by 736; bounded by it,
  // 1064 by 580 becomes 1016 by 580.
  const QSize room = screen->availableGeometry().size() - QSize(2 * border, title + 2 * border);
  resize(ClientSize.boundedTo(room));
}

void TMainForm::keyPressEvent(QKeyEvent* Event) {
  // A focused button leaves Enter to its window; radio entries and the
  // check box keep their keys.
  QWidget* focused = focusWidget();
  const bool enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
  const bool button = qobject_cast<QPushButton*>(focused) || qobject_cast<QToolButton*>(focused);
  // A held key presses once: its repeats go on to the base class.
  if (enter && button && !Event->isAutoRepeat()) {
    // Both button classes derive from QAbstractButton, and the casts above give null when nothing
    // has the focus, so focused is a button here.
    static_cast<QAbstractButton*>(focused)->click();
    return;
  }
  QWidget::keyPressEvent(Event);
}

void TMainForm::Show() { show(); }

void TMainForm::SetEnabled(bool Enabled) { setEnabled(Enabled); }

void TMainForm::ProcessMessages() { QCoreApplication::processEvents(); }

void TMainForm::Terminate() { QCoreApplication::exit(0); }

void TMainForm::RunBatchMessage() {
  BatchProgress progress(stderr, BatchProgress::IsTerminal(stderr), stdout);
  // Set for the batch alone: it goes back to its former value before progress is destroyed, so a
  // later click on a run-all button does not reach a dead observer.
  const QScopedValueRollback<RunAllObserver*> following(runAllObserver_, &progress);
  try {
    // The whole batch is one command, so the handlers that ClickButton calls find running_ set and
    // their Repaint handles events.
    RunCommand(&TMainForm::RunBatchSwitches);
  } catch (const std::exception& error) {
    const QString message = QString::fromLocal8Bit(error.what());
    if (!ErrorsGoToStandardError()) {
      // On a desktop the error box shows it, and the program stays open.
      ShowStandardErrorBox(message);
      return;
    }
    // Without a display nobody can close an error box: say it on standard
    // error and end with a failure status.
    WriteErrorToStandardError(message);
    // exit returns at once; the program ends when control is back in the event loop.
    QCoreApplication::exit(1);
  }
}

// The :: picks the free function; without it the member of the same name would be found first. The
// handlers below do the same.
void TMainForm::RunBatchSwitches() {
  ::RunBatchMessage(*this, arguments_, {ValidationFileName, BenchmarkFileName, ReportFileName});
}

void TMainForm::FunctionSelectionRadioGroupClick() { ::FunctionSelectionRadioGroupClick(*this); }

void TMainForm::ValidateButtonClick() { ::ValidateButtonClick(*this); }

void TMainForm::RunBenchmark() { ::BenchmarkButtonClick(*this, *benchmark_); }

void TMainForm::BenchmarkButtonClick() { RunBenchmark(); }

// runAllObserver_ is null unless RunBatchMessage has set it, so a run started by a click has no
// observer.
void TMainForm::ValidateAllButtonClick() {
  ::ValidateAllButtonClick(*this, ValidationFileName, ResultHistory, runAllObserver_);
}

void TMainForm::BenchmarkAllButtonClick() {
  ::BenchmarkAllButtonClick(*this, *benchmark_, BenchmarkFileName, ResultHistory, runAllObserver_);
}

void TMainForm::ClearButtonClick() { ClearReport(); }

void TMainForm::SaveReportSpeedButtonClick() {
  if (SaveDialog == nullptr) createSaveDialog();
  SaveDialog->setNameFilter(QStringLiteral("Text files (*.txt)"));
  // Set on every opening, so the dialog starts again from the program's folder and ReportFileName
  // whatever was chosen last time.
  SaveDialog->setDirectory(ProgramFolder());
  SaveDialog->selectFile(ReportFileName);
  if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty()) return;
  // Writes reportLines_, not the pane's text: an empty report gives no lines, where the pane would
  // still hold one empty block.
  SaveTextLines(SaveDialog->selectedFiles().constFirst(), reportLines_);
}

void TMainForm::PrintReportSpeedButtonClick() {
  PrintReport(*ReportRichEdit->document(), QStringLiteral("CompareMem Report"));
}

void TMainForm::CleanResultsButtonClick() { ::CleanResultsButtonClick(*this); }

void TMainForm::MaxSpreadBenchPercentageEditClick() {
  // copy takes the selected text, so the selection comes first; an empty field leaves the
  // clipboard as it was.
  MaxSpreadBenchPercentageEdit->selectAll();
  MaxSpreadBenchPercentageEdit->copy();
}

// The callback calls RunBenchmark directly, so the repeats stay inside the command that runs this
// test.
void TMainForm::BenchTestButtonClick() { ::BenchTestButtonClick(*this, [this] { RunBenchmark(); }); }

void TMainForm::SpreadTestButtonClick() { ::SpreadTestButtonClick(*this, [this] { RunBenchmark(); }); }

void TMainForm::AlignCheckButtonClick() { ::AlignCheckButtonClick(*this); }

void TMainForm::SpeedButton1Click() {
  // Until SetAboutForm is called the pointer is null and the click does nothing.
  if (aboutForm_ != nullptr) aboutForm_->ShowModal();
}
