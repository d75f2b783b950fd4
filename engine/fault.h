// The fault of a calculation: a conversion that cannot be made or a floating-point fault.
//
// A parser or a conversion throws CalcFault; the evaluation (ApplyCode) catches it, shows its message in
// the general error report (Host::ReportError) and leaves the line as it was. No other exception is used
// for control flow in the core.
#pragma once

#include <cfenv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace zorvik {

class CalcFault : public std::runtime_error {
public:
    explicit CalcFault(const std::string& message) : std::runtime_error(message) {}
};

// The messages of the general error report, worded as the runtime library words them.
inline constexpr const char* kFaultDivisionByZero = "Floating point division by zero";
inline constexpr const char* kFaultOverflow = "Floating point overflow";
inline constexpr const char* kFaultInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kFaultRange = "Range check error";

// "'12x' is not a valid floating point value"
// A floating-point fault found by a computation that reports it instead of throwing (the pure numeric
// cores of the functions), and the fault the evaluation then raises for it.
enum class FpFault { None, DivideByZero, Overflow, Invalid };

[[noreturn]] inline void ThrowFpFault(FpFault fault) {
    switch (fault) {
    case FpFault::DivideByZero:
        throw CalcFault(kFaultDivisionByZero);
    case FpFault::Overflow:
        throw CalcFault(kFaultOverflow);
    default:
        throw CalcFault(kFaultInvalidOperation);
    }
}

inline std::string InvalidFloatMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid floating point value";
}
// "'12.5' is not a valid integer value"
inline std::string InvalidIntegerMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid integer value";
}

[[noreturn]] inline void ThrowInvalidFloat(std::string_view text) {
    throw CalcFault(InvalidFloatMessage(text));
}
[[noreturn]] inline void ThrowInvalidInteger(std::string_view text) {
    throw CalcFault(InvalidIntegerMessage(text));
}

// Throws the fault that a non-finite result stands for: NaN is an invalid operation, an infinity an
// overflow (or a division by zero when the floating-point environment says so).
template <typename T> inline T CheckFinite(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value)) throw CalcFault(kFaultInvalidOperation);
        if (std::isinf(value)) {
            if (std::fetestexcept(FE_DIVBYZERO)) throw CalcFault(kFaultDivisionByZero);
            throw CalcFault(kFaultOverflow);
        }
    }
    return value;
}

// Runs a floating-point computation and turns what went wrong into a CalcFault: the flags of the
// floating-point environment (division by zero, overflow, invalid operation) and, whatever the compiler
// did with the flags, a result that is not finite. No signal and no trap is involved.
//
//     double r = CheckedFloat([&] { return a / b; });
template <typename F> inline auto CheckedFloat(F&& compute) -> decltype(compute()) {
    using R = decltype(compute());
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile R result = compute();
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
    R value = result;
    if (raised & FE_DIVBYZERO) throw CalcFault(kFaultDivisionByZero);
    if (raised & FE_OVERFLOW) throw CalcFault(kFaultOverflow);
    if (raised & FE_INVALID) throw CalcFault(kFaultInvalidOperation);
    return CheckFinite(value);
}

// a / b with the division by zero reported as such (0 / 0 is an invalid operation).
template <typename T> inline T CheckedDivide(T a, T b) {
    if (b == T(0)) {
        if (a == T(0) || std::isnan(a)) throw CalcFault(kFaultInvalidOperation);
        throw CalcFault(kFaultDivisionByZero);
    }
    return CheckedFloat([&] { return a / b; });
}

} // namespace zorvik
