/*
 * Checks how a message text is cut into lines and how measured widths and a screen size become
 * rectangles for the lines, the window and the button. Tables of cases feed one test body each.
 * The widths are given as plain numbers instead of being measured from a font, so the expected
 * pixels can be worked out by hand from the inputs.
 */
#include "windows/core/message_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zorvik::LayoutMessage;
using zorvik::MessageLayoutInput;
using zorvik::MessageRect;
using zorvik::SplitMessageLines;

struct SplitCase {
    const char* name;
    std::string text;
    std::string separator;
    std::vector<std::string> lines;
};

class MessageSplit : public testing::TestWithParam<SplitCase> {};

// Comparing whole vectors checks the number of pieces too, so a stray empty piece at the end fails
// the case.
TEST_P(MessageSplit, GivesTheLines) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitMessageLines(c.text, c.separator), c.lines);
}

// A separator ends a piece, so one at the very end adds nothing after it: "||" gives two empty
// pieces, not three. An empty text still gives one empty line, and an empty separator leaves the
// text whole. The separator "#13#10" is spelled out in those six characters, yet it matches a real
// \r\n in the text.
INSTANTIATE_TEST_SUITE_P(Texts, MessageSplit,
                         testing::ValuesIn(std::vector<SplitCase>{
                             {"EmptySeparatorKeepsBars", "a|b|", "", {"a|b|"}},
                             {"NoSeparatorInText", "Ошибка в данных!", "|", {"Ошибка в данных!"}},
                             {"OnlySeparatorAtEnd", "Готово!|", "|", {"Готово!"}},
                             {"TwoPiecesAndFinalSeparator", "один|два|", "|", {"один", "два"}},
                             {"TwoPiecesWithoutFinalSeparator", "один|два", "|", {"один", "два"}},
                             {"EmptyPieceBetween", "один||три", "|", {"один", "", "три"}},
                             {"EmptyText", "", "|", {""}},
                             {"EmptyTextEmptySeparator", "", "", {""}},
                             {"LeadingSeparator", "|a", "|", {"", "a"}},
                             {"OnlySeparators", "||", "|", {"", ""}},
                             {"LongSeparator", "a<br>b<br>", "<br>", {"a", "b"}},
                             {"CarriageReturnLineFeed", "a\r\nb", "#13#10", {"a", "b"}},
                             {"ProgressNotice",
                              "Обнаруженно объектов 12|Обработано - 0|Ожидайте!|",
                              "|",
                              {"Обнаруженно объектов 12", "Обработано - 0", "Ожидайте!"}},
                         }),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and needs them to be unique within the suite.
                             return std::string(info.param.name);
                         });

struct LayoutCase {
    const char* name;
    MessageLayoutInput input;
    std::vector<int> lineTops;
    MessageRect window;
    // When this is false the button is not compared, so such cases leave it as {}.
    bool hasButton;
    MessageRect button;
};

class MessageLayoutSizes : public testing::TestWithParam<LayoutCase> {};

TEST_P(MessageLayoutSizes, PlacesLinesWindowAndButton) {
    const LayoutCase& c = GetParam();
    const zorvik::MessageLayout layout = LayoutMessage(c.input);
    // A wrong count must end the test here, because the loop uses the same index for the layout,
    // the expected tops and the input widths.
    ASSERT_EQ(layout.lines.size(), c.lineTops.size());
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        EXPECT_EQ(layout.lines[i].left, 2) << "line " << i;
        EXPECT_EQ(layout.lines[i].top, c.lineTops[i]) << "line " << i;
        EXPECT_EQ(layout.lines[i].width, c.input.lineWidths[i]) << "line " << i;
        EXPECT_EQ(layout.lines[i].height, 20) << "line " << i;
    }
    EXPECT_EQ(layout.window, c.window);
    EXPECT_EQ(layout.hasButton, c.hasButton);
    if (c.hasButton) {
        EXPECT_EQ(layout.button, c.button);
    }
}

MessageLayoutInput Input(std::vector<int> widths, int caption, int bytes, bool button, int sw = 1024,
                         int sh = 768, int spacing = 10) {
    MessageLayoutInput input;
    input.lineSpacing = spacing;
    input.lineWidths = std::move(widths);
    input.captionWidth = caption;
    input.textBytes = bytes;
    input.screenWidth = sw;
    input.screenHeight = sh;
    input.withButton = button;
    return input;
}

// Half the text's bytes, rounded half to even, comes off half the screen width: 21 bytes give
// 10.5, so 10, and a left of 502. The window is as wide as the widest line or caption, at least
// 200, plus 4: 340 gives 344. The button is centred and then moved 10 right: (344 - 50) / 2 + 10 =
// 157. The window ends 53 below the last line's top, with or without a button.
INSTANTIATE_TEST_SUITE_P(
    Messages, MessageLayoutSizes,
    testing::ValuesIn(std::vector<LayoutCase>{
        // One line: label at 12, window 65 high, button at 35; short texts give the 204-pixel window.
        {"OneLineWithButton",
         Input({90}, 60, 30, true),
         {12},
         {512 - 15, 384, 204, 65},
         true,
         {87, 35, 50, 20}},
        // Two lines: labels at 12 and 22, window 75 high, button at 45.
        {"TwoLinesWithButton",
         Input({120, 80}, 50, 21, true),
         {12, 22},
         {512 - 10, 384, 204, 75},
         true,
         {87, 45, 50, 20}},
        {"ThreeLinesNoButton",
         Input({150, 110, 70}, 40, 0, false),
         {12, 22, 32},
         {512, 384, 204, 85},
         false,
         {}},
        {"WideLineWidensWindow",
         Input({340, 20}, 50, 100, true),
         {12, 22},
         {462, 384, 344, 75},
         true,
         {157, 45, 50, 20}},
        {"WideCaptionWidensWindow",
         Input({40}, 260, 5, true),
         {12},
         {510, 384, 264, 65},
         true,
         {117, 35, 50, 20}},
        // A font taller than 10 pixels spaces the lines by its line spacing; the rest follows the last line.
        {"TallFontSpacesTheLines",
         Input({150, 110, 70}, 40, 0, true, 1024, 768, 15),
         {12, 27, 42},
         {512, 384, 204, 95},
         true,
         {87, 65, 50, 20}},
        {"SmallFontKeepsTenPixels",
         Input({120, 80}, 50, 21, true, 1024, 768, 8),
         {12, 22},
         {512 - 10, 384, 204, 75},
         true,
         {87, 45, 50, 20}},
        {"OddScreenRoundsHalfToEven",
         Input({10}, 0, 0, false, 1023, 767),
         {12},
         {512, 384, 204, 65},
         false,
         {}},
        {"OddScreenRoundsDownToEven",
         Input({10}, 0, 0, false, 1021, 765),
         {12},
         {510, 382, 204, 65},
         false,
         {}},
    }),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(MessageLayoutSizes, LongTextMovesTheWindowLeftOfTheCentre) {
    // 1201 / 2 is 600.5 and rounds to the even 600, so the left is 360; the 300-pixel line plays
    // no part in it.
    const zorvik::MessageLayout layout = LayoutMessage(Input({300}, 0, 1201, false, 1920, 1080));
    EXPECT_EQ(layout.window.left, 960 - 600);
    EXPECT_EQ(layout.window.top, 540);
}

} // namespace
