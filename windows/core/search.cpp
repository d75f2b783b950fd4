/*
 * Searches sheet lines for a text and keeps the matches in a SearchState as captioned entries. A
 * caption carries its line number, which SearchEntryLine reads back so that ScrollToResult can
 * bring the line into view.
 */
#include "windows/core/search.h"

namespace zorvik {

std::string EntryNumberText(int lineIndex) {
    std::string text = std::to_string(lineIndex + 1);
    // Padding only lengthens: index 6 gives "007", index 999 gives "1000".
    if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
    return text;
}

std::string SearchEntryCaption(int lineIndex, std::string_view value) {
    return EntryNumberText(lineIndex) + "| " + std::string(value);
}

void ClearResults(SearchState& state) {
    state.results.clear();
    state.selected = -1;
}

bool ChangeSearchColumn(SearchState& state, int column) {
    if (column == state.column) return false;
    ClearResults(state);
    state.column = column;
    return true;
}

void RunSearch(SearchState& state, const std::vector<SearchLine>& lines, std::string_view needle) {
    if (needle.empty()) return;
    ClearResults(state);
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const SearchLine& line = lines[static_cast<std::size_t>(i)];
        // A named string lets the choice below bind as a reference without copying the line's
        // text.
        const std::string empty;
        const std::string& text = state.column == 0 ? line.value : (line.note ? *line.note : empty);
        if (text.empty() || text.find(needle) == std::string::npos) continue;
        SearchEntry entry;
        entry.lineIndex = i;
        // The caption shows the value even when the match was in the note.
        entry.caption = SearchEntryCaption(i, line.value);
        // Tops count matches, not lines: 2, 22, 42.
        entry.top = 20 * static_cast<int>(state.results.size()) + 2;
        state.results.push_back(std::move(entry));
    }
    state.selected = state.results.empty() ? -1 : static_cast<int>(state.results.size()) - 1;
}

int SearchEntryLine(std::string_view caption) {
    const std::string_view number = caption.substr(0, caption.find('|'));
    // Nine digits at most keep n within a 32-bit int.
    if (number.empty() || number.size() > 9) return -1;
    int n = 0;
    for (char c : number) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n - 1;
}

int ScrollToResult(int lineIndex, VisibleRange& range) {
    int d = 0;
    if (lineIndex > range.last)
        d = lineIndex - range.last;
    else if (lineIndex < range.first)
        d = lineIndex - range.first;
    range.first += d;
    range.last += d;
    return d;
}

int SelectResult(SearchState& state, int k) {
    const int previous = state.selected;
    state.selected = (k >= 0 && k < static_cast<int>(state.results.size())) ? k : -1;
    return previous;
}

} // namespace zorvik
