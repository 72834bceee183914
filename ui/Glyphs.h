// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

// A glyph picture from the resources with the colour of its lower-left pixel
// made transparent, as tool-button glyphs are drawn: on an olive ground.
QPixmap TransparentGlyph(const QString& ResourcePath);
// The same picture as an image with an alpha channel; needs no application
// object, so build tools can use it.
QImage TransparentGlyphImage(const QString& ResourcePath);

// A tool-button glyph by name ("save", "print", "about"): its picture for the
// normal state and its greyed picture for the disabled state.
QIcon ToolButtonGlyph(const QString& Name);

// The program's 32 x 32 icon, for the window and the About box.
QPixmap ProgramIconPixmap();
QImage ProgramIconImage();
