// The sheet model: the lines of the calculation sheet as plain data, and the sheet-wide state around them
// (current line, block ends, visible range, the main window's argument fields).
//
// The window only shows this model. Every change the core makes goes through `Sheet::InputLines[i]` (or
// `Sheet::CurLine()`), which notes the line as changed: a view asks `TakeChangedLines()` after each event
// and redraws only those lines (each line also carries a revision number that grows with every change).
#pragma once

#include "config/core/style.h"
#include "engine/code_kind.h"
#include "engine/notation.h"
#include "sheet/core/value_text.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

// Layout quantities of a row (the window may scale the row height; these are the start values).
inline constexpr int kRowHeight = 20;
inline constexpr int kRowGap = 2;
inline constexpr int kRowPitch = kRowHeight + kRowGap;
inline constexpr int kNumberWidth = 30;
inline constexpr int kOpWidth = 72;
inline constexpr int kMarkWidth = 15;
inline constexpr int kLeftMargin = 5;

// The pictures a line's mark can show.
enum class MarkPicture {
    Counted,  // "im\vvod.png": an operand that counts (also the start picture)
    Excluded, // "im\vvodno.png": an operand the user excluded
    Linked,   // "im\vvod_metka.png": an operand of the result line whose operands are being shown
};

// The resource name of a mark picture ("im\vvod.png" ...).
std::string_view MarkPictureName(MarkPicture picture);

// One label of a row: caption, visibility, place and colours.
struct LabelState {
    std::string caption;
    bool visible = true;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    Colour background{};
    FontSpec font{};
};

// The mark picture of a row.
struct MarkState {
    bool visible = false;
    MarkPicture picture = MarkPicture::Counted;
    int left = 0;
    int top = 0;
};

// The value field of a row. Caret and selection are character positions (not bytes) in `text`.
struct ValueState {
    ValueText text;
    int caret = 0;           // insertion point, 0 = before the first character
    int selectionStart = 0;  // first selected character
    int selectionLength = 0; // 0 = nothing selected
    bool readOnly = false;
    bool bold = false;
    Colour background{};
    FontSpec font{};
    bool modified = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// One line of the sheet.
struct listRec {
    LabelState NumberLabel;
    LabelState OpLabel;
    LabelState IndexLabel;    // small label at the upper left of OpLabel
    LabelState PowerLabel;    // small label at the upper right (or, lowered, lower right) of OpLabel
    LabelState NotationLabel; // small label at the lower left of OpLabel
    ValueState ValueEdit;
    bool HasNoteEdit = false; // the notes window has built this line's note field
    std::string NoteText;     // the note field's text (meaningful when HasNoteEdit)
    bool NoteModified = false;
    MarkState MarkImage;
    std::uint16_t LineIndex = 0;
    std::uint16_t LinkedLine = 0; // operand line: the result line computed from it; 0 = none
    std::uint16_t SourceLine = 0; // result line: the previous-results line that includes it; 0 = none
    std::string OpCode;           // at most 12 characters
    std::string Notation;         // at most 12 characters
    bool Marked = false;
    bool MarkToggle = false;
    std::uint64_t Revision = 0; // grows with every change noted by the sheet
};

// Item texts of the date-mode and trigonometric-mode selectors of the main window, in order.
inline constexpr std::array<std::string_view, 11> kDateModeItems = {"Дн", "Рб", "СВ", "Пн", "Вт", "Ср",
                                                                    "Чт", "Пт", "Сб", "Вс", "Mс"};
inline constexpr std::array<std::string_view, 4> kTrigModeItems = {"Tr.", "Ar", "Gi", "AG"};

// The main window's argument fields as the engine reads them at evaluation time. (The rounding switch is
// Sheet::Notations.RoundSwitch.)
struct ArgumentFields {
    std::string x = "2";           // "x-", at most 2 digits
    std::string y = "2";           // "y-", at most 2 digits
    std::string roundDigits = "2"; // rounding digits, at most 16 characters
    std::string percent = "10";    // "%-", at most 3 characters
    int dateMode = 0;              // index into kDateModeItems
    int trigMode = 0;              // index into kTrigModeItems
    std::string dataSeparator;     // "RD-": shows razd_data as it was at start; nothing reads it back
};

// The engine's state during one evaluation (and the few values that live for the whole run).
struct EvalState {
    std::uint16_t OperandCount = 0; // operand lines found by the last FindBlockStart
    bool ResultChanged = false;     // a branch of ApplyCode wrote a new result into the current line
    bool MathError = false;         // a function's argument was outside its domain
    std::uint16_t OperandsRead = 0; // operands a mean or percentage walk has read (means divide by it)
    int depth = 0;                  // nesting of ApplyCode (each dependant re-evaluated adds one)
};

// The ordered list of all lines. Non-const access notes the line as changed.
class LineList {
public:
    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    listRec& operator[](std::size_t i) {
        Touch(i);
        return lines_[i];
    }
    const listRec& operator[](std::size_t i) const { return lines_[i]; }
    // Reading without noting a change.
    const listRec& Peek(std::size_t i) const { return lines_[i]; }
    listRec& back() { return (*this)[lines_.size() - 1]; }
    void Append(listRec line);
    // Notes line i as changed (for the view).
    void Touch(std::size_t i) {
        if (i < isChanged_.size() && !isChanged_[i]) NoteChanged(i);
    }
    // The indexes of the lines changed since the last call, in the order first changed.
    std::vector<std::uint16_t> TakeChanged();
    void Reserve(std::size_t n) { lines_.reserve(n); }

private:
    std::vector<listRec> lines_;
    std::vector<std::uint16_t> changed_;
    void NoteChanged(std::size_t i);
    std::vector<std::uint8_t> isChanged_; // one flag a line (bytes: tested on every change)
};

// The geometry and the default colours and fonts a fresh line takes (from the settings).
struct LineStyle {
    int rowHeight = kRowHeight;
    int areaWidth = 270;     // width of the line area
    int scrollBarWidth = 17; // width of a vertical scroll bar
    Colour numberColour{};   // NumberLabel background (color_norm_num)
    Colour opColour{};       // OpLabel and small labels background (color_norm_func)
    Colour valueColour{};    // ValueEdit background (color_norm_vvod)
    FontSpec numberFont{};
    FontSpec opFont{};
    FontSpec smallFont{};
    FontSpec valueFont{};
};

class Sheet {
public:
    LineList InputLines;
    std::uint16_t CurLineIndex = 0;
    std::uint16_t BlockStart = 0;
    std::uint16_t BlockEnd = 0;
    std::uint16_t FirstVisibleLine = 0;
    std::uint16_t LastVisibleLine = 27;
    int ScrollPosition = 0; // the line area's vertical scroll position in pixels
    bool ScrollDragging = false;
    int ScrollDragPosition = 0;
    bool ShowMarkLinks = false; // the marks switch

