#include "engine/evaluate.h"

#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/catalogue.h"
#include "engine/data_file.h"
#include "engine/dates.h"
#include "engine/fault.h"
#include "engine/functions.h"
#include "engine/line_notation.h"
#include "engine/notation.h"
#include "engine/stats.h"
#include "engine/trig.h"
#include "sheet/core/commands.h"
#include "sheet/core/host.h"
#include "sheet/core/sheet.h"
#include "sheet/core/undo.h"

#include <cstdint>
#include <exception>

namespace zorvik {
namespace {

// Nesting of ApplyCode; the outermost call catches the faults of the whole chain.
struct DepthGuard {
    explicit DepthGuard(EvalState& e) : eval(e) { ++eval.depth; }
    ~DepthGuard() { --eval.depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    EvalState& eval;
};

// Runs `work` as an event of its own: a fault abandons it, the current line is taken back and the fault
// is reported. Nested calls just run.
template <typename F> void RunGuarded(Session& s, F&& work) {
    Sheet& sh = s.sheet;
    if (sh.Eval.depth > 0) {
        work();
        return;
    }
    const std::uint16_t current = sh.CurLineIndex;
    try {
        work();
    } catch (const std::exception& fault) {
        sh.Eval.depth = 0;
        if (current < sh.InputLines.size()) sh.CurLineIndex = current;
        s.host.ReportError(fault.what());
    }
}

bool IsBlockArithmetic(std::string_view code) {
    for (std::string_view part : {"plus", "minus", "mult", "div", "date", "sredar", "sredge", "procsv",
                                  "procvn", "procno", "procent"})
        if (Contains(code, part)) return true;
    return false;
}

bool IsStatsCode(std::string_view code) {
    for (std::string_view part : {"sredar", "sredge", "procsv_f", "procvn_f", "procno_f", "procent_f"})
        if (Contains(code, part)) return true;
    return false;
}

bool NeedsNotationToDecimal(std::string_view notation) {
    return Contains(notation, "#01") || Contains(notation, "#7") || Contains(notation, "#8") ||
           Contains(notation, "#16") || Contains(notation, "E");
}

// Reads one degree field as a whole number; an empty field adds nothing.
std::int64_t DegreeField(Session& s, const std::string& field) {
    if (field.empty()) return 0;
    std::int32_t v = 0;
    if (!ParseInteger(field, s.settings, v)) ThrowInvalidInteger(field);
    return v;
}

// The three totals of a block of degree values.
struct DegreeSum {
    std::int64_t degrees = 0, minutes = 0, seconds = 0;

    void Add(Session& s, const std::string& value) {
        std::string d, m, sec;
        if (CountSeparators(AngleSeparator, value) == 0) {
            d = value; // a single number is whole degrees
        } else {
            d = GetField(value, AngleSeparator, 1);
            m = GetField(value, AngleSeparator, 2);
            sec = GetField(value, AngleSeparator, 3);
        }
        seconds += DegreeField(s, sec);
        if (seconds >= 60) {
            minutes += seconds / 60;
            seconds %= 60;
        }
        minutes += DegreeField(s, m);
        if (minutes >= 60) {
            degrees += minutes / 60;
            minutes %= 60;
        }
        degrees += DegreeField(s, d);
        constexpr std::int64_t kLimit = INT32_MAX;
        if (degrees > kLimit || degrees < -kLimit || minutes < -kLimit || seconds < -kLimit)
            throw CalcFault(kFaultOverflow);
    }

