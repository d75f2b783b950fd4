// Placeholder body: data files are not built yet; "<#fdata>" does nothing.
#include "engine/data_file.h"

namespace zorvik {

bool ApplyDataFileChoice(Session&, std::string_view) { return false; }

}  // namespace zorvik
