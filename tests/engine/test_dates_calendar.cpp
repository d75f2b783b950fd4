/*
 * Checks calendar rules and the counts taken over a period of two dates. Text first passes the
 * check of the day against its month, which objects only to a day it can judge, and ReadDate then
 * refuses whatever is no date. CountDatePair turns a mode from 0 to 10 and two dates into a number
 * of days, weekdays or months. Most expected counts come from March 2024, which begins on a Friday
 * and ends on a Sunday. A walk over single days confirms the weekday modes for longer spans.
 */
#include "engine/dates_calendar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono;

// Takes day, month and year in the order of the date texts. The conversion to sys_days does not
// refuse an impossible day, so callers must pass real dates.
sys_days Day(int d, unsigned m, int y) {
    return sys_days{year{y} / month{m} / day{static_cast<unsigned>(d)}};
}

// 1900 is divisible by 100 but not by 400 and has no leap day; 2000 has one. A month outside 1 to
// 12 is not refused but follows the alternation of long and short months: from 8 on the even ones
// are long, so 14 gives 31 and 13 gives 30.
TEST(MonthLength, GregorianLengthsAndTheRuleOutsideTheYear) {
    EXPECT_EQ(zorvik::MonthLength(1, 2023), 31);
    EXPECT_EQ(zorvik::MonthLength(4, 2023), 30);
    EXPECT_EQ(zorvik::MonthLength(2, 2023), 28);
    EXPECT_EQ(zorvik::MonthLength(2, 2024), 29);
    EXPECT_EQ(zorvik::MonthLength(2, 1900), 28);
    EXPECT_EQ(zorvik::MonthLength(2, 2000), 29);
    EXPECT_EQ(zorvik::MonthLength(2, 0), 28);
    EXPECT_EQ(zorvik::MonthLength(13, 2024), 30);
    EXPECT_EQ(zorvik::MonthLength(14, 2024), 31);
    EXPECT_EQ(zorvik::MonthLength(0, 2024), 30);
}

struct DayCheckCase {
    const char* name;
    const char* text;
    bool valid;
};

class DayCheck : public testing::TestWithParam<DayCheckCase> {};

TEST_P(DayCheck, DayAgainstItsMonth) {
    EXPECT_EQ(zorvik::DateDayValid(GetParam().text), GetParam().valid) << GetParam().text;
}

// False means only that a readable day does not fit its month. Unreadable or missing parts give
// true, so a true result alone does not make the text a date.
const DayCheckCase kDayChecks[] = {
    {"Feb29OfCommonYear", "29.02.2023", false},
    {"Feb29OfLeapYear", "29.02.2024", true},
    {"April31", "31.04.2024", false},
    {"March31", "31.03.2024", true},
    {"UnreadableMonthIsLeftToTheReading", "31.xx.2024", true},
    {"MissingFieldIsLeftToTheReading", "31", true},
};