    std::string Text() const {
        return std::to_string(degrees) + AngleSeparator + std::to_string(minutes) + AngleSeparator +
               std::to_string(seconds);
    }
};

void Complete(Session& s, std::string_view code, std::uint16_t savedLink);
void ApplyCodeInner(Session& s, std::string_view code);
bool ApplyBranch(Session& s, const std::string& code, std::uint16_t& savedLink);

// Re-evaluates line `target` as the current line and takes the current line back afterwards.
void EvaluateLineAt(Session& s, std::uint16_t target) {
    Sheet& sh = s.sheet;
    const std::uint16_t back = sh.CurLineIndex;
    // Links point further down the sheet; anything else (a damaged link) is not followed.
    if (target <= back || target >= sh.InputLines.size()) return;
    sh.CurLineIndex = target;
    const std::string code = sh.InputLines.Peek(target).OpCode;
    ApplyCodeInner(s, code);
    sh.CurLineIndex = back;
}

void BlockArithmetic(Session& s, std::string_view code) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    std::string text = EvaluateBlock(s, code);
    {
        listRec& line = sh.InputLines[cur];
        line.ValueEdit.text = text;
        line.ValueEdit.caret = 0;
        line.ValueEdit.selectionLength = 0;
    }
    if (text.empty()) return;
    listRec& line = sh.InputLines[cur];
    line.OpCode = std::string(code);
    if (line.Notation.empty() && cur > 0) line.Notation = sh.InputLines.Peek(cur - 1).Notation;
    if (Contains(text, "E")) line.Notation = kNotationExponentResult;
    const std::string& n = line.Notation;
    if (n != kNotationDecimal && n != kNotationRadians && n != kNotationDegrees && n != kNotationDate) {
        std::string converted = DecimalToNotation(text, n);
        // A notation without a text form of its own (a converted result above) keeps the decimal text.
        if (!converted.empty()) text = std::move(converted);
    }
    const std::string shown = FormatForDisplay(text, n, s.settings, sh.Notations);
    sh.InputLines[cur].ValueEdit.text = shown;
    SetOpLabel(s, code);
    sh.Eval.ResultChanged = true;
}

// Puts the converted value of the line above on the current line, in `notation`, linked from the line above.
void ShowConverted(Session& s, std::string_view code, const std::string& text, std::string_view notation) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    sh.InputLines[cur].ValueEdit.text = text;
    sh.InputLines[cur - 1].LinkedLine = cur;
    sh.InputLines[cur].Notation = notation;
    SetOpLabel(s, code);
    ShowOperandMark(s, cur);
    sh.Eval.ResultChanged = true;
}

void DegreesToRadians(Session& s, std::string_view code) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    const std::string text = DegreesLineToRadians(s, cur - 1);
    if (text.empty()) return;
    ShowConverted(s, code, text, kNotationFromDegrees);
}

// Returns false when the code is refused (no completion).
bool RadiansToDegrees(Session& s, std::string_view code) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    const listRec& above = sh.InputLines.Peek(cur - 1);
    if ((above.Notation != kNotationRadians && above.Notation != kNotationFromDegrees) ||
        above.ValueEdit.text.empty())
        return false;
    const std::string text = RadiansToDms(above.ValueEdit.text, s.settings, sh.Notations);
    if (text.empty()) return true;
    ShowConverted(s, code, text, kNotationFromRadians);
    return true;
}

void Swap(Session& s) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    if (cur + 1u >= sh.InputLines.size()) return;
    listRec& a = sh.InputLines[cur];
    listRec& b = sh.InputLines[cur + 1];
    if (Contains(b.OpCode, "<#")) {
        std::swap(a.ValueEdit.text, b.ValueEdit.text);
        for (listRec* l : {&a, &b}) {
            l->ValueEdit.caret = 0;
            l->ValueEdit.selectionLength = 0;
        }
    }
    if (a.Notation != b.Notation) {
        std::swap(a.Notation, b.Notation);
        std::swap(a.OpLabel.caption, b.OpLabel.caption);
    }
}

void ApplyCodeInner(Session& s, std::string_view codeIn) {
    Sheet& sh = s.sheet;
    EvalState& ev = sh.Eval;
    // Every link points further down, so a chain is never longer than the sheet; a deeper nesting can
    // only come from damaged links and is cut off.
    if (ev.depth > static_cast<int>(sh.InputLines.size()) + 2) return;
    DepthGuard guard(ev);
    const std::string code = CutCode(codeIn);

    // 1.
    ev.ResultChanged = false;
    std::uint16_t savedLink = 0;
    if (sh.CurLineIndex >= sh.InputLines.size()) return;
    const std::uint16_t cur = sh.CurLineIndex;
    auto line = [&]() -> listRec& { return sh.InputLines[cur]; };
    auto peek = [&](std::uint16_t i) -> const listRec& { return sh.InputLines.Peek(i); };

    const bool hasF = Contains(code, "_f");
    const bool isSwap = Contains(code, "obmen");

    // 2. Refusals.
    if (hasF && !isSwap && (cur == 0 || peek(cur - 1).Notation.empty())) return;
    if (!peek(cur).ValueEdit.text.empty()) {
        if (Contains(code, "<#") && Contains(peek(cur).OpCode, "_f")) return;
        if (hasF && !isSwap && Contains(peek(cur).OpCode, "<#")) return;
    }
    if (cur != 0 && Contains(code, "$") && peek(cur - 1).Notation == kNotationDate) {
        s.host.ShowMessage(s.texts.Get("soob_data_error"));
        return;
    }
    if (isSwap && Contains(peek(cur).OpCode, "<#") && peek(cur).LinkedLine != 0) {
        const std::uint16_t r = peek(cur).LinkedLine;
        if (r < sh.InputLines.size()) {
            const std::string& rc = peek(r).OpCode;
            if (!Contains(rc, "minus") && !Contains(rc, "divs")) return;
        }
    }

    // A fault abandons the evaluation and leaves the line as it was before this code: the branches set
    // labels and codes before they compute, so the line is taken back whole.
    // A fault in a dependant re-evaluated on completion is that line's own and leaves this result be.
    const listRec before = peek(cur);
    bool complete = false;
    try {
        complete = ApplyBranch(s, code, savedLink);
    } catch (...) {
        line() = before;
        throw;
    }
    if (complete) Complete(s, code, savedLink);
}

