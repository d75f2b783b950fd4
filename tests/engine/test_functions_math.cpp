/*
 * Checks the one-value functions, the power they build on and the cutting of a number's text at
 * its point. ComputeFunction takes a code, a value and two small parameters, and answers with a
 * value, a refusal or a fault. Describe folds these three into one string, so a single table
 * covers them and compares values as 15-digit text. The table needs a long double wider than
 * double: its results go up to about 1E4930.
 */
#include "engine/functions_math.h"
#include "engine/notation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zorvik::ComputeFunction;
using zorvik::FpFault;
using zorvik::FunctionOutcome;

// The value as the sheet writes it: the general format with 15 significant digits.
std::string Digits15(long double v) {
    return zorvik::FormatGeneral(v, 15);
}

struct FunctionCase {
    const char* name;
    const char* code;
    long double x;
    // Written as int for the table and narrowed to 8 bits in the call, so only 0 to 255 make
    // sense.
    int X;
    int Y;
    const char* expected; // the value's text, "####" for a refused argument, "fault:..." for a fault
};

// Refused means that the argument was rejected beforehand, a fault that the calculation itself
// failed. The texts differ, so a row also fixes which of the two happens.
std::string Describe(const FunctionOutcome& r) {
    switch (r.kind) {
    case FunctionOutcome::Kind::Value:
        return Digits15(r.value);
    case FunctionOutcome::Kind::Refused:
        return "####";
    case FunctionOutcome::Kind::Fault:
        return r.fault == FpFault::DivideByZero ? "fault:zero"
               : r.fault == FpFault::Overflow   ? "fault:overflow"
                                                : "fault:invalid";
    }
    // Reached only if kind holds none of its three values; without it, control could run off the
    // end of the function.
    return "?";
}

class FunctionValues : public testing::TestWithParam<FunctionCase> {};

TEST_P(FunctionValues, MatchToTheLastDigit) {
    const auto& c = GetParam();
    EXPECT_EQ(Describe(ComputeFunction(c.code, c.x, static_cast<std::uint8_t>(c.X),
                                       static_cast<std::uint8_t>(c.Y))),
              c.expected);
}

// An odd root of a negative value keeps the sign, and its exponent 1/3 is rounded to 32 bits,
// which shows as -3.00000009822359. 1755! would be about 3.5E4933, above the long double limit of
// about 1.2E4932, hence the refusal. For "logx$_f" the value is checked before the base: 0 with
// base 1 is refused and does not fault. "ex$_f" ignores x and raises 2.71828198432922, which is
// not quite e, to the power X.
const FunctionCase kFunctionCases[] = {
    {"SquareRootOf16", "sqrt$_f", 16, 0, 0, "4"},
    {"SquareRootOfNegativeRefused", "sqrt$_f", -1, 0, 0, "####"},
    {"CubeRootOfMinus8", "sqrt3$_f", -8, 0, 0, "-2"},
    {"RootXOfMinus27With32BitThird", "sqrtXY$_f", -27, 3, 0, "-3.00000009822359"},
    {"EvenRootOfNegativeRefused", "sqrtXY$_f", -27, 2, 0, "####"},
    {"RootOfIndexZeroRefused", "sqrtXY$_f", 27, 0, 0, "####"},
    {"RootOfIndexOneIsTheValue", "sqrtXY$_f", 5, 1, 0, "5"},
    {"PowerThreeHalvesOf2", "sqrXY$_f", 2, 3, 2, "2.82842712474619"},
    {"PowerXYWithZeroYRefused", "sqrXY$_f", 2, 3, 0, "####"},
    {"PowerXYOfNegativeRefused", "sqrXY$_f", -2, 3, 2, "####"},
    {"CubeOfMinus2", "sqr3$_f", -2, 0, 0, "-8"},
    {"PowerXOfNegativeRefused", "sqrX$_f", -2, 3, 0, "####"},
    {"PowerXZeroIsOne", "sqrX$_f", 7, 0, 0, "1"},
    {"SquareOf255", "sqr$_f", 255, 0, 0, "65025"},
    {"SquareBeyondTheRangeOverflows", "sqr$_f", 1e3000L, 0, 0, "fault:overflow"},
    {"FactorialOf5", "fakl$_f", 5, 0, 0, "120"},
    {"FactorialTruncatesToward0", "fakl$_f", 5.9L, 0, 0, "120"},
    {"FactorialOf0", "fakl$_f", 0, 0, 0, "1"},
    {"FactorialOf255", "fakl$_f", 255, 0, 0, "3.35085068493298E504"},
    {"FactorialOf1754IsTheLastInRange", "fakl$_f", 1754, 0, 0, "1.97926189010501E4930"},
    {"FactorialOf1755Refused", "fakl$_f", 1755, 0, 0, "####"},
    {"FactorialOfNegativeRefused", "fakl$_f", -3, 0, 0, "####"},
    {"ReciprocalOfZeroRefused", "obr$_f", 0, 0, 0, "####"},
    {"ReciprocalOf4", "obr$_f", 4, 0, 0, "0.25"},
    {"LogOfZeroRefused", "ln$_f", 0, 0, 0, "####"},
    {"LogOfNegativeRefused", "ln$_f", -1, 0, 0, "####"},
    {"BinaryLogOf1024", "log2$_f", 1024, 0, 0, "10"},
    {"DecimalLogOf1000", "log10$_f", 1000, 0, 0, "3"},
    {"LogBase2Of8", "logx$_f", 8, 2, 0, "3"},
    {"LogBase1Faults", "logx$_f", 8, 1, 0, "fault:zero"},
    {"LogBase0Faults", "logx$_f", 8, 0, 0, "fault:zero"},
    {"LogBaseXOfZeroRefusedFirst", "logx$_f", 0, 1, 0, "####"},
    {"NeeToThePower1", "ex$_f", 123, 1, 0, "2.71828198432922"},
    {"NeeToThePower2", "ex$_f", 0, 2, 0, "7.38905694632882"},
    {"NeeToThePower0", "ex$_f", 0, 0, 0, "1"},
};

