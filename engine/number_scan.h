// Locale-free reading and writing of numbers, shared by the notation functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zorvik::detail {

// Reads the whole text as a floating-point number: leading blanks, optional sign, digits with an optional
// "." and fraction, optional exponent "E"/"e" with optional sign. Overflow is a failure, underflow gives 0.
bool ReadFloat(std::string_view text, double& value);
bool ReadFloat(std::string_view text, long double& value);
bool ReadFloat(std::string_view text, float& value);

// Reads the whole text as a decimal integer: leading blanks, optional sign, digits. Out of range fails.
bool ReadInt64(std::string_view text, std::int64_t& value);

// The decimal digits of a finite value: the digits (no leading zero unless the value is 0, at most
// `precision`) and the decimal exponent of the first digit, value = 0.d1d2… × 10^(exponent+1).
struct DecimalDigits {
    bool negative = false;
    std::string digits; // "0" for zero
    int exponent = 0;   // of the first digit
};
DecimalDigits ToDecimalDigits(double value, int precision);
DecimalDigits ToDecimalDigits(long double value, int precision);
DecimalDigits ToDecimalDigits(float value, int precision);

std::string RemoveAll(std::string_view text, std::string_view what);
std::string ReplaceChar(std::string_view text, char from, char to);

} // namespace zorvik::detail
