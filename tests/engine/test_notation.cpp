// Digit groups and the display form, the parsers, the conversions between notations and the angles.
#include "engine/fault.h"
#include "engine/notation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace zorvik {
namespace {

// Turns a case's name field into the last part of its test name, for each parameterized suite in
// this file. GoogleTest stops at registration when such names repeat within a suite or hold
// anything but letters, digits and underscores, so a new row needs a unique name without blanks or
// hyphens.
template <typename T> std::string CaseName(const ::testing::TestParamInfo<T>& info) {
    return std::string(info.param.name);
}

// ---- Display form ----

struct DisplayCase {
    const char* name;
    const char* text;
    const char* notation;
    // Changes the default settings before formatting. A nullptr in the table becomes an empty
    // std::function and means "defaults"; calling an empty one throws std::bad_function_call, so
    // the test checks it first.
    std::function<void(DigitGroups&)> adjust;
    const char* expected;
};
// GoogleTest prints a failing parameter through operator<<; without an overload it would dump the
// struct's bytes. It must sit in the namespace of the case struct, where argument-dependent lookup
// finds it. The same goes for the overloads further down.
std::ostream& operator<<(std::ostream& os, const DisplayCase& c) {
    return os << c.name;
}

class DisplayForm : public ::testing::TestWithParam<DisplayCase> {};

// Settings and state are built anew for each row, so a row that alters razdel or triad cannot
// influence the next one.
TEST_P(DisplayForm, GroupsDigits) {
    const DisplayCase& c = GetParam();
    DigitGroups settings;
    if (c.adjust) c.adjust(settings);
    NotationState state;
    EXPECT_EQ(FormatForDisplay(c.text, c.notation, settings, state), c.expected);
}

// Groups are counted from the point leftwards and the sign takes no place: -123456 becomes "-123
// 456" and the nine digits 110101101 become "1 1010 1101". Separators already present are taken
// out first, so "12 34567" regroups to "1 234 567". Leading zeros go only when the number is long
// enough to group: "0012" stays, "0001234" gives "1 234". Slot 3 of razdel and triad serves
// decimal and slot 0 binary; the separator "Х", a group size of 0 or one larger than the digit
// count leaves the digits ungrouped.
const std::vector<DisplayCase> kDisplay = {
    {"DecimalWithFraction", "1234567.891", "<#10>", nullptr, "1 234 567.891"},
    {"NegativeDecimal", "-1234", "<#10>", nullptr, "-1 234"},
    {"NegativeSixDigits", "-123456", "<#10>", nullptr, "-123 456"},
    {"NegativeThreeDigitsNoSeparator", "-123", "<#10>", nullptr, "-123"},
    {"LeadingZerosKeptWhenShort", "0012", "<#10>", nullptr, "0012"},
    {"LeadingZerosDropped", "0001234", "<#10>", nullptr, "1 234"},
    {"PointAloneCompleted", "1234.", "<#10>", nullptr, "1 234.0"},
    {"ShortKept", "123.45", "<#10>", nullptr, "123.45"},
    {"TwoCharactersUnchanged", "12", "<#10>", nullptr, "12"},
    {"AlreadyGroupedRegrouped", "12 34567", "<#10>", nullptr, "1 234 567"},
    {"CommaBecomesPoint", "1234,5", "<#10>", nullptr, "1 234.5"},
    {"ExponentFormNotGrouped", "1E20", "<#10>", nullptr, "1E20"},
    {"GroupingOff", "1234567", "<#10>", [](DigitGroups& s) { s.razdel[3] = "Х"; }, "1234567"},
    {"GroupSizeNotSmallerKeepsFraction", "1234567.5", "<#10>", [](DigitGroups& s) { s.triad[3] = 8; },
     "1234567.5"},
    {"GroupSizeZero", "1234567", "<#10>", [](DigitGroups& s) { s.triad[3] = 0; }, "1234567"},
    {"ApostropheGroups", "1234567", "<#10>", [](DigitGroups& s) { s.razdel[3] = "'"; }, "1'234'567"},
    {"Binary", "110101101", "<#01>", nullptr, "1 1010 1101"},
    {"BinaryRegrouped", "1 1010 1101", "<#01>", nullptr, "1 1010 1101"},
    {"Octal", "1234", "<#8>", nullptr, "1'234"},
    {"Base7", "1234", "<#7>", nullptr, "1 234"},
    {"Hexadecimal", "1A2B3", "<#16>", nullptr, "1 A2B3"},
    {"HexadecimalExactGroup", "1A2B", "<#16>", nullptr, "1A2B"},
    {"NegativeHexadecimal", "-1A2B3", "<#16>", nullptr, "-1 A2B3"},
    {"BaseGroupSizeZero", "110101101", "<#01>", [](DigitGroups& s) { s.triad[0] = 0; }, "110101101"},
    {"BaseGroupingOff", "110101101", "<#01>", [](DigitGroups& s) { s.razdel[0] = "Х"; }, "110101101"},
    {"ConversionCodeCountsAsItsBase", "1A2B3", "#16_f", nullptr, "1 A2B3"},
    {"ExponentialUnchanged", "1.2345E+4", "<#E>", nullptr, "1.2345E+4"},
    {"DegreesUnchanged", "1234`5`6", "<#grad>", nullptr, "1234`5`6"},
    {"RadiansCommaBecomesPoint", "0,5236", "<#rad>", nullptr, "0.5236"},
};

// The name built from prefix, suite, test and row, such as Cases/DisplayForm.GroupsDigits/Octal,
// is what a test filter has to match.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayForm, ::testing::ValuesIn(kDisplay), CaseName<DisplayCase>);

struct RoundDisplayCase {
    const char* name;
    const char* digits;
    const char* text;
    const char* expected;
};
std::ostream& operator<<(std::ostream& os, const RoundDisplayCase& c) {
    return os << c.name;
}

class RoundedDisplay : public ::testing::TestWithParam<RoundDisplayCase> {};

// Covers the path with rounding on: ApplyRoundingDigits turns the typed digit count into
// state.RoundFormat, and FormatForDisplay, given the same state, rounds first and groups
// afterwards.
TEST_P(RoundedDisplay, RoundsDecimalValuesWhileTheSwitchIsOn) {
    const RoundDisplayCase& c = GetParam();
    DigitGroups settings;
    NotationState state;
    state.RoundSwitch = true;
    ApplyRoundingDigits(c.digits, settings, state);
    EXPECT_EQ(FormatForDisplay(c.text, "<#10>", settings, state), c.expected);
}

// With "1", the text "12 345.67" loses its blank, rounds to 12345.7 and is grouped again to "12
// 345.7". The "#" of the format writes no zero before the point, hence ".50" for 0.5. Text that is
// no number, such as "12x4", comes back as typed instead of failing.
const std::vector<RoundDisplayCase> kRoundDisplay = {
    {"TwoDecimals", "2", "1234567.891", "1 234 567.89"}, {"BelowOne", "2", "0.5", ".50"},
    {"GroupedInput", "1", "12 345.67", "12 345.7"},      {"NoDecimals", "0", "1234.5", "1 235"},
    {"NotANumberKeptAsTyped", "2", "12x4", "12x4"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RoundedDisplay, ::testing::ValuesIn(kRoundDisplay),
                         CaseName<RoundDisplayCase>);

// The calls share one state and their order matters: the unreadable inputs come after "2" so that
// the surviving "#.00" can be told apart from the empty initial format.
TEST(ApplyRoundingDigits, BuildsTheFormatAndKeepsItOnBadInput) {
    DigitGroups settings;
    NotationState state;
    EXPECT_EQ(state.RoundFormat, "");
    ApplyRoundingDigits("2", settings, state);
    EXPECT_EQ(state.RoundFormat, "#.00");
    ApplyRoundingDigits("x", settings, state);
    EXPECT_EQ(state.RoundFormat, "#.00");
    ApplyRoundingDigits("", settings, state);
    EXPECT_EQ(state.RoundFormat, "#.00");
    // The number of decimals is capped at 18: "40" gives "#." and 18 zeros, 20 characters in all.
    ApplyRoundingDigits("40", settings, state);
    EXPECT_EQ(state.RoundFormat, "#.000000000000000000");
    EXPECT_EQ(state.RoundFormat.size(), 20u);
    // Zero decimals must still leave "#.", since an empty format makes FormatRounded fall back to
    // the general form instead of rounding to a whole number.
    ApplyRoundingDigits("0", settings, state);
    EXPECT_EQ(state.RoundFormat, "#.");
}

// Notations without digit groups answer with an empty separator and inactive grouping, so callers
// can ask about any of the codes used here without sorting them first.
TEST(GroupSeparators, FollowTheNotationsSettings) {
    DigitGroups settings;
    EXPECT_EQ(GroupSeparatorFor("<#01>", settings), " ");
    EXPECT_EQ(GroupSeparatorFor("<#8>", settings), "'");
    // A conversion code such as "#8_f" is resolved to the settings of its base, here the
    // apostrophe of "<#8>".
    EXPECT_EQ(GroupSeparatorFor("#8_f", settings), "'");
    EXPECT_EQ(GroupSeparatorFor("<#E>", settings), "");
    EXPECT_EQ(GroupSeparatorFor("<#grad>", settings), "");
    EXPECT_TRUE(GroupingActive("<#16>", settings));
    EXPECT_FALSE(GroupingActive("<#E>", settings));
    EXPECT_FALSE(GroupingActive("<#date>", settings));
    // Slot 4 belongs to hexadecimal. The marker "Х" in place of a separator turns grouping off for
    // that notation, although "<#16>" was active three checks earlier.
    settings.razdel[4] = "Х";
    EXPECT_FALSE(GroupingActive("<#16>", settings));
    EXPECT_EQ(RemoveGroupSeparators("1'234'567", "<#8>", settings), "1234567");
    // The exponential notation has no separator, so nothing is removed and the blank stays in the
    // text.
    EXPECT_EQ(RemoveGroupSeparators("1 234", "<#E>", settings), "1 234");
    EXPECT_EQ(NotationBase("<#01>"), 2);
    EXPECT_EQ(NotationBase("<#10>"), 10);
    EXPECT_EQ(NotationBase("#16_f"), 16);
    // 0 stands for "no integer base"; code that divides by the base or takes a remainder must rule
    // it out first.
    EXPECT_EQ(NotationBase("<#rad>"), 0);
}

// ---- Parsers ----

struct ParseCase {
    const char* name;
    const char* text;
    // Expected result of both ParseDecimal and ParseExtended; the two must accept and refuse the
    // same texts in this table.
    bool ok;
    // Rows that fail carry 0.0 here, because ParseDecimal is expected to store zero on failure.
    double value;
};
std::ostream& operator<<(std::ostream& os, const ParseCase& c) {
    return os << c.name;
}

class DecimalParser : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DecimalParser, ReadsTheWholeText) {
    const ParseCase& c = GetParam();
    DigitGroups settings;
    NotationState state;
    // A value that no row expects: were a failed parse to leave the old result in place, 99 would
    // show up in the comparison below.
    state.LastParsedValue = 99.0;
    EXPECT_EQ(ParseDecimal(c.text, settings, state), c.ok);
    // Compared exactly, without tolerance, so the text has to be read to the very double that the
    // literal in the table denotes.
    EXPECT_EQ(state.LastParsedValue, c.value);

