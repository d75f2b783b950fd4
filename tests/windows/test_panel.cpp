/*
 * Checks the function panel from its button table to the effect of a click. The table gives each
 * button a code, a picture and a hint; the layout places the same buttons, in table order, on two
 * tabbed pages or on one tall page. The later tests use a real session to check that the panel
 * colours the line it will act on, and that a button's code run through ApplyCode changes the
 * sheet. FindPanelButton links these steps by turning a code into an index that fits both the
 * table and the layout's buttons.
 */
#include "config/core/lang.h"
#include "windows/core/func_panel.h"

#include <gtest/gtest.h>

#include <ostream>

#include <set>

namespace {

using zorvik::ComputePanelLayout;
using zorvik::PanelButtonTable;
using zorvik::PanelRect;

TEST(PanelTable, HoldsTheSixtyNineButtonsWithUniqueCodesAndPictures) {
    const auto& table = PanelButtonTable();
    ASSERT_EQ(table.size(), 69u);
    std::set<std::string_view> codes, pictures;
    for (const auto& b : table) {
        codes.insert(b.opCode);
        pictures.insert(b.picture);
        EXPECT_FALSE(b.hintText.empty()) << b.picture;
    }
    // A set drops duplicates, so its size equals the table's only if no code or picture is used
    // twice.
    EXPECT_EQ(codes.size(), 69u);
    EXPECT_EQ(pictures.size(), 69u);
    EXPECT_EQ(table.front().opCode, "<#01>");
    EXPECT_EQ(table.back().opCode, "ctg$_f");
    EXPECT_EQ(zorvik::PanelPicturePath(table.front()), "im\\n01.png");
}

// A LangTexts that has loaded nothing answers with its defaults, so a hint or group title edited
// in one place but not in the other fails here.
TEST(PanelTable, EveryHintIsALanguageTextWithTheBuiltInHintAsItsDefault) {
    const zorvik::LangTexts texts;
    for (const auto& b : PanelButtonTable()) {
        ASSERT_TRUE(zorvik::LangTexts::IsKnown(b.hintKey)) << b.opCode;
        EXPECT_EQ(texts.Get(b.hintKey), b.hintText) << b.opCode;
    }
    EXPECT_EQ(PanelButtonTable()[zorvik::FindPanelButton("sqrX$_f")].hintKey, "butsqrX_hint");
    for (const auto& g : zorvik::PanelGroups())
        EXPECT_EQ(texts.Get(g.titleKey), g.title);
}

TEST(PanelTable, ClickCodesAreCutToTwelveCharacters) {
    for (const auto& b : PanelButtonTable())
        EXPECT_LE(zorvik::PanelClickCode(b).size(), 12u);
    // This code has 9 characters, under the limit of 12, so it comes through whole.
    EXPECT_EQ(zorvik::PanelClickCode(PanelButtonTable()[zorvik::FindPanelButton("sqrtXY$_f")]), "sqrtXY$_f");
    // Callers that use the result as an index must rule out this -1 first.
    EXPECT_EQ(zorvik::FindPanelButton("nothing"), -1);
}

struct CodeAt {
    int index;
    const char* code;
    const char* picture;
    const char* hintKey;
};

// Test names and failure messages show the case by its name.
void PrintTo(const CodeAt& c, std::ostream* os) {
    *os << c.code;
}

class PanelOrder : public ::testing::TestWithParam<CodeAt> {};

// The index is part of what is checked: inserting or moving a button shifts the ones after it and
// fails these cases.
TEST_P(PanelOrder, ButtonStandsAtItsPlaceInTheTable) {
    const auto& b = PanelButtonTable()[GetParam().index];
    EXPECT_EQ(b.opCode, GetParam().code);
    EXPECT_EQ(b.picture, GetParam().picture);
    EXPECT_EQ(b.hintKey, GetParam().hintKey);
}

// The three names of a button need not match, so none can be built from another: "plusp2_f" has
// the picture "pluspp", and "nee" has the hint key "bute_hint". The cases are named by index
// because codes hold characters such as < and $, which test names do not allow.
INSTANTIATE_TEST_SUITE_P(
    Landmarks, PanelOrder,
    ::testing::Values(
        CodeAt{0, "<#01>", "n01", "but01_hint"}, CodeAt{5, "<#E>", "ne", "butne_hint"},
        CodeAt{9, "#01_f", "n01f", "but01f_hint"}, CodeAt{16, "trunc_f", "trunc", "buttrunc_hint"},
        CodeAt{19, "zag", "zag", "butzag_hint"}, CodeAt{24, "nee", "nee", "bute_hint"},
        CodeAt{28, "procsv_f", "proc_sv", "butproc_sv_hint"},
        CodeAt{34, "<frazriv>", "razriv", "butrazriv_hint"}, CodeAt{35, "plus_f", "plus", "butplus_hint"},
        CodeAt{47, "plusp2_f", "pluspp", "butpluspp_hint"}, CodeAt{53, "sqrX$_f", "sqrx", "butsqrX_hint"},
        CodeAt{59, "ln$_f", "ln", "butln_hint"}, CodeAt{65, "sin$_f", "sin", "butsin_hint"}),
    [](const auto& info) { return "Index" + std::to_string(info.param.index); });

// The layout keeps the buttons in table order, which is why an index found in the table can be
// used here.
PanelRect ButtonRect(const zorvik::PanelLayout& layout, std::string_view code) {
    return layout.buttons.at(zorvik::FindPanelButton(code)).rect;
}

TEST(PanelWindow, BoundsFollowTheMainWindow) {
    // The panel stands left of the main window with a gap of 32: 600 - 32 - 320 = 248. The tabs
    // change the height, 250 against 400, but not the place. The parentheses around PanelRect keep
    // the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(zorvik::PanelWindowRect(600, 100, 286, 270, true), (PanelRect{600 - 320 - 32, 100, 320, 250}));
    EXPECT_EQ(zorvik::PanelWindowRect(600, 100, 286, 270, false), (PanelRect{248, 100, 320, 400}));
}

// Where a row of each layout starts: (code of the row's first button, page, left, top).
struct RowStart {
    const char* name;
    bool tabs;
    const char* code;
    int page;
    int top;
};

// Test names and failure messages show the case by its name.
void PrintTo(const RowStart& c, std::ostream* os) {
    *os << c.name;
}

class PanelRows : public ::testing::TestWithParam<RowStart> {};

// Rows share their left edge and button size, so a case gives just the page and the top. To trace
// one: the first row runs from 27 to 47, the next title stands 5 below at 52 and ends at 64, its
// separator is at 69 and the conversion row at 74. On page 1 of the tabbed layout the count starts
// again from the top.
TEST_P(PanelRows, RowStartsWhereThePlacementRulesPutIt) {
    const auto layout = ComputePanelLayout(GetParam().tabs);
    const auto& place = layout.buttons.at(zorvik::FindPanelButton(GetParam().code));
    EXPECT_EQ(place.page, GetParam().page);
    EXPECT_EQ(place.rect, (PanelRect{5, GetParam().top, 30, 20}));
}

// Title 5, its separator 5 below the title's bottom (22), the row 5 below the separator's top; rows
// without a separator stand 5 below the previous row; the conversion group's second row 9 below its
// separator.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PanelRows,
    ::testing::Values(
        RowStart{"TabsNotation", true, "<#01>", 0, 27}, RowStart{"TabsConversion", true, "#01_f", 0, 74},
        RowStart{"TabsConversionRow2", true, "trunc_f", 0, 108}, RowStart{"TabsMisc", true, "zag", 0, 155},
        RowStart{"TabsMiscRow2", true, "procsv_f", 0, 180}, RowStart{"TabsMath", true, "plus_f", 1, 27},
        RowStart{"TabsMathRow2", true, "plusp_f", 1, 57}, RowStart{"TabsMathRow3", true, "sqr$_f", 1, 87},
        RowStart{"TabsMathRow4", true, "ln$_f", 1, 112}, RowStart{"TabsTrig", true, "sin$_f", 1, 159},
        RowStart{"SingleNotation", false, "<#01>", 0, 27},
        RowStart{"SingleMiscRow2", false, "procsv_f", 0, 180},
        RowStart{"SingleMath", false, "plus_f", 0, 227}, RowStart{"SingleMathRow4", false, "ln$_f", 0, 312},
        RowStart{"SingleTrig", false, "sin$_f", 0, 359}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PanelLayoutRules, ButtonsOfARowStepByThirtyFourPixels) {
    const auto layout = ComputePanelLayout(true);
    const PanelRect first = ButtonRect(layout, "<#01>");
    const PanelRect ninth = ButtonRect(layout, "<#date>");
    // The ninth button starts at 5 + 272 = 277 and ends at 307.
    EXPECT_EQ(ninth.left, first.left + 8 * 34);
    EXPECT_EQ(ninth.top, first.top);
    EXPECT_LE(ninth.right(), zorvik::kPanelWidth);
}

TEST(PanelLayoutRules, TitlesAndSeparatorsOfBothLayouts) {
    const auto tabs = ComputePanelLayout(true);
    ASSERT_EQ(tabs.titles.size(), 5u);
    EXPECT_EQ(tabs.pageCount, 2);
    // The page "Мат. операции" starts its first title at top 5.
    EXPECT_EQ(tabs.titles[3].page, 1);
    EXPECT_EQ(tabs.titles[3].rect, (PanelRect{5, 5, 50, 12}));
    // The second conversion row runs from 108 to 128, and the next title follows 5 below it, at
    // 133.
    EXPECT_EQ(tabs.titles[2].rect, (PanelRect{5, 133, 70, 12}));
    EXPECT_EQ(tabs.titles[4].rect.width, 70);
    // Group separators plus the row separators of conversion (1) and maths (2).
    EXPECT_EQ(tabs.separators.size(), 8u);
    EXPECT_EQ(tabs.separators[0].rect, (PanelRect{5, 22, 310, 4}));
    // Separators are stored in the order they are placed, so index 2 is the one between the two
    // conversion rows: the first row ends at 94, and 5 more gives 99.
    EXPECT_EQ(tabs.separators[2].rect, (PanelRect{5, 99, 310, 4}));

    const auto single = ComputePanelLayout(false);
    EXPECT_EQ(single.pageCount, 1);
    // Without tabs the maths title follows the second row of "Разное".
    EXPECT_EQ(single.titles[3].rect.top, 180 + 20 + 5);
    // The row that starts with "sin$_f" begins at 359 here and ends at 379, so it still fits the
    // 400-pixel window.
    for (const auto& b : single.buttons)
        EXPECT_LE(b.rect.bottom(), zorvik::PanelWindowHeight(false));
    // With tabs each top is measured within its own page, so the limit is the height of a page.
    for (const auto& b : tabs.buttons)
        EXPECT_LE(b.rect.bottom(), zorvik::kPanelPageHeight);
}

} // namespace

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "sheet/core/evaluate.h"
#include "sheet/core/lines.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"
#include "windows/core/panel_mark.h"

