// Data files: choosing the data file of a line ("<#fdata>").
#pragma once

#include "sheet/core/session.h"

#include <string_view>

namespace zorvik {

// Acts on the current line; returns true when ApplyCode is to complete.
bool ApplyDataFileChoice(Session& s, std::string_view code);

} // namespace zorvik
