// SPDX-License-Identifier: MIT
// The real main window, offscreen: controls found by name and clicked.
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>
#include <QTemporaryFile>
#include <QTimer>

#include "AboutUnit.h"
#include "BrokenCandidates.h"
#include "CentreOnScreen.h"
#include "CandidateRegistry.h"
#include "EventSliceGate.h"
#include "KorvanixCPUID.h"
#include "MainUnit.h"
#include "RadioGroup.h"
#include "ReportAnalyses.h"
#include "ReportPrinter.h"
#include "ReadableText.h"
#include "ReportTabStops.h"
#include "ResultFiles.h"
#include "StandardErrorBox.h"
#include "StartUp.h"
#include "WindowFont.h"
#include "WrappedCheckBox.h"
#include "WindowTestSupport.h"

namespace {

// The real window, with a record of what the harness did to the captions and
// colours, read back from the widgets themselves.
class ObservedMainForm : public TMainForm {
 public:
  using TMainForm::TMainForm;

  // One moment of the window. The values come from the widgets and not from the arguments of the
  // calls, so a base-class method that did not reach its widget would show up as a wrong snapshot.
  struct Snapshot {
    QString ValidateCaption;
    QString BenchmarkCaption;
    QColor ValidationColour;
  };
  // The base class acts first, so that Record reads the new caption. The hook comes after the
  // record and is moved out of WhenRunning before it is called: it runs once even if it leads to
  // another "Running" caption, and a test can check that WhenRunning is empty to prove that a
  // command really started.
  void SetButtonCaption(CommandButton Button, const QString& Caption) override {
    TMainForm::SetButtonCaption(Button, Caption);
    Record();
    // Once, when a command starts.
    if (Caption == QLatin1String("Running") && WhenRunning) std::exchange(WhenRunning, nullptr)();
  }
  // Like SetButtonCaption: first the change, then the record. A command that sets a caption and
  // then a colour therefore leaves two snapshots, the second with both changes in it.
  void SetFieldColour(ResultField Field, FieldColour Colour) override {
    TMainForm::SetFieldColour(Field, Colour);
    Record();
  }
  // Grows by one with each call of the two methods above and is not emptied between commands.
  // Calls made while the base class is still being constructed are not in it, because virtual
  // calls do not reach this class yet.
  std::vector<Snapshot> Snapshots;
  std::function<void()> WhenRunning;
  // Stands in for each slice in which a command lets the window handle its
  // events, when set.
  void HandleEvents() override {
    // With a hook set, the base class handles no events unless the hook itself calls
    // TMainForm::HandleEvents by its qualified name. An unqualified call would come back here and
    // recurse.
    if (OnSlice) return OnSlice();
    TMainForm::HandleEvents();
  }
  // Stays set for every later command of this window. What it captures by reference must live as
  // long as commands can run, which holds for a test's locals because cleanup only destroys the
  // window.
  std::function<void()> OnSlice;

 private:
  // The three controls are used without a null check, so they must exist under these names and
  // types before the first caption or colour is set from outside the constructor.
  void Record() {
    Snapshots.push_back({findChild<QPushButton*>("ValidateButton")->text(),
                         findChild<QPushButton*>("BenchmarkButton")->text(),
                         findChild<QLineEdit*>("ValidationEdit")->palette().color(QPalette::Base)});
  }
};

// Records the captions a button shows each time it is painted.
class PaintedCaptions : public QObject {
 public:
  explicit PaintedCaptions(QPushButton* Button) : button_(Button) { Button->installEventFilter(this); }
  QStringList Captions;

 protected:
  // The filter sees the event before the button does, so the caption is the one about to be drawn.
  // Returning false passes the event on, and the button still paints. A caption that is set and
  // replaced without a paint in between leaves no entry, which is how a test can tell that the
  // user would have seen it.
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == button_ && Event->type() == QEvent::Paint) Captions.append(button_->text());
    return false;
  }

 private:
  QPushButton* button_;
};

// Geometry is relative to the control's parent. The tool buttons sit in Panel1, whose own corner
// is at 0,0, so the same numbers also hold for the whole window. Kind goes to QObject::inherits
// and may name a base class. An empty Caption on a button means that its text is not compared.
struct Control {
  const char* Name;
  const char* Kind;
  QRect Geometry;
  const char* Caption;  // text of a label or button, title of a group
};

// The window's controls at their design places; labels may be wider.
const Control Controls[] = {
    {"Label1", "QLabel", {8, 56, 46, 13}, "Validation"},
    {"Label2", "QLabel", {8, 144, 54, 13}, "Benchmark"},
    {"Label3", "QLabel", {935, 56, 71, 13}, "SpreadBench1"},
    {"Label4", "QLabel", {935, 96, 71, 13}, "SpreadBench2"},
    {"Label5", "QLabel", {935, 136, 74, 13}, "Max Spread [%]"},
    {"Label6", "QLabel", {935, 176, 72, 13}, "Function Name"},
    {"Label7", "QLabel", {935, 384, 97, 13}, "Alignment Spread[%]"},
    {"Label8", "QLabel", {935, 424, 81, 13}, "Function Name 1"},
    {"Label9", "QLabel", {935, 464, 81, 13}, "Function Name 2"},
    {"Label10", "QLabel", {935, 304, 94, 13}, "AlignSpreadBench1"},
    {"Label11", "QLabel", {935, 344, 94, 13}, "AlignSpreadBench2"},
    {"ValidateButton", "QPushButton", {32, 104, 75, 25}, "Validate"},
    {"ValidationEdit", "QLineEdit", {8, 72, 121, 21}, ""},
    {"BitBtn1", "QPushButton", {967, 536, 75, 25}, "&Close"},
    {"ReportRichEdit", "QPlainTextEdit", {544, 56, 385, 449}, ""},
    {"BenchmarkButton", "QPushButton", {32, 192, 75, 25}, "Benchmark"},
    {"RuntimeEdit", "QLineEdit", {8, 160, 121, 21}, ""},
    {"FunctionSelectionRadioGroup", "QGroupBox", {136, 56, 402, 505}, "Function Selection"},
    {"BenchmarkAllButton", "QPushButton", {768, 520, 97, 41}, "Benchmark All"},
    {"SpreadBench1Edit", "QLineEdit", {935, 72, 121, 21}, ""},
    {"SpreadBench2Edit", "QLineEdit", {935, 112, 121, 21}, ""},
    {"ValidateAllButton", "QPushButton", {648, 520, 97, 41}, "Validate All"},
    {"ClearButton", "QPushButton", {552, 520, 75, 17}, "Clear"},
    {"MaxSpreadBenchPercentageEdit", "QLineEdit", {935, 152, 121, 21}, ""},
    {"FunctionNameEdit", "QLineEdit", {935, 192, 121, 21}, ""},
    {"Panel1", "QFrame", {0, 0, 1064, 41}, ""},
    {"SaveReportSpeedButton", "QToolButton", {16, 8, 23, 22}, ""},
    {"PrintReportSpeedButton", "QToolButton", {48, 8, 23, 22}, ""},
    {"SpeedButton1", "QToolButton", {795, 8, 23, 22}, ""},
    {"BenchTestButton", "QPushButton", {959, 264, 75, 25}, "Bench Test"},
    {"AlignFunctionName1Edit", "QLineEdit", {935, 440, 121, 21}, ""},
    {"AlignFunctionName2Edit", "QLineEdit", {935, 480, 121, 21}, ""},
    {"AlignMaxSpreadBenchPercentageEdit", "QLineEdit", {935, 400, 121, 21}, ""},
    {"SpreadTestButton", "QPushButton", {959, 224, 75, 25}, "Spread Test"},
    {"CleanResultsButton", "QPushButton", {552, 544, 75, 17}, "Clean Results"},
    {"AlignSpreadBench1Edit", "QLineEdit", {935, 320, 121, 21}, ""},
    {"AlignSpreadBench2Edit", "QLineEdit", {935, 360, 121, 21}, ""},
    {"Edit1", "QLineEdit", {16, 328, 121, 21}, ""},
    {"ShowErrorDialogCheckBox", "QCheckBox", {24, 296, 97, 17}, "ShowErrorDialogCheckBox"},
    {"AlignCheckButton", "QPushButton", {32, 398, 75, 25}, "Align Check"},
    {"AlignCheckEdit", "QLineEdit", {8, 360, 121, 21}, ""},
};

// Read-only result fields in the info colours; the first six are no tab stop.
const char* const InfoFields[] = {
    "ValidationEdit", "RuntimeEdit", "SpreadBench1Edit", "SpreadBench2Edit", "MaxSpreadBenchPercentageEdit",
    "FunctionNameEdit", "AlignFunctionName1Edit", "AlignFunctionName2Edit", "AlignMaxSpreadBenchPercentageEdit",
    "AlignSpreadBench1Edit", "AlignSpreadBench2Edit",
};

// The controls whose click runs a handler.
const char* const ClickHandled[] = {
    "ValidateButton",   "BenchmarkButton",       "ValidateAllButton",      "BenchmarkAllButton",
    "ClearButton",      "SaveReportSpeedButton", "PrintReportSpeedButton", "CleanResultsButton",
    "BenchTestButton",  "SpreadTestButton",      "AlignCheckButton",       "SpeedButton1",
    "BitBtn1",
};

QString Text(const char* Value) { return QString::fromUtf8(Value); }

}  // namespace

// Qt Test runs the private slots as tests in the order of their declaration, with init before and
// cleanup after each one, so each test starts with a new window. CurrentCandidate, the clipboard,
// the application's palette and the event slice gate belong to the whole process instead: a test
// that depends on one of them sets it first, and a changed palette is put back.
class MainFormTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startUpState();
  void startUpPictureIsUnchanged();
  void titleAndFileNames();
  void controlsAtTheirDesignPlaces();
  void noControlOverlapsAnotherOrLeavesTheWindow();
  void candidateListShowsEveryCaptionWhole();
  void checkBoxShowsItsWholeCaption();
  void controlsKeepTheirPlacesWhenResized();
  void fontAndInfoColours();
  void tooltipsOnExactlyTwoControls();
  void onlyTheTablesControlsHaveHandlers();
  void reportPaneSettings();
  void tabStopsLineUp();
  void reportLinesEditInPlace();
  void selectionFromCode();
  void selectionByClick();
  void selectionByKeyboard();
  void validateThroughTheButton();
  void benchmarkThroughTheButton();
  void failureDialogFollowsTheCheckBox();
  void clickOnSpreadPercentageCopiesIt();
  void clearEmptiesOnlyTheReport();
  void nameFieldsShowTheEndOfLongNames();
  void newResultStaysInViewAfterTheSort();
  void inputDuringARunIsDropped();
  void closeAskedDuringARunClosesAfterIt();
  void contrastOfKnownColourPairs();
  void textReadsOnEveryFieldColourInLightAndDarkPalettes();
  void windowLargerThanTheScreenKeepsItsTitleBarOnIt();
  void tabGoesByPosition();
  void keyboardPathIntoTheReportAndOut();
  void ctrlSAndCtrlPPressTheToolButtons();
  void enterPressesTheFocusedButton();
  void toolButtonsHaveTheNamesOfTheirActions();
  void everyVisibleControlHasAnAccessibleName();
  void verdictAndSpreadFieldsSayTheirColourInWords();
  void eventsAreHandledInEverySliceOfARun();
  void cleanResultsThroughTheButton();
  void alignCheckThroughTheButton();
  void saveReportOffersTheReportFileAndWritesIt();
  void saveReportAddsTxtToANameWithoutExtension();
  void printWithoutPrinterShowsTheErrorBox();
  void printoutKeepsTheColumns();
  void aboutBoxOpensModallyAndEnterClosesIt();
  void bothWindowsOpenCentred();
  void closeButtonClosesTheWindow();
  void handlersStopTheirErrors();
  void batchMessageIsPostedOnlyWithArguments();
  void batchRunEndsWithItsStatus();
  void batchRunErrorOnADesktopShowsTheBoxAndStaysOpen();
  void batchRunOfTheRealHandlerEndsWithStatusOneOnAFileError();

 private:
  template <class T>
  T* Find(const char* Name) const {
    // Dereferences window_, so it works only between init and cleanup. Tests that build a window
    // of their own have to search that window directly.
    return FindControl<T>(*window_, Name);
  }

  std::unique_ptr<ObservedMainForm> window_;
};

