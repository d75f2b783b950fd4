// The exact text forms of numbers: general format of 64-, 80- and 32-bit values, "0.######E+0" and
// the rounding format "#." with N zeros.
#include "engine/notation.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>
#include <vector>

namespace zorvik {
namespace {

// Used by two suites, the general and the exponential form, each with its own table.
struct DoubleCase {
    const char* name;
    double value;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const DoubleCase& c) {
    return os << c.name;
}

class GeneralFormat : public ::testing::TestWithParam<DoubleCase> {};

// Fifteen is the upper limit, not a fixed width: trailing zeros are dropped, so 20.0 is written as
// "20".
TEST_P(GeneralFormat, WritesFifteenSignificantDigits) {
    EXPECT_EQ(FormatGeneral(GetParam().value), GetParam().expected);
}

const std::vector<DoubleCase> kGeneral = {
    {"Zero", 0.0, "0"},
    {"NegativeZeroHasNoSign", -0.0, "0"},
    {"WholeNumberHasNoPoint", 20.0, "20"},
    {"Fraction", 20.5, "20.5"},
    {"Negative", -7.25, "-7.25"},
    {"OneThird", 1.0 / 3.0, "0.333333333333333"},
    {"TwoThirdsRounded", 2.0 / 3.0, "0.666666666666667"},
    {"BinaryNoiseDropped", 0.1 + 0.2, "0.3"},
    {"LargestFixed", 999999999999999.0, "999999999999999"},
    {"TenToFifteenIsExponent", 1e15, "1E15"},
    {"RoundsUpIntoExponent", 999999999999999.9, "1E15"},
    {"BigExponent", 1.5e20, "1.5E20"},
    {"NegativeBigExponent", -1.5e20, "-1.5E20"},
    {"TenToMinusFiveIsFixed", 1e-5, "0.00001"},
    {"BelowTenToMinusFive", 1e-6, "1E-6"},
    {"SmallMantissa", 1.25e-7, "1.25E-7"},
    {"Max", std::numeric_limits<double>::max(), "1.79769313486232E308"},
    {"SmallestNormal", 2.2250738585072014e-308, "2.2250738585072E-308"},
    {"Pi", 3.14159265358979323846, "3.14159265358979"},
    {"Infinity", std::numeric_limits<double>::infinity(), "INF"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), "NAN"},
};

INSTANTIATE_TEST_SUITE_P(Cases, GeneralFormat, ::testing::ValuesIn(kGeneral),
                         [](const auto& info) { return std::string(info.param.name); });

// The L suffixes matter: as double literals, the first value would be infinite and 1e-4000 would
// be zero before the function saw them.
TEST(GeneralFormatExtended, WritesBeyondTheDoubleRange) {
    EXPECT_EQ(FormatGeneral(3.35085068493298e504L), "3.35085068493298E504");
    EXPECT_EQ(FormatGeneral(1.0L / 3.0L), "0.333333333333333");
    EXPECT_EQ(FormatGeneral(3.141592653589793238462643383279502884L), "3.14159265358979");
    EXPECT_EQ(FormatGeneral(1e-4000L), "1E-4000");
    EXPECT_EQ(FormatGeneral(120.0L), "120");
}

struct FloatCase {
    const char* name;
    float value;
    const char* expected;
};
std::ostream& operator<<(std::ostream& os, const FloatCase& c) {
    return os << c.name;
}

class SingleFormat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(SingleFormat, WritesTenDigitsOfTheBinaryValue) {
    EXPECT_EQ(FormatSingle(GetParam().value), GetParam().expected);
}

// Ten digits are more than a float holds, so its binary value becomes visible: 1/3 is written as
// 0.3333333433, and 1e-6f, stored slightly too low, as 9.999999975E-7. The switch to an exponent
// follows the digit count and comes at 10^10 here, not at 10^15.
const std::vector<FloatCase> kSingle = {
    {"OneThirdShowsBinaryDigits", 1.0f / 3.0f, "0.3333333433"},
    {"ThirtyDegreesInRadians", 0.52359877559829887f, "0.5235987902"},
    {"Half", 0.5f, "0.5"},
    {"Whole", 2.0f, "2"},
    {"Negative", -0.1f, "-0.1000000015"},
    {"TenDigitsFixed", 1234567936.0f, "1234567936"},
    {"TenToTheTenIsExponent", 1e10f, "1E10"},
    {"Tiny", 1e-6f, "9.999999975E-7"},
    {"Zero", 0.0f, "0"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SingleFormat, ::testing::ValuesIn(kSingle),
                         [](const auto& info) { return std::string(info.param.name); });

class ExponentialFormat : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(ExponentialFormat, WritesSevenDigitMantissa) {
    EXPECT_EQ(FormatExponential(GetParam().value), GetParam().expected);
}

// The exponent carries its sign even when positive, unlike in the general form. The mantissa keeps
// at most six decimals: 9999999.6 would round to 10.000000 and has to be rescaled to "1E+7".
// 12345665 is an exact half at the sixth decimal and goes up to 1.234567, where rounding to even
// would give 1.234566.
const std::vector<DoubleCase> kExponential = {
    {"TwelveThousand", 12345.0, "1.2345E+4"},
    {"FiveThousandths", 0.005, "5E-3"},
    {"One", 1.0, "1E+0"},
    {"Zero", 0.0, "0E+0"},
    {"Negative", -250.0, "-2.5E+2"},
    {"SixFractionDigitsRounded", 1234567.89, "1.234568E+6"},
    {"RoundingCarriesIntoExponent", 9999999.6, "1E+7"},
    {"HalfRoundsUp", 12345665.0, "1.234567E+7"},
    {"BigExponent", 1.5e300, "1.5E+300"},
    {"SmallExponent", 2.5e-300, "2.5E-300"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExponentialFormat, ::testing::ValuesIn(kExponential),
                         [](const auto& info) { return std::string(info.param.name); });

struct RoundCase {
    const char* name;
    double value;
    // "#." followed by one zero per decimal, as ApplyRoundingDigits builds it.
    const char* format;
    const char* expected;
};
std::ostream& operator<<(std::ostream& os, const RoundCase& c) {
    return os << c.name;
}

class RoundedFormat : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundedFormat, RoundsToTheFormatsDecimals) {
    EXPECT_EQ(FormatRounded(GetParam().value, GetParam().format), GetParam().expected);
}

const std::vector<RoundCase> kRounded = {
    {"HalfHasNoLeadingZero", 0.5, "#.00", ".50"},
    {"TwoDecimals", 1234.5678, "#.00", "1234.57"},
    {"DecimalHalfRoundsUp", 1.005, "#.00", "1.01"},
    {"CarryIntoInteger", 9.999, "#.00", "10.00"},
    {"Negative", -2.345, "#.00", "-2.35"},
    {"NegativeRoundingToZeroHasNoSign", -0.001, "#.00", ".00"},
    {"Zero", 0.0, "#.000", ".000"},
    {"NoDecimals", 12.6, "#.", "13"},
    {"NoDecimalsZeroIsNotEmpty", 0.3, "#.", "0"},
    {"PaddedFraction", 2.5, "#.0000", "2.5000"},
    {"TinyBeforeFirstDigit", 0.0004, "#.00", ".00"},
    {"TinyRoundsUp", 0.006, "#.00", ".01"},
    {"EighteenDecimals", 0.125, "#.000000000000000000", ".125000000000000000"},
    {"HugeUsesGeneralFormat", 1.5e20, "#.00", "1.5E20"},
    {"EmptyFormatIsGeneral", 2.5, "", "2.5"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RoundedFormat, ::testing::ValuesIn(kRounded),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextForms, DoNotDependOnTheCLocale) {
    // A locale with a decimal comma, when the system has one; the forms must keep ".".
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string that the returned
    // pointer refers to.
    const std::string saved = old ? old : "C";
    // The German locale is tried only if the Russian one is missing. When both calls fail the
    // locale is unchanged, so skipping needs no restore.
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(FormatGeneral(20.5), "20.5");
    EXPECT_EQ(FormatSingle(0.5f), "0.5");
    EXPECT_EQ(FormatExponential(12345.0), "1.2345E+4");
    EXPECT_EQ(FormatRounded(0.5, "#.00"), ".50");
    // The locale belongs to the whole process and would affect later tests. The checks above use
    // EXPECT, which carries on after a failure, so this line is still reached.
    std::setlocale(LC_ALL, saved.c_str());
}

} // namespace
} // namespace zorvik
