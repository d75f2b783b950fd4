// Line and block commands: clearing, inserting and deleting inside a block, breaking a block, and the
// clipboard commands of the tool bar. Each acts on the current line of the session's sheet.
#pragma once

#include "sheet/core/session.h"

#include <cstdint>
#include <string_view>

namespace zorvik {

// Empties line `lineIndex`; with `reevaluate` the result fed by the current line is computed again.
void ClearLine(Session& s, std::uint16_t lineIndex, bool reevaluate);
// "clear", "clearall", "clearbl"; `ask` shows a confirmation first (not for "clear").
void ClearCommand(Session& s, std::string_view code, bool ask);
// "<frazriv>": breaks the block at the current line. Returns the link to re-evaluate on completion
// (the result line the old current line fed), 0 for none.
std::uint16_t BreakBlock(Session& s);

// Ctrl+Insert and Ctrl+Right: insert a line inside the block, delete the current line from it.
void InsertLineInBlock(Session& s);
void DeleteLineInBlock(Session& s);

// The tool bar's clipboard commands.
void RememberBlock(Session& s);         // "cut"
void RememberLine(Session& s);          // "cuts"
void PasteLines(Session& s);            // "paste"
void CopyLineToClipboard(Session& s);   // "cutb"
void CopyBlockToClipboard(Session& s);  // "cutsb"

}  // namespace zorvik
