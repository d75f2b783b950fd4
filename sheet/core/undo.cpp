/*
 * Keeps the sheet's history as a deque of states with current_ pointing at the one the sheet was
 * last brought to. Encode turns a line into bytes and Decode writes them back; Capture builds a
 * state from the images, Differs compares the live sheet with one, and Restore makes the sheet
 * equal to one. Record, Amend and MarkClean change the deque, while Undo and Redo only move
 * current_. ChangeStep scopes count their nesting in depth_, and the end of the outermost one
 * leads to Record. Capture, Differs and Restore share scratch_, so its content lasts only until
 * the next Encode.
 */
#include "sheet/core/undo.h"

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/utf8.h"
#include "sheet/core/commands.h"
#include "sheet/core/sheet.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace zorvik {
namespace {

// ---- The byte image of a line: variable-length numbers and length-prefixed texts ----

void PutNumber(std::string& out, std::uint64_t v) {
    // Seven bits go into each byte, lowest first, and the high bit says that more follow: 300
    // becomes 0xAC 0x02, and a value below 128 takes one byte.
    while (v >= 0x80) {
        out += static_cast<char>((v & 0x7F) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

// The sign moves to the lowest bit so that small negative numbers stay short: 1 becomes 2, -1
// becomes 1 and -3 becomes 5.
void PutSigned(std::string& out, int v) {
    const auto wide = static_cast<std::int64_t>(v);
    PutNumber(out, static_cast<std::uint64_t>((wide << 1) ^ (wide >> 63)));
}

// The length in front lets a text hold any byte, so no terminator or escaping is needed.
void PutText(std::string& out, std::string_view text) {
    PutNumber(out, text.size());
    out.append(text);
}

// Takes the fields back in the order they were put. It holds a view, so the image must outlive it.
// Reading past the end gives 0 or an empty text.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t Number() {
        std::uint64_t v = 0;
        int shift = 0;
        while (pos_ < bytes_.size()) {
            const auto b = static_cast<unsigned char>(bytes_[pos_++]);
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
            shift += 7;
        }
        return v;
    }
    int Signed() {
        const std::uint64_t z = Number();
        // Reverses PutSigned: 5 splits into 2 and a set sign bit, and 2 ^ -1 is -3.
        return static_cast<int>(static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1));
    }
    std::string Text() {
        // The length is cut to the bytes that remain, so substr and pos_ stay inside the image.
        const std::size_t n = std::min<std::size_t>(Number(), bytes_.size() - pos_);
        std::string text(bytes_.substr(pos_, n));
        pos_ += n;
        return text;
    }
    unsigned char Byte() { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_++]) : 0; }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Encode and Decode must agree on these bits. They travel through PutNumber, so a marked line (bit
// 7) takes two bytes for its flags.
enum LineFlag : unsigned {
    kOpVisible = 1u << 0,
    kIndexVisible = 1u << 1,
    kPowerVisible = 1u << 2,
    kNotationVisible = 1u << 3,
    kReadOnly = 1u << 4,
    kBold = 1u << 5,
    kMarkVisible = 1u << 6,
    kMarked = 1u << 7,
};

// Whether a line has a note field is the notes window's (made once, for every line, and kept): no image
// holds it. The last byte of an image is the mark's picture, which showing a result's operands changes
// without changing the sheet: two images are the same line when everything before it is.
bool SameContent(std::string_view a, std::string_view b) {
    // An empty image has no last byte to cut off, and size() - 1 would wrap; two empty images are
    // equal.
    if (a.empty() || b.empty()) return a.size() == b.size();
    return a.substr(0, a.size() - 1) == b.substr(0, b.size() - 1);
}

// A line that holds nothing the user made (a line a state before did not have yet).
bool IsBlank(const listRec& l) {
    // Marks, visibility flags and styling are not looked at, so a line that differs only in those
    // still counts as blank.
    return l.OpLabel.caption.empty() && l.ValueEdit.text.empty() && l.OpCode.empty() && l.Notation.empty() &&
           l.NoteText.empty() && l.LinkedLine == 0 && l.SourceLine == 0;
}

// An empty path stands for a calculation without a file, the same meaning "" has in cleanFor.
std::string PathOf(const Session& s) {
    return s.sheet.CalcFileName.empty() ? std::string() : s.settings.path_data + s.sheet.CalcFileName;
}

} // namespace

// At least one step is kept, so that Record's trimming leaves a state to go back to.
UndoHistory::UndoHistory(std::size_t steps) : steps_(std::max<std::size_t>(1, steps)) {}

