// CPanelEdit: the scrolling line area of the main window. It holds the rows of the sheet, raises OnVScroll
// after every vertical scroll it performs, and tells the scroll follower what kind of scroll it was.
#pragma once

#include "sheet/core/lines.h"

#include <QScrollArea>

#include <functional>

class CPanelEdit : public QScrollArea {
    Q_OBJECT
public:
    explicit CPanelEdit(QWidget* parent = nullptr);

    // Raised after every vertical scroll of the area (the notes link).
    std::function<void()> OnVScroll;
    // The scroll follower: the kind of scroll and the scroll bar's position.
    std::function<void(zorvik::ScrollCode, int)> OnScrollFollow;

    // The widget the rows are placed on.
    QWidget* Lines() const { return lines_; }
    // The area linked to this one (the notes area), or none: its scroll position follows this one's.
    QScrollArea* LinkedArea = nullptr;

    // Makes the scrolled content `height` pixels high (the bottom of the last row).
    void SetContentHeight(int height);
    int ScrollPosition() const;
    // Moves the view without telling the follower (the sheet moved it itself).
    void SetScrollPosition(int position);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void ScrollAction(int action);
    void Report(zorvik::ScrollCode code);

    QWidget* lines_;
    int wheelRemainder_ = 0;
};
