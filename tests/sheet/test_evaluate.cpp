#include "sheet/core/line_notation.h"

#include "support/sheet_fixture.h"

#include <gtest/gtest.h>

namespace {

using zorvik::testing::SheetFixture;

// A block of decimal numbers from line 001 and a code on the line below it.
struct BlockCase {
    const char* name;
    std::vector<const char*> values;
    const char* code;
    const char* result;
};

class BlockArithmetic : public ::testing::TestWithParam<BlockCase> {};

// Operands go in through the keyboard path, so this covers key filtering and Enter as well as the
// arithmetic.
TEST_P(BlockArithmetic, GivesTheResult) {
    const BlockCase& c = GetParam();
    SheetFixture f;
    f.Go(1);
    for (const char* v : c.values) {
        // Enter carries the notation down, so the marker is needed only while the line has no code
        // yet.
        if (f.sheet.CurLine().OpCode.empty()) zorvik::ApplyCode(f.s, "<#10>");
        f.Type(v);
        f.Press(zorvik::Key::Enter);
    }
    const int line = static_cast<int>(c.values.size()) + 1;
    f.Apply(line, c.code);
    EXPECT_EQ(f.Value(line), c.result);
    // The streamed front() is evaluated only when the expectation fails, which means that the list
    // is not empty.
    EXPECT_TRUE(f.host.events.empty()) << f.host.events.front();
}

// Differences and quotients run from the top down: 10 - 4 - 3 = 3 and 10 / 4 / 3 = 0.8333. A lone
// minus is skipped and not read as 0, so the 4 below it becomes the first operand and the result
// is 4, not -4.
INSTANTIATE_TEST_SUITE_P(Evaluate, BlockArithmetic,
                         ::testing::ValuesIn(std::vector<BlockCase>{
                             {"Sum", {"12.5", "7.5"}, "plus_f", "20"},
                             {"DifferenceInOrder", {"10", "4", "3"}, "minus_f", "3"},
                             {"QuotientInOrder", {"10", "4", "3"}, "divs_f", "0.833333333333333"},
                             {"Product", {"2", "3", "4"}, "mults_f", "24"},
                             {"OneNumberGivesThatNumber", {"42"}, "plus_f", "42"},
                             {"OneNumberDifference", {"42"}, "minus_f", "42"},
                             {"NegativeNumbers", {"-5", "3"}, "plus_f", "-2"},
                             {"GroupedResult", {"1234567", "1"}, "plus_f", "1 234 568"},
                             {"ExponentResult", {"150000000000000000000", "0"}, "plus_f", "1.5E+20"},
                             {"LoneMinusIsPassedOver", {"-", "4"}, "minus_f", "4"},
                             {"NoOperandReadGivesZero", {"-"}, "plus_f", "0"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The result is too long for plain digits, so the line gets the notation "#E", without the angle
// brackets of the typed marker "<#E>".
TEST(Evaluate, ExponentResultTakesTheExponentNotation) {
    SheetFixture f;
    f.Numbers(1, {"150000000000000000000", "0"});
    f.Apply(3, "plus_f");
    EXPECT_EQ(f.Line(3).Notation, "#E");
    EXPECT_TRUE(f.Line(3).ValueEdit.readOnly);
    EXPECT_TRUE(f.Line(3).ValueEdit.bold);
    EXPECT_EQ(f.Line(3).ValueEdit.background, f.settings.color_sel_vvod);
}

TEST(Evaluate, ResultLinksItsOperandsAndShowsTheirMarks) {
    SheetFixture f;
    f.Numbers(1, {"5", "6"});
    f.Apply(3, "plus_f");
    for (int n : {1, 2}) {
        EXPECT_EQ(f.Line(n).LinkedLine, 2);
        EXPECT_TRUE(f.Line(n).Marked);
        EXPECT_TRUE(f.Line(n).MarkImage.visible);
    }
    EXPECT_EQ(f.Line(3).OpLabel.caption, "+");
    EXPECT_FALSE(f.sheet.ReformatPending);
}

TEST(Evaluate, SumBelowAHeaderTakesOnlyTheBlock) {
    SheetFixture f;
    f.Numbers(1, {"100"});
    f.Apply(2, "zag");
    f.Go(3);
    zorvik::ApplyCode(f.s, "<#10>");
    f.Type("7");
    f.Press(zorvik::Key::Enter);
    f.Apply(4, "plus_f");
    EXPECT_EQ(f.Value(4), "7");
}

// FF + 1 + F is 255 + 1 + 15 = 271, or 10F, and the product 3825 is EF1. The second code replaces
// the first on the same result line, which is allowed because that line holds no typed number.
TEST(Evaluate, HexadecimalBlockGivesAHexadecimalResult) {
    SheetFixture f;
    f.Numbers(1, {"FF", "1", "F"}, "<#16>");
    f.Apply(4, "plus_f");
    EXPECT_EQ(f.Value(4), "10F");
    EXPECT_EQ(f.Line(4).Notation, "<#16>");
    f.Apply(4, "mults_f");
    EXPECT_EQ(f.Value(4), "EF1");
}

TEST(Evaluate, BinaryBlockIsGroupedByFour) {
    SheetFixture f;
    f.Numbers(1, {"11111111", "1"}, "<#01>");
    f.Apply(3, "plus_f");
    // 255 + 1 = 256 needs nine binary digits; the leading group is filled with zeros to four.
    EXPECT_EQ(f.Value(3), "0001 0000 0000");
}

// The codes with "p" put the result above the block in front of its numbers: 11 * 2 * 3 = 66, 11 -
// 2 - 3 = 6 and 11 / 2 / 3 = 1.8333.
TEST(PreviousResults, PreviousResultComesFirst) {
    SheetFixture f;
    f.Numbers(1, {"5", "6"});
    f.Apply(3, "plus_f");
    f.Numbers(4, {"2", "3"});
    f.Apply(6, "multp_f");
    EXPECT_EQ(f.Value(6), "66");
    EXPECT_EQ(f.Line(3).LinkedLine, 5);
    f.Apply(6, "minusp_f");
    EXPECT_EQ(f.Value(6), "6");
    f.Apply(6, "divp_f");
    EXPECT_EQ(f.Value(6), "1.83333333333333");
}

TEST(PreviousResults, AHeaderAboveTheBlockIsNoPreviousResult) {
    SheetFixture f;
    f.Apply(1, "zag");
    // Text and notation are set by hand to make the header look like a readable number. Only its
    // being a header keeps it out; otherwise the product would be 12 * 2 * 3 = 72.
    f.Line(1).ValueEdit.text = "12";
    f.Line(1).Notation = "<#10>";
    f.Numbers(2, {"2", "3"});
    f.Apply(4, "multp_f");
    EXPECT_EQ(f.Value(4), "6");
    // Index 0 stands for no link here, as a result cannot stand on the first line.
    EXPECT_EQ(f.Line(1).LinkedLine, 0);
    EXPECT_FALSE(f.Line(1).MarkImage.visible);
}

TEST(PreviousResults, PreviousResultsSinceTheLastPreviousResultsLine) {
    SheetFixture f;
    f.TwoSumsAndTheirPreviousResults();
    EXPECT_EQ(f.Value(7), "17");
    EXPECT_EQ(f.Line(3).SourceLine, 6);
    EXPECT_EQ(f.Line(6).SourceLine, 6);
    // A further block and a previous-results line: only the results since line 007 count.
    f.Go(8);
    zorvik::ApplyCode(f.s, "<#10>");
    f.Type("10");
    f.Press(zorvik::Key::Enter);
    f.Apply(9, "plus_f");
    f.Go(10);
    zorvik::ApplyCode(f.s, "<#10>");
    f.Type("3");
    f.Press(zorvik::Key::Enter);
    f.Apply(11, "plus_f");
    f.Apply(12, "minusp2_f");
    EXPECT_EQ(f.Value(12), "7");
    EXPECT_EQ(f.Line(9).SourceLine, 11);
    EXPECT_EQ(f.Line(11).SourceLine, 11);
}

// One edit has to pass through three dependent results in order: 9 + 6 = 15, then 15 * 2 * 3 = 90,
// then 15 + 90 = 105. A stale value at any stage would show in the last sum.
TEST(PreviousResults, ChangingAnOperandRunsDownTheChain) {
    SheetFixture f;
    f.Numbers(1, {"5", "6"});
    f.Apply(3, "plus_f");
    f.Numbers(4, {"2", "3"});
    f.Apply(6, "multp_f");
    f.Apply(7, "plusp2_f");
    ASSERT_EQ(f.Value(7), "77");
    zorvik::ClickLine(f.s, 0);
    f.Press(zorvik::Key::Backspace);
    f.Type("9");
    // Leaving the edited line starts the recalculation; typing alone is not what this test relies
    // on.
    zorvik::ClickLine(f.s, 7);
    EXPECT_EQ(f.Value(3), "15");
    EXPECT_EQ(f.Value(6), "90");
    EXPECT_EQ(f.Value(7), "105");
}

// Seconds carry into minutes before minutes carry into degrees: 10`70`70 becomes 10`71`10 and then
// 11`11`10. In the last block 59 + 1 seconds make a minute, 60 minutes make a degree, and a bare
// "1" counts as whole degrees. The empty lines between the blocks keep them apart.
TEST(Degrees, SumsCarrySecondsAndMinutes) {
    SheetFixture f;
    f.Numbers(1, {"10`50`40", "0`20`30"}, "<#grad>");
    f.Apply(3, "plus_f");
    EXPECT_EQ(f.Value(3), "11`11`10");
    f.Numbers(5, {"0`30`0", "0`30`0"}, "<#grad>");
    f.Apply(7, "minus_f");
    EXPECT_EQ(f.Value(7), "1`0`0");
    f.Numbers(9, {"0`0`59", "0`59`1", "1"}, "<#grad>");
    f.Apply(12, "plus_f");
    EXPECT_EQ(f.Value(12), "2`0`0");
}

TEST(Degrees, DegreesToRadiansAndBack) {
    SheetFixture f;
    f.Numbers(1, {"30`0`0"}, "<#grad>");
    f.Apply(2, "rad_f");
    // The digits differ from pi/6, 0.5235987756, from the eighth decimal on. A more exact
    // conversion factor would change this text.
    EXPECT_EQ(f.Value(2), "0.5235987902");
    EXPECT_EQ(f.Line(2).Notation, "rad_f");
    EXPECT_EQ(f.Line(2).OpLabel.caption, "rad");
    EXPECT_EQ(f.Line(1).LinkedLine, 1);
    EXPECT_TRUE(f.Line(2).ValueEdit.readOnly);
    f.Apply(3, "grad_f");
    EXPECT_EQ(f.Value(3), "30`0`0");
    EXPECT_EQ(f.Line(3).Notation, "grad_f");
    EXPECT_EQ(f.Line(2).LinkedLine, 2);
}

// With no typed numbers between, the radian result is the only operand. Its ten decimals must pass
// through unchanged, and the new line takes over the notation "rad_f".
TEST(Degrees, PreviousResultInRadiansKeepsItsDecimalText) {
    SheetFixture f;
    f.Numbers(1, {"30`0`0"}, "<#grad>");
    f.Apply(2, "rad_f");
    f.Apply(3, "plusp_f");
    EXPECT_EQ(f.Value(3), "0.5235987902");
    EXPECT_EQ(f.Line(3).Notation, "rad_f");
}

TEST(Degrees, RadiansToDegreesNeedsARadianLineAbove) {
    SheetFixture f;
    f.Numbers(1, {"1"});
    f.Apply(2, "grad_f");
    EXPECT_EQ(f.Value(2), "");
    // The refused code leaves the notation marker in place, so the line can still take a number.
    EXPECT_EQ(f.Line(2).OpCode, "<#10>");
    f.Numbers(4, {"1"}, "<#rad>");
    f.Apply(5, "grad_f");
    // One radian is 57 degrees, 17 minutes and about 44.8 seconds; the seconds are cut, not
    // rounded.
    EXPECT_EQ(f.Value(5), "57`17`44");
}

// All the refusals run on one sheet and none may raise an event, so the empty event list at the
// end covers each of them.
TEST(Refusals, CodesThatDoNotFitChangeNothing) {
    SheetFixture f;
    // An operation on line 001.
    f.Apply(1, "plus_f");
    EXPECT_EQ(f.Line(1).OpCode, "");
    // An operation below a line without notation.
    f.Apply(3, "plus_f");
    EXPECT_EQ(f.Line(3).OpCode, "");
    // An operation on a line that holds a typed number.
    f.Numbers(5, {"5", "7"});
    f.Go(6);
    // This is a copy taken before the code is applied; a reference would change along with the
    // line and prove nothing.
    const zorvik::listRec before = f.Line(6);
    zorvik::ApplyCode(f.s, "plus_f");
    EXPECT_EQ(f.Line(6).OpCode, before.OpCode);
    EXPECT_EQ(f.Value(6), "7");
    // A notation marker on a result line.
    f.Apply(7, "plus_f");
    ASSERT_EQ(f.Value(7), "12");
    zorvik::ApplyCode(f.s, "<#16>");
    EXPECT_EQ(f.Value(7), "12");
    EXPECT_EQ(f.Line(7).OpCode, "plus_f");
    EXPECT_TRUE(f.host.events.empty());
}

TEST(Refusals, FunctionBelowADateShowsADataError) {
    SheetFixture f;
    f.Numbers(1, {"15`03`2024"}, "<#date>");
    f.Apply(2, "sqrt$_f");
    // ASSERT stops the test here if the list is empty, since events[0] would then be read out of
    // range.
    ASSERT_EQ(f.host.events.size(), 1u);
    EXPECT_EQ(f.host.events[0], "message: Ошибка в данных!");
    EXPECT_EQ(f.Line(2).OpCode, "<#date>");
}

TEST(Refusals, ABlockWithoutOperandsGivesNoResult) {
    SheetFixture f;
    f.Apply(1, "zag");
    f.Go(2);
    // Both lines get a notation by hand, so that the code is not turned away merely for standing
    // below a line without one. What remains is a block with no operand between header and result.
    f.Line(2).Notation = "<#10>";
    f.Line(1).Notation = "<#10>";
    f.Apply(2, "plus_f");
    EXPECT_EQ(f.Value(2), "");
    EXPECT_EQ(f.Line(2).OpCode, "<#10>");
}

// A fault during recalculation must not destroy the last good result: 8 / 2 = 4 stays while the
// error is reported. The current line and the evaluation depth have to be back at their starting
// values, or the next evaluation would begin from a wrong state.
TEST(Faults, DivisionByZeroKeepsTheResultAndReportsIt) {
    SheetFixture f;
    f.Numbers(1, {"8", "2"});
    f.Apply(3, "divs_f");
    ASSERT_EQ(f.Value(3), "4");
    f.Line(2).ValueEdit.text = "0";
    f.Go(2);
    zorvik::ReevaluateDependants(f.s);
    EXPECT_EQ(f.Value(3), "4");
    ASSERT_EQ(f.host.events.size(), 1u);
    EXPECT_EQ(f.host.events[0], "error: Floating point division by zero");
    EXPECT_EQ(f.sheet.CurLineIndex, 1);
    EXPECT_EQ(f.sheet.Eval.depth, 0);
    // The sheet goes on: a sound divisor computes again.
    f.Line(2).ValueEdit.text = "4";
    zorvik::ReevaluateDependants(f.s);
    EXPECT_EQ(f.Value(3), "2");
}

// The product would be 1E+600, far above the double limit of about 1.8E+308. As this is the first
// evaluation, there is no earlier result to keep and the line stays empty.
TEST(Faults, OverflowIsReported) {
    SheetFixture f;
    f.Numbers(1, {"1E+300", "1E+300"}, "<#E>");
    f.Apply(3, "mults_f");
    EXPECT_EQ(f.Value(3), "");
    ASSERT_EQ(f.host.events.size(), 1u);
    EXPECT_EQ(f.host.events[0], "error: Floating point overflow");
}

TEST(Faults, DegreeFieldThatIsNoIntegerIsAConversionFault) {
    SheetFixture f;
    f.Numbers(1, {"1`2`3"}, "<#grad>");
    // The text is overwritten directly, past the key filter. The error names only the field that
    // failed, not the whole value.
    f.Line(1).ValueEdit.text = "1`2.5`3";
    f.Apply(2, "plus_f");
    ASSERT_EQ(f.host.events.size(), 1u);
    EXPECT_EQ(f.host.events[0], "error: '2.5' is not a valid integer value");
    EXPECT_EQ(f.Value(2), "");
}

// Following links normally leads downwards, which is what brings it to an end. Here both links of
// the result point up, so re-evaluation has to return by itself and leave 11.
TEST(Faults, DamagedUpwardLinkDoesNotLoop) {
    SheetFixture f;
    f.Numbers(1, {"5", "6"});
    f.Apply(3, "plus_f");
    f.Line(3).LinkedLine = 0; // points at line 001, above itself
    f.Line(3).SourceLine = 1;
    f.Go(1);
    zorvik::ReevaluateDependants(f.s);
    EXPECT_EQ(f.Value(3), "11");
}

// The code is applied on the first operand and exchanges it with the line below, then the result
// is computed again as 4 - 10 = -6. Both lines stay linked to the same result.
TEST(Swap, ExchangesTheOperandsOfADifference) {
    SheetFixture f;
    f.Numbers(1, {"10", "4"});
    f.Apply(3, "minus_f");
    ASSERT_EQ(f.Value(3), "6");
    f.Apply(1, "obmen_f");
    EXPECT_EQ(f.Value(1), "4");
    EXPECT_EQ(f.Value(2), "10");
    EXPECT_EQ(f.Value(3), "-6");
    EXPECT_EQ(f.Line(1).LinkedLine, 2);
}

// The notation must travel with the text: "A" left under a decimal marker could not be read. The
// quotient turns from 20 / 10 into 10 / 20.
TEST(Swap, ExchangesNotationsAndLabelsOfMixedLines) {
    SheetFixture f;
    f.Numbers(1, {"20"});
    f.Go(2);
    zorvik::ApplyCode(f.s, "<#16>");
    f.Type("A");
    f.Apply(3, "divs_f");
    ASSERT_EQ(f.Value(3), "2");
    f.Apply(1, "obmen_f");
    EXPECT_EQ(f.Value(1), "A");
    EXPECT_EQ(f.Line(1).Notation, "<#16>");
    EXPECT_EQ(f.Line(1).OpLabel.caption, "<16>");
    EXPECT_EQ(f.Line(2).Notation, "<#10>");
    EXPECT_EQ(f.Value(3), "0.5");
}

// The order of operands has no effect on a sum, so the code does nothing there.
TEST(Swap, NothingHappensInASum) {
    SheetFixture f;
    f.Numbers(1, {"10", "4"});
    f.Apply(3, "plus_f");
    f.Apply(1, "obmen_f");
    EXPECT_EQ(f.Value(1), "10");
    EXPECT_EQ(f.Value(3), "14");
}

struct NotationCase {
    const char* name;
    const char* from;
    const char* value;
    const char* to;
    const char* result;
    const char* opCode;  // the line's code afterwards
    const char* message; // "" = none
};

class NotationChange : public ::testing::TestWithParam<NotationCase> {};

// The value is typed under the first notation and converted on the same line by the second code. A
// refused change has to leave text, code and notation all at their old state.
TEST_P(NotationChange, ConvertsTheValueInPlace) {
    const NotationCase& c = GetParam();
    SheetFixture f;
    zorvik::ApplyCode(f.s, c.from);
    f.Type(c.value);
    zorvik::ApplyCode(f.s, c.to);
    EXPECT_EQ(f.Value(1), c.result);
    EXPECT_EQ(f.Line(1).OpCode, c.opCode);
    EXPECT_EQ(f.Line(1).Notation, c.opCode);
    if (*c.message) {
        ASSERT_EQ(f.host.events.size(), 1u);
        EXPECT_EQ(f.host.events[0], c.message);
    } else {
        EXPECT_TRUE(f.host.events.empty()) << f.host.events.front();
    }
}

// Whole numbers convert between bases, as 10 is 13 in base 7 (7 + 3). A fraction is refused with a
// message, while 99999999999, beyond 32-bit integers, ends in an error. Changes from decimal to
// date and from decimal to exponential form are passed over silently.
INSTANTIATE_TEST_SUITE_P(Evaluate, NotationChange,
                         ::testing::ValuesIn(std::vector<NotationCase>{
                             {"DecimalToBinary", "<#10>", "10", "<#01>", "1010", "<#01>", ""},
                             {"DecimalToHex", "<#10>", "10", "<#16>", "A", "<#16>", ""},
                             {"DecimalToBase7", "<#10>", "10", "<#7>", "13", "<#7>", ""},
                             {"DecimalToOctal", "<#10>", "64", "<#8>", "100", "<#8>", ""},
                             {"HexToDecimal", "<#16>", "FF", "<#10>", "255", "<#10>", ""},
                             {"HexToBinary", "<#16>", "F", "<#01>", "1111", "<#01>", ""},
                             {"FractionRefused", "<#10>", "12.5", "<#01>", "12.5", "<#10>",
                              "message: Перевод осуществляется только для целых чисел!"},
                             {"ExponentialInPlaceChangesNothing", "<#10>", "15", "<#E>", "15", "<#10>", ""},
                             {"ExponentialToDecimal", "<#E>", "1.5E+3", "<#10>", "1500", "<#10>", ""},
                             {"RadiansToDegrees", "<#rad>", "1", "<#grad>", "57`17`44", "<#grad>", ""},
                             {"DegreesToRadians", "<#grad>", "30`0`0", "<#rad>", "0.5235987902", "<#rad>",
                              ""},
                             {"DecimalToDateKeepsTheValue", "<#10>", "15", "<#date>", "15", "<#10>", ""},
                             {"ExponentialFractionToBinaryRefused", "<#E>", "1.5E+0", "<#01>", "1.5E+0",
                              "<#E>", "message: Перевод осуществляется только для целых чисел!"},
                             {"BinaryOutOfRangeIsAFault", "<#10>", "99999999999", "<#01>", "99999999999",
                              "<#10>", "error: '99999999999' is not a valid integer value"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NotationChange, ConversionOfTheLineAboveIntoAResultLine) {
    SheetFixture f;
    f.Numbers(1, {"255"});
    f.Apply(2, "#16_f");
    EXPECT_EQ(f.Value(2), "FF");
    EXPECT_EQ(f.Line(2).OpCode, "#16_f");
    EXPECT_EQ(f.Line(2).Notation, "<#16>");
    // A conversion result is labelled "#16", while a line set to hexadecimal for typing shows
    // "<16>".
    EXPECT_EQ(f.Line(2).OpLabel.caption, "#16");
    EXPECT_EQ(f.Line(1).LinkedLine, 1);
    EXPECT_TRUE(f.Line(2).ValueEdit.readOnly);
    // The conversion follows its operand.
    zorvik::ClickLine(f.s, 0);
    f.Press(zorvik::Key::Backspace);
    f.Type("4");
    zorvik::ClickLine(f.s, 2);
    // Deleting the last 5 of 255 and typing 4 gives 254, which is FE.
    EXPECT_EQ(f.Value(2), "FE");
}

// An operand that already feeds a result refuses a new notation, and no value is converted.
TEST(NotationChange, LinkedLineKeepsItsNotation) {
    SheetFixture f;
    f.Numbers(1, {"5", "7"});
    f.Apply(3, "plus_f");
    f.Apply(1, "<#16>");
    EXPECT_EQ(f.Line(1).OpCode, "<#10>");
    EXPECT_EQ(f.Value(1), "5");
}

TEST(NotationChange, EmptyLineTakesTheNotationForTheNextValue) {
    SheetFixture f;
    f.Apply(1, "<#16>");
    EXPECT_EQ(f.Line(1).OpLabel.caption, "<16>");
    EXPECT_EQ(f.Line(1).Notation, "<#16>");
    f.Type("ff");
    // Hexadecimal digits are accepted in upper case only, so both letters are dropped.
    EXPECT_EQ(f.Value(1), "");
}

} // namespace