namespace {

struct PanelSession {
    zorvik::TSettings settings;
    zorvik::LangTexts texts;
    zorvik::Sheet sheet;
    zorvik::Host host;
    // C++ builds members in the order they are declared, so the four objects that s is made from
    // must stay above it. The tests then change p.sheet directly, and functions given p.s see the
    // change.
    zorvik::Session s{settings, texts, sheet, host};
    PanelSession() { zorvik::SetupLines(s); }
    const zorvik::listRec& Line(int i) const { return sheet.InputLines.Peek(i); }
};

TEST(PanelMarkTarget, MarkFollowsTheCurrentLineAndClosingLeavesNoneColoured) {
    PanelSession p;
    const zorvik::Colour norm = p.settings.color_norm_func;
    const zorvik::Colour sel = p.settings.color_sel_func;
    zorvik::PanelMark mark;
    p.sheet.CurLineIndex = 2;
    zorvik::MarkPanelTarget(p.s, mark);
    EXPECT_EQ(mark.line, 2);
    EXPECT_EQ(p.Line(2).OpLabel.background, sel);
    // A hidden label is not coloured, so for that case sel is compared with itself and the check
    // passes.
    EXPECT_EQ(p.Line(2).NotationLabel.visible ? p.Line(2).NotationLabel.background : sel, sel);
    p.sheet.CurLineIndex = 6;
    zorvik::MarkPanelTarget(p.s, mark);
    EXPECT_EQ(p.Line(2).OpLabel.background, norm);
    EXPECT_EQ(p.Line(6).OpLabel.background, sel);
    zorvik::UnmarkPanelTarget(p.s, mark);
    EXPECT_EQ(mark.line, -1);
    for (size_t i = 0; i < p.sheet.InputLines.size(); ++i)
        EXPECT_EQ(p.Line(i).OpLabel.background, norm) << i;
}

TEST(PanelMarkTarget, HiddenSmallLabelsKeepTheirColour) {
    PanelSession p;
    zorvik::PanelMark mark;
    p.sheet.InputLines[0].IndexLabel.visible = false;
    const zorvik::Colour before = p.Line(0).IndexLabel.background;
    p.sheet.CurLineIndex = 0;
    zorvik::MarkPanelTarget(p.s, mark);
    EXPECT_EQ(p.Line(0).IndexLabel.background, before);
    // The operation label is coloured even when a small label beside it is hidden.
    EXPECT_EQ(p.Line(0).OpLabel.background, p.settings.color_sel_func);
}

// The panel's click hands the button's code to ApplyCode on the current line: the same path as the
// keyboard's "+".
TEST(PanelClick, PlusButtonAddsTheBlockAboveTheCurrentLine) {
    PanelSession p;
    p.sheet.InputLines[0].ValueEdit.text = "12.5";
    p.sheet.InputLines[0].OpCode = "<#10>";
    p.sheet.InputLines[0].Notation = "<#10>";
    p.sheet.InputLines[0].OpLabel.caption = "<10>";
    p.sheet.InputLines[1].ValueEdit.text = "7.5";
    p.sheet.InputLines[1].OpCode = "<#10>";
    p.sheet.InputLines[1].Notation = "<#10>";
    p.sheet.InputLines[1].OpLabel.caption = "<10>";
    p.sheet.CurLineIndex = 2;
    const auto& plus = PanelButtonTable()[zorvik::FindPanelButton("plus_f")];
    zorvik::ApplyCode(p.s, zorvik::PanelClickCode(plus));
    EXPECT_EQ(p.Line(2).OpCode, "plus_f");
    EXPECT_EQ(p.Line(2).ValueEdit.text, "20");
}

} // namespace
