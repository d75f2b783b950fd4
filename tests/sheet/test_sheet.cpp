#include "support/sheet_fixture.h"

#include <gtest/gtest.h>

namespace {

using zorvik::testing::SheetFixture;

TEST(SheetLines, DefaultSheetHas45LinesAtTheirRows) {
    SheetFixture f;
    ASSERT_EQ(f.sheet.InputLines.size(), 45u);
    EXPECT_EQ(f.Line(1).NumberLabel.caption, "001");
    EXPECT_EQ(f.Line(45).NumberLabel.caption, "045");
    EXPECT_EQ(f.Line(1).NumberLabel.top, 0);
    EXPECT_EQ(f.Line(2).NumberLabel.top, 22);
    EXPECT_EQ(f.Line(3).NumberLabel.top, 44);
    // Rows are 22 apart: the 45th starts at 44 * 22 = 968.
    EXPECT_EQ(f.Line(45).NumberLabel.top, 968);
    for (int n = 1; n <= 45; ++n)
        EXPECT_EQ(f.Line(n).LineIndex, n - 1);
}

TEST(SheetLines, ColumnsOfARow) {
    SheetFixture f;
    const zorvik::listRec& l = f.Line(1);
    EXPECT_EQ(l.NumberLabel.left, 5);
    EXPECT_EQ(l.NumberLabel.width, 30);
    EXPECT_EQ(l.OpLabel.left, 33);
    EXPECT_EQ(l.OpLabel.left + l.OpLabel.width, 105);
    EXPECT_EQ(l.MarkImage.left, 107);
    EXPECT_EQ(l.ValueEdit.left, 124);
    // The small labels are placed from the middle of the operation label, 33 + 36 = 69: the index
    // starts 14 to the left of it at 55, the power 7 to the right at 76.
    EXPECT_EQ(l.IndexLabel.left, 33 + 36 - 14);
    EXPECT_EQ(l.PowerLabel.left, 33 + 36 + 7);
    EXPECT_EQ(l.NotationLabel.left, 35);
    EXPECT_FALSE(l.IndexLabel.visible);
    EXPECT_FALSE(l.PowerLabel.visible);
    EXPECT_TRUE(l.NotationLabel.visible);
    EXPECT_FALSE(l.MarkImage.visible);
}

TEST(SheetLines, NumberLabelTexts) {
    EXPECT_EQ(zorvik::NumberLabelText(9), "009");
    EXPECT_EQ(zorvik::NumberLabelText(10), "010");
    EXPECT_EQ(zorvik::NumberLabelText(99), "099");
    EXPECT_EQ(zorvik::NumberLabelText(100), "100");
}

TEST(SheetLines, AddLineAppendsAndRaisesNumEdit) {
    SheetFixture f(3);
    ASSERT_TRUE(zorvik::AddLine(f.s));
    ASSERT_EQ(f.sheet.InputLines.size(), 4u);
    // The stored line count has to grow with the list.
    EXPECT_EQ(f.settings.num_edit, 4);
    EXPECT_EQ(f.Line(4).NumberLabel.caption, "004");
    // The new fourth row follows the same spacing: 3 * 22 = 66.
    EXPECT_EQ(f.Line(4).NumberLabel.top, 66);
}

TEST(SheetLines, ChangedLinesAreReportedOnceEach) {
    SheetFixture f(5);
    // Drops the changes reported while the sheet was being built, so that only the typing below is
    // counted.
    f.sheet.TakeChangedLines();
    f.Go(2);
    f.Type("5");
    f.Type("6");
    const auto changed = f.sheet.TakeChangedLines();
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(std::count(changed.begin(), changed.end(), 1), 1);
    EXPECT_TRUE(f.sheet.TakeChangedLines().empty());
    const auto before = f.sheet.InputLines.Peek(1).Revision;
    f.Type("7");
    // The revision rises with a further key, so a reader can notice a change without taking the
    // list.
    EXPECT_GT(f.sheet.InputLines.Peek(1).Revision, before);
}

// A list holds entries ended by bars, and the cases show two rules. An entry matches when the code
// contains it, as "plus" does in "plusp2_f". An empty entry matches the empty code only, so
// "zag||" accepts "" and refuses "plus_f".
struct CodeInListCase {
    const char* name;
    const char* list;
    const char* code;
    bool expected;
};

class CodeInListTest : public ::testing::TestWithParam<CodeInListCase> {};

TEST_P(CodeInListTest, Matches) {
    EXPECT_EQ(zorvik::CodeInList(GetParam().list, GetParam().code), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, CodeInListTest,
                         ::testing::ValuesIn(std::vector<CodeInListCase>{
                             {"EmptyCodeStopsAtEmptyEntry", "zag||", "", true},
                             {"HeaderMatches", "zag||", "zag", true},
                             {"ResultDoesNotMatch", "zag||", "plus_f", false},
                             {"HeaderPassesBar", "|", "zag", false},
                             {"EmptyCodeMatchesBar", "|", "", true},
                             {"SubstringMatches", "plus|", "plusp2_f", true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BlockEnd, LastLineCountsWhenItHoldsAValue) {
    SheetFixture f(5);
    f.Numbers(3, {"1", "2"});
    f.Go(5);
    f.Type("3");
    EXPECT_EQ(zorvik::FindBlockEnd(f.s, 3, "zag||"), 4);
    EXPECT_EQ(f.sheet.BlockEnd, 4);
}

TEST(BlockEnd, EmptyLastLineIsNotPartOfTheBlock) {
    SheetFixture f(5);
    f.Numbers(3, {"1"});
    // Line 4 got the notation by Enter but shows a label; clear it back to empty.
    f.Line(4).OpLabel.caption.clear();
    f.Line(4).OpCode.clear();
    // A search that starts on the empty line gives back its start. One that starts a line higher
    // stops at index 2, the last line with a value.
    EXPECT_EQ(zorvik::FindBlockEnd(f.s, 3, "zag||"), 3);
    EXPECT_EQ(zorvik::FindBlockEnd(f.s, 2, "zag||"), 2);
}

TEST(BlockEnd, HeaderEndsTheBlockOnlyForTheHeaderList) {
    SheetFixture f(8);
    f.Numbers(1, {"1", "2"});
    f.Apply(3, "zag");
    f.Numbers(4, {"3"});
    f.Go(5);
    f.Type("4");
    // The header stands at index 2. With "zag" in the list the block ends above it at 1; with "|"
    // only an empty line stops the search, which goes past the header to 4.
    EXPECT_EQ(zorvik::FindBlockEnd(f.s, 0, "zag||"), 1);
    EXPECT_EQ(zorvik::FindBlockEnd(f.s, 0, "|"), 4);
}

TEST(CopyLine, CopiesDataButNotSmallLabelVisibility) {
    SheetFixture f(5);
    f.Line(2).IndexLabel.caption = "3";
    f.Line(2).IndexLabel.visible = true;
    f.Line(2).OpCode = "sqrt3$_f";
    f.Line(2).ValueEdit.text = "2";
    f.Line(2).ValueEdit.readOnly = true;
    f.Line(2).LinkedLine = 4;
    f.Line(2).MarkImage.visible = true;
    zorvik::CopyLine(f.s, 2, -1);
    const zorvik::listRec& l = f.Line(3);
    EXPECT_EQ(l.OpCode, "sqrt3$_f");
    EXPECT_EQ(l.ValueEdit.text, "2");
    EXPECT_TRUE(l.ValueEdit.readOnly);
    EXPECT_EQ(l.LinkedLine, 4);
    EXPECT_EQ(l.IndexLabel.caption, "3");
    // The caption is copied but the label stays hidden, although it was visible on the source
    // line.
    EXPECT_FALSE(l.IndexLabel.visible);
    EXPECT_TRUE(l.MarkImage.visible);
    EXPECT_EQ(l.LineIndex, 2);
}

TEST(ScrollFollower, DraggingToTheTopShowsLines0To26) {
    SheetFixture f;
    zorvik::FollowScroll(f.s, zorvik::ScrollCode::ThumbTrack, 220);
    // The drag to 220 before it makes this a real move back to the top.
    zorvik::FollowScroll(f.s, zorvik::ScrollCode::ThumbTrack, 0);
    zorvik::FollowScroll(f.s, zorvik::ScrollCode::EndScroll, 0);
    EXPECT_EQ(f.sheet.FirstVisibleLine, 0);
    EXPECT_EQ(f.sheet.LastVisibleLine, 26);
    zorvik::FollowScroll(f.s, zorvik::ScrollCode::ThumbTrack, 220);
    // The position 0 given with EndScroll does not move the view: it stays at line index 11, where
    // the drag left it. Both views span 27 lines, 0 to 26 and 11 to 37.
    zorvik::FollowScroll(f.s, zorvik::ScrollCode::EndScroll, 0);
    EXPECT_EQ(f.sheet.FirstVisibleLine, 11);
    EXPECT_EQ(f.sheet.LastVisibleLine, 37);
    zorvik::FollowScroll(f.s, zorvik::ScrollCode::LineUp, 0);
    EXPECT_EQ(f.sheet.FirstVisibleLine, 10);
}

TEST(Marks, ClickingAnOperandMarkTogglesItAndRecomputes) {
    SheetFixture f;
    f.Numbers(1, {"5", "7"});
    f.Apply(3, "plus_f");
    ASSERT_EQ(f.Value(3), "12");
    zorvik::ClickMark(f.s, 0);
    zorvik::ReleaseMark(f.s);
    // With the 5 left out only the 7 remains. The mark flag and the picture must change together
    // with the result.
    EXPECT_EQ(f.Value(3), "7");
    EXPECT_FALSE(f.Line(1).Marked);
    EXPECT_EQ(f.Line(1).MarkImage.picture, zorvik::MarkPicture::Excluded);
    zorvik::ClickMark(f.s, 0);
    zorvik::ReleaseMark(f.s);
    EXPECT_EQ(f.Value(3), "12");
    EXPECT_EQ(f.Line(1).MarkImage.picture, zorvik::MarkPicture::Counted);
}

TEST(Marks, MarksSwitchShowsTheOperandsOfAResult) {
    SheetFixture f;
    f.Numbers(1, {"5", "7"});
    f.Apply(3, "plus_f");
    zorvik::ToggleMarkLinks(f.s);
    zorvik::ClickLine(f.s, 2);
    EXPECT_TRUE(f.Line(3).MarkToggle);
    EXPECT_EQ(f.Line(1).MarkImage.picture, zorvik::MarkPicture::Linked);
    EXPECT_EQ(f.Line(2).MarkImage.picture, zorvik::MarkPicture::Linked);
    // Leaving the line and coming back switches the links off again, and the operands get their
    // usual picture.
    zorvik::ClickLine(f.s, 0);
    zorvik::ClickLine(f.s, 2);
    EXPECT_FALSE(f.Line(3).MarkToggle);
    EXPECT_EQ(f.Line(1).MarkImage.picture, zorvik::MarkPicture::Counted);
}

TEST(Marks, MarksSwitchOnAPreviousResultsLineShowsTheResultsItAdds) {
    SheetFixture f;
    f.TwoSumsAndTheirPreviousResults();
    ASSERT_EQ(f.Value(7), "17");
    zorvik::ToggleMarkLinks(f.s);
    zorvik::ClickLine(f.s, 6);
    EXPECT_EQ(f.Line(3).MarkImage.picture, zorvik::MarkPicture::Linked);
    EXPECT_EQ(f.Line(6).MarkImage.picture, zorvik::MarkPicture::Linked);
    // The operands of the ordinary results keep their picture.
    EXPECT_EQ(f.Line(1).MarkImage.picture, zorvik::MarkPicture::Counted);
}

TEST(Marks, ClickingTheMarkOfAResultExcludesItFromThePreviousResults) {
    SheetFixture f;
    f.TwoSumsAndTheirPreviousResults();
    ASSERT_TRUE(f.Line(3).MarkImage.visible);
    // The result line is evaluated again; the previous-results line follows through its SourceLine.
    zorvik::ClickMark(f.s, 2);
    zorvik::ReleaseMark(f.s);
    EXPECT_FALSE(f.Line(3).Marked);
    EXPECT_EQ(f.Value(7), "6");
    zorvik::ClickMark(f.s, 2);
    zorvik::ReleaseMark(f.s);
    EXPECT_EQ(f.Value(7), "17");
}

} // namespace