void MainFormTest::init() {
  // Routines left in the slot by an earlier test, some of them broken on purpose, would otherwise
  // hide a window that does not set its first candidate.
  CurrentCandidate = nullptr;  // start-up must set it
  // The empty argument list keeps the window from posting itself a batch message, so nothing runs
  // until a test asks for it.
  window_ = std::make_unique<ObservedMainForm>(QStringList());
  window_->show();
  // Paint, visibility and position checks need a window that is really on the screen. If it does
  // not get there in time, the test fails here and not at some later comparison.
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

// Qt Test calls this after a failed test too, so a window left with hooks or a half-finished
// report does not reach the next test.
void MainFormTest::cleanup() { window_.reset(); }

void MainFormTest::startUpState() {
  QCOMPARE(window_->objectName(), QStringLiteral("MainForm"));
  QCOMPARE(window_->size(), QSize(1064, 580));
  QVERIFY(Find<QPlainTextEdit>("ReportRichEdit")->toPlainText().isEmpty());
  QCOMPARE(window_->ReportLineCount(), 0);
  // The pattern is not anchored, so it matches "Edit" anywhere in the name, in Edit1 as well as in
  // ValidationEdit. Direct children only: line edits nested inside other widgets are no result
  // fields.
  for (QLineEdit* edit : Find<QWidget>("ClientArea")->findChildren<QLineEdit*>(QRegularExpression("Edit"), Qt::FindDirectChildrenOnly))
    QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
  auto* list = Find<RadioGroup>("FunctionSelectionRadioGroup");
  QCOMPARE(list->ItemIndex(), 0);
  QVERIFY(list->Button(0)->isChecked());
  QCOMPARE(list->Count(), static_cast<int>(CandidateTable().size()));
  for (int index = 0; index < list->Count(); ++index)
    QCOMPARE(list->Item(index), CandidateTable()[static_cast<size_t>(index)].DisplayName);
  // init has put a null pointer here, so the right routine proves that the new window itself
  // selected the first entry and ran the selection's effect.
  QVERIFY(CurrentCandidate == CandidateTable()[0].Routine);
  QVERIFY(!Find<QCheckBox>("ShowErrorDialogCheckBox")->isChecked());
  // The window is shown at this point, so an invisible Edit1 is hidden in its own right and not
  // just because its parent is.
  QVERIFY(!Find<QLineEdit>("Edit1")->isVisible());
  QVERIFY(!window_->windowIcon().isNull());
}

void MainFormTest::startUpPictureIsUnchanged() {
  // A window never shown: no focus frame or activation depends on the tests
  // before. The reference names the font it was drawn with.
  TMainForm fresh({});
  // Both pictures are brought to the same format without alpha before they are compared, so a
  // difference in how the file stores its pixels does not count as a difference in the drawing.
  const QImage drawn = fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QString family = QFontInfo(fresh.font()).family();
  // With this variable set the test writes a new reference to the path it holds. It then ends as
  // skipped, not as passed, because nothing was compared.
  if (const QByteArray write = qgetenv("MAINFORM_STARTUP_PICTURE_WRITE"); !write.isEmpty()) {
    QImage reference = drawn;
    // The family name travels inside the picture as a text entry. The comparison below reads it
    // back and skips on a machine that draws in another font, where almost any letter could differ
    // without a change in the window.
    reference.setText(QStringLiteral("Font"), family);
    QVERIFY(reference.save(QString::fromLocal8Bit(write)));
    QSKIP("reference written");
  }
  const QImage reference(QStringLiteral(STARTUP_PICTURE));
  QVERIFY2(!reference.isNull(), STARTUP_PICTURE);
  if (reference.text(QStringLiteral("Font")) != family)
    QSKIP(qPrintable(QStringLiteral("the reference was drawn in %1, this machine draws in %2")
                         .arg(reference.text(QStringLiteral("Font")), family)));
  QCOMPARE(drawn.size(), reference.size());
  const QImage expected = reference.convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  QPoint first;
  // The count goes up only for a differing pixel, because && stops before the increment otherwise.
  // The increment gives the old value, so the position is kept just once, for the first difference
  // in reading order.
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      if (drawn.pixel(x, y) != expected.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
  if (differing > 0) {
    // The drawn picture is kept outside the source tree, and its path goes into the failure
    // message, so that the two pictures can be laid side by side.
    const QString saved = QDir::temp().filePath(QStringLiteral("MainFormAtStartUp-drawn.png"));
    drawn.save(saved);
    QFAIL(qPrintable(QStringLiteral("%1 pixels differ, the first at %2,%3; drawn: %4")
                         .arg(differing).arg(first.x()).arg(first.y()).arg(saved)));
  }
}

void MainFormTest::titleAndFileNames() {
  const QString title = window_->windowTitle();
  QVERIFY2(title.startsWith(QStringLiteral("Tessarine for Korvanix Version 2.0.1   (")), qPrintable(title));
  QCOMPARE(title, MainWindowTitle(TMainForm::DesignCaption));
  // Target is an index into TargetNames and is set by DetectTarget, which main calls before any
  // window exists.
  QVERIFY(title.contains(QStringLiteral(") (%1 : ").arg(QLatin1String(TargetNames[Target]))));
}

void MainFormTest::controlsAtTheirDesignPlaces() {
  for (const Control& control : Controls) {
    auto* widget = Find<QWidget>(control.Name);
    // inherits accepts a base class too, so the RadioGroup passes as a QGroupBox and the
    // WrappedCheckBox as a QCheckBox.
    QVERIFY2(widget->inherits(control.Kind), control.Name);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      QCOMPARE(widget->pos(), control.Geometry.topLeft());
      QCOMPARE(widget->height(), control.Geometry.height());
      QVERIFY2(widget->width() >= control.Geometry.width(), control.Name);
      QVERIFY2(widget->width() >= widget->sizeHint().width(), "the whole caption shows");
      QCOMPARE(label->text(), Text(control.Caption));
    } else if (qobject_cast<QCheckBox*>(widget)) {
      // The caption shows whole, on more lines if one is too wide.
      QCOMPARE(widget->pos(), control.Geometry.topLeft());
      // expandedTo takes the larger value in each direction, so a size equals its own expansion
      // only if it is at least as large both ways. For a design of 97 x 17, a box of 97 x 34 stays
      // as it is and passes; one of 90 x 34 becomes 97 x 34 and fails.
      QVERIFY2(widget->size() == widget->size().expandedTo(QSize(control.Geometry.size())), control.Name);
      QVERIFY2(widget->size() == widget->size().expandedTo(widget->sizeHint()), "the whole caption shows");
    } else {
      QCOMPARE(widget->geometry(), control.Geometry);
    }
    // The check box is a button as well, so its caption is compared here. The tool buttons have an
    // empty Caption in the table and are looked at below.
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && *control.Caption)
      QCOMPARE(button->text(), Text(control.Caption));
    if (auto* group = qobject_cast<QGroupBox*>(widget)) QCOMPARE(group->title(), Text(control.Caption));
  }
  for (const char* name : {"SaveReportSpeedButton", "PrintReportSpeedButton", "SpeedButton1"}) {
    auto* button = Find<QToolButton>(name);
    QCOMPARE(button->parentWidget(), Find<QWidget>("Panel1"));
    QVERIFY(button->autoRaise());
    // A tool button may carry a text as long as its style shows the icon alone.
    QVERIFY(button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly);
    QVERIFY(!button->icon().isNull());
  }
  QVERIFY(!Find<QPushButton>("BitBtn1")->icon().isNull());
  auto* dialog = Find<QFileDialog>("SaveDialog");
  QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
  // A double negative: with this option off, the dialog asks before it replaces a file that
  // exists.
  QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
  QVERIFY(!dialog->isVisible());
}

void MainFormTest::noControlOverlapsAnotherOrLeavesTheWindow() {
  // Each visible control against its siblings, in the window and inside the
  // tool bar and the candidate list.
  for (QWidget* parent : {Find<QWidget>("ClientArea"), Find<QWidget>("Panel1"),
                          static_cast<QWidget*>(Find<RadioGroup>("FunctionSelectionRadioGroup"))}) {
    QList<QWidget*> controls;
    // Hidden controls do not count. Edit1 covers the columns 16 to 136 and the candidate list
    // starts at 136, so they would share one column if Edit1 were shown. Dialogs are children of a
    // window as well, but are windows themselves and have no place among its controls.
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (child->isVisible() && !child->isWindow()) controls.append(child);
    // Without a few controls found, the loops below would have nothing to compare and the test
    // would pass for the wrong reason.
    QVERIFY(controls.size() > 2);
    for (qsizetype a = 0; a < controls.size(); ++a) {
      QVERIFY2(parent->rect().contains(controls[a]->geometry()), qPrintable(controls[a]->objectName()));
      // Starting behind a compares each pair once: with three controls these are 0 and 1, 0 and 2,
      // 1 and 2.
      for (qsizetype b = a + 1; b < controls.size(); ++b) {
        QVERIFY2(!controls[a]->geometry().intersects(controls[b]->geometry()),
                 qPrintable(controls[a]->objectName() + " / " + controls[b]->objectName()));
      }
    }
  }
}

void MainFormTest::candidateListShowsEveryCaptionWhole() {
  // Two columns filled top to bottom; each caption's capitals and underscores
  // fit its row, even with a hundred entries.
  auto* list = Find<RadioGroup>("FunctionSelectionRadioGroup");
  // Rounds up, so an odd count gives the first column one more entry: 101 entries make 51 on the
  // left and 50 on the right.
  const int perColumn = (list->Count() + 1) / 2;
  for (int index = 0; index < list->Count(); ++index) {
    QRadioButton* button = list->Button(index);
    const QFontMetrics metrics(button->font());
    QVERIFY2(metrics.capHeight() + metrics.descent() <= button->height(), qPrintable(button->text()));
    QVERIFY2(metrics.horizontalAdvance(button->text()) + 12 <= button->width(), qPrintable(button->text()));
    // Compares two conditions, so it fails in both directions: with 101 entries, entry 50 must
    // start in the left half and entry 51 in the right half.
    QCOMPARE(button->x() >= list->width() / 2, index >= perColumn);
    // Entries at the top of a column have none above them in that column and are left out.
    // QRect::bottom is the last row inside the rectangle, so a button at y 20 with height 9 ends
    // at 28 and the next must start at 29: no gap and no overlap.
    if (index % perColumn != 0) QCOMPARE(button->y(), list->Button(index - 1)->geometry().bottom() + 1);
  }
}

void MainFormTest::checkBoxShowsItsWholeCaption() {
  auto* box = Find<WrappedCheckBox>("ShowErrorDialogCheckBox");
  QCOMPARE(box->text(), QStringLiteral("ShowErrorDialogCheckBox"));
  const QString shown = box->ShownCaption();
  // The caption on the screen may differ from the text only by its line breaks. The breaks are
  // removed from a copy, because remove changes the string in place and the lines are needed
  // below.
  QCOMPARE(QString(shown).remove(u'\n'), box->text());
  // Every shown line fits the box, beside the indicator.
  const QFontMetrics metrics(box->font());
  for (const QString& line : shown.split(u'\n'))
    QVERIFY2(metrics.horizontalAdvance(line) + 16 <= box->width(), qPrintable(line));
  // right() is the last column inside the box, so being smaller than the list's x means that they
  // share no column.
  QVERIFY2(box->geometry().right() < Find<QWidget>("FunctionSelectionRadioGroup")->x(), "beside the list");

  // Lines break before capitals, only where a line would be too wide.
  const struct {
    // The widths go from plenty of room to none. At 1000 nothing breaks; at 108 one break is
    // enough, before "CheckBox"; at 1 the caption breaks at each possible place, and a part that
    // is still too wide stays whole because there is no break inside it.
    int MaximumWidth;
    const char* Shown;
  } cases[] = {
      {1000, "ShowErrorDialogCheckBox"},
      {108, "ShowErrorDialog\nCheckBox"},  // the room beside the list
      {1, "Show\nError\nDialog\nCheck\nBox"},
  };
  for (const auto& c : cases) {
    WrappedCheckBox wrapped(box->text(), c.MaximumWidth);
    // The font is set after construction, so the line breaks have to follow the widget's present
    // font. The case of 108 pixels depends on using the same font as the box in the window.
    wrapped.setFont(box->font());
    QCOMPARE(wrapped.ShownCaption(), QString::fromLatin1(c.Shown));
  }
  // A caption with spaces breaks at the spaces, and the line break takes the place of the space.
  WrappedCheckBox words(QStringLiteral("Show error dialog"), 1);
  QCOMPARE(words.ShownCaption(), QStringLiteral("Show\nerror\ndialog"));
}

