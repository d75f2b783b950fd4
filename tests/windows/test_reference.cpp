/*
 * Checks the figures and texts behind two information windows, the key reference and About. For
 * the reference, the user's scale sets the font size, the font size and screen DPI set the line
 * height, and that height goes into the window's size. Both windows are placed from the main
 * window's position and grow when their content needs more room than their own smallest size.
 */
#include "windows/core/reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

struct SizeCase {
    const char* name;
    bool yesMash;
    int editUp;
    int size;
};

// Test names and failure messages show the case by its name.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class ReferenceFont : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ReferenceFont, SizeFollowsTheScale) {
    EXPECT_EQ(zorvik::ReferenceFontSize(GetParam().yesMash, GetParam().editUp), GetParam().size);
}

// The percentage is applied to the base size 8 and the change is cut toward zero before it is
// added. At -12 the change is -0.96, which becomes 0 and leaves 8; at -13 it is -1.04, which
// becomes -1 and gives 7. With the scale off, the 50 is ignored.
INSTANTIATE_TEST_SUITE_P(Scales, ReferenceFont,
                         ::testing::Values(SizeCase{"Off", false, 50, 8}, SizeCase{"Plus50", true, 50, 12},
                                           SizeCase{"Minus50", true, -50, 4},
                                           SizeCase{"Plus100", true, 100, 16},
                                           SizeCase{"Minus12TruncatesTowardZero", true, -12, 8},
                                           SizeCase{"Minus13", true, -13, 7},
                                           SizeCase{"Plus13", true, 13, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// A point is 1/72 inch, so size 8 at 96 DPI is 8 * 96 / 72 = 10.67, cut to 10, and size 12 is
// exactly 16. The left edge is 400 - 15 - 300 = 85.
TEST(ReferenceWindow, At96DpiAndSize8TheWindowIs220High) {
    const int h = zorvik::ReferenceLineHeight(8, 96);
    EXPECT_EQ(h, 10);
    const auto rect = zorvik::ReferenceWindowRect(400, 80, h);
    EXPECT_EQ(rect.left, 85);
    EXPECT_EQ(rect.top, 80);
    EXPECT_EQ(rect.width, 300);
    EXPECT_EQ(rect.height, 220);
    EXPECT_EQ(zorvik::ReferenceLineHeight(12, 96), 16);
}

// The number in a text key is the row's index, with "ref_lb" for the key column and "ref_lab" for
// the description. Row 9 has no key name and no texts.
TEST(ReferenceWindow, RowsWithKeysAndTheEmptyLastRow) {
    const auto& rows = zorvik::ReferenceRows();
    EXPECT_EQ(rows[0].keyTextKey, "ref_lb0");
    EXPECT_EQ(rows[6].descTextKey, "ref_lab6");
    EXPECT_EQ(rows[5].keyText, "Ctrl+клавиша с символом \"г\" или \"р\") - ");
    EXPECT_EQ(rows[7].descText, "\" ` \"");
    EXPECT_EQ(rows[8].keyTextKey, "ref_lb8");
    EXPECT_EQ(rows[8].descTextKey, "ref_lab8");
    EXPECT_EQ(rows[8].keyText, "Функциональная клавиша F4 - ");
    EXPECT_EQ(rows[8].descText, "очистка строки.");
    EXPECT_EQ(rows[9].keyTextKey, "");
    EXPECT_EQ(rows[9].keyText, "");
    EXPECT_EQ(rows[9].descText, "");
}

TEST(About, SixLinesWithTheMakersTextsRestored) {
    const auto lines = zorvik::AboutLines();
    EXPECT_EQ(lines[0], "Явил миру");
    EXPECT_EQ(lines[1], "Zorvik");
    EXPECT_EQ(lines[2], "расчётный");
    EXPECT_EQ(lines[3], "лист");
    EXPECT_EQ(lines[4], "Версия 1.0.0");
    EXPECT_EQ(lines[5], "2026");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(zorvik::AboutColours()[0], (std::array<int, 3>{71, 24, 150}));
    EXPECT_EQ(zorvik::AboutColours()[5], (std::array<int, 3>{0, 105, 56}));
    const auto rect = zorvik::AboutWindowRect(100, 50, 286);
    // 100 + 286 is the main window's right edge, and About stands 15 beyond it.
    EXPECT_EQ(rect.left, 401);
    EXPECT_EQ(rect.width, 123);
    EXPECT_EQ(rect.height, 105);
}

// The text must differ as a whole and must not show its first word either. It mixes Latin and
// Cyrillic letters, so bytes above 127 have to survive the round trip too.
TEST(About, ScramblingHidesTheTextAndRestoresIt) {
    const std::string text = "Zorvik расчётный лист";
    const std::string scrambled = zorvik::ScrambleText(text);
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(scrambled.find("Zorvik"), std::string::npos);
    EXPECT_EQ(zorvik::UnscrambleText(scrambled), text);
}

} // namespace

namespace {

struct FitCase {
    const char* name;
    int contentWidth, contentHeight;
    int width, height;
};

class InfoWindowsFitTheirText : public ::testing::TestWithParam<FitCase> {};

// The reference and About grow to their text, never below their own sizes; the reference keeps its 15
// pixels to the left of the main window, About its place to the right.
TEST_P(InfoWindowsFitTheirText, AtLeastTheirOwnSize) {
    // Each side is compared with its own minimum. Content of 540 by 150 makes the reference 540 by
    // 220 but About 540 by 150. The reference grows to the left, as its right edge is fixed: 400 -
    // 15 - 540 = -155. About grows to the right from 401.
    const FitCase& c = GetParam();
    const auto ref = zorvik::ReferenceWindowRect(400, 80, 10, c.contentWidth, c.contentHeight);
    EXPECT_EQ(ref.width, std::max(300, c.width));
    EXPECT_EQ(ref.height, std::max(220, c.height));
    EXPECT_EQ(ref.left, 400 - 15 - ref.width);
    EXPECT_EQ(ref.top, 80);
    const auto about = zorvik::AboutWindowRect(100, 50, 286, c.contentWidth, c.contentHeight);
    EXPECT_EQ(about.width, std::max(123, c.width));
    EXPECT_EQ(about.height, std::max(105, c.height));
    EXPECT_EQ(about.left, 401);
}

INSTANTIATE_TEST_SUITE_P(Cases, InfoWindowsFitTheirText,
                         ::testing::Values(FitCase{"SmallText", 50, 40, 50, 40},
                                           FitCase{"WideText", 540, 150, 540, 150},
                                           FitCase{"TallText", 100, 400, 100, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
