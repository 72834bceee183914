#include "CentreOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

void CentreOnScreen(QWidget& Window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    Window.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, Window.frameGeometry().size(),
                                    screen->availableGeometry())
                    .topLeft());
}