void MainFormTest::controlsKeepTheirPlacesWhenResized() {
  window_->resize(1300, 700);
  // Gives the resize event and whatever it sets off time to be handled before the places are read.
  QTest::qWait(20);
  QCOMPARE(Find<QWidget>("BitBtn1")->geometry(), QRect(967, 536, 75, 25));
  QCOMPARE(Find<QWidget>("ReportRichEdit")->geometry(), QRect(544, 56, 385, 449));
  QCOMPARE(Find<QWidget>("Panel1")->geometry(), QRect(0, 0, 1300, 41));  // "the tool bar spans the width"
  QCOMPARE(Find<QWidget>("SpeedButton1")->geometry(), QRect(795, 8, 23, 22));
}

void MainFormTest::fontAndInfoColours() {
  const QFont font = window_->font();
  QCOMPARE(font.pointSize(), 8);
  QCOMPARE(font, WindowFont());
  // Where the family is not installed Qt draws with a substitute, so the name is compared only on
  // machines that have it. The size must be 8 points in either case.
  if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))) QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
  QCOMPARE(Find<QWidget>("ValidateButton")->font(), font);

  // The expected colours come from the palette in use and not from fixed values, so the test holds
  // on desktops with other tooltip colours.
  const QColor infoBack = QApplication::palette().color(QPalette::ToolTipBase);
  const QColor infoText = QApplication::palette().color(QPalette::ToolTipText);
  for (const char* name : InfoFields) {
    auto* edit = Find<QLineEdit>(name);
    QVERIFY2(edit->isReadOnly(), name);
    QCOMPARE(edit->palette().color(QPalette::Base), infoBack);
    QCOMPARE(edit->palette().color(QPalette::Text), infoText);
  }
  // Only the tab bit is tested: these controls may still take the focus by a click, as the report
  // does.
  for (const char* name : {"ValidationEdit", "RuntimeEdit", "SpreadBench1Edit", "SpreadBench2Edit",
                           "MaxSpreadBenchPercentageEdit", "FunctionNameEdit", "ReportRichEdit"})
    QVERIFY2(!(Find<QWidget>(name)->focusPolicy() & Qt::TabFocus), name);
  QCOMPARE(Find<QWidget>("ReportRichEdit")->palette().color(QPalette::Base), infoBack);
  // The counterexample: this result field can be edited and keeps the ordinary background, so the
  // info colours are not simply on every line edit.
  auto* ordinary = Find<QLineEdit>("AlignCheckEdit");
  QVERIFY(!ordinary->isReadOnly());
  QCOMPARE(ordinary->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

void MainFormTest::tooltipsOnExactlyTwoControls() {
  QMap<QString, QString> tips;
  // The save dialog's widgets are found as descendants too, but belong to another window, and the
  // tooltips Qt gives them are not counted.
  for (QWidget* widget : window_->findChildren<QWidget*>())
    if (widget->window() == window_.get() && !widget->toolTip().isEmpty()) tips[widget->objectName()] = widget->toolTip();
  const QMap<QString, QString> expected = {
      {"AlignMaxSpreadBenchPercentageEdit", "Spread due to differences in code alignment inclusive measurement errors"},
      {"CleanResultsButton", "Removes multiple results from same function. Preserves the fastest result"},
  };
  // Comparing whole maps catches a missing tooltip, a changed text and one that was added to
  // another control.
  QCOMPARE(tips, expected);
}

void MainFormTest::onlyTheTablesControlsHaveHandlers() {
  // Clicks on the controls without a handler change nothing but themselves.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  // Known values in the clipboard and in a field, so that a handler which copies, clears or
  // measures something would leave a trace.
  window_->SetFieldText(ResultField::RuntimeEdit, QStringLiteral("7"));
  for (QWidget* control : Find<QWidget>("ClientArea")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QString name = control->objectName();
    // Buttons, the spread percentage and the list react to a click by design. The check box and
    // the frame of the list are clicked separately below.
    if (!control->isVisible() || control->isWindow() || qobject_cast<QAbstractButton*>(control) ||
        name == QLatin1String("MaxSpreadBenchPercentageEdit") || name == QLatin1String("FunctionSelectionRadioGroup"))
      continue;
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(3, 3));
  }
  auto* checkBox = Find<QCheckBox>("ShowErrorDialogCheckBox");
  // The click goes near the left edge, where the indicator is, and not to the middle, so it hits
  // whatever width the widget has beyond its caption.
  QTest::mouseClick(checkBox, Qt::LeftButton, {}, QPoint(6, checkBox->height() / 2));
  auto* list = Find<RadioGroup>("FunctionSelectionRadioGroup");
  QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(3, 3));  // its frame, not an entry

  QVERIFY(QApplication::activeModalWidget() == nullptr);
  QCOMPARE(window_->ReportLineCount(), 0);
  QCOMPARE(list->ItemIndex(), 0);
  QCOMPARE(window_->FieldText(ResultField::RuntimeEdit), QStringLiteral("7"));
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  QVERIFY(window_->isVisible());
  for (const char* name : ClickHandled) QVERIFY2(Find<QAbstractButton>(name)->isEnabled(), name);
}

void MainFormTest::reportPaneSettings() {
  auto* pane = Find<QPlainTextEdit>("ReportRichEdit");
  QVERIFY(pane->isReadOnly());
  QCOMPARE(pane->lineWrapMode(), QPlainTextEdit::NoWrap);
  QCOMPARE(pane->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  const QList<QTextOption::Tab> tabs = pane->document()->defaultTextOption().tabs();
  QCOMPARE(tabs.size(), 5);
  const int points[] = {120, 140, 170, 200, 240};
  for (int n = 0; n < 5; ++n) {
    // Text layouts want pixels while the stops are given in points, 72 to the inch: at 96 dots per
    // inch the first stop, 120 points, is at 160 pixels.
    QCOMPARE(tabs[n].position, points[n] * pane->logicalDpiX() / 72.0);
    QCOMPARE(tabs[n].type, QTextOption::LeftTab);
  }
}

void MainFormTest::tabStopsLineUp() {
  // The shortest and the widest name of the list: every line's fields start
  // at the same five stops.
  QString widest;
  auto* pane = Find<QPlainTextEdit>("ReportRichEdit");
  const QFontMetricsF metrics(pane->font());
  // Width is measured in the pane's font, because the name with the most characters need not be
  // the widest.
  for (const CandidateEntry& entry : CandidateTable())
    if (metrics.horizontalAdvance(entry.DisplayName) > metrics.horizontalAdvance(widest)) widest = entry.DisplayName;
  window_->AppendReportLine("CompareMemRTL\t4\t10\t20\t30\t60");
  window_->AppendReportLine(widest + "\tC\t1000\t2000\t3000\t6000");
  QTest::qWait(20);
  const QList<qreal> stops = ReportTabStopPixels(pane->logicalDpiX());
  for (int number = 0; number < 2; ++number) {
    const QTextBlock block = pane->document()->findBlockByNumber(number);
    const QTextLine line = block.layout()->lineAt(0);
    QVERIFY(line.isValid());
    int field = 0;
    // The length of a block counts its separator as well, so one less is the length of the text.
    for (int at = 0; at < block.length() - 1; ++at) {
      if (block.text()[at] != u'\t') continue;
      // cursorToX takes a pointer and may move the position to a valid one, so it gets a variable
      // of its own and the loop's position stays untouched. The position behind the tab is where
      // the next field starts.
      int next = at + 1;
      // x from the line's start; layouts place text in 1/64 pixels.
      const qreal x = line.cursorToX(&next) - line.x();
      // The tolerance is two of the layout's steps. field counts the tabs seen so far and picks
      // the stop; the lines above hold five tabs each, as many as there are stops.
      QVERIFY2(qAbs(x - stops[field]) < 1.0 / 32, qPrintable(QString::number(x)));
      ++field;
    }
    // Makes sure that five tabs were really measured; the loop would also end quietly on a line
    // without any.
    QCOMPARE(field, 5);
  }
}

void MainFormTest::reportLinesEditInPlace() {
  for (const char* line : {"a\t1", "b\t2", "c\t3", "d\t4"}) window_->AppendReportLine(line);
  window_->ExchangeReportLines(0, 3);
  window_->DeleteReportLine(1);
  window_->DeleteReportLine(2);
  auto* pane = Find<QPlainTextEdit>("ReportRichEdit");
  QCOMPARE(pane->toPlainText(), QStringLiteral("d\t4\nc\t3"));
  QCOMPARE(window_->ReportLine(0), QStringLiteral("d\t4"));
  // Deleting the last line that is left must give a report of no lines, not one with a single
  // empty line.
  window_->DeleteReportLine(0);
  window_->DeleteReportLine(0);
  QCOMPARE(window_->ReportLineCount(), 0);
  QVERIFY(pane->toPlainText().isEmpty());
  // An empty line counts as a line. An append that looked only at whether the pane has text would
  // take the report for empty and lose this one.
  window_->AppendReportLine(QString());
  window_->AppendReportLine(QStringLiteral("after an empty line"));
  QCOMPARE(pane->toPlainText(), QStringLiteral("\nafter an empty line"));
}

void MainFormTest::selectionFromCode() {
  auto* list = Find<RadioGroup>("FunctionSelectionRadioGroup");
  // Click is the signal of the whole group, so the number of entries in the spy is the number of
  // times a selection took effect.
  QSignalSpy clicks(list, &RadioGroup::Click);
  const int last = list->Count() - 1;
  window_->SetSelectedCandidateIndex(last);
  QCOMPARE(clicks.size(), 1);
  QVERIFY(CurrentCandidate == CandidateTable().back().Routine);
  QVERIFY(list->Button(last)->isChecked());
  QVERIFY(!list->Button(0)->isChecked());
  QCOMPARE(window_->SelectedCandidateCaption(), CandidateTable().back().DisplayName);

  // With the slot cleared, a selection that ran again would be seen here as well as in the count
  // of signals.
  CurrentCandidate = nullptr;
  window_->SetSelectedCandidateIndex(last);
  QCOMPARE(clicks.size(), 1);  // "the same index runs nothing"
  QVERIFY(CurrentCandidate == nullptr);
}

void MainFormTest::selectionByClick() {
  auto* list = Find<RadioGroup>("FunctionSelectionRadioGroup");
  QSignalSpy clicks(list, &RadioGroup::Click);
  QRadioButton* button = list->Button(3);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  QCOMPARE(list->ItemIndex(), 3);
  QCOMPARE(clicks.size(), 1);
  QVERIFY(CurrentCandidate == CandidateTable()[3].Routine);
  // The entry is already selected, so there is no second signal, and the click must not uncheck
  // the button either.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  QCOMPARE(clicks.size(), 1);
  QVERIFY(button->isChecked());  // "a click on the selected entry keeps it selected"
}

void MainFormTest::selectionByKeyboard() {
  auto* list = Find<RadioGroup>("FunctionSelectionRadioGroup");
  const int count = list->Count();
  QCOMPARE(count, static_cast<int>(CandidateTable().size()));
  const int perColumn = (count + 1) / 2;  // the first column is one longer
  QSignalSpy clicks(list, &RadioGroup::Click);

  // Tab reaches the list at the selected entry, and leaves it at once.
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  // Just the selected entry takes the focus by Tab, so the whole list is one stop in the tab
  // order. When the selection moves, the tab bit has to move with it, which is checked after each
  // key below.
  for (int index = 0; index < count; ++index)
    QCOMPARE(bool(list->Button(index)->focusPolicy() & Qt::TabFocus), index == 0);
  // This button comes directly before the list in the tab order, so one Tab must lead to the list.
  auto* before = Find<QPushButton>("AlignCheckButton");
  before->setFocus();
  QTest::keyClick(before, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), list->Button(0));
  QTest::keyClick(list->Button(0), Qt::Key_Tab);
  QVERIFY(!list->isAncestorOf(QApplication::focusWidget()));
  list->Button(0)->setFocus();

  // Each key from the entry before it; a key at an edge stays (no click).
  const struct {
    Qt::Key Key;
    // The index after the key, which is also where the next key starts. With 101 entries, 51 in
    // the first column, the table visits 0, 0, 1, 52, 52, 51, 51, 0, 100, 100, 100, 49, 50, 50,
    // 100, 0, 0.
    int Selected;
  } moves[] = {
      {Qt::Key_Up, 0},                     // top of the first column
      {Qt::Key_Left, 0},                   // first column
      {Qt::Key_Down, 1},
      {Qt::Key_Right, 1 + perColumn},      // same row, second column
      {Qt::Key_Right, 1 + perColumn},      // last column
      {Qt::Key_Up, perColumn},             // top of the second column
      {Qt::Key_Up, perColumn},
      {Qt::Key_Left, 0},
      {Qt::Key_End, count - 1},
      {Qt::Key_Down, count - 1},           // bottom of the second column
      {Qt::Key_Right, count - 1},
      {Qt::Key_Left, count - 1 - perColumn},
      {Qt::Key_Down, perColumn - 1},       // the first column's last entry
      {Qt::Key_Down, perColumn - 1},       // stays in its column
      {Qt::Key_Right, count - 1},          // the second column has no such row
      {Qt::Key_Home, 0},
      {Qt::Key_Home, 0},
  };
  // Goes up only when a move changes the selection, so a key at an edge must leave the number of
  // signals as it was.
  int expectedClicks = 0;
  for (const auto& move : moves) {
    const int from = list->ItemIndex();
    // The key goes to whatever has the focus and not to the button expected there, so a focus that
    // lagged behind the selection would break the next move.
    QTest::keyClick(QApplication::focusWidget(), move.Key);
    const QString where = QStringLiteral("key %1 from %2").arg(int(move.Key)).arg(from);
    QVERIFY2(list->ItemIndex() == move.Selected, qPrintable(where + " gave " + QString::number(list->ItemIndex())));
    if (move.Selected != from) ++expectedClicks;
    QVERIFY2(clicks.size() == expectedClicks, qPrintable(where));
    QVERIFY2(CurrentCandidate == CandidateTable()[static_cast<size_t>(move.Selected)].Routine, qPrintable(where));
    QVERIFY2(QApplication::focusWidget() == list->Button(move.Selected), qPrintable(where));
    QVERIFY(list->Button(move.Selected)->isChecked());
    QVERIFY(list->Button(move.Selected)->focusPolicy() & Qt::TabFocus);
  }
  // Looks at all buttons at once: an entry that stayed checked after the selection left it would
  // make the count 2.
  const QList<QRadioButton*> entries = list->findChildren<QRadioButton*>();
  QCOMPARE(std::count_if(entries.begin(), entries.end(), [](const QRadioButton* button) { return button->isChecked(); }),
           1);

  // Space on the selected entry keeps it selected and runs nothing.
  QTest::keyClick(list->Button(0), Qt::Key_Space);
  QVERIFY(list->Button(0)->isChecked());
  QCOMPARE(clicks.size(), expectedClicks);
}

