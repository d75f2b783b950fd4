/*
 * Builds the rows of the sheet, keeps the record of which lines changed, and handles the short
 * codes and captions they carry. CreateLines runs CreateLine for each number, which lays out a row
 * from Style and the row above and hands it to LineList::Append. After that, non-const access goes
 * through Touch, which calls NoteChanged only while the line's flag is clear, until TakeChanged
 * hands over the indexes and clears the flags. Style must be filled first, because each row copies
 * its colours and fonts.
 */
#include "sheet/core/sheet.h"
#include "engine/utf8.h"

#include <algorithm>
#include <ostream>

namespace zorvik {

std::ostream& operator<<(std::ostream& out, const ValueText& text) {
    return out << text.str();
}

std::string_view MarkPictureName(MarkPicture picture) {
    switch (picture) {
    case MarkPicture::Counted:
        return "im\\vvod.png";
    case MarkPicture::Excluded:
        return "im\\vvodno.png";
    case MarkPicture::Linked:
        return "im\\vvod_metka.png";
    }
    return "im\\vvod.png";
}

void LineList::Append(listRec line) {
    lines_.push_back(std::move(line));
    // The flag must exist before Touch, which ignores indexes beyond isChanged_; so a new line is
    // reported as changed.
    isChanged_.push_back(0);
    Touch(lines_.size() - 1);
}

// Runs at most once per line between two TakeChanged calls, so Revision rises by one however many
// writes happen. A reference kept past TakeChanged writes unnoticed; fetch it again.
void LineList::NoteChanged(std::size_t i) {
    isChanged_[i] = 1;
    changed_.push_back(static_cast<std::uint16_t>(i));
    ++lines_[i].Revision;
}

std::vector<std::uint16_t> LineList::TakeChanged() {
    std::vector<std::uint16_t> out;
    out.swap(changed_);
    for (auto i : out)
        isChanged_[i] = 0;
    return out;
}

std::string NumberLabelText(int number) {
    std::string digits = std::to_string(number);
    if (number < 10) return "00" + digits;
    if (number < 100) return "0" + digits;
    return digits;
}

std::string CutCode(std::string_view code) {
    // Twelve characters, not bytes: a code never holds more than ASCII, but a typed text might.
    std::size_t chars = 0, i = 0;
    while (i < code.size() && chars < 12) {
        i += Utf8CharLength(code, i);
        ++chars;
    }
    return std::string(code.substr(0, i));
}

// An entry matches when it occurs anywhere in the code. An empty entry matches only an empty code
// and ends the walk: with "zag||", an empty code fails "zag", then matches the second entry. Text
// after the last "|" is ignored.
bool CodeInList(std::string_view list, std::string_view code) {
    // The entries are the texts before each "|"; their number is the number of separators.
    std::size_t pos = 0;
    while (true) {
        const std::size_t bar = list.find('|', pos);
        if (bar == std::string_view::npos) return false;
        std::string entry = CutCode(list.substr(pos, bar - pos));
        pos = bar + 1;
        if (entry.empty()) return code.empty();
        if (code.find(entry) != std::string_view::npos) return true;
    }
}

void Sheet::CreateLine(int number) {
    listRec line;
    const LineStyle& st = Style;
    const int rowHeight = st.rowHeight;
    const int pitch = rowHeight + kRowGap;
    int y = 0;
    if (number > 1 && InputLines.size() >= static_cast<std::size_t>(number - 1))
        y = InputLines.Peek(static_cast<std::size_t>(number - 2)).NumberLabel.top + pitch;

    // Comes from the list size, not from `number`; the two agree only when `number` is size + 1.
    line.LineIndex = static_cast<std::uint16_t>(InputLines.size());

    line.NumberLabel.caption = NumberLabelText(number);
    line.NumberLabel.left = kLeftMargin;
    line.NumberLabel.top = y;
    line.NumberLabel.width = kNumberWidth;
    line.NumberLabel.height = rowHeight;
    line.NumberLabel.background = st.numberColour;
    line.NumberLabel.font = st.numberFont;

    LabelState& op = line.OpLabel;
    op.left = line.NumberLabel.left + kNumberWidth - 4 + kRowGap;
    op.top = y;
    op.width = kOpWidth;
    op.height = rowHeight;
    op.background = st.opColour;
    op.font = st.opFont;

    const int small = std::max(1, st.smallFont.PointSize());
    for (LabelState* l : {&line.IndexLabel, &line.PowerLabel, &line.NotationLabel}) {
        l->background = st.opColour;
        l->font = st.smallFont;
        l->top = op.top;
        l->height = rowHeight - small;
        l->visible = false;
    }
    line.IndexLabel.left = op.left + op.width / 2 - 14;
    line.IndexLabel.width = 10;
    line.PowerLabel.left = op.left + op.width / 2 + 7;
    line.PowerLabel.width = op.width / 2 - 10;
    // Overrides the loop's values: this label stays visible and ends one pixel above the bottom of
    // OpLabel.
    line.NotationLabel.left = op.left + 2;
    line.NotationLabel.top = op.top + op.height - 2 * small - 1;
    line.NotationLabel.width = 20;
    line.NotationLabel.height = 2 * small;
    line.NotationLabel.visible = true;

    line.MarkImage.left = op.left + op.width + kRowGap;
    line.MarkImage.top = y;
    line.MarkImage.visible = false;
    line.MarkImage.picture = MarkPicture::Counted;

    ValueState& v = line.ValueEdit;
    v.left = line.MarkImage.left + kMarkWidth + kRowGap;
    v.top = y;
    // With the default style the field starts at 124 and is 270-30-72-15-6-5-17 = 125 wide.
    v.width =
        st.areaWidth - kNumberWidth - kOpWidth - kMarkWidth - 3 * kRowGap - kLeftMargin - st.scrollBarWidth;
    v.height = rowHeight;
    v.background = st.valueColour;
    v.font = st.valueFont;

    InputLines.Append(std::move(line));
}

void Sheet::CreateLines(int from, int numEdit) {
    if (from < 1) from = 1;
    for (int n = from; n <= numEdit; ++n)
        CreateLine(n);
}

bool Sheet::AnyModified() const {
    for (std::size_t i = 0; i < InputLines.size(); ++i) {
        const listRec& l = InputLines.Peek(i);
        // NoteModified counts only with a note field, since sorting a block can set it on lines
        // without one.
        if (l.ValueEdit.modified || (l.HasNoteEdit && l.NoteModified)) return true;
    }
    return false;
}

} // namespace zorvik
