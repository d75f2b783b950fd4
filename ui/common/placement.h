// Windows the program places by its own rules (beside the main window, centred on the screen) can land
// partly off the screen: beside a main window at the screen's left edge, or taller than the screen at a
// large scale factor. They are moved just inside the screen's work area; a window that fits stays.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// The top-left corner that brings `frame` inside `area`, moved as little as possible; a frame larger than
// the area keeps its top-left edge in sight.
QPoint InsideArea(const QRect& frame, const QRect& area);

// Moves a top-level window inside the work area of the screen it stands on (the nearest screen when
// it stands on none).
void KeepInsideWorkArea(QWidget* window);
