// Faults a user can cause from the keyboard (and the files they choose): each ends with its message or a
// clear error, and the sheet stays whole — every line but the result line keeps its value, links point
// to later lines that exist, and the current line exists.
//
// Every case is a short script of user actions on a fresh sheet, run by the command interpreter of
// zorvik-batch with the recording host, so what is shown is told apart by its kind.
#include "app/cli/batch_commands.h"
#include "config/core/host.h"
#include "config/core/settings.h"
#include "sheet/core/sheet.h"
#include "support/recording_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

using namespace zorvik;
namespace fs = std::filesystem;

const std::string k80Nines(80, '9');
const std::string k80HexF(80, 'F');
const std::string k80Ones(80, '1');

// The recording host, which takes the script's answers and file paths into its queues.
class ScriptHost : public testing_support::RecordingHost, public batch::DialogQueue {
public:
    void QueueAnswer(Answer answer) override { answers.push_back(answer); }
    void QueuePath(std::string path) override { paths.push_back(std::move(path)); }
};

// The data files of the cases, each written when a case first asks for it (every case runs in a process
// of its own, so each writes only the file it needs).
class DataFiles {
public:
    static DataFiles& Get() {
        static DataFiles files;
        return files;
    }
    std::string Path(std::string_view name) {
        const fs::path path = folder_ / name;
        if (!fs::exists(path)) Make(std::string(name), path);
        return path.string();
    }
    ~DataFiles() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

private:
    DataFiles() : folder_(fs::temp_directory_path() / ("zorvik-robustness-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
    }
    static void Make(const std::string& name, const fs::path& path) {
        std::ofstream out(path, std::ios::binary);
        std::string chunk;
        if (name == "million.txt") {
            // A million values, one a line; the largest stands in the middle.
            for (std::uint64_t k = 0; k < 1000000; ++k) {
                chunk += std::to_string((k * 7919) % 1000003) + "." + std::to_string(k % 1000) + "\n";
                if (k == 500000) chunk += "123456789.25\n";
            }
        } else if (name == "bad.txt") {
            // A million values that are no numbers, and one that is.
            for (int k = 0; k < 1000000; ++k)
                chunk += "x;";
            chunk += "5;";
        } else if (name == "hex.txt") {
            // Hexadecimal values, one of them 300 digits long (beyond any 64-bit number).
            chunk = "1F;0" + std::string(300, 'F') + ";FF;";
        }
        out << chunk;
    }
    fs::path folder_;
};

// A fresh sheet and the driver's interpreter over it.
struct Fixture {
    std::ostringstream printed;
    ScriptHost host;
    batch::Driver driver{printed, TSettings{}, host, host};
    const Sheet& sheet = driver.session().sheet;