// Images store the index, so fonts_ is only ever appended to; removing or reordering an entry
// would change the font of images already made. A new font is added even when Encode runs just for
// a comparison.
std::uint16_t UndoHistory::FontIndex(const FontSpec& font) const {
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == font) return static_cast<std::uint16_t>(i);
    fonts_.push_back(font);
    return static_cast<std::uint16_t>(fonts_.size() - 1);
}

// The order of the fields is the format: Decode must read them in exactly this order. A field left
// out here is neither noticed by Differs nor brought back by Restore.
void UndoHistory::Encode(const listRec& l, std::string& out) const {
    out.clear();
    unsigned flags = 0;
    if (l.OpLabel.visible) flags |= kOpVisible;
    if (l.IndexLabel.visible) flags |= kIndexVisible;
    if (l.PowerLabel.visible) flags |= kPowerVisible;
    if (l.NotationLabel.visible) flags |= kNotationVisible;
    if (l.ValueEdit.readOnly) flags |= kReadOnly;
    if (l.ValueEdit.bold) flags |= kBold;
    if (l.MarkImage.visible) flags |= kMarkVisible;
    if (l.Marked) flags |= kMarked;
    PutNumber(out, flags);
    PutText(out, l.OpLabel.caption);
    for (const LabelState* small : {&l.IndexLabel, &l.PowerLabel, &l.NotationLabel}) {
        PutText(out, small->caption);
        PutSigned(out, small->left);
        PutSigned(out, small->top);
    }
    PutText(out, l.ValueEdit.text);
    PutNumber(out, l.ValueEdit.background);
    PutNumber(out, FontIndex(l.ValueEdit.font));
    PutText(out, l.NoteText);
    PutNumber(out, l.LinkedLine);
    PutNumber(out, l.SourceLine);
    PutText(out, l.OpCode);
    PutText(out, l.Notation);
    // Must stay the last byte and exactly one byte long, because SameContent cuts it off by
    // position.
    out += static_cast<char>(l.MarkImage.picture);
}

// Sets only what an image holds plus the caret, selection and MarkToggle; the modified flags are
// left to Restore, which knows whether the state matches its file.
void UndoHistory::Decode(const std::string& image, listRec& l) const {
    Reader r(image);
    const auto flags = static_cast<unsigned>(r.Number());
    l.OpLabel.visible = (flags & kOpVisible) != 0;
    l.IndexLabel.visible = (flags & kIndexVisible) != 0;
    l.PowerLabel.visible = (flags & kPowerVisible) != 0;
    l.NotationLabel.visible = (flags & kNotationVisible) != 0;
    l.ValueEdit.readOnly = (flags & kReadOnly) != 0;
    l.ValueEdit.bold = (flags & kBold) != 0;
    l.MarkImage.visible = (flags & kMarkVisible) != 0;
    l.Marked = (flags & kMarked) != 0;
    l.OpLabel.caption = r.Text();
    for (LabelState* small : {&l.IndexLabel, &l.PowerLabel, &l.NotationLabel}) {
        small->caption = r.Text();
        small->left = r.Signed();
        small->top = r.Signed();
    }
    l.ValueEdit.text = r.Text();
    l.ValueEdit.background = static_cast<Colour>(r.Number());
    const auto font = static_cast<std::size_t>(r.Number());
    // An index outside the table leaves the line's present font.
    if (font < fonts_.size()) l.ValueEdit.font = fonts_[font];
    l.NoteText = r.Text();
    l.LinkedLine = static_cast<std::uint16_t>(r.Number());
    l.SourceLine = static_cast<std::uint16_t>(r.Number());
    l.OpCode = r.Text();
    l.Notation = r.Text();
    const unsigned char picture = r.Byte();
    l.MarkImage.picture = picture <= static_cast<unsigned char>(MarkPicture::Linked)
                              ? static_cast<MarkPicture>(picture)
                              : MarkPicture::Counted;
    l.MarkToggle = false;
    l.ValueEdit.caret = Utf8CharCount(l.ValueEdit.text);
    l.ValueEdit.selectionStart = 0;
    l.ValueEdit.selectionLength = 0;
}

