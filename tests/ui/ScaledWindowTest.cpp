// SPDX-License-Identifier: MIT
// The main window at a scale its screen cannot hold: 200 % on a 1920 x 1080
// screen, 960 x 540 in the window's own pixels (the test's environment sets
// the scale and the screen).
#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "MainUnit.h"
#include "RadioGroup.h"
#include "WindowTestSupport.h"

class ScaledWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void windowFitsTheScreenAndScrolls();
  void everyButtonCanBeScrolledToAndClicked();
  void tabScrollsTheFocusedControlIntoView();

 private:
  template <class T>
  T* Find(const char* Name) const {
    return FindControl<T>(*window_, Name);
  }
  // Whether the whole control shows in the scroll area's visible part and
  // nothing covers its centre.
  bool Reachable(QWidget* Control) const {
    QWidget* viewport = Find<QScrollArea>("ClientScrollArea")->viewport();
    const QRect shown(Control->mapTo(viewport, QPoint()), Control->size());
    const QPoint centre = Control->mapTo(window_.get(), Control->rect().center());
    QWidget* hit = window_->childAt(centre);
    return viewport->rect().contains(shown) && (hit == Control || Control->isAncestorOf(hit));
  }

  std::unique_ptr<TMainForm> window_;
};

void ScaledWindowTest::init() {
  window_ = std::make_unique<TMainForm>(QStringList());
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void ScaledWindowTest::cleanup() { window_.reset(); }

void ScaledWindowTest::windowFitsTheScreenAndScrolls() {
  const QScreen* screen = window_->screen();
  QCOMPARE(screen->devicePixelRatio(), 2.0);
  QCOMPARE(screen->availableGeometry().size(), QSize(960, 540));
  QVERIFY2(screen->availableGeometry().contains(window_->frameGeometry()),
           qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                          .arg(window_->frameGeometry().x())
                          .arg(window_->frameGeometry().y())
                          .arg(window_->frameGeometry().width())
                          .arg(window_->frameGeometry().height())));
  auto* area = Find<QScrollArea>("ClientScrollArea");
  QVERIFY(area->horizontalScrollBar()->isVisible());
  QVERIFY(area->verticalScrollBar()->isVisible());
  // The controls keep their design places on the client area, which keeps
  // the design's size.
  QCOMPARE(Find<QWidget>("ClientArea")->size(), TMainForm::ClientSize);
  QCOMPARE(Find<QWidget>("BitBtn1")->geometry(), QRect(967, 536, 75, 25));
}

void ScaledWindowTest::everyButtonCanBeScrolledToAndClicked() {
  auto* area = Find<QScrollArea>("ClientScrollArea");
  auto* list = Find<RadioGroup>("FunctionSelectionRadioGroup");
  QStringList unreachable;
  for (QAbstractButton* button : window_->findChildren<QAbstractButton*>()) {
    if (!button->isVisible()) continue;
    // Each entry of the list as well; its name is its caption.
    const QString name = button->objectName().isEmpty() ? button->text() : button->objectName();
    area->ensureWidgetVisible(button, 0, 0);
    QCoreApplication::processEvents();
    if (!Reachable(button)) unreachable.append(name);
  }
  QCOMPARE(unreachable.join(u','), QString());
  QCOMPARE(list->Count(), window_->CandidateCount());

  // A click where the scrolled button shows presses it.
  window_->AppendReportLine(QStringLiteral("CompareMemRTL\t4\tPassed"));
  auto* clear = Find<QPushButton>("ClearButton");
  area->ensureWidgetVisible(clear, 0, 0);
  QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, clear->mapTo(window_.get(), clear->rect().center()));
  QCOMPARE(window_->ReportLineCount(), 0);
  auto* close = Find<QPushButton>("BitBtn1");
  area->ensureWidgetVisible(close, 0, 0);
  QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, close->mapTo(window_.get(), close->rect().center()));
  QVERIFY(!window_->isVisible());
}

void ScaledWindowTest::tabScrollsTheFocusedControlIntoView() {
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  auto* validate = Find<QPushButton>("ValidateButton");
  validate->setFocus(Qt::TabFocusReason);
  QVERIFY(Reachable(validate));
  // Close is last in the tab order: one step back from the first control.
  QTest::keyClick(validate, Qt::Key_Backtab, Qt::ShiftModifier);
  auto* close = Find<QPushButton>("BitBtn1");
  QCOMPARE(QApplication::focusWidget(), close);
  QVERIFY(Reachable(close));
  QTest::keyClick(close, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), validate);
  QVERIFY(Reachable(validate));
}

QTEST_MAIN(ScaledWindowTest)
#include "ScaledWindowTest.moc"
