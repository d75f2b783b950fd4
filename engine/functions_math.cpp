/*
 * Computes functions of one value in long double and cuts a number's text at its decimal point.
 * ComputeFunction first asks FunctionArgumentOk whether the operand and the arguments X and Y are
 * in the domain, then picks the formula by code and passes its result through Checked, which sorts
 * finite values from faults. Failures are returned in a FunctionOutcome instead of being thrown,
 * so the caller must look at its kind before using the value. CutValueText works on characters
 * alone and expands exponent form first. Nothing here keeps state between calls.
 */
#include "engine/functions_math.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zorvik {

namespace {

// The whole-number exponents up to this size are multiplied out; larger ones go through e^(p ln b).
constexpr long double kLargestProductExponent = 4096.0L;

long double RepeatedProduct(long double b, long double p) {
    // Power admits only whole exponents of magnitude up to 4096, so the conversion to unsigned
    // loses nothing and the loop stays short.
    const auto n = static_cast<unsigned>(std::fabs(p));
    long double r = 1.0L;
    for (unsigned i = 0; i < n; ++i)
        r *= b;
    return p < 0 ? 1.0L / r : r;
}

FunctionOutcome Refused() {
    return {FunctionOutcome::Kind::Refused, 0, FpFault::None};
}

FunctionOutcome Fault(FpFault fault) {
    return {FunctionOutcome::Kind::Fault, 0, fault};
}

// A computed value: a value beyond the 80-bit range is an overflow, an undefined one an invalid operation.
FunctionOutcome Checked(long double r) {
    if (std::isnan(r)) return Fault(FpFault::Invalid);
    if (std::isinf(r)) return Fault(FpFault::Overflow);
    return {FunctionOutcome::Kind::Value, r, FpFault::None};
}

long double Sign(long double x) {
    return x > 0 ? 1.0L : (x < 0 ? -1.0L : 0.0L);
}

constexpr std::array<std::string_view, 14> kFunctionCodes = {
    "sqr$_f", "sqr3$_f", "sqrX$_f", "sqrXY$_f", "sqrt$_f", "sqrt3$_f", "sqrtXY$_f",
    "ex$_f",  "ln$_f",   "log2$_f", "log10$_f", "logx$_f", "obr$_f",   "fakl$_f"};

} // namespace

// The order of the tests matters: 0 to the power 0 gives 1, and a zero base with a positive
// exponent is answered before any logarithm is taken. A negative base works only through the
// product branch, since the logarithm of a negative number is NaN.
long double Power(long double b, long double p) {
    if (p == 0.0L) return 1.0L;
    if (b == 0.0L && p > 0.0L) return 0.0L;
    if (std::trunc(p) == p && std::fabs(p) <= kLargestProductExponent) return RepeatedProduct(b, p);
    return std::exp(p * std::log(b));
}

long double Factorial(unsigned n) {
    long double r = 1.0L;
    for (unsigned i = 2; i <= n; ++i) {
        r *= static_cast<long double>(i);
        // Once the product is infinite, further factors cannot change it, so a huge n ends early.
        if (std::isinf(r)) break;
    }
    return r;
}

bool IsFunctionCode(std::string_view code) {
    for (auto c : kFunctionCodes)
        if (c == code) return true;
    return false;
}

bool FunctionReadsX(std::string_view code) {
    return code == "sqrX$_f" || code == "sqrXY$_f" || code == "sqrtXY$_f" || code == "ex$_f" ||
           code == "logx$_f";
}

bool FunctionReadsY(std::string_view code) {
    return code == "sqrXY$_f";
}

// The even-root test applies to negative x only: X = 3 accepts -8, X = 2 refuses it. The factorial
// bound is 1755, exclusive, because the argument is truncated later: 1754.9 passes and is computed
// as 1754. A code without a rule here is accepted, and ComputeFunction refuses it at its end if it
// is unknown.
bool FunctionArgumentOk(std::string_view code, long double x, std::uint8_t X, std::uint8_t Y) {
    if (code == "sqrt$_f" && x < 0) return false;
    if ((code == "ln$_f" || code == "log2$_f" || code == "log10$_f" || code == "logx$_f") && x <= 0)
        return false;
    if (code == "sqrtXY$_f" && (X == 0 || (X % 2 == 0 && x < 0))) return false;
    if (code == "sqrXY$_f" && (x < 0 || X == 0 || Y == 0)) return false;
    if (code == "sqrX$_f" && x < 0) return false;
    if (code == "obr$_f" && x == 0) return false;
    if (code == "fakl$_f" && (x < 0 || x >= kMaxFactorialArgument + 1.0L)) return false;
    return true;
}

