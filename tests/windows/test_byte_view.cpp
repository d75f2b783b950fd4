/*
 * Checks the functions behind a view that shows a binary number as sixteen groups of digits, with
 * the lowest digits in group 0. Loading cuts a text into groups from the right, and a transfer
 * joins them again from the highest group down, so the two undo each other for a value that fits.
 * The remaining tests pin down which keys a group's edit accepts and where the labels, edits and
 * buttons stand.
 */
#include "windows/core/byte_view.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using zorvik::ByteGroups;
using zorvik::ByteKeyAction;

// The separators are dropped first, which leaves 1011011001. Cutting fours from the right gives
// 1001 and 1101, and the two digits left over go unpadded into group 2.
TEST(ByteViewLoad, TenDigitsFillThreeGroupsFromTheRight) {
    ByteGroups groups;
    ASSERT_TRUE(zorvik::LoadByteView("10 1101 1001", " ", 4, groups));
    EXPECT_EQ(groups[0], "1001");
    EXPECT_EQ(groups[1], "1101");
    EXPECT_EQ(groups[2], "10");
    for (int k = 3; k < 16; ++k)
        EXPECT_EQ(groups[k], "");
}

TEST(ByteViewLoad, ThreeDigitsStayInGroupZero) {
    ByteGroups groups;
    ASSERT_TRUE(zorvik::LoadByteView("101", " ", 4, groups));
    EXPECT_EQ(groups[0], "101");
    EXPECT_EQ(groups[1], "");
}

TEST(ByteViewLoad, SeventyDigitsShowTheLastSixtyFour) {
    std::string digits;
    // A pattern that repeats every 3 digits makes neighbouring groups of 4 differ, so a group
    // shifted by one place is noticed.
    for (int i = 0; i < 70; ++i)
        digits += (i % 3 == 0) ? '1' : '0';
    ByteGroups groups;
    ASSERT_TRUE(zorvik::LoadByteView(digits, " ", 4, groups));
    // Sixteen groups of 4 hold 64 digits, so the first 6 of the 70 are lost: group 0 starts at
    // digit 66 and group 15 at digit 6.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(groups[k], digits.substr(70 - 4 * (k + 1), 4)) << k;
}

TEST(ByteViewLoad, WholeGroupsAndOtherSeparators) {
    ByteGroups groups;
    ASSERT_TRUE(zorvik::LoadByteView("1111'0000", "'", 4, groups));
    EXPECT_EQ(groups[0], "0000");
    EXPECT_EQ(groups[1], "1111");
    ASSERT_TRUE(zorvik::LoadByteView("1100110", " ", 3, groups));
    EXPECT_EQ(groups[0], "110");
    EXPECT_EQ(groups[1], "100");
    EXPECT_EQ(groups[2], "1");
}

TEST(ByteViewLoad, EmptyValuesChangeNothingAndAShorterValueEmptiesTheGroupsAbove) {
    ByteGroups groups;
    groups[0] = "keep";
    groups[5] = "0101";
    // A text of nothing but separators counts as empty too: both calls return false and leave the
    // old groups alone.
    EXPECT_FALSE(zorvik::LoadByteView("", " ", 4, groups));
    EXPECT_FALSE(zorvik::LoadByteView("   ", " ", 4, groups));
    EXPECT_EQ(groups[0], "keep");
    // Loading has to clear group 5 as well, or the transfer below would give 010111 instead of 11.
    ASSERT_TRUE(zorvik::LoadByteView("11", " ", 4, groups));
    EXPECT_EQ(groups[0], "11");
    EXPECT_EQ(groups[5], "");
    EXPECT_EQ(zorvik::ByteViewTransfer(groups), "11"); // a transfer gives the value back unchanged
}

TEST(ByteViewLoad, AGroupSizeOfZeroActsAsFour) {
    ByteGroups groups;
    ASSERT_TRUE(zorvik::LoadByteView("110011", " ", 0, groups));
    EXPECT_EQ(groups[0], "0011");
    EXPECT_EQ(groups[1], "11");
}

