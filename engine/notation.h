// Number notation: the markers of the nine notations, the text forms of numbers, the parsers every part
// of the engine reads a value with, the conversions between notations, degrees against radians, and the
// reader of delimited fields.
//
// A value lives only as the text of its line, with "." as the decimal point whatever the locale. None of
// these functions depends on the C locale.
//
// Faults: a conversion that cannot be made (a text that is no integer where one is needed, a digit that
// does not belong to the notation, a number out of range) throws CalcFault (engine/fault.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zorvik {

// One base's digit groups: the separator written between groups and the number of digits a group holds.
struct Grouping {
    std::string_view separator;
    int size = 0;
};

// The digit groups of the five bases 2, 7, 8, 10 and 16 (index as GroupIndex): the separators razdel0 …
// razdel4 of the settings (one whole UTF-8 character; GroupingOff turns the base's grouping off) and the
// group sizes triad0 … triad4. The settings hold one; the parsers and the display form are given it.
struct DigitGroups {
    std::array<std::string, 5> razdel = {" ", " ", "'", " ", " "};
    std::array<std::uint8_t, 5> triad = {4, 3, 3, 3, 4};

    Grouping Of(std::size_t index) const { return {razdel[index], triad[index]}; }
    bool operator==(const DigitGroups&) const = default;
};

// ---- Notation markers (a line's Notation) ----
inline constexpr const char* kNotationBinary = "<#01>";
inline constexpr const char* kNotationBase7 = "<#7>";
inline constexpr const char* kNotationOctal = "<#8>";
inline constexpr const char* kNotationDecimal = "<#10>";
inline constexpr const char* kNotationHex = "<#16>";
inline constexpr const char* kNotationExponential = "<#E>";
inline constexpr const char* kNotationDegrees = "<#grad>";
inline constexpr const char* kNotationRadians = "<#rad>";
inline constexpr const char* kNotationDate = "<#date>";
// Markers a result line may carry besides the above.
inline constexpr const char* kNotationFromDegrees = "rad_f";  // converted from degrees to radians
inline constexpr const char* kNotationFromRadians = "grad_f"; // converted from radians to degrees
inline constexpr const char* kNotationExponentResult = "#E";  // block result written in exponent form

// The notation a line takes as a number line when the line above carries `notation`: the markers only a
// result carries give the notation of their values (exponent form, radians, degrees); others stay.
inline std::string_view InputNotationOf(std::string_view notation) {
    if (notation == kNotationExponentResult) return kNotationExponential;
    if (notation == kNotationFromDegrees) return kNotationRadians;
    if (notation == kNotationFromRadians) return kNotationDegrees;
    return notation;
}

// ---- Constants ----
inline constexpr const char* DecimalPoint = ".";
inline constexpr const char* AngleSeparator = "`";
// A digit-group separator setting of this value (a capital Cyrillic "Х") switches grouping off.
inline constexpr const char* GroupingOff = "\xD0\xA5"; // the same as kNoGroupSeparator of the settings
// The decimal separator of the systems the program serves (Russian locale). Typed or pasted values may
// hold it; every reader and the display form replace it by DecimalPoint.
inline constexpr char PlatformDecimalSeparator = ',';

// ---- Process-wide notation state (one object per program, owned by the sheet) ----
struct NotationState {
    // The code a line had before its notation was last changed; ConvertLineNotation converts from it.
    std::string SavedCode = "<10>";
    // Set by every ParseDecimal that is given this state: the value read, 0 when the text is no number.
    double LastParsedValue = 0.0;
    // "#." followed by N zeros (N <= 18), built by ApplyRoundingDigits; empty until then.
    std::string RoundFormat;
    // Mirrors the rounding switch of the main window: when on, FormatForDisplay rounds decimal values
    // with RoundFormat.
    bool RoundSwitch = false;
};

// ---- Field reader ----
// The separator as the field reader uses it: containing "#13#10" = CR LF, containing "#13" = CR, empty =
// one space, anything else literally (cut to 12 bytes).
std::string NormaliseSeparator(std::string_view separator);
// The n-th field (1-based) of text split at separator; see NormaliseSeparator.
std::string GetField(std::string_view text, std::string_view separator, int n);
// Number of occurrences of the (normalised) separator in text.
std::int16_t CountSeparators(std::string_view separator, std::string_view text);
// 1-based position of the first occurrence at or after position from (1-based), 0 when none.
int FindSeparator(std::string_view separator, std::string_view text, int from = 1);

