// The driver's printed form of the sheet and of the clipboard.
#pragma once

#include "sheet/core/sheet.h"

#include <ostream>
#include <string>

namespace zorvik::batch {

// One line per sheet line from the first non-empty line to the last non-empty one:
// NNN|OpLabel|Value|OpCode|Notation|LinkedLine|SourceLine|Small|Flags|
void PrintSheet(std::ostream& out, const Sheet& sheet);

// A text on one printed line, as valid UTF-8: CR and LF are written as "\r" and "\n", a byte that is no
// part of a UTF-8 character as U+FFFD.
std::string EscapeLineBreaks(const std::string& text);

// One printed line of a sheet line (valid UTF-8).
std::string SheetLineText(const listRec& line);

// "clipboard: TEXT" with CR and LF written as "\r" and "\n".
void PrintClipboard(std::ostream& out, const std::string& text);

// "label: TEXT": the calculation label's caption.
void PrintLabel(std::ostream& out, const std::string& text);

// "file PATH: CONTENT" with CR and LF written as "\r" and "\n"; "file PATH: none" when it cannot be read
// (read as the program reads a calculation: a plain file of a calculation's size at most).
void PrintFile(std::ostream& out, const std::string& path);

} // namespace zorvik::batch