void MainFormTest::validateThroughTheButton() {
  auto* button = Find<QPushButton>("ValidateButton");
  // Has to be installed before the click, since the run is over when mouseClick returns.
  PaintedCaptions painted(button);
  QTest::mouseClick(button, Qt::LeftButton);

  QCOMPARE(window_->ReportLineCount(), 1);
  QCOMPARE(window_->ReportLine(0),
           QStringLiteral("CompareMemRTL\t%1\tPassed").arg(AlignmentDigitOf(CandidateTable()[0].Routine)));
  QCOMPARE(Find<QPlainTextEdit>("ReportRichEdit")->toPlainText(), window_->ReportLine(0));
  QVERIFY2(painted.Captions.contains(QStringLiteral("Running")), "the window shows the run");
  // The order is part of the test: first the caption becomes "Running", then the field turns blue
  // while the caption still says so, and the caption is back in the last snapshot. The size is
  // checked first because index 1 is read.
  const auto& snapshots = window_->Snapshots;
  QVERIFY(snapshots.size() >= 3);
  QCOMPARE(snapshots.front().ValidateCaption, QStringLiteral("Running"));
  QCOMPARE(snapshots[1].ValidateCaption, QStringLiteral("Running"));
  QCOMPARE(snapshots[1].ValidationColour, QColor(0, 0, 255));
  QCOMPARE(snapshots.back().ValidateCaption, QStringLiteral("Validate"));
  // Green is the colour of a passed run. The field's text stays empty: the colour gives the
  // verdict, and the words are in the report line.
  QCOMPARE(Find<QLineEdit>("ValidationEdit")->palette().color(QPalette::Base), QColor(0, 128, 0));
  QVERIFY(Find<QLineEdit>("ValidationEdit")->text().isEmpty());
}

void MainFormTest::benchmarkThroughTheButton() {
  window_->SetSelectedCandidateIndex(1);
  QTest::mouseClick(Find<QPushButton>("BenchmarkButton"), Qt::LeftButton);

  QCOMPARE(window_->ReportLineCount(), 1);
  const QString line = window_->ReportLine(0);
  // Three partial results and their total, as in 10, 20, 30 and 60. The times differ from run to
  // run, so the test checks the form of the line and the sum instead of the numbers.
  const QRegularExpression format(QStringLiteral("^%1\t%2\t(\\d+)\t(\\d+)\t(\\d+)\t(\\d+)$")
                                      .arg(CandidateTable()[1].DisplayName)
                                      .arg(AlignmentDigitOf(CandidateTable()[1].Routine)));
  const QRegularExpressionMatch match = format.match(line);
  QVERIFY2(match.hasMatch(), qPrintable(line));
  QCOMPARE(match.captured(1).toInt() + match.captured(2).toInt() + match.captured(3).toInt(),
           match.captured(4).toInt());
  QCOMPARE(Find<QLineEdit>("RuntimeEdit")->text(), match.captured(4));
  QStringList captions;
  // A snapshot is also taken at each change of colour, so equal neighbours are folded into one
  // before the sequence is compared.
  for (const auto& snapshot : window_->Snapshots)
    if (captions.isEmpty() || captions.back() != snapshot.BenchmarkCaption) captions.append(snapshot.BenchmarkCaption);
  // The first snapshot may show the caption from before the run or already "Running". In the
  // second case mid(1) drops the leading "Benchmark" from the expected list.
  QCOMPARE(captions, (QStringList{"Benchmark", "Running", "Benchmark"}).mid(captions.value(0) == "Running" ? 1 : 0));
  QCOMPARE(Find<QPushButton>("BenchmarkButton")->text(), QStringLiteral("Benchmark"));
}

void MainFormTest::failureDialogFollowsTheCheckBox() {
  // A broken routine in the slot stands in for a failing candidate.
  auto* checkBox = Find<QCheckBox>("ShowErrorDialogCheckBox");
  QTest::mouseClick(checkBox, Qt::LeftButton, {}, QPoint(6, checkBox->height() / 2));
  QVERIFY(checkBox->isChecked());
  QVERIFY(window_->ShowErrorDialogChecked());

  // Every box that opens is recorded and closed; with the check box clear no
  // further box may open.
  QStringList boxes;
  // The callback runs while the box is open, inside the click on Validate. It must close the box,
  // or that click would not return.
  WhenModalOpens watcher([&boxes](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    // Title, text and number of buttons in one string, so that a single comparison covers them
    // all. Another kind of window is recorded as well and makes the comparison fail.
    boxes.append(box ? box->windowTitle() + u'|' + box->text() + u'|' + QString::number(box->buttons().size())
                     : QStringLiteral("not a message box"));
    modal->close();
  });
  CurrentCandidate = BrokenReturnsTwo;
  QTest::mouseClick(Find<QPushButton>("ValidateButton"), Qt::LeftButton);
  QCOMPARE(boxes, QStringList{"Error|Function failed in Validate1 Length: 2|1"});
  QVERIFY(window_->ReportLine(0).endsWith(QStringLiteral("\tFailed")));

  QTest::mouseClick(checkBox, Qt::LeftButton, {}, QPoint(6, checkBox->height() / 2));
  QVERIFY(!window_->ShowErrorDialogChecked());
  CurrentCandidate = BrokenReturnsTwo;
  QTest::mouseClick(Find<QPushButton>("ValidateButton"), Qt::LeftButton);
  // Still the one box from before, while the report below has a second line: without the check
  // mark the failure is reported, but no longer in a box.
  QCOMPARE(boxes.size(), 1);
  QCOMPARE(window_->ReportLineCount(), 2);
}

void MainFormTest::clickOnSpreadPercentageCopiesIt() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QStringLiteral("before"));
  // A field of the same kind with a number in it, so a handler attached to all result fields would
  // be noticed.
  window_->SetFieldText(ResultField::SpreadBench1Edit, QStringLiteral("1234"));
  QTest::mouseClick(Find<QLineEdit>("SpreadBench1Edit"), Qt::LeftButton);
  QCOMPARE(clipboard->text(), QStringLiteral("before"));  // "other read-only fields copy nothing"

  window_->SetFieldText(ResultField::MaxSpreadBenchPercentageEdit, QStringLiteral("3.75"));
  auto* edit = Find<QLineEdit>("MaxSpreadBenchPercentageEdit");
  QTest::mouseClick(edit, Qt::LeftButton);
  QCOMPARE(clipboard->text(), QStringLiteral("3.75"));
  // The text is selected as well as copied, which shows the user what was taken.
  QCOMPARE(edit->selectedText(), QStringLiteral("3.75"));
}

void MainFormTest::nameFieldsShowTheEndOfLongNames() {
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  // Two copies of one long-named algorithm, one of them twice.
  const QString a = QStringLiteral("CompareMem_TRV_SSE2_11_a");
  const QString b = QStringLiteral("CompareMem_TRV_SSE2_11_b");
  // The name ending in a has two results, 100 and 90, which gives ShowSpread a function to name.
  // The copy ending in b gives ShowAlignmentSpread a second name to compare it with.
  for (const QString& line : {a + "\t0\t1\t2\t3\t100", a + "\t0\t1\t2\t3\t90", b + "\t4\t1\t2\t3\t80"})
    window_->AppendReportLine(line);
  ShowSpread(*window_);
  ShowAlignmentSpread(*window_);
  QTest::qWait(20);
  for (const char* name : {"FunctionNameEdit", "AlignFunctionName1Edit", "AlignFunctionName2Edit"}) {
    auto* edit = Find<QLineEdit>(name);
    QCOMPARE(edit->width(), 121);
    // A condition of the test: a name that fits the field shows its end in any case and would
    // prove nothing.
    QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width(), "the name is longer than the field");
    // The view ends at the text's end: the cursor stands at the right.
    const auto cursorAt = [edit] { return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(); };
    QVERIFY2(cursorAt() > edit->width() - 12, qPrintable(QStringLiteral("%1 at %2").arg(name).arg(cursorAt())));
    // Selected and copied, it is the whole name.
    edit->selectAll();
    edit->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), edit->text());
    // Used and left, it shows the end again.
    edit->setFocus(Qt::MouseFocusReason);
    edit->home(false);
    QVERIFY(cursorAt() < 8);
    Find<QPushButton>("ValidateButton")->setFocus(Qt::TabFocusReason);
    QVERIFY2(cursorAt() > edit->width() - 12, name);
    QCOMPARE(edit->text().size(), edit->cursorPosition());
  }
  QCOMPARE(window_->FieldText(ResultField::AlignFunctionName2Edit), b);

  // Copies whose names differ only at the end look different.
  auto* field = Find<QLineEdit>("FunctionNameEdit");
  // The two names differ in the last letter alone. A field that showed their start would give two
  // equal pictures.
  QImage shown[2];
  for (int copy = 0; copy < 2; ++copy) {
    window_->SetFieldText(ResultField::FunctionNameEdit,
                          copy == 0 ? "CompareMem_Nox_IA32_4_c" : "CompareMem_Nox_IA32_4_d");
    shown[copy] = field->grab().toImage();
  }
  QVERIFY(shown[0] != shown[1]);
}

void MainFormTest::newResultStaysInViewAfterTheSort() {
  // A full report of slower results, scrolled to its end: the new result
  // sorts to the top, and the pane follows it.
  for (int line = 0; line < 222; ++line)
    window_->AppendReportLine(
        QStringLiteral("CompareMem_Old_%1_a\t0\t9000\t9000\t9000\t%2").arg(line).arg(27000 + line));
  auto* pane = Find<QPlainTextEdit>("ReportRichEdit");
  // Asks for the whole height of the text cursor at the start of the line, so a line cut off at
  // the edge of the pane does not count as in view.
  const auto inView = [pane](int Line) {
    return pane->viewport()->rect().contains(pane->cursorRect(QTextCursor(pane->document()->findBlockByNumber(Line))));
  };
  // A condition of the test: with the end in view and the first line out of it, only a pane that
  // really scrolls can pass below.
  QVERIFY(inView(221) && !inView(0));
  window_->SetSelectedCandidateIndex(1);
  QTest::mouseClick(Find<QPushButton>("BenchmarkButton"), Qt::LeftButton);
  // 222 old lines and the new one. The old totals run from 27000 to 27221, so the new line comes
  // first as long as the benchmark's total stays below 27000.
  QCOMPARE(window_->ReportLineCount(), 223);
  QVERIFY2(window_->ReportLine(0).startsWith(CandidateTable()[1].DisplayName + u'\t'),
           qPrintable(window_->ReportLine(0)));
  QVERIFY(inView(0));
  // Later lines are followed the same way: appended at the end, they show.
  window_->AppendReportLine(QStringLiteral("CompareMemRTL\t4\tPassed"));
  QVERIFY(inView(223));
}

