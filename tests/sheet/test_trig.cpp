// The trigonometric and hyperbolic functions applied on the sheet.
#include "sheet/core/trig.h"

#include "support/test_functions_fixture.h"

namespace {

using zorvik::testing_functions::SheetTest;

// The cases show what mode selects: 0 the plain function, 1 its inverse, 2 the hyperbolic one, 3
// the inverse hyperbolic one. With funcRad false a result in radians is turned into degrees.
struct TrigSheetCase {
    const char* name;
    const char* notation;
    const char* value;
    const char* code;
    int mode;
    bool funcRad;
    const char* expected;
    const char* expectedNotation;
    bool dataError;
};

class TrigOnTheSheet : public SheetTest, public ::testing::WithParamInterface<TrigSheetCase> {};

TEST_P(TrigOnTheSheet, ResultNotationAndMessage) {
    const auto& c = GetParam();
    Type(0, c.notation, c.value);
    sheet.Args.trigMode = c.mode;
    settings.func_rad = c.funcRad;
    // Throws away whatever typing and setting up reported, so the events read later come from
    // Apply alone.
    Events();
    EXPECT_EQ(Apply(1, c.code), c.expected);
    EXPECT_EQ(Line(1).Notation, c.expectedNotation);
    EXPECT_EQ(Line(1).OpCode, c.code); // the line keeps its button's code
    const auto events = Events();
    if (c.dataError) {
        EXPECT_EQ(events, (std::vector<std::string>{"message: Ошибка в данных!"}));
    } else {
        EXPECT_TRUE(events.empty()) << events.front();
    }
}

// The sine of 30 degrees is 0.5; taken as radians and turned into degrees it is about 28.648,
// written 28`38`52. For the arccosine, 90 degrees count as about 1.571, which is above 1 and
// outside the domain; the "####" then stays in radians.
const TrigSheetCase kTrigSheetCases[] = {
    {"SineOfDegreesInRadians", "<#grad>", "30`0`0", "sin$_f", 0, true, "0.5", "<#rad>", false},
    {"SineOfDegreesTurnedBackToDegrees", "<#grad>", "30`0`0", "sin$_f", 0, false, "28`38`52", "<#grad>",
     false},
    {"Arcsine", "<#10>", "0.5", "sin$_f", 1, true, "0.5235987902", "<#rad>", false},
    {"Sine", "<#10>", "1", "sin$_f", 0, true, "0.8414709568", "<#rad>", false},
    {"ArcsineOutsideTheDomain", "<#10>", "2", "sin$_f", 1, true, "####", "<#rad>", true},
    {"ArcsineOutsideTheDomainStaysNoResultInDegrees", "<#grad>", "90`0`0", "cos$_f", 1, false, "####",
     "<#rad>", true},
    {"InverseHyperbolicCotangent", "<#10>", "2", "ctg$_f", 3, true, "0.5493061543", "<#rad>", false},
    {"InverseHyperbolicCotangentOfHalf", "<#10>", "0.5", "ctg$_f", 3, true, "####", "<#rad>", true},
    {"Arccotangent", "<#10>", "1", "ctg$_f", 1, true, "0.7853981853", "<#rad>", false},
    {"HyperbolicCotangentOfZero", "<#10>", "0", "ctg$_f", 2, true, "0", "<#rad>", false},
    {"UnreadableValueIsZero", "<#10>", "-", "cos$_f", 0, true, "1", "<#rad>", false},
};

INSTANTIATE_TEST_SUITE_P(Trig, TrigOnTheSheet, ::testing::ValuesIn(kTrigSheetCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TrigSheet : public SheetTest {};

TEST_F(TrigSheet, TheModeIsReadAgainAtEveryEvaluation) {
    TypeDecimals(0, {"0.5"});
    EXPECT_EQ(Apply(1, "sin$_f"), "0.4794255495");
    // Changed after the function was applied. The new operand 1 must now give the arcsine, half of
    // pi, and not the sine 0.8414709568.
    sheet.Args.trigMode = 1;
    sheet.CurLineIndex = 0;
    sheet.InputLines[0].ValueEdit.text = "1";
    zorvik::ReevaluateDependants(session);
    EXPECT_EQ(Line(1).ValueEdit.text, "1.570796371");
}

TEST_F(TrigSheet, CotangentOfZeroIsAFault) {
    TypeDecimals(0, {"0"});
    Apply(1, "ctg$_f");
    // Unlike the hyperbolic cotangent of zero in the table above, which gives "0" without an
    // event.
    EXPECT_EQ(Events(), (std::vector<std::string>{"error: Floating point division by zero"}));
}

TEST_F(TrigSheet, HyperbolicCosineBeyondTheRangeIsAFault) {
    // The hyperbolic cosine of 90 is about 6.1e38. A double could hold it, but it is beyond the
    // single-precision limit of about 3.4e38.
    TypeDecimals(0, {"90"});
    sheet.Args.trigMode = 2;
    Apply(1, "cos$_f");
    EXPECT_EQ(Events(), (std::vector<std::string>{"error: Floating point overflow"}));
}

TEST_F(TrigSheet, TwoNumbersAboveGiveNoResult) {
    TypeDecimals(0, {"1", "2"});
    // These functions take a single operand; with two above, the line stays empty and nothing is
    // reported.
    EXPECT_EQ(Apply(2, "cos$_f"), "");
    EXPECT_TRUE(Events().empty());
}

} // namespace
