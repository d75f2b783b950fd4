// The numeric core of the functions of one value: powers, roots, logarithms, e to a power, reciprocal and
// factorial, computed in 80-bit extended precision; the integer and fraction cuts of a value text.
//
// Everything here is pure: no line, no host. The evaluation in sheet/core/functions.cpp reads the operand and
// the toolbar arguments, calls ComputeFunction and places the result.
#pragma once

#include "engine/fault.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvik {

// The base of "ex$_f": 2.718282 as a 32-bit value (2.71828198432922...), not the exact e.
inline constexpr float kNeeBase = 2.718282f;
// The text of the constant "nee".
inline constexpr std::string_view kNeeText = "2.718282";
// The largest factorial argument whose value fits the 80-bit range (1754! is about 1.98E4930).
inline constexpr unsigned kMaxFactorialArgument = 1754;

// b to the power p in 80 bits: 1 when p is 0, 0 when b is 0 and p > 0, the repeated product when p is a
// whole number (so a negative base is allowed there), e^(p * ln b) otherwise.
long double Power(long double b, long double p);

// n! in 80 bits (1 for 0); beyond kMaxFactorialArgument the value is not finite.
long double Factorial(unsigned n);

// The result of one function of one value.
struct FunctionOutcome {
    enum class Kind {
        Value,   // value holds the result
        Refused, // the argument lies outside the function's domain: "####" and the domain message
        Fault,   // a floating-point fault: the evaluation is abandoned
    };
    Kind kind = Kind::Value;
    long double value = 0;
    FpFault fault = FpFault::None;
};

// True for the codes ComputeFunction knows ("sqr$_f" ... "fakl$_f").
bool IsFunctionCode(std::string_view code);
// Whether the code reads the toolbar argument X, and Y.
bool FunctionReadsX(std::string_view code);
bool FunctionReadsY(std::string_view code);

// False when x (with X and Y) lies outside the function's domain.
bool FunctionArgumentOk(std::string_view code, long double x, std::uint8_t X, std::uint8_t Y);

// Computes the function `code` of x with the toolbar arguments X and Y (unsigned 8-bit values).
// "ex$_f" ignores x.
FunctionOutcome ComputeFunction(std::string_view code, long double x, std::uint8_t X, std::uint8_t Y);

// The cuts of a displayed value text at its first ".": the integer part ("trunc_f"), the digits after the
// point ("frac_f") or "0." and those digits ("frac0_f"). Nothing when the text holds no ".". Signs and
// digit-group separators stay where they are. A text in exponent form is cut as the number it stands for
// ("1.5E-3" as "0.0015"; "1.5E+20" holds no point and stays).
std::optional<std::string> CutValueText(std::string_view code, std::string_view text);

} // namespace zorvik
