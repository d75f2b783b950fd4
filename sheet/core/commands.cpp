// The line and block commands: clearing, inserting and deleting inside a block with the links kept
// right, breaking a block, and the clipboard commands.
#include "sheet/core/commands.h"

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "config/core/text_file.h"
#include "engine/code_kind.h"
#include "engine/notation.h"
#include "sheet/core/catalogue.h"
#include "sheet/core/evaluate.h"
#include "sheet/core/lines.h"
#include "sheet/core/sheet.h"
#include "sheet/core/undo.h"

#include <exception>
#include <string>
#include <vector>

namespace zorvik {

namespace {

// The message for pasting plain values into a line without a notation (a fixed text, not replaceable).

// Whether the block below the current line can move down by one: it can when it ends before the last
// line, or when the sheet may still grow by a line.
bool RoomBelowBlock(Session& s) {
    Sheet& sheet = s.sheet;
    std::uint16_t end = FindBlockEnd(s, sheet.CurLineIndex, "|");
    return end < sheet.LastIndex() || CanAddLine(sheet);
}

// One entry of the remembered form: notation "=" value "@".
std::string RememberedEntry(const listRec& line) {
    return line.Notation + "=" + line.ValueEdit.text + "@";
}

// The lines of the block around the current line for remembering or copying: from the block's first
// operand down to the next header or empty line, result lines included.
template <typename Add> void ForEachBlockLine(Session& s, Add add) {
    Sheet& sheet = s.sheet;
    std::uint16_t start = FindBlockStart(s, kCodeResult, sheet.CurLineIndex);
    for (std::size_t k = start; k < sheet.InputLines.size(); ++k) {
        const listRec& line = sheet.InputLines.Peek(k);
        if (line.OpCode.empty() || line.OpCode == kCodeHeader) break;
        add(line);
    }
}

// A value field holds one line: line breaks are taken out of a pasted value.
std::string WithoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n') out += c;
    }
    return out;
}

struct PasteEntry {
    bool empty = false; // an empty entry leaves its line as it is
    std::string notation;
    std::string value;
};

} // namespace

bool IsCommandCode(std::string_view code) {
    return Contains(code, kCodeClear) || Contains(code, kCodeBreakBlock);
}

void ClearLine(Session& s, std::uint16_t lineIndex, bool reevaluate) {
    Sheet& sheet = s.sheet;
    if (lineIndex >= sheet.InputLines.size()) return;
    if (reevaluate && sheet.CurLine().LinkedLine != 0) {
        listRec& cur = sheet.CurLine();
        cur.ValueEdit.text.clear();
        cur.ValueEdit.modified = false;
        ReevaluateDependants(s);
    }
    listRec& line = sheet.InputLines[lineIndex];
    line.OpLabel.caption.clear();
    for (LabelState* small : {&line.IndexLabel, &line.PowerLabel, &line.NotationLabel}) {
        small->caption.clear();
        small->visible = false;
    }
    line.LinkedLine = 0;
    line.SourceLine = 0;
    line.ValueEdit.font = sheet.DefaultValueFont;
    line.ValueEdit.background = sheet.DefaultValueColour;
    line.ValueEdit.bold = false;
    line.ValueEdit.text.clear();
    line.ValueEdit.caret = 0;
    line.ValueEdit.selectionStart = 0;
    line.ValueEdit.selectionLength = 0;
    line.ValueEdit.readOnly = false;
    line.Notation.clear();
    line.OpCode.clear();
    line.MarkToggle = false;
    line.Marked = false;
    line.NoteText.clear();
    line.MarkImage.picture = MarkPicture::Counted;
    line.MarkImage.visible = false;
}

