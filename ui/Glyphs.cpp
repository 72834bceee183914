#include "Glyphs.h"

#include <QBitmap>
#include <QImage>

// The resources live in a static library: register them before the first use.
static void RegisterGlyphResources() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(glyphs);
    return true;
  }();
  (void)registered;
}

QPixmap TransparentGlyph(const QString& ResourcePath) {
  RegisterGlyphResources();
  const QImage image(ResourcePath);
  if (image.isNull()) return {};
  const QRgb transparent = image.pixel(0, image.height() - 1);
  QPixmap pixmap = QPixmap::fromImage(image);
  // MaskInColor: the pixels of that colour become transparent.
  pixmap.setMask(pixmap.createMaskFromColor(QColor::fromRgb(transparent), Qt::MaskInColor));
  return pixmap;
}

QIcon ToolButtonGlyph(const QString& Name) {
  QIcon icon;
  icon.addPixmap(TransparentGlyph(QStringLiteral(":/glyphs/%1.xpm").arg(Name)), QIcon::Normal);
  icon.addPixmap(TransparentGlyph(QStringLiteral(":/glyphs/%1-disabled.xpm").arg(Name)), QIcon::Disabled);
  return icon;
}

QPixmap ProgramIconPixmap() { return TransparentGlyph(QStringLiteral(":/glyphs/program-icon.xpm")); }
