/*
 * Creates and grows the sheet's rows, copies one row's content into another, answers clicks on a
 * row's mark and keeps the visible range in step with scrolling. SetupLines comes first, as it
 * leaves at least one row, the current index and the visible range for the rest to work on. A mark
 * click takes two calls: ClickMark flips the flag and recalculates the result, then ReleaseMark
 * redraws the picture of the line ClickMark left current.
 */
#include "sheet/core/lines.h"

#include "engine/code_kind.h"
#include "sheet/core/undo.h"

#include "config/core/host.h"
#include "config/core/settings.h"
#include "sheet/core/evaluate.h"

#include <limits>

namespace zorvik {

std::size_t MaxLineCount() {
    return kMaxSheetLines;
}

bool CanAddLine(const Sheet& sheet) {
    return sheet.InputLines.size() < MaxLineCount();
}

// Only the sheet's Style is filled; lines that already exist are not touched. A font from the
// settings wins over the built-in one, and a configured function font serves both the normal and
// the small label.
void ApplyLineStyle(Session& s) {
    const TSettings& set = s.settings;
    LineStyle& st = s.sheet.Style;
    st.numberColour = set.color_norm_num;
    st.opColour = set.color_norm_func;
    st.valueColour = set.color_norm_vvod;

    FontSpec number{"Arial", kDefaultCharset, static_cast<std::int32_t>(RgbColour(176, 80, 16)), 0, 9, 0};
    FontSpec op{"Arial", kDefaultCharset, static_cast<std::int32_t>(RgbColour(64, 64, 64)), 0, 10, kFontBold};
    FontSpec small{"Arial", kDefaultCharset, static_cast<std::int32_t>(RgbColour(64, 64, 64)), 0,
                   7,       kFontBold};
    FontSpec value{"Arial", kDefaultCharset, 0, 0, 10, 0};
    st.numberFont = set.font_num ? *set.font_num : number;
    st.opFont = set.font_func ? *set.font_func : op;
    st.smallFont = set.font_func ? *set.font_func : small;
    st.valueFont = set.font_vvod ? *set.font_vvod : value;
}

void SetupLines(Session& s) {
    Sheet& sh = s.sheet;
    ApplyLineStyle(s);
    sh.InputLines.Reserve(std::max<std::size_t>(s.settings.num_edit, 64));
    sh.CreateLines(1, s.settings.num_edit);
    // Settings that yield no lines still get one: the two Peek calls below would otherwise index
    // size() - 1 of an empty list, and CurLineIndex 0 needs a line.
    if (sh.InputLines.empty()) sh.CreateLine(1);
    // ApplyNotationCode puts these defaults back on a line whose conversion was refused.
    sh.DefaultValueColour = sh.InputLines.Peek(sh.InputLines.size() - 1).ValueEdit.background;
    sh.DefaultValueFont = sh.InputLines.Peek(sh.InputLines.size() - 1).ValueEdit.font;
    sh.FirstVisibleLine = 0;
    sh.LastVisibleLine = static_cast<std::uint16_t>(s.settings.num_view > 0 ? s.settings.num_view - 1 : 0);
    sh.CurLineIndex = 0;
    if (s.undo) s.undo->Reset(s); // the fresh sheet is the first state of the undo history
}

// Appends one line without moving the current one; at the limit it returns false and changes
// nothing. Line numbers count from 1 and note rows from 0: with 64 lines present, CreateLine gets
// 65 and AddNoteRow gets 64.
bool AddLine(Session& s) {
    Sheet& sh = s.sheet;
    if (!CanAddLine(sh)) return false;
    const std::size_t count = sh.InputLines.size();
    s.settings.num_edit = static_cast<decltype(s.settings.num_edit)>(count + 1);
    const std::uint16_t keep = sh.CurLineIndex;
    sh.CreateLine(static_cast<int>(count + 1));
    sh.CurLineIndex = keep;
    if (s.host.NotesWindowExists()) s.host.AddNoteRow(static_cast<int>(count));
    return true;
}

// Searches downwards from the line after lineIndex for a stop code or the last line. The line it
// halts on belongs to the block unless it is unlabelled or a header: starting at 2 and halting at
// 5, the result is 4 for a header, otherwise 5. The result is never below lineIndex and is also
// kept in BlockEnd.
std::uint16_t FindBlockEnd(Session& s, std::uint16_t lineIndex, std::string_view stopCodes) {
    Sheet& sh = s.sheet;
    const std::uint16_t last = sh.LastIndex();
    if (lineIndex >= last) {
        sh.BlockEnd = lineIndex;
        return lineIndex;
    }
    std::uint16_t i = lineIndex;
    while (true) {
        ++i;
        if (i == last) break;
        if (CodeInList(stopCodes, sh.InputLines.Peek(i).OpCode)) break;
    }
    const listRec& w = sh.InputLines.Peek(i);
    if (w.OpLabel.caption.empty() || w.OpCode == kCodeHeader) --i;
    sh.BlockEnd = i;
    return i;
}

// Overwrites line `target` with the line `offset` places away; an index outside the sheet leaves
// everything as it was. LinkedLine and SourceLine are copied as they stand, not shifted by the
// offset.
void CopyLine(Session& s, std::uint16_t target, int offset) {
    Sheet& sh = s.sheet;
    // Signed arithmetic keeps target 0 with offset -1 at -1, which the range check refuses,
    // instead of wrapping to a large index.
    const long src = static_cast<long>(target) + offset;
    if (target >= sh.InputLines.size() || src < 0 || src >= static_cast<long>(sh.InputLines.size())) return;
    const listRec from = sh.InputLines.Peek(static_cast<std::size_t>(src));
    listRec& to = sh.InputLines[target];
    const Colour func = s.settings.color_norm_func;
    to.OpCode = from.OpCode;
    to.Notation = from.Notation;
    to.OpLabel.caption = from.OpLabel.caption;
    to.OpLabel.font = from.OpLabel.font;
    // The label backgrounds take the normal function colour, so a highlight on the source's labels
    // is not carried over.
    to.OpLabel.background = func;
    to.LinkedLine = from.LinkedLine;
    to.SourceLine = from.SourceLine;
    to.IndexLabel.caption = from.IndexLabel.caption;
    to.PowerLabel.caption = from.PowerLabel.caption;
    to.NotationLabel.caption = from.NotationLabel.caption;
    to.IndexLabel.background = func;
    to.PowerLabel.background = func;
    to.NotationLabel.background = func;
    if (to.HasNoteEdit && from.HasNoteEdit) to.NoteText = from.NoteText;
    to.ValueEdit.text = from.ValueEdit.text;
    to.ValueEdit.caret = 0;
    to.ValueEdit.selectionLength = 0;
    to.ValueEdit.background = from.ValueEdit.background;
    to.ValueEdit.font = from.ValueEdit.font;
    to.ValueEdit.bold = from.ValueEdit.bold;
    to.ValueEdit.readOnly = from.ValueEdit.readOnly;
    to.Marked = from.Marked;
    to.MarkToggle = from.MarkToggle;
    to.MarkImage.visible = from.MarkImage.visible;
    to.MarkImage.picture = from.MarkImage.picture;
}

void ClickMark(Session& s, std::uint16_t lineIndex) {
    const ChangeStep step(s);
    Sheet& sh = s.sheet;
    if (lineIndex >= sh.InputLines.size()) return;
    // A hidden picture cannot be clicked.
    if (!sh.InputLines.Peek(lineIndex).MarkImage.visible) return;
    sh.CurLineIndex = lineIndex;
    listRec& line = sh.InputLines[lineIndex];
    line.Marked = !line.Marked;
    // ApplyCode works on the current line, so the linked result line becomes current while it is
    // recalculated, and the clicked line is restored afterwards. A LinkedLine of 0 means no link.
    if (Contains(line.OpCode, kCodeNumber) && line.LinkedLine != 0) {
        const std::uint16_t target = line.LinkedLine;
        if (target < sh.InputLines.size()) {
            sh.CurLineIndex = target;
            ApplyCode(s, sh.InputLines.Peek(target).OpCode);
        }
        sh.CurLineIndex = lineIndex;
    } else if (Contains(line.OpCode, kCodeResult)) {
        ApplyCode(s, line.OpCode);
        sh.CurLineIndex = lineIndex;
    }
}

void ReleaseMark(Session& s) {
    Sheet& sh = s.sheet;
    listRec& line = sh.CurLine();
    if (line.MarkImage.visible)
        line.MarkImage.picture = line.Marked ? MarkPicture::Counted : MarkPicture::Excluded;
    s.host.FocusLine(sh.CurLineIndex);
}

void ToggleMarkLinks(Session& s) {
    s.sheet.ShowMarkLinks = !s.sheet.ShowMarkLinks;
}

// Each call flips the current line's MarkToggle, so a second call returns the operands' pictures
// from Linked to Counted.
void ShowResultOperands(Session& s) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    listRec& line = sh.InputLines[cur];
    line.MarkToggle = !line.MarkToggle;
    const bool toggle = line.MarkToggle;
    const bool previousResults = Contains(line.OpCode, kCodeFromAbove);
    const std::uint16_t start = previousResults ? FindBlockStart(s, "", cur) : 0;
    for (int i = static_cast<int>(cur) - 1; i >= 0; --i) {
        const auto idx = static_cast<std::uint16_t>(i);
        const listRec& w = sh.InputLines.Peek(idx);
        if (!previousResults) {
            if (w.LinkedLine != cur) break;
        } else if (!Contains(w.OpCode, kCodeResult)) {
            if (idx == start) break;
            continue;
        }
        // Lines excluded from the calculation keep their picture.
        if (w.Marked)
            sh.InputLines[idx].MarkImage.picture = toggle ? MarkPicture::Linked : MarkPicture::Counted;
        if (previousResults && idx == start) break;
    }
}