namespace {

// Puts a click into the event queue without waiting for it. It reaches the widget when events are
// next handled, which is how input arrives in the middle of a run. The queue takes over the
// ownership of the events. As in a real click, the left button counts as held during the press and
// no longer at the release.
void PostClick(QWidget* Target) {
  const QPointF at = QRectF(Target->rect()).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QCoreApplication::postEvent(
        Target, new QMouseEvent(type, at, Target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier));
  }
}

// Like PostClick: press and release wait in the queue until the running command lets the window
// handle events.
void PostKey(QWidget* Target, Qt::Key Key) {
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
    QCoreApplication::postEvent(Target, new QKeyEvent(type, Key, Qt::NoModifier));
}

}  // namespace

void MainFormTest::inputDuringARunIsDropped() {
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  auto* validate = Find<QPushButton>("ValidateButton");
  validate->setFocus(Qt::TabFocusReason);
  window_->AppendReportLine(QStringLiteral("CompareMem_Nox_IA32_4_a\t0\tPassed"));
  // Input that arrives while Validate runs: a click on Clear, a click on
  // Benchmark, Space and Enter on the focused Validate, the access key of
  // Close. Other events are still handled: the timer fires during the run.
  bool timerFiredDuringRun = false;
  // Called from SetButtonCaption within the click below, so the locals it captures are still
  // alive. The posted events wait for the next slice; the two QTest calls deliver theirs at once.
  window_->WhenRunning = [&] {
    PostClick(Find<QPushButton>("ClearButton"));
    PostClick(Find<QPushButton>("BenchmarkButton"));
    PostKey(validate, Qt::Key_Space);
    PostKey(validate, Qt::Key_Return);
    // Sent at once, as from the desktop: through the shortcut map, and to
    // the window, which would give a clicked control the focus.
    QTest::keyClick(validate, Qt::Key_C, Qt::AltModifier);
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {},
                      Find<QWidget>("CleanResultsButton")->geometry().center());
    // The caption is read when the timer fires and not now. If the timer came only after the run,
    // the caption would be "Validate" again and the flag would stay false.
    QTimer::singleShot(0, [&] { timerFiredDuringRun = validate->text() == QLatin1String("Running"); });
  };
  CurrentCandidate = BrokenReturnsTwo;  // fails at once: a short run
  QTest::mouseClick(validate, Qt::LeftButton);
  QTest::qWait(200);  // a button's shortcut clicks after 100 ms
  QVERIFY(!window_->WhenRunning);
  // One line was there before the run and the run added one. Clear would have taken the first
  // away, and a second validation or a benchmark would have made it three.
  QCOMPARE(window_->ReportLineCount(), 2);  // not cleared, validated once, not benchmarked
  QVERIFY(window_->ReportLine(1).startsWith(QStringLiteral("CompareMemRTL\t")));
  QVERIFY(window_->FieldText(ResultField::RuntimeEdit).isEmpty());
  QVERIFY(window_->isVisible());
  // A click that got through to Clean Results could have taken the focus from Validate.
  QCOMPARE(QApplication::focusWidget(), validate);
  QVERIFY2(timerFiredDuringRun, "the run handles events");

  // After the run, input counts again.
  PostClick(Find<QPushButton>("ClearButton"));
  QCoreApplication::processEvents();
  QCOMPARE(window_->ReportLineCount(), 0);
}

void MainFormTest::closeAskedDuringARunClosesAfterIt() {
  // As the frame's close box asks: through the window system.
  bool openDuringRun = false;
  // Asks for the close and handles events at once, so a window that closed immediately would
  // already be invisible in the next line. The run still has to finish before the request takes
  // effect.
  window_->WhenRunning = [this, &openDuringRun] {
    window_->windowHandle()->close();
    QCoreApplication::processEvents();
    openDuringRun = window_->isVisible();
  };
  CurrentCandidate = BrokenReturnsTwo;  // fails at once: a short run
  QTest::mouseClick(Find<QPushButton>("ValidateButton"), Qt::LeftButton);
  QVERIFY(openDuringRun);
  QCOMPARE(window_->ReportLineCount(), 1);  // the run went to its end
  QVERIFY(!window_->isVisible());
}

void MainFormTest::contrastOfKnownColourPairs() {
  const struct {
    // First and Second can change places without changing the ratio, as the first two rows show.
    // The scale goes from 1 for equal colours to 21 for black and white. The greys 76 and 77 lie
    // on the two sides of 4.5, the limit for readable text. Red against black, for example, is
    // (0.2126 + 0.05) / 0.05 = 5.25.
    QColor First;
    QColor Second;
    double Ratio;
  } pairs[] = {
      {Qt::black, Qt::white, 21.0},
      {Qt::white, Qt::black, 21.0},
      {Qt::white, QColor(255, 255, 0), 1.07},  // white on yellow
      {Qt::white, QColor(0x76, 0x76, 0x76), 4.54},
      {Qt::white, QColor(0x77, 0x77, 0x77), 4.48},
      {Qt::white, QColor(0, 0, 255), 8.59},
      {Qt::white, QColor(0, 128, 0), 5.14},
      {Qt::black, QColor(255, 0, 0), 5.25},
      {QColor(10, 20, 30), QColor(10, 20, 30), 1.0},
  };
  for (const auto& pair : pairs)
    QVERIFY2(qAbs(ContrastRatio(pair.First, pair.Second) - pair.Ratio) < 0.005,
             qPrintable(QString::number(ContrastRatio(pair.First, pair.Second))));
  // The preferred colour when it reads, else black or white.
  QCOMPARE(ReadableTextOn(QColor(255, 255, 220), Qt::black), QColor(Qt::black));
  // White on yellow has a ratio of 1.07, so the preferred colour gives way to black. On blue,
  // black would have about 2.4 and gives way to white, while in the last case the light yellow
  // reads well enough and is kept.
  QCOMPARE(ReadableTextOn(QColor(255, 255, 0), Qt::white), QColor(Qt::black));
  QCOMPARE(ReadableTextOn(QColor(0, 0, 255), Qt::black), QColor(Qt::white));
  QCOMPARE(ReadableTextOn(QColor(0, 0, 255), QColor(255, 255, 200)), QColor(255, 255, 200));
}

void MainFormTest::textReadsOnEveryFieldColourInLightAndDarkPalettes() {
  // The palette belongs to the whole application, and a failed check leaves this function at once.
  // The guard puts the old palette back on each way out, so that later tests see the normal
  // colours.
  const auto restore = qScopeGuard([saved = QApplication::palette()] { QApplication::setPalette(saved); });
  const struct {
    const char* Name;
    QPalette Palette;
  } palettes[] = {
      {"light", QApplication::style()->standardPalette()},
      {"dark with light tooltips", DarkPalette(QColor(255, 255, 220))},
      {"dark", DarkPalette(QColor(40, 40, 40))},
  };
  const std::pair<ResultField, const char*> coloured[] = {
      {ResultField::ValidationEdit, "ValidationEdit"},
      {ResultField::MaxSpreadBenchPercentageEdit, "MaxSpreadBenchPercentageEdit"},
      {ResultField::AlignCheckEdit, "AlignCheckEdit"},
  };
  for (const auto& p : palettes) {
    QApplication::setPalette(p.Palette);
    // Built after the palette is set, so the window chooses its colours under the palette being
    // tested. The window from init was made under the old one.
    TMainForm window({});
    QStringList unreadable;
    // Collects failures instead of stopping at the first, so one message shows each unreadable
    // pair of a palette. It also checks the background itself: good contrast on the wrong colour
    // is a failure too.
    const auto check = [&](const char* Name, const QColor& Background, const QString& State) {
      const QPalette shown = FindControl<QWidget>(window, Name)->palette();
      const double ratio = ContrastRatio(shown.color(QPalette::Text), shown.color(QPalette::Base));
      if (shown.color(QPalette::Base) != Background || ratio < 4.5)
        unreadable << QStringLiteral("%1, %2, %3: %4 on %5, %6:1")
                          .arg(p.Name, Name, State, shown.color(QPalette::Text).name(),
                               shown.color(QPalette::Base).name())
                          .arg(ratio);
    };
    const QColor info = p.Palette.color(QPalette::ToolTipBase);
    for (const char* name : InfoFields) check(name, info, "at start");
    check("ReportRichEdit", info, "at start");
    // Built inside the loop because the info background differs between the palettes. Info comes
    // last, so each field must also find its way back from red.
    const std::pair<FieldColour, QColor> colours[] = {
        {FieldColour::Blue, QColor(0, 0, 255)},     {FieldColour::Green, QColor(0, 128, 0)},
        {FieldColour::Yellow, QColor(255, 255, 0)}, {FieldColour::Red, QColor(255, 0, 0)},
        {FieldColour::Info, info},
    };
    for (const auto& [field, name] : coloured) {
      for (const auto& [colour, background] : colours) {
        window.SetFieldColour(field, colour);
        check(name, background, background.name());
      }
    }
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
  }
}

void MainFormTest::windowLargerThanTheScreenKeepsItsTitleBarOnIt() {
  const struct {
    // The result is the area's corner plus half the room left over, and never before that corner.
    // In the first case (1920 - 1064) / 2 = 428 and (1080 - 600) / 2 = 240. In the third the width
    // lacks 264 pixels, so x stays 0 while y is centred at 100. In the last, -1920 + (1920 - 300)
    // / 2 = -1110.
    QSize Frame;
    QRect Area;
    QPoint TopLeft;
  } cases[] = {
      {{1064, 600}, {0, 0, 1920, 1080}, {428, 240}},  // centred
      {{1064, 600}, {0, 0, 960, 540}, {0, 0}},        // scale 2 on 1920 x 1080: larger both ways
      {{1064, 600}, {0, 0, 800, 800}, {0, 100}},      // wider only
      {{1064, 600}, {40, 30, 800, 500}, {40, 30}},    // panels at the top and the left
      {{300, 200}, {40, 30, 800, 500}, {290, 180}},
      {{300, 200}, {-1920, 0, 1920, 1080}, {-1110, 440}},  // a screen left of the primary one
  };
  for (const auto& c : cases) QCOMPARE(CentredTopLeft(c.Frame, c.Area), c.TopLeft);

  // On a screen that holds it (the tests' screen, 1280 x 1024) the window
  // has the design's size, shows nothing of its scroll area, and every
  // control is where the design puts it in the window. A screen that cannot
  // hold it: ScaledWindowTest.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // A condition for the checks that follow: on a smaller screen the window could not have its full
  // size and scroll bars would be right.
  QVERIFY(screen.contains(window_->frameGeometry()));
  QCOMPARE(window_->size(), TMainForm::ClientSize);
  auto* area = Find<QScrollArea>("ClientScrollArea");
  QVERIFY(!area->horizontalScrollBar()->isVisible());
  QVERIFY(!area->verticalScrollBar()->isVisible());
  QCOMPARE(area->frameShape(), QFrame::NoFrame);
  for (const Control& control : Controls) {
    auto* widget = Find<QWidget>(control.Name);
    // Labels and the check box may be larger than the design (a wider font).
    if (qobject_cast<QLabel*>(widget) || qobject_cast<QCheckBox*>(widget)) {
      // Measured in the window and not in the parent, so a margin or an offset anywhere in the
      // containers between them would be found.
      QCOMPARE(widget->mapTo(window_.get(), QPoint()), control.Geometry.topLeft());
      continue;
    }
    QCOMPARE(QRect(widget->mapTo(window_.get(), QPoint()), widget->size()), control.Geometry);
  }
}

namespace {

// A control's name; an entry of the candidate list stands for the list.
QString FocusName(const QWidget* Widget) {
  // The focus can be nowhere. A name for that case makes the comparison fail with a readable list
  // and not with a crash.
  if (Widget == nullptr) return QStringLiteral("(none)");
  if (qobject_cast<const QRadioButton*>(Widget)) return Widget->parentWidget()->objectName();
  return Widget->objectName();
}

}  // namespace