// With `like` given, a line whose content is unchanged shares that state's image instead of
// getting its own. The shared image keeps the mark picture of the older state, since SameContent
// does not compare it.
UndoHistory::State UndoHistory::Capture(const Session& s, const State* like) {
    const Sheet& sh = s.sheet;
    const std::size_t n = sh.InputLines.size();
    State st;
    st.lines.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        Encode(sh.InputLines.Peek(i), scratch_);
        if (like && i < like->lines.size() && SameContent(*like->lines[i], scratch_))
            st.lines.push_back(like->lines[i]);
        else
            st.lines.push_back(std::make_shared<const std::string>(scratch_));
    }
    SheetPart& p = st.sheet;
    p.curLine = sh.CurLineIndex;
    p.firstVisible = sh.FirstVisibleLine;
    p.lastVisible = sh.LastVisibleLine;
    p.scroll = sh.ScrollPosition;
    p.calcFileName = sh.CalcFileName;
    p.dataFolder = s.settings.path_data;
    p.calcLabel = sh.CalcLabel;
    p.calcLabelHint = sh.CalcLabelHint;
    p.roundSwitch = sh.Notations.RoundSwitch;
    p.roundDigits = sh.Args.roundDigits;
    p.roundFormat = sh.Notations.RoundFormat;
    // The modified flags are kept as index lists beside the images, so that a flag alone neither
    // breaks the sharing of an image nor counts as a difference.
    for (std::size_t i = 0; i < n; ++i) {
        const listRec& l = sh.InputLines.Peek(i);
        if (l.ValueEdit.modified) p.modifiedValues.push_back(static_cast<std::uint16_t>(i));
        if (l.NoteModified) p.modifiedNotes.push_back(static_cast<std::uint16_t>(i));
    }
    return st;
}

// The current line, scroll position, labels, rounding format and modified flags are not compared,
// so moving around the sheet makes no step.
bool UndoHistory::Differs(const Session& s, const State& state) const {
    const Sheet& sh = s.sheet;
    const SheetPart& p = state.sheet;
    if (sh.CalcFileName != p.calcFileName || s.settings.path_data != p.dataFolder ||
        sh.Notations.RoundSwitch != p.roundSwitch || sh.Args.roundDigits != p.roundDigits)
        return true;
    const std::size_t n = sh.InputLines.size();
    for (std::size_t i = 0; i < n; ++i) {
        const listRec& l = sh.InputLines.Peek(i);
        // Lines added since the state was taken count only once they hold something.
        if (i >= state.lines.size()) {
            if (!IsBlank(l)) return true;
            continue;
        }
        Encode(l, scratch_);
        if (!SameContent(*state.lines[i], scratch_)) return true;
    }
    return false;
}

// The generation grows first, so a listener that asks for it sees the new number.
void UndoHistory::Changed() {
    ++generation_;
    if (listener_) listener_();
}

// Ids go on from nextId_ and are not reused. With depth_ at 0, a ChangeStep still open around this
// call finds nothing to leave and records no step. The listener is not called.
void UndoHistory::Reset(const Session& s) {
    states_.clear();
    states_.push_back(Capture(s, nullptr));
    states_.back().id = nextId_++;
    states_.back().cleanFor = PathOf(s);
    states_.back().startsCalculation = true;
    current_ = 0;
    depth_ = 0;
}

bool UndoHistory::Record(Session& s) {
    if (states_.empty()) {
        Reset(s);
        return false;
    }
    if (!Differs(s, states_[current_])) return false;
    // Captured against the current state, the one the sheet last matched, so that untouched lines
    // share its images.
    State next = Capture(s, &states_[current_]);
    next.id = nextId_++;
    // A new change after an undo drops the states that could have been redone.
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, states_.end());
    states_.push_back(std::move(next));
    ++current_;
    // One state more than the steps is kept, since n steps lie between n + 1 states: 200 steps
    // need 201. Each state dropped at the front shifts the index of the current one down.
    while (states_.size() > steps_ + 1) {
        states_.pop_front();
        --current_;
    }
    Changed();
    return true;
}

// The state keeps its identity: id, clean mark, start flag and current line stay, and only the
// content is replaced. The current line must stay because Undo uses it as the place of the change.
// States ahead of this one remain.
void UndoHistory::Amend(Session& s) {
    if (states_.empty()) {
        Reset(s);
        return;
    }
    State& cur = states_[current_];
    State next = Capture(s, &cur);
    next.id = cur.id;
    next.cleanFor = cur.cleanFor;
    next.startsCalculation = cur.startsCalculation;
    next.sheet.curLine = cur.sheet.curLine;
    cur = std::move(next);
}

