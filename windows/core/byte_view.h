// The byte view's logic: splitting a binary value into sixteen digit groups, writing the groups back
// and the key filter of the group edits.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zorvik {

inline constexpr int kByteGroups = 16;
using ByteGroups = std::array<std::string, kByteGroups>; // index 0 = the lowest (rightmost) group

// The group size in force: triad0, or 4 when the setting holds no usable size.
int ByteGroupSize(int triad0);

// Fills the groups from a value text: the separator characters are removed, group 0 takes the last
// groupSize digits, group 1 those before them, and so on up to group 15; the last group takes the
// leading digits that are left. Groups above the last one filled are emptied. Returns false and
// changes nothing when the value holds no digits.
bool LoadByteView(std::string_view value, std::string_view separator, int groupSize, ByteGroups& groups);

// The digits of the groups from 15 down to 0, the empty ones left out: the new value of the line.
std::string ByteViewTransfer(const ByteGroups& groups);

enum class ByteKeyAction { Pass, FocusNext, FocusPrevious, Drop };

// A key pressed in group edit f: "0", "1", Backspace (8) and Tab (9) reach the edit; "+" moves to edit
// f + 1 and "-" to edit f − 1 (not past the ends, where they do nothing); anything else is dropped.
ByteKeyAction ByteViewKey(int f, char32_t key);

struct ByteRect {
    int left = 0, top = 0, width = 0, height = 0;
};
// Label and edit of group k: four groups a row from group 15 down to group 0.
ByteRect ByteLabelRect(int k);
ByteRect ByteEditRect(int k);
ByteRect ByteTransferButtonRect();
ByteRect ByteCloseButtonRect();
// The window: left = main left − 50, top = main top + 40, 234 × 120.
ByteRect ByteViewWindowRect(int mainLeft, int mainTop);
// "15-" … "0-".
std::string ByteLabelText(int k);

} // namespace zorvik