    long double ext = 0;
    EXPECT_EQ(ParseExtended(c.text, settings, ext), c.ok);
    // The output of ParseExtended is looked at only after success; the test lays down nothing
    // about its value after a failure.
    if (c.ok) {
        // The tolerance is relative, as narrowing a long double may round differently from reading
        // a double directly. For an expected zero it shrinks to nothing: 1E-400 is still non-zero
        // as an 80-bit value and has to become exactly 0 through the cast.
        EXPECT_NEAR(static_cast<double>(ext), c.value, std::fabs(c.value) * 1e-15);
    }
}

// A digit on one side of the point is enough, so "5." and ".5" are read while "." is refused. An
// exponent needs digits after the letter and its sign. "inf" and "nan" must fail although the C
// library's strtod would take them. Too small a value counts as a successful zero, unlike
// overflow, which is tested separately below.
const std::vector<ParseCase> kDecimalParse = {
    {"Integer", "42", true, 42.0},
    {"Fraction", "12.5", true, 12.5},
    {"Negative", "-7.25", true, -7.25},
    {"PlusSign", "+3", true, 3.0},
    {"LeadingBlanks", "  8", true, 8.0},
    {"GroupSeparatorsRemoved", "1 234 567.5", true, 1234567.5},
    {"CommaIsThePoint", "12,5", true, 12.5},
    {"PointWithoutFraction", "5.", true, 5.0},
    {"FractionWithoutInteger", ".5", true, 0.5},
    {"Exponent", "1.5E20", true, 1.5e20},
    {"NegativeExponent", "1E-6", true, 1e-6},
    {"LowerCaseExponent", "2e3", true, 2000.0},
    {"SignedExponent", "2E+3", true, 2000.0},
    {"UnderflowIsZero", "1E-400", true, 0.0},
    {"Subnormal", "4.9E-324", true, 4.9e-324},
    {"LargestDouble", "1.7976931348623157E308", true, 1.7976931348623157e308},
    {"OverlongDigitsRead", "123456789012345678901234567890", true, 1.2345678901234568e29},
    {"Empty", "", false, 0.0},
    {"LoneMinus", "-", false, 0.0},
    {"LoneE", "E", false, 0.0},
    {"ExponentWithoutDigits", "1E", false, 0.0},
    {"ExponentSignOnly", "1E+", false, 0.0},
    {"TrailingLetter", "12x", false, 0.0},
    {"TwoPoints", "1.2.3", false, 0.0},
    {"Hexadecimal", "FF", false, 0.0},
    {"LonePoint", ".", false, 0.0},
    {"Infinity", "inf", false, 0.0},
    {"NotANumber", "nan", false, 0.0},
    {"DegreeText", "30`15", false, 0.0},
};

INSTANTIATE_TEST_SUITE_P(Cases, DecimalParser, ::testing::ValuesIn(kDecimalParse), CaseName<ParseCase>);

TEST(ParseDecimal, OverflowFailsAndLeavesZero) {
    DigitGroups settings;
    NotationState state;
    EXPECT_FALSE(ParseDecimal("1E400", settings, state));
    EXPECT_EQ(state.LastParsedValue, 0.0);
    // The exponent itself, twenty nines, does not fit a 64-bit integer; it must still count as
    // overflow and not wrap round to a small exponent.
    EXPECT_FALSE(ParseDecimal("1E99999999999999999999", settings, state));
    // Here the size comes from the digits alone, with no exponent in the text that could give the
    // overflow away.
    const std::string longText(5000, '9');
    EXPECT_FALSE(ParseDecimal(longText, settings, state)); // 10^5000 is beyond 64 bits
}

// The largest double is about 1.8E308, so 3.35E504 shows that the value does not pass through a
// double on its way in or out.
TEST(ParseExtended, ReadsBeyondTheDoubleRange) {
    DigitGroups settings;
    long double v = 0;
    ASSERT_TRUE(ParseExtended("3.35085068493298E504", settings, v));
    EXPECT_EQ(FormatGeneral(v), "3.35085068493298E504");
    // The limits of the 80-bit format: 1E5000 lies above its maximum of about 1.19E4932 and fails,
    // while 1E-5000 lies below its smallest value and is read as zero with success.
    EXPECT_FALSE(ParseExtended("1E5000", settings, v));
    ASSERT_TRUE(ParseExtended("1E-5000", settings, v));
    EXPECT_EQ(v, 0.0L);
}

// 0.5 and 1000.25 are exact in binary, so plain equality is sound here. A value such as 0.1 would
// have to be compared with a float literal, not a double.
TEST(ParseSingle, ReadsThirtyTwoBits) {
    DigitGroups settings;
    float v = 0;
    ASSERT_TRUE(ParseSingle("0.5", settings, v));
    EXPECT_EQ(v, 0.5f);
    ASSERT_TRUE(ParseSingle("1 000,25", settings, v));
    EXPECT_EQ(v, 1000.25f);
    // 1E39 would fit a double but exceeds the largest float, about 3.4E38, so the range check has
    // to be made against the narrow type.
    EXPECT_FALSE(ParseSingle("1E39", settings, v));
    EXPECT_FALSE(ParseSingle("abc", settings, v));
}

struct IntCase {
    const char* name;
    const char* text;
    bool smallOk;
    bool intOk;
    // Compared only where the matching flag is true; rows refused by both parsers hold 0 as a
    // filler.
    long value;
};
std::ostream& operator<<(std::ostream& os, const IntCase& c) {
    return os << c.name;
}

class IntegerParsers : public ::testing::TestWithParam<IntCase> {};

// Both widths read the same text, so a row such as 32768 shows where they part: refused as 16
// bits, read as 32.
TEST_P(IntegerParsers, ReadSixteenAndThirtyTwoBits) {
    const IntCase& c = GetParam();
    DigitGroups settings;
    std::int16_t s = 0;
    std::int32_t i = 0;
    EXPECT_EQ(ParseSmallInt(c.text, settings, s), c.smallOk);
    if (c.smallOk) {
        EXPECT_EQ(s, c.value);
    }
    EXPECT_EQ(ParseInteger(c.text, settings, i), c.intOk);
    if (c.intOk) {
        EXPECT_EQ(i, c.value);
    }
}

// Both ends of each range are covered, including the negative one, whose magnitude is one larger
// than the positive maximum: -32768 is read and 32768 is not. Group blanks are removed ("1 6"
// gives 16), but a fraction is refused, not truncated.
const std::vector<IntCase> kIntegers = {
    {"Small", "42", true, true, 42},
    {"Negative", "-17", true, true, -17},
    {"GroupSeparatorRemoved", "1 6", true, true, 16},
    {"SmallMax", "32767", true, true, 32767},
    {"SmallMin", "-32768", true, true, -32768},
    {"BeyondSmall", "32768", false, true, 32768},
    {"IntMax", "2147483647", false, true, 2147483647},
    {"IntMin", "-2147483648", false, true, -2147483648L},
    {"BeyondInt", "2147483648", false, false, 0},
    {"OverlongDigits", "99999999999999999999999999", false, false, 0},
    {"Fraction", "12.5", false, false, 0},
    {"Empty", "", false, false, 0},
    {"LoneMinus", "-", false, false, 0},
    {"Letters", "1a", false, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, IntegerParsers, ::testing::ValuesIn(kIntegers), CaseName<IntCase>);

// ---- Conversions ----

struct ToNotationCase {
    const char* name;
    const char* text;
    const char* notation;
    const char* expected; // nullptr: a conversion fault
};
std::ostream& operator<<(std::ostream& os, const ToNotationCase& c) {
    return os << c.name;
}

class DecimalToNotationTest : public ::testing::TestWithParam<ToNotationCase> {};

TEST_P(DecimalToNotationTest, Converts) {
    const ToNotationCase& c = GetParam();
    if (c.expected) {
        EXPECT_EQ(DecimalToNotation(c.text, c.notation), c.expected);
    } else {
        // Only the exception type is checked here; the wording of the message has its own test
        // below.
        EXPECT_THROW(DecimalToNotation(c.text, c.notation), CalcFault);
    }
}

// Binary output is padded to blocks of four: 5 is 101 and becomes "0101", 16 is 10000 and becomes
// "00010000", yet zero stays a single "0". Negative numbers are a minus sign and the magnitude,
// not two's complement, so -255 gives "-FF". Binary accepts 32-bit values and hexadecimal 64-bit
// ones; the lowest 64-bit number needs care, as its magnitude 8000000000000000 does not fit the
// signed type. A notation that is neither a base nor exponential gives an empty text, not a fault.
const std::vector<ToNotationCase> kToNotation = {
    {"TenToBinary", "10", "<#01>", "1010"},
    {"FiveToBinaryInBlocksOfFour", "5", "<#01>", "0101"},
    {"SixteenToBinary", "16", "<#01>", "00010000"},
    {"TenToHex", "10", "<#16>", "A"},
    {"HexFromConversionCode", "255", "#16_f", "FF"},
    {"TenToBase7", "10", "<#7>", "13"},
    {"TenToOctal", "10", "<#8>", "12"},
    {"ZeroToBinary", "0", "<#01>", "0"},
    {"ZeroToHex", "0", "<#16>", "0"},
    {"NegativeToBinary", "-5", "<#01>", "-0101"},
    {"NegativeToHex", "-255", "<#16>", "-FF"},
    {"Int64MaxToHex", "9223372036854775807", "<#16>", "7FFFFFFFFFFFFFFF"},
    {"Int64MinToHex", "-9223372036854775808", "<#16>", "-8000000000000000"},
    {"Int32MaxToBinary", "2147483647", "<#01>", "01111111111111111111111111111111"},
    {"BeyondInt32ForBinary", "2147483648", "<#01>", nullptr},
    {"BeyondInt64ForHex", "9223372036854775808", "<#16>", nullptr},
    {"TwentyDigits", "12345678901234567890", "<#8>", nullptr},
    {"FractionIsAFault", "12.5", "<#01>", nullptr},
    {"ExponentFormIsAFault", "1E20", "<#16>", nullptr},
    {"EmptyIsAFault", "", "<#16>", nullptr},
    {"LoneMinusIsAFault", "-", "<#7>", nullptr},
    {"ToExponential", "12345", "<#E>", "1.2345E+4"},
    {"ToExponentialSmall", "0.005", "<#E>", "5E-3"},
    {"ToExponentialResultMarker", "1.5E20", "#E", "1.5E+20"},
    {"ToExponentialNotANumber", "12x", "<#E>", nullptr},
    {"OtherNotationGivesEmpty", "10", "<#grad>", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, DecimalToNotationTest, ::testing::ValuesIn(kToNotation),
                         CaseName<ToNotationCase>);

TEST(DecimalToNotation, FaultNamesTheText) {
    try {
        DecimalToNotation("12.5", "<#16>");
        // Reached only if the conversion returned normally; without it, a missing exception would
        // let the test pass.
        FAIL() << "no fault";
    } catch (const CalcFault& f) {
        EXPECT_STREQ(f.what(), "'12.5' is not a valid integer value");
    }
}

class NotationToDecimalTest : public ::testing::TestWithParam<ToNotationCase> {};

TEST_P(NotationToDecimalTest, Converts) {
    const ToNotationCase& c = GetParam();
    DigitGroups settings;
    NotationState state;
    if (c.expected) {
        EXPECT_EQ(NotationToDecimal(c.text, c.notation, settings, state), c.expected);
    } else {
        EXPECT_THROW(NotationToDecimal(c.text, c.notation, settings, state), CalcFault);
    }
}

// Results use the general form with 15 significant digits, so from 1E15 on they switch to an
// exponent: 38D7EA4C68000 is exactly 10^15 and gives "1E15", and the lowest 64-bit number comes
// back shortened. Group separators are not removed here, so "1 0" is a fault and callers have to
// strip them beforehand. An empty text counts as zero, but a lone minus is a fault.
const std::vector<ToNotationCase> kFromNotation = {
    {"HexFF", "FF", "<#16>", "255"},
    {"HexLowerCase", "ff", "<#16>", "255"},
    {"Binary", "1010", "<#01>", "10"},
    {"BinaryLeadingZeros", "00010000", "<#01>", "16"},
    {"Base7", "13", "<#7>", "10"},
    {"Octal", "777", "<#8>", "511"},
    {"Zero", "0", "<#16>", "0"},
    {"Negative", "-FF", "<#16>", "-255"},
    {"TwentyHexDigitsInExponentForm", "FFFFFFFFFFFFFFFFFFFF", "<#16>", "1.20892581961463E24"},
    {"TenToFifteenInExponentForm", "38D7EA4C68000", "<#16>", "1E15"},
    {"Int64MinBack", "-8000000000000000", "<#16>", "-9.22337203685478E18"},
    {"ManyLeadingZeros", "0000000000000000000000000000000000000000000000000000000000000001", "<#01>", "1"},
    {"DigitBeyondTheBase", "102", "<#01>", nullptr},
    {"EightInOctal", "8", "<#8>", nullptr},
    {"LetterInHex", "1G", "<#16>", nullptr},
    {"SpaceIsNoDigit", "1 0", "<#01>", nullptr},
    {"LoneMinus", "-", "<#16>", nullptr},
    {"EmptyIsZero", "", "<#16>", "0"},
    {"Exponential", "1.2345E+4", "<#E>", "12345"},
    {"ExponentialResultMarker", "1.5E+20", "#E", "1.5E20"},
    {"ExponentialNotANumber", "x", "<#E>", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, NotationToDecimalTest, ::testing::ValuesIn(kFromNotation),
                         CaseName<ToNotationCase>);

// Overflow must depend on the value, not on the length of the text. 2000 digits F are about
// 10^2408 and fault, while 2000 zeros before a 1 simply give 1.
TEST(NotationToDecimal, OverlongDigitsOverflow) {
    DigitGroups settings;
    NotationState state;
    const std::string digits(2000, 'F');
    EXPECT_THROW(NotationToDecimal(digits, "<#16>", settings, state), CalcFault);
    const std::string zeros(2000, '0');
    EXPECT_EQ(NotationToDecimal(zeros + "1", "<#16>", settings, state), "1");
}

TEST(Conversions, NegativeAndZeroRoundTrip) {
    DigitGroups settings;
    NotationState state;
    for (const char* n : {"<#01>", "<#7>", "<#8>", "<#16>"}) {
        // The values stay within 32 bits because binary accepts no more, and below 15 digits so
        // that the way back yields plain digits that can be compared as text.
        for (const char* v : {"0", "-1", "-12345", "1000", "2147483647", "-2147483648"}) {
            // The streamed notation and value identify the failing pair, which the loops would
            // otherwise hide.
            EXPECT_EQ(NotationToDecimal(DecimalToNotation(v, n), n, settings, state), v) << n << " " << v;
        }
    }
}

// Unlike NotationToDecimal with "<#E>", which throws for "x", this function reports unreadable
// text by an empty result, so callers have to test for that.
TEST(ExponentialToDecimal, GivesGeneralFormOrEmpty) {
    DigitGroups settings;
    NotationState state;
    EXPECT_EQ(ExponentialToDecimal("1.2345E+4", settings, state), "12345");
    EXPECT_EQ(ExponentialToDecimal("5E-3", settings, state), "0.005");
    // The general form writes fixed digits only down to 0.00001, so this value keeps its exponent.
    EXPECT_EQ(ExponentialToDecimal("1E-6", settings, state), "1E-6");
    EXPECT_EQ(ExponentialToDecimal("x", settings, state), "");
    EXPECT_EQ(ExponentialToDecimal("", settings, state), "");
}

// ---- Angles ----

struct DmsCase {
    const char* name;
    const char* text;
    int d, m, s;
};
std::ostream& operator<<(std::ostream& os, const DmsCase& c) {
    return os << c.name;
}

class ParseDmsTest : public ::testing::TestWithParam<DmsCase> {};

TEST_P(ParseDmsTest, ReadsTheThreeFields) {
    const DmsCase& c = GetParam();
    DigitGroups settings;
    const Dms dms = ParseDms(c.text, settings);
    EXPECT_EQ(dms.degrees, c.d);
    EXPECT_EQ(dms.minutes, c.m);
    EXPECT_EQ(dms.seconds, c.s);
}

// The text is split at the backquotes and each field is read by itself as a 16-bit integer. A
// missing, empty or unreadable field becomes 0 without spoiling the others: "1x`2`3" gives 0, 2,
// 3, and 40000, above 32767, gives 0 degrees. The sign is not shared, so a negative angle carries
// it in all three fields.
const std::vector<DmsCase> kDms = {
    {"Full", "57`17`44", 57, 17, 44},
    {"SecondsMissing", "30`15", 30, 15, 0},
    {"SingleNumberIsWholeDegrees", "30", 30, 0, 0},
    {"TrailingSeparator", "30`", 30, 0, 0},
    {"Negative", "-57`-17`-44", -57, -17, -44},
    {"EmptyFieldIsZero", "10``5", 10, 0, 5},
    {"UnreadableFieldIsZero", "1x`2`3", 0, 2, 3},
    {"BeyondSixteenBitsIsZero", "40000`1`1", 0, 1, 1},
    {"Empty", "", 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParseDmsTest, ::testing::ValuesIn(kDms), CaseName<DmsCase>);

// Each of the first three checks feeds a single parameter, so a wrong divisor shows up alone: 60
// minutes and 3600 seconds must both equal one degree.
TEST(DmsToRadians, AddsTheThreeParts) {
    EXPECT_DOUBLE_EQ(DmsToRadians(180, 0, 0), M_PI);
    EXPECT_DOUBLE_EQ(DmsToRadians(0, 60, 0), M_PI / 180.0);
    EXPECT_DOUBLE_EQ(DmsToRadians(0, 0, 3600), M_PI / 180.0);
    EXPECT_DOUBLE_EQ(DmsToRadians(30, 0, 0), M_PI / 6.0);
    EXPECT_DOUBLE_EQ(DmsToRadians(-90, 0, 0), -M_PI / 2.0);
}

struct RadCase {
    const char* name;
    const char* text;
    const char* expected; // nullptr: a fault
};
std::ostream& operator<<(std::ostream& os, const RadCase& c) {
    return os << c.name;
}

class RadiansToDmsTest : public ::testing::TestWithParam<RadCase> {};

TEST_P(RadiansToDmsTest, WritesDegreesMinutesSeconds) {
    const RadCase& c = GetParam();
    DigitGroups settings;
    NotationState state;
    if (c.expected) {
        EXPECT_EQ(RadiansToDms(c.text, settings, state), c.expected);
    } else {
        EXPECT_THROW(RadiansToDms(c.text, settings, state), CalcFault);
    }
}

const std::vector<RadCase> kRadians = {
    {"OneRadian", "1", "57`17`44"},
    {"MinusOneRadian", "-1", "-57`-17`-44"},
    {"Zero", "0", "0`0`0"},
    {"Pi", "3.14159265358979", "179`59`59"},
    {"CommaPoint", "0,5", "28`38`52"},
    {"NotANumber", "abc", "0`0`0"},
    {"Empty", "", "0`0`0"},
    {"BeyondTheDegreeField", "1000", nullptr},
    {"Huge", "1E300", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, RadiansToDmsTest, ::testing::ValuesIn(kRadians), CaseName<RadCase>);

// The result passes through a 32-bit float and is written with ten digits, so the digits after the
// seventh or so show its binary value: pi appears as 3.141592741 and not 3.141592654.
TEST(DegreesTextToRadians, WritesThirtyTwoBitValue) {
    DigitGroups settings;
    EXPECT_EQ(DegreesTextToRadians("30`0`0", settings), "0.5235987902");
    EXPECT_EQ(DegreesTextToRadians("30", settings), "0.5235987902");
    EXPECT_EQ(DegreesTextToRadians("0`0`0", settings), "0");
    EXPECT_EQ(DegreesTextToRadians("180`0`0", settings), "3.141592741");
}

// ---- Faults ----

TEST(CheckedFloat, TurnsFloatingPointFaultsIntoCalcFaults) {
    // volatile stops the compiler from working out the operations in advance; the faults have to
    // arise at run time, while CheckedFloat is executing the callable.
    volatile double zero = 0.0;
    volatile double big = 1e308;
    const double one = 1.0;
    // Returns the message of the CalcFault raised by f, or an empty text if none came. The
    // explicit std::string return type copies the message before the exception object is
    // destroyed; a deduced const char* would dangle.
    auto message = [](auto&& f) -> std::string {
        try {
            f();
        } catch (const CalcFault& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(message([&] { return CheckedFloat([&] { return one / zero; }); }),
              "Floating point division by zero");
    EXPECT_EQ(message([&] { return CheckedFloat([&] { return big * 10.0; }); }), "Floating point overflow");
    // Evaluates sqrt(-1), which is invalid without being a division or an overflow.
    EXPECT_EQ(message([&] { return CheckedFloat([&] { return std::sqrt(-one - zero); }); }),
              "Invalid floating point operation");
    // Zero as a divisor gives two different faults: a non-zero dividend is a division by zero,
    // while 0/0 is an invalid operation.
    EXPECT_EQ(message([&] { return CheckedDivide(one, 0.0); }), "Floating point division by zero");
    EXPECT_EQ(message([&] { return CheckedDivide(0.0, 0.0); }), "Invalid floating point operation");
    // Without a fault the callable's result must pass through unchanged; 0.25 is exact in binary,
    // so equality holds for double and long double alike.
    EXPECT_EQ(CheckedFloat([&] { return one / 4.0; }), 0.25);
    EXPECT_EQ(CheckedDivide(1.0L, 4.0L), 0.25L);
}

} // namespace
} // namespace zorvik
