// The catalogue of the pictures compiled into the program: every name with the size of its stored image
// and whether it has the pressed ("_p") and hover ("_s") variants of a picture button.
//
// Standard C++ only, so the picture generator in tools/ builds from the same table as the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

struct PictureEntry {
    std::string_view name; // the base name, as stored (ASCII letters, digits, "_")
    int width;
    int height;
    bool threeStates; // true: name + "_p" (pressed) and name + "_s" (hover) exist with the same size
};

// The base pictures, one entry per base name, in catalogue order.
const std::vector<PictureEntry>& PictureCatalogue();

// Every stored picture name: each base followed, for a three-state base, by its "_p" and "_s" names.
std::vector<std::string> AllPictureNames();

// The suffixes of the pressed and hover variants of a picture button.
inline constexpr std::string_view kPressedSuffix = "_p";
inline constexpr std::string_view kHoverSuffix = "_s";

} // namespace zorvik
