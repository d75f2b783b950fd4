// Line and block commands: clearing, inserting and deleting inside a block, breaking a block, and the
// clipboard commands of the tool bar. Each acts on the current line of the session's sheet.
#pragma once

#include "sheet/core/session.h"

#include <cstdint>
#include <string_view>

namespace zorvik {

// The clear and break codes ("clear", "clearall", "clearbl", "<frazriv>") are commands and never rest on
// a line: applied again when a line is re-evaluated they would clear or move lines. Codes that come from
// outside (a calculation file, the clipboard) are checked with this.
bool IsCommandCode(std::string_view code);

// Empties line `lineIndex`; with `reevaluate` the result fed by the current line is computed again.
void ClearLine(Session& s, std::uint16_t lineIndex, bool reevaluate);
// "clear", "clearall", "clearbl"; `ask` shows a confirmation first (not for "clear").
void ClearCommand(Session& s, std::string_view code, bool ask);
// "<frazriv>": breaks the block at the current line. Returns the link to re-evaluate on completion
// (the result line the old current line fed, at the place it has moved down to), 0 for none.
std::uint16_t BreakBlock(Session& s);

// Moves the block's lines by one: direction -1 moves the lines from the current line down (the current
// line keeps its content; a block that reaches the sheet's end adds a line), +1 moves the lines below
// the current line up (the block's last line keeps its content). The links inside the block follow.
// Returns the index of the block's last line.
std::uint16_t ShiftBlockLines(Session& s, int direction);

// Ctrl+Insert and Ctrl+Right: insert a line inside the block, delete the current line from it. Inserting
// is refused with "Операция не возможна!Последняя строка не пустая!" when the block reaches the last line
// of a sheet that is at its line limit.
void InsertLineInBlock(Session& s);
void DeleteLineInBlock(Session& s);
// Whether the current line may be deleted: a line that feeds no result may; an operand may while its
// result keeps another operand; any other linked line may not.
bool CanDeleteLine(Session& s);

// The tool bar's clipboard commands.
void RememberBlock(Session& s); // "cut"
void RememberLine(Session& s);  // "cuts"
// Pasting writes entry k into line current + k - 1; entries beyond the sheet's end append lines up to the
// line limit, and what does not fit is dropped with "Операция не возможна!Последняя строка не пустая!".
void PasteLines(Session& s);           // "paste"
void CopyLineToClipboard(Session& s);  // "cutb"
void CopyBlockToClipboard(Session& s); // "cutsb"

} // namespace zorvik