// Steps 3 to 5 of ApplyCode on the current line that passed the refusals; whether to complete.
bool ApplyBranch(Session& s, const std::string& code, std::uint16_t& savedLink) {
    Sheet& sh = s.sheet;
    EvalState& ev = sh.Eval;
    const std::uint16_t cur = sh.CurLineIndex;
    auto line = [&]() -> listRec& { return sh.InputLines[cur]; };
    auto peek = [&](std::uint16_t i) -> const listRec& { return sh.InputLines.Peek(i); };
    const bool hasF = Contains(code, "_f");
    const bool isSwap = Contains(code, "obmen");

    // 3.
    if (hasF && !isSwap) TakeNotationFromAbove(s, 1);

    // 4.
    if (hasF && Contains(peek(cur).OpCode, "<#") && peek(cur).LinkedLine != 0) {
        savedLink = peek(cur).LinkedLine;
        line().LinkedLine = 0;
    }

    // 5. The branch.
    bool complete = true;
    if (Contains(code, "#") && !Contains(code, "#fdata")) {
        ApplyNotationCode(s, code);
    } else if (code == "trunc_f" && cur != 0) {
        complete = ApplyTruncFrac(s, code);
    } else if ((code == "frac_f" || code == "frac0_f") && cur != 0) {
        complete = ApplyTruncFrac(s, code);
    } else if (Contains(code, "clear")) {
        ClearCommand(s, code, true);
        ev.ResultChanged = false;
    } else if (IsBlockArithmetic(code) && cur != 0) {
        BlockArithmetic(s, code);
    } else if (code == "rad_f" && cur != 0) {
        DegreesToRadians(s, code);
    } else if (code == "grad_f" && cur != 0) {
        complete = RadiansToDegrees(s, code);
    } else if (code == "max_f" || code == "min_f") {
        complete = ApplyMaxMin(s, code);
    } else if ((Contains(code, "sin") || Contains(code, "cos") || Contains(code, "tg") ||
                Contains(code, "ctg")) &&
               cur != 0) {
        complete = ApplyTrigFunction(s, code);
    } else if (code == "pi" || code == "nee") {
        complete = ApplyConstant(s, code);
    } else if (Contains(code, "$") && cur != 0) {
        complete = ApplyOneValueFunction(s, code);
    } else if (isSwap && Contains(peek(cur).OpCode, "<#")) {
        Swap(s);
    } else if (Contains(code, "#fdata")) {
        complete = ApplyDataFileChoice(s, code);
    } else if (Contains(code, "frazriv")) {
        const std::uint16_t link = BreakBlock(s);
        if (link != 0) savedLink = link;
        ev.ResultChanged = false;
    } else if (Contains(code, "nod") || Contains(code, "nok")) {
        complete = ApplyGcdLcm(s, code);
    } else {
        SetOpLabel(s, code);
    }
    return complete;
}

void Complete(Session& s, std::string_view code, std::uint16_t savedLink) {
    Sheet& sh = s.sheet;
    EvalState& ev = sh.Eval;
    const std::uint16_t cur = sh.CurLineIndex;
    if (cur >= sh.InputLines.size()) return;

    // 1. A new result looks like one.
    if (ev.ResultChanged) {
        listRec& line = sh.InputLines[cur];
        line.ValueEdit.bold = true;
        line.ValueEdit.background = s.settings.color_sel_vvod;
        line.ValueEdit.readOnly = true;
    }

    // 2. The one dependant.
    const listRec& line = sh.InputLines.Peek(cur);
    if ((line.LinkedLine != 0 && (Contains(code, "#") || ev.ResultChanged || Contains(code, "obmen"))) ||
        line.SourceLine != 0 || savedLink != 0) {
        std::uint16_t target = line.LinkedLine != 0   ? line.LinkedLine
                               : line.SourceLine != 0 ? line.SourceLine
                                                      : savedLink;
        EvaluateLineAt(s, target);
    }

    // 3.
    s.host.RenewPanelTarget();

    // 4.
    if (ev.MathError) {
        s.host.ShowMessage(s.texts.Get("soob_math"));
        ev.MathError = false;
    }

    // 5.
    if (Contains(code, "_f")) sh.ReformatPending = false;

    // 6.
    s.host.FocusLine(sh.CurLineIndex);
}

} // namespace

