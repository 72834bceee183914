// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a frame of that size goes to be centred on Area; a frame larger than
// Area keeps its top-left corner inside it.
QPoint CentredTopLeft(const QSize& Frame, const QRect& Area);

// Moves a top-level window, frame included, to the centre of the primary
// screen's available area (see CentredTopLeft).
void CentreOnScreen(QWidget& Window);
