// Degrees, minutes and seconds against radians.
#include "engine/fault.h"
#include "engine/notation.h"

#include <cmath>
#include <limits>

namespace zorvik {

namespace {

constexpr long double kPiExtended = 3.141592653589793238462643383279502884L;

// An empty or unreadable field counts as 0 instead of raising a fault; n starts at 1.
std::int16_t FieldValue(std::string_view text, int n, const DigitGroups& groups) {
    std::int16_t v = 0;
    const std::string field = GetField(text, AngleSeparator, n);
    if (field.empty() || !ParseSmallInt(field, groups, v)) return 0;
    return v;
}

} // namespace

Dms ParseDms(std::string_view text, const DigitGroups& groups) {
    Dms dms;
    dms.degrees = FieldValue(text, 1, groups);
    // A single number without the separator is whole degrees.
    if (CountSeparators(AngleSeparator, text) == 0) return dms;
    dms.minutes = FieldValue(text, 2, groups);
    dms.seconds = FieldValue(text, 3, groups);
    return dms;
}

double DmsToRadians(std::int16_t d, std::int16_t m, std::int16_t s) {
    // The divisors are 180 degrees expressed in degrees, minutes and seconds. The parts are summed
    // with their own signs and narrowed to double only at the end.
    const long double r = d * kPiExtended / 180.0L + m * kPiExtended / 10800.0L + s * kPiExtended / 648000.0L;
    return static_cast<double>(r);
}

std::string RadiansToDms(std::string_view text, const DigitGroups& groups, NotationState& state) {
    // The parsed number comes back through state.LastParsedValue, so it is read only after the
    // parse succeeds.
    if (!ParseDecimal(text, groups, state)) return "0`0`0";
    const double x = state.LastParsedValue;
    const double g = x * 180.0 / static_cast<double>(kPiExtended);
    // Keeps whole degrees within the 16-bit range that FieldValue returns and DmsToRadians takes.
    if (!std::isfinite(g) || std::fabs(g) >= 32768.0) throw CalcFault(kFaultRange);
    // Truncation goes toward zero, so each non-zero part of a negative angle carries the sign:
    // -10.5 becomes -10`-30`0, which DmsToRadians adds back correctly.
    const double d = std::trunc(g);
    const double minutesExact = (g - d) * 60.0;
    const double m = std::trunc(minutesExact);
    const double s = std::trunc((minutesExact - m) * 60.0);
    std::string out = std::to_string(static_cast<int>(d));
    out += AngleSeparator;
    out += std::to_string(static_cast<int>(m));
    out += AngleSeparator;
    out += std::to_string(static_cast<int>(s));
    return out;
}

std::string DegreesTextToRadians(std::string_view degreeText, const DigitGroups& groups) {
    const Dms dms = ParseDms(degreeText, groups);
    // Narrowing to float leaves about seven significant digits in the text.
    const float r = static_cast<float>(DmsToRadians(dms.degrees, dms.minutes, dms.seconds));
    return FormatSingle(r);
}

} // namespace zorvik
