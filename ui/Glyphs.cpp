// SPDX-License-Identifier: MIT
#include "Glyphs.h"

#include <QImage>

// The resources live in a static library: register them before the first use.
static void RegisterGlyphResources() {
  // The static's initialiser runs once, on the first call; later calls cost only a check.
  static const bool registered = [] {
    Q_INIT_RESOURCE(glyphs);
    return true;
  }();
  (void)registered;
}

QImage TransparentGlyphImage(const QString& ResourcePath) {
  RegisterGlyphResources();
  QImage image(ResourcePath);
  // A picture that fails to load ends here, as a null image has no corner pixel to read.
  if (image.isNull()) return {};
  const QRgb transparent = image.pixel(0, image.height() - 1);
  // Gives every pixel its own alpha; in an indexed format setPixel would take a colour table index
  // instead.
  image = image.convertToFormat(QImage::Format_ARGB32);
  // Clears each pixel of that colour, including those enclosed by the drawing.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == transparent) image.setPixel(x, y, qRgba(0, 0, 0, 0));
  return image;
}

QPixmap TransparentGlyph(const QString& ResourcePath) { return QPixmap::fromImage(TransparentGlyphImage(ResourcePath)); }

QIcon ToolButtonGlyph(const QString& Name) {
  QIcon icon;
  // "save" loads :/glyphs/save.xpm here and :/glyphs/save-disabled.xpm below.
  icon.addPixmap(TransparentGlyph(QStringLiteral(":/glyphs/%1.xpm").arg(Name)), QIcon::Normal);
  icon.addPixmap(TransparentGlyph(QStringLiteral(":/glyphs/%1-disabled.xpm").arg(Name)), QIcon::Disabled);
  return icon;
}

QPixmap ProgramIconPixmap() { return QPixmap::fromImage(ProgramIconImage()); }

QImage ProgramIconImage() { return TransparentGlyphImage(QStringLiteral(":/glyphs/program-icon.xpm")); }
