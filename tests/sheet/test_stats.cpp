// Means, percentages, GCD/LCM and the maximum and minimum of a block on the sheet.
#include "sheet/core/stats.h"

#include "support/test_functions_fixture.h"

namespace {

using zorvik::testing_functions::SheetTest;

// One block of decimal operands, the function applied below it, and the text its result line must
// show.
struct BlockSheetCase {
    const char* name;
    std::vector<std::string> values;
    const char* code;
    const char* percent;
    const char* expected;
};

class StatsOnTheSheet : public SheetTest, public ::testing::WithParamInterface<BlockSheetCase> {};

TEST_P(StatsOnTheSheet, BlockResult) {
    const auto& c = GetParam();
    // The operands fill the lines from index 0, so values.size() is the index of the line right
    // below them, where the result goes.
    TypeDecimals(0, c.values);
    // Set before Apply, because the percentage functions read it while they evaluate.
    sheet.Args.percent = c.percent;
    EXPECT_EQ(Apply(static_cast<std::uint16_t>(c.values.size()), c.code), c.expected);
    EXPECT_TRUE(Events().empty());
}

// Some expected values need working out. The geometric mean of 2, 4 and 9 is the cube root of 72.
// For -2 and 4 the root is taken of 8 and the minus sign put back. 110 contains 10 percent already
// added: 110 - 110 / 1.1 = 10. The multiple of 255 and 256 is 65280 and still fits in 16 bits;
// that of 256 and 257 is 65792, which leaves 65792 - 65536 = 256.
const BlockSheetCase kBlockSheetCases[] = {
    {"ArithmeticMean", {"2", "4", "9"}, "sredar_f", "10", "5"},
    {"GeometricMean", {"2", "4", "9"}, "sredge_f", "10", "4.16016764610381"},
    {"GeometricMeanOfNegativeProduct", {"-2", "4"}, "sredge_f", "10", "-2.82842712474619"},
    {"IncreasedByPercent", {"100"}, "procsv_f", "10", "110"},
    {"PercentContained", {"110"}, "procvn_f", "10", "10"},
    {"BeforePercentAdded", {"110"}, "procno_f", "10", "100"},
    {"PercentOf", {"200"}, "procent_f", "15", "30"},
    {"GreatestCommonDivisor", {"12", "18", "30"}, "nod_f", "10", "6"},
    {"LeastCommonMultiple", {"12", "18", "30"}, "nok_f", "10", "180"},
    {"DivisorOfANegative", {"12", "-18"}, "nod_f", "10", "6"},
    {"MultipleOf300And400", {"300", "400"}, "nok_f", "10", "1200"},
    {"MultipleOf255And256", {"255", "256"}, "nok_f", "10", "65280"},
    {"MultipleKeepsItsLow16Bits", {"256", "257"}, "nok_f", "10", "256"},
    {"DivisorOfOneOperandIsZero", {"12"}, "nod_f", "10", "0"},
    {"Maximum", {"3", "1 234", "2"}, "max_f", "10", "1234"},
    {"Minimum", {"3", "1 234", "2"}, "min_f", "10", "2"},
};

INSTANTIATE_TEST_SUITE_P(Block, StatsOnTheSheet, ::testing::ValuesIn(kBlockSheetCases),
                         [](const auto& info) { return std::string(info.param.name); });

class StatsSheet : public SheetTest {};

TEST_F(StatsSheet, APercentageBelowAResultTakesThatResult) {
    TypeDecimals(0, {"20", "30"});
    EXPECT_EQ(Apply(2, "plus_f"), "50");
    sheet.Args.percent = "10";
    // Ten percent of the 50 just above, not of the operands 20 and 30 that it was made from.
    EXPECT_EQ(Apply(3, "procent_f"), "5");
}

TEST_F(StatsSheet, APercentThatIsNoIntegerIsAConversionFault) {
    TypeDecimals(0, {"100"});
    sheet.Args.percent = "a";
    // The fault leaves the result empty and is reported as an event, so the caller does not get an
    // exception.
    EXPECT_EQ(Apply(1, "procent_f"), "");
    EXPECT_EQ(Events(), (std::vector<std::string>{"error: 'a' is not a valid integer value"}));
}

// The means divide by the operands actually read: an excluded operand does not count.
TEST_F(StatsSheet, MeansCountTheOperandsRead) {
    TypeDecimals(0, {"2", "4", "9"});
    EXPECT_EQ(Apply(3, "sredar_f"), "5");
    sheet.InputLines[2].Marked = false;
    // Writing Marked directly evaluates nothing, so the changed line is made current and its
    // dependants are worked out by hand. Without the 9 the mean is (2 + 4) / 2 = 3.
    sheet.CurLineIndex = 2;
    zorvik::ReevaluateDependants(session);
    EXPECT_EQ(Line(3).ValueEdit.text, "3");
    sheet.InputLines[2].Marked = true;
    sheet.InputLines[1].Marked = false;
    sheet.CurLineIndex = 1;
    zorvik::ReevaluateDependants(session);
    // Now the 4 is left out: (2 + 9) / 2 = 5.5. Dividing by the three lines of the block would
    // give another number.
    EXPECT_EQ(Line(3).ValueEdit.text, "5.5");
}

TEST_F(StatsSheet, TheMultipleOfTwoZerosIsAFaultNotASignal) {
    TypeDecimals(0, {"0", "0"});
    // The common divisor of two zeros is 0, and the multiple is found by dividing by it. That must
    // end as a reported event with an empty result, not stop the program.
    EXPECT_EQ(Apply(2, "nok_f"), "");
    EXPECT_EQ(Events(), (std::vector<std::string>{"error: Division by zero"}));
}

TEST_F(StatsSheet, ADivisorOperandBeyondSixteenBitsIsADataError) {
    // 40000 is above 32767, the largest signed 16-bit number. The operand is refused with a
    // message and the result is "0".
    TypeDecimals(0, {"12", "40000"});
    EXPECT_EQ(Apply(2, "nod_f"), "0");
    EXPECT_EQ(Events(), (std::vector<std::string>{"msg: Ошибка в данных!"}));
}

TEST_F(StatsSheet, TheDivisorBelowAHexadecimalLineDoesNothing) {
    Type(0, "<#16>", "C");
    Type(1, "<#16>", "12");
    EXPECT_EQ(Apply(2, "nod_f"), "");
    // The line still has the code of its notation, so it has not become a result line.
    EXPECT_EQ(Line(2).OpCode, "<#16>");
}

// Finding the maximum rewrites the operands in rising order, which puts the largest right above
// the result. "1 234" also loses its separator, as the values are written anew.
TEST_F(StatsSheet, MaximumAndMinimumSortTheBlock) {
    TypeDecimals(0, {"3", "1 234", "2"});
    EXPECT_EQ(Apply(3, "max_f"), "1234");
    EXPECT_EQ(Line(0).ValueEdit.text, "2");
    EXPECT_EQ(Line(1).ValueEdit.text, "3");
    EXPECT_EQ(Line(2).ValueEdit.text, "1234");
    EXPECT_EQ(Line(3).Notation, "<#10>");
    EXPECT_TRUE(Line(3).ValueEdit.readOnly);
}

// The minimum sorts the other way, so again the wanted value ends up last in the block.
TEST_F(StatsSheet, MinimumSortsDescending) {
    TypeDecimals(0, {"3", "1 234", "2"});
    EXPECT_EQ(Apply(3, "min_f"), "2");
    EXPECT_EQ(Line(0).ValueEdit.text, "1234");
    EXPECT_EQ(Line(1).ValueEdit.text, "3");
    EXPECT_EQ(Line(2).ValueEdit.text, "2");
}

TEST_F(StatsSheet, NotesFollowTheirValues) {
    TypeDecimals(0, {"3", "1 234", "2"});
    sheet.InputLines[0].NoteText = "three";
    sheet.InputLines[1].NoteText = "big";
    sheet.InputLines[2].NoteText = "two";
    // A note has to move with its value, or it would describe a different number after the sort.
    Apply(3, "max_f");
    EXPECT_EQ(Line(0).NoteText, "two");
    EXPECT_EQ(Line(1).NoteText, "three");
    EXPECT_EQ(Line(2).NoteText, "big");
}

// Values of other notations are compared by their value and written in the notation of the line they
// land on; a value that cannot be read keeps its line.
TEST_F(StatsSheet, MixedNotationsAndUnreadableValues) {
    Type(0, "<#16>", "FF");
    TypeDecimals(1, {"-", "3", "1000"});
    // FF is 255, so the readable values sort to 3, 255, 1000. The "-" holds its place at index 1,
    // and the others fill indexes 0, 2 and 3. The 255 lands on a decimal line and is written there
    // as "255".
    EXPECT_EQ(Apply(4, "max_f"), "1000");
    EXPECT_EQ(Line(0).ValueEdit.text, "3");
    EXPECT_EQ(Line(1).ValueEdit.text, "-");
    EXPECT_EQ(Line(2).ValueEdit.text, "255");
    EXPECT_EQ(Line(3).ValueEdit.text, "1000");
}

TEST_F(StatsSheet, AValueThatCannotBeWrittenInItsNewLineChangesNothing) {
    Type(0, "<#16>", "FF");
    TypeDecimals(1, {"0.5"});
    // 0.5 is smaller than 255 and would have to move to the hexadecimal line, where it cannot be
    // written. The whole sort is then given up, so no value is lost halfway, and one event reports
    // it.
    Apply(2, "max_f");
    EXPECT_EQ(Line(0).ValueEdit.text, "FF");
    EXPECT_EQ(Line(1).ValueEdit.text, "0.5");
    EXPECT_EQ(Events().size(), 1u);
}

} // namespace
