// Trigonometric and hyperbolic functions: the branch of ApplyCode for "sin$_f", "cos$_f", "tg$_f",
// "ctg$_f" (the trigonometric mode of the sheet's arguments turns them into the arc and hyperbolic forms).
#pragma once

#include "sheet/core/session.h"

#include <string>
#include <string_view>

namespace zorvik {

// The value of the function `code` (a mode-turned code such as "asin$_f") of the line above the current
// line, in the 32-bit general format; "####" (after "Ошибка в данных!") for an argument outside the
// domain, empty when the line above belongs to a block of several numbers. Throws CalcFault for a
// floating-point fault.
std::string EvaluateTrig(Session& s, std::string_view code);

// Acts on the current line (not line 0); returns true when ApplyCode is to complete.
bool ApplyTrigFunction(Session& s, std::string_view code);

} // namespace zorvik