void MainFormTest::tabGoesByPosition() {
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  // Validate stands at both ends, so the list describes a closed round and can be walked backwards
  // unchanged.
  const QStringList order = {
      "ValidateButton", "BenchmarkButton", "ShowErrorDialogCheckBox", "AlignCheckEdit", "AlignCheckButton",
      "FunctionSelectionRadioGroup",
      "ClearButton", "CleanResultsButton", "ValidateAllButton", "BenchmarkAllButton",
      "SpreadTestButton", "BenchTestButton", "AlignSpreadBench1Edit", "AlignSpreadBench2Edit",
      "AlignMaxSpreadBenchPercentageEdit", "AlignFunctionName1Edit", "AlignFunctionName2Edit",
      "SaveReportSpeedButton", "PrintReportSpeedButton", "SpeedButton1",
      "BitBtn1", "ValidateButton",
  };
  // The list is reached at its selected entry.
  window_->SetSelectedCandidateIndex(7);
  auto* list = Find<RadioGroup>("FunctionSelectionRadioGroup");
  for (bool forward : {true, false}) {
    const QStringList expected = forward ? order : QStringList(order.rbegin(), order.rend());
    FindControl<QWidget>(*window_, qPrintable(expected.first()))->setFocus(Qt::TabFocusReason);
    QStringList visited = {FocusName(QApplication::focusWidget())};
    // Takes exactly as many steps as expected, so the loop also ends when the focus gets stuck on
    // one control.
    while (visited.size() < expected.size()) {
      QWidget* from = QApplication::focusWidget();
      // Backwards the key is Backtab together with Shift, the pair a keyboard sends for Shift+Tab.
      QTest::keyClick(from, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
      // FocusName gives the same name for each entry, so this is the check that Tab meets the
      // selected entry and not the first or the last one, in both directions.
      if (FocusName(QApplication::focusWidget()) == QLatin1String("FunctionSelectionRadioGroup"))
        QCOMPARE(QApplication::focusWidget(), list->Button(7));
      visited << FocusName(QApplication::focusWidget());
    }
    QCOMPARE(visited, expected);
  }
}

void MainFormTest::keyboardPathIntoTheReportAndOut() {
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  auto* report = Find<QPlainTextEdit>("ReportRichEdit");
  QCOMPARE(report->focusPolicy(), Qt::ClickFocus);  // still no tab stop
  QStringList lines;
  for (int index = 0; index < 60; ++index) {
    lines.append(QStringLiteral("CompareMem_Nox_IA32_4_a\t0\t%1").arg(index));
    window_->AppendReportLine(lines.last());
  }
  // In with F6 or Ctrl+L from wherever the focus is, out with Escape or F6
  // to where it was.
  const struct {
    const char* From;
    QKeyCombination In;
    QKeyCombination Out;
  } paths[] = {
      {"ValidateButton", QKeyCombination(Qt::Key_F6), QKeyCombination(Qt::Key_Escape)},
      {"BitBtn1", QKeyCombination(Qt::CTRL, Qt::Key_L), QKeyCombination(Qt::Key_Escape)},
      {"BenchmarkButton", QKeyCombination(Qt::Key_F6), QKeyCombination(Qt::Key_F6)},
  };
  for (const auto& path : paths) {
    auto* from = Find<QWidget>(path.From);
    from->setFocus(Qt::TabFocusReason);
    QTest::keyClick(from, path.In.key(), path.In.keyboardModifiers());
    QCOMPARE(QApplication::focusWidget(), report);
    // Each round starts from another control, so going back to a fixed place or to the control of
    // the round before would fail.
    QTest::keyClick(report, path.Out.key(), path.Out.keyboardModifiers());
    QCOMPARE(QApplication::focusWidget(), from);
  }

  // Inside: scrolled, selected and copied from the keyboard.
  QTest::keyClick(Find<QWidget>("ValidateButton"), Qt::Key_F6);
  QTest::keyClick(report, Qt::Key_Home, Qt::ControlModifier);
  QCOMPARE(report->verticalScrollBar()->value(), 0);
  QTest::keyClick(report, Qt::Key_PageDown);
  // 60 lines are more than the pane can show, so one page down has to move the scroll bar.
  QVERIFY(report->verticalScrollBar()->value() > 0);
  QTest::keyClick(report, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(report, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(report, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(report, Qt::Key_C, Qt::ControlModifier);
  // From the start of the text, two steps down select two lines with the break after each.
  // Everything selected, as below, has no break after the last line.
  QCOMPARE(QGuiApplication::clipboard()->text(), lines[0] + u'\n' + lines[1] + u'\n');
  QTest::keyClick(report, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(report, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), lines.join(u'\n'));
  QCOMPARE(window_->ReportLineCount(), 60);  // read-only: keys change nothing
  QTest::keyClick(report, Qt::Key_Escape);

  // Tab from inside goes on as the tab order has it.
  QTest::keyClick(Find<QWidget>("ValidateButton"), Qt::Key_F6);
  QTest::keyClick(report, Qt::Key_Tab);
  // The report is no stop itself, but Tab continues from it to the stop that follows the candidate
  // list.
  QCOMPARE(FocusName(QApplication::focusWidget()), QStringLiteral("ClearButton"));

  // While a command runs the keys are dropped with the rest of the input.
  auto* validate = Find<QPushButton>("ValidateButton");
  validate->setFocus(Qt::TabFocusReason);
  window_->WhenRunning = [&] { QTest::keyClick(validate, Qt::Key_F6); };
  CurrentCandidate = BrokenReturnsTwo;
  QTest::mouseClick(validate, Qt::LeftButton);
  // Proves that the key was really pressed during a run. Without this, a command that never
  // started would pass the check of the focus.
  QVERIFY(!window_->WhenRunning);
  QCOMPARE(QApplication::focusWidget(), validate);
}

void MainFormTest::ctrlSAndCtrlPPressTheToolButtons() {
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  // Both commands may open a modal window, and the key click returns only when that window is
  // gone.
  WhenModalOpens closing([](QWidget* modal) { modal->close(); });
  const bool printer = !QPrinterInfo::defaultPrinter().isNull();
  const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_S, "SaveReportSpeedButton"},
                                                  {Qt::Key_P, "PrintReportSpeedButton"}};
  for (const auto& [key, name] : keys) {
    if (key == Qt::Key_P && printer) continue;  // it would print
    // From a button and from inside the report.
    for (const char* from : {"ValidateButton", "ReportRichEdit"}) {
      // Watches the button and not the dialog: the shortcut has to press the button, so that key
      // and mouse take the same way.
      QSignalSpy clicked(Find<QToolButton>(name), &QToolButton::clicked);
      // The window's shortcuts answer while it is the active one: after a
      // closed dialog, once the activation has come back.
      window_->activateWindow();
      QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window_.get()));
      Find<QWidget>(from)->setFocus(Qt::TabFocusReason);
      QTRY_COMPARE(QApplication::focusWidget(), Find<QWidget>(from));
      QTest::keyClick(Find<QWidget>(from), key, Qt::ControlModifier);
      QVERIFY2(clicked.count() == 1, qPrintable(QStringLiteral("%1 from %2").arg(name, from)));
      // The next round needs the dialog gone, or its key would go to the wrong window.
      QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    }
  }
  // The part for Ctrl+S has run by now. The test still ends as skipped, so that the missing half
  // is visible in the log.
  if (printer) QSKIP("this machine has a printer: Ctrl+P would print");
}

void MainFormTest::enterPressesTheFocusedButton() {
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  auto* clear = Find<QPushButton>("ClearButton");
  // Return on the main keyboard and Enter on the number pad are different keys in Qt, and the
  // second comes with a modifier of its own, so a handler has to accept both.
  const std::pair<Qt::Key, Qt::KeyboardModifier> enters[] = {{Qt::Key_Return, Qt::NoModifier},
                                                             {Qt::Key_Enter, Qt::KeypadModifier}};
  for (const auto& [key, modifiers] : enters) {
    // Gives Clear something to do, so that an empty report afterwards proves the press.
    window_->AppendReportLine(QStringLiteral("CompareMemRTL\t4\tPassed"));
    clear->setFocus(Qt::TabFocusReason);
    QTest::keyClick(clear, key, modifiers);
    QCOMPARE(window_->ReportLineCount(), 0);
  }
  // A tool button too.
  TAboutForm about;
  // The window gets the address of a local object. The form must therefore live until the last
  // click on this button, and here it does until the test ends.
  window_->SetAboutForm(&about);
  QWidget* opened = nullptr;
  {
    // Closes the box from within its own modal loop; the key click below waits for that. The
    // enclosing braces end the watcher before the rest of the test.
    WhenModalOpens watcher([&opened](QWidget* modal) {
      opened = modal;
      modal->close();
    });
    auto* aboutButton = Find<QToolButton>("SpeedButton1");
    aboutButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(aboutButton, Qt::Key_Return);
  }
  QCOMPARE(opened, &about);
  // The check box and the list keep Enter to themselves: nothing changes.
  auto* checkBox = Find<QCheckBox>("ShowErrorDialogCheckBox");
  checkBox->setFocus(Qt::TabFocusReason);
  QTest::keyClick(checkBox, Qt::Key_Return);
  QVERIFY(!checkBox->isChecked());
  auto* list = Find<RadioGroup>("FunctionSelectionRadioGroup");
  list->Button(0)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(list->Button(0), Qt::Key_Return);
  QCOMPARE(list->ItemIndex(), 0);
  QCOMPARE(window_->ReportLineCount(), 0);
}

void MainFormTest::toolButtonsHaveTheNamesOfTheirActions() {
  const std::pair<const char*, const char*> names[] = {
      {"SaveReportSpeedButton", "Save Report"},
      {"PrintReportSpeedButton", "Print Report"},
      {"SpeedButton1", "About"},
  };
  for (const auto& [button, name] : names) {
    // The buttons show an icon and no text, so the name has to be given to them explicitly for a
    // screen reader.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Find<QToolButton>(button));
    QVERIFY2(accessible != nullptr, button);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), QLatin1String(name));
  }
}
namespace {

// The objects below Accessible that a screen reader would name but cannot:
// visible, of our own making (Qt's scroll-area parts are not), without a name.
// Plain containers (the client area and its scroll area, role Client) hold
// the controls and are passed over by readers.
void CollectUnnamed(QAccessibleInterface* Accessible, QStringList& Unnamed) {
  // An interface need not have a QObject behind it. Such a one is not reported, but its children
  // are still visited, and so are those of hidden objects and plain containers. The caller must
  // not pass null; children are checked before the call.
  const QObject* object = Accessible->object();
  const bool ours = object != nullptr && !object->objectName().startsWith(QLatin1String("qt_"));
  const QAccessible::Role role = Accessible->role();
  if (ours && !Accessible->state().invisible && role != QAccessible::ScrollBar && role != QAccessible::Client &&
      Accessible->text(QAccessible::Name).trimmed().isEmpty())
    Unnamed.append(QStringLiteral("%1 (role %2)").arg(object->objectName()).arg(Accessible->role()));
  for (int index = 0; index < Accessible->childCount(); ++index)
    if (QAccessibleInterface* child = Accessible->child(index)) CollectUnnamed(child, Unnamed);
}

QAccessibleInterface* AccessibleOf(QObject* Object) { return QAccessible::queryAccessibleInterface(Object); }

// Answers each ping it gets and sends itself the next: a window that handles
// its events at all handles at least one ping each time.
class Pinger : public QObject {
 public:
  // The event goes into the queue, so the first ping waits until someone handles events.
  void Start() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
  int Handled = 0;

 protected:
  // Posts the next ping while handling this one, so there is always one waiting. Qt removes it
  // from the queue when the object is destroyed, which ends the chain.
  void customEvent(QEvent*) override {
    ++Handled;
    Start();
  }
};

}  // namespace

