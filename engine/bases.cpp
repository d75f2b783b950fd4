// Conversions of values between decimal and the bases 2, 7, 8, 16 and the exponential form.
#include "engine/fault.h"
#include "engine/notation.h"
#include "engine/number_scan.h"

#include <cmath>
#include <limits>

namespace zorvik {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// The magnitude of v, exact for the whole 64-bit range (also for its most negative value).
std::uint64_t Magnitude(std::int64_t v) {
    // Negating the most negative value as a signed number would overflow. Complement plus one in
    // unsigned arithmetic gives 2^63 for it.
    return v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
}

// Binary digits in blocks of four: 5 gives "0101", 16 gives "00010000".
std::string ToBinaryBlocks(std::uint64_t v) {
    std::string out;
    std::size_t step = 0;
    while (v > 0) {
        // Each fourth step puts a new block in front, so the current bit always falls in the first
        // four characters. For 5, steps 0 and 2 set positions 3 and 1. Zero gives an empty text.
        if (step % 4 == 0) out.insert(0, "0000");
        if (v & 1u) out[3 - step % 4] = '1';
        v >>= 1;
        ++step;
    }
    return out;
}

std::string ToBase(std::uint64_t v, unsigned base) {
    std::string out;
    while (v > 0) {
        // Remainders come lowest digit first, so each goes in front: 26 in base 16 gives "A", then
        // "1A".
        out.insert(out.begin(), kDigits[v % base]);
        v /= base;
    }
    return out;
}

// Knows nothing of the base: the caller must also refuse a digit that is too large, such as 8 in
// base 8.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

// Integer bases go through ReadInt64 and the exponential form through ReadFloat. A notation that
// is neither gives an empty text, while a text that cannot be read throws.
std::string DecimalToNotation(std::string_view text, std::string_view notation) {
    const bool binary = notation.find("#01") != std::string_view::npos;
    unsigned base = 0;
    if (binary)
        base = 2;
    else if (notation.find("#16") != std::string_view::npos)
        base = 16;
    else if (notation.find("#7") != std::string_view::npos)
        base = 7;
    else if (notation.find("#8") != std::string_view::npos)
        base = 8;
    if (base != 0) {
        std::int64_t v = 0;
        if (!detail::ReadInt64(text, v)) ThrowInvalidInteger(text);
        // Binary is held to the 32-bit range, so 2147483648 throws here but converts in base 16.
        if (binary &&
            (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()))
            ThrowInvalidInteger(text);
        // Both digit builders return an empty text for zero, so it is answered here.
        if (v == 0) return "0";
        const std::uint64_t m = Magnitude(v);
        std::string digits = binary ? ToBinaryBlocks(m) : ToBase(m, base);
        // Negative values are a minus and the digits of the magnitude, not two's complement: -5
        // gives "-0101".
        return v < 0 ? "-" + digits : digits;
    }
    if (IsExponentialNotation(notation)) {
        double v = 0.0;
        if (!detail::ReadFloat(text, v)) ThrowInvalidFloat(text);
        return FormatExponential(v);
    }
    return {};
}

std::string NotationToDecimal(std::string_view text, std::string_view notation, const DigitGroups& groups,
                              NotationState& state) {
    int base = 0;
    if (notation.find("#01") != std::string_view::npos)
        base = 2;
    else if (notation.find("#7") != std::string_view::npos)
        base = 7;
    else if (notation.find("#8") != std::string_view::npos)
        base = 8;
    else if (notation.find("#16") != std::string_view::npos)
        base = 16;
    // Without an integer base the text is read as a decimal, and the result is taken from `state`.
    // The based path below uses neither `groups` nor `state`.
    if (IsExponentialNotation(notation) || base == 0) {
        if (ParseDecimal(text, groups, state)) return FormatGeneral(state.LastParsedValue);
        ThrowInvalidFloat(text);
    }
    std::string_view digits = text;
    bool negative = false;
    // Only a minus is accepted; a "+" fails as a digit. A lone minus throws, with the whole text
    // in the fault.
    if (!digits.empty() && digits.front() == '-') {
        negative = true;
        digits.remove_prefix(1);
        if (digits.empty()) ThrowInvalidInteger(text);
    }
    // Sum of digit × base^k from the right, in 64-bit floating point.
    double sum = 0.0;
    double power = 1.0;
    // The test comes before the decrement, so index 0 is reached without wrapping. "1A" in base 16
    // adds 10 * 1, then 1 * 16, giving 26.
    for (std::size_t k = digits.size(); k-- > 0;) {
        const int d = DigitValue(digits[k]);
        if (d < 0 || d >= base) ThrowInvalidInteger(text);
        // Over a long text `power` can reach infinity, and 0 times infinity is not a number.
        // Skipping zeros keeps long runs of leading zeros harmless.
        if (d != 0) sum += d * power;
        power *= base;
    }
    if (!std::isfinite(sum)) throw CalcFault(kFaultOverflow);
    return FormatGeneral(negative ? -sum : sum);
}

// Unlike NotationToDecimal, answers a text it cannot read with an empty result instead of
// throwing.
std::string ExponentialToDecimal(std::string_view text, const DigitGroups& groups, NotationState& state) {
    if (ParseDecimal(text, groups, state)) return FormatGeneral(state.LastParsedValue);
    return {};
}

} // namespace zorvik
