// Percentages, means, GCD/LCM, maximum and minimum: steps of the block walk and branches of ApplyCode.
#pragma once

#include "sheet/core/session.h"

#include <string_view>

namespace zorvik {

// One operand of "sredar_f", "sredge_f", "procsv_f", "procvn_f", "procno_f", "procent_f" inside
// EvaluateBlock: `first` is true for the first value read (the step clears it). Returns false when this
// build has no such step (the block then gives no result).
bool StatsStep(Session& s, std::string_view code, double value, bool& first, double& acc);
// The final step after the walk (mean, root or percentage). Returns false when not available.
bool StatsFinal(Session& s, std::string_view code, double& acc);

// "nod_f", "nok_f" on the current line; returns true when ApplyCode is to complete.
bool ApplyGcdLcm(Session& s, std::string_view code);
// "max_f", "min_f" on the current line (the block, or the data file named on the line above).
bool ApplyMaxMin(Session& s, std::string_view code);

}  // namespace zorvik
