// Text forms of numbers and the locale-free number reader: std::from_chars and std::to_chars only, so the
// decimal point is "." whatever the C locale says.
#include "engine/notation.h"
#include "engine/number_scan.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace zorvik {
namespace detail {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Filled by ScanFloat for ReadFloatT. The body is a view into the caller's text, so it is valid
// only while that text lives.
struct FloatSyntax {
    bool negative = false;
    std::string_view body;   // the number without blanks and sign, as from_chars reads it
    long long magnitude = 0; // rough decimal exponent of the value, for telling overflow from underflow
};

// Checks the syntax of the whole text; fills the parts from_chars needs.
bool ScanFloat(std::string_view text, FloatSyntax& out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        out.negative = text[i] == '-';
        ++i;
    }
    // from_chars accepts no leading "+", so the body starts after either sign and ReadFloatT puts
    // the minus back.
    const std::size_t start = i;
    // The minimum stands for "no nonzero integer digit seen yet". Otherwise this is the count of
    // zeros before that digit: 2 for "0012".
    long long firstNonZero = std::numeric_limits<long long>::min(); // decimal exponent of the first digit
    long long intDigits = 0;
    while (i < n && IsDigit(text[i])) {
        if (firstNonZero == std::numeric_limits<long long>::min() && text[i] != '0') firstNonZero = intDigits;
        ++intDigits;
        ++i;
    }
    long long fracDigits = 0;
    long long fracZeros = 0;
    bool fracNonZero = false;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            if (!fracNonZero) {
                if (text[i] == '0')
                    ++fracZeros;
                else
                    fracNonZero = true;
            }
            ++fracDigits;
            ++i;
        }
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, while an empty text or a
    // lone "." fails.
    if (intDigits + fracDigits == 0) return false;
    long long exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < n && IsDigit(text[i])) {
            // Accumulation stops once the exponent reaches 1000000000, so a long run of digits
            // cannot overflow long long. The remaining digits are still consumed, because the
            // whole text must be valid.
            if (exponent < 1000000000LL) exponent = exponent * 10 + (text[i] - '0');
            ++expDigits;
            ++i;
        }
        if (expDigits == 0) return false;
        if (expNegative) exponent = -exponent;
    }
    // Anything left over makes the text invalid, trailing blanks included: "12 " fails.
    if (i != n) return false;
    out.body = text.substr(start);
    // Examples: "0012" gives 4 - 2 - 1 = 1, "5E3" gives 1 - 0 - 1 + 3 = 3, and "0.05" takes the
    // other branch with -(1 + 1) = -2.
    if (firstNonZero != std::numeric_limits<long long>::min())
        out.magnitude = intDigits - firstNonZero - 1 + exponent;
    else
        out.magnitude = -(fracZeros + 1) + exponent;
    return true;
}

// Scans first and converts second. The scan demands digits, which keeps out the "inf" and "nan"
// spellings that from_chars would accept. The caller's value is written only on success.
template <typename T> bool ReadFloatT(std::string_view text, T& value) {
    FloatSyntax syntax;
    if (!ScanFloat(text, syntax)) return false;
    T v{};
    const char* first = syntax.body.data();
    const char* last = first + syntax.body.size();
    auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    // from_chars reports too large and too small with the same code, so the sign of the magnitude
    // decides. For a double, "1E400" has magnitude 400 and fails, while "1E-400" has -400 and
    // reads as zero.
    if (ec == std::errc::result_out_of_range) {
        if (syntax.magnitude > 0) return false; // overflow
        v = T(0);                               // underflow reads as zero
    } else if (ec != std::errc() || ptr != last) {
        return false;
    }
    value = syntax.negative ? -v : v;
    return true;
}