void ClearCommand(Session& s, std::string_view code, bool ask) {
    const ChangeStep step(s);
    Sheet& sheet = s.sheet;
    if (code == kCodeClear) {
        std::size_t below = static_cast<std::size_t>(sheet.CurLineIndex) + 1;
        if (below < sheet.InputLines.size()) {
            const listRec& next = sheet.InputLines.Peek(below);
            if (!IsEmptyLine(next) && !IsHeader(next)) {
                s.host.ShowMessage(s.texts.Get("soob_pos"));
                return;
            }
        }
        ClearLine(s, sheet.CurLineIndex, true);
        return;
    }
    if (ask && s.host.Ask(s.texts.Get("soob_clear"), QuestionButtons::YesNo, Answer::Yes) != Answer::Yes) {
        return;
    }
    if (code == "clearall") {
        for (std::size_t i = 0; i < sheet.InputLines.size(); ++i)
            ClearLine(s, static_cast<std::uint16_t>(i), false);
        if (ask) {
            sheet.CalcFileName.clear();
            sheet.CalcLabel = s.texts.Get("soob_lb_nload");
            sheet.CalcLabelHint.clear();
            s.host.CalcLabelChanged(sheet.CalcLabel);
        }
        return;
    }
    // "clearbl": the block around the current line, result lines included.
    std::uint16_t cur = sheet.CurLineIndex;
    std::uint16_t first = FindBlockStart(s, "", cur);
    std::uint16_t last = FindBlockEnd(s, cur, "zag||");
    for (std::uint32_t i = first; i <= last && i < sheet.InputLines.size(); ++i) {
        ClearLine(s, static_cast<std::uint16_t>(i), false);
    }
}

std::uint16_t ShiftBlockLines(Session& s, int direction) {
    Sheet& sheet = s.sheet;
    const std::uint16_t cur = sheet.CurLineIndex;
    const int d = direction < 0 ? -1 : 1;

    std::uint16_t end = 0;
    if (d < 0) {
        end = FindBlockEnd(s, cur, "|");
        // The block grows into a new last line; at the line limit nothing moves (callers check first).
        if (end == sheet.LastIndex() && !AddLine(s)) return end;
    } else {
        end = FindBlockEnd(s, cur, "zag||");
    }

    if (d > 0 && IsResultLine(sheet.InputLines.Peek(cur))) sheet.InputLines[cur].SourceLine = 0;

    sheet.BlockStart = cur == 0 ? 0 : FindBlockStart(s, kCodeResult, cur);

    // A link follows the line it points to. The lines that move are those from the current line to the
    // block's last line (down by one when inserting; below the current line, up by one, when deleting),
    // and a link to one of them is renumbered wherever it stands: in the block, on its last line, or
    // above it (a previous result or a previous-results line feeding the moved line below). Links to
    // lines that stay keep their number. A link to the line that goes cannot be renumbered (it would
    // point at the linking line itself, at the line above or off the sheet) and is cleared: deleting,
    // that is the current line; inserting, the empty line below the block, which the block's last line
    // takes over. Only result lines are linked to, so a link to a line that is no result (an empty
    // line, a line an abandoned evaluation left) is a leftover and goes as well.
    const auto goes = [cur, d, end](std::uint16_t to) { return d > 0 ? to == cur : to == end + 1; };
    const auto moves = [cur, d, end](std::uint16_t to) {
        return d < 0 ? to >= cur && to <= end : to > cur && to <= end;
    };
    for (std::uint32_t k = 0; k <= end && k < sheet.InputLines.size(); ++k) {
        const listRec& peek = sheet.InputLines.Peek(k);
        if (peek.LinkedLine == 0 && peek.SourceLine == 0) continue;
        listRec& line = sheet.InputLines[k];
        if (line.LinkedLine != 0) {
            if (goes(line.LinkedLine)) {
                line.LinkedLine = 0;
                line.Marked = false;
                line.MarkImage.visible = false;
            } else if (moves(line.LinkedLine)) {
                line.LinkedLine = static_cast<std::uint16_t>(line.LinkedLine - d);
            }
        }
        if (line.SourceLine != 0) {
            if (goes(line.SourceLine)) {
                line.SourceLine = 0;
                line.Marked = false;
            } else if (moves(line.SourceLine)) {
                line.SourceLine = static_cast<std::uint16_t>(line.SourceLine - d);
            }
        }
    }

    if (d < 0) {
        for (std::uint32_t k = static_cast<std::uint32_t>(end) + 1; k > cur && k < sheet.InputLines.size();
             --k) {
            CopyLine(s, static_cast<std::uint16_t>(k), -1);
            if (IsEmptyLine(sheet.InputLines.Peek(k))) break; // an empty line ends the run that moves
        }
    } else {
        for (std::uint32_t k = cur; k < end; ++k)
            CopyLine(s, static_cast<std::uint16_t>(k), +1);
    }
    return end;
}