INSTANTIATE_TEST_SUITE_P(Dates, DayCheck, testing::ValuesIn(kDayChecks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadDate, ReadsDayMonthYearAndRefusesWhatIsNoDate) {
    EXPECT_EQ(zorvik::ReadDate("15.03.2024"), Day(15, 3, 2024));
    EXPECT_EQ(zorvik::ToDateText("15`03`2024"), "15.03.2024");
    // Each text breaks one rule, such as a fourth field, day 0, a negative year or a blank inside
    // a field; 30.02.2024 has three readable numbers and fails only on the length of the month.
    for (const char* bad : {"15.13.2024", "15.03", "", "15.03.2024.1", "a.03.2024", "0.03.2024", "30.02.2024",
                            "15.03.-5", "15 .03.2024"})
        EXPECT_FALSE(zorvik::ReadDate(bad).has_value()) << bad;
}

struct PairCase {
    const char* name;
    int mode;
    sys_days first;
    sys_days second;
    bool includeFirstDay;
    double expected;
};

class DatePairs : public testing::TestWithParam<PairCase> {};

TEST_P(DatePairs, CountsOfAPeriod) {
    const auto& c = GetParam();
    EXPECT_EQ(zorvik::CountDatePair(c.mode, c.first, c.second, c.includeFirstDay), c.expected);
}

// The first day adds 1 to the signed difference before the sign is dropped: from 10 to 5 March
// that is -5 + 1 = -4, so 4 days, and 5 without it. Weekday modes give 0 for a backward period.
// The 262 working days of 2024 are 52 weeks of 5 plus Monday 30 and Tuesday 31 December.
const PairCase kPairs[] = {
    {"DaysOfMarchWithFirstDay", 0, Day(1, 3, 2024), Day(31, 3, 2024), true, 31},
    {"DaysOfMarchWithoutFirstDay", 0, Day(1, 3, 2024), Day(31, 3, 2024), false, 30},
    {"WorkingDaysTuesdayToFriday", 1, Day(5, 3, 2024), Day(8, 3, 2024), true, 4},
    {"WorkingDaysWithoutTheTuesday", 1, Day(5, 3, 2024), Day(8, 3, 2024), false, 3},
    {"WeekendDaysOfMarch", 2, Day(1, 3, 2024), Day(31, 3, 2024), true, 10},
    {"SundaysOfMarch", 9, Day(1, 3, 2024), Day(31, 3, 2024), true, 5},
    {"MondaysOfMarch", 3, Day(1, 3, 2024), Day(31, 3, 2024), true, 4},
    {"FridaysOfMarch", 7, Day(1, 3, 2024), Day(31, 3, 2024), true, 5},
    {"SaturdaysOfMarch", 8, Day(1, 3, 2024), Day(31, 3, 2024), true, 5},
    {"MonthsOfJanuaryWithFirstDay", 10, Day(1, 1, 2024), Day(31, 1, 2024), true, 1},
    {"MonthsOfJanuaryWithoutFirstDay", 10, Day(1, 1, 2024), Day(31, 1, 2024), false, 0},
    {"BackwardsDaysWithFirstDay", 0, Day(10, 3, 2024), Day(5, 3, 2024), true, 4},
    {"BackwardsDaysWithoutFirstDay", 0, Day(10, 3, 2024), Day(5, 3, 2024), false, 5},
    {"BackwardsWeekdaysAreNone", 1, Day(10, 3, 2024), Day(5, 3, 2024), true, 0},
    {"WorkingDaysOfALeapYear", 1, Day(1, 1, 2024), Day(31, 12, 2024), true, 262},
    {"MonthsOfAYear", 10, Day(1, 1, 2023), Day(31, 12, 2023), true, 11},
};

INSTANTIATE_TEST_SUITE_P(Modes, DatePairs, testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

// The count of weekdays agrees with walking the days one by one.
TEST(CountPeriodDays, AgreesWithADayByDayWalk) {
    const sys_days base = Day(27, 2, 2023);
    for (int mode = 1; mode <= 9; ++mode) {
        // Spans on both sides of one and two whole weeks, where a count by weeks plus a remainder
        // can slip, and one of about 300 years.
        for (int span : {0, 1, 2, 3, 5, 6, 7, 8, 13, 14, 15, 29, 30, 31, 366, 109573}) {
            std::int64_t walked = 0;
            // Starting at 1 leaves out the base day and includes the last one, which is the
            // interval CountPeriodDays must use.
            for (int k = 1; k <= span; ++k) {
                const unsigned w = weekday{base + days{k}}.iso_encoding();
                // ISO numbers run from Monday 1 to Sunday 7, so modes 3 to 7 are Monday to Friday
                // after subtracting 2.
                const bool counts = mode == 1   ? w <= 5
                                    : mode == 2 ? w >= 6
                                    : mode <= 7 ? w == unsigned(mode - 2)
                                    : mode == 8 ? w == 6
                                                : w == 7;
                walked += counts;
            }
            EXPECT_EQ(zorvik::CountPeriodDays(mode, base, base + days{span}), walked) << mode << " " << span;
        }
    }
}

} // namespace
