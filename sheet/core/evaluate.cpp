#include "sheet/core/evaluate.h"

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/code_kind.h"
#include "engine/fault.h"
#include "engine/notation.h"
#include "sheet/core/catalogue.h"
#include "sheet/core/commands.h"
#include "sheet/core/data_file.h"
#include "sheet/core/dates.h"
#include "sheet/core/functions.h"
#include "sheet/core/line_notation.h"
#include "sheet/core/sheet.h"
#include "sheet/core/stats.h"
#include "sheet/core/trig.h"
#include "sheet/core/undo.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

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

// The parts of a code the evaluation asks about, found once per code.
struct CodeTraits {
    enum class Op { Plus, Minus, Mult, Div, Stats, None };
    bool hasF = false;         // "_f": a result code
    bool isSwap = false;       // "obmen"
    bool notationMark = false; // "<#"
    bool oneValue = false;     // "$"
    bool hash = false;         // "#"
    bool obmen = false;
    bool blockArithmetic = false; // the branch of block arithmetic (on a line other than the first)
    bool p2 = false, pUnderscore = false, p2Underscore = false, proc = false, date = false, stats = false;
    Op op = Op::None;
    CodeKind kind[2][2] = {}; // the branch, by [a line above][on a number line]

    CodeKind Branch(bool lineAbove, bool numberLine) const { return kind[lineAbove][numberLine]; }
};

CodeTraits Classify(std::string_view code) {
    CodeTraits t;
    t.hasF = Contains(code, kCodeResult);
    t.isSwap = Contains(code, kCodeSwap);
    t.obmen = t.isSwap;
    t.notationMark = Contains(code, kCodeNumber);
    t.oneValue = Contains(code, kCodeOneValue);
    t.hash = Contains(code, kCodeNotation);
    for (const bool above : {false, true})
        for (const bool number : {false, true})
            t.kind[above][number] = ClassifyCode(code, {above, number});
    // The usual branch on a line other than the first, whatever the line holds.
    t.blockArithmetic = t.Branch(true, false) == CodeKind::BlockArithmetic;
    t.p2 = Contains(code, kCodeFromAbove);
    t.pUnderscore = Contains(code, "p_");
    t.p2Underscore = Contains(code, "p2_");
    t.proc = Contains(code, "proc");
    t.date = Contains(code, "date");
    t.stats = IsStatsCode(code);
    using Op = CodeTraits::Op;
    t.op = Contains(code, "plus")    ? Op::Plus
           : Contains(code, "minus") ? Op::Minus
           : Contains(code, "mult")  ? Op::Mult
           : Contains(code, "div")   ? Op::Div
           : t.stats                 ? Op::Stats
                                     : Op::None;
    return t;
}

// Whether the notation contains "#01", "#7", "#8", "#16" or "E" (one pass over the marker).
bool NeedsNotationToDecimal(std::string_view notation) {
    if (SameText(notation, kNotationDecimal)) return false;
    const std::size_t n = notation.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = notation[i];
        if (c == 'E') return true;
        if (c != '#' || i + 1 >= n) continue;
        const char a = notation[i + 1];
        const char b = i + 2 < n ? notation[i + 2] : '\0';
        if (a == '7' || a == '8' || (a == '0' && b == '1') || (a == '1' && b == '6')) return true;
    }
    return false;
}

// The notation markers as views, for comparisons that need not measure them.
constexpr std::string_view kDecimal = kNotationDecimal;
constexpr std::string_view kRadians = kNotationRadians;
constexpr std::string_view kDegrees = kNotationDegrees;
constexpr std::string_view kDate = kNotationDate;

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

// Steps 3 to 5 of ApplyCode on the current line that passed the refusals; whether to complete.
struct CodeTraits;
bool ApplyBranch(Session& s, const std::string& code, const CodeTraits& traits, std::uint16_t& savedLink);

// What the walk over a block gives: no result, a degree text, or a number.
struct BlockValue {
    enum class Kind { None, Degrees, Number } kind = Kind::None;
    double number = 0.0;
    std::string degrees;
};
BlockValue WalkBlock(Session& s, std::string_view code, const CodeTraits& traits);