FunctionOutcome ComputeFunction(std::string_view code, long double x, std::uint8_t X, std::uint8_t Y) {
    if (!FunctionArgumentOk(code, x, X, Y)) return Refused();

    if (code == "sqr$_f") return Checked(x * x);
    if (code == "sqr3$_f") return Checked(Power(x, 3));
    if (code == "sqrX$_f") return Checked(Power(x, X));
    if (code == "sqrXY$_f") {
        // The quotient is rounded to 32 bits before use. X = 6 and Y = 3 give exactly 2 and so the
        // repeated product, while X = 1 and Y = 2 give 0.5 and go through the logarithm.
        const float e = static_cast<float>(static_cast<long double>(X) / static_cast<long double>(Y));
        return Checked(Power(x, e));
    }
    if (code == "sqrt$_f") return Checked(std::sqrt(x));
    // The root is taken of the magnitude and the sign put back, because Power cannot raise a
    // negative base to a fractional exponent.
    if (code == "sqrt3$_f") return Checked(Sign(x) * Power(std::fabs(x), 1.0L / 3.0L));
    if (code == "sqrtXY$_f") {
        const float e = static_cast<float>(1.0L / static_cast<long double>(X));
        return Checked(Sign(x) * Power(std::fabs(x), e));
    }
    if (code == "ex$_f") return Checked(Power(static_cast<long double>(kNeeBase), X));
    if (code == "ln$_f") return Checked(std::log(x));
    if (code == "log2$_f") return Checked(std::log2(x));
    if (code == "log10$_f") return Checked(std::log10(x));
    if (code == "logx$_f") {
        // ln 0 and ln 1 as a divisor: the logarithm of 0 and the division by 0 both fault as a
        // division by zero.
        if (X == 0 || X == 1) return Fault(FpFault::DivideByZero);
        return Checked(std::log(x) / std::log(static_cast<long double>(X)));
    }
    if (code == "obr$_f") return Checked(1.0L / x);
    if (code == "fakl$_f") return Checked(Factorial(static_cast<unsigned>(std::trunc(x))));
    return Refused();
}

namespace {

// A value text in exponent form written out without it ("1.5E+20" gives "150000000000000000000",
// "-1.5E-3" gives "-0.0015"), so that cutting it at its point cuts the number and not its mantissa. Any
// other text, and an exponent beyond the 80-bit range, stays as it is.
std::string WithoutExponent(std::string_view text) {
    const auto e = text.find_first_of("Ee");
    if (e == std::string_view::npos) return std::string(text);
    std::string_view mantissa = text.substr(0, e);
    std::string_view power = text.substr(e + 1);
    std::string sign;
    if (!mantissa.empty() && (mantissa.front() == '-' || mantissa.front() == '+')) {
        if (mantissa.front() == '-') sign = "-";
        mantissa.remove_prefix(1);
    }
    // std::from_chars accepts a minus but no leading plus, so the plus is removed first.
    if (!power.empty() && power.front() == '+') power.remove_prefix(1);
    int exponent = 0;
    const auto [end, ec] = std::from_chars(power.data(), power.data() + power.size(), exponent);
    // The whole exponent must be read, and its limit also bounds how many zeros are padded below.
    if (ec != std::errc() || end != power.data() + power.size() || exponent > 5000 || exponent < -5000)
        return std::string(text);
    std::string digits;
    long point = -1;
    for (char c : mantissa) {
        if (c == '.' && point < 0) {
            point = static_cast<long>(digits.size());
        } else if (c >= '0' && c <= '9') {
            digits.push_back(c);
        } else {
            return std::string(text);
        }
    }
    if (digits.empty()) return std::string(text);
    if (point < 0) point = static_cast<long>(digits.size());
    // The point is an index into the digits, so the exponent simply shifts it. "1.5E-3" has digits
    // "15" and point 1, which becomes -2 and gives "0.0015"; "1.25E1" moves from 1 to 2 and gives
    // "12.5".
    point += exponent;
    std::string out;
    if (point <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (point >= static_cast<long>(digits.size())) {
        out = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<std::size_t>(point)) + "." +
              digits.substr(static_cast<std::size_t>(point));
    }
    // A mantissa such as "0.5" leaves a leading zero once the point has moved: "0.5E1" gives "05",
    // then "5". A zero directly before the point is kept.
    while (out.size() > 1 && out[0] == '0' && out[1] != '.')
        out.erase(0, 1);
    // Zeros are trimmed only after a point; in a whole number such as "100" they carry value.
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0')
            out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return sign + out;
}

} // namespace

std::optional<std::string> CutValueText(std::string_view code, std::string_view shown) {
    const std::string plain = WithoutExponent(shown);
    const std::string_view text = plain;
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    if (code == "trunc_f") return std::string(text.substr(0, dot));
    if (code == "frac_f") return std::string(text.substr(dot + 1));
    if (code == "frac0_f") return "0." + std::string(text.substr(dot + 1));
    return std::nullopt;
}

} // namespace zorvik
