#include "MainUnit.h"

#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "AboutUnit.h"
#include "BatchSwitches.h"
#include "BenchmarkSuite.h"
#include "CandidateRegistry.h"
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

void TMainForm::centreOnScreen() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void TMainForm::connectSignals() {
  connect(FunctionSelectionRadioGroup, &RadioGroup::Click, this, &TMainForm::FunctionSelectionRadioGroupClick);
  connect(ValidateButton, &QPushButton::clicked, this, &TMainForm::ValidateButtonClick);
  connect(BenchmarkButton, &QPushButton::clicked, this, &TMainForm::BenchmarkButtonClick);
  connect(ValidateAllButton, &QPushButton::clicked, this, &TMainForm::ValidateAllButtonClick);
  connect(BenchmarkAllButton, &QPushButton::clicked, this, &TMainForm::BenchmarkAllButtonClick);
  connect(ClearButton, &QPushButton::clicked, this, &TMainForm::ClearButtonClick);
  connect(SaveReportSpeedButton, &QToolButton::clicked, this, &TMainForm::SaveReportSpeedButtonClick);
  connect(PrintReportSpeedButton, &QToolButton::clicked, this, &TMainForm::PrintReportSpeedButtonClick);
  connect(CleanResultsButton, &QPushButton::clicked, this, &TMainForm::CleanResultsButtonClick);
  connect(MaxSpreadBenchPercentageEdit, &ClickableLineEdit::Click, this,
          &TMainForm::MaxSpreadBenchPercentageEditClick);
  connect(BenchTestButton, &QPushButton::clicked, this, &TMainForm::BenchTestButtonClick);
  connect(SpreadTestButton, &QPushButton::clicked, this, &TMainForm::SpreadTestButtonClick);
  connect(AlignCheckButton, &QPushButton::clicked, this, &TMainForm::AlignCheckButtonClick);
  connect(SpeedButton1, &QToolButton::clicked, this, &TMainForm::SpeedButton1Click);
  // The standard close button: no handler of our own.
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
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
  try {
    ::RunBatchMessage(*this, arguments_, {ValidationFileName, BenchmarkFileName, ReportFileName});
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

void TMainForm::FunctionSelectionRadioGroupClick() { ::FunctionSelectionRadioGroupClick(*this); }

void TMainForm::ValidateButtonClick() { ::ValidateButtonClick(*this); }

void TMainForm::RunBenchmark() { ::BenchmarkButtonClick(*this, *benchmark_); }

void TMainForm::BenchmarkButtonClick() { RunBenchmark(); }

void TMainForm::ValidateAllButtonClick() { ::ValidateAllButtonClick(*this, ValidationFileName, ResultHistory); }

void TMainForm::BenchmarkAllButtonClick() {
  ::BenchmarkAllButtonClick(*this, *benchmark_, BenchmarkFileName, ResultHistory);
}

void TMainForm::ClearButtonClick() { ClearReport(); }

void TMainForm::SaveReportSpeedButtonClick() {
  SaveDialog->setNameFilter(QStringLiteral("Text files (*.txt)"));
  SaveDialog->setDirectory(ProgramFolder());
  SaveDialog->selectFile(ReportFileName);
  if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty()) return;
  SaveTextLines(SaveDialog->selectedFiles().constFirst(), reportLines_);
}

void TMainForm::PrintReportSpeedButtonClick() {
  // Caught here: an exception thrown back through Qt's event delivery leaks
  // the event's data (AddressSanitizer shows it).
  try {
    PrintReport(*ReportRichEdit->document(), QStringLiteral("CompareMem Report"));
  } catch (const std::exception& error) {
    ShowStandardErrorBox(QString::fromLocal8Bit(error.what()));
  }
}

void TMainForm::CleanResultsButtonClick() { ::CleanResultsButtonClick(*this); }

void TMainForm::MaxSpreadBenchPercentageEditClick() {
  MaxSpreadBenchPercentageEdit->selectAll();
  MaxSpreadBenchPercentageEdit->copy();
}

void TMainForm::BenchTestButtonClick() { ::BenchTestButtonClick(*this, [this] { RunBenchmark(); }); }

void TMainForm::SpreadTestButtonClick() { ::SpreadTestButtonClick(*this, [this] { RunBenchmark(); }); }

void TMainForm::AlignCheckButtonClick() { ::AlignCheckButtonClick(*this); }

void TMainForm::SpeedButton1Click() {
  if (aboutForm_ != nullptr) aboutForm_->ShowModal();
}
