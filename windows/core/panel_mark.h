// The function panel's target line: while the panel is visible, the current line's operation label and
// its visible small labels wear the function-mark colour (color_sel_func); the line marked before goes
// back to the function column colour (color_norm_func).
#pragma once

namespace zorvik {

struct Session;

struct PanelMark {
    int line = -1; // the marked line, -1 for none
};

// Moves the mark to the current line (also when it is already there, so that it survives an evaluation
// that repainted the line's labels).
void MarkPanelTarget(Session& s, PanelMark& mark);
// Removes the mark (the panel is closed).
void UnmarkPanelTarget(Session& s, PanelMark& mark);

} // namespace zorvik