void MainFormTest::everyVisibleControlHasAnAccessibleName() {
  QStringList unnamed;
  CollectUnnamed(AccessibleOf(window_.get()), unnamed);
  TAboutForm about;
  about.show();
  QVERIFY(QTest::qWaitForWindowExposed(&about));
  CollectUnnamed(AccessibleOf(&about), unnamed);
  // Joined into one string, so that a failure prints the names of the controls and not just the
  // length of a list.
  QCOMPARE(unnamed.join(u','), QString());

  // A frame named by the title, as a main window is.
  QCOMPARE(AccessibleOf(window_.get())->role(), QAccessible::Window);
  QCOMPARE(AccessibleOf(window_.get())->text(QAccessible::Name), window_->windowTitle());
  // The fields with a label beside them: the label is their buddy and names them.
  const std::pair<const char*, const char*> labelled[] = {
      {"Label1", "ValidationEdit"},           {"Label2", "RuntimeEdit"},
      {"Label3", "SpreadBench1Edit"},         {"Label4", "SpreadBench2Edit"},
      {"Label5", "MaxSpreadBenchPercentageEdit"}, {"Label6", "FunctionNameEdit"},
      {"Label7", "AlignMaxSpreadBenchPercentageEdit"}, {"Label8", "AlignFunctionName1Edit"},
      {"Label9", "AlignFunctionName2Edit"},   {"Label10", "AlignSpreadBench1Edit"},
      {"Label11", "AlignSpreadBench2Edit"},
  };
  for (const auto& [labelName, editName] : labelled) {
    auto* label = Find<QLabel>(labelName);
    auto* edit = Find<QLineEdit>(editName);
    QCOMPARE(label->buddy(), edit);
    QCOMPARE(AccessibleOf(edit)->text(QAccessible::Name), label->text());
    // The tie to the label must be there for assistive tools too, not only a copy of its text as
    // the name.
    const auto relations = AccessibleOf(edit)->relations(QAccessible::Label);
    QVERIFY2(!relations.isEmpty() && relations.first().first->object() == label, editName);
  }
  QCOMPARE(AccessibleOf(Find<QPlainTextEdit>("ReportRichEdit"))->text(QAccessible::Name), QStringLiteral("Report"));
  QCOMPARE(AccessibleOf(Find<QWidget>("Panel1"))->role(), QAccessible::ToolBar);
  QVERIFY(!AccessibleOf(Find<QWidget>("Panel1"))->text(QAccessible::Name).isEmpty());
  QVERIFY(!AccessibleOf(about.findChild<QLabel*>("ProgramIcon"))->text(QAccessible::Name).isEmpty());
}

void MainFormTest::verdictAndSpreadFieldsSayTheirColourInWords() {
  const auto described = [this](const char* Name) {
    return AccessibleOf(Find<QLineEdit>(Name))->text(QAccessible::Description);
  };
  QCOMPARE(described("ValidationEdit"), QString());
  // While the suite runs, then its verdict.
  QString whileRunning;
  EventSliceGate& gate = TheEventSliceGate();
  // The gate is shared by the whole process and may still be open from another test. Only from 0
  // does the candidate wait.
  gate.Slices = 0;
  // Reads the description in the first slice, while the suite still waits for the candidate. Each
  // call opens the gate a little further; without the count the candidate would wait for slices
  // that are never reported.
  window_->OnSlice = [&] {
    if (gate.Slices == 0) whileRunning = described("ValidationEdit");
    ++gate.Slices;
  };
  CurrentCandidate = WaitsForEventSlices;
  QTest::mouseClick(Find<QPushButton>("ValidateButton"), Qt::LeftButton);
  QCOMPARE(whileRunning, QStringLiteral("Running"));
  QVERIFY(window_->ReportLine(0).endsWith(QStringLiteral("Passed")));
  QCOMPARE(described("ValidationEdit"), QStringLiteral("Passed"));
  CurrentCandidate = BrokenReturnsTwo;
  QTest::mouseClick(Find<QPushButton>("ValidateButton"), Qt::LeftButton);
  QCOMPARE(described("ValidationEdit"), QStringLiteral("Failed"));

  // The spread of two results of one candidate, against its two limits.
  const struct {
    // The total of the second result; the first has 100. So 101 is 1 percent more and within the
    // lower limit, 104 is 4 percent more and lies between the two limits, and 110 is 10 percent
    // more and above both.
    int Second;
    const char* Meaning;
  } spreads[] = {
      {101, "spread within 2 percent"},
      {104, "spread above 2 percent"},
      {110, "spread above 5 percent"},
  };
  for (const auto& spread : spreads) {
    // Each case needs exactly two results. Lines of the case before would widen the spread.
    window_->ClearReport();
    window_->AppendReportLine(QStringLiteral("CompareMemRTL\t4\t1\t1\t98\t100"));
    window_->AppendReportLine(QStringLiteral("CompareMemRTL\t4\t1\t1\t98\t%1").arg(spread.Second));
    ShowSpread(*window_);
    QCOMPARE(described("MaxSpreadBenchPercentageEdit"), QLatin1String(spread.Meaning));
  }
  window_->ClearReport();
  QTest::mouseClick(Find<QPushButton>("AlignCheckButton"), Qt::LeftButton);
  QCOMPARE(described("AlignCheckEdit"), QStringLiteral("Passed"));
}

void MainFormTest::eventsAreHandledInEverySliceOfARun() {
  // The candidate waits until the window has handled its events in five
  // slices of the wait for it: a command that handles none while the
  // suite runs leaves it waiting out its limit, and the test sees no slice.
  Pinger pinger;
  std::vector<int> pingsPerSlice;
  EventSliceGate& gate = TheEventSliceGate();
  gate.Slices = 0;
  gate.SawOpenGate = false;
  // Counts the pings handled within this slice alone and then tells the gate how many slices there
  // have been. The qualified name calls the base class directly; the plain call would end up in
  // this hook again.
  window_->OnSlice = [&] {
    const int before = pinger.Handled;
    window_->TMainForm::HandleEvents();
    pingsPerSlice.push_back(pinger.Handled - before);
    gate.Slices = static_cast<int>(pingsPerSlice.size());
  };
  // The first ping has to be in the queue before the command starts, or the first slice could find
  // none.
  pinger.Start();
  CurrentCandidate = WaitsForEventSlices;
  QTest::mouseClick(Find<QPushButton>("ValidateButton"), Qt::LeftButton);
  QVERIFY(gate.SawOpenGate);
  // Checked before the loop, which would pass on an empty list.
  QVERIFY(static_cast<int>(pingsPerSlice.size()) >= gate.Needed);
  for (size_t slice = 0; slice < pingsPerSlice.size(); ++slice)
    QVERIFY2(pingsPerSlice[slice] >= 1, qPrintable(QStringLiteral("slice %1").arg(slice)));
  QCOMPARE(window_->ReportLineCount(), 1);
  QVERIFY(window_->ReportLine(0).endsWith(QStringLiteral("\tPassed")));
}

void MainFormTest::clearEmptiesOnlyTheReport() {
  window_->AppendReportLine(QStringLiteral("CompareMemRTL\t4\tPassed"));
  window_->SetFieldText(ResultField::RuntimeEdit, QStringLiteral("99"));
  QTest::mouseClick(Find<QPushButton>("ClearButton"), Qt::LeftButton);
  QCOMPARE(window_->ReportLineCount(), 0);
  QVERIFY(Find<QPlainTextEdit>("ReportRichEdit")->toPlainText().isEmpty());
  QCOMPARE(window_->FieldText(ResultField::RuntimeEdit), QStringLiteral("99"));
}

void MainFormTest::cleanResultsThroughTheButton() {
  // Two results of one function with the totals 60 and 71. The smaller total is the faster run,
  // and that line stays.
  for (const char* line : {"CompareMem_Nox_IA32_4_a\t0\t10\t20\t30\t60", "CompareMem_Nox_IA32_4_a\t0\t11\t20\t40\t71"})
    window_->AppendReportLine(QLatin1String(line));
  QTest::mouseClick(Find<QPushButton>("CleanResultsButton"), Qt::LeftButton);
  QCOMPARE(Find<QPlainTextEdit>("ReportRichEdit")->toPlainText(), QStringLiteral("CompareMem_Nox_IA32_4_a\t0\t10\t20\t30\t60"));
}

void MainFormTest::alignCheckThroughTheButton() {
  QTest::mouseClick(Find<QPushButton>("AlignCheckButton"), Qt::LeftButton);
  QCOMPARE(window_->ReportLineCount(), static_cast<int>(CandidateTable().size()));
  QCOMPARE(window_->ReportLine(1), CandidateTable()[1].DisplayName + u'\t' + AlignmentDigitOf(CandidateTable()[1].Routine));
  auto* edit = Find<QLineEdit>("AlignCheckEdit");
  QVERIFY(edit->text().isEmpty());
  QCOMPARE(edit->palette().color(QPalette::Base), QColor(0, 128, 0));
  // The check walks through the whole list by selecting each candidate, so the last entry remains
  // selected.
  QCOMPARE(window_->SelectedCandidateIndex(), static_cast<int>(CandidateTable().size()) - 1);
}

void MainFormTest::saveReportOffersTheReportFileAndWritesIt() {
  QTemporaryDir folder;
  window_->AppendReportLine(QStringLiteral("CompareMemRTL\t4\tPassed"));
  window_->AppendReportLine(QStringLiteral("CompareMem_Nox_IA32_4_a\t0\tPassed"));
  const QString target = folder.filePath(QStringLiteral("saved report.txt"));
  QStringList offered;
  WhenModalOpens watcher([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    // Anything else that opens, such as a message box, is closed. Left open, it would keep the
    // click below from returning.
    if (dialog == nullptr) {
      modal->close();
      return;
    }
    offered << dialog->nameFilters().join(u';') << dialog->directory().absolutePath()
            << QFileInfo(dialog->selectedFiles().value(0)).fileName();
    // Type the target's path into the name field and accept (not Enter: the
    // name field's completer may take it).
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // Ends the dialog even if the name field cannot be found, so the test fails at a comparison
    // instead of hanging.
    if (name == nullptr) return dialog->reject();
    name->clear();
    QTest::keyClicks(name, target);
    // accept is protected in QFileDialog. The call by name goes through the meta-object and
    // reaches it all the same.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  QTest::mouseClick(Find<QToolButton>("SaveReportSpeedButton"), Qt::LeftButton);
  QCOMPARE(offered, (QStringList{"Text files (*.txt)", QCoreApplication::applicationDirPath(),
                                 CurrentResultFileNames().Report}));
  QFile saved(target);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  // Each line ends with carriage return and line feed, the last one too. The file is read without
  // text mode, so the bytes are compared as they are on the disk.
  QCOMPARE(saved.readAll(), QByteArray("CompareMemRTL\t4\tPassed\r\nCompareMem_Nox_IA32_4_a\t0\tPassed\r\n"));
}

void MainFormTest::saveReportAddsTxtToANameWithoutExtension() {
  window_->AppendReportLine(QStringLiteral("CompareMemRTL\t4\tPassed"));
  const struct {
    const char* Typed;
    const char* Saved;
  } cases[] = {
      {"report", "report.txt"},
      {"my report", "my report.txt"},
      {"report.log", "report.log"},
      {"report.txt", "report.txt"},
  };
  for (const auto& c : cases) {
    // A new folder for each case, so that the listing at the end shows the file of this case and
    // nothing else, whatever name it was given.
    QTemporaryDir folder;
    // Once per case: the name is set, not typed, so that no completer popup
    // takes the keys on a busy machine; anything else that opens is closed.
    bool named = false;
    WhenModalOpens watcher([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
      if (name == nullptr || named) {
        modal->close();
        return;
      }
      named = true;
      name->setText(folder.filePath(QLatin1String(c.Typed)));
      QMetaObject::invokeMethod(dialog, "accept");
    });
    QTest::mouseClick(Find<QToolButton>("SaveReportSpeedButton"), Qt::LeftButton);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QLatin1String(c.Saved)});
  }
}

void MainFormTest::printWithoutPrinterShowsTheErrorBox() {
  if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a printer");
  QString shown;
  WhenModalOpens watcher([&shown](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) shown = box->text();
    modal->close();
  });
  QTest::mouseClick(Find<QToolButton>("PrintReportSpeedButton"), Qt::LeftButton);
  // Either wording is accepted.
  QVERIFY2(shown.contains(QStringLiteral("no printer")) || shown.contains(QStringLiteral("no default printer")),
           qPrintable(shown));
  QVERIFY(window_->isVisible());  // "the program goes on"
}

