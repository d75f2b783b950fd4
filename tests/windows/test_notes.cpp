/*
 * Checks the notes area: where its rows stand, how keys move the focus between them, and how
 * scrolling keeps whole rows in view. The visible range is a pair of inclusive line indices
 * counted from 0, and the key and scroll functions change it in place through the caller's
 * variable. With 45 lines, 28 of them visible and 22 pixels to a row, the scroll position at rest
 * is the first visible index times 22.
 */
#include "windows/core/notes.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using zorvik::NoteKey;
using zorvik::NoteRows;
using zorvik::ScrollMessage;
using zorvik::VisibleRange;

// BuildNoteRows takes line numbers from 1 with both ends included, while lineIndex counts from 0,
// so (1, 45) gives indices 0 to 44.
TEST(NoteRowsBuild, FortyFiveRowsOneRowPitchApartAndTheFortySixthBelow) {
    NoteRows rows({5, 30, 20, 20, 22, 270});
    rows.BuildNoteRows(1, 45);
    ASSERT_EQ(rows.rows().size(), 45u);
    for (int i = 0; i < 45; ++i) {
        EXPECT_EQ(rows.rows()[i].lineIndex, i);
        EXPECT_EQ(rows.rows()[i].numberTop, 22 * i);
        EXPECT_EQ(rows.rows()[i].editTop, 22 * i);
    }
    const auto& added = rows.AddNoteRow(45);
    // The last built row starts at 44 * 22 = 968, so the added one starts at 990.
    EXPECT_EQ(added.editTop, rows.rows()[44].editTop + 22);
    EXPECT_EQ(added.numberLeft, 5);
    EXPECT_EQ(added.editLeft, 5 + 30 + 2);
    EXPECT_EQ(added.editWidth, 270 - 5 - 30 - 30);
    EXPECT_EQ(added.editHeight, 20);
    EXPECT_EQ(added.editFontHeight, 16);
}

TEST(NoteRowsBuild, BuildingFromALaterNumberStartsAtTheTop) {
    NoteRows rows;
    rows.BuildNoteRows(1, 3);
    rows.BuildNoteRows(3, 5);
    ASSERT_EQ(rows.rows().size(), 3u);
    EXPECT_EQ(rows.rows()[0].lineIndex, 2);
    EXPECT_EQ(rows.rows()[0].editTop, 0);
    EXPECT_EQ(rows.runningY(), 66);
}

struct KeyCase {
    const char* name;
    NoteKey key;
    int line;
    VisibleRange before;
    bool moves;
    // The line that should get the focus, or -1 when the key moves nothing.
    int focus;
    bool scrolls;
    VisibleRange after;
    int position; // the notes area's position afterwards, from 0
};

// Test names and failure messages show the case by its name.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class NoteKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NoteKeys, KeyMovesTheFocusAndScrollsAtTheEdges) {
    const KeyCase& c = GetParam();
    VisibleRange range = c.before;
    int position = c.before.first * 22;
    const auto result = zorvik::NoteKeyDown(c.key, c.line, 45, range, position, 22);
    EXPECT_EQ(result.moves, c.moves);
    EXPECT_EQ(result.focusLine, c.focus);
    EXPECT_EQ(result.scrolls, c.scrolls);
    EXPECT_EQ(range.first, c.after.first);
    EXPECT_EQ(range.last, c.after.last);
    EXPECT_EQ(position, c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NoteKeys,
    ::testing::Values(
        KeyCase{"UpInFirstLineDoesNothing", NoteKey::Up, 0, {0, 27}, false, -1, false, {0, 27}, 0},
        KeyCase{"DownInLastLineDoesNothing", NoteKey::Down, 44, {17, 44}, false, -1, false, {17, 44}, 374},
        KeyCase{"EnterMovesLikeDown", NoteKey::Enter, 3, {0, 27}, true, 4, false, {0, 27}, 0},
        KeyCase{"DownInsideTheRange", NoteKey::Down, 10, {0, 27}, true, 11, false, {0, 27}, 0},
        KeyCase{"DownOnLastVisibleScrolls", NoteKey::Down, 27, {0, 27}, true, 28, true, {1, 28}, 22},
        KeyCase{"UpOnFirstVisibleScrolls", NoteKey::Up, 5, {5, 32}, true, 4, true, {4, 31}, 88},
        KeyCase{"OtherKeysAreLeftToTheEdit", NoteKey::Other, 5, {0, 27}, false, -1, false, {0, 27}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NotesScroll, ReleasingTheThumbAtOneAndAHalfRowsSnapsToTwoRows) {
    zorvik::NotesScrollFollower follower;
    VisibleRange range{0, 27};
    EXPECT_EQ(follower.OnScroll(ScrollMessage::ThumbTrack, 10, 45, range, 22), 10);
    EXPECT_EQ(follower.OnScroll(ScrollMessage::ThumbTrack, 33, 45, range, 22), 33);
    EXPECT_TRUE(follower.dragging());
    // While the thumb is dragged the position is passed back as it is; the release snaps it to a
    // whole row: 33 / 22 = 1.5, so row 2 at 44.
    EXPECT_EQ(follower.OnScroll(ScrollMessage::EndScroll, 33, 45, range, 22), 44);
    EXPECT_EQ(range.first, 2);
    EXPECT_EQ(range.last, 29);
    EXPECT_FALSE(follower.dragging());
}

// Plain rounding would send 15 / 22 = 0.68 to row 1, but a release inside the first row goes to 0.
TEST(NotesScroll, ThumbReleasedWithinTheFirstRowGoesToTheTop) {
    zorvik::NotesScrollFollower follower;
    VisibleRange range{3, 30};
    follower.OnScroll(ScrollMessage::ThumbTrack, 15, 45, range, 22);
    EXPECT_EQ(follower.OnScroll(ScrollMessage::EndScroll, 15, 45, range, 22), 0);
    EXPECT_EQ(range.first, 0);
    EXPECT_EQ(range.last, 27);
}

TEST(NotesScroll, LineStepsStopAtTheEndsAndEndScrollWithoutDragChangesNothing) {
    zorvik::NotesScrollFollower follower;
    VisibleRange range{0, 27};
    follower.OnScroll(ScrollMessage::LineUp, 0, 45, range, 22);
    EXPECT_EQ(range.first, 0);
    follower.OnScroll(ScrollMessage::LineDown, 22, 45, range, 22);
    EXPECT_EQ(range.first, 1);
    EXPECT_EQ(range.last, 28);
    range = {17, 44};
    follower.OnScroll(ScrollMessage::LineDown, 374, 45, range, 22);
    EXPECT_EQ(range.last, 44);
    // No ThumbTrack came before this, so there is no drag to finish: 100 comes back although it is
    // not a multiple of 22, and the range stays put.
    EXPECT_EQ(follower.OnScroll(ScrollMessage::EndScroll, 100, 45, range, 22), 100);
    EXPECT_EQ(range.first, 17);
    follower.OnScroll(ScrollMessage::Other, 200, 45, range, 22);
    EXPECT_EQ(range.first, 17);
}

} // namespace
