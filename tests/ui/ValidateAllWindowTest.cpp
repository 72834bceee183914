// SPDX-License-Identifier: MIT
// Validate All through the button of the real window, offscreen: every
// candidate, validated side by side, its line painted as its turn comes.
//
// NOTE: a validation of every candidate; the test carries the label slow.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "CandidateRegistry.h"
#include "KorvanixCPUID.h"
#include "MainUnit.h"
#include "ParallelValidation.h"
#include "RadioGroup.h"
#include "StandardErrorBox.h"

namespace {

// Threads of this process now.
int ThreadCount() { return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

// What the report pane showed each time it was painted during the run.
class PaintedReport : public QObject {
 public:
  PaintedReport(QPlainTextEdit* Report, RadioGroup* List) : report_(Report), list_(List) {
    // A scroll area paints its content on the viewport, so a filter on the edit itself would miss
    // the text's paint events.
    Report->viewport()->installEventFilter(this);
  }
  struct Paint {
    int Lines;
    int Selected;
  };
  std::vector<Paint> Paints;
  int MostThreads = 0;

 protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) {
      const QString text = report_->toPlainText();
      // Lines are separated by newlines, so two lines hold one newline and give 2; empty text
      // would also give 1 and is counted as 0 instead.
      Paints.push_back({text.isEmpty() ? 0 : static_cast<int>(text.count(u'\n')) + 1, list_->ItemIndex()});
      // The click blocks the test until the run is over, so the paints during it are the moments
      // at which threads can be counted.
      MostThreads = std::max(MostThreads, ThreadCount());
    }
    // False passes the event on, so the viewport still paints.
    return false;
  }

 private:
  QPlainTextEdit* report_;
  RadioGroup* list_;
};

}  // namespace

class ValidateAllWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void validateAllThroughTheButton();
};

void ValidateAllWindowTest::validateAllThroughTheButton() {
  QTemporaryDir folder;
  const QString previousFolder = QDir::currentPath();
  // The result file is looked for in the current folder below, so an empty one makes the file
  // count meaningful.
  QVERIFY(QDir::setCurrent(folder.path()));
  {
    TMainForm window{QStringList()};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* list = window.findChild<RadioGroup*>(QStringLiteral("FunctionSelectionRadioGroup"));
    auto* report = window.findChild<QPlainTextEdit*>(QStringLiteral("ReportRichEdit"));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("ValidateAllButton"));
    QVERIFY(list != nullptr && report != nullptr && button != nullptr);
    PaintedReport painted(report, list);
    // Taken once the window is up, so threads that the platform started for it belong to the
    // baseline.
    const int threadsBefore = ThreadCount();

    QTest::mouseClick(button, Qt::LeftButton);

    const auto& table = CandidateTable();
    const int count = static_cast<int>(table.size());
    QCOMPARE(window.ReportLineCount(), count);
    for (int line = 0; line < count; ++line) {
      const CandidateEntry& entry = table[static_cast<size_t>(count - 1 - line)];
      QCOMPARE(window.ReportLine(line), entry.DisplayName + u'\t' + AlignmentDigitOf(entry.Routine) +
                                            QStringLiteral("\tPassed"));
    }
    // Each line was painted as it was added, with its candidate selected.
    std::vector<bool> seen(static_cast<size_t>(count) + 1, false);
    // Several paints may show the same number of lines, and each must find the matching selection.
    // With 5 entries, one line goes with index 4 and five lines with index 0.
    for (const PaintedReport::Paint& paint : painted.Paints) {
      if (paint.Lines == 0) continue;
      seen[static_cast<size_t>(paint.Lines)] = true;
      QCOMPARE(paint.Selected, count - paint.Lines);
    }
    // A gap here means that two lines were added without a paint between them.
    for (int lines = 1; lines <= count; ++lines) QVERIFY2(seen[static_cast<size_t>(lines)], qPrintable(QString::number(lines)));
    // Two extra threads are enough even for more workers, because counts taken only at paints can
    // miss the peak. A single worker need not show up at all.
    QVERIFY2(painted.MostThreads >= threadsBefore + std::min(ValidationWorkerCount(count), 2) ||
                 ValidationWorkerCount(count) == 1,
             "the candidates are validated on worker threads");

    QCOMPARE(list->ItemIndex(), 0);
    QVERIFY(CurrentCandidate == table[0].Routine);
    QCOMPARE(button->text(), QStringLiteral("Validate All"));
    QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("ValidateButton"))->text(), QStringLiteral("Validate"));
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("ValidationEdit"))->palette().color(QPalette::Base),
             QColor(0, 128, 0));
    const QStringList files = QDir().entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile file(files[0]);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Opened without text translation, so the CR LF endings are compared as stored.
    QCOMPARE(file.readAll().count("\tPassed\r\n"), count);
  }
  QDir::setCurrent(previousFolder);
}

int main(int argc, char** argv) {
  DetectCPU();
  DetectTarget();
  TApplication application(argc, argv);
  ValidateAllWindowTest test;
  // The result is nonzero when a test fails, which makes it the exit code.
  return QTest::qExec(&test, argc, argv);
}

#include "ValidateAllWindowTest.moc"
