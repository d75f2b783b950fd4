#include "sheet/core/keys.h"

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/code_kind.h"
#include "engine/dates_calendar.h"
#include "engine/notation.h"
#include "engine/utf8.h"
#include "sheet/core/commands.h"
#include "sheet/core/evaluate.h"
#include "sheet/core/lines.h"
#include "sheet/core/sheet.h"
#include "sheet/core/undo.h"

#include <algorithm>
#include <numbers>

namespace zorvik {
namespace {

void ClampCaret(ValueState& v) {
    const int n = Utf8CharCount(v.text);
    v.caret = std::clamp(v.caret, 0, n);
    if (v.selectionLength < 0) v.selectionLength = 0;
    v.selectionStart = std::clamp(v.selectionStart, 0, n);
    v.selectionLength = std::min(v.selectionLength, n - v.selectionStart);
}

// Deletes the selection, if any; true when something was deleted.
bool DeleteSelection(ValueState& v) {
    ClampCaret(v);
    if (v.selectionLength <= 0) return false;
    const std::size_t from = Utf8Offset(v.text, v.selectionStart);
    const std::size_t to = Utf8Offset(v.text, v.selectionStart + v.selectionLength);
    v.text.erase(from, to - from);
    v.caret = v.selectionStart;
    v.selectionLength = 0;
    return true;
}

void DeleteBefore(ValueState& v) {
    ClampCaret(v);
    const int p = v.caret;
    if (p <= 0) return;
    const std::size_t from = Utf8Offset(v.text, p - 1);
    const std::size_t to = Utf8Offset(v.text, p);
    v.text.erase(from, to - from);
    v.caret = v.text.empty() ? 0 : p - 1;
    v.selectionLength = 0;
}

bool IsDigit(std::string_view key) {
    return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
}

int CountChar(std::string_view text, char c) {
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

bool EndsWith(std::string_view text, char c) {
    return !text.empty() && text.back() == c;
}

// Moving with Up, Down, Tab, Enter.
void Move(Session& s, Key key) {
    Sheet& sh = s.sheet;
    const std::uint16_t index = sh.CurLineIndex;
    int d = 0;
    int e = 0;
    bool scroll = false;
    if (key == Key::Up) {
        if (index > 0) {
            d = -1;
            scroll = index == sh.FirstVisibleLine;
        }
    } else if (index < sh.LastIndex()) {
        d = 1;
        scroll = index == sh.LastVisibleLine;
    } else if (key == Key::Enter) {
        if (AddLine(s)) {
            d = 1;
            scroll = true;
            e = 1;
        }
    }
    LeaveLine(s); // records the step of an edited line while it is still the current one
    if (d != 0) {
        sh.CurLineIndex = static_cast<std::uint16_t>(index + d);
        ValueState& v = sh.CurLine().ValueEdit;
        v.caret = Utf8CharCount(v.text);
        v.selectionLength = 0;
        s.host.FocusLine(sh.CurLineIndex);
    }
    s.host.RenewPanelTarget();
    if (scroll) {
        sh.FirstVisibleLine = static_cast<std::uint16_t>(sh.FirstVisibleLine + d);
        sh.LastVisibleLine = static_cast<std::uint16_t>(sh.LastVisibleLine + d);
        sh.ScrollPosition = std::max(0, sh.ScrollPosition + (d + e) * (sh.Style.rowHeight + kRowGap));
        s.host.ScrollPositionChanged(sh.ScrollPosition);
    }
    if (key == Key::Enter) {
        TakeNotationFromAbove(s, 0);
        // The notation the new line takes is part of the move, not a change of its own.
        if (s.undo) s.undo->Amend(s);
    }
}

// Leaving the current line by a key: decimal values are re-shown only while rounding is on.
void LeaveByKey(Session& s) {
    Sheet& sh = s.sheet;
    listRec& line = sh.CurLine();
    if (line.ValueEdit.text.empty() || !sh.ReformatPending) return;
    // A header's title is text, not a number: it is never re-shown as one.
    if (!IsHeader(line) && (!Contains(line.OpCode, "#10") || sh.Notations.RoundSwitch)) {
        line.ValueEdit.text = FormatForDisplay(line.ValueEdit.text, line.OpCode, s.settings, sh.Notations);
        ClampCaret(line.ValueEdit);
    }
    if (line.LinkedLine != 0 || line.SourceLine != 0) ReevaluateDependants(s);
}

} // namespace

void SetAllowedChars(Session& s, std::string_view code) {
    const std::string_view chars = AllowedCharsOf(code);
    if (!chars.empty()) s.sheet.AllowedChars = chars;
}

std::optional<std::string> FilterKey(Session& s, std::uint16_t lineIndex, std::string_view keyIn) {
    Sheet& sh = s.sheet;
    if (lineIndex >= sh.InputLines.size()) return std::nullopt;
    // 1. The key goes to the line it was typed into.
    sh.CurLineIndex = lineIndex;
    std::string key(keyIn);

    // 2. A header takes every key.
    if (Contains(sh.CurLine().OpCode, kCodeHeader)) return key;

    // 3. The arithmetic keys on a line without a number.
    if (!Contains(sh.CurLine().OpCode, kCodeNumber)) {
        static constexpr std::pair<std::string_view, std::string_view> kOps[] = {
            {"+", "plus_f"}, {"-", "minus_f"}, {"*", "mults_f"}, {"/", "divs_f"}};
        for (const auto& [k, code] : kOps) {
            if (key == k) {
                ApplyCode(s, code);
                return std::nullopt;
            }
        }
    }

    // 4. Typing into an empty line makes it a decimal number line.
    if (sh.CurLine().OpCode.empty()) {
        // The line's new notation belongs to the value being typed: the step is made when it is left.
        const ChangeStep typing(s, false);
        ApplyCode(s, kNotationDecimal);
        sh.CurLineIndex = lineIndex;
    } else if (sh.CurLine().OpLabel.caption.empty()) {
        return std::nullopt;
    }

    // 5. The line's keys, by its code, and its text as it stands.
    listRec& line = sh.InputLines[lineIndex];
    const std::string label = line.OpLabel.caption;
    SetAllowedChars(s, line.OpCode);
    ValueState& v = line.ValueEdit;
    ClampCaret(v);
    const std::string t = v.text;
    const int n = Utf8CharCount(t);

    // 6. Length control.
    if (line.OpCode == kNotationDecimal && s.settings.control_len) {
        const auto point = t.find('.');
        const int maxlen = s.settings.maxlen;
        if (point == std::string::npos) {
            if (IsDigit(key) && n + 1 == maxlen - 3) return std::nullopt;
        } else {
            const int p = static_cast<int>(point) + 1;
            if (v.caret > p && n - p >= static_cast<int>(s.settings.numb_point)) return std::nullopt;
        }
    }

    // 7. Only one of the line's keys is taken.
    if (key.size() != 1 || sh.AllowedChars.find(key[0]) == std::string::npos) return std::nullopt;
    const char k = key[0];

    // 8. A leading zero or point completes to "0.".
    if ((label == "<10>" || label == "<E>" || label == "<rad>") && (t.empty() || t == "-") &&
        (k == '0' || k == '.' || k == ',')) {
        v.text = t + "0.";
        v.caret = Utf8CharCount(v.text);
        v.selectionLength = 0;
        return std::nullopt;
    }

    // 9. A decimal line: no digit after a lone zero, a minus only in front.
    if (label == "<10>") {
        if (t == "0" && IsDigit(key)) return std::nullopt;
        if (k == '-') {
            if (t.empty() || (v.caret == 0 && !Contains(t, "-"))) return key;
            return std::nullopt;
        }
    }

    // 10. The separator of degree values and dates.
    if ((label == "<grad>" || label == "<date>") && k == '`') {
        if (t.empty() || EndsWith(t, '`') || CountChar(t, '`') >= 2) return std::nullopt;
        if (label == "<date>") {
            const std::string t2 = t + "`";
            const int c = CountChar(t2, '`');
            const std::string f = GetField(t2, AngleSeparator, c);
            std::int32_t fv = 0;
            ParseInteger(f, s.settings, fv);
            if ((c == 1 && fv > 31) || (c == 2 && fv > 12)) {
                const int q = static_cast<int>(t2.size()); // 1-based position of the new "`"
                v.selectionStart = std::max(0, q - static_cast<int>(f.size()) - 1);
                v.selectionLength = static_cast<int>(f.size());
                v.caret = v.selectionStart + v.selectionLength;
                return std::nullopt;
            }
            if (c == 2) {
                std::int32_t day = 0;
                ParseInteger(GetField(t2, AngleSeparator, 1), s.settings, day);
                // The year is not typed yet: February may have 29 days.
                if (MonthLength(fv, fv == 2 ? 2000 : 0) < day) {
                    v.selectionStart = 0;
                    v.selectionLength = std::min(2, n);
                    v.caret = v.selectionLength;
                    return std::nullopt;
                }
            }
        }
    }

    // 11. A radian value stays within 2π.
    if (label == "<rad>") {
        if ((k == '.' || k == ',') && Contains(t, ".")) return std::nullopt;
        double x = 0;
        if (ParseDecimal(t + key, s.settings, x) && x > 2 * std::numbers::pi) return std::nullopt;
    }

    // 12. One decimal point, typed as "." or ",".
    if (k == '.' || k == ',') {
        if (Contains(t, ".")) return std::nullopt;
        key = ".";
    }

    // 13. The exponential form.
    if (label == "<E>") {
        if (k == '-') {
            // A sign before the mantissa (once) or right after "E".
            if (t.empty() || (v.caret == 0 && (t.empty() || t.front() != '-')) || EndsWith(t, 'E'))
                return key;
            return std::nullopt;
        }
        if (k == '+') {
            if (!Contains(t, "+") && EndsWith(t, 'E')) return key;
            return std::nullopt;
        }
        if (k == 'E') {
            if (Contains(t, "E")) return std::nullopt;
        } else if (EndsWith(t, 'E')) {
            return std::nullopt;
        }
    } else if (k == '-' && !t.empty() && Contains(t, "-")) {
        // 14. A second minus is refused.
        return std::nullopt;
    }

    // 15. Every other key is typed.
    return key;
}

void InsertIntoField(Session& s, std::string_view text) {
    ValueState& v = s.sheet.CurLine().ValueEdit;
    if (v.readOnly) return;
    const int selected = std::max(0, v.selectionLength);
    if (Utf8CharCount(v.text) - selected + Utf8CharCount(text) > kMaxFieldChars) return;
    DeleteSelection(v);
    ClampCaret(v);
    v.text.insert(Utf8Offset(v.text, v.caret), text);
    v.caret += Utf8CharCount(text);
    v.modified = true;
}

void TypeCharacter(Session& s, std::string_view ch) {
    Sheet& sh = s.sheet;
    if (sh.InputLines.empty()) return;
    const std::uint16_t index = sh.CurLineIndex;
    if (ch == "\b") {
        // Backspace reaches the filter only to be passed in a header, where the field deletes the
        // character itself; elsewhere the key up deletes it.
        if (Contains(sh.CurLine().OpCode, kCodeHeader) && !sh.CurLine().ValueEdit.readOnly) {
            ValueState& v = sh.CurLine().ValueEdit;
            if (!DeleteSelection(v)) DeleteBefore(v);
            v.modified = true;
            sh.ReformatPending = true;
        }
        return;
    }
    const std::optional<std::string> passed = FilterKey(s, index, ch);
    sh.CurLineIndex = index;
    if (!passed) return;
    if (!sh.ReformatPending) sh.ReformatPending = true;
    InsertIntoField(s, *passed);
}

bool KeyDown(Session& s, Key key, KeyMods mods) {
    Sheet& sh = s.sheet;
    if (sh.InputLines.empty()) return false;
    bool handled = true;
    const bool ctrl = mods.CtrlOnly();
    switch (key) {
    case Key::Up:
    case Key::Down:
    case Key::Tab:
    case Key::Enter:
        Move(s, key);
        break;
    case Key::Insert:
        if (ctrl)
            InsertLineInBlock(s);
        else
            handled = false;
        break;
    case Key::Digit0:
    case Key::Digit1:
    case Key::Digit6:
    case Key::Digit7:
    case Key::Digit8:
    case Key::LetterU:
    case Key::LetterH: {
        if (!ctrl) {
            handled = false;
            break;
        }
        std::string_view code;
        switch (key) {
        case Key::Digit0:
            code = "<#01>";
            break;
        case Key::Digit1:
            code = kNotationDecimal;
            break;
        case Key::Digit6:
            code = "<#16>";
            break;
        case Key::Digit7:
            code = "<#7>";
            break;
        case Key::Digit8:
            code = "<#8>";
            break;
        case Key::LetterU:
            code = "<#grad>";
            break;
        default:
            code = "<#rad>";
            break;
        }
        ApplyCode(s, code);
        break;
    }
    case Key::Delete:
        sh.ReformatPending = true;
        handled = false;
        break;
    case Key::F5:
        ClickOpLabel(s, sh.CurLineIndex);
        s.host.FocusLine(sh.CurLineIndex);
        break;
    case Key::F6:
        if (sh.CurLine().OpCode == "<#01>") s.host.OpenWindow(WindowId::ByteView);
        break;
    case Key::F4:
        if (!sh.CurLine().OpCode.empty()) ClearCommand(s, kCodeClear, false);
        break;
    case Key::LetterZ:
        if (mods.ctrl && !mods.alt) {
            if (mods.shift)
                RedoChange(s);
            else
                UndoChange(s);
        } else {
            handled = false;
        }
        break;
    case Key::LetterY:
        if (ctrl)
            RedoChange(s);
        else
            handled = false;
        break;
    default:
        handled = false;
        break;
    }
    if (!sh.ChangeShown && sh.ReformatPending) {
        sh.ChangeShown = true;
        sh.CalcLabel = s.texts.Get("soob_lb_chan") + "(" + sh.CalcFileName + ")";
        s.host.CalcLabelChanged(sh.CalcLabel);
        sh.CurLine().ValueEdit.modified = true;
    }
    return handled;
}

void FieldKey(Session& s, Key key) {
    if (s.sheet.InputLines.empty()) return;
    ValueState& v = s.sheet.CurLine().ValueEdit;
    ClampCaret(v);
    const int n = Utf8CharCount(v.text);
    switch (key) {
    case Key::Home:
        v.caret = 0;
        break;
    case Key::End:
        v.caret = n;
        break;
    case Key::Left:
        v.caret = std::max(0, v.caret - 1);
        break;
    case Key::Right:
        v.caret = std::min(n, v.caret + 1);
        break;
    case Key::Delete:
        if (v.readOnly) break;
        if (!DeleteSelection(v) && v.caret < n) {
            const std::size_t from = Utf8Offset(v.text, v.caret);
            v.text.erase(from, Utf8Offset(v.text, v.caret + 1) - from);
        }
        v.modified = true;
        break;
    default:
        return;
    }
    v.selectionLength = 0;
}

void KeyUp(Session& s, Key key, KeyMods mods) {
    Sheet& sh = s.sheet;
    if (sh.InputLines.empty()) return;
    if (key == Key::Backspace) {
        listRec& line = sh.CurLine();
        if (!line.ValueEdit.readOnly && !Contains(line.OpCode, kCodeHeader)) {
            ClampCaret(line.ValueEdit);
            if (line.ValueEdit.caret > 0) {
                DeleteBefore(line.ValueEdit);
                line.ValueEdit.modified = true;
                sh.ReformatPending = true;
            }
        }
    } else if (key == Key::Right && mods.CtrlOnly()) {
        DeleteLineInBlock(s);
    }
}

void LeaveLine(Session& s) {
    if (s.sheet.InputLines.empty()) return;
    const ChangeStep step(s);
    LeaveByKey(s);
}

void ClickLine(Session& s, std::uint16_t lineIndex) {
    Sheet& sh = s.sheet;
    if (lineIndex >= sh.InputLines.size()) return;
    // 1. Leaving the previous line (an edit of it is a step, made while it is still the current line).
    {
        const ChangeStep step(s);
        listRec& prev = sh.CurLine();
        if (!prev.ValueEdit.text.empty() && sh.ReformatPending) {
            if (!IsHeader(prev)) {
                prev.ValueEdit.text =
                    FormatForDisplay(prev.ValueEdit.text, prev.OpCode, s.settings, sh.Notations);
                ClampCaret(prev.ValueEdit);
            }
            ReevaluateDependants(s);
        }
    }
    // 2. The clicked line becomes current, its caret at the end.
    sh.CurLineIndex = lineIndex;
    ValueState& v = sh.CurLine().ValueEdit;
    v.caret = Utf8CharCount(v.text);
    v.selectionLength = 0;
    // 3. The function panel marks its new target.
    s.host.RenewPanelTarget();
    // 4. A result line shows the operands it was made of.
    if (sh.ShowMarkLinks && IsResultLine(sh.CurLine())) ShowResultOperands(s);
}

void ClickOpLabel(Session& s, std::uint16_t lineIndex) {
    Sheet& sh = s.sheet;
    if (lineIndex >= sh.InputLines.size()) return;
    sh.CurLineIndex = lineIndex;
    s.host.OpenWindow(WindowId::FunctionPanel);
    s.host.RenewPanelTarget();
}

} // namespace zorvik