// Lets to_chars round to the wanted number of digits in scientific form, then takes that text
// apart. With precision 3, 1234.5 is written "1.23e+03" and becomes digits "123" with exponent 3.
template <typename T> DecimalDigits ToDecimalDigitsT(T value, int precision) {
    DecimalDigits d;
    if (precision < 1) precision = 1;
    if (precision > 40) precision = 40;
    d.negative = std::signbit(value);
    // Infinities and NaN come out like zero here, so a caller that must tell them apart has to
    // test for them first, as the Format functions do.
    if (value == T(0) || !std::isfinite(value)) {
        d.digits = "0";
        d.exponent = 0;
        return d;
    }
    char buf[128];
    // The precision of the scientific form counts only digits after the point, hence precision -
    // 1. With at most 40 digits, the point and the exponent, the result fits the buffer.
    auto [ptr, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, precision - 1);
    if (ec != std::errc()) {
        d.digits = "0";
        return d;
    }
    std::string_view s(buf, static_cast<std::size_t>(ptr - buf));
    const std::size_t e = s.find('e');
    for (std::size_t k = 0; k < e; ++k)
        if (IsDigit(s[k])) d.digits += s[k];
    int exponent = 0;
    std::size_t k = e + 1;
    bool negExp = false;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) {
        negExp = s[k] == '-';
        ++k;
    }
    for (; k < s.size(); ++k)
        exponent = exponent * 10 + (s[k] - '0');
    d.exponent = negExp ? -exponent : exponent;
    // The exponent belongs to the first digit, so dropping trailing zeros does not change the
    // value: 1500 is "15" with exponent 3. One digit always stays.
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Rounds the digits half up to `count` significant digits (count may be 0 or negative: rounding at a
// position before the first digit). Returns false when the value rounds to zero.
bool RoundDigitsHalfUp(DecimalDigits& d, long long count) {
    if (count >= static_cast<long long>(d.digits.size())) return true;
    if (count < 0) {
        d.digits = "0";
        return false;
    }
    // Only the first dropped digit decides. With count 0 that is the leading digit: 0.6 ("6",
    // exponent -1) becomes "1" with exponent 0, whereas 0.4 leaves no digits and is reported as
    // zero.
    const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
    d.digits.resize(static_cast<std::size_t>(count));
    if (up) {
        long long k = count - 1;
        // Carries through trailing nines. "996" cut to 2 digits becomes "99", then "00"; the carry
        // runs off the front, giving "100" with the exponent one higher, and the trim below leaves
        // "1".
        while (k >= 0 && d.digits[static_cast<std::size_t>(k)] == '9') {
            d.digits[static_cast<std::size_t>(k)] = '0';
            --k;
        }
        if (k < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.exponent += 1;
        } else {
            d.digits[static_cast<std::size_t>(k)] += 1;
        }
    }
    if (d.digits.empty()) {
        d.digits = "0";
        return false;
    }
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return true;
}

std::string NonFinite(bool nan, bool negative) {
    if (nan) return "NAN";
    return negative ? "-INF" : "INF";
}

// Special values and short whole numbers leave early. Everything else is rounded to `digits`
// significant digits by ToDecimalDigitsT, and the exponent then picks the layout.
template <typename T> std::string FormatGeneralT(T value, int digits) {
    if (std::isnan(value)) return NonFinite(true, false);
    if (std::isinf(value)) return NonFinite(false, value < 0);
    if (value == T(0)) return "0";
    if (digits < 1) digits = 1;
    // A whole number of at most 15 digits is its digits: nothing to round, no point, no exponent.
    if (digits >= 15 && std::fabs(value) < T(1e15) && value == std::trunc(value)) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
        return std::string(buf, r.ptr);
    }
    const DecimalDigits d = ToDecimalDigitsT(value, digits);
    std::string out = d.negative ? "-" : "";
    // The exponent form is used when the integer part would need more than `digits` places or the
    // value is below 0.00001. With 15 digits, 1e15 gives "1E15"; 0.00001 is still written out, but
    // 0.000001 gives "1E-6". A positive exponent gets no "+", unlike in FormatExponential.
    if (d.exponent >= digits || d.exponent < -5) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1, std::string::npos);
        }
        out += 'E';
        out += std::to_string(d.exponent);
        return out;
    }
    // Exponent -3 means two zeros after the point before the first digit: "5" becomes "0.005".
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += d.digits;
        return out;
    }
    const std::size_t intLen = static_cast<std::size_t>(d.exponent) + 1;
    // Trailing zeros were trimmed from the digits, so the integer part may need them back: "12"
    // with exponent 3 becomes "1200".
    if (d.digits.size() <= intLen) {
        out += d.digits;
        out.append(intLen - d.digits.size(), '0');
    } else {
        out.append(d.digits, 0, intLen);
        out += '.';
        out.append(d.digits, intLen, std::string::npos);
    }
    return out;
}

} // namespace

bool ReadFloat(std::string_view text, double& value) {
    return ReadFloatT(text, value);
}
bool ReadFloat(std::string_view text, long double& value) {
    return ReadFloatT(text, value);
}
bool ReadFloat(std::string_view text, float& value) {
    return ReadFloatT(text, value);
}

