// The digit-group settings of the five base notations, taken from TSettings in one place.
#pragma once

#include <string>

namespace zorvik {

struct TSettings;

namespace detail {

struct DigitGroups {
    std::string separator[5];  // razdel0 … razdel4 (binary, base 7, octal, decimal, hexadecimal)
    int size[5] = {0, 0, 0, 0, 0};  // triad0 … triad4
};

DigitGroups DigitGroupsOf(const TSettings& settings);

// Index 0 … 4 of the first of "#01", "#7", "#8", "#10", "#16" the marker contains, -1 for none.
int GroupIndex(std::string_view notation);

}  // namespace detail
}  // namespace zorvik
