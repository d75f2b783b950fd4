// The layout quantities of the main window and the scaling the settings may ask for.
#pragma once

struct Layout {
    int baseWidth = 270; // width of the main window before scaling
    int rowHeight = 20;  // height of a line's number label and value field
    int rowGap = 2;      // vertical gap between two lines
    int rowPitch = 22;   // distance from one line's top to the next line's top
    int toolBarHeight = 36;
    int frameAllowance = 16; // counted twice in the window height
    int numView = 28;        // lines shown without scrolling
    int menuHeight = 0;      // measured at start-up

    // Height of the window's content: tool bar, menu, the frame allowance and the visible rows.
    int ContentHeight() const { return toolBarHeight + menuHeight + 2 * frameAllowance + numView * rowPitch; }
};

// Applies the scale `percent` (signed) to the row height and the window width; the division truncates
// toward zero. Fonts, bar heights and the fixed column widths keep their sizes.
inline void ScaleLayout(Layout& layout, int percent) {
    layout.rowHeight = layout.rowHeight + (layout.rowHeight * percent) / 100;
    layout.rowPitch = layout.rowHeight + layout.rowGap;
    layout.baseWidth = layout.baseWidth + (layout.baseWidth * percent) / 100;
}
