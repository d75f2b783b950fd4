// The operations on the lines of the sheet that need the whole session: appending a line, the block's
// lower end, copying a line onto another, the marks, the scroll follower.
#pragma once

#include "config/core/settings.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"

#include <cstdint>
#include <string_view>

namespace zorvik {

// The most lines the sheet grows to. Every place that appends lines (Enter on the last line, inserting
// inside a block, pasting, loading a calculation) asks CanAddLine first. Line numbers keep their three
// digits up to it, and the window stays responsive with that many rows.
inline constexpr std::size_t kMaxSheetLines = kMaxInputLines;
std::size_t MaxLineCount();
bool CanAddLine(const Sheet& sheet);

// Takes the look of new lines (colours, fonts) from the settings; call before creating lines.
void ApplyLineStyle(Session& s);
// Creates the first num_edit lines and remembers the default value colour and font.
void SetupLines(Session& s);
// Appends one line: num_edit := count + 1, creates it, gives it a note row when the notes window exists.
// Returns false (and adds nothing) when the sheet is at its line limit.
bool AddLine(Session& s);

// The last line of the block that continues below `lineIndex` (stopCodes "zag||" or "|"); sets BlockEnd.
std::uint16_t FindBlockEnd(Session& s, std::uint16_t lineIndex, std::string_view stopCodes);

// Copies line target + offset (offset +1 or -1) onto line target.
void CopyLine(Session& s, std::uint16_t target, int offset);

// A click on the mark picture of a line, and the mouse button released over it afterwards.
void ClickMark(Session& s, std::uint16_t lineIndex);
void ReleaseMark(Session& s);
// Toggles the marks switch (ShowMarkLinks).
void ToggleMarkLinks(Session& s);
// With the marks switch on: a click into a result line flips its MarkToggle and re-pictures its operands.
void ShowResultOperands(Session& s);

// The scroll follower of the line area.
enum class ScrollCode { LineUp, LineDown, ThumbTrack, EndScroll, Other };
void FollowScroll(Session& s, ScrollCode code, int position);

} // namespace zorvik
