// Notation changes of a line: a notation code chosen for the current line, and the conversion of a
// line's value between notations.
#pragma once

#include "sheet/core/session.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zorvik {

// Answers a notation code chosen for the current line ("<#16>" … or "#01_f" … "#16_f").
void ApplyNotationCode(Session& s, std::string_view code);

// Converts `text` to notation `target` into line `lineIndex` (which becomes the current line); the source
// notation is the sheet's SavedCode. False when nothing was converted.
bool ConvertLineNotation(Session& s, const std::string& text, std::string_view target,
                         std::uint16_t lineIndex);

// The radian text of a degree line, or empty.
std::string DegreesLineToRadians(Session& s, std::uint16_t lineIndex);

} // namespace zorvik