namespace {

struct PrintedWord {
  qreal Left;
  qreal Top;
  QString Text;
};

// The words of a PDF file with their places in points, from poppler's
// pdftotext.
QList<PrintedWord> WordsOfPdf(const QString& Pdf) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), Pdf, QStringLiteral("-")});
  // A program that cannot be started also makes waitForFinished return false. An empty list
  // therefore stands for a missing tool, a timeout or an error, and the caller has to treat it as
  // a failure.
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  // Takes the left edge, the top edge and the text of each word. The attributes between the top
  // edge and the closing bracket are skipped.
  const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  QList<PrintedWord> words;
  for (const QRegularExpressionMatch& match : word.globalMatch(QString::fromUtf8(process.readAllStandardOutput())))
    words.append({match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3)});
  return words;
}

}  // namespace

void MainFormTest::printoutKeepsTheColumns() {
  const QStringList lines = {"CompareMemRTL\t4\t10\t20\t30\t60", "CompareMem_TRV_SSE2_12_d\tC\t1000\t2000\t3000\t6000",
                             "CompareMem_GDX_IA32_3_a\t0\tPassed"};
  for (const QString& line : lines) window_->AppendReportLine(line);
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  PrintWithTabStops(*Find<QPlainTextEdit>("ReportRichEdit")->document(), printer);

  const QList<PrintedWord> words = WordsOfPdf(pdf);
  QVERIFY2(!words.isEmpty(), "pdftotext reads the printout");
  // The printed lines, top to bottom, each its words from left to right.
  std::map<int, std::map<qreal, QString>> printed;
  // The rounded top brings the words of one line together even if their tops differ by a fraction
  // of a point. The maps sort by key, which gives the lines from top to bottom and the words from
  // left to right.
  for (const PrintedWord& word : words) printed[qRound(word.Top)][word.Left] = word.Text;
  QCOMPARE(printed.size(), size_t(lines.size() + 1));  // and the page number
  // The lowest line holds the number of the page.
  QCOMPARE(printed.rbegin()->second.begin()->second, QStringLiteral("1"));
  auto row = printed.begin();
  for (const QString& line : lines) {
    const QStringList fields = line.split(u'\t');
    const std::map<qreal, QString>& shown = (row++)->second;
    // None of the fields contains a space, so each must come out as exactly one word.
    QCOMPARE(shown.size(), size_t(fields.size()));
    // Each field starts at its stop, measured from the line's start, in points.
    const qreal start = shown.begin()->first;
    int field = 0;
    for (const auto& [left, text] : shown) {
      QCOMPARE(text, fields[field]);
      if (field > 0) {
        // The first field has no stop of its own, so field 1 is held against the stop with index
        // 0. Positions count from the first word of the line, which takes the page margin out of
        // the sum.
        QVERIFY2(qAbs(left - start - ReportTabStopPoints[field - 1]) < 0.5,
                 qPrintable(QStringLiteral("%1 at %2 points").arg(text).arg(left - start)));
      }
      ++field;
    }
  }
}

void MainFormTest::aboutBoxOpensModallyAndEnterClosesIt() {
  TAboutForm about;
  window_->SetAboutForm(&about);
  QVERIFY(!about.isVisible());
  // Twice with the same form: the box must open again after it was closed, and it must still be
  // the same object.
  for (int time = 0; time < 2; ++time) {
    QWidget* opened = nullptr;
    WhenModalOpens watcher([&opened](QWidget* modal) {
      opened = modal;
      // Pressed while the box runs its modal loop. If Enter did not close it, the click on the
      // button would not return.
      QTest::keyClick(modal, Qt::Key_Return);
    });
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    QCOMPARE(opened, &about);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
  }
}

void MainFormTest::bothWindowsOpenCentred() {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // A few pixels of tolerance cover the rounding of half sizes and a frame that is not yet known.
  const auto centred = [&screen](const QRect& Frame) {
    // A window shown for the first time has no frame to measure yet.
    const QPoint off = Frame.center() - screen.center();
    return qAbs(off.x()) <= 3 && qAbs(off.y()) <= 3;
  };
  // The offscreen screen (800 x 800) is narrower than the window, which the
  // platform then keeps on it.
  if (screen.contains(QRect(QPoint(), window_->frameGeometry().size())))
    QVERIFY2(centred(window_->frameGeometry()), "the main window");
  TAboutForm about;
  window_->SetAboutForm(&about);
  // Moved away, it opens centred again.
  about.move(screen.topLeft());
  QRect opened;
  WhenModalOpens watcher([&opened](QWidget* modal) {
    // The place has to be read while the box is open, before it is closed.
    opened = modal->frameGeometry();
    modal->close();
  });
  QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
  QVERIFY2(centred(opened), qPrintable(QStringLiteral("the About box at %1,%2 %3x%4 on %5x%6").arg(opened.x()).arg(opened.y()).arg(opened.width()).arg(opened.height()).arg(screen.width()).arg(screen.height())));
}

void MainFormTest::closeButtonClosesTheWindow() {
  QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton);
  QVERIFY(!window_->isVisible());
}

namespace {

class PostedEvents : public QObject {
 public:
  int Count = 0;

 protected:
  // Counts and passes the event on, so the window still receives its message.
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == TMainForm::RunBatchMessageEvent) ++Count;
    return false;
  }
};

}  // namespace

void MainFormTest::handlersStopTheirErrors() {
  // A folder in place of the validation file: Validate All cannot write it.
  InNewFolder folder;
  QVERIFY(QDir(folder.Path()).mkdir(CurrentResultFileNames().Validation));
  // Validate All goes through the whole list, and one entry is enough to reach the writing of the
  // file. It also fixes the number of report lines at one.
  ShortenList(Find<RadioGroup>("FunctionSelectionRadioGroup"), 1);
  QStringList shown;
  WhenModalOpens watcher([&shown](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) shown.append(box->text());
    modal->close();
  });
  // click() emits the signal without an event, so nothing but the handler
  // could stop an error.
  QVERIFY_THROWS_NO_EXCEPTION(Find<QPushButton>("ValidateAllButton")->click());
  QCOMPARE(shown.size(), 1);
  // The message has to name the file that could not be written.
  QVERIFY2(shown[0].contains(CurrentResultFileNames().Validation), qPrintable(shown[0]));
  QCOMPARE(window_->ReportLineCount(), 1);  // the run's line stays
  // The caption was "Running" or the like during the work at most; after an error it must be
  // restored as after a normal end.
  QCOMPARE(Find<QPushButton>("ValidateAllButton")->text(), QStringLiteral("Validate All"));

  // With a printer present, the click would print, so this part runs only without one and adds the
  // second box.
  if (QPrinterInfo::defaultPrinter().isNull()) {
    QVERIFY_THROWS_NO_EXCEPTION(Find<QToolButton>("PrintReportSpeedButton")->click());
    QCOMPARE(shown.size(), 2);
  }
  QVERIFY(window_->isVisible());
}

void MainFormTest::batchMessageIsPostedOnlyWithArguments() {
  QCOMPARE(int(TMainForm::RunBatchMessageEvent), int(QEvent::User) + 1);
  for (const QStringList& arguments : {QStringList(), QStringList{"-X"}}) {
    TMainForm window(arguments);
    PostedEvents posted;
    // Installed only after the constructor has returned. A message that is posted is still in the
    // queue then and gets counted; one sent directly from the constructor would already be missed.
    window.installEventFilter(&posted);
    QCoreApplication::processEvents();
    QCOMPARE(posted.Count, arguments.isEmpty() ? 0 : 1);
    QCOMPARE(window.ReportLineCount(), 0);  // "-X runs nothing"
  }
}

namespace {

// A window whose run-all buttons stand for a run that succeeds or one whose
// result file cannot be written.
class BatchMainForm : public TMainForm {
 public:
  BatchMainForm(const QStringList& Arguments, bool Fails) : TMainForm(Arguments), fails_(Fails) {}
  // The run adds a line, and a click on Clear arrives while it runs.
  void ClickButton(CommandButton Button) override {
    // Takes the place of the real command, so the batch tests look at how a run is started and
    // ended, not at what it measures. Line and click come before the exception: a failed run
    // leaves one line as well, and the click on Clear must not remove it in either case.
    Clicked.append(Button);
    AppendReportLine(QStringLiteral("CompareMemRTL\t4\tPassed"));
    PostClick(findChild<QPushButton*>(QStringLiteral("ClearButton")));
    if (fails_) throw std::runtime_error("Cannot write file \"CompareMem.txt\": File too large");
  }
  QList<CommandButton> Clicked;

 private:
  bool fails_;
};

// Standard error's text while it lives.
class CapturedStandardError {
 public:
  // Works on the file descriptor, so output from any layer is caught. The flush comes first, so
  // that text still in the buffer goes to the old place and does not end up in the captured one.
  // The old descriptor is kept for Text to restore.
  CapturedStandardError() {
    std::fflush(stderr);
    saved_ = dup(2);
    file_.open();
    dup2(file_.handle(), 2);
  }
  // Gives standard error back and returns what was written. It has to be called once for each
  // object: until then the output stays redirected, and the saved descriptor is closed afterwards.
  // The flush makes sure that buffered text reaches the file before the switch.
  QString Text() {
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    file_.seek(0);
    return QString::fromLocal8Bit(file_.readAll());
  }

 private:
  int saved_ = -1;
  QTemporaryFile file_;
};

}  // namespace

void MainFormTest::batchRunEndsWithItsStatus() {
  // As the program does without a display: errors go to standard error.
  SetErrorsToStandardError(true);
  for (bool fails : {false, true}) {
    BatchMainForm window({"-V"}, fails);
    // The program's own loop runs the posted batch message and returns the
    // status the batch run ends the program with.
    QTimer::singleShot(10000, &window, [] { QCoreApplication::exit(99); });
    CapturedStandardError error;
    const int status = QCoreApplication::exec();
    const QString message = error.Text();
    // Handles what is left in the queue. A click that was only held back during the run would
    // clear the report here, and the next checks would see it.
    QCoreApplication::processEvents();
    QCOMPARE(window.Clicked, QList<CommandButton>{CommandButton::ValidateAllButton});
    QCOMPARE(window.ReportLineCount(), 1);  // the click during the run was dropped
    QVERIFY(window.isVisible() && window.isEnabled());
    QCOMPARE(status, fails ? 1 : 0);
    // Compares two truth values, so the message must be there after a failure and must be absent
    // after a success.
    QCOMPARE(message.contains(QStringLiteral("Cannot write file \"CompareMem.txt\": File too large")), fails);
  }
  SetErrorsToStandardError(false);
}

void MainFormTest::batchRunErrorOnADesktopShowsTheBoxAndStaysOpen() {
  BatchMainForm window({"-V"}, true);
  QString shown;
  WhenModalOpens watcher([&shown](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) shown = box->text();
    modal->close();
    // Still running after the box: end the loop from here.
    QTimer::singleShot(200, [] { QCoreApplication::exit(99); });
  });
  // Three ways to end can be told apart: 1 would come from the batch run, 98 from this limit, and
  // 99 from the timer set when the box closed. Only the last means that the program was still
  // running after the error.
  QTimer::singleShot(10000, &window, [] { QCoreApplication::exit(98); });
  const int status = QCoreApplication::exec();
  QCOMPARE(status, 99);
  QVERIFY2(shown.contains(QStringLiteral("File too large")), qPrintable(shown));
  QVERIFY(window.isVisible());
}

void MainFormTest::batchRunOfTheRealHandlerEndsWithStatusOneOnAFileError() {
  InNewFolder folder;
  QVERIFY(QDir(folder.Path()).mkdir(CurrentResultFileNames().Validation));
  SetErrorsToStandardError(true);
  TMainForm window({"-V"});
  ShortenList(window.findChild<RadioGroup*>(QStringLiteral("FunctionSelectionRadioGroup")), 1);
  QTimer::singleShot(60000, &window, [] { QCoreApplication::exit(99); });
  CapturedStandardError error;
  const int status = QCoreApplication::exec();
  const QString message = error.Text();
  // Put back before the first check, because a failed check leaves the function and the setting
  // would remain for everything after it.
  SetErrorsToStandardError(false);
  QCOMPARE(status, 1);
  // The real handler names the file in quotes, here the folder that stands in its place.
  QVERIFY2(message.contains(QStringLiteral("\"%1\"").arg(CurrentResultFileNames().Validation)), qPrintable(message));
  QCOMPARE(window.ReportLineCount(), 1);
}

// The CPU and the target have to be known before a window is built, since its title names the
// target. qExec returns the number of failed tests, so the exit status is 0 only when none failed.
int main(int argc, char** argv) {
  DetectCPU();
  DetectTarget();
  TApplication application(argc, argv);
  // The tests close windows; the event loops they run must not end with them.
  QApplication::setQuitOnLastWindowClosed(false);
  MainFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "MainFormTest.moc"
