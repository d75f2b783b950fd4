// Digit groups, the display form of values and the parsers the engine reads values with.
#include "engine/notation.h"
#include "engine/number_scan.h"

#include <algorithm>
#include <limits>

namespace zorvik {

namespace {

// Index of the base-10 entry in the razdel and triad tables, matching the 3 that GroupIndex
// returns for "#10".
constexpr std::size_t kDecimalGroup = 3;

// The text with razdel3 removed and the platform decimal separator read as ".".
std::string NumberText(std::string_view text, const DigitGroups& groups) {
    // The separator goes first. If it is "." and the platform separator is ",", "1.234,5" becomes
    // "1234,5" and then "1234.5"; in the other order the decimal point would be removed as well.
    std::string t = detail::RemoveAll(text, groups.razdel[kDecimalGroup]);
    return detail::ReplaceChar(t, PlatformDecimalSeparator, '.');
}

// Whether NumberText would give the text back as it is (no razdel3 in it, no platform separator).
bool IsNumberText(std::string_view text, const DigitGroups& groups) {
    const std::string& sep = groups.razdel[kDecimalGroup];
    // Searching for an empty separator succeeds at position 0, so without the first test every
    // text would seem to contain it.
    if (!sep.empty() && text.find(sep) != std::string_view::npos) return false;
    return text.find(PlatformDecimalSeparator) == std::string_view::npos;
}

// Skips building a string when the text can be read as it is. Otherwise the temporary from
// NumberText lives until ReadFloat returns, which is long enough for the view.
template <typename T> bool ReadNumberText(std::string_view text, const DigitGroups& groups, T& value) {
    if (IsNumberText(text, groups)) return detail::ReadFloat(text, value);
    return detail::ReadFloat(NumberText(text, groups), value);
}

// Inserts sep between groups of `size` digits counted from the right; a leading "-" takes no separator.
std::string Group(std::string_view digits, std::string_view sep, int size) {
    std::string sign;
    if (!digits.empty() && digits.front() == '-') {
        sign = "-";
        digits.remove_prefix(1);
    }
    // A size of zero or less means no grouping, and this also keeps the modulo below from dividing
    // by zero.
    if (size <= 0 || static_cast<std::size_t>(size) >= digits.size()) return sign + std::string(digits);
    std::string out = sign;
    const std::size_t n = digits.size();
    const std::size_t sz = static_cast<std::size_t>(size);
    for (std::size_t k = 0; k < n; ++k) {
        // A separator goes in where the number of digits still to come is a multiple of the size.
        // For 7 digits in threes that is before the digits at index 1 and 4: 1 234 567.
        if (k > 0 && (n - k) % sz == 0) out += sep;
        out += digits[k];
    }
    return out;
}

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

int GroupIndex(std::string_view notation) {
    if (notation.size() == 5 && notation[0] == '<' && notation[1] == '#' && notation[2] == '1' &&
        notation[3] == '0' && notation[4] == '>')
        return 3; // "<#10>", the usual one
    // Markers are a few characters long: one pass over the text finds the marks at each "#".
    int best = -1;
    // When several markers occur, the lowest index wins whatever their order: "#16 #8" gives 2. A
    // "#" at the very end cannot be a marker, and -1 means that none was found.
    for (std::size_t i = 0; i < notation.size(); ++i) {
        if (notation[i] != '#' || i + 1 >= notation.size()) continue;
        const char a = notation[i + 1];
        const char b = i + 2 < notation.size() ? notation[i + 2] : '\0';
        int k = -1;
        if (a == '0' && b == '1')
            k = 0;
        else if (a == '7')
            k = 1;
        else if (a == '8')
            k = 2;
        else if (a == '1' && b == '0')
            k = 3;
        else if (a == '1' && b == '6')
            k = 4;
        if (k >= 0 && (best < 0 || k < best)) best = k;
    }
    return best;
}

// Returns 0 when the notation holds no marker. The table must stay in the order of the GroupIndex
// results.
int NotationBase(std::string_view notation) {
    static constexpr int kBases[5] = {2, 7, 8, 10, 16};
    const int k = GroupIndex(notation);
    return k < 0 ? 0 : kBases[k];
}

bool IsExponentialNotation(std::string_view notation) {
    return notation.find('E') != std::string_view::npos;
}

std::string GroupSeparatorFor(std::string_view notation, const DigitGroups& groups) {
    const int k = GroupIndex(notation);
    if (k < 0) return {};
    return groups.razdel[static_cast<std::size_t>(k)];
}

bool GroupingActive(std::string_view notation, const DigitGroups& groups) {
    const int k = GroupIndex(notation);
    if (k < 0) return false;
    return groups.razdel[static_cast<std::size_t>(k)] != GroupingOff;
}

std::string RemoveGroupSeparators(std::string_view text, std::string_view notation,
                                  const DigitGroups& groups) {
    // Without a marker the separator is empty, and RemoveAll then returns the text unchanged.
    return detail::RemoveAll(text, GroupSeparatorFor(notation, groups));
}

namespace {

// The display form of a decimal text that holds no platform separator and no group separator, without
// rounding: the steps of FormatForDisplay below on views of the text.
std::string DecimalDisplay(std::string_view t, std::string_view sep, int size) {
    const std::size_t point = t.find('.');
    std::string_view intPart = t.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : t.substr(point);
    // The length includes a minus sign. Anything under four characters has nothing to group and
    // goes back as it is.
    if (intPart.size() < 4) return std::string(t);
    // Leading zeros are dropped only if at least four characters remain. With a blank as separator
    // and size 3, "0012345" becomes "12 345", while "0012" shrinks to "12" and is returned as
    // typed.
    while (intPart.size() > 2 && intPart.front() == '0')
        intPart.remove_prefix(1);
    if (intPart.size() < 4) return std::string(t);
    const std::string_view digits = intPart.front() == '-' ? intPart.substr(1) : intPart;
    std::string out;
    if (AllDigits(digits) && size > 0 && static_cast<std::size_t>(size) < digits.size())
        out = Group(intPart, sep, size);
    else
        out.assign(intPart);
    // A bare trailing point is completed: "1234." ends in ".0". Other fractions, and texts whose
    // integer part is not all digits, keep theirs.
    if (AllDigits(digits) && fraction == ".")
        out += ".0";
    else
        out += fraction;
    return out;
}

} // namespace

std::string FormatForDisplay(std::string_view text, std::string_view notation, const DigitGroups& groups,
                             NotationState& state) {
    const bool plainText = text.find(PlatformDecimalSeparator) == std::string_view::npos;
    if (plainText && text.size() < 3) return std::string(text); // too short for groups (step 2 below)
    // Shortcut for the common case: no rounding, base 10, and neither kind of separator in the
    // text. It avoids the intermediate strings of the general path and must give the same result.
    if (!state.RoundSwitch && plainText) {
        const int k = GroupIndex(notation);
        // When there is no marker, k is -1 and converts to a huge index that cannot equal
        // kDecimalGroup, so the tables are not touched.
        if (static_cast<std::size_t>(k) == kDecimalGroup) {
            const std::string& sep = groups.razdel[kDecimalGroup];
            if (sep != GroupingOff && (sep.empty() || text.find(sep) == std::string_view::npos))
                return DecimalDisplay(text, sep, groups.triad[kDecimalGroup]);
        }
    }
    std::string plain = detail::ReplaceChar(text, PlatformDecimalSeparator, '.');
    if (plain.size() < 3 || !GroupingActive(notation, groups)) return plain;
    const int k = GroupIndex(notation);
    const auto [sep, size] = groups.Of(static_cast<std::size_t>(k));
    // The other bases are only regrouped. Old separators are removed first so that they are not
    // counted as digits; rounding and the handling of zeros and fractions below apply to base 10.
    if (static_cast<std::size_t>(k) != kDecimalGroup) {
        if (size == 0) return plain;
        return Group(detail::RemoveAll(plain, sep), sep, size);
    }
    std::string t = detail::RemoveAll(plain, sep);
    if (state.RoundSwitch) {
        // A text that is no number is left as typed rather than shown as a rounded zero.
        if (ParseDecimal(t, groups, state)) {
            t = FormatRounded(state.LastParsedValue, state.RoundFormat);
            t = detail::RemoveAll(detail::ReplaceChar(t, ',', '.'), sep);
        }
    }
    const std::size_t point = t.find('.');
    std::string intPart = t.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : t.substr(point);
    if (intPart.size() < 4) return intPart + fraction;
    while (intPart.size() > 2 && intPart.front() == '0')
        intPart.erase(0, 1);
    if (intPart.size() < 4) return plain;
    // Only a plain integer part takes groups (an exponent form such as "1E20" is shown as it is).
    const std::string_view digits = intPart.front() == '-' ? std::string_view(intPart).substr(1) : intPart;
    if (!AllDigits(digits)) return intPart + fraction;
    if (size > 0 && static_cast<std::size_t>(size) < digits.size()) intPart = Group(intPart, sep, size);
    if (fraction == ".") fraction = ".0";
    return intPart + fraction;
}

bool ParseDecimal(std::string_view text, const DigitGroups& groups, double& value) {
    return ReadNumberText(text, groups, value);
}

// Stores the value for later steps. A failed parse overwrites the previous value with 0, so
// callers have to look at the result to tell failure from a real zero.
bool ParseDecimal(std::string_view text, const DigitGroups& groups, NotationState& state) {
    double v = 0.0;
    const bool ok = ParseDecimal(text, groups, v);
    state.LastParsedValue = ok ? v : 0.0;
    return ok;
}

// Reads straight into a long double, so no precision is lost by way of a double.
bool ParseExtended(std::string_view text, const DigitGroups& groups, long double& value) {
    return ReadNumberText(text, groups, value);
}

// The range is that of float: "1E39" fails here although ParseDecimal accepts it.
bool ParseSingle(std::string_view text, const DigitGroups& groups, float& value) {
    return ReadNumberText(text, groups, value);
}

// Reads into 64 bits and then checks the range, so "40000" fails instead of wrapping. Only the
// group separator is removed, and a fraction such as "12.5" is rejected. The value is written only
// on success.
bool ParseSmallInt(std::string_view text, const DigitGroups& groups, std::int16_t& value) {
    std::int64_t v = 0;
    if (!detail::ReadInt64(detail::RemoveAll(text, groups.razdel[kDecimalGroup]), v)) return false;
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        return false;
    value = static_cast<std::int16_t>(v);
    return true;
}

bool ParseInteger(std::string_view text, const DigitGroups& groups, std::int32_t& value) {
    std::int64_t v = 0;
    if (!detail::ReadInt64(detail::RemoveAll(text, groups.razdel[kDecimalGroup]), v)) return false;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

// Builds the format whose zeros FormatRounded counts: "3" gives "#.000", "-2" gives "#." and "25"
// gives 18 zeros. A text that ParseSmallInt rejects leaves the old format in place.
void ApplyRoundingDigits(std::string_view digitsText, const DigitGroups& groups, NotationState& state) {
    std::int16_t n = 0;
    if (!ParseSmallInt(digitsText, groups, n)) return;
    const int zeros = std::clamp<int>(n, 0, 18);
    state.RoundFormat = "#." + std::string(static_cast<std::size_t>(zeros), '0');
}

} // namespace zorvik
