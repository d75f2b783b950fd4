/*
 * Counts days, chosen weekdays or months between two dates that arrive as text. A value goes
 * through ToDateText first, because the day check and the reader split only at the program's own
 * separator; ReadDate then turns the text into a day number for CountDatePair. DateDayValid and
 * ReadDate share the splitting and digit parsing, but the check lets unreadable fields pass while
 * the reader returns nothing for them. No state is kept between calls.
 */
#include "engine/dates_calendar.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace zorvik {

namespace {

// The fields of a text split at a separator (a text without separator is one field).
std::vector<std::string_view> Fields(std::string_view text, char separator) {
    // Holds at least one element on return, even for empty text, so callers may use f[0]
    // unchecked. The views point into the caller's text and must not outlive it.
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (true) {
        const auto at = text.find(separator, from);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

// A field of decimal digits only (no sign, no blanks) as a number.
std::optional<int> Digits(std::string_view field) {
    // Nine digits at most (999999999) fit an int, so the parse below cannot overflow.
    if (field.empty() || field.size() > 9) return std::nullopt;
    int v = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    // from_chars accepts a leading minus and stops at the first non-digit, so "-5" and "12a" both
    // need these extra tests.
    if (ec != std::errc() || end != field.data() + field.size() || field.front() == '-') return std::nullopt;
    return v;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Does ISO weekday w (1 Monday ... 7 Sunday) count in the mode?
bool WeekdayCounts(int mode, unsigned w) {
    switch (mode) {
    case 1:
        return w <= 5;
    case 2:
        return w >= 6;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        return w == static_cast<unsigned>(mode - 2);
    case 8:
        return w == 6;
    case 9:
        return w == 7;
    default:
        return false;
    }
}

} // namespace

std::uint16_t MonthLength(int month, int year) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        // Year 0 means no year was given; IsLeap(0) would be true, hence the separate test.
        return (year != 0 && IsLeap(year)) ? 29 : 28;
    default:
        if ((month % 2 != 0 && month >= 9) || (month % 2 == 0 && month < 8)) return 30;
        return 31;
    }
}

bool DateDayValid(std::string_view dateText) {
    const auto f = Fields(dateText, kDateSeparator);
    const auto day = Digits(f[0]);
    const auto month = f.size() > 1 ? Digits(f[1]) : std::nullopt;
    if (!day || !month) return true;
    int year = 0;
    if (*month == 2) {
        const auto y = f.size() > 2 ? Digits(f[2]) : std::nullopt;
        if (!y) return true;
        year = *y;
    }
    return *day <= MonthLength(*month, year);
}

std::string ToDateText(std::string_view value) {
    std::string r(value);
    for (char& c : r)
        if (c == kDateValueSeparator) c = kDateSeparator;
    return r;
}

std::optional<std::chrono::sys_days> ReadDate(std::string_view dateText) {
    const auto f = Fields(dateText, kDateSeparator);
    if (f.size() != 3) return std::nullopt;
    const auto d = Digits(f[0]);
    const auto m = Digits(f[1]);
    const auto y = Digits(f[2]);
    if (!d || !m || !y || *y < 1 || *y > 9999 || *m < 1 || *m > 12 || *d < 1) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{*y},
                                          std::chrono::month{static_cast<unsigned>(*m)},
                                          std::chrono::day{static_cast<unsigned>(*d)}};
    // Checks the day against its month and year: 29.02.2024 is read, 29.02.2023 gives nothing.
    if (!ymd.ok()) return std::nullopt;
    return std::chrono::sys_days{ymd};
}

std::int64_t CountPeriodDays(int mode, std::chrono::sys_days from, std::chrono::sys_days to) {
    if (to <= from) return 0;
    const std::int64_t total = (to - from).count();
    std::int64_t perWeek = 0;
    for (unsigned w = 1; w <= 7; ++w)
        if (WeekdayCounts(mode, w)) ++perWeek;
    // A whole week holds each weekday once, so only the remainder needs a look at the calendar.
    // Working days from Friday 01.03.2024 to Monday 11.03.2024: 10 days, one week gives 5, and of
    // the remaining Monday, Sunday and Saturday one counts, 6 in all.
    std::int64_t count = total / 7 * perWeek;
    // The days left over after the whole weeks: the last (total mod 7) days of the period.
    const std::int64_t rest = total % 7;
    for (std::int64_t k = 0; k < rest; ++k) {
        const std::chrono::sys_days d = to - std::chrono::days{k};
        if (WeekdayCounts(mode, std::chrono::weekday{d}.iso_encoding())) ++count;
    }
    return count;
}

double CountDatePair(int mode, std::chrono::sys_days first, std::chrono::sys_days second,
                     bool includeFirstDay) {
    // CountPeriodDays leaves out its start, so moving the start back a day brings the first date
    // into the count.
    const std::chrono::sys_days from = includeFirstDay ? first - std::chrono::days{1} : first;
    const double span = std::fabs(static_cast<double>((second - from).count()));
    if (mode == static_cast<int>(DateMode::Days)) return span;
    // Months are average lengths of 30.4375 days, not calendar months: 365 days give 11, 366 give
    // 12.
    if (mode == static_cast<int>(DateMode::Months)) {
        // Half a millisecond guards the division against a span just below a whole month.
        return std::trunc((span + 0.5 / 86400000.0) / 30.4375);
    }
    return static_cast<double>(CountPeriodDays(mode, from, second));
}

} // namespace zorvik
