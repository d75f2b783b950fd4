// Percentages and means as steps of the block walk; the greatest common divisor and least common
// multiple; the maximum and minimum of a block (which sort it) or of a data file.
#include "sheet/core/stats.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/code_kind.h"
#include "engine/fault.h"
#include "engine/notation.h"
#include "engine/stats_math.h"
#include "sheet/core/catalogue.h"
#include "sheet/core/data_file_minmax.h"
#include "sheet/core/evaluate.h"
#include "sheet/core/functions.h"
#include "sheet/core/sheet.h"

namespace zorvik {

namespace {

// The integer division by zero of the least common multiple of two zeros.
constexpr const char* kIntegerDivisionByZero = "Division by zero";

bool NeedsDecimalConversion(const std::string& notation) {
    const int base = NotationBase(notation);
    return (base != 0 && base != 10) || IsExponentialNotation(notation);
}

// Reads the operands of the block for the divisor or multiple; nothing after "Ошибка в данных!".
std::optional<std::vector<std::uint16_t>> ReadWholeOperands(Session& s) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    const std::uint16_t start = FindBlockStart(s, kCodeResult, cur);
    const std::uint16_t count = sh.Eval.OperandCount;
    if (count < 2) return std::vector<std::uint16_t>{};
    std::vector<std::uint16_t> values;
    // The operands stand above the result line: a count that reaches it (a block whose first line is a
    // value without its label, as a swap or a hand-made file leaves it) must not link the result line to
    // itself or to the lines below it.
    for (std::uint16_t i = start; i < start + count && i < cur; ++i) {
        sh.InputLines[i].LinkedLine = cur;
        ShowOperandMark(s, i);
        std::int16_t v = 0;
        if (!ParseSmallInt(sh.InputLines.Peek(i).ValueEdit.text, s.settings, v)) {
            s.host.ShowMsg(s.texts.Get("soob_data_error"));
            return std::nullopt;
        }
        values.push_back(static_cast<std::uint16_t>(v < 0 ? -static_cast<int>(v) : v));
    }
    return values;
}

// The value of a block line for sorting; nothing when it cannot be read.
std::optional<long double> SortEntry(Session& s, const listRec& line) {
    std::string t = RemoveGroupSeparators(line.ValueEdit.text, line.Notation, s.settings);
    if (t.empty()) return std::nullopt;
    if (NeedsDecimalConversion(line.Notation)) {
        try {
            t = NotationToDecimal(t, line.Notation, s.settings, s.sheet.Notations);
        } catch (const CalcFault&) {
            return std::nullopt;
        }
    }
    long double v = 0;
    if (!ParseExtended(t, s.settings, v)) return std::nullopt;
    return v;
}

// A sorted value written in the notation of the line it lands on (decimal: the general format).
std::string SortedText(long double v, const std::string& notation) {
    std::string text = FormatGeneral(v, 15);
    if (NeedsDecimalConversion(notation)) return DecimalToNotation(text, notation);
    return text;
}

} // namespace

std::uint16_t BlockGcd(Session& s) {
    const auto values = ReadWholeOperands(s);
    if (!values || values->empty()) return 0;
    std::uint16_t g = values->front();
    for (std::size_t k = 1; k < values->size(); ++k)
        g = Gcd16(g, (*values)[k]);
    return g;
}

std::uint16_t BlockLcm(Session& s) {
    const auto values = ReadWholeOperands(s);
    if (!values || values->empty()) return 0;
    std::uint16_t l = values->front();
    for (std::size_t k = 1; k < values->size(); ++k) {
        const auto next = Lcm16Step(l, (*values)[k]);
        if (!next) throw CalcFault(kIntegerDivisionByZero);
        l = *next;
    }
    return l;
}

