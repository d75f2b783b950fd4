// The built-in table of the replaceable texts (defined in lang_table.cpp).
#pragma once

#include <cstddef>

#include "config/core/lang.h"

namespace zorvik {

extern const LangEntry kLangTable[];
extern const std::size_t kLangTableSize;

} // namespace zorvik