void UndoHistory::MarkClean(Session& s, Clean reason) {
    if (states_.empty()) Reset(s);
    // This runs before Record so that Differs already finds the new file name in the current
    // state; otherwise choosing a file would itself become a step.
    if (reason == Clean::Saved) {
        // The file a save chose belongs to the whole calculation, from its load or start to the next one;
        // it is no step of its own.
        std::size_t first = current_;
        // With starts at states 0 and 3, six states and the current one at 4, first stops at 3 and
        // end at 6, so states 3 to 5 get the file. If the start was trimmed away, the search ends
        // at state 0.
        while (first > 0 && !states_[first].startsCalculation)
            --first;
        std::size_t end = current_ + 1;
        while (end < states_.size() && !states_[end].startsCalculation)
            ++end;
        for (std::size_t i = first; i < end; ++i) {
            states_[i].sheet.calcFileName = s.sheet.CalcFileName;
            states_[i].sheet.dataFolder = s.settings.path_data;
        }
    }
    if (!Record(s)) {
        // Nothing to record: the state takes the sheet's new file name, label and changed state.
        State& cur = states_[current_];
        State next = Capture(s, &cur);
        next.id = cur.id;
        next.startsCalculation = cur.startsCalculation;
        // Keeps the place of the recorded change for Undo, as in Amend; cleanFor is not carried
        // over because it is set below.
        next.sheet.curLine = cur.sheet.curLine;
        cur = std::move(next);
    }
    const std::string path = PathOf(s);
    // The file now holds this state's content, so another state marked for the same path no longer
    // matches it. An empty path names no file, so new calculations keep their marks side by side.
    for (State& st : states_)
        if (!path.empty() && st.cleanFor && *st.cleanFor == path) st.cleanFor.reset();
    State& cur = states_[current_];
    cur.cleanFor = path;
    if (reason != Clean::Saved) cur.startsCalculation = true;
    // Needed even when Record has already called it: at that moment the clean mark was not yet
    // set.
    Changed();
}

// Brings the lines back first, then the sheet-wide part, then the modified flags and label, and
// tells the host last, when the model is complete. The caller passes curLine because undo and redo
// place it differently.
void UndoHistory::Restore(Session& s, const State& state, std::uint16_t curLine) {
    Sheet& sh = s.sheet;
    const std::size_t n = sh.InputLines.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= state.lines.size()) {
            // Lines are never removed: one the state did not have yet is emptied.
            if (!IsBlank(sh.InputLines.Peek(i))) ClearLine(s, static_cast<std::uint16_t>(i), false);
            continue;
        }
        Encode(sh.InputLines.Peek(i), scratch_);
        // Lines that already match are not written, so a line that differs only in its mark
        // picture keeps the present one.
        if (!SameContent(*state.lines[i], scratch_)) Decode(*state.lines[i], sh.InputLines[i]);
    }

    const SheetPart& p = state.sheet;
    sh.CalcFileName = p.calcFileName;
    s.settings.path_data = p.dataFolder;
    sh.CalcLabel = p.calcLabel;
    sh.CalcLabelHint = p.calcLabelHint;
    sh.Notations.RoundSwitch = p.roundSwitch;
    sh.Args.roundDigits = p.roundDigits;
    sh.Notations.RoundFormat = p.roundFormat;
    sh.FirstVisibleLine = p.firstVisible;
    sh.LastVisibleLine = p.lastVisible;
    sh.ScrollPosition = p.scroll;
    sh.ReformatPending = false;

    // The changed state: a state that matches its file is unchanged; any other one counts as changed (also
    // a new calculation that a later save gave a file).
    const std::string path = p.calcFileName.empty() ? std::string() : p.dataFolder + p.calcFileName;
    // A state marked "" is clean only while it has no file; once a save gives it a name, path is
    // no longer empty and the state counts as changed.
    const bool clean = state.cleanFor && *state.cleanFor == path;
    std::vector<bool> values(n, false), notes(n, false);
    // For a clean state both lists stay all false, whatever flags were captured with it.
    if (!clean) {
        for (std::uint16_t i : p.modifiedValues)
            if (i < n) values[i] = true;
        for (std::uint16_t i : p.modifiedNotes)
            if (i < n) notes[i] = true;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const listRec& l = sh.InputLines.Peek(i);
        if (l.ValueEdit.modified != values[i]) sh.InputLines[i].ValueEdit.modified = values[i];
        if (l.NoteModified != notes[i]) sh.InputLines[i].NoteModified = notes[i];
    }
    // Clamped to the last line; an empty sheet gets 0, as n - 1 would wrap.
    sh.CurLineIndex = n == 0 ? 0 : std::min<std::uint16_t>(curLine, static_cast<std::uint16_t>(n - 1));
    // A changed state shows the label of a changed sheet, naming the file it now belongs to.
    sh.ChangeShown = !clean;
    if (!clean) {
        // A state may have been captured without any modified flag, for instance right after a
        // save. One line is flagged then, so that AnyModified agrees with ChangeShown.
        if (n > 0 && !sh.AnyModified()) sh.CurLine().ValueEdit.modified = true;
        sh.CalcLabel = s.texts.Get("soob_lb_chan") + "(" + sh.CalcFileName + ")";
    }
    if (n > 0) {
        ValueState& v = sh.CurLine().ValueEdit;
        v.caret = Utf8CharCount(v.text);
        v.selectionLength = 0;
    }

    s.host.CalcLabelChanged(sh.CalcLabel);
    s.host.ScrollPositionChanged(sh.ScrollPosition);
    s.host.RenewPanelTarget();
    if (n > 0) s.host.FocusLine(sh.CurLineIndex);
}

