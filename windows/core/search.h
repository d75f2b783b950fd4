// The search window's logic: finding the lines whose value or note holds a text, the result entries and
// the scroll that brings a found line into view.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows/core/notes.h"

namespace zorvik {

struct SearchEntry {
    int lineIndex = 0;
    std::string caption; // "007| " followed by the line's value text
    int left = 2, top = 2, width = 100, height = 20;
};

// SearchColumn and the result list with SelectedResult; one of each while the program runs.
struct SearchState {
    int column = 0; // 0 the value column, 1 the notes column
    std::vector<SearchEntry> results;
    int selected = -1; // index into results, -1 for none
};

// What the search reads of a line.
struct SearchLine {
    std::string value;
    std::optional<std::string> note; // none until the notes window made the line's note field
};

// "001" … "999", "1000" …: the line number of index i in at least three digits.
std::string EntryNumberText(int lineIndex);
// The caption of a result entry for line lineIndex.
std::string SearchEntryCaption(int lineIndex, std::string_view value);

// Frees every entry; no entry is selected afterwards.
void ClearResults(SearchState& state);
// A column change to another column clears the results; returns whether it did.
bool ChangeSearchColumn(SearchState& state, int column);
// Finds every line whose text in the searched column contains needle (exact, case-sensitive). An empty
// needle does nothing and keeps the old results. The last entry becomes the selected one.
void RunSearch(SearchState& state, const std::vector<SearchLine>& lines, std::string_view needle);

// The line index read back from an entry's caption (the number before the first "|"), or -1.
int SearchEntryLine(std::string_view caption);

// Clicking a result of line j: the rows the sheet scrolls by (0 when the line is in view); the range is
// moved by as much. The caller moves the line area by d row pitches and the notes area with it.
int ScrollToResult(int lineIndex, VisibleRange& range);
// Selects entry k (the click's first step); returns the previously selected entry or -1.
int SelectResult(SearchState& state, int k);

} // namespace zorvik