// Whether the display form of a result `value` in `notation` reads back as the value itself: a whole
// number of at most 15 digits is written as its digits, and only digit groups are added to them (no
// rounding, no conversion into another base, a group separator that holds no digit and no sign).
bool ReadsBackExactly(const Session& s, double value, std::string_view notation) {
    if (s.sheet.Notations.RoundSwitch || NeedsNotationToDecimal(notation) || notation == kDegrees)
        return false;
    if (!(std::fabs(value) < 1e15) || value != std::trunc(value)) return false;
    for (char c : s.settings.razdel[3])
        if ((c >= '0' && c <= '9') || c == '-' || c == '+') return false;
    return true;
}

// The result's value field, code and notation. Nothing of the line changes before the display form is
// made, so a fault on the way (a result that has no text in the line's base) leaves the line as it was.
void BlockArithmetic(Session& s, std::string_view code, const CodeTraits& traits) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    const BlockValue result = WalkBlock(s, code, traits);
    if (result.kind == BlockValue::Kind::None) {
        listRec& line = sh.InputLines[cur];
        line.ValueEdit.text.clear();
        line.ValueEdit.caret = 0;
        line.ValueEdit.selectionLength = 0;
        return;
    }
    const listRec& now = sh.InputLines.Peek(cur);
    // The line takes the notation of the line above when it has none.
    const std::string& taken = now.Notation.empty() ? sh.InputLines.Peek(cur - 1).Notation : now.Notation;
    const int group = GroupIndex(taken);
    const std::string_view noSeparator;
    const auto g = static_cast<std::size_t>(group);
    const FormatKey key{taken, group < 0 ? noSeparator : std::string_view(s.settings.razdel[g]),
                        group < 0 ? 0 : s.settings.triad[g], sh.Notations.RoundSwitch,
                        sh.Notations.RoundFormat};
    const bool number = result.kind == BlockValue::Kind::Number;
    // The same value under the same notation and settings shows the same text: the text stays.
    // A view of the kept notation, of a line's own or of a marker: each lives until the line is written.
    std::string_view notation;
    const bool kept = number && now.ValueEdit.text.FormattedFrom(result.number, key, notation);
    std::string shown;
    if (!kept) {
        std::string text = number ? FormatGeneral(result.number) : result.degrees;
        notation = Contains(text, "E") ? std::string_view(kNotationExponentResult) : std::string_view(taken);
        const std::string_view n = notation;
        if (n != kDecimal && n != kRadians && n != kDegrees && n != kDate) {
            std::string converted = DecimalToNotation(text, n);
            // A notation without a text form of its own (a converted result above) keeps the decimal text.
            if (!converted.empty()) text = std::move(converted);
        }
        shown = FormatForDisplay(text, n, s.settings, sh.Notations);
    }
    listRec& line = sh.InputLines[cur];
    if (!kept) {
        if (number) {
            line.ValueEdit.text.SetFormatted(std::move(shown), result.number, key, notation);
            if (ReadsBackExactly(s, result.number, notation))
                line.ValueEdit.text.KnowNumber(notation, s.settings.razdel[3],
                                               result.number == 0 ? 0.0 : result.number);
        } else {
            line.ValueEdit.text = std::move(shown);
        }
    }
    line.ValueEdit.caret = 0;
    line.ValueEdit.selectionLength = 0;
    AssignText(line.OpCode, code);
    AssignText(line.Notation, notation);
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
    if (Contains(b.OpCode, kCodeNumber)) {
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

// Steps 1 to 5 of ApplyCode on the current line: the refusals and the branch. Whether to complete;
// `savedLink` is the link step 4 took away.
bool EvaluateLine(Session& s, const std::string& code, const CodeTraits& traits, std::uint16_t& savedLink) {
    Sheet& sh = s.sheet;
    EvalState& ev = sh.Eval;

    // 1. Nothing is new yet; a current line beyond the sheet takes no code.
    ev.ResultChanged = false;
    savedLink = 0;
    if (sh.CurLineIndex >= sh.InputLines.size()) return false;
    const std::uint16_t cur = sh.CurLineIndex;
    auto peek = [&](std::uint16_t i) -> const listRec& { return sh.InputLines.Peek(i); };

    const bool hasF = traits.hasF;
    const bool isSwap = traits.isSwap;

    // 2. Refusals.
    if (hasF && !isSwap && (cur == 0 || peek(cur - 1).Notation.empty())) return false;
    if (!peek(cur).ValueEdit.text.empty()) {
        if (traits.notationMark && Contains(peek(cur).OpCode, kCodeResult)) return false;
        // A line evaluated again holds its own code: what the code holds, the line's code holds.
        const std::string& op = peek(cur).OpCode;
        if (hasF && !isSwap && (SameText(op, code) ? traits.notationMark : Contains(op, kCodeNumber)))
            return false;
    }
    if (cur != 0 && traits.oneValue && peek(cur - 1).Notation == kNotationDate) {
        s.host.ShowMessage(s.texts.Get("soob_data_error"));
        return false;
    }
    if (isSwap && Contains(peek(cur).OpCode, kCodeNumber) && peek(cur).LinkedLine != 0) {
        const std::uint16_t r = peek(cur).LinkedLine;
        if (r < sh.InputLines.size()) {
            const std::string& rc = peek(r).OpCode;
            if (!Contains(rc, "minus") && !Contains(rc, "divs")) return false;
        }
    }

    // A fault abandons the evaluation and leaves the line as it was before this code. The block
    // arithmetic on a line that has a code changes only its notation (step 3) and its link (step 4)
    // before it can fail; every other branch may set labels and codes before it computes, so the line is
    // taken back whole.
    // A fault in a dependant re-evaluated on completion is that line's own and leaves this result be.
    const listRec& now = peek(cur);
    if (traits.blockArithmetic && cur != 0 && !now.OpCode.empty()) {
        const std::string notation = now.Notation;
        const std::uint16_t link = now.LinkedLine;
        try {
            return ApplyBranch(s, code, traits, savedLink);
        } catch (...) {
            listRec& line = sh.InputLines[cur];
            line.Notation = notation;
            line.LinkedLine = link;
            throw;
        }
    }
    const listRec before = now;
    try {
        return ApplyBranch(s, code, traits, savedLink);
    } catch (...) {
        sh.InputLines[cur] = before;
        throw;
    }
}

// ApplyCode on the current line and then on each line its completion re-evaluates, down the sheet.
//
// Each line is evaluated in turn (steps 1 to 5 and the first two completion steps), its dependant next;
// the rest of each line's completion runs after the whole chain, the last line's first, with that line
// current again, as if every line's ApplyCode had called the next one's. A fault ends the whole chain.
void ApplyChain(Session& s, std::string_view codeIn) {
    Sheet& sh = s.sheet;
    EvalState& ev = sh.Eval;
    // A branch may apply codes of its own (a nested chain). Every link points further down, so a chain
    // is never longer than the sheet; a deeper nesting can only come from damaged links and is cut off.
    if (ev.depth > static_cast<int>(sh.InputLines.size()) + 2) return;
    DepthGuard guard(ev);

    struct Rest {
        std::uint16_t line;
        bool hasF;
    };
    std::vector<Rest> rests;
    rests.reserve(16);
    std::string code = CutCode(codeIn);
    std::string classified = code;
    CodeTraits traits = Classify(code);
    while (true) {
        if (!SameText(code, classified)) {
            classified = code;
            traits = Classify(code);
        }
        std::uint16_t savedLink = 0;
        if (!EvaluateLine(s, code, traits, savedLink)) break;
        const std::uint16_t cur = sh.CurLineIndex;
        if (cur >= sh.InputLines.size()) break;

        // Completion 1. A new result looks like one.
        if (ev.ResultChanged) {
            listRec& line = sh.InputLines[cur];
            line.ValueEdit.bold = true;
            line.ValueEdit.background = s.settings.color_sel_vvod;
            line.ValueEdit.readOnly = true;
        }
        rests.push_back({cur, traits.hasF});

        // Completion 2. The one dependant.
        const listRec& line = sh.InputLines.Peek(cur);
        if (!((line.LinkedLine != 0 && (traits.hash || ev.ResultChanged || traits.obmen)) ||
              line.SourceLine != 0 || savedLink != 0))
            break;
        const std::uint16_t target = line.LinkedLine != 0   ? line.LinkedLine
                                     : line.SourceLine != 0 ? line.SourceLine
                                                            : savedLink;
        // Links point further down the sheet; anything else (a damaged link) is not followed.
        if (target <= cur || target >= sh.InputLines.size()) break;
        sh.CurLineIndex = target;
        const std::string& next = sh.InputLines.Peek(target).OpCode;
        if (!SameText(next, code))
            code = CutCode(next); // a line's code is cut already; a damaged one is cut here
    }

    for (auto it = rests.rbegin(); it != rests.rend(); ++it) {
        sh.CurLineIndex = it->line;
        // 3. The function panel marks its target line again.
        s.host.RenewPanelTarget();
        // 4. A result outside a function's domain is reported once.
        if (ev.MathError) {
            s.host.ShowMessage(s.texts.Get("soob_math"));
            ev.MathError = false;
        }
        // 5. A result line is re-shown no more when it is left.
        if (it->hasF) sh.ReformatPending = false;
        // 6. The focus goes back to the line.
        s.host.FocusLine(sh.CurLineIndex);
    }
}

// Steps 3 to 5 of ApplyCode on the current line that passed the refusals; whether to complete.
bool ApplyBranch(Session& s, const std::string& code, const CodeTraits& traits, std::uint16_t& savedLink) {
    Sheet& sh = s.sheet;
    EvalState& ev = sh.Eval;
    const std::uint16_t cur = sh.CurLineIndex;
    auto line = [&]() -> listRec& { return sh.InputLines[cur]; };
    auto peek = [&](std::uint16_t i) -> const listRec& { return sh.InputLines.Peek(i); };
    const bool hasF = traits.hasF;
    const bool isSwap = traits.isSwap;

    // 3. A result takes the notation of the line above.
    if (hasF && !isSwap) TakeNotationFromAbove(s, 1);

    // 4. A number line that becomes a result gives up its link; the dependant is still followed on
    // completion.
    if (hasF && peek(cur).LinkedLine != 0 && Contains(peek(cur).OpCode, kCodeNumber)) {
        savedLink = peek(cur).LinkedLine;
        line().LinkedLine = 0;
    }

    // 5. The branch the code's kind names.
    bool complete = true;
    switch (traits.Branch(cur != 0, Contains(peek(cur).OpCode, kCodeNumber))) {
    case CodeKind::BlockArithmetic:
        BlockArithmetic(s, code, traits);
        break;
    case CodeKind::Notation:
        ApplyNotationCode(s, code);
        break;
    case CodeKind::TruncFrac:
        complete = ApplyTruncFrac(s, code);
        break;
    case CodeKind::Clear:
        ClearCommand(s, code, true);
        ev.ResultChanged = false;
        break;
    case CodeKind::ToRadians:
        DegreesToRadians(s, code);
        break;
    case CodeKind::ToDegrees:
        complete = RadiansToDegrees(s, code);
        break;
    case CodeKind::MaxMin:
        complete = ApplyMaxMin(s, code);
        break;
    case CodeKind::Trig:
        complete = ApplyTrigFunction(s, code);
        break;
    case CodeKind::Constant:
        complete = ApplyConstant(s, code);
        break;
    case CodeKind::OneValue:
        complete = ApplyOneValueFunction(s, code);
        break;
    case CodeKind::Swap:
        Swap(s);
        break;
    case CodeKind::DataFile:
        complete = ApplyDataFileChoice(s, code);
        break;
    case CodeKind::BreakBlock: {
        const std::uint16_t link = BreakBlock(s);
        if (link != 0) savedLink = link;
        ev.ResultChanged = false;
        break;
    }
    case CodeKind::GcdLcm:
        complete = ApplyGcdLcm(s, code);
        break;
    case CodeKind::Label:
        SetOpLabel(s, code);
        break;
    }
    return complete;
}

} // namespace