void ApplyCode(Session& s, std::string_view code) {
    const ChangeStep step(s);
    RunGuarded(s, [&] { ApplyCodeInner(s, code); });
}

std::uint16_t FindBlockStart(Session& s, std::string_view marker, std::uint16_t lineIndex) {
    Sheet& sh = s.sheet;
    EvalState& ev = sh.Eval;
    ev.OperandCount = 0;
    if (lineIndex == 0 || sh.InputLines.empty()) {
        sh.BlockStart = 0;
        return 0;
    }
    if (lineIndex > sh.InputLines.size()) lineIndex = static_cast<std::uint16_t>(sh.InputLines.size());
    std::uint16_t i = lineIndex;
    bool stoppedAtEnd = false;
    while (true) {
        --i;
        const listRec& l = sh.InputLines.Peek(i);
        const std::string& c = l.OpCode;
        if (!c.empty() && !Contains(c, "_f") && c != "zag") ++ev.OperandCount;
        const bool atMarker = !marker.empty() && Contains(c, marker);
        if (atMarker || IsEmptyLine(l) || IsHeader(l)) {
            stoppedAtEnd = true;
            break;
        }
        if (i == 0 || Contains(c, "p2")) break;
    }
    const std::uint16_t start = stoppedAtEnd ? static_cast<std::uint16_t>(i + 1) : i;
    sh.BlockStart = start;
    return start;
}

std::string EvaluateBlock(Session& s, std::string_view code) {
    Sheet& sh = s.sheet;
    EvalState& ev = sh.Eval;
    const std::uint16_t cur = sh.CurLineIndex;
    if (cur == 0) return {};

    // 2.
    const std::string_view marker = Contains(code, "p2") ? std::string_view{} : std::string_view{"_f"};
    std::uint16_t start = FindBlockStart(s, marker, cur);

    // 3.
    int least = 2;
    if (Contains(code, "_f")) {
        least = 1;
        // The line above the block is the previous result only when it is a result line: a header or an
        // empty line there is no operand and is not linked.
        const bool resultAbove = start > 0 && IsResultLine(sh.InputLines.Peek(start - 1));
        if (resultAbove && (Contains(code, "p_") || (Contains(code, "proc") && ev.OperandCount == 0))) {
            --start;
            ++ev.OperandCount;
        } else if (Contains(code, "p2_")) {
            ++start;
        }
    }

    // 4.
    if (!Contains(code, "proc") && ev.OperandCount < least) return {};

    // 5. The walk.
    const bool isDate = Contains(code, "date");
    const bool curDegrees = Contains(sh.InputLines.Peek(cur).Notation, "grad");
    const bool stats = IsStatsCode(code);
    double acc = 0;
    double value = 0;
    bool first = true;
    DegreeSum degrees;
    DateWalk dates;
    bool lastDegrees = false;
    ev.OperandsRead = 0;
    const std::size_t end = std::min<std::size_t>(cur, sh.InputLines.size());
    for (std::size_t i = start; i < end; ++i) {
        const auto idx = static_cast<std::uint16_t>(i);
        ShowOperandMark(s, idx);
        listRec& l = sh.InputLines[idx];
        lastDegrees = l.Notation == kNotationDegrees;
        if (marker.empty()) {
            if (!(Contains(l.OpCode, "_f") && l.Marked)) continue;
        } else if (Contains(l.OpCode, "<") && !l.Marked) {
            continue;
        }
        if (marker.empty())
            l.SourceLine = cur;
        else
            l.LinkedLine = cur;

        std::string t = RemoveGroupSeparators(l.ValueEdit.text, l.Notation, s.settings);
        if (t.empty()) continue;
        if (NeedsNotationToDecimal(l.Notation))
            t = NotationToDecimal(t, l.Notation, s.settings, sh.Notations);

        if (isDate) {
            const DateStepResult r = DateStep(s, dates, t, acc);
            if (r == DateStepResult::NotAvailable) return {};
            if (r == DateStepResult::EndWithZero) {
                acc = 0;
                break;
            }
            continue;
        }
        if (l.Notation == kNotationDegrees) {
            degrees.Add(s, t);
            continue;
        }
        if (curDegrees) continue; // a degree result takes only degree values
        // A text that is no number (a lone "-") is passed over. A number beyond the 64-bit range (an
        // 80-bit function result such as 200!) cannot take part: passing it over would give a plainly
        // wrong result, so it is the overflow it stands for.
        double v = 0;
        if (!ParseDecimal(t, s.settings, v)) {
            long double wide = 0;
            if (ParseExtended(t, s.settings, wide)) throw CalcFault(kFaultOverflow);
            continue;
        }
        value = v;
        sh.Notations.LastParsedValue = v;

        if (Contains(code, "plus")) {
            acc = CheckedFloat([&] { return acc + value; });
        } else if (Contains(code, "minus")) {
            if (first) {
                acc = CheckedFloat([&] { return acc + value; });
                first = false;
            } else {
                acc = CheckedFloat([&] { return acc - value; });
            }
        } else if (Contains(code, "mult")) {
            if (first) {
                acc = CheckedFloat([&] { return acc + value; });
                first = false;
            } else {
                acc = CheckedFloat([&] { return acc * value; });
            }
        } else if (Contains(code, "div")) {
            if (first) {
                acc = CheckedFloat([&] { return acc + value; });
                first = false;
            } else {
                acc = CheckedDivide(acc, value);
            }
        } else if (stats) {
            if (!StatsStep(s, code, value, first, acc)) return {};
        }
    }

    // 6.
    if (stats && !StatsFinal(s, code, acc)) return {};

    // 7.
    if (lastDegrees) return degrees.Text();
    return FormatGeneral(acc);
}

