// Placeholder bodies: percentages, means, GCD/LCM and maximum/minimum are not built yet; their codes give
// no result.
#include "engine/stats.h"

namespace zorvik {

bool StatsStep(Session&, std::string_view, double, bool&, double&) { return false; }
bool StatsFinal(Session&, std::string_view, double&) { return false; }
bool ApplyGcdLcm(Session&, std::string_view) { return false; }
bool ApplyMaxMin(Session&, std::string_view) { return false; }

}  // namespace zorvik
