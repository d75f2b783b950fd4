// The numeric core of the sixteen trigonometric and hyperbolic functions in 32-bit floating point: the
// operand is a 32-bit value, each function is computed in a wider format and rounded to 32 bits again.
#pragma once

#include "engine/functions_math.h"

#include <string>
#include <string_view>

namespace zorvik {

// The trigonometric mode selector of the toolbar, in the order of its items.
enum class TrigMode { Plain = 0, Inverse = 1, Hyperbolic = 2, InverseHyperbolic = 3 };

// The code for the selected mode: index 1 or 3 puts "a" in front ("sin$_f" -> "asin$_f"); index 2 or 3
// then inserts "h" before the "$" ("sinh$_f", "asinh$_f"). Index 0 (or any other) keeps the code.
std::string TrigModeCode(std::string_view code, int modeIndex);

// False when v lies outside the domain of the function: asin/acos |v| > 1, acosh v < 1,
// atgh v <= -1 or v >= 1, actgh |v| <= 1.
bool TrigDomainOk(std::string_view code, float v);

// True for the sixteen codes of ComputeTrig.
bool IsTrigCode(std::string_view code);

struct TrigOutcome {
    bool ok = true; // false: a floating-point fault (cotangent of 0, a value beyond the 32-bit range)
    float value = 0;
    FpFault fault = FpFault::None;
};

// The function `code` of v, rounded to 32 bits. The domain is not checked here (TrigDomainOk).
TrigOutcome ComputeTrig(std::string_view code, float v);

} // namespace zorvik
