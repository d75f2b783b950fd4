/*
 * Evaluates a trigonometric or hyperbolic function chosen by its code text. A caller can derive
 * the code from a mode index, test the operand's domain and then compute; the computation does not
 * repeat the domain test. Results are formed in long double and narrowed through one helper, which
 * turns NaN and out-of-range values into faults instead of returning them.
 */
#include "engine/trig_math.h"

#include <array>
#include <cfloat>
#include <cmath>

namespace zorvik {

namespace {

constexpr long double kHalfPi = 1.57079632679489661923132169163975144L;

constexpr std::array<std::string_view, 16> kTrigCodes = {
    "sin$_f",  "cos$_f",  "tg$_f",  "ctg$_f",  "asin$_f",  "acos$_f",  "atg$_f",  "actg$_f",
    "sinh$_f", "cosh$_f", "tgh$_f", "ctgh$_f", "asinh$_f", "acosh$_f", "atgh$_f", "actgh$_f"};

TrigOutcome Fault(FpFault fault) {
    return {false, 0, fault};
}

// Rounds a wide result to 32 bits; a value beyond the 32-bit range overflows.
TrigOutcome To32(long double r) {
    if (std::isnan(r)) return Fault(FpFault::Invalid);
    // The range test must precede the cast, since converting a value float cannot represent is
    // undefined. Tiny results may round to 0 without a fault.
    if (std::isinf(r) || std::fabs(r) > FLT_MAX) return Fault(FpFault::Overflow);
    return {true, static_cast<float>(r), FpFault::None};
}

TrigOutcome Quotient(long double a, long double b) {
    if (b == 0) return Fault(a == 0 ? FpFault::Invalid : FpFault::DivideByZero);
    return To32(a / b);
}

} // namespace

std::string TrigModeCode(std::string_view code, int modeIndex) {
    std::string r(code);
    if (modeIndex == 1 || modeIndex == 3) r.insert(0, "a");
    if (modeIndex == 2 || modeIndex == 3) {
        // Searched after the prefix is in place, so the offset is right for mode 3: "asin$_f" has
        // "$" at 4 and becomes "asinh$_f".
        const auto dollar = r.find('$');
        if (dollar != std::string::npos) r.insert(dollar, "h");
    }
    return r;
}

bool TrigDomainOk(std::string_view code, float v) {
    // The limits are written as conditions to meet, so NaN fails them; codes without a limit
    // accept any operand.
    if (code == "asin$_f" || code == "acos$_f") return std::fabs(v) <= 1.0f;
    if (code == "acosh$_f") return v >= 1.0f;
    if (code == "atgh$_f") return v > -1.0f && v < 1.0f;
    if (code == "actgh$_f") return std::fabs(v) > 1.0f;
    return true;
}

bool IsTrigCode(std::string_view code) {
    for (auto c : kTrigCodes)
        if (c == code) return true;
    return false;
}

TrigOutcome ComputeTrig(std::string_view code, float v32) {
    const long double v = v32;
    if (code == "sin$_f") return To32(std::sin(v));
    if (code == "cos$_f") return To32(std::cos(v));
    if (code == "tg$_f") return To32(std::tan(v));
    if (code == "ctg$_f") return Quotient(1.0L, std::tan(v));
    if (code == "asin$_f") return To32(std::asin(v));
    if (code == "acos$_f") return To32(std::acos(v));
    if (code == "atg$_f") return To32(std::atan(v));
    // This form keeps the result between 0 and pi: for -1 it gives about 2.356, not -0.785.
    if (code == "actg$_f") return To32(kHalfPi - std::atan(v));
    if (code == "sinh$_f") return To32(std::sinh(v));
    if (code == "cosh$_f") return To32(std::cosh(v));
    if (code == "tgh$_f") return To32(std::tanh(v));
    if (code == "ctgh$_f") {
        // Both parts are narrowed before dividing, so an operand of 100 ends here with Overflow.
        const TrigOutcome c = To32(std::cosh(v));
        if (!c.ok) return c;
        const TrigOutcome s = To32(std::sinh(v));
        if (!s.ok) return s;
        if (s.value == 0.0f) return {true, 0.0f, FpFault::None};
        return Quotient(c.value, s.value);
    }
    if (code == "asinh$_f") return To32(std::asinh(v));
    if (code == "acosh$_f") return To32(std::acosh(v));
    if (code == "atgh$_f") return To32(std::atanh(v));
    // For 3 this is 0.5 * ln(4 / 2), about 0.3466.
    if (code == "actgh$_f") return To32(0.5L * std::log((v + 1.0L) / (v - 1.0L)));
    return Fault(FpFault::Invalid);
}

} // namespace zorvik
