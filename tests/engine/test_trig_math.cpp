/*
 * Checks the trigonometric codes in two table-driven suites and one plain test. The first suite
 * and the plain test build codes from a base code and a selector number. The second passes a code
 * and a 32-bit argument through the domain check, then the computation, and compares the result as
 * text, so a refusal, a fault and a number share one expected column.
 */
#include "engine/notation.h"
#include "engine/trig_math.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A 32-bit value as the sheet writes it: 10 significant digits of its exact binary value.
std::string Digits10(float v) {
    return zorvik::FormatSingle(v);
}

struct ModeCase {
    const char* name;
    const char* code;
    // Works as two bits: 1 puts "a" in front, 2 puts "h" before "$_f", and 3 does both, so "tg$_f"
    // becomes "atgh$_f".
    int mode;
    const char* expected;
};

class TrigModes : public testing::TestWithParam<ModeCase> {};

TEST_P(TrigModes, SelectorTurnsTheButtonCode) {
    EXPECT_EQ(zorvik::TrigModeCode(GetParam().code, GetParam().mode), GetParam().expected);
}

const ModeCase kModeCases[] = {
    {"PlainKeeps", "sin$_f", 0, "sin$_f"},        {"InversePutsA", "sin$_f", 1, "asin$_f"},
    {"HyperbolicPutsH", "cos$_f", 2, "cosh$_f"},  {"InverseHyperbolic", "tg$_f", 3, "atgh$_f"},
    {"CotangentInverse", "ctg$_f", 1, "actg$_f"}, {"CotangentBoth", "ctg$_f", 3, "actgh$_f"},
};

// The row's name becomes part of the test name, so it must be unique in its table and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Selector, TrigModes, testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TrigCase {
    const char* name;
    const char* code;
    float v;
    const char* expected; // "domain" when TrigDomainOk refuses, "fault" for a floating-point fault
};

class TrigValues : public testing::TestWithParam<TrigCase> {};

TEST_P(TrigValues, In32BitsWithTenDigits) {
    const auto& c = GetParam();
    // The domain check comes first, as a refused argument is never computed. A row expecting
    // "domain" that gets past it fails below, since neither a number nor "fault" matches.
    if (!zorvik::TrigDomainOk(c.code, c.v)) {
        EXPECT_STREQ(c.expected, "domain");
        return;
    }
    const auto r = zorvik::ComputeTrig(c.code, c.v);
    // The value is read only when ok is set.
    EXPECT_EQ(r.ok ? Digits10(r.value) : std::string("fault"), c.expected);
}

// Expected digits are those of the 32-bit result: the sine of 1 is 0.8414709848, but the nearest
// float prints as 0.8414709568. The hyperbolic rows sit at the range's edge: cosh 90 is about
// 6.1E38, above the float maximum of about 3.4E38, while sinh 89 still fits although e^89 alone
// does not.
const TrigCase kTrigCases[] = {
    {"SineOf1", "sin$_f", 1.0f, "0.8414709568"},
    {"SineOf30DegreesInRadians", "sin$_f", 0.5235987902f, "0.5"},
    {"CosineOf0", "cos$_f", 0.0f, "1"},
    {"TangentOf1", "tg$_f", 1.0f, "1.557407737"},
    {"CotangentOf0Faults", "ctg$_f", 0.0f, "fault"},
    {"ArcsineOfHalf", "asin$_f", 0.5f, "0.5235987902"},
    {"ArcsineOf2Refused", "asin$_f", 2.0f, "domain"},
    {"ArccosineOfMinus2Refused", "acos$_f", -2.0f, "domain"},
    {"ArccosineOf1", "acos$_f", 1.0f, "0"},
    {"ArccotangentOf1", "actg$_f", 1.0f, "0.7853981853"},
    {"ArctangentOf1", "atg$_f", 1.0f, "0.7853981853"},
    {"HyperbolicSineOf1", "sinh$_f", 1.0f, "1.175201178"},
    {"HyperbolicCosineOf90Overflows", "cosh$_f", 90.0f, "fault"},
    {"HyperbolicSineOf89Fits", "sinh$_f", 89.0f, "2.244806389E38"},
    {"HyperbolicCotangentOf0Is0", "ctgh$_f", 0.0f, "0"},
    {"HyperbolicCotangentOf1", "ctgh$_f", 1.0f, "1.313035369"},
    {"InverseHyperbolicCotangentOf2", "actgh$_f", 2.0f, "0.5493061543"},
    {"InverseHyperbolicCotangentOfHalfRefused", "actgh$_f", 0.5f, "domain"},
    {"InverseHyperbolicCotangentOf1Refused", "actgh$_f", 1.0f, "domain"},
    {"InverseHyperbolicTangentOf1Refused", "atgh$_f", 1.0f, "domain"},
    {"InverseHyperbolicTangentOfMinus1Refused", "atgh$_f", -1.0f, "domain"},
    {"InverseHyperbolicTangentOfHalf", "atgh$_f", 0.5f, "0.5493061543"},
    {"InverseHyperbolicCosineBelow1Refused", "acosh$_f", 0.5f, "domain"},
    {"InverseHyperbolicCosineOf1", "acosh$_f", 1.0f, "0"},
    {"InverseHyperbolicSineOf1", "asinh$_f", 1.0f, "0.8813735843"},
    {"HyperbolicTangentOf1", "tgh$_f", 1.0f, "0.7615941763"},
};

INSTANTIATE_TEST_SUITE_P(Sixteen, TrigValues, testing::ValuesIn(kTrigCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrigCodes, SixteenCodesAreKnown) {
    int known = 0;
    for (const char* base : {"sin$_f", "cos$_f", "tg$_f", "ctg$_f"})
        for (int mode = 0; mode < 4; ++mode)
            known += zorvik::IsTrigCode(zorvik::TrigModeCode(base, mode));
    EXPECT_EQ(known, 16);
    // Guards against a check that accepts every code, which the count above would not notice.
    EXPECT_FALSE(zorvik::IsTrigCode("sqrt$_f"));
}

} // namespace