// ---- Digit groups and the display form ----
// Index 0 … 4 (razdel0 … razdel4, triad0 … triad4) of the first of "#01", "#7", "#8", "#10", "#16" the
// marker contains, -1 for none.
int GroupIndex(std::string_view notation);
// The digit-group separator of the notation (razdel0 … razdel4), empty for notations without one.
std::string GroupSeparatorFor(std::string_view notation, const DigitGroups& groups);
// True for bases 2, 7, 8, 10, 16 whose separator setting is not GroupingOff.
bool GroupingActive(std::string_view notation, const DigitGroups& groups);
// Deletes every occurrence of the notation's separator.
std::string RemoveGroupSeparators(std::string_view text, std::string_view notation,
                                  const DigitGroups& groups);
// The display form of a value: digit groups, "." as the point, rounding of decimal values while
// state.RoundSwitch is on.
std::string FormatForDisplay(std::string_view text, std::string_view notation, const DigitGroups& groups,
                             NotationState& state);

// ---- Parsers (razdel3 removed, "," read as ".", the whole text must be the number) ----
// Sets state.LastParsedValue (0 on failure).
bool ParseDecimal(std::string_view text, const DigitGroups& groups, NotationState& state);
bool ParseDecimal(std::string_view text, const DigitGroups& groups, double& value);
bool ParseExtended(std::string_view text, const DigitGroups& groups, long double& value);
bool ParseSingle(std::string_view text, const DigitGroups& groups, float& value);
bool ParseSmallInt(std::string_view text, const DigitGroups& groups, std::int16_t& value);
bool ParseInteger(std::string_view text, const DigitGroups& groups, std::int32_t& value);

// Rebuilds state.RoundFormat from the rounding digits ("2" gives "#.00"); a text that is no 16-bit
// integer leaves it as it was.
void ApplyRoundingDigits(std::string_view digitsText, const DigitGroups& groups, NotationState& state);

// ---- Text forms of numbers (always "." as the point) ----
// General format: at most `digits` significant digits, trailing zeros dropped, exponent form from 10^digits
// on and below 10^-5 («1.5E20», «1E-6», «3.35085068493298E504»).
std::string FormatGeneral(double value, int digits = 15);
std::string FormatGeneral(long double value, int digits = 15);
// The 32-bit general format: 10 significant digits of the exact binary value («0.3333333433»).
std::string FormatSingle(float value);
// The format "0.######E+0": «1.2345E+4», «5E-3», «-2.5E+0».
std::string FormatExponential(double value);
// A value written with a format "#." followed by N zeros: rounded to N decimals, no zero before the point
// («.50» for 0.5 with "#.00"); an empty format gives the general format.
std::string FormatRounded(double value, std::string_view roundFormat);

// ---- Conversions ----
// A decimal number (text with "." as the point) into the notation: bases 2, 7, 8, 16 (integers only; zero
// gives «0», a negative value its magnitude's digits after "-"), exponential form for a marker with "E",
// empty for other notations. Throws CalcFault when the text is no integer in range.
std::string DecimalToNotation(std::string_view text, std::string_view notation);
// A value of a base or exponential notation into a decimal text in the general format. The text holds no
// group separators. Throws CalcFault on a character that is no digit of the notation.
std::string NotationToDecimal(std::string_view text, std::string_view notation, const DigitGroups& groups,
                              NotationState& state);
// The general-format text of an exponential value, empty when the text is no number.
std::string ExponentialToDecimal(std::string_view text, const DigitGroups& groups, NotationState& state);

// ---- Angles ----
struct Dms {
    std::int16_t degrees = 0;
    std::int16_t minutes = 0;
    std::int16_t seconds = 0;
};
// Degrees`minutes`seconds; empty or unreadable fields count as 0; a single number without "`" is whole
// degrees.
Dms ParseDms(std::string_view text, const DigitGroups& groups);
double DmsToRadians(std::int16_t d, std::int16_t m, std::int16_t s);
// The degree text («57`17`44») of a radian value; «0`0`0» for a text that is no number. Throws CalcFault
// (range) when the degrees do not fit the 16-bit degree field.
std::string RadiansToDms(std::string_view text, const DigitGroups& groups, NotationState& state);
// The arithmetic of DegreesLineToRadians: the radian text of a degree value, rounded to 32 bits and written
// in the 32-bit general format («30`0`0» gives «0.5235987902»).
std::string DegreesTextToRadians(std::string_view degreeText, const DigitGroups& groups);

// ---- Notation tests (a part of the marker, as the engine tests it) ----
// 2, 7, 8, 10 or 16 by the first of "#01", "#7", "#8", "#10", "#16" the marker contains; 0 for none.
int NotationBase(std::string_view notation);
// The marker contains the capital "E" ("<#E>", "#E").
bool IsExponentialNotation(std::string_view notation);

} // namespace zorvik