bool TakeNotationFromAbove(Session& s, int mode) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    if (cur == 0 || cur >= sh.InputLines.size()) return false;
    const std::string notation = sh.InputLines.Peek(cur - 1).Notation;
    const bool goOn = mode == 1 ? !notation.empty() : sh.InputLines.Peek(cur).ValueEdit.text.empty();
    if (!goOn) return false;
    // A line that takes a code below a result in exponent form or a converted angle becomes a number line
    // of that notation: the result's own marker makes no number line. A result line placed there (mode 1)
    // still carries the notation of the result above.
    const bool takesCode = sh.InputLines.Peek(cur).OpCode.empty();
    const std::string taken(InputNotationOf(notation));
    if (takesCode) SetOpLabel(s, taken);
    sh.InputLines[cur].Notation = takesCode && mode == 0 ? taken : notation;
    return true;
}

void ShowOperandMark(Session& s, std::uint16_t lineIndex) {
    Sheet& sh = s.sheet;
    if (lineIndex >= sh.InputLines.size()) return;
    if (sh.InputLines.Peek(lineIndex).MarkImage.visible) return;
    const bool toggle = sh.InputLines.Peek(sh.CurLineIndex).MarkToggle;
    listRec& l = sh.InputLines[lineIndex];
    l.MarkImage.picture = toggle ? MarkPicture::Linked : MarkPicture::Counted;
    l.Marked = true;
    l.MarkImage.visible = true;
}

void ReevaluateDependants(Session& s) {
    RunGuarded(s, [&] {
        Sheet& sh = s.sheet;
        const std::uint16_t cur = sh.CurLineIndex;
        if (cur >= sh.InputLines.size()) return;
        const listRec& line = sh.InputLines.Peek(cur);
        if (IsEmptyLine(line)) return;
        if (line.LinkedLine != 0) {
            // The result line is re-evaluated as an ApplyCode of its own (depth 0 would be the guard's
            // own level, so a nested guard is not needed).
            const std::uint16_t target = line.LinkedLine;
            if (target > cur && target < sh.InputLines.size()) {
                sh.CurLineIndex = target;
                ApplyCodeInner(s, sh.InputLines.Peek(target).OpCode);
                sh.CurLineIndex = cur;
            }
        } else if (cur != sh.LastIndex()) {
            for (std::size_t j = cur; j < sh.InputLines.size(); ++j) {
                const listRec& w = sh.InputLines.Peek(j);
                if (IsEmptyLine(w) || IsHeader(w)) break;
                if (Contains(w.OpCode, "_f")) {
                    sh.CurLineIndex = static_cast<std::uint16_t>(j);
                    ApplyCodeInner(s, w.OpCode);
                    sh.CurLineIndex = cur;
                    break;
                }
            }
        }
        sh.ReformatPending = false;
    });
    // Also when a fault abandoned the evaluation: the fault has been reported, and the edit it came from is
    // not evaluated (and reported) again each time the user moves to another line before mending it.
    s.sheet.ReformatPending = false;
}

} // namespace zorvik
