// SPDX-License-Identifier: MIT
#include "CentreOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

QPoint CentredTopLeft(const QSize& Frame, const QRect& Area) {
  const QPoint centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, Frame, Area).topLeft();
  // A frame larger than the area hangs over its right and bottom edges, never
  // its top (the title bar) or left.
  return {qMax(centred.x(), Area.left()), qMax(centred.y(), Area.top())};
}

void CentreOnScreen(QWidget& Window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    Window.move(CentredTopLeft(Window.frameGeometry().size(), screen->availableGeometry()));
}
