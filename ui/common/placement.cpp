/*
 * Brings a stray window back onto a screen. KeepInsideWorkArea takes the window's outer frame,
 * ScreenOf picks the screen for it, and InsideArea works out the corner from plain rectangles.
 * QWidget::move places the frame's corner of a top-level window, so frame coordinates are used
 * from start to end.
 */
#include "ui/common/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <climits>

QPoint InsideArea(const QRect& frame, const QRect& area) {
    int left = frame.left();
    int top = frame.top();
    if (left + frame.width() > area.left() + area.width()) left = area.left() + area.width() - frame.width();
    if (top + frame.height() > area.top() + area.height()) top = area.top() + area.height() - frame.height();
    // The left and top limits come last so that they win for an oversized frame: 1200 wide in an
    // area from 0 to 1000 gives -200 above, then 0 here.
    left = std::max(left, area.left());
    top = std::max(top, area.top());
    return {left, top};
}

namespace {

const QScreen* ScreenOf(const QRect& frame, const QWidget* window) {
    if (const QScreen* s = QGuiApplication::screenAt(frame.center())) return s;
    // Off every screen: the screen nearest to the window's centre.
    const QScreen* nearest = nullptr;
    long long best = LLONG_MAX;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        // Zero while the centre lies within the screen's span, otherwise the distance to the
        // nearer edge; long long keeps the squares from overflowing int.
        const long long dx = std::max({g.left() - frame.center().x(), 0, frame.center().x() - g.right()});
        const long long dy = std::max({g.top() - frame.center().y(), 0, frame.center().y() - g.bottom()});
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = s;
        }
    }
    if (nearest) return nearest;
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

} // namespace

void KeepInsideWorkArea(QWidget* window) {
    if (!window) return;
    // Before the window is first shown its frame is not known yet: its own bounds stand for it.
    const QRect frame = window->frameGeometry();
    const QScreen* screen = ScreenOf(frame, window);
    if (!screen) return;
    const QPoint place = InsideArea(frame, screen->availableGeometry());
    if (place != frame.topLeft()) window->move(place);
}