bool UndoHistory::HasUnfinishedChange(const Session& s) const {
    return !states_.empty() && Differs(s, states_[current_]);
}

// An unfinished change is reverted to the current state without moving current_, so the states
// ahead can still be redone and the current line stays where it is. Only a sheet equal to its
// state goes back a step.
bool UndoHistory::Undo(Session& s) {
    if (states_.empty()) return false;
    if (Differs(s, states_[current_])) {
        Restore(s, states_[current_], s.sheet.CurLineIndex);
        Changed();
        return true;
    }
    if (current_ == 0) return false;
    // The current line goes to where the undone change was made.
    const std::uint16_t where = states_[current_].sheet.curLine;
    --current_;
    Restore(s, states_[current_], where);
    Changed();
    return true;
}

bool UndoHistory::Redo(Session& s) {
    // CanRedo is false for an empty history, so states_[current_] is read only when it exists. An
    // unfinished change blocks redo, which would overwrite it.
    if (!CanRedo() || Differs(s, states_[current_])) return false;
    ++current_;
    Restore(s, states_[current_], states_[current_].sheet.curLine);
    Changed();
    return true;
}

// Only the scope that brings depth_ to 0 can record, and its own flag decides: an inner scope with
// `record` true adds nothing when the outer one has false.
void UndoHistory::Leave(Session& s, bool record) {
    if (depth_ <= 0) return;
    if (--depth_ == 0 && record) Record(s);
}

std::size_t UndoHistory::MemoryBytes() const {
    // An estimate: texts with a capacity up to 15 are taken to lie inside the string object, and
    // longer ones to have a block of their own with a terminator.
    auto textBytes = [](const std::string& t) { return t.capacity() > 15 ? t.capacity() + 1 : 0; };
    std::unordered_set<const std::string*> seen;
    std::size_t total = sizeof(*this);
    for (const State& st : states_) {
        total += sizeof(State) + st.lines.capacity() * sizeof(LineImage);
        const SheetPart& p = st.sheet;
        for (const std::string* t :
             {&p.calcFileName, &p.dataFolder, &p.calcLabel, &p.calcLabelHint, &p.roundDigits, &p.roundFormat})
            total += textBytes(*t);
        total += (p.modifiedValues.capacity() + p.modifiedNotes.capacity()) * sizeof(std::uint16_t);
        for (const LineImage& image : st.lines) {
            // Shared images are recognised by address, so one used by 50 states is counted once.
            if (!seen.insert(image.get()).second) continue;
            // The shared control block and the string, as one allocation, then the text's own.
            total += 16 + sizeof(std::string) + textBytes(*image);
        }
    }
    return total;
}

ChangeStep::ChangeStep(Session& s, bool record) : s_(s), record_(record) {
    if (s_.undo) s_.undo->Enter();
}

// Runs on each way out of the scope, also when an exception passes through, so what a failed
// command had already changed becomes a step too.
ChangeStep::~ChangeStep() {
    if (s_.undo) s_.undo->Leave(s_, record_);
}

// Records at once whatever depth_ is, so a call inside an open ChangeStep makes a step of its own.
void CompleteChange(Session& s) {
    if (s.undo) s.undo->Record(s);
}

// Without a history this returns false, the same answer as when there is nothing to undo.
bool UndoChange(Session& s) {
    return s.undo && s.undo->Undo(s);
}

bool RedoChange(Session& s) {
    return s.undo && s.undo->Redo(s);
}

} // namespace zorvik
