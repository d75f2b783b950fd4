// The trigonometric and hyperbolic functions on the sheet.
#include "sheet/core/trig.h"

#include <string>

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/code_kind.h"
#include "engine/fault.h"
#include "engine/notation.h"
#include "engine/trig_math.h"
#include "sheet/core/catalogue.h"
#include "sheet/core/evaluate.h"
#include "sheet/core/functions.h"
#include "sheet/core/sheet.h"

namespace zorvik {

// The result of FindBlockStart is dropped: the call is made for Eval.OperandCount, which the next
// test reads. The domain test runs before ShowOperandMark, so a rejected argument leaves its line
// unmarked.
std::string EvaluateTrig(Session& s, std::string_view code) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    if (cur == 0) return {};
    FindBlockStart(s, kCodeResult, cur);
    if (sh.Eval.OperandCount > 1) return {};

    const std::uint16_t above = cur - 1;
    const listRec& p = sh.InputLines.Peek(above);
    float v = 0;
    // Degree texts are split into degrees, minutes and seconds and turned into radians in double,
    // then narrowed; a value in another notation goes to the function as it reads.
    if (p.Notation == kNotationDegrees) {
        const Dms dms = ParseDms(p.ValueEdit.text, s.settings);
        v = static_cast<float>(DmsToRadians(dms.degrees, dms.minutes, dms.seconds));
    } else {
        float read = 0;
        if (ParseSingle(p.ValueEdit.text, s.settings, read)) {
            v = read;
        } else {
            // A number beyond the 32-bit range (1E+300) is the overflow it stands for, not a 0.
            long double wide = 0;
            if (ParseExtended(p.ValueEdit.text, s.settings, wide)) throw CalcFault(kFaultOverflow);
        }
    }
    if (!TrigDomainOk(code, v)) {
        s.host.ShowMessage(s.texts.Get("soob_data_error"));
        return kNoResultText;
    }
    ShowOperandMark(s, above);
    const TrigOutcome r = ComputeTrig(code, v);
    if (!r.ok) ThrowFpFault(r.fault);
    return FormatSingle(r.value);
}

// A CalcFault from EvaluateTrig leaves before the current line is written, so the old value stays.
bool ApplyTrigFunction(Session& s, std::string_view code) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    const std::string code2 = sh.Args.trigMode > 0 ? TrigModeCode(code, sh.Args.trigMode) : std::string(code);
    std::string text = EvaluateTrig(s, code2);
    {
        listRec& line = sh.InputLines[cur];
        // Written even when empty or the error marker, so no earlier value outlives the call.
        line.ValueEdit.text = text;
        line.ValueEdit.caret = 0;
        line.ValueEdit.selectionLength = 0;
    }
    if (text.empty()) return true;
    const listRec& p = sh.InputLines.Peek(cur - 1);
    if (p.Notation == kNotationDegrees && !s.settings.func_rad && text != kNoResultText) {
        sh.InputLines[cur].ValueEdit.text = RadiansToDms(text, s.settings, sh.Notations);
        sh.InputLines[cur].Notation = kNotationDegrees;
    } else {
        sh.InputLines[cur].Notation = kNotationRadians;
    }
    sh.InputLines[cur - 1].LinkedLine = cur;
    // The label gets the plain code, not the mode-turned code2 that was computed.
    SetOpLabel(s, code);
    sh.Eval.ResultChanged = true;
    return true;
}

} // namespace zorvik