void InsertLineInBlock(Session& s) {
    const ChangeStep step(s);
    Sheet& sheet = s.sheet;
    const std::uint16_t cur = sheet.CurLineIndex;
    if (!RoomBelowBlock(s)) { // the sheet is at its line limit and the block reaches its last line
        s.host.ShowMessage(s.texts.Get("soob_ins"));
        return;
    }
    const bool functionOfAbove = Contains(sheet.InputLines.Peek(cur).OpCode, "$_");
    if (functionOfAbove) sheet.InputLines[cur].ValueEdit.text.clear();

    ShiftBlockLines(s, -1);

    if (IsResultLine(sheet.InputLines.Peek(cur)) && cur > 0) {
        const std::uint16_t above = cur - 1;
        ClearLine(s, cur, true);
        const std::string notation(InputNotationOf(sheet.InputLines.Peek(above).Notation));
        listRec& line = sheet.InputLines[cur];
        line.Notation = notation;
        line.OpCode = notation;
        if (functionOfAbove && IsResultLine(sheet.InputLines.Peek(above))) {
            line.LinkedLine = static_cast<std::uint16_t>(cur + 1); // it feeds the moved function line
            line.OpLabel.caption.clear();
            listRec& p = sheet.InputLines[above];
            p.LinkedLine = 0;
            p.Marked = false;
            p.MarkImage.visible = false;
        } else {
            const listRec& p = sheet.InputLines.Peek(above);
            line.LinkedLine = p.LinkedLine;
            line.OpLabel.caption = p.OpLabel.caption;
        }
        SetOpLabel(s, notation);
    } else {
        sheet.InputLines[cur].ValueEdit.text.clear();
    }
    sheet.ReformatPending = true;
    s.host.FocusLine(cur);
}

bool CanDeleteLine(Session& s) {
    Sheet& sheet = s.sheet;
    const listRec& w = sheet.InputLines.Peek(sheet.CurLineIndex);
    if (w.LinkedLine == 0) return true;
    if (!Contains(w.OpCode, kCodeNumber)) return false;
    if (w.LinkedLine >= sheet.InputLines.size()) return false;
    // The operand of a sum, difference, product, quotient, maximum, minimum or date count may go while
    // its result keeps another operand; the same rule holds for every other result (means, percentages,
    // functions), so a result never loses its last operand.
    FindBlockStart(s, kCodeResult, w.LinkedLine);
    return sheet.Eval.OperandCount > 1;
}

void DeleteLineInBlock(Session& s) {
    const ChangeStep step(s);
    Sheet& sheet = s.sheet;
    if (!CanDeleteLine(s)) return;
    std::uint16_t end = ShiftBlockLines(s, +1);
    ClearLine(s, end, false);
    const listRec& cur = sheet.InputLines.Peek(sheet.CurLineIndex);
    if (cur.LinkedLine != 0 || IsResultLine(cur)) {
        sheet.ReformatPending = true;
        ReevaluateDependants(s);
    }
    s.host.FocusLine(sheet.CurLineIndex);
    s.host.RenewPanelTarget();
}

std::uint16_t BreakBlock(Session& s) {
    Sheet& sheet = s.sheet;
    const std::uint16_t cur = sheet.CurLineIndex;
    if (sheet.InputLines.Peek(cur).OpCode.empty()) return 0;
    if (!RoomBelowBlock(s)) {
        s.host.ShowMessage(s.texts.Get("soob_ins"));
        return 0;
    }
    std::uint16_t link = sheet.InputLines.Peek(cur).LinkedLine;
    if (IsResultLine(sheet.InputLines.Peek(cur))) sheet.InputLines[cur].ValueEdit.text.clear();
    ShiftBlockLines(s, -1);
    ClearLine(s, cur, true);
    // The result line the old current line fed has moved down with it.
    if (link > cur && static_cast<std::size_t>(link) + 1 < sheet.InputLines.size()) ++link;
    return link;
}

