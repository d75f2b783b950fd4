// Date counts of a block of date lines.
#include "sheet/core/dates.h"

#include "support/test_functions_fixture.h"

namespace {

using zorvik::testing_functions::SheetTest;

struct DateSheetCase {
    const char* name;
    std::vector<std::string> dates;
    // The cases below use 0 for all days, 1 for working days, 2 for weekend days, 3 for Mondays, 9
    // for Sundays and 10 for months.
    int mode;
    bool includeFirstDay;
    const char* expected;
};

class DatesOnTheSheet : public SheetTest, public ::testing::WithParamInterface<DateSheetCase> {};

// Line indices start at 0 here, so a block of n dates fills 0 to n-1 and the operation goes on
// index n. Mode and first-day switch have to be set before Apply, which computes the count at
// once.
TEST_P(DatesOnTheSheet, CountOfThePairs) {
    const auto& c = GetParam();
    for (std::size_t k = 0; k < c.dates.size(); ++k)
        Type(static_cast<std::uint16_t>(k), "<#date>", c.dates[k]);
    sheet.Args.dateMode = c.mode;
    settings.date_check = c.includeFirstDay;
    const auto at = static_cast<std::uint16_t>(c.dates.size());
    EXPECT_EQ(Apply(at, "date_f"), c.expected);
    // The result line takes on the notation of its block, although it holds a count and not a
    // date.
    EXPECT_EQ(Line(at).Notation, "<#date>");
}

// March 2024 runs from a Friday to a Sunday, which gives 5 Saturdays, 5 Sundays and 4 Mondays. A
// backwards pair is counted with its sign first: -5 days plus 1 for the first day is -4, shown as
// 4.
const DateSheetCase kDateCases[] = {
    {"DaysWithFirstDay", {"01`03`2024", "31`03`2024"}, 0, true, "31"},
    {"DaysWithoutFirstDay", {"01`03`2024", "31`03`2024"}, 0, false, "30"},
    {"WorkingDays", {"05`03`2024", "08`03`2024"}, 1, true, "4"},
    {"WorkingDaysWithoutFirstDay", {"05`03`2024", "08`03`2024"}, 1, false, "3"},
    {"WeekendDays", {"01`03`2024", "31`03`2024"}, 2, true, "10"},
    {"Sundays", {"01`03`2024", "31`03`2024"}, 9, true, "5"},
    {"Mondays", {"01`03`2024", "31`03`2024"}, 3, true, "4"},
    {"Months", {"01`01`2024", "31`01`2024"}, 10, true, "1"},
    {"MonthsWithoutFirstDay", {"01`01`2024", "31`01`2024"}, 10, false, "0"},
    {"TwoPairsAdd", {"01`03`2024", "31`03`2024", "01`04`2024", "30`04`2024"}, 0, true, "61"},
    {"UnpairedLastDateAddsNothing", {"01`03`2024", "31`03`2024", "01`04`2024"}, 0, true, "31"},
    {"LeapDayAccepted", {"29`02`2024", "01`03`2024"}, 0, true, "2"},
    {"BackwardsWithFirstDay", {"10`03`2024", "05`03`2024"}, 0, true, "4"},
    {"BackwardsWithoutFirstDay", {"10`03`2024", "05`03`2024"}, 0, false, "5"},
    {"BackwardsWeekdays", {"10`03`2024", "05`03`2024"}, 1, true, "0"},
    {"ThousandDays", {"01`01`2000", "27`09`2002"}, 0, true, "1001"},
};

INSTANTIATE_TEST_SUITE_P(Dates, DatesOnTheSheet, ::testing::ValuesIn(kDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

class DateSheet : public SheetTest {};

// A day that its month lacks still lets the evaluation finish, with 0 as the count and a message.
TEST_F(DateSheet, ADayBeyondItsMonthIsADataErrorAndZero) {
    Type(0, "<#date>", "29`02`2023");
    Type(1, "<#date>", "01`03`2023");
    EXPECT_EQ(Apply(2, "date_f"), "0");
    EXPECT_EQ(Events(), (std::vector<std::string>{"message: Ошибка в данных!"}));
}

// A month of 13 ends the evaluation with an error instead, so the line stays without text. The
// error quotes the date with points for the typed separators.
TEST_F(DateSheet, AMonthAboveTwelveIsAConversionFault) {
    Type(0, "<#date>", "01`13`2024");
    Type(1, "<#date>", "01`03`2024");
    EXPECT_EQ(Apply(2, "date_f"), "");
    EXPECT_EQ(Events(), (std::vector<std::string>{"error: '01.13.2024' is not a valid date"}));
}

TEST_F(DateSheet, AMissingFieldIsAConversionFault) {
    Type(0, "<#date>", "01`03");
    Type(1, "<#date>", "01`03`2024");
    Apply(2, "date_f");
    EXPECT_EQ(Events(), (std::vector<std::string>{"error: '01.03' is not a valid date"}));
}

// An excluded line does not shift the pairs: the first and the third date make the pair.
TEST_F(DateSheet, AnExcludedLineDoesNotShiftThePairs) {
    Type(0, "<#date>", "01`03`2024");
    Type(1, "<#date>", "15`03`2024");
    Type(2, "<#date>", "31`03`2024");
    // 1 to 15 March is the only pair so far; the third date has no partner.
    EXPECT_EQ(Apply(3, "date_f"), "15");
    sheet.InputLines[1].Marked = false;
    sheet.CurLineIndex = 1;
    zorvik::ReevaluateDependants(session);
    EXPECT_EQ(Line(3).ValueEdit.text, "31");
}

TEST_F(DateSheet, ANewModeCountsAtTheNextEvaluation) {
    Type(0, "<#date>", "01`03`2024");
    Type(1, "<#date>", "31`03`2024");
    EXPECT_EQ(Apply(2, "date_f"), "31");
    sheet.Args.dateMode = 9;
    // Re-evaluation starts from the current line, so an operand of the count must be current.
    sheet.CurLineIndex = 1;
    zorvik::ReevaluateDependants(session);
    EXPECT_EQ(Line(2).ValueEdit.text, "5");
}

} // namespace