void ApplyCode(Session& s, std::string_view code) {
    const ChangeStep step(s);
    RunGuarded(s, [&] { ApplyChain(s, code); });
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
        const bool result = Contains(c, kCodeResult);
        const bool header = SameText(c, kCodeHeader);
        if (!c.empty() && !result && !header) ++ev.OperandCount;
        const bool atMarker = SameText(marker, kCodeResult) ? result : !marker.empty() && Contains(c, marker);
        if (atMarker || IsEmptyLine(l) || header) {
            stoppedAtEnd = true;
            break;
        }
        if (i == 0 || Contains(c, kCodeFromAbove)) break;
    }
    const std::uint16_t start = stoppedAtEnd ? static_cast<std::uint16_t>(i + 1) : i;
    sh.BlockStart = start;
    return start;
}

std::string EvaluateBlock(Session& s, std::string_view code) {
    const BlockValue r = WalkBlock(s, code, Classify(code));
    switch (r.kind) {
    case BlockValue::Kind::None:
        return {};
    case BlockValue::Kind::Degrees:
        return r.degrees;
    case BlockValue::Kind::Number:
        break;
    }
    return FormatGeneral(r.number);
}

namespace {

// What the walk reads from an operand text of a notation that needs no conversion to decimal.
NumberReading ReadOperand(Session& s, std::string_view text, std::string_view notation) {
    const std::string t = RemoveGroupSeparators(text, notation, s.settings);
    if (t.empty()) return {ReadKind::Skip, 0.0};
    double v = 0;
    if (ParseDecimal(t, s.settings, v)) return {ReadKind::Value, v};
    // A text that is no number (a lone "-") is passed over. A number beyond the 64-bit range (an 80-bit
    // function result such as 200!) cannot take part: passing it over would give a plainly wrong result,
    // so it is the overflow it stands for.
    long double wide = 0;
    if (ParseExtended(t, s.settings, wide)) return {ReadKind::Overflow, 0.0};
    return {ReadKind::Skip, 0.0};
}

// The sum, difference or product of two finite values; the fault the floating-point environment would
// raise when it is not finite (with finite operands only an overflow can make it so).
double Finite(double r) {
    if (std::isfinite(r)) return r;
    throw CalcFault(std::isnan(r) ? kFaultInvalidOperation : kFaultOverflow);
}

BlockValue WalkBlock(Session& s, std::string_view code, const CodeTraits& traits) {
    Sheet& sh = s.sheet;
    EvalState& ev = sh.Eval;
    const std::uint16_t cur = sh.CurLineIndex;
    if (cur == 0) return {};

    // 2. Where the block starts: at the result above, or for a "p2" code at the line above.
    const std::string_view marker = traits.p2 ? std::string_view{} : kCodeResult;
    std::uint16_t start = FindBlockStart(s, marker, cur);

    // 3. How many operands the code needs, and whether the result above is one of them.
    int least = 2;
    if (traits.hasF) {
        least = 1;
        // The line above the block is the previous result only when it is a result line: a header or an
        // empty line there is no operand and is not linked.
        const bool resultAbove = start > 0 && Contains(sh.InputLines.Peek(start - 1).OpCode, kCodeResult);
        if (resultAbove && (traits.pUnderscore || (traits.proc && ev.OperandCount == 0))) {
            --start;
            ++ev.OperandCount;
        } else if (traits.p2Underscore) {
            ++start;
        }
    }

    // 4. Too few operands give no result.
    if (!traits.proc && ev.OperandCount < least) return {};

    // 5. The walk.
    using Op = CodeTraits::Op;
    const Op op = traits.op;
    const bool isDate = traits.date;
    const bool curDegrees = Contains(sh.InputLines.Peek(cur).Notation, "grad");
    const bool stats = traits.stats;
    const std::string& decimalSeparator = s.settings.razdel[3];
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
        const listRec& l = sh.InputLines.Peek(idx);
        lastDegrees = std::string_view(l.Notation) == kDegrees;
        if (marker.empty()) {
            if (!(Contains(l.OpCode, kCodeResult) && l.Marked)) continue;
            if (l.SourceLine != cur) sh.InputLines[idx].SourceLine = cur;
        } else {
            if (Contains(l.OpCode, "<") && !l.Marked) continue;
            if (l.LinkedLine != cur) sh.InputLines[idx].LinkedLine = cur;
        }

        if (!isDate && !lastDegrees && !NeedsNotationToDecimal(l.Notation)) {
            // The usual operand: a decimal text, read once and kept beside it until it changes.
            if (curDegrees) continue; // a degree result takes only degree values
            const NumberReading r =
                l.ValueEdit.text.Number(l.Notation, decimalSeparator, [&](std::string_view text) {
                    return ReadOperand(s, text, l.Notation);
                });
            if (r.kind == ReadKind::Skip) continue;
            if (r.kind == ReadKind::Overflow) throw CalcFault(kFaultOverflow);
            value = r.value;
        } else {
            std::string t = RemoveGroupSeparators(l.ValueEdit.text, l.Notation, s.settings);
            if (t.empty()) continue;
            if (NeedsNotationToDecimal(l.Notation))
                t = NotationToDecimal(t, l.Notation, s.settings, sh.Notations);

            if (isDate) {
                const DateStepResult r = DateStep(s, dates, t, acc);
                if (r == DateStepResult::EndWithZero) {
                    acc = 0;
                    break;
                }
                continue;
            }
            if (lastDegrees) {
                degrees.Add(s, t);
                continue;
            }
            if (curDegrees) continue; // a degree result takes only degree values
            const NumberReading r = ReadOperand(s, t, {});
            if (r.kind == ReadKind::Skip) continue;
            if (r.kind == ReadKind::Overflow) throw CalcFault(kFaultOverflow);
            value = r.value;
        }
        sh.Notations.LastParsedValue = value;

        switch (op) {
        case Op::Plus:
            acc = Finite(acc + value);
            break;
        case Op::Minus:
        case Op::Mult:
        case Op::Div:
            if (first) {
                acc = Finite(acc + value);
                first = false;
            } else if (op == Op::Minus) {
                acc = Finite(acc - value);
            } else if (op == Op::Mult) {
                acc = Finite(acc * value);
            } else {
                acc = CheckedDivide(acc, value);
            }
            break;
        case Op::Stats:
            if (!StatsStep(s, code, value, first, acc)) return {};
            break;
        case Op::None:
            break;
        }
    }

