// The functions of one value, the integer and fraction parts and the constants on the sheet.
#include "sheet/core/functions.h"

#include <cstdint>
#include <string>

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/code_kind.h"
#include "engine/fault.h"
#include "engine/functions_math.h"
#include "engine/notation.h"
#include "sheet/core/catalogue.h"
#include "sheet/core/evaluate.h"
#include "sheet/core/sheet.h"

namespace zorvik {

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;

// A base of 0 does not ask for conversion by itself; the exponential test then decides. Base 16
// gives true, while base 10 gives true only for an exponential notation.
bool NeedsDecimalConversion(const std::string& notation) {
    const int base = NotationBase(notation);
    return (base != 0 && base != 10) || IsExponentialNotation(notation);
}

// Reads a toolbar argument ("x-", "y-") as an unsigned 8-bit value; on failure the message window shows
// "Ошибка в данных!" and nothing comes back.
std::optional<std::uint8_t> ReadArgument(Session& s, const std::string& field) {
    std::int16_t v = 0;
    if (!ParseSmallInt(field, s.settings, v)) {
        s.host.ShowMsg(s.texts.Get("soob_data_error"));
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(v);
}

} // namespace

// Computes the text for the current line without writing that line's value. An empty return means
// no usable line or code, or a block of more than one operand; kNoResultText means the operand or
// an argument could not be used. Faults leave as exceptions.
std::string EvaluateFunction(Session& s, std::string_view code) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    // A code the program does not know (a damaged calculation file) computes nothing.
    if (cur == 0 || !IsFunctionCode(code)) return {};
    // Called for its side effect: it sets the OperandCount tested next, so the returned start line
    // is dropped.
    FindBlockStart(s, kCodeResult, cur);
    if (sh.Eval.OperandCount > 1) return {};

    const std::uint16_t above = cur - 1;
    // This code takes kNeeText as its operand, so the line above is neither read, marked nor
    // linked.
    const bool isNee = code == "ex$_f";
    std::string t;
    if (isNee) {
        t = std::string(kNeeText);
    } else {
        const listRec& p = sh.InputLines.Peek(above);
        if (p.ValueEdit.text.empty()) return kNoResultText;
        // Separators are removed under the operand's own notation, before any conversion to
        // decimal changes the text.
        t = RemoveGroupSeparators(p.ValueEdit.text, p.Notation, s.settings);
        ShowOperandMark(s, above);
        if (NeedsDecimalConversion(p.Notation))
            t = NotationToDecimal(t, p.Notation, s.settings, sh.Notations);
    }

    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    // X and Y stay 0 for codes that do not read them here. Of these three, only "sqrXY$_f" needs
    // Y, and a bad x returns first, so the user sees one message at most.
    if (code == "sqrtXY$_f" || code == "sqrX$_f" || code == "sqrXY$_f") {
        const auto x = ReadArgument(s, sh.Args.x);
        if (!x) return kNoResultText;
        X = *x;
        if (code == "sqrXY$_f") {
            const auto y = ReadArgument(s, sh.Args.y);
            if (!y) return kNoResultText;
            Y = *y;
        }
    }

    long double x = 0;
    if (!ParseExtended(t, s.settings, x)) return kNoResultText;
    if (!FunctionArgumentOk(code, x, X, Y)) {
        // Set for a refused argument but not for text that fails to parse, which lets the caller
        // tell the two apart although both return kNoResultText.
        sh.Eval.MathError = true;
        return kNoResultText;
    }
    // These two codes read their argument only now, so the check above saw X as 0.
    if (code == "ex$_f" || code == "logx$_f") {
        const auto v = ReadArgument(s, sh.Args.x);
        if (!v) return kNoResultText;
        X = *v;
    }

    const FunctionOutcome r = ComputeFunction(code, x, X, Y);
    if (r.kind == FunctionOutcome::Kind::Fault) ThrowFpFault(r.fault);
    if (r.kind == FunctionOutcome::Kind::Refused) {
        sh.Eval.MathError = true;
        return kNoResultText;
    }
    // The link is stored only after success; a refusal or a thrown fault leaves the operand's
    // LinkedLine as it was.
    if (!isNee) sh.InputLines[above].LinkedLine = cur;
    return FormatGeneral(r.value, 15);
}

bool ApplyOneValueFunction(Session& s, std::string_view code) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    // The operand is converted to decimal for the computation, so the result line is decimal
    // whatever notation the line above has.
    sh.InputLines[cur].Notation = kNotationDecimal;
    SetOpLabel(s, code);
    const std::string text = EvaluateFunction(s, code);
    listRec& line = sh.InputLines[cur];
    // The text is replaced whole, so an old caret or selection could point past its end.
    line.ValueEdit.caret = 0;
    line.ValueEdit.selectionLength = 0;
    // The no-result text is no number: digit groups and rounding leave it as it is.
    line.ValueEdit.text = text.empty() || text == kNoResultText
                              ? text
                              : FormatForDisplay(text, kNotationDecimal, s.settings, sh.Notations);
    sh.Eval.ResultChanged = true;
    return true;
}

bool ApplyTruncFrac(Session& s, std::string_view code) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    sh.ReformatPending = false;
    const listRec& p = sh.InputLines.Peek(cur - 1);
    const auto cut = CutValueText(code, p.ValueEdit.text);
    // With nothing to cut, the line keeps its text and ResultChanged is not set, yet true still
    // lets the completion steps run.
    if (!cut) return true;
    const std::string notation = p.Notation;
    listRec& line = sh.InputLines[cur];
    line.ValueEdit.text = *cut;
    line.ValueEdit.caret = 0;
    line.ValueEdit.selectionLength = 0;
    SetOpLabel(s, code);
    // The digits were cut as text, never converted, so they are valid only in the operand's
    // notation.
    sh.InputLines[cur].Notation = notation;
    sh.InputLines[cur].OpCode = CutCode(code);
    sh.InputLines[cur - 1].LinkedLine = cur;
    ShowOperandMark(s, cur);
    sh.Eval.ResultChanged = true;
    return true;
}

bool ApplyConstant(Session& s, std::string_view code) {
    Sheet& sh = s.sheet;
    SetOpLabel(s, code);
    listRec& line = sh.CurLine();
    // Any code other than "pi" yields kNeeText.
    line.ValueEdit.text = code == "pi" ? FormatGeneral(kPi, 15) : std::string(kNeeText);
    line.ValueEdit.caret = 0;
    line.ValueEdit.selectionLength = 0;
    line.Notation = kNotationDecimal;
    return true;
}

} // namespace zorvik
