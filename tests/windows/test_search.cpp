/*
 * Checks the search over the sheet's lines. RunSearch looks in the column chosen in SearchState,
 * values (0) or notes (1), and fills the state with entries whose captions carry the line number.
 * A click then goes the other way: the caption is read back into a line index, and the visible
 * range is moved to show that line. The state lives on between calls, so several tests check what
 * a later call keeps or clears.
 */
#include "windows/core/search.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using zorvik::SearchLine;
using zorvik::SearchState;
using zorvik::VisibleRange;

std::vector<SearchLine> Sheet(int count) {
    std::vector<SearchLine> lines(count);
    lines[0].value = "12.5";
    lines[2].value = "7";
    lines[9].value = "1 012";
    lines[9].note = std::optional<std::string>("price 12");
    lines[20].value = "312";
    lines[99].value = "120";
    lines[5].note = std::optional<std::string>("twelve");
    return lines;
}

TEST(Search, FindsEveryLineOfTheValueColumnInOrderTwentyPixelsApart) {
    SearchState state;
    zorvik::RunSearch(state, Sheet(100), "12");
    ASSERT_EQ(state.results.size(), 4u);
    // The caption number is the line index plus one. A match may sit anywhere in the value, as in
    // "1 012" and "312".
    EXPECT_EQ(state.results[0].caption, "001| 12.5");
    EXPECT_EQ(state.results[1].caption, "010| 1 012");
    EXPECT_EQ(state.results[2].caption, "021| 312");
    EXPECT_EQ(state.results[3].caption, "100| 120");
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(state.results[k].top, 20 * k + 2);
        EXPECT_EQ(state.results[k].left, 2);
        EXPECT_EQ(state.results[k].width, 100);
    }
    // After a search the last entry is the selected one.
    EXPECT_EQ(state.selected, 3);
}

TEST(Search, TheNotesColumnListsTheValueAndSkipsLinesWithoutNotes) {
    SearchState state;
    EXPECT_TRUE(zorvik::ChangeSearchColumn(state, 1));
    zorvik::RunSearch(state, Sheet(100), "12");
    ASSERT_EQ(state.results.size(), 1u);
    // The match is in the note "price 12", yet the caption shows the line's value.
    EXPECT_EQ(state.results[0].caption, "010| 1 012");
    // Before the notes window existed no line has a note field: nothing is found.
    std::vector<SearchLine> noNotes(10);
    // The value would match, but the state is still set to notes. The run also clears the entry
    // found before it.
    noNotes[3].value = "12";
    zorvik::RunSearch(state, noNotes, "12");
    EXPECT_TRUE(state.results.empty());
    EXPECT_EQ(state.selected, -1);
}

// "tot" is part of both notes if case is ignored, so a single result shows that "Total" is passed
// over.
TEST(Search, MatchingIsExactAndCaseSensitive) {
    SearchState state;
    state.column = 1;
    std::vector<SearchLine> lines(3);
    lines[0].note = std::optional<std::string>("Total");
    lines[1].note = std::optional<std::string>("total");
    zorvik::RunSearch(state, lines, "tot");
    ASSERT_EQ(state.results.size(), 1u);
    EXPECT_EQ(state.results[0].lineIndex, 1);
}

TEST(Search, AnEmptyTextKeepsTheOldResultsAndAColumnSwitchClearsThem) {
    SearchState state;
    zorvik::RunSearch(state, Sheet(100), "7");
    ASSERT_EQ(state.results.size(), 1u);
    zorvik::RunSearch(state, Sheet(100), "");
    EXPECT_EQ(state.results.size(), 1u);
    // A new state starts in column 0, so this is no change: it returns false and the results stay.
    EXPECT_FALSE(zorvik::ChangeSearchColumn(state, 0));
    EXPECT_EQ(state.results.size(), 1u);
    EXPECT_TRUE(zorvik::ChangeSearchColumn(state, 1));
    EXPECT_TRUE(state.results.empty());
    EXPECT_EQ(state.selected, -1);
    EXPECT_EQ(state.column, 1);
}

struct CaptionCase {
    const char* caption;
    int line;
};

// Test names and failure messages show the case by its name.
void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << c.caption;
}

class EntryLine : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(EntryLine, NumberBeforeTheBarNamesTheLine) {
    EXPECT_EQ(zorvik::SearchEntryLine(GetParam().caption), GetParam().line);
}

// The first bar ends the number, so "010| 1|2" gives 10 - 1 = 9 even with a bar in the value.
// Without a number before the bar the result is -1. The cases have no name function, as captions
// hold characters that test names do not allow.
INSTANTIATE_TEST_SUITE_P(Captions, EntryLine,
                         ::testing::Values(CaptionCase{"001| 5", 0}, CaptionCase{"010| 1|2", 9},
                                           CaptionCase{"100| ", 99}, CaptionCase{"| x", -1},
                                           CaptionCase{"ab| x", -1}));

TEST(Search, LineNumbersHaveAtLeastThreeDigits) {
    EXPECT_EQ(zorvik::EntryNumberText(9), "010");
    EXPECT_EQ(zorvik::EntryNumberText(99), "100");
    EXPECT_EQ(zorvik::EntryNumberText(0), "001");
    // Adding one comes before the padding, so index 99 already fills all three digits.
    EXPECT_EQ(zorvik::EntryNumberText(332), "333");
}

struct ScrollCase {
    const char* name;
    int line;
    int d;
    VisibleRange after;
};

// Test names and failure messages show the case by its name.
void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ResultScroll, SheetScrollsUntilTheLineIsAtTheEdgeOfTheView) {
    VisibleRange range{10, 37};
    EXPECT_EQ(zorvik::ScrollToResult(GetParam().line, range), GetParam().d);
    EXPECT_EQ(range.first, GetParam().after.first);
    EXPECT_EQ(range.last, GetParam().after.last);
}

INSTANTIATE_TEST_SUITE_P(Clicks, ResultScroll,
                         ::testing::Values(ScrollCase{"BelowBecomesLastVisible", 44, 7, {17, 44}},
                                           ScrollCase{"AboveBecomesFirstVisible", 3, -7, {3, 30}},
                                           ScrollCase{"VisibleDoesNotMove", 20, 0, {10, 37}},
                                           ScrollCase{"EdgeDoesNotMove", 37, 0, {10, 37}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Search, SelectingAnEntryReturnsThePreviousOne) {
    SearchState state;
    zorvik::RunSearch(state, Sheet(100), "12");
    // The search left entry 3 selected, and that index comes back while 1 takes its place.
    EXPECT_EQ(zorvik::SelectResult(state, 1), 3);
    EXPECT_EQ(state.selected, 1);
    zorvik::ClearResults(state);
    EXPECT_EQ(state.selected, -1);
}

} // namespace
