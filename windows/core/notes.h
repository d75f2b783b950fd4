// The notes window's bookkeeping: the rows beside the sheet's lines, the keys in a note and the
// vertical scrolling that keeps the notes area and the sheet's line area together.
#pragma once

#include <vector>

namespace zorvik {

// The range of sheet lines believed to be in view (FirstVisibleLine, LastVisibleLine).
struct VisibleRange {
    int first = 0;
    int last = 0;
};

// What a note row needs to know of the sheet's geometry.
struct NoteRowMetrics {
    int numberLeft = 5;    // left of the sheet line's NumberLabel
    int numberWidth = 30;  // the number column's width
    int numberHeight = 20; // height of the NumberLabel
    int rowHeight = 20;
    int rowPitch = 22;
    int panelWidth = 270; // width of the notes area
};

struct NoteRowPlace {
    int lineIndex = 0;
    int numberLeft = 0, numberTop = 0, numberWidth = 0, numberHeight = 0;
    int editLeft = 0, editTop = 0, editWidth = 0, editHeight = 0;
    int editFontHeight = 0;
};

// The rows of the notes window, added at a running y that grows by one row pitch per row.
class NoteRows {
public:
    explicit NoteRows(NoteRowMetrics metrics = {}) : metrics_(metrics) {}

    // Adds the row of line lineIndex (0-based) at the running y and returns its place.
    const NoteRowPlace& AddNoteRow(int lineIndex);
    // Resets the running y and adds the rows of lines firstNumber (1-based) … lineCount.
    void BuildNoteRows(int firstNumber, int lineCount);

    const std::vector<NoteRowPlace>& rows() const { return rows_; }
    int runningY() const { return runningY_; }
    const NoteRowMetrics& metrics() const { return metrics_; }

private:
    NoteRowMetrics metrics_;
    std::vector<NoteRowPlace> rows_;
    int runningY_ = 0;
};

enum class NoteKey { Up, Down, Enter, Other };

struct NoteKeyResult {
    bool moves = false;   // another note takes the focus
    int focusLine = -1;   // the line whose note takes it
    bool scrolls = false; // both areas scroll by one row pitch
};

// A key in the note of line lineIndex of lineCount lines. When the focus leaves the visible range, the
// range and the notes area's position (notesPosition) move by one row; the caller then gives the
// line area the notes area's position.
NoteKeyResult NoteKeyDown(NoteKey key, int lineIndex, int lineCount, VisibleRange& range, int& notesPosition,
                          int rowPitch);

enum class ScrollMessage { LineUp, LineDown, ThumbTrack, EndScroll, Other };

// The notes area's handler of its vertical scroll messages: keeps the visible range in step with the
// position. After every message, whatever its code, the line area takes the notes area's position.
class NotesScrollFollower {
public:
    // position is the notes area's position after the toolkit's own handling of the message; the result
    // is the position it has afterwards (snapped to a row after a thumb drag).
    int OnScroll(ScrollMessage code, int position, int lineCount, VisibleRange& range, int rowPitch);
    bool dragging() const { return dragging_; }

private:
    bool dragging_ = false;
    int remembered_ = 0;
};

} // namespace zorvik
