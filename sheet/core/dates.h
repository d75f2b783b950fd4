// Date calculations: the date step of the block walk ("date_f").
#pragma once

#include "engine/dates_calendar.h"
#include "sheet/core/session.h"

#include <cstdint>
#include <string>

namespace zorvik {

// The pairing state of one walk over a block of dates.
struct DateWalk {
    int walked = 0;        // lines walked since the last completed pair
    std::string firstDate; // the first date of the pair being read
};

enum class DateStepResult {
    Next,        // go on with the next line
    EndWithZero, // the block's result becomes 0 and the walk ends
};

// One operand line of a "date_f" walk: `value` is the line's value text; adds the pair's count to acc.
DateStepResult DateStep(Session& s, DateWalk& walk, const std::string& value, double& acc);

} // namespace zorvik
