// Placeholder bodies: the calculation file is not built yet; saving and loading do nothing.
#include "config/core/calc_file.h"

namespace zorvik {

bool SaveCalculation(Session&, bool) {
    return false;
}
void OpenCalculation(Session&) {}

} // namespace zorvik
