// The calendar of the date calculations: month lengths, the day check, reading a date value, and the
// counts of days, weekdays and months between two dates. Dates are whole days of the Gregorian calendar
// (std::chrono's civil calendar); no locale is consulted.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvik {

// The separator between the parts of a date in a value: «15`03`2024».
inline constexpr char kDateValueSeparator = '`';
// The separator of the program's own date form, to which a value's separators are turned before the
// day check and the reading: «15.03.2024» (day, month, year).
inline constexpr char kDateSeparator = '.';

// The date mode selector of the toolbar, index 0 to 10.
enum class DateMode {
    Days = 0,
    WorkingDays = 1,
    Weekend = 2,
    Mondays = 3,
    Tuesdays = 4,
    Wednesdays = 5,
    Thursdays = 6,
    Fridays = 7,
    Saturdays = 8,
    Sundays = 9,
    Months = 10,
};

// Days of a month: 31 for months 1, 3, 5, 7, 8, 10, 12; 30 for 4, 6, 9, 11; for month 2, 29 when the
// year is not 0 and is a Gregorian leap year, else 28. Outside 1 to 12: 30 for odd months from 9 up and
// even months below 8, else 31.
std::uint16_t MonthLength(int month, int year);

// The day check of a date text in the program's own form (separator kDateSeparator): false when the day
// exceeds the length of its month (the year counts only for February). Fields that are no numbers pass
// here; reading the date reports them.
bool DateDayValid(std::string_view dateText);

// A date value with "`" turned to the program's separator: «15`03`2024» -> «15.03.2024».
std::string ToDateText(std::string_view value);

// Reads a date text in the program's own form (day, month, year; the year 1 to 9999). Nothing when the
// text is not a valid date (a month above 12, a missing field, a day beyond its month, other
// characters).
std::optional<std::chrono::sys_days> ReadDate(std::string_view dateText);

// The number of days d with from < d <= to whose ISO weekday matches the mode (1 Monday to Friday,
// 2 Saturday or Sunday, 3 to 7 Monday to Friday one by one, 8 Saturday, 9 Sunday); 0 when to is before
// from or the mode counts no weekday.
std::int64_t CountPeriodDays(int mode, std::chrono::sys_days from, std::chrono::sys_days to);

// The count of one pair of dates (first, second as read) in the given mode; includeFirstDay is the
// setting date_check.
double CountDatePair(int mode, std::chrono::sys_days first, std::chrono::sys_days second,
                     bool includeFirstDay);

} // namespace zorvik