bool SortBlockValues(Session& s, std::string_view code) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    const std::uint16_t start = FindBlockStart(s, kCodeResult, cur);
    if (sh.Eval.OperandCount < 2) return false;

    std::vector<std::optional<long double>> entries;
    for (std::uint16_t i = start; i < cur; ++i)
        entries.push_back(SortEntry(s, sh.InputLines.Peek(i)));
    const std::vector<std::size_t> order = ExchangeSortOrder(entries, code == "max_f");

    // Every text first, so that a value that cannot be written in its new line's notation abandons the
    // sort before any line changed.
    std::vector<std::string> texts(entries.size());
    std::vector<std::string> notes(entries.size());
    for (std::size_t p = 0; p < entries.size(); ++p) {
        const listRec& line = sh.InputLines.Peek(start + p);
        notes[p] = sh.InputLines.Peek(start + order[p]).NoteText;
        texts[p] = entries[p] ? SortedText(*entries[order[p]], line.Notation) : line.ValueEdit.text.str();
    }
    for (std::size_t p = 0; p < entries.size(); ++p) {
        if (!entries[p]) continue;
        listRec& line = sh.InputLines[start + p];
        line.ValueEdit.text = texts[p];
        line.ValueEdit.caret = 0;
        line.ValueEdit.selectionLength = 0;
        if (order[p] != p) {
            line.NoteText = notes[p];
            line.NoteModified = true;
        }
    }
    return true;
}

bool StatsStep(Session& s, std::string_view code, double value, bool& first, double& acc) {
    MeanPercentState state{acc, first, s.sheet.Eval.OperandsRead};
    CheckedFloat([&] {
        MeanPercentStep(code, state, value);
        return state.acc;
    });
    acc = state.acc;
    first = false;
    s.sheet.Eval.OperandsRead = static_cast<std::uint16_t>(state.read);
    return true;
}

bool StatsFinal(Session& s, std::string_view code, double& acc) {
    std::int32_t percent = 0;
    if (IsPercentCode(code) && !ParseInteger(s.sheet.Args.percent, s.settings, percent))
        ThrowInvalidInteger(s.sheet.Args.percent);
    const MeanPercentState state{acc, s.sheet.Eval.OperandsRead == 0, s.sheet.Eval.OperandsRead};
    acc = CheckedFloat([&] { return MeanPercentFinal(code, state, percent); });
    return true;
}

bool ApplyGcdLcm(Session& s, std::string_view code) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    if (cur == 0 || sh.InputLines.Peek(cur - 1).OpCode != kNotationDecimal) return false;
    sh.InputLines[cur].Notation = kNotationDecimal;
    const std::uint16_t n = Contains(code, "nod") ? BlockGcd(s) : BlockLcm(s);
    listRec& line = sh.InputLines[cur];
    line.ValueEdit.text = std::to_string(n);
    line.ValueEdit.caret = 0;
    line.ValueEdit.selectionLength = 0;
    SetOpLabel(s, code);
    sh.Eval.ResultChanged = true;
    return true;
}

bool ApplyMaxMin(Session& s, std::string_view code) {
    Sheet& sh = s.sheet;
    const std::uint16_t cur = sh.CurLineIndex;
    if (cur == 0) return true;
    const listRec& a = sh.InputLines.Peek(cur - 1);
    std::string value;
    if (a.OpCode == kCodeDataFile) {
        value = DataFileMinMax({a.ValueEdit.text, a.OpCode, a.Notation}, code == "max_f", s.settings, s.texts,
                               s.host);
        if (value.empty()) return true;
    } else {
        if (!SortBlockValues(s, code)) return true;
        value = sh.InputLines.Peek(cur - 1).ValueEdit.text;
    }
    const std::string notation = sh.InputLines.Peek(cur - 1).Notation;
    listRec& line = sh.InputLines[cur];
    line.Notation = notation;
    line.ValueEdit.text = value;
    line.ValueEdit.caret = 0;
    line.ValueEdit.selectionLength = 0;
    SetOpLabel(s, code);
    ShowOperandMark(s, cur);
    sh.Eval.ResultChanged = true;
    return true;
}

} // namespace zorvik
