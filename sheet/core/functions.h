// Functions of one value, integer and fraction parts, constants: the branches of ApplyCode for them.
// Each acts on the current line; returns true when ApplyCode is to complete (see sheet/core/evaluate.h).
#pragma once

#include "sheet/core/session.h"

#include <string>
#include <string_view>

namespace zorvik {

// The text of a function that has no computable result.
inline constexpr const char* kNoResultText = "####";

// The value of the function `code` (a code with "$", not trigonometric) of the line above the current
// line, as a general-format text; "####" when it has no result, empty when the line above belongs to a
// block of several numbers. Sets MathError for an argument outside the domain; throws CalcFault for a
// floating-point or conversion fault.
std::string EvaluateFunction(Session& s, std::string_view code);

// "trunc_f", "frac_f", "frac0_f" (called for a line other than line 0).
bool ApplyTruncFrac(Session& s, std::string_view code);
// "pi", "nee".
bool ApplyConstant(Session& s, std::string_view code);
// Codes containing "$" other than the trigonometric ones (called for a line other than line 0).
bool ApplyOneValueFunction(Session& s, std::string_view code);

} // namespace zorvik
