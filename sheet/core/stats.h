// Percentages, means, GCD/LCM, maximum and minimum: steps of the block walk and branches of ApplyCode.
#pragma once

#include "sheet/core/session.h"

#include <cstdint>
#include <string_view>

namespace zorvik {

// The greatest common divisor / least common multiple of the block above the current line (0 for fewer
// than two operands or an operand that is no 16-bit integer). BlockLcm throws CalcFault for two zeros.
std::uint16_t BlockGcd(Session& s);
std::uint16_t BlockLcm(Session& s);

// Sorts the block above the current line for "max_f" (ascending) or "min_f" (descending); false for
// fewer than two operands. Values of other notations are compared by their decimal value; a value that
// cannot be read keeps its line; each line gets the value that lands on it in its own notation, and the
// notes follow their values.
bool SortBlockValues(Session& s, std::string_view code);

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

} // namespace zorvik
