/*
 * Places note rows one below another and keeps a range of visible lines in step with keys and
 * scroll messages. NoteRows stores the places it computes. NoteKeyDown and
 * NotesScrollFollower::OnScroll instead change the VisibleRange handed to them, so the caller owns
 * the range they share.
 */
#include "windows/core/notes.h"

namespace zorvik {

// The returned reference points into rows_, so adding another row or rebuilding can invalidate it.
const NoteRowPlace& NoteRows::AddNoteRow(int lineIndex) {
    NoteRowPlace row;
    row.lineIndex = lineIndex;
    row.numberLeft = metrics_.numberLeft;
    row.numberTop = runningY_;
    row.numberWidth = metrics_.numberWidth;
    row.numberHeight = metrics_.numberHeight;
    row.editLeft = row.numberLeft + row.numberWidth + 2;
    row.editTop = runningY_;
    // With the default metrics the edit starts at 37 and is 270 - 5 - 30 - 30 = 205 wide.
    row.editWidth = metrics_.panelWidth - row.numberLeft - row.numberWidth - 30;
    row.editHeight = metrics_.rowHeight;
    row.editFontHeight = metrics_.rowHeight - 4;
    rows_.push_back(row);
    runningY_ += metrics_.rowPitch;
    return rows_.back();
}

void NoteRows::BuildNoteRows(int firstNumber, int lineCount) {
    runningY_ = 0;
    rows_.clear();
    for (int number = firstNumber < 1 ? 1 : firstNumber; number <= lineCount; ++number)
        AddNoteRow(number - 1);
}

NoteKeyResult NoteKeyDown(NoteKey key, int lineIndex, int lineCount, VisibleRange& range, int& notesPosition,
                          int rowPitch) {
    NoteKeyResult result;
    int d = 0;
    if (key == NoteKey::Up && lineIndex > 0) {
        d = -1;
        // Only a step off the edge row scrolls; anywhere else the focus moves and the range stays.
        result.scrolls = range.first == lineIndex;
    } else if ((key == NoteKey::Down || key == NoteKey::Enter) && lineIndex < lineCount - 1) {
        d = 1;
        result.scrolls = range.last == lineIndex;
    } else {
        return result;
    }
    result.moves = true;
    result.focusLine = lineIndex + d;
    if (result.scrolls) {
        range.first += d;
        range.last += d;
        notesPosition += d * rowPitch;
    }
    return result;
}

int NotesScrollFollower::OnScroll(ScrollMessage code, int position, int lineCount, VisibleRange& range,
                                  int rowPitch) {
    switch (code) {
    case ScrollMessage::LineUp:
        if (range.first > 0) {
            --range.first;
            --range.last;
        }
        break;
    case ScrollMessage::LineDown:
        if (range.last < lineCount - 1) {
            ++range.first;
            ++range.last;
        }
        break;
    case ScrollMessage::ThumbTrack:
        remembered_ = position;
        dragging_ = true;
        break;
    case ScrollMessage::EndScroll:
        // EndScroll without a preceding ThumbTrack must not snap, because remembered_ would then
        // be stale.
        if (dragging_) {
            const int q = rowPitch > 0 ? remembered_ / rowPitch : 0;
            // A drag to 50 with pitch 22 gives q = 2, so first becomes 3 and the position 66.
            range.first = q <= 0 ? 0 : q + 1;
            position = range.first * rowPitch;
            range.last = range.first + 27;
            dragging_ = false;
        }
        break;
    default:
        break;
    }
    return position;
}

} // namespace zorvik
