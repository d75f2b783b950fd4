// What an operation code is: the one place that reads a code's letters to decide which branch of the
// evaluation takes it, whether it is a block operation or a statistic, and which keys a line of it takes.
#pragma once

#include <string_view>

namespace zorvik {

// Code parts and codes named in more than one place.
inline constexpr std::string_view kCodeResult = "_f";       // a result line's code holds it
inline constexpr std::string_view kCodeNumber = "<#";       // a number line's code (its notation) holds it
inline constexpr std::string_view kCodeHeader = "zag";      // a header line's code
inline constexpr std::string_view kCodeOneValue = "$";      // a function of one value
inline constexpr std::string_view kCodeNotation = "#";      // a notation code
inline constexpr std::string_view kCodeDataFile = "#fdata"; // a data file choice: holds "#", yet no notation
inline constexpr std::string_view kCodeSwap = "obmen";
inline constexpr std::string_view kCodeClear = "clear";
inline constexpr std::string_view kCodeBreakBlock = "frazriv";
inline constexpr std::string_view kCodeFromAbove = "p2"; // the block starts at the line above

// The branch of the evaluation that takes a code, in the order the branches are tried.
enum class CodeKind {
    Notation,        // "<#10>", "<#16>" … (not "#fdata")
    TruncFrac,       // "trunc_f", "frac_f", "frac0_f"
    Clear,           // "...clear..."
    BlockArithmetic, // "plus", "minus", "mult", "div", "date" and the statistics over a block
    ToRadians,       // "rad_f"
    ToDegrees,       // "grad_f"
    MaxMin,          // "max_f", "min_f"
    Trig,            // "sin", "cos", "tg", "ctg" and their inverses ("ctg$_f" is trig, not a one-value code)
    Constant,        // "pi", "nee"
    OneValue,        // "...$..."
    Swap,            // "obmen" on a number line
    DataFile,        // "#fdata"
    BreakBlock,      // "frazriv"
    GcdLcm,          // "nod", "nok"
    Label,           // any other code only labels the line
};

// Where a code is applied: some branches need a line above; the swap needs a number line.
struct CodePlace {
    bool lineAbove = false;  // the current line is not the first
    bool numberLine = false; // the current line's own code is a number's
};

// The branch that takes `code` at `place`: the first row of the table that matches.
CodeKind ClassifyCode(std::string_view code, CodePlace place);

// Whether `code` is an operation over a block of lines (its letters, wherever it is applied).
bool IsBlockCode(std::string_view code);

// Whether `code` is one of the statistics over a block (averages and percentages).
bool IsStatsCode(std::string_view code);

// The characters a line of `code` takes from the keyboard; empty for a code that sets none.
std::string_view AllowedCharsOf(std::string_view code);

} // namespace zorvik