    // 6. A statistic finishes its value (the average of the sum, the percentage).
    if (stats && !StatsFinal(s, code, acc)) return {};

    // 7. The result: a degree text or a number.
    if (lastDegrees) return {BlockValue::Kind::Degrees, 0.0, degrees.Text()};
    return {BlockValue::Kind::Number, acc, {}};
}

} // namespace

bool TakeNotationFromAbove(Session& s, int mode) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    if (cur == 0 || cur >= sh.InputLines.size()) return false;
    const std::string& above = sh.InputLines.Peek(cur - 1).Notation;
    const bool goOn = mode == 1 ? !above.empty() : sh.InputLines.Peek(cur).ValueEdit.text.empty();
    if (!goOn) return false;
    // A line that takes a code below a result in exponent form or a converted angle becomes a number line
    // of that notation: the result's own marker makes no number line. A result line placed there (mode 1)
    // still carries the notation of the result above.
    const bool takesCode = sh.InputLines.Peek(cur).OpCode.empty();
    if (!takesCode) {
        // The usual case of a result evaluated again: its notation is that of the line above already.
        if (!SameText(sh.InputLines.Peek(cur).Notation, above)) sh.InputLines[cur].Notation = above;
        return true;
    }
    const std::string notation = above;
    const std::string taken(InputNotationOf(notation));
    SetOpLabel(s, taken);
    sh.InputLines[cur].Notation = mode == 0 ? taken : notation;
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
                ApplyChain(s, sh.InputLines.Peek(target).OpCode);
                sh.CurLineIndex = cur;
            }
        } else if (cur != sh.LastIndex()) {
            for (std::size_t j = cur; j < sh.InputLines.size(); ++j) {
                const listRec& w = sh.InputLines.Peek(j);
                if (IsEmptyLine(w) || IsHeader(w)) break;
                if (Contains(w.OpCode, kCodeResult)) {
                    sh.CurLineIndex = static_cast<std::uint16_t>(j);
                    ApplyChain(s, w.OpCode);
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
