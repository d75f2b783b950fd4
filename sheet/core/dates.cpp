// The date step of the block walk: dates taken in pairs, the counts of all pairs added.
#include "sheet/core/dates.h"

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/dates_calendar.h"
#include "engine/fault.h"
#include "sheet/core/functions.h"
#include "sheet/core/sheet.h"

namespace zorvik {

namespace {

// "'15.13.2024' is not a valid date"
[[noreturn]] void ThrowInvalidDate(const std::string& text) {
    throw CalcFault("'" + text + "' is not a valid date");
}

std::chrono::sys_days ReadDateOrFault(const std::string& text) {
    const auto d = ReadDate(text);
    if (!d) ThrowInvalidDate(text);
    return *d;
}

} // namespace

DateStepResult DateStep(Session& s, DateWalk& walk, const std::string& value, double& acc) {
    // Only the lines the walk reads take part: an excluded or empty line does not shift the pairs.
    ++walk.walked;
    if (walk.walked == 1) {
        walk.firstDate = value;
        return DateStepResult::Next;
    }
    walk.walked = 0;
    const std::string second = ToDateText(value);
    const std::string first = ToDateText(walk.firstDate);
    if (!DateDayValid(second) || !DateDayValid(first)) {
        s.host.ShowMessage(s.texts.Get("soob_data_error"));
        return DateStepResult::EndWithZero;
    }
    const auto f = ReadDateOrFault(first);
    const auto d = ReadDateOrFault(second);
    acc += CountDatePair(s.sheet.Args.dateMode, f, d, s.settings.date_check);
    return DateStepResult::Next;
}

} // namespace zorvik
