// SPDX-License-Identifier: MIT
// Validate All, then Benchmark All, on the real window offscreen, over the
// first three entries of the list: the report and both result files.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "CandidateRegistry.h"
#include "KorvanixCPUID.h"
#include "MainUnit.h"
#include "RadioGroup.h"
#include "ResultFiles.h"
#include "StandardErrorBox.h"
#include "StartUp.h"
#include "WindowTestSupport.h"

namespace {

QStringList FileLines(const QString& Name) {
  QFile file(Name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
}

}  // namespace

class RunAllWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { window_.reset(); }
  void validateAllThenBenchmarkAllOverAShortList();

 private:
  template <class T>
  T* Find(const char* Name) const {
    return FindControl<T>(*window_, Name);
  }

  std::unique_ptr<TMainForm> window_;
};

void RunAllWindowTest::init() {
  window_ = std::make_unique<TMainForm>(QStringList());
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void RunAllWindowTest::validateAllThenBenchmarkAllOverAShortList() {
  InNewFolder folder;
  ShortenList(Find<RadioGroup>("FunctionSelectionRadioGroup"), 3);
  // An old pair on show: the benchmarks must replace it.
  window_->SetFieldText(ResultField::FunctionNameEdit, QStringLiteral("old"));
  QTest::mouseClick(Find<QPushButton>("ValidateAllButton"), Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>("BenchmarkAllButton"), Qt::LeftButton);

  // The three results sorted by total, then the validation lines in the
  // order they came (last entry first); no failure line.
  QCOMPARE(window_->ReportLineCount(), 6);
  QStringList names;
  int previousTotal = 0;
  for (int line = 0; line < 3; ++line) {
    const QStringList fields = window_->ReportLine(line).split(u'\t');
    QCOMPARE(fields.size(), 6);
    QVERIFY2(fields[2] != QLatin1String("Failed"), qPrintable(window_->ReportLine(line)));
    QVERIFY(fields[5].toInt() >= previousTotal);
    previousTotal = fields[5].toInt();
    names.append(fields[0]);
  }
  QStringList entries = {CandidateTable()[0].DisplayName, CandidateTable()[1].DisplayName,
                         CandidateTable()[2].DisplayName};
  names.sort();
  entries.sort();
  QCOMPARE(names, entries);
  for (int entry = 2, line = 3; entry >= 0; --entry, ++line)
    QCOMPARE(window_->ReportLine(line), CandidateTable()[static_cast<size_t>(entry)].DisplayName + u'\t' +
                                           AlignmentDigitOf(CandidateTable()[static_cast<size_t>(entry)].Routine) +
                                           QStringLiteral("\tPassed"));
  // Recomputed: no name twice, so no spread; copies a and b of one algorithm
  // give the alignment spread.
  QCOMPARE(window_->FieldText(ResultField::FunctionNameEdit), QString());
  QCOMPARE(Find<QLineEdit>("MaxSpreadBenchPercentageEdit")->palette().color(QPalette::Base),
           QApplication::palette().color(QPalette::ToolTipBase));
  QCOMPARE((QStringList{window_->FieldText(ResultField::AlignFunctionName1Edit),
                        window_->FieldText(ResultField::AlignFunctionName2Edit)})
               .filter(QRegularExpression("_[ab]$"))
               .size(),
           window_->FieldText(ResultField::AlignMaxSpreadBenchPercentageEdit).isEmpty() ? 0 : 2);

  // The benchmark file holds the whole report after its header; so does
  // the validation file, which was written before the benchmarks.
  const ResultFileNames files = CurrentResultFileNames();
  const QStringList benchmark = FileLines(files.Benchmark);
  QCOMPARE(benchmark.size(), 2 + 6 + 2);  // header, report, empty line, and after the last CR LF
  QVERIFY(benchmark[0].contains(QStringLiteral("benchmark version")));
  for (int line = 0; line < 6; ++line) QCOMPARE(benchmark[2 + line], window_->ReportLine(line));
  QCOMPARE(benchmark.mid(8), (QStringList{"", ""}));
  const QStringList validation = FileLines(files.Validation);
  QCOMPARE(validation.size(), 2 + 3 + 2);
  QCOMPARE(validation.mid(2, 3), (QStringList{window_->ReportLine(3), window_->ReportLine(4), window_->ReportLine(5)}));
}

int main(int argc, char** argv) {
  DetectCPU();
  DetectTarget();
  TApplication application(argc, argv);
  RunAllWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "RunAllWindowTest.moc"
