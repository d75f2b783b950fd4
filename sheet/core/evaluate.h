// Block evaluation: the one entry of the engine, ApplyCode, and the walk over a block.
//
// ApplyCode(code) acts on the current line (callers set Sheet::CurLineIndex first). It refuses codes that
// do not fit the line, lets the line take the notation of the line above, runs the branch of the code and
// completes: styles a new result, re-evaluates the line that depends on the changed one, renews the
// function panel's target, reports a refused function argument.
//
// The branches of the other families are hook functions declared in the family's own header and called
// from ApplyCode / EvaluateBlock; each family's file of the same name holds their bodies:
//
//   sheet/core/functions.h   ApplyTruncFrac ("trunc_f", "frac_f", "frac0_f"), ApplyConstant ("pi", "nee"),
//                        ApplyOneValueFunction (codes with "$": powers, roots, logarithms ...)
//   sheet/core/trig.h        ApplyTrigFunction ("sin$_f", "cos$_f", "tg$_f", "ctg$_f" in every mode)
//   sheet/core/dates.h       DateStep (one operand of "date_f" inside EvaluateBlock)
//   sheet/core/stats.h       StatsStep / StatsFinal (means and percentages inside EvaluateBlock),
//                        ApplyGcdLcm ("nod_f", "nok_f"), ApplyMaxMin ("max_f", "min_f": block or data file)
//   sheet/core/data_file.h   ApplyDataFileChoice ("<#fdata>")
//   sheet/core/commands.h ClearCommand ("clear", "clearall", "clearbl"), BreakBlock ("<frazriv>"), and the
//                        key and tool bar commands (insert, delete, remember, paste, copy)
//   document/calc_file.h SaveCalculation, OpenCalculation
//
// A branch hook that writes a result sets `sheet.Eval.ResultChanged`; it returns true when ApplyCode is to
// run its completion steps (false: nothing happened, no completion). Faults (division by zero, overflow,
// conversion errors) are thrown as exceptions derived from std::exception; the outermost ApplyCode (or
// ReevaluateDependants) catches them, abandons the evaluation and reports them through Host::ReportError.
#pragma once

#include "sheet/core/session.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zorvik {

class Sheet;
struct listRec;

// Applies `code` (at most 12 characters) to the current line.
void ApplyCode(Session& s, std::string_view code);

// The first operand line of the block that ends above `lineIndex`; sets OperandCount. `marker` is "_f"
// for an ordinary block and empty for the previous-results walk.
std::uint16_t FindBlockStart(Session& s, std::string_view marker, std::uint16_t lineIndex);

// The walk over the block above the current line for the arithmetic, date, mean and percentage codes;
// the result text, empty when there is none.
std::string EvaluateBlock(Session& s, std::string_view code);

// Lets the current line take the Notation of the line above (mode 1: ApplyCode, mode 0: Enter).
bool TakeNotationFromAbove(Session& s, int mode);

// Shows a line's mark as an operand (when it is hidden): picture by the current line's MarkToggle.
void ShowOperandMark(Session& s, std::uint16_t lineIndex);

// After the value or the mark of the current line changed: computes again the result line that depends
// on it. Clears ReformatPending.
void ReevaluateDependants(Session& s);

// The text forms of the built-in fault messages.
inline constexpr std::string_view kDivisionByZero = "Floating point division by zero";
inline constexpr std::string_view kOverflow = "Floating point overflow";
inline constexpr std::string_view kInvalidOperation = "Invalid floating point operation";

} // namespace zorvik
