// The functions of one value, the integer and fraction parts and the constants, applied on the sheet.
#include "sheet/core/functions.h"

#include "support/test_functions_fixture.h"

namespace {

using zorvik::testing_functions::SheetTest;

struct SheetFunctionCase {
    const char* name;
    const char* notation; // of the line above
    const char* value;    // the line above
    const char* code;
    // x and y are texts, as in the sheet's argument fields, and are read only when a code needs
    // them.
    const char* x;
    const char* y;
    const char* expected;
    bool mathMessage; // the domain message follows on completion
};

class OneValueOnTheSheet : public SheetTest, public ::testing::WithParamInterface<SheetFunctionCase> {};

// Each case puts one value on index 0 and the function on index 1. The arguments are set before
// Apply because it computes at once.
TEST_P(OneValueOnTheSheet, ResultAndMessages) {
    const auto& c = GetParam();
    Type(0, c.notation, c.value);
    sheet.Args.x = c.x;
    sheet.Args.y = c.y;
    // The return value is dropped here; the events under test are fetched by a second call after
    // Apply.
    Events();
    EXPECT_EQ(Apply(1, c.code), c.expected);
    // The result is decimal whatever the notation above: hexadecimal FF squared is shown as 65
    // 025.
    EXPECT_EQ(Line(1).Notation, "<#10>");
    EXPECT_EQ(Line(1).OpCode, c.code);
    EXPECT_TRUE(Line(1).ValueEdit.bold);
    const auto events = Events();
    if (c.mathMessage) {
        EXPECT_EQ(events, (std::vector<std::string>{"message: Сей аргумент непотребен буди!"}));
    } else {
        EXPECT_TRUE(events.empty()) << events.front();
    }
}

// Some digits pin the precision of a constant. With 1/3 held in 32 bits, about 0.33333334327, the
// cube root of 27 becomes 3.0000000982. The base 2.718282 in 32 bits gives 2.71828198432922, and
// its square follows from that. Factorials drop the fraction, so 5.9 gives 5! = 120; 255! is still
// shown, while 1755! exceeds even the 80-bit range of about 1.19E4932. "####" comes with the
// domain message except for a value that cannot be read at all.
const SheetFunctionCase kSheetCases[] = {
    {"SquareRoot", "<#10>", "16", "sqrt$_f", "2", "2", "4", false},
    {"CubeRootOfNegative", "<#10>", "-8", "sqrt3$_f", "2", "2", "-2", false},
    {"RootXWith32BitExponent", "<#10>", "-27", "sqrtXY$_f", "3", "2", "-3.00000009822359", false},
    {"EvenRootOfNegative", "<#10>", "-27", "sqrtXY$_f", "2", "2", "####", true},
    {"RootOfIndexZero", "<#10>", "-27", "sqrtXY$_f", "0", "2", "####", true},
    {"PowerXY", "<#10>", "2", "sqrXY$_f", "3", "2", "2.82842712474619", false},
    {"Cube", "<#10>", "-2", "sqr3$_f", "2", "2", "-8", false},
    {"PowerXOfNegative", "<#10>", "-2", "sqrX$_f", "3", "2", "####", true},
    {"Factorial", "<#10>", "5", "fakl$_f", "2", "2", "120", false},
    {"FactorialOfFraction", "<#10>", "5.9", "fakl$_f", "2", "2", "120", false},
    {"FactorialOfZero", "<#10>", "0", "fakl$_f", "2", "2", "1", false},
    {"FactorialOf255", "<#10>", "255", "fakl$_f", "2", "2", "3.35085068493298E504", false},
    {"FactorialOfNegative", "<#10>", "-1", "fakl$_f", "2", "2", "####", true},
    {"FactorialBeyondTheRange", "<#10>", "1755", "fakl$_f", "2", "2", "####", true},
    {"ReciprocalOfZero", "<#10>", "0", "obr$_f", "2", "2", "####", true},
    {"Reciprocal", "<#10>", "4", "obr$_f", "2", "2", "0.25", false},
    {"LogOfZero", "<#10>", "0", "ln$_f", "2", "2", "####", true},
    {"LogOfNegative", "<#10>", "-1", "ln$_f", "2", "2", "####", true},
    {"NeeToTheX", "<#10>", "1", "ex$_f", "1", "2", "2.71828198432922", false},
    {"NeeSquared", "<#10>", "1", "ex$_f", "2", "2", "7.38905694632882", false},
    {"NeeToTheZero", "<#10>", "1", "ex$_f", "0", "2", "1", false},
    {"LogBaseX", "<#10>", "8", "logx$_f", "2", "2", "3", false},
    {"HexadecimalSquaredIsGroupedDecimal", "<#16>", "FF", "sqr$_f", "2", "2", "65 025", false},
    {"GroupedOperand", "<#10>", "1 000", "sqr$_f", "2", "2", "1 000 000", false},
    {"UnreadableValue", "<#10>", "-", "sqr$_f", "2", "2", "####", false},
};

INSTANTIATE_TEST_SUITE_P(Functions, OneValueOnTheSheet, ::testing::ValuesIn(kSheetCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FunctionsOnTheSheet : public SheetTest {};

TEST_F(FunctionsOnTheSheet, AnUnreadableArgumentIsADataError) {
    TypeDecimals(0, {"2"});
    sheet.Args.x = "a";
    EXPECT_EQ(Apply(1, "sqrX$_f"), "####");
    // This event has the prefix "msg:", while a date line above a function gives "message:", so
    // the two are told apart.
    EXPECT_EQ(Events(), (std::vector<std::string>{"msg: Ошибка в данных!"}));
}

// The logarithm to base x divides by ln x, and ln 1 is 0. This surfaces as a fault and leaves the
// line empty, unlike a domain error, which writes "####".
TEST_F(FunctionsOnTheSheet, ABaseOfOneIsAFault) {
    TypeDecimals(0, {"8"});
    sheet.Args.x = "1";
    Apply(1, "logx$_f");
    EXPECT_EQ(Events(), (std::vector<std::string>{"error: Floating point division by zero"}));
    EXPECT_EQ(Line(1).ValueEdit.text, "");
}

// A function of one value has no single operand below two typed numbers, so nothing is computed.
TEST_F(FunctionsOnTheSheet, BelowABlockOfTwoNumbersThereIsNoResult) {
    TypeDecimals(0, {"2", "3"});
    EXPECT_EQ(Apply(2, "sqr$_f"), "");
}

// A result line directly above counts as the one value, whatever stands over it: 5 squared is 25.
TEST_F(FunctionsOnTheSheet, BelowAResultLineTheResultIsSquared) {
    TypeDecimals(0, {"2", "3"});
    EXPECT_EQ(Apply(2, "plus_f"), "5");
    EXPECT_EQ(Apply(3, "sqr$_f"), "25");
}

// A code that no function answers to must fail quietly, with neither text nor event.
TEST_F(FunctionsOnTheSheet, AnUnknownCodeComputesNothing) {
    TypeDecimals(0, {"2"});
    EXPECT_EQ(Apply(1, "foo$_f"), "");
    EXPECT_TRUE(Events().empty());
}

TEST_F(FunctionsOnTheSheet, BelowADateLineIsADataError) {
    Type(0, "<#date>", "15`03`2024");
    EXPECT_EQ(Apply(1, "sqrt$_f"), "");
    EXPECT_EQ(Events(), (std::vector<std::string>{"message: Ошибка в данных!"}));
}

TEST_F(FunctionsOnTheSheet, AChangedOperandIsComputedAgain) {
    TypeDecimals(0, {"16"});
    EXPECT_EQ(Apply(1, "sqrt$_f"), "4");
    EXPECT_EQ(Line(0).LinkedLine, 1);
    // The text is set without any key press, so the changed line has to be made current before its
    // dependants are computed again.
    sheet.CurLineIndex = 0;
    sheet.InputLines[0].ValueEdit.text = "81";
    zorvik::ReevaluateDependants(session);
    EXPECT_EQ(Line(1).ValueEdit.text, "9");
}

TEST_F(FunctionsOnTheSheet, TheNoResultTextIsNeverGrouped) {
    TypeDecimals(0, {"-4"});
    // With rounding on, a number would go through the format "#.00". The marker text is no number
    // and must come out untouched.
    sheet.Notations.RoundSwitch = true;
    sheet.Notations.RoundFormat = "#.00";
    EXPECT_EQ(Apply(1, "sqrt$_f"), "####");
}

struct CutSheetCase {
    const char* name;
    const char* value;
    const char* code;
    const char* expected;
};

class CutsOnTheSheet : public SheetTest, public ::testing::WithParamInterface<CutSheetCase> {};

// The cuts work on the characters of the line above and not on its number, which is why group
// spaces survive.
TEST_P(CutsOnTheSheet, CutTheDisplayedText) {
    TypeDecimals(0, {GetParam().value});
    EXPECT_EQ(Apply(1, GetParam().code), GetParam().expected);
}

// "frac_f" takes only the digits after the point and loses the sign, so -12.75 gives 75; "frac0_f"
// puts "0." in front. Without a point there is nothing to cut and the result is empty, even for
// "trunc_f".
const CutSheetCase kCutSheetCases[] = {
    {"TruncKeepsGroups", "-1 234.5", "trunc_f", "-1 234"},
    {"Frac", "-12.75", "frac_f", "75"},
    {"Frac0", "3.25", "frac0_f", "0.25"},
    {"NoPoint", "1234", "trunc_f", ""},
};

INSTANTIATE_TEST_SUITE_P(Cuts, CutsOnTheSheet, ::testing::ValuesIn(kCutSheetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A cut is linked and locked like a computed result, so it follows later changes of its operand.
TEST_F(FunctionsOnTheSheet, ACutIsAResultLinkedToItsLine) {
    TypeDecimals(0, {"3.25"});
    Apply(1, "frac0_f");
    EXPECT_EQ(Line(1).OpCode, "frac0_f");
    EXPECT_EQ(Line(1).Notation, "<#10>");
    EXPECT_EQ(Line(0).LinkedLine, 1);
    EXPECT_TRUE(Line(1).ValueEdit.readOnly);
}

// A constant fills its line as typed input would: editable, not bold and usable as an operand.
// "nee" is the short 2.718282, so the sum is 3.14159265358979 + 2.718282 = 5.85987465358979.
TEST_F(FunctionsOnTheSheet, PiIsAnEditableInputLine) {
    EXPECT_EQ(Apply(0, "pi"), "3.14159265358979");
    EXPECT_EQ(Line(0).Notation, "<#10>");
    EXPECT_EQ(Line(0).OpCode, "pi");
    EXPECT_FALSE(Line(0).ValueEdit.readOnly);
    EXPECT_FALSE(Line(0).ValueEdit.bold);
    EXPECT_EQ(Apply(1, "nee"), "2.718282");
    // Both constants are operands of the block they stand in.
    EXPECT_EQ(Apply(2, "plus_f"), "5.85987465358979");
}

} // namespace
