#include "MainUnit.h"

#include <QFileDialog>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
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
#include "StandardErrorBox.h"
#include "StartUp.h"
#include "ValidationSuite.h"
#include "WindowFont.h"

namespace {

constexpr QSize ClientSize(1064, 580);

// The slot for a handler. Qt leaves an exception that leaves a slot through
// the signal's emission undefined, so the handler's errors stop here and
// show in the standard error box. Batch mode calls the handlers themselves
// (ClickButton) and handles their errors on its own.
template <class Handler>
auto Stopping(TMainForm* Form, Handler FormHandler) {
  return [Form, FormHandler] {
    try {
      (Form->*FormHandler)();
    } catch (...) {
      ShowCaughtErrorBox();
    }
  };
}

}  // namespace

TMainForm::TMainForm(const QStringList& Arguments, QWidget* Parent)
    : QWidget(Parent), arguments_(Arguments) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(DesignCaption);
  setWindowIcon(ProgramIconPixmap());
  setFont(WindowFont());
  resize(ClientSize);
  centreOnScreen();
  createControls();
  connectSignals();
  FormCreate();
}

TMainForm::~TMainForm() { FormDestroy(); }

void TMainForm::centreOnScreen() { CentreOnScreen(*this); }

void TMainForm::connectSignals() {
  connect(FunctionSelectionRadioGroup, &RadioGroup::Click, this,
          Stopping(this, &TMainForm::FunctionSelectionRadioGroupClick));
  connect(ValidateButton, &QPushButton::clicked, this, Stopping(this, &TMainForm::ValidateButtonClick));
  connect(BenchmarkButton, &QPushButton::clicked, this, Stopping(this, &TMainForm::BenchmarkButtonClick));
  connect(ValidateAllButton, &QPushButton::clicked, this, Stopping(this, &TMainForm::ValidateAllButtonClick));
  connect(BenchmarkAllButton, &QPushButton::clicked, this, Stopping(this, &TMainForm::BenchmarkAllButtonClick));
  connect(ClearButton, &QPushButton::clicked, this, Stopping(this, &TMainForm::ClearButtonClick));
  connect(SaveReportSpeedButton, &QToolButton::clicked, this, Stopping(this, &TMainForm::SaveReportSpeedButtonClick));
  connect(PrintReportSpeedButton, &QToolButton::clicked, this,
          Stopping(this, &TMainForm::PrintReportSpeedButtonClick));
  connect(CleanResultsButton, &QPushButton::clicked, this, Stopping(this, &TMainForm::CleanResultsButtonClick));
  connect(MaxSpreadBenchPercentageEdit, &ClickableLineEdit::Click, this,
          Stopping(this, &TMainForm::MaxSpreadBenchPercentageEditClick));
  connect(BenchTestButton, &QPushButton::clicked, this, Stopping(this, &TMainForm::BenchTestButtonClick));
  connect(SpreadTestButton, &QPushButton::clicked, this, Stopping(this, &TMainForm::SpreadTestButtonClick));
  connect(AlignCheckButton, &QPushButton::clicked, this, Stopping(this, &TMainForm::AlignCheckButtonClick));
  connect(SpeedButton1, &QToolButton::clicked, this, Stopping(this, &TMainForm::SpeedButton1Click));
  // The standard close button: no handler of our own.
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

// Start-up. CPU identification has run before the window is created.
void TMainForm::FormCreate() {
  ClearReport();
  ClearEdits();
  SetReportTabStops();
  FunctionSelectionRadioGroupClick();
  benchmark_ = std::make_unique<BenchmarkSuite>(harness_);
  setWindowTitle(MainWindowTitle(DesignCaption));
  const ResultFileNames names = CurrentResultFileNames();
  ValidationFileName = names.Validation;
  BenchmarkFileName = names.Benchmark;
  ReportFileName = names.Report;
  ResultHistory.clear();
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
  Panel1->setGeometry(0, 0, width(), Panel1->height());
}

void TMainForm::RunBatchMessage() {
  BatchProgress progress(stderr, BatchProgress::IsTerminal(stderr), stdout);
  const QScopedValueRollback<RunAllObserver*> following(runAllObserver_, &progress);
  try {
    ::RunBatchMessage(harness_, arguments_, {ValidationFileName, BenchmarkFileName, ReportFileName});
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
    QCoreApplication::exit(1);
  }
}

void TMainForm::FunctionSelectionRadioGroupClick() { ::FunctionSelectionRadioGroupClick(harness_); }

void TMainForm::ValidateButtonClick() { ::ValidateButtonClick(harness_); }

void TMainForm::RunBenchmark() { ::BenchmarkButtonClick(harness_, *benchmark_); }

void TMainForm::BenchmarkButtonClick() { RunBenchmark(); }

void TMainForm::ValidateAllButtonClick() {
  ::ValidateAllButtonClick(harness_, ValidationFileName, ResultHistory, runAllObserver_);
}

void TMainForm::BenchmarkAllButtonClick() {
  ::BenchmarkAllButtonClick(harness_, *benchmark_, BenchmarkFileName, ResultHistory, runAllObserver_);
}

void TMainForm::ClearButtonClick() { ClearReport(); }

void TMainForm::SaveReportSpeedButtonClick() {
  if (SaveDialog == nullptr) createSaveDialog();
  SaveDialog->setNameFilter(QStringLiteral("Text files (*.txt)"));
  SaveDialog->setDirectory(ProgramFolder());
  SaveDialog->selectFile(ReportFileName);
  if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty()) return;
  SaveTextLines(SaveDialog->selectedFiles().constFirst(), reportLines_);
}

void TMainForm::PrintReportSpeedButtonClick() {
  PrintReport(*ReportRichEdit->document(), QStringLiteral("CompareMem Report"));
}

void TMainForm::CleanResultsButtonClick() { ::CleanResultsButtonClick(harness_); }

void TMainForm::MaxSpreadBenchPercentageEditClick() {
  MaxSpreadBenchPercentageEdit->selectAll();
  MaxSpreadBenchPercentageEdit->copy();
}

void TMainForm::BenchTestButtonClick() { ::BenchTestButtonClick(harness_, [this] { RunBenchmark(); }); }

void TMainForm::SpreadTestButtonClick() { ::SpreadTestButtonClick(harness_, [this] { RunBenchmark(); }); }

void TMainForm::AlignCheckButtonClick() { ::AlignCheckButtonClick(harness_); }

void TMainForm::SpeedButton1Click() {
  if (aboutForm_ != nullptr) aboutForm_->ShowModal();
}