TEST(ByteViewTransfer, JoinsTheGroupsFromTheHighest) {
    ByteGroups groups;
    groups[0] = "1001";
    groups[1] = "1101";
    groups[2] = "10";
    EXPECT_EQ(zorvik::ByteViewTransfer(groups), "1011011001");
    // An empty group in the middle leaves no gap and no zeros, so 10 and 1001 join directly.
    groups[1] = "";
    EXPECT_EQ(zorvik::ByteViewTransfer(groups), "101001");
    EXPECT_EQ(zorvik::ByteViewTransfer(ByteGroups{}), "");
}

// One key typed into the edit of group `edit`, with what the filter must answer.
struct KeyCase {
    const char* name;
    int edit;
    char32_t key;
    ByteKeyAction action;
};

// Test names and failure messages show the case by its name.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class ByteKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ByteKeys, KeyFilterOfTheGroupEdits) {
    EXPECT_EQ(zorvik::ByteViewKey(GetParam().edit, GetParam().key), GetParam().action);
}

// Plus moves to the next higher group and minus to the next lower one. At the ends there is no
// such neighbour, so minus in group 0 and plus in group 15 are dropped.
INSTANTIATE_TEST_SUITE_P(Keys, ByteKeys,
                         ::testing::Values(KeyCase{"Zero", 4, U'0', ByteKeyAction::Pass},
                                           KeyCase{"One", 4, U'1', ByteKeyAction::Pass},
                                           KeyCase{"Backspace", 4, 8, ByteKeyAction::Pass},
                                           KeyCase{"Tab", 4, 9, ByteKeyAction::Pass},
                                           KeyCase{"Two", 4, U'2', ByteKeyAction::Drop},
                                           KeyCase{"Letter", 4, U'a', ByteKeyAction::Drop},
                                           KeyCase{"MinusInZero", 0, U'-', ByteKeyAction::Drop},
                                           KeyCase{"PlusInFifteen", 15, U'+', ByteKeyAction::Drop},
                                           KeyCase{"MinusInFifteen", 15, U'-', ByteKeyAction::FocusPrevious},
                                           KeyCase{"PlusInThree", 3, U'+', ByteKeyAction::FocusNext}),
                         [](const auto& info) { return std::string(info.param.name); });

// Group k stands in row (15 - k) / 4 and column (15 - k) % 4. Group 0 is thus in row 3, and with
// rows 24 apart its top is 2 + 3 * 24.
TEST(ByteViewLayout, FourGroupsARowFromFifteenDown) {
    // Group 15 at the top left, group 0 at the bottom right.
    EXPECT_EQ(zorvik::ByteLabelRect(15).left, 0);
    EXPECT_EQ(zorvik::ByteLabelRect(15).top, 2);
    EXPECT_EQ(zorvik::ByteLabelRect(12).left, 171);
    EXPECT_EQ(zorvik::ByteLabelRect(0).top, 2 + 72);
    EXPECT_EQ(zorvik::ByteLabelRect(0).left, 171);
    // Group 4 (after "+" in group 3) stands one row up at the right.
    EXPECT_EQ(zorvik::ByteLabelRect(4).top, zorvik::ByteLabelRect(3).top - 24);
    EXPECT_EQ(zorvik::ByteLabelRect(4).left, 171);
    EXPECT_EQ(zorvik::ByteEditRect(3).left, 23);
    EXPECT_EQ(zorvik::ByteEditRect(3).width, 34);
    EXPECT_EQ(zorvik::ByteTransferButtonRect().left, 23);
    EXPECT_EQ(zorvik::ByteTransferButtonRect().top, 98);
    EXPECT_EQ(zorvik::ByteCloseButtonRect().left, 118);
    EXPECT_EQ(zorvik::ByteLabelText(15), "15-");
    EXPECT_EQ(zorvik::ByteViewWindowRect(300, 100).left, 250);
    EXPECT_EQ(zorvik::ByteViewWindowRect(300, 100).top, 140);
}

} // namespace