INSTANTIATE_TEST_SUITE_P(OneValue, FunctionValues, testing::ValuesIn(kFunctionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Multiplying out gives -2 to the power 3 = -8, where a way through the logarithm would fail on
// the negative base. The last line has 14 digits because the fifteenth is a 0 and is dropped.
TEST(Power, WholeExponentsMultiplyOutSoNegativeBasesWork) {
    EXPECT_EQ(zorvik::Power(-2, 3), -8);
    EXPECT_EQ(zorvik::Power(-2, 2), 4);
    EXPECT_EQ(zorvik::Power(0, 5), 0);
    EXPECT_EQ(zorvik::Power(0, 0), 1);
    EXPECT_EQ(zorvik::Power(2, -2), 0.25L);
    EXPECT_EQ(Digits15(zorvik::Power(2, 0.5L)), "1.4142135623731");
}

// "sqrtXY$_f" reads X but not Y in spite of its letters, so these answers cannot be derived from
// the spelling of a code.
TEST(FunctionArguments, OnlyThePowerRootAndLogCodesReadXAndY) {
    for (const char* code : {"sqrX$_f", "sqrXY$_f", "sqrtXY$_f", "ex$_f", "logx$_f"})
        EXPECT_TRUE(zorvik::FunctionReadsX(code)) << code;
    for (const char* code : {"sqr$_f", "sqrt$_f", "ln$_f", "fakl$_f", "obr$_f"})
        EXPECT_FALSE(zorvik::FunctionReadsX(code)) << code;
    EXPECT_TRUE(zorvik::FunctionReadsY("sqrXY$_f"));
    EXPECT_FALSE(zorvik::FunctionReadsY("sqrtXY$_f"));
    EXPECT_TRUE(zorvik::IsFunctionCode("log10$_f"));
    EXPECT_FALSE(zorvik::IsFunctionCode("sin$_f"));
}

struct CutCase {
    const char* name;
    const char* code;
    const char* text;
    const char* expected; // nullptr: nothing changes
};

class ValueCuts : public testing::TestWithParam<CutCase> {};

// No result means that the text is to be left alone, which differs from an empty or equal text.
// The ASSERT ends the test before an empty optional could be dereferenced.
TEST_P(ValueCuts, CutAtTheFirstPoint) {
    const auto& c = GetParam();
    const auto r = zorvik::CutValueText(c.code, c.text);
    if (c.expected == nullptr) {
        EXPECT_FALSE(r.has_value());
    } else {
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, c.expected);
    }
}

// The cut works on text, so signs and group blanks survive: "-1 234.5" becomes "-1 234". An
// exponent form is written out first: "-1.5E-3" is -0.0015, whose whole part is "-0", and
// "1.25E+1" is 12.5, which leaves "0.5". "1.5E+20" is whole and has no point to cut at.
const CutCase kCutCases[] = {
    {"TruncKeepsSignAndGroups", "trunc_f", "-1 234.5", "-1 234"},
    {"FracDropsTheSign", "frac_f", "-12.75", "75"},
    {"Frac0PutsZeroPoint", "frac0_f", "3.25", "0.25"},
    {"NoPointChangesNothing", "trunc_f", "1234", nullptr},
    {"EmptyChangesNothing", "frac_f", "", nullptr},
    {"OnlyTheFirstPointCounts", "frac_f", "1.2.3", "2.3"},
    // Exponent forms are cut as the numbers they stand for, not at the point of their mantissa.
    {"TruncOfALargeExponentChangesNothing", "trunc_f", "1.5E+20", nullptr},
    {"FracOfALargeExponentChangesNothing", "frac_f", "7.88657867364791E374", nullptr},
    {"TruncOfASmallExponent", "trunc_f", "-1.5E-3", "-0"},
    {"FracOfASmallExponent", "frac_f", "1.5E-3", "0015"},
    {"Frac0OfAnExponentWithAPointLeft", "frac0_f", "1.25E+1", "0.5"},
    {"TruncOfAnExponentWithAPointLeft", "trunc_f", "-1.25E1", "-12"},
};

INSTANTIATE_TEST_SUITE_P(Parts, ValueCuts, testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
