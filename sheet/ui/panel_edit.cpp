/*
 * Scrolls the widget that holds the rows and reports through two optional callbacks, OnVScroll
 * before OnScrollFollow. Scroll bar actions are mapped to a ScrollCode and reported from the event
 * loop, once the bar has moved. Wheel turns become single-step actions and take the same path,
 * while SetScrollPosition raises OnVScroll directly.
 */
#include "sheet/ui/panel_edit.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

CPanelEdit::CPanelEdit(QWidget* parent) : QScrollArea(parent), lines_(new QWidget) {
    setObjectName("LineArea");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    lines_->setObjectName("LineAreaLines");
    setWidget(lines_);

    QScrollBar* bar = verticalScrollBar();
    bar->setTracking(true);
    connect(bar, &QScrollBar::actionTriggered, this, &CPanelEdit::ScrollAction);
    // Queued like the reports of ScrollAction, so EndScroll arrives after the drag moves already
    // waiting.
    connect(bar, &QScrollBar::sliderReleased, this, [this] {
        // The thumb was let go: the end of a drag.
        QMetaObject::invokeMethod(
            this, [this] { Report(zorvik::ScrollCode::EndScroll); }, Qt::QueuedConnection);
    });
}

void CPanelEdit::SetContentHeight(int height) {
    // The content does not follow the panel's width by itself, so this must be called again after
    // the panel is resized.
    const QSize size(width(), height);
    if (lines_->size() != size) lines_->resize(size);
}

int CPanelEdit::ScrollPosition() const {
    return verticalScrollBar()->value();
}

void CPanelEdit::SetScrollPosition(int position) {
    QScrollBar* bar = verticalScrollBar();
    if (bar->value() == position) return;
    // setValue does not emit actionTriggered, which is why the follower hears nothing of this
    // move.
    bar->setValue(position);
    if (OnVScroll) OnVScroll();
}

void CPanelEdit::ScrollAction(int action) {
    zorvik::ScrollCode code = zorvik::ScrollCode::Other;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        code = zorvik::ScrollCode::LineDown;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        code = zorvik::ScrollCode::LineUp;
        break;
    case QAbstractSlider::SliderMove:
        code = zorvik::ScrollCode::ThumbTrack;
        break;
    // Page steps and jumps to either end stay Other.
    default:
        break;
    }
    // The scroll bar applies the action after this signal; the follower runs once it has.
    QMetaObject::invokeMethod(
        this, [this, code] { Report(code); }, Qt::QueuedConnection);
}

void CPanelEdit::Report(zorvik::ScrollCode code) {
    if (OnVScroll) OnVScroll();
    if (OnScrollFollow) OnScrollFollow(code, verticalScrollBar()->sliderPosition());
}

void CPanelEdit::wheelEvent(QWheelEvent* event) {
    // The wheel scrolls by whole rows, each step told to the follower as a line up or down.
    wheelRemainder_ += event->angleDelta().y();
    // Fine-grained wheels send parts of a notch, which add up here. Two events of -80 give 0
    // notches, then -160 / 120 = -1 with -40 kept; at 3 lines a notch that makes three steps down.
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ -= notches * 120;
    const int steps = notches * QApplication::wheelScrollLines();
    QScrollBar* bar = verticalScrollBar();
    // triggerAction moves the bar at once but the reports are queued, so they run after the loop
    // and all carry the final position.
    for (int i = 0; i < std::abs(steps); ++i)
        bar->triggerAction(steps > 0 ? QAbstractSlider::SliderSingleStepSub
                                     : QAbstractSlider::SliderSingleStepAdd);
    event->accept();
}