    // One command of zorvik-batch; "datafile NAME" is "file" with the path of one of the cases' data files.
    void Step(std::string_view step) {
        const std::string command = step.substr(0, 9) == "datafile "
                                        ? "file " + DataFiles::Get().Path(step.substr(9))
                                        : std::string(step);
        const batch::CommandResult r = driver.Run(command);
        ASSERT_TRUE(r.ok) << step << ": " << r.error;
    }
};

// What the events showed, without the message window's progress lines, whose number depends on the pace of
// the machine.
std::vector<std::string> Shown(const std::vector<std::string>& events) {
    std::vector<std::string> shown;
    for (const std::string& e : events)
        if (e.compare(0, 5, "line ") != 0) shown.push_back(e);
    return shown;
}

struct FaultCase {
    const char* name;
    std::vector<std::string> steps; // the last step is the one that meets the fault
    int resultLine;                 // 1-based
    std::string value;              // the result line's value afterwards
    std::vector<std::string> shown; // what the last step showed, in order
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyboardFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(KeyboardFaults, EndWithTheirMessageAndLeaveTheSheetWhole) {
    const FaultCase& c = GetParam();
    Fixture f;
    for (std::size_t k = 0; k + 1 < c.steps.size(); ++k)
        f.Step(c.steps[k]);
    std::vector<std::string> before;
    for (std::size_t i = 0; i < f.sheet.InputLines.size(); ++i)
        before.push_back(f.sheet.InputLines.Peek(i).ValueEdit.text);
    f.host.events.clear();

    f.Step(c.steps.back());

    EXPECT_EQ(Shown(f.host.events), c.shown);
    const Sheet& sh = f.sheet;
    ASSERT_GE(sh.InputLines.size(), before.size());
    EXPECT_EQ(sh.InputLines.Peek(static_cast<std::size_t>(c.resultLine - 1)).ValueEdit.text, c.value);
    ASSERT_LT(sh.CurLineIndex, sh.InputLines.size());
    for (std::size_t i = 0; i < sh.InputLines.size(); ++i) {
        const listRec& line = sh.InputLines.Peek(i);
        if (static_cast<int>(i) != c.resultLine - 1 && i < before.size()) {
            EXPECT_EQ(line.ValueEdit.text, before[i]) << "line " << i + 1 << " changed";
        }
        if (line.LinkedLine != 0) {
            EXPECT_GT(line.LinkedLine, i) << "line " << i + 1;
            EXPECT_LT(line.LinkedLine, sh.InputLines.size()) << "line " << i + 1;
        }
        if (line.SourceLine != 0) {
            EXPECT_GT(line.SourceLine, i) << "line " << i + 1;
            EXPECT_LT(line.SourceLine, sh.InputLines.size()) << "line " << i + 1;
        }
    }
}

const char* const kMath = "message: Сей аргумент непотребен буди!";
const char* const kDataError = "message: Ошибка в данных!";
const char* const kOverflow = "error: Floating point overflow";
const char* const kDivByZero = "error: Floating point division by zero";

// Two exponential values and a block operation on the line below them.
std::vector<std::string> TwoExponents(const char* a, const char* b, const char* code) {
    return {"code <#E>", std::string("type ") + a,   "key Enter", std::string("type ") + b,
            "key Down",  std::string("code ") + code};
}
// One value (typed in `notation`) and a function of it on the line below.
std::vector<std::string> OneValue(const char* notation, const std::string& value, const char* code) {
    return {std::string("code ") + notation, "type " + value, "key Down", std::string("code ") + code};
}

const FaultCase kFaultCases[] = {
    // Division by zero: the result line keeps what it had.
    {"DivisionByZeroOnANewLine",
     {"type 8", "key Enter", "type 0", "key Enter", "code divs_f"},
     3,
     "",
     {kDivByZero}},
    {"DivisionByZeroKeepsTheOldResult",
     {"type 8", "key Enter", "type 2", "key Enter", "code divs_f", "line 2", "key Backspace", "type 0",
      "line 1"},
     3,
     "4",
     {kDivByZero}},
    {"ReciprocalOfZero", OneValue("<#10>", "0", "obr$_f"), 2, "####", {kMath}},
    {"CotangentOfZero", OneValue("<#10>", "0", "ctg$_f"), 2, "", {kDivByZero}},
    {"LogarithmToBaseOne",
     {"set x 1", "code <#10>", "type 8", "key Down", "code logx$_f"},
     2,
     "",
     {kDivByZero}},
    {"LogarithmToBaseZero",
     {"set x 0", "code <#10>", "type 8", "key Down", "code logx$_f"},
     2,
     "",
     {kDivByZero}},
    {"LogarithmOfZero", OneValue("<#10>", "0", "ln$_f"), 2, "####", {kMath}},

    // Overflow in the block operations (64 bits) ...
    {"SumOverflows", TwoExponents("1E+308", "1E+308", "plus_f"), 3, "", {kOverflow}},
    {"DifferenceOverflows", TwoExponents("-1E+308", "1E+308", "minus_f"), 3, "", {kOverflow}},
    {"ProductOverflows", TwoExponents("1E+308", "1E+308", "mults_f"), 3, "", {kOverflow}},
    {"QuotientOverflows", TwoExponents("1E+308", "1E-308", "divs_f"), 3, "", {kOverflow}},
    {"ArithmeticMeanOverflows", TwoExponents("1E+308", "1E+308", "sredar_f"), 3, "", {kOverflow}},
    {"GeometricMeanOverflows", TwoExponents("1E+300", "1E+300", "sredge_f"), 3, "", {kOverflow}},
    {"PercentageOverflows",
     {"set percent 999", "code <#E>", "type 1E+308", "key Down", "code procsv_f"},
     2,
     "",
     {kOverflow}},
    // ... in the functions of one value (80 bits) ...
    {"SquareOfASquareOfACubeOverflows",
     {"code <#E>", "type 1E+300", "key Down", "code sqr3$_f", "key Enter", "code sqr3$_f", "key Enter",
      "code sqr3$_f"},
     4,
     "",
     {kOverflow}},
    {"PowerXOverflows",
     {"set x 99", "code <#E>", "type 1E+300", "key Down", "code sqrX$_f"},
     2,
     "",
     {kOverflow}},
    {"PowerXYOverflows",
     {"set x 99", "set y 1", "code <#E>", "type 1E+300", "key Down", "code sqrXY$_f"},
     2,
     "",
     {kOverflow}},
    {"SquareOfAnOverflowedResult",
     {"code <#10>", "type 1754", "key Down", "code fakl$_f", "key Enter", "code sqr$_f"},
     3,
     "",
     {kOverflow}},
    // ... and in the trigonometric functions (32 bits).
    {"HyperbolicSineOverflows", OneValue("<#10>", "1000", "sinh$_f"), 2, "", {kOverflow}},
    {"HyperbolicCosineOverflows", OneValue("<#10>", "100", "cosh$_f"), 2, "", {kOverflow}},
    {"SineOfANumberBeyondThe32BitRange", OneValue("<#E>", "1E+300", "sin$_f"), 2, "", {kOverflow}},
    {"ArcsineOutsideItsDomain", OneValue("<#10>", "2", "asin$_f"), 2, "####", {kDataError}},
    {"AreaTangentOfOne", OneValue("<#10>", "1", "atgh$_f"), 2, "####", {kDataError}},
    // A number beyond the 64-bit range (an 80-bit result) in a block of previous results.
    {"PreviousResultBeyondThe64BitRange",
     {"code <#10>", "type 200", "key Down", "code fakl$_f", "key Enter", "type 1", "key Down",
      "code plusp_f"},
     4,
     "",
     {kOverflow}},
    // Greatest divisor and least multiple: 16-bit numbers.
    {"DivisorOfANumberBeyond16Bits",
     {"type 10000000000", "key Enter", "type 5", "key Down", "code nod_f"},
     3,
     "0",
     {"msg: Ошибка в данных!"}},

    // A swap outside a block leaves line 1 a value without its label; the multiple of the block below it
    // must stay above its own line (found by the command fuzzer: the result line was linked to itself).
    {"MultipleBelowAValueWithoutItsLabel",
     {"type ,", "code obmen_f", "line 2", "type 1308", "key Down", "code nok_f"},
     3,
     "1308",
     {}},

    // An overflow among previous results leaves their links to the line that was to hold the product;
    // deleting that line must not turn them into links to themselves (found by the command fuzzer).
    {"DeletingTheLineOfAnAbandonedProduct",
     {"code <#E>", "type 1E+308", "key Down", "code plus_f", "key Enter", "code <#E>", "type 1E+308",
      "key Down", "code plus_f", "key Enter", "code multp2_f", "key Ctrl+Right"},
     5,
     "",
     {}},

    // Integer and fraction parts of values in exponent form.
    {"IntegerPartOfALargeExponentChangesNothing", OneValue("<#E>", "1.5E+20", "trunc_f"), 2, "", {}},
    {"FractionOfASmallExponent", OneValue("<#E>", "1.5E-3", "frac0_f"), 2, "0.0015", {}},

    // Factorials.
    {"FactorialOf170", OneValue("<#10>", "170", "fakl$_f"), 2, "7.257415615308E306", {}},
    {"FactorialOf1754IsTheLargest", OneValue("<#10>", "1754", "fakl$_f"), 2, "1.97926189010501E4930", {}},
    {"FactorialOf1755", OneValue("<#10>", "1755", "fakl$_f"), 2, "####", {kMath}},
    {"FactorialOf65536", OneValue("<#10>", "65536", "fakl$_f"), 2, "####", {kMath}},
    {"FactorialOf80Digits", OneValue("<#10>", k80Nines, "fakl$_f"), 2, "####", {kMath}},

    // 80-digit inputs.
    {"EightyDecimalDigitsAdd",
     {"type " + k80Nines, "key Enter", "type 1", "key Down", "code plus_f"},
     3,
     "1E+80",
     {}},
    {"EightyHexadecimalDigitsAdd",
     {"code <#16>", "type " + k80HexF, "key Enter", "type 1", "key Down", "code plus_f"},
     3,
     "2.135987E+96",
     {}},
    {"EightyBinaryDigitsAdd",
     {"code <#01>", "type " + k80Ones, "key Enter", "type 1", "key Down", "code plus_f"},
     3,
     "1.208926E+24",
     {}},
    {"EightyDigitsSquareRoot", OneValue("<#10>", k80Nines, "sqrt$_f"), 2, "1E40", {}},
    {"EightyDigitsToHexadecimal",
     {"type " + k80Nines, "code <#16>"},
     1,
     k80Nines,
     {"error: '" + k80Nines + "' is not a valid integer value"}},
    {"EightyDigitsOfDegrees",
     {"code <#grad>", "type " + k80Nines, "key Enter", "type 1", "key Down", "code plus_f"},
     3,
     "",
     {"error: '" + k80Nines + "' is not a valid integer value"}},

    // A lone "-" or "E".
    {"LoneMinusIsPassedOver",
     {"code <#10>", "type -", "key Enter", "type 5", "key Down", "code plus_f"},
     3,
     "5",
     {}},
    {"LoneMinusInExponentialForm",
     TwoExponents("-", "5", "plus_f"),
     3,
     "",
     {"error: '-' is not a valid floating point value"}},
    {"LoneEInExponentialForm",
     TwoExponents("E", "5", "plus_f"),
     3,
     "",
     {"error: 'E' is not a valid floating point value"}},
    {"CutExponentInExponentialForm",
     TwoExponents("1E-", "5", "plus_f"),
     3,
     "",
     {"error: '1E-' is not a valid floating point value"}},
    {"LoneMinusUnderAFunction", OneValue("<#10>", "-", "sqrt$_f"), 2, "####", {}},

    // Dates that do not exist, typed or pasted in their remembered form (past the key filter, as a loaded
    // calculation brings them).
    {"ThirtyFirstOfFebruaryFromAFile",
     {"clip <#date>=31`02`2024@<#date>=01`03`2024@", "button paste", "line 3", "code date_f"},
     3,
     "0",
     {kDataError}},
    {"TwentyNinthOfFebruaryOfACommonYear",
     {"code <#date>", "type 29`02`2023", "key Enter", "type 01`03`2023", "key Down", "code date_f"},
     3,
     "0",
     {kDataError}},
    {"ThirtyFirstOfFebruaryTypedIsRefusedByTheKeys",
     {"code <#date>", "type 31`02`2024", "key Enter", "type 01`03`2024", "key Down", "code date_f"},
     3,
     "",
     {"error: '2024.02' is not a valid date"}},
    {"ThirteenthMonthFromAFile",
     {"clip <#date>=01`13`2024@<#date>=01`03`2024@", "button paste", "line 3", "code date_f"},
     3,
     "",
     {"error: '01.13.2024' is not a valid date"}},
    {"TheWidestRangeOfDates",
     {"set date 1", "code <#date>", "type 01`01`0001", "key Enter", "type 31`12`9999", "key Down",
      "code date_f"},
     3,
     "2608615",
     {}},

    // Data files: a million values, a million values that are no numbers, a value beyond 64 bits.
    // A million values (the file of about 100 MB is a benchmark: bench/bench_data_file).
    {"DataFileOfAMillionValues",
     {"setting razd_data #13#10", "code <#10>", "datafile million.txt", "code <#fdata>", "key Down",
      "code max_f"},
     2,
     "123456789.25",
     {"msg: Обнаруженно объектов 1000001|Обработано - 0|Ожидайте!"}},
    {"DataFileOfAMillionBadValues",
     {"setting razd_data ;", "code <#10>", "datafile bad.txt", "code <#fdata>", "key Down", "code min_f"},
     2,
     "0",
     {"msg: Обнаруженно объектов 1000001|Обработано - 0|Ожидайте!",
      "message: 'x' is not a valid floating point value\nНечисловых значений: 1000000 (каждое принято за "
      "0)"}},
    {"DataFileValueBeyond64Bits",
     {"setting razd_data ;", "code <#16>", "datafile hex.txt", "code <#fdata>", "key Down", "code max_f"},
     2,
     "FF",
     {"msg: Обнаруженно объектов 3|Обработано - 0|Ожидайте!",
      "message: '0" + std::string(300, 'F') + "' is not a valid integer value"}},
};

// Inserting a line at a result that takes the previous result (found by the command fuzzer): the
// previous result above the block must go on feeding the moved line, not the new line, which must not be
// linked to itself.
TEST(LinesInsideABlock, InsertingAtAResultOfThePreviousResultKeepsTheLinksDownward) {
    Fixture f;
    for (const char* step : {"type 8", "key Enter", "type 2", "key Down", "code divs_f", "key Enter",
                             "code divp_f", "key Ctrl+Insert"})
        f.Step(step);
    const LineList& lines = f.sheet.InputLines;
    EXPECT_EQ(lines.Peek(2).ValueEdit.text, "4");
    EXPECT_EQ(lines.Peek(3).ValueEdit.text, "");
    EXPECT_EQ(lines.Peek(4).OpCode, "divp_f");
    EXPECT_EQ(lines.Peek(2).LinkedLine, 4); // the previous result feeds the moved line
    EXPECT_EQ(lines.Peek(3).LinkedLine, 4); // so does the new line
}

// Inserting at the last line of a block whose links an overflow left behind, pointing at the empty line
// below the block (found by the command fuzzer): the moved last line must not link to itself; links to a
// line that is no result are cleared.
TEST(LinesInsideABlock, InsertingAtTheLastLineLinksNothingToItself) {
    Fixture f;
    for (const char* step : {"code <#E>", "type 1", "key Enter", "type 1E+308", "key Enter", "type 1E+308",
                             "line 4", "code mults_f", "line 3", "key Ctrl+Insert"})
        f.Step(step);
    const LineList& lines = f.sheet.InputLines;
    EXPECT_EQ(lines.Peek(2).ValueEdit.text, "");
    EXPECT_EQ(lines.Peek(3).ValueEdit.text, "1E+308");
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(lines.Peek(i).LinkedLine, 0) << "line " << i + 1;
}

// Inserting at a line fed by a previous-results line above the block (found by the command fuzzer): the
// previous-results line goes on feeding the moved line.
TEST(LinesInsideABlock, InsertingBelowAPreviousResultsLineKeepsItsLink) {
    Fixture f;
    for (const char* step :
         {"type 12.5", "key Down", "code minusp2_f", "key Down", "code plusp_f", "key Ctrl+Insert"})
        f.Step(step);
    const LineList& lines = f.sheet.InputLines;
    EXPECT_EQ(lines.Peek(3).OpCode, "plusp_f");
    EXPECT_EQ(lines.Peek(1).LinkedLine, 3);
    EXPECT_EQ(lines.Peek(2).LinkedLine, 3);
}

// Inserting again and again above an operand whose result was cleared (found by the command fuzzer): its
// leftover link to the empty line below must not be pushed off the end of the sheet.
TEST(LinesInsideABlock, InsertingAtTheEndOfTheSheetKeepsLinksOnIt) {
    Fixture f;
    for (const char* step : {"line 42", "type 12.5", "key Enter", "code divp_f", "key F4", "line 42",
                             "key Ctrl+Insert", "key Ctrl+Insert", "key Ctrl+Insert"})
        f.Step(step);
    const LineList& lines = f.sheet.InputLines;
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines.Peek(44).ValueEdit.text, "12.5");
    for (std::size_t i = 41; i < 45; ++i)
        EXPECT_EQ(lines.Peek(i).LinkedLine, 0) << "line " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Robustness, KeyboardFaults, testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