// Collects the magnitude unsigned and applies the sign at the end, so the smallest 64-bit value
// can be read too. The caller's value is untouched on failure.
bool ReadInt64(std::string_view text, std::int64_t& value) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size()) return false;
    std::uint64_t magnitude = 0;
    // The negative side reaches one further than the positive one: 2^63 against 2^63 - 1.
    const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(text[i] - '0');
        // Tests magnitude * 10 + digit against the limit without computing it, since the check
        // must come before the multiplication.
        if (magnitude > (limit - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    // 2^63 has no positive counterpart in int64_t, so negating it would overflow; that one
    // magnitude is mapped to the minimum directly.
    if (negative)
        value = magnitude == (std::uint64_t(1) << 63) ? std::numeric_limits<std::int64_t>::min()
                                                      : -static_cast<std::int64_t>(magnitude);
    else
        value = static_cast<std::int64_t>(magnitude);
    return true;
}

DecimalDigits ToDecimalDigits(double value, int precision) {
    return ToDecimalDigitsT(value, precision);
}
DecimalDigits ToDecimalDigits(long double value, int precision) {
    return ToDecimalDigitsT(value, precision);
}
DecimalDigits ToDecimalDigits(float value, int precision) {
    return ToDecimalDigitsT(value, precision);
}

// Works in one pass from left to right and does not look again at text that becomes adjacent:
// removing "ab" from "aabb" leaves "ab".
std::string RemoveAll(std::string_view text, std::string_view what) {
    // An empty pattern would match at every position without advancing, and the loop would never
    // end.
    if (what.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, what.size(), what) == 0) {
            i += what.size();
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

std::string ReplaceChar(std::string_view text, char from, char to) {
    std::string out(text);
    for (char& c : out)
        if (c == from) c = to;
    return out;
}

} // namespace detail

std::string FormatGeneral(double value, int digits) {
    return detail::FormatGeneralT(value, digits);
}
std::string FormatGeneral(long double value, int digits) {
    return detail::FormatGeneralT(value, digits);
}
// Ten digits is more than a float holds, so its binary remainder can show: 0.1f gives
// "0.1000000015".
std::string FormatSingle(float value) {
    return detail::FormatGeneralT(value, 10);
}

std::string FormatExponential(double value) {
    if (std::isnan(value)) return detail::NonFinite(true, false);
    if (std::isinf(value)) return detail::NonFinite(false, value < 0);
    if (value == 0.0) return "0E+0";
    // Rounds to 15 digits first and then half up to 7, so the second step decides on decimal
    // digits. 12345678 becomes "1234568" with exponent 7 and is shown as "1.234568E+7".
    detail::DecimalDigits d = detail::ToDecimalDigits(value, 15);
    detail::RoundDigitsHalfUp(d, 7);
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += '.';
        out.append(d.digits, 1, std::string::npos);
    }
    out += d.exponent < 0 ? "E-" : "E+";
    out += std::to_string(d.exponent < 0 ? -d.exponent : d.exponent);
    return out;
}

// Only the zeros directly after the first "." of the format count: "#.00" means two decimals.
// Values below 1 get no leading zero, so 0.5 is shown as ".50".
std::string FormatRounded(double value, std::string_view roundFormat) {
    if (roundFormat.empty() || !std::isfinite(value) || std::fabs(value) >= 1e18) return FormatGeneral(value);
    int decimals = 0;
    const std::size_t point = roundFormat.find('.');
    if (point != std::string_view::npos)
        for (std::size_t k = point + 1; k < roundFormat.size() && roundFormat[k] == '0'; ++k)
            ++decimals;
    // Going through 15 digits hides the binary error of the double. 1.005 is stored slightly below
    // that, yet gives "1005"; with two decimals the cut is after 0 + 1 + 2 = 3 digits, the 5
    // rounds up, and the result is "1.01".
    detail::DecimalDigits d = detail::ToDecimalDigits(value, 15);
    bool nonZero = value != 0.0;
    if (nonZero) nonZero = detail::RoundDigitsHalfUp(d, static_cast<long long>(d.exponent) + 1 + decimals);
    // Digits of the integer part and of the fraction.
    std::string intPart;
    std::string fraction;
    if (nonZero) {
        // Must be computed after the rounding, which can raise the exponent: 9.99 with one decimal
        // becomes "1" with exponent 1, so two integer digits.
        const long long intLen = static_cast<long long>(d.exponent) + 1;
        for (long long k = 0; k < intLen; ++k)
            intPart +=
                k < static_cast<long long>(d.digits.size()) ? d.digits[static_cast<std::size_t>(k)] : '0';
        for (long long k = 0; k < decimals; ++k) {
            // A negative index is a place before the first digit and one past the end is a trimmed
            // zero; both print "0". For 0.05 with two decimals, intLen is -1, so the indexes -1
            // and 0 give "05".
            const long long idx = intLen + k;
            fraction += idx >= 0 && idx < static_cast<long long>(d.digits.size())
                            ? d.digits[static_cast<std::size_t>(idx)]
                            : '0';
        }
    } else {
        fraction.assign(static_cast<std::size_t>(decimals), '0');
    }
    // A negative value that rounds to zero loses its minus.
    std::string out = nonZero && d.negative ? "-" : "";
    out += intPart;
    if (decimals > 0) {
        out += '.';
        out += fraction;
    } else if (intPart.empty()) {
        out = "0"; // "#." of a value that rounds to zero: never an empty text
    }
    return out;
}

} // namespace zorvik
