/*
 * Cuts a digit string into groups from its right end, joins them again, and supplies the key
 * filter and fixed geometry of the window that edits them. LoadByteView and ByteViewTransfer agree
 * that index 0 is the lowest group, so the transfer walks the array backwards to restore reading
 * order. The rectangles build on one another, from label to edit to buttons.
 */
#include "windows/core/byte_view.h"

namespace zorvik {

int ByteGroupSize(int triad0) {
    return triad0 >= 1 ? triad0 : 4;
}

bool LoadByteView(std::string_view value, std::string_view separator, int groupSize, ByteGroups& groups) {
    if (value.empty()) return false;
    std::string digits;
    if (separator.empty()) {
        digits = value;
    } else {
        for (size_t i = 0; i < value.size();) {
            if (value.substr(i, separator.size()) == separator) {
                i += separator.size();
            } else {
                digits += value[i++];
            }
        }
    }
    const int n = static_cast<int>(digits.size());
    // A value made only of separators ends here, before any group has been touched.
    if (n == 0) return false;
    const int g = ByteGroupSize(groupSize);
    // A value shorter than one group becomes a single group of its own length, which makes r zero
    // below.
    int w = g < n ? g : n;
    int count = g < n ? n / g : 1;
    const int r = n % w;
    if (r != 0) ++count;
    int p = w - 1;
    for (int k = 0; k < count && k < kByteGroups; ++k) {
        // The w characters starting at position n − p (1-based).
        const int start = n - p - 1;
        groups[static_cast<std::size_t>(k)] =
            digits.substr(static_cast<std::size_t>(start < 0 ? 0 : start), static_cast<std::size_t>(w));
        // Sets the width for the next pass; only the topmost group takes the remainder. Ten digits
        // in fours give count 3 and r 2, with starts 6, 2 and 0 and widths 4, 4 and 2.
        w = (r == 0 || k + 1 < count - 1) ? g : r;
        p += w;
    }
    // The groups above the value are emptied: digits left there from a longer value loaded before
    // would otherwise be put in front of this one by the next transfer.
    for (int k = count; k < kByteGroups; ++k)
        groups[static_cast<std::size_t>(k)].clear();
    return true;
}

std::string ByteViewTransfer(const ByteGroups& groups) {
    std::string text;
    for (int k = kByteGroups - 1; k >= 0; --k)
        text += groups[static_cast<std::size_t>(k)];
    return text;
}

ByteKeyAction ByteViewKey(int f, char32_t key) {
    switch (key) {
    case U'0':
    case U'1':
    case 8:
    case 9:
        return ByteKeyAction::Pass;
    case U'+':
        return f < kByteGroups - 1 ? ByteKeyAction::FocusNext : ByteKeyAction::Drop;
    case U'-':
        return f > 0 ? ByteKeyAction::FocusPrevious : ByteKeyAction::Drop;
    default:
        return ByteKeyAction::Drop;
    }
}

ByteRect ByteLabelRect(int k) {
    // Counting down from 15 puts the highest group at the top left: k = 15 gives row 0, column 0,
    // and k = 0 gives row 3, column 3.
    const int row = (kByteGroups - 1 - k) / 4;
    const int column = (kByteGroups - 1 - k) % 4;
    return {57 * column, 2 + 24 * row, 21, 20};
}

ByteRect ByteEditRect(int k) {
    const ByteRect label = ByteLabelRect(k);
    return {label.left + label.width + 2, label.top, 34, 20};
}

ByteRect ByteTransferButtonRect() {
    // Group 3 opens the bottom row, so the buttons line up under its edit, at left 23 and top 98.
    const ByteRect label = ByteLabelRect(3);
    return {ByteEditRect(3).left, label.top + 24, 90, 20};
}

ByteRect ByteCloseButtonRect() {
    const ByteRect transfer = ByteTransferButtonRect();
    return {transfer.left + transfer.width + 5, transfer.top, 90, 20};
}

ByteRect ByteViewWindowRect(int mainLeft, int mainTop) {
    return {mainLeft - 50, mainTop + 40, 234, 120};
}

std::string ByteLabelText(int k) {
    return std::to_string(k) + "-";
}

} // namespace zorvik