void FollowScroll(Session& s, ScrollCode code, int position) {
    Sheet& sh = s.sheet;
    const std::size_t count = sh.InputLines.size();
    switch (code) {
    case ScrollCode::LineUp:
        if (sh.FirstVisibleLine > 0) {
            --sh.FirstVisibleLine;
            --sh.LastVisibleLine;
        }
        break;
    case ScrollCode::LineDown:
        if (sh.LastVisibleLine + 1u < count) {
            ++sh.FirstVisibleLine;
            ++sh.LastVisibleLine;
        }
        break;
    case ScrollCode::ThumbTrack:
        // Dragging only records the position; the visible range is worked out once, at EndScroll.
        sh.ScrollDragPosition = static_cast<std::uint16_t>(position);
        sh.ScrollDragging = true;
        break;
    case ScrollCode::EndScroll:
        // Without this flag, an EndScroll that follows a plain line step would replace the range
        // with one from an old drag position.
        if (sh.ScrollDragging) {
            const int k = sh.ScrollDragPosition / (sh.Style.rowHeight + kRowGap);
            sh.FirstVisibleLine = static_cast<std::uint16_t>(k > 0 ? k + 1 : 0);
            sh.LastVisibleLine = static_cast<std::uint16_t>(sh.FirstVisibleLine + 26);
            sh.ScrollDragging = false;
        }
        break;
    case ScrollCode::Other:
        break;
    }
}

} // namespace zorvik
