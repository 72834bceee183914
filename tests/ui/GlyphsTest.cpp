// SPDX-License-Identifier: MIT
// The tool-button glyphs and the program icon: our own 16-colour drawings.
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QTest>

#include "Glyphs.h"

// Checks the drawings under :/glyphs both as they are stored and as the program serves them. For
// each of three button names a data function feeds the same test, which loads the plain and the
// "-disabled" picture, compares TransparentGlyph with the drawing pixel by pixel, and then looks
// at the normal and the disabled mode of the icon from ToolButtonGlyph. The program icon gets a
// shorter check of its size, its number of colours and one corner.
class GlyphsTest : public QObject {
  Q_OBJECT

 private slots:
  void glyphsHaveANormalAndAGreyedPicture_data();
  void glyphsHaveANormalAndAGreyedPicture();
  void programIconIs32By32In16Colours();
};

namespace {

QSet<QRgb> Colours(const QImage& Image) {
  QSet<QRgb> colours;
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x) colours.insert(Image.pixel(x, y));
  return colours;
}

bool IsGrey(QRgb Colour) { return qRed(Colour) == qGreen(Colour) && qGreen(Colour) == qBlue(Colour); }

}  // namespace

void GlyphsTest::glyphsHaveANormalAndAGreyedPicture_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("save") << "save";
  QTest::newRow("print") << "print";
  QTest::newRow("about") << "about";
}

void GlyphsTest::glyphsHaveANormalAndAGreyedPicture() {
  QFETCH(QString, name);
  for (const QString& suffix : {QString(), QStringLiteral("-disabled")}) {
    const QImage drawn(QStringLiteral(":/glyphs/%1%2.xpm").arg(name, suffix));
    QCOMPARE(drawn.size(), QSize(16, 16));
    QVERIFY(Colours(drawn).size() <= 16);
    QCOMPARE(drawn.pixel(0, 15), qRgb(128, 128, 0));  // the olive ground

    const QImage shown = TransparentGlyph(QStringLiteral(":/glyphs/%1%2.xpm").arg(name, suffix)).toImage();
    QCOMPARE(qAlpha(shown.pixel(0, 15)), 0);
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // The lower left pixel gives the ground colour for the whole picture: a pixel of that
        // colour must be transparent wherever it lies, also inside the drawing, and no other pixel
        // may be.
        const bool ground = drawn.pixel(x, y) == drawn.pixel(0, 15);
        QCOMPARE(qAlpha(shown.pixel(x, y)) == 0, ground);
        opaque += ground ? 0 : 1;
      }
    QVERIFY(opaque > 40);
  }
  const QIcon icon = ToolButtonGlyph(name);
  const QImage normal = icon.pixmap(16, 16, QIcon::Normal).toImage();
  const QImage disabled = icon.pixmap(16, 16, QIcon::Disabled).toImage();
  QVERIFY(normal != disabled);
  // Pixels below full alpha are left out: the colour stored in a transparent one never shows.
  for (QRgb colour : Colours(disabled))
    if (qAlpha(colour) == 255) QVERIFY2(IsGrey(colour), "the disabled picture is greyed");
  bool coloured = false;
  for (QRgb colour : Colours(normal)) coloured |= qAlpha(colour) == 255 && !IsGrey(colour);
  QVERIFY(coloured);
}

void GlyphsTest::programIconIs32By32In16Colours() {
  const QImage drawn(QStringLiteral(":/glyphs/program-icon.xpm"));
  QCOMPARE(drawn.size(), QSize(32, 32));
  QVERIFY(Colours(drawn).size() <= 16);
  const QImage shown = ProgramIconPixmap().toImage();
  QCOMPARE(shown.size(), QSize(32, 32));
  QCOMPARE(qAlpha(shown.pixel(0, 31)), 0);
}

QTEST_MAIN(GlyphsTest)
#include "GlyphsTest.moc"
