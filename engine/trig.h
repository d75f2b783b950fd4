// Trigonometric and hyperbolic functions: the branch of ApplyCode for "sin$_f", "cos$_f", "tg$_f",
// "ctg$_f" (the trigonometric mode of the sheet's arguments turns them into the arc and hyperbolic forms).
#pragma once

#include "sheet/core/session.h"

#include <string_view>

namespace zorvik {

// Acts on the current line (not line 0); returns true when ApplyCode is to complete.
bool ApplyTrigFunction(Session& s, std::string_view code);

}  // namespace zorvik
