// Placeholder bodies: the functions of one value are not built yet; their codes do nothing.
#include "engine/functions.h"

namespace zorvik {

bool ApplyTruncFrac(Session&, std::string_view) { return false; }
bool ApplyConstant(Session&, std::string_view) { return false; }
bool ApplyOneValueFunction(Session&, std::string_view) { return false; }

}  // namespace zorvik