    ArgumentFields Args;
    EvalState Eval;
    NotationState Notations; // SavedCode, LastParsedValue, RoundFormat, the rounding switch

    // Line editing state.
    bool ReformatPending = false;
    bool ChangeShown = false;
    std::string AllowedChars = "0123456789";

    // The calculation file's name (empty: none loaded) and the calculation label's caption.
    std::string CalcFileName;
    std::string CalcLabel;
    std::string CalcLabelHint; // the label's hint: the full path of a loaded calculation

    // How new lines look; default value colour and font for a cleared line.
    LineStyle Style;
    Colour DefaultValueColour{};
    FontSpec DefaultValueFont{};

    listRec& CurLine() { return InputLines[CurLineIndex]; }
    const listRec& CurLine() const { return InputLines[CurLineIndex]; }
    std::uint16_t LastIndex() const { return static_cast<std::uint16_t>(InputLines.size() - 1); }

    // Creates line `number` (counted from 1) at the end of InputLines.
    void CreateLine(int number);
    // Creates lines `from` … `numEdit`; nothing when from > numEdit.
    void CreateLines(int from, int numEdit);
    // The lines changed since the last call (for the view).
    std::vector<std::uint16_t> TakeChangedLines() { return InputLines.TakeChanged(); }
    // Whether any value field or note field is marked modified.
    bool AnyModified() const;
};

// Number label text: "001" … "099", "100" …
std::string NumberLabelText(int number);

// Whether `code` matches an entry of the "|"-separated `list` (see FindBlockEnd).
bool CodeInList(std::string_view list, std::string_view code);

// Line kinds.
inline bool IsEmptyLine(const listRec& line) {
    return line.OpLabel.caption.empty();
}
inline bool IsHeader(const listRec& line) {
    return line.OpCode == kCodeHeader;
}
inline bool IsNumberLine(const listRec& line) {
    return line.OpCode.find('<') != std::string::npos;
}
inline bool IsResultLine(const listRec& line) {
    return line.OpCode.find(kCodeResult) != std::string::npos;
}
// Whether `part` occurs in `text`. Codes and markers are a few characters long, so a plain loop beats
// the library's search, and the engine asks this many times per evaluated line.
inline bool Contains(std::string_view text, std::string_view part) {
    const std::size_t n = part.size();
    if (n == 0) return true;
    if (n > text.size()) return false;
    const char first = part[0];
    for (std::size_t i = 0, last = text.size() - n; i <= last; ++i) {
        if (text[i] != first) continue;
        std::size_t k = 1;
        while (k < n && text[i + k] == part[k])
            ++k;
        if (k == n) return true;
    }
    return false;
}

// Cuts a code or notation to the 12 characters a line holds.
std::string CutCode(std::string_view code);

} // namespace zorvik
