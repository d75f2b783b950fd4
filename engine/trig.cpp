// Placeholder body: the trigonometric functions are not built yet; their codes do nothing.
#include "engine/trig.h"

namespace zorvik {

bool ApplyTrigFunction(Session&, std::string_view) { return false; }

}  // namespace zorvik
