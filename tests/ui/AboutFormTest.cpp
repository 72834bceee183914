// SPDX-License-Identifier: MIT
// The About box: a fixed dialog with the program's icon and name.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "AboutUnit.h"
#include "WindowFont.h"
#include "WindowTestSupport.h"

// Builds TAboutForm and looks up its controls by object name, then compares their geometry, text
// and behaviour with fixed values. Qt Test runs each private slot as a test of its own, and each
// makes a new form, so nothing carries over from one to the next. The layout is read from a form
// that was never shown, the keyboard is tried on a modal one, and the list of keys is measured in
// a window on screen.
class AboutFormTest : public QObject {
  Q_OBJECT

 private slots:
  void isAFixedDialogWithItsControlsInPlace();
  void enterPressesOKAndASecondOpeningShowsTheSame();
  void listsTheMainWindowsKeysWholeBesideTheIcon();
};

void AboutFormTest::isAFixedDialogWithItsControlsInPlace() {
  TAboutForm about;
  QCOMPARE(about.objectName(), QStringLiteral("AboutForm"));
  QCOMPARE(about.windowTitle(), QStringLiteral("About"));
  QVERIFY(!about.isVisible());
  QCOMPARE(about.size(), QSize(227, 213));
  // Equal limits are what keep the user from resizing the dialog.
  QCOMPARE(about.minimumSize(), about.maximumSize());
  QVERIFY(!(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  QCOMPARE(about.font(), WindowFont());

  auto* panel = about.findChild<QFrame*>("Panel1");
  QCOMPARE(panel->geometry(), QRect(8, 8, 209, 161));
  QCOMPARE(panel->frameShadow(), QFrame::Sunken);
  struct Item {
    const char* Name;
    QRect Geometry;
  };
  // Positions are relative to the panel, itself at 8, 8: the icon begins at 16, 16 in the dialog.
  for (const Item& item : {Item{"ProgramIcon", {8, 8, 65, 57}}, Item{"ProductName", {8, 80, 169, 26}},
                           Item{"MakerLine1", {8, 112, 94, 13}}, Item{"MakerLine2", {8, 136, 155, 13}}}) {
    auto* label = about.findChild<QLabel*>(item.Name);
    QVERIFY2(label != nullptr, item.Name);
    QCOMPARE(label->parentWidget(), panel);
    QCOMPARE(label->geometry(), item.Geometry);
    // The icon has no text to measure. Any other label has to be as wide as its text or wrap it,
    // so that nothing is cut off.
    if (QLatin1String(item.Name) != QLatin1String("ProgramIcon"))
      QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()) || label->wordWrap(), item.Name);
  }
  auto* icon = about.findChild<QLabel*>("ProgramIcon");
  QCOMPARE(icon->pixmap().size(), QSize(32, 32));
  // The 32 by 32 picture is stretched to the label's 65 by 57.
  QVERIFY(icon->hasScaledContents());
  QCOMPARE(about.findChild<QLabel*>("ProductName")->text(), QStringLiteral("Product Name: Tessarine"));
  QVERIFY(about.findChild<QLabel*>("ProductName")->wordWrap());
  QVERIFY(about.findChild<QLabel*>("MakerLine1")->text().contains(QStringLiteral("Tessarine")));
  QVERIFY(!about.findChild<QLabel*>("MakerLine2")->text().isEmpty());

  auto* ok = about.findChild<QPushButton*>("OKButton");
  QCOMPARE(ok->geometry(), QRect(71, 180, 75, 25));
  QCOMPARE(ok->text(), QStringLiteral("OK"));
  QVERIFY(ok->isDefault());
}

void AboutFormTest::enterPressesOKAndASecondOpeningShowsTheSame() {
  TAboutForm about;
  QStringList seen;
  // Set up before ShowModal, which returns only once the dialog is closed; it serves both
  // openings.
  WhenModalOpens watcher([&seen](QWidget* modal) {
    seen.append(modal->findChild<QLabel*>("ProductName")->text() + u'|' +
                QString::number(modal->isModal()) + u'|' + QString::number(modal->isVisible()));
    // Return presses the default button, OK. Without it ShowModal would wait for good.
    QTest::keyClick(modal, Qt::Key_Return);
  });
  about.ShowModal();
  QCOMPARE(about.result(), int(QDialog::Accepted));
  // The same object again: closing must leave it fit to be opened once more.
  about.ShowModal();
  QCOMPARE(seen, (QStringList{"Product Name: Tessarine|1|1", "Product Name: Tessarine|1|1"}));
  QVERIFY(!about.isVisible());
}

void AboutFormTest::listsTheMainWindowsKeysWholeBesideTheIcon() {
  TAboutForm about;
  // Shown without blocking, so that the test itself can measure the labels.
  about.show();
  QVERIFY(QTest::qWaitForWindowExposed(&about));
  auto* keys = about.findChild<QLabel*>("KeysLabel");
  QVERIFY(keys != nullptr);
  for (const char* key : {"F6", "Ctrl+L", "Esc", "Ctrl+S", "Ctrl+P"})
    QVERIFY2(keys->text().contains(QLatin1String(key)), key);
  auto* panel = about.findChild<QFrame*>("Panel1");
  QCOMPARE(keys->parentWidget(), panel);
  // Whole, inside the frame's border, and clear of the other items.
  QVERIFY(keys->sizeHint().width() <= keys->width() && keys->sizeHint().height() <= keys->height());
  // Both rectangles are in the panel's coordinates, as the label is its child; contentsRect leaves
  // out the frame's border.
  QVERIFY(panel->contentsRect().contains(keys->geometry()));
  for (const char* other : {"ProgramIcon", "ProductName", "MakerLine1", "MakerLine2"})
    QVERIFY2(!about.findChild<QLabel*>(other)->geometry().intersects(keys->geometry()), other);
}

// Supplies main with the QApplication that widgets need before they are built.
QTEST_MAIN(AboutFormTest)
#include "AboutFormTest.moc"
