// The built-in table of the replaceable texts (defined in lang_table.cpp).
#pragma once

#include <cstddef>

#include "config/core/lang.h"

namespace zorvik {

constexpr std::size_t kLangTableSize = 211;
extern const LangEntry kLangTable[kLangTableSize];

} // namespace zorvik
