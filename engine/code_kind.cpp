/*
 * Sorts an operation code into a branch of the evaluation by its letters and its place.
 * ClassifyCode walks kRows from the top, and the place can rule a row out before its matcher is
 * asked; a code that no row takes becomes a Label. IsBlockCode is both a matcher in that table and
 * a question callers can ask directly. AllowedCharsOf looks whole codes up in a second table. Both
 * tables are constant, so calls share no changing state and may come in any order.
 */
#include "engine/code_kind.h"

#include <initializer_list>

namespace zorvik {
namespace {

bool Has(std::string_view code, std::string_view part) {
    return code.find(part) != std::string_view::npos;
}

bool HasAny(std::string_view code, std::initializer_list<std::string_view> parts) {
    for (std::string_view p : parts)
        if (Has(code, p)) return true;
    return false;
}

bool IsAny(std::string_view code, std::initializer_list<std::string_view> codes) {
    for (std::string_view c : codes)
        if (code == c) return true;
    return false;
}

// One row of the branch table: what the code must be and what the place must give.
struct CodeRow {
    CodeKind kind;
    bool (*matches)(std::string_view code);
    bool needsLineAbove;
    bool needsNumberLine;
};

// The order is part of the rule, since a code may fit several rows and the first wins: "<#date>"
// holds "date" too, but is taken as Notation before BlockArithmetic is tried.
constexpr CodeRow kRows[] = {
    {CodeKind::Notation, [](std::string_view c) { return Has(c, kCodeNotation) && !Has(c, kCodeDataFile); },
     false, false},
    {CodeKind::TruncFrac,
     [](std::string_view c) {
         return IsAny(c, {"trunc_f", "frac_f", "frac0_f"});
     },
     true, false},
    {CodeKind::Clear, [](std::string_view c) { return Has(c, kCodeClear); }, false, false},
    {CodeKind::BlockArithmetic, IsBlockCode, true, false},
    {CodeKind::ToRadians, [](std::string_view c) { return c == "rad_f"; }, true, false},
    {CodeKind::ToDegrees, [](std::string_view c) { return c == "grad_f"; }, true, false},
    {CodeKind::MaxMin,
     [](std::string_view c) {
         return IsAny(c, {"max_f", "min_f"});
     },
     false, false},
    {CodeKind::Trig,
     [](std::string_view c) {
         // "ctg$_f" holds "tg", so with a line above it stops at this row, before OneValue can
         // claim its "$".
         return HasAny(c, {"sin", "cos", "tg"});
     },
     true, false},
    {CodeKind::Constant,
     [](std::string_view c) {
         return IsAny(c, {"pi", "nee"});
     },
     false, false},
    {CodeKind::OneValue, [](std::string_view c) { return Has(c, kCodeOneValue); }, true, false},
    {CodeKind::Swap, [](std::string_view c) { return Has(c, kCodeSwap); }, false, true},
    {CodeKind::DataFile, [](std::string_view c) { return Has(c, kCodeDataFile); }, false, false},
    {CodeKind::BreakBlock, [](std::string_view c) { return Has(c, kCodeBreakBlock); }, false, false},
    {CodeKind::GcdLcm,
     [](std::string_view c) {
         return HasAny(c, {"nod", "nok"});
     },
     false, false},
};

// The keys of each kind of line.
struct AllowedRow {
    std::string_view code;
    std::string_view chars;
};

constexpr AllowedRow kAllowed[] = {
    {"<#10>", "0123456789.,-"},
    {"<#rad>", "0123456789.,-"},
    {"<#01>", "01"},
    {"<#7>", "0123456"},
    {"<#8>", "01234567"},
    {"<#16>", "0123456789ABCDEF"},
    {"<#E>", "0123456789.,+-E"},
    {"<#grad>", "0123456789`"},
    {"<#date>", "0123456789`"},
    {kCodeHeader, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"},
};

} // namespace

CodeKind ClassifyCode(std::string_view code, CodePlace place) {
    for (const CodeRow& row : kRows) {
        // A row ruled out by the place is passed over without an error: "plus" on the first line
        // fits no other row and ends as Label.
        if (row.needsLineAbove && !place.lineAbove) continue;
        if (row.needsNumberLine && !place.numberLine) continue;
        if (row.matches(code)) return row.kind;
    }
    return CodeKind::Label;
}

bool IsBlockCode(std::string_view code) {
    return HasAny(code, {"plus", "minus", "mult", "div", "date", "sredar", "sredge", "procsv", "procvn",
                         "procno", "procent"});
}

bool IsStatsCode(std::string_view code) {
    // The percentages need their "_f" here: "procsv" is a block code but no statistic, while
    // "sredar" is one with or without it.
    return HasAny(code, {"sredar", "sredge", "procsv_f", "procvn_f", "procno_f", "procent_f"});
}

std::string_view AllowedCharsOf(std::string_view code) {
    for (const AllowedRow& row : kAllowed)
        if (code == row.code) return row.chars;
    return {};
}

} // namespace zorvik
