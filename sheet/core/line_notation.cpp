#include "sheet/core/line_notation.h"

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/code_kind.h"
#include "engine/notation.h"
#include "sheet/core/catalogue.h"
#include "sheet/core/sheet.h"

#include <exception>

namespace zorvik {
namespace {

std::string WithoutSeparators(Session& s, const std::string& text, std::string_view notation) {
    if (!GroupingActive(notation, s.settings)) return text;
    return RemoveGroupSeparators(text, notation, s.settings);
}

// The notation marker of a conversion code: "#16_f" gives "<#16>".
std::string MarkerOf(std::string_view code) {
    std::string m(code);
    const auto pos = m.find(kCodeResult);
    if (pos != std::string::npos) m.erase(pos, 2);
    if (!m.empty() && m.front() == '<') return m;
    return "<" + m + ">";
}

void SetValue(listRec& line, std::string text) {
    line.ValueEdit.text = std::move(text);
    line.ValueEdit.caret = 0;
    line.ValueEdit.selectionLength = 0;
}

// Puts the decimal integer `decimal` on the line in `notation`; a fraction is refused with a message.
bool SetFromDecimalInteger(Session& s, std::uint16_t lineIndex, const std::string& decimal,
                           const std::string& notation) {
    if (Contains(decimal, ".")) {
        s.host.ShowMessage(s.texts.Get("soob_only_int"));
        return false;
    }
    std::string value = DecimalToNotation(decimal, notation);
    // A notation without digits of its own (degrees, radians, dates) gives no text: nothing converts,
    // and the value is kept rather than lost.
    if (value.empty() && !decimal.empty()) return false;
    SetValue(s.sheet.InputLines[lineIndex], std::move(value));
    return true;
}

} // namespace

std::string DegreesLineToRadians(Session& s, std::uint16_t lineIndex) {
    if (lineIndex >= s.sheet.InputLines.size()) return {};
    const listRec& line = s.sheet.InputLines.Peek(lineIndex);
    if (!Contains(line.Notation, "grad") || line.ValueEdit.text.empty()) return {};
    return DegreesTextToRadians(line.ValueEdit.text, s.settings);
}

bool ConvertLineNotation(Session& s, const std::string& text, std::string_view target,
                         std::uint16_t lineIndex) {
    Sheet& sh = s.sheet;
    if (lineIndex >= sh.InputLines.size()) return false;
    sh.CurLineIndex = lineIndex;
    const std::string source = sh.Notations.SavedCode;
    const std::string lineNotation = sh.InputLines.Peek(lineIndex).Notation;

    // 1. Nothing converts into the exponential form in place.
    if (target == kNotationExponential) return false;

    // 2. Into decimal.
    if (Contains(target, "#10")) {
        std::string value =
            source == kNotationExponential
                ? ExponentialToDecimal(text, s.settings, sh.Notations)
                : NotationToDecimal(WithoutSeparators(s, text, source), source, s.settings, sh.Notations);
        if (value.empty() && !text.empty()) return false;
        SetValue(sh.InputLines[lineIndex], std::move(value));
        return true;
    }

    // 3. From decimal.
    if (Contains(source, "#10")) {
        return SetFromDecimalInteger(s, lineIndex, WithoutSeparators(s, text, source), lineNotation);
    }

    // 4. From degrees: the radian value.
    if (Contains(source, "grad")) {
        std::string value = DegreesTextToRadians(text, s.settings);
        SetValue(sh.InputLines[lineIndex], std::move(value));
        return true;
    }

    // 5. Into degrees (or radians): from a radian value.
    if (Contains(target, "rad")) {
        const listRec& line = sh.InputLines.Peek(lineIndex);
        if (!Contains(line.Notation, "rad") || line.ValueEdit.text.empty()) return false;
        std::string value = RadiansToDms(line.ValueEdit.text, s.settings, sh.Notations);
        SetValue(sh.InputLines[lineIndex], std::move(value));
        return true;
    }

    // 6. Base to base, through decimal.
    const std::string t = WithoutSeparators(s, text, source);
    const std::string decimal = source == kNotationExponential
                                    ? ExponentialToDecimal(t, s.settings, sh.Notations)
                                    : NotationToDecimal(t, source, s.settings, sh.Notations);
    return SetFromDecimalInteger(s, lineIndex, decimal, lineNotation);
}

namespace {

// Gives the current line `cur` the label of `code` and the notation `notation` and converts `value` into
// it, with SavedCode set to `savedCode`; the current line is `cur` afterwards. A conversion fault puts the
// line and SavedCode back as they were and is passed on.
bool ConvertIntoLine(Session& s, std::uint16_t cur, const std::string& code, const std::string& notation,
                     const std::string& value, const std::string& savedCode) {
    Sheet& sh = s.sheet;
    const listRec before = sh.InputLines.Peek(cur);
    // The line the value comes from changes while it is converted, so it is read from a copy.
    const std::string text = value; // NOLINT(performance-unnecessary-copy-initialization)
    const std::string savedBefore = sh.Notations.SavedCode;
    sh.Notations.SavedCode = savedCode;
    bool ok = false;
    try {
        SetOpLabel(s, code);
        sh.InputLines[cur].Notation = notation;
        ok = ConvertLineNotation(s, text, code, cur);
    } catch (...) {
        // A conversion fault: the line keeps what it had.
        sh.CurLineIndex = cur;
        sh.InputLines[cur] = before;
        sh.Notations.SavedCode = savedBefore;
        throw;
    }
    sh.CurLineIndex = cur;
    return ok;
}

} // namespace

void ApplyNotationCode(Session& s, std::string_view codeIn) {
    Sheet& sh = s.sheet;
    const std::string code(codeIn);
    const std::uint16_t cur = sh.CurLineIndex;
    if (cur >= sh.InputLines.size()) return;
    const listRec& line = sh.InputLines.Peek(cur);

    // 1. A value of the line itself changes its notation. (A conversion line evaluated again with its
    // own code converts the line above anew, step 3, rather than converting its old result.)
    const bool conversionAgain = Contains(line.OpCode, kCodeResult) && Contains(code, kCodeResult);
    if (!line.ValueEdit.text.empty() && line.Notation != code && line.LinkedLine == 0 && !conversionAgain) {
        if (ConvertIntoLine(s, cur, code, code, line.ValueEdit.text, line.OpCode)) {
            sh.ReformatPending = true;
        } else {
            const std::string saved = sh.Notations.SavedCode;
            SetOpLabel(s, saved);
            listRec& l = sh.InputLines[cur];
            l.Notation = saved;
            l.ValueEdit.font = sh.DefaultValueFont;
            l.ValueEdit.background = sh.DefaultValueColour;
        }
        return;
    }

    // 2. An empty line takes the notation for the value typed next.
    if (line.ValueEdit.text.empty() && Contains(code, kCodeNumber)) {
        sh.Notations.SavedCode = line.OpCode;
        SetOpLabel(s, code);
        sh.InputLines[cur].Notation = code;
        return;
    }

    // 3. The value of the line above, converted into this line.
    if (cur != 0 && (Contains(line.OpCode, kCodeResult) || Contains(code, kCodeResult))) {
        const listRec& above = sh.InputLines.Peek(cur - 1);
        if (!above.ValueEdit.text.empty() && above.Notation != code) {
            if (ConvertIntoLine(s, cur, code, MarkerOf(code), above.ValueEdit.text, above.Notation)) {
                sh.Notations.SavedCode = sh.InputLines.Peek(cur).OpCode;
                sh.Eval.ResultChanged = true;
                sh.InputLines[cur - 1].LinkedLine = cur;
            }
        } else {
            SetOpLabel(s, code);
            sh.InputLines[cur].Notation = code;
        }
    }
}

} // namespace zorvik