void RememberBlock(Session& s) {
    std::string text;
    ForEachBlockLine(s, [&text](const listRec& line) { text += RememberedEntry(line); });
    s.host.SetClipboardText(text);
}

void CopyBlockToClipboard(Session& s) {
    std::string text;
    ForEachBlockLine(s, [&text](const listRec& line) { text += line.ValueEdit.text + "\r\n"; });
    s.host.SetClipboardText(text);
}

void RememberLine(Session& s) {
    s.host.SetClipboardText(RememberedEntry(s.sheet.InputLines.Peek(s.sheet.CurLineIndex)));
}

void CopyLineToClipboard(Session& s) {
    s.host.SetClipboardText(s.sheet.InputLines.Peek(s.sheet.CurLineIndex).ValueEdit.text);
}

void PasteLines(Session& s) {
    const ChangeStep step(s);
    Sheet& sheet = s.sheet;
    const std::string text = s.host.ClipboardText();
    if (text.empty()) return;

    std::vector<PasteEntry> entries;
    if (Contains(text, "@")) {
        // The remembered form: "notation=value@" entries; text after the last "@" is ignored.
        std::size_t begin = 0;
        for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', begin)) {
            std::string_view entry(text.data() + begin, at - begin);
            std::size_t eq = entry.find('=');
            PasteEntry e;
            e.empty = entry.empty();
            if (eq == std::string_view::npos) {
                e.value = WithoutLineBreaks(entry);
            } else {
                // A remembered result gives a number line of its value's notation.
                e.notation = std::string(InputNotationOf(entry.substr(0, eq)));
                e.value = WithoutLineBreaks(entry.substr(eq + 1));
            }
            entries.push_back(std::move(e));
            begin = at + 1;
        }
    } else {
        // The values take the notation of the current line; on a result line that is the notation of its
        // value, since its code is an operation and would make result lines without operands of them.
        const listRec& at = sheet.InputLines.Peek(sheet.CurLineIndex);
        const std::string notation = IsResultLine(at) ? std::string(InputNotationOf(at.Notation)) : at.OpCode;
        if (notation.empty()) {
            s.host.ShowMessage(s.texts.Get("soob_no_notation"));
            return;
        }
        // Plain values at the data separator; each line of the text (a copied block) is read the same way.
        for (const std::string& row : SplitLines(text)) {
            int count = CountSeparators(s.settings.razd_data, row);
            for (int k = 1; k <= count + 1; ++k) {
                std::string value = WithoutLineBreaks(GetField(row, s.settings.razd_data, k));
                entries.push_back({value.empty(), notation, value});
            }
        }
    }

    const std::uint16_t first = sheet.CurLineIndex;
    bool full = false;
    try {
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const std::size_t index = first + k;
            if (entries[k].empty || IsCommandCode(entries[k].notation)) continue;
            while (index >= sheet.InputLines.size()) {
                if (!AddLine(s)) break;
            }
            if (index >= sheet.InputLines.size()) {
                full = true;
                break;
            }
            const std::uint16_t at = static_cast<std::uint16_t>(index);
            listRec& line = sheet.InputLines[at];
            if (IsResultLine(line)) {
                // A result turned into a number line can be edited again.
                line.ValueEdit.readOnly = false;
                line.ValueEdit.bold = false;
                line.ValueEdit.background = sheet.DefaultValueColour;
            }
            line.Notation = CutCode(entries[k].notation);
            line.ValueEdit.text = entries[k].value;
            line.OpCode = line.Notation;
            line.ValueEdit.modified = true; // pasted values are a change of the sheet
            sheet.CurLineIndex = at;
            SetOpLabel(s, line.Notation);
            listRec& shown = sheet.InputLines[at];
            shown.ValueEdit.text =
                FormatForDisplay(shown.ValueEdit.text, shown.OpCode, s.settings, sheet.Notations);
        }
    } catch (const std::exception& fault) {
        sheet.CurLineIndex = first;
        s.host.ReportError(fault.what());
        return;
    }
    sheet.CurLineIndex = first;
    if (full) s.host.ShowMessage(s.texts.Get("soob_ins"));
}

} // namespace zorvik
