// The operation catalogue: the label a line shows for its code, with its small labels.
#pragma once

#include "sheet/core/session.h"

#include <string>
#include <string_view>

namespace zorvik {

// Updates the current line for `code` (OpCode := code, small labels and notation label) and returns the
// text the caller puts into the line's OpLabel.
std::string ShowOpLabel(Session& s, std::string_view code);
// ShowOpLabel and put the text into the current line's OpLabel.
void SetOpLabel(Session& s, std::string_view code);

} // namespace zorvik
