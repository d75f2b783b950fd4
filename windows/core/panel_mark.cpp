/*
 * Moves a colour mark between sheet lines by repainting their labels. PanelMark remembers the
 * painted line between calls, so both functions can restore it.
 */
#include "windows/core/panel_mark.h"

#include "config/core/settings.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"

namespace zorvik {

namespace {

void Paint(listRec& line, Colour colour) {
    line.OpLabel.background = colour;
    for (LabelState* small : {&line.IndexLabel, &line.PowerLabel, &line.NotationLabel})
        if (small->visible) small->background = colour;
}

// The remembered index may no longer exist in the sheet, so it is checked before each use.
bool Valid(const Session& s, int line) {
    return line >= 0 && line < static_cast<int>(s.sheet.InputLines.size());
}

} // namespace

void MarkPanelTarget(Session& s, PanelMark& mark) {
    if (Valid(s, mark.line))
        Paint(s.sheet.InputLines[static_cast<std::size_t>(mark.line)], s.settings.color_norm_func);
    // Restoring the old line first lets the mark colour win when both lines are the same.
    mark.line = s.sheet.CurLineIndex;
    if (Valid(s, mark.line))
        Paint(s.sheet.InputLines[static_cast<std::size_t>(mark.line)], s.settings.color_sel_func);
}

void UnmarkPanelTarget(Session& s, PanelMark& mark) {
    if (Valid(s, mark.line))
        Paint(s.sheet.InputLines[static_cast<std::size_t>(mark.line)], s.settings.color_norm_func);
    mark.line = -1;
}

} // namespace zorvik
