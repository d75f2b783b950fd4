// Functions of one value, integer and fraction parts, constants: the branches of ApplyCode for them.
// Each acts on the current line; returns true when ApplyCode is to complete (see engine/evaluate.h).
#pragma once

#include "sheet/core/session.h"

#include <string_view>

namespace zorvik {

// "trunc_f", "frac_f", "frac0_f" (called for a line other than line 0).
bool ApplyTruncFrac(Session& s, std::string_view code);
// "pi", "nee".
bool ApplyConstant(Session& s, std::string_view code);
// Codes containing "$" other than the trigonometric ones (called for a line other than line 0).
bool ApplyOneValueFunction(Session& s, std::string_view code);

}  // namespace zorvik
