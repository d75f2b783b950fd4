// Runs random command sequences of zorvik-batch against a fresh sheet and checks the sheet after every
// command: links point to later, existing lines; the current line exists; the sheet stays within its line
// limit; no command runs longer than a bound.
//
// The input is read as a sequence of commands, one or two bytes each: the first byte picks the kind of
// command, the next its argument from a table (so every input is a valid script). Files are kept in a
// folder of their own, made afresh for every input, so runs do not depend on one another.
#include "app/cli/batch_commands.h"
#include "config/core/settings.h"
#include "sheet/core/lines.h"
#include "sheet/core/sheet.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// How long one command may take (the fuzzer's build is slow: sanitizers and coverage).
constexpr auto kCommandBound = std::chrono::seconds(2);
// Commands run for one input at most.
constexpr std::size_t kMaxCommands = 600;

constexpr std::string_view kCodes[] = {
    "plus_f",   "minus_f",   "mults_f",   "divs_f",  "plusp_f",  "minusp_f",  "multp_f",  "divp_f",
    "plusp2_f", "minusp2_f", "multp2_f",  "divp2_f", "sqr$_f",   "sqr3$_f",   "sqrX$_f",  "sqrXY$_f",
    "sqrt$_f",  "sqrt3$_f",  "sqrtXY$_f", "ln$_f",   "log10$_f", "log2$_f",   "logx$_f",  "ex$_f",
    "obr$_f",   "fakl$_f",   "trunc_f",   "frac_f",  "frac0_f",  "sin$_f",    "cos$_f",   "tg$_f",
    "ctg$_f",   "asin$_f",   "acos$_f",   "atg$_f",  "actg$_f",  "sinh$_f",   "cosh$_f",  "tgh$_f",
    "ctgh$_f",  "asinh$_f",  "acosh$_f",  "atgh$_f", "actgh$_f", "procent_f", "procno_f", "procsv_f",
    "procvn_f", "sredar_f",  "sredge_f",  "nod_f",   "nok_f",    "max_f",     "min_f",    "obmen_f",
    "date_f",   "grad_f",    "rad_f",     "#01_f",   "#7_f",     "#8_f",      "#10_f",    "#16_f",
    "<#01>",    "<#7>",      "<#8>",      "<#10>",   "<#16>",    "<#E>",      "<#grad>",  "<#rad>",
    "<#date>",  "<#fdata>",  "<frazriv>", "zag",     "clear",    "clearall",  "clearbl",  "block",
    "pi",       "e",         "nee",       "_f",      "p_f",      "p2_f",      "$_f",      "x",
};

constexpr std::string_view kKeys[] = {
    "Enter",  "Up",     "Down",   "Tab",    "Delete",      "Backspace",  "Home",         "End",    "Left",
    "Right",  "F4",     "F5",     "F6",     "Ctrl+Insert", "Ctrl+Right", "Ctrl+0",       "Ctrl+1", "Ctrl+6",
    "Ctrl+7", "Ctrl+8", "Ctrl+U", "Ctrl+H", "Ctrl+Z",      "Ctrl+Y",     "Ctrl+Shift+Z",
};

// Characters typed one at a time, and whole texts typed at once.
constexpr std::string_view kCharacters[] = {"0", "1", "2", "3", "5", "7", "9", ".", ",", "-", "+", "*", "/",
                                            "E", "e", "A", "F", "f", "`", " ", "%", "=", "x", "Х", "д", "\b"};
constexpr std::string_view kTexts[] = {
    "12.5",
    "0",
    "-",
    "E",
    "1E308",
    "-1E308",
    "1E-320",
    "170",
    "1755",
    "1000000",
    "99999999999999999999999999999999999999999999999999999999999999999999999999999999",
    "31`02`2024",
    "29`02`2024",
    "01`01`0001",
    "31`12`9999",
    "45`30`15",
    "-0",
    "0.000000001",
    "FFFFFFFFFFFFFFFF",
    "1111111111111111111111111111111111111111111111111111111111111111",
    "777",
    "3.14159",
    "2`",
    "``",
    "1E",
    "E5",
    "--5",
    ".",
    "1.2.3",
    "65535",
    "32767",
    "-32768",
    "4294967296",
};

constexpr std::string_view kSets[] = {
    "x 0",           "x 2",           "x 99",           "y 0",           "y 3",
    "y 99",          "percent 10",    "percent 0",      "percent -",     "percent 999",
    "rounddigits 2", "rounddigits 0", "rounddigits 16", "rounddigits -", "rounddigits 9999999999999999",
    "round on",      "round off",     "marks on",       "marks off",     "date 0",
    "date 1",        "date 2",        "date 5",         "date 10",       "trig 0",
    "trig 1",        "trig 2",        "trig 3",
};

// Settings that keep the driver inside its folder (no path settings).
constexpr std::string_view kSettings[] = {
    "razd_data ;",      "razd_data #13#10",  "razd_data ",      "yes_zapros true",  "yes_zapros false",
    "control_len true", "control_len false", "date_check true", "date_check false", "maxlen 5",
    "numb_point 3",     "numb_proc 0",       "razdel0 ,",       "razdel2 Х",        "triad0 1",
    "triad4 8",         "func_rad true",     "func_rad false",
};

constexpr std::string_view kButtons[] = {"save", "cut", "cuts", "paste", "cutb", "cutsb"};
constexpr std::string_view kMenus[] = {"open", "write", "write_as", "new"};
constexpr std::string_view kAnswers[] = {"yes", "no", "cancel"};
constexpr std::string_view kClips[] = {"12.5", "1\r\n2\r\n3", "", "abc", "1E999", "-", "5|3|"};
// Files of the driver's folder; "calc" files are written by the commands themselves.
constexpr std::string_view kFiles[] = {"calc1.txt",    "calc2.txt",      "data_semicolons.txt",
                                       "data_hex.txt", "data_lines.txt", "data_bad.txt",
                                       "missing.txt",  "broken_calc.txt"};

struct DataFile {
    std::string_view name;
    std::string_view content;
};
constexpr DataFile kDataFiles[] = {
    {"data_semicolons.txt", "5;3;9"},
    {"data_hex.txt", "1F 0A FF"},
    {"data_lines.txt", "1.5\n-2\n3E10\n"},
    {"data_bad.txt", "1;abc;2;;x"},
    {"broken_calc.txt", "cou->5\rstart->2\r001|+|||x|||||5||9|9|plus_f||true|\r"},
};

// A stream buffer that takes everything and keeps nothing.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "zorvik-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

void ResetFolder() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec))
        fs::remove_all(entry.path(), ec);
    for (const DataFile& f : kDataFiles) {
        std::ofstream out(Folder() / f.name, std::ios::binary);
        out << f.content;
    }
}

template <std::size_t N> std::string_view Pick(const std::string_view (&table)[N], std::uint8_t b) {
    return table[b % N];
}

// The command for the bytes at `at`; moves `at` past them.
std::string NextCommand(const std::uint8_t* data, std::size_t size, std::size_t& at, std::size_t lineCount) {
    const std::uint8_t kind = data[at++];
    const std::uint8_t arg = at < size ? data[at++] : 0;
    const std::string lineNumber = std::to_string(arg % (lineCount + 2)); // 0 and beyond the last: refused
    switch (kind % 16) {
    case 0:
    case 1:
    case 2:
        return "type " + std::string(Pick(kCharacters, arg));
    case 3:
        return "type " + std::string(Pick(kTexts, arg));
    case 4:
    case 5:
        return "key " + std::string(Pick(kKeys, arg));
    case 6:
    case 7:
        return "code " + std::string(Pick(kCodes, arg));
    case 8:
        return "line " + lineNumber;
    case 9:
        return "mark " + lineNumber;
    case 10:
        return "set " + std::string(Pick(kSets, arg));
    case 11:
        return (arg & 1 ? "answer " : "file ") + (arg & 1 ? std::string(Pick(kAnswers, arg >> 1))
                                                          : (Folder() / Pick(kFiles, arg >> 1)).string());
    case 12:
        return (arg & 1 ? "button " : "menu ") +
               std::string(arg & 1 ? Pick(kButtons, arg >> 1) : Pick(kMenus, arg >> 1));
    case 13:
        return "clip " + std::string(Pick(kClips, arg));
    case 14:
        return "note " + lineNumber + " note " + std::to_string(arg);
    default:
        return arg & 1 ? "setting " + std::string(Pick(kSettings, arg >> 1)) : std::string("print");
    }
}

[[noreturn]] void Fail(const char* what, const std::string& command) {
    std::fprintf(stderr, "invariant broken after '%s': %s\n", command.c_str(), what);
    std::abort();
}

void CheckSheet(const zorvik::Sheet& sheet, const std::string& command) {
    const std::size_t n = sheet.InputLines.size();
    if (n == 0 || n > zorvik::MaxLineCount()) Fail("line count outside 1..the limit", command);
    if (sheet.CurLineIndex >= n) Fail("CurLineIndex names no line", command);
    for (std::size_t i = 0; i < n; ++i) {
        const zorvik::listRec& line = sheet.InputLines.Peek(i);
        if (line.LinkedLine != 0 && (line.LinkedLine <= i || line.LinkedLine >= n))
            Fail("LinkedLine points to no later line", command);
        if (line.SourceLine != 0 && (line.SourceLine <= i || line.SourceLine >= n))
            Fail("SourceLine points to no later line", command);
        if (line.OpCode.size() > 12 || line.Notation.size() > 12) Fail("code longer than 12 bytes", command);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ResetFolder();
    NullBuffer discard;
    std::ostream out(&discard);
    zorvik::TSettings settings;
    zorvik::batch::Driver driver(out, settings);
    const zorvik::Sheet& sheet = driver.session().sheet;
    CheckSheet(sheet, "(start)");
    // ZORVIK_FUZZ_TRACE=FILE writes the commands of an input to FILE as a zorvik-batch script (to replay
    // a finding).
    static std::FILE* const trace = [] {
        const char* path = std::getenv("ZORVIK_FUZZ_TRACE");
        return path ? std::fopen(path, "w") : nullptr;
    }();
    std::size_t at = 0;
    for (std::size_t count = 0; at < size && count < kMaxCommands; ++count) {
        const std::string command = NextCommand(data, size, at, sheet.InputLines.size());
        if (trace) {
            std::fprintf(trace, "%s\n", command.c_str());
            std::fflush(trace);
        }
        const auto start = std::chrono::steady_clock::now();
        const zorvik::batch::CommandResult result = driver.Run(command);
        if (std::chrono::steady_clock::now() - start > kCommandBound) Fail("command ran too long", command);
        // A command may be refused (a line outside the sheet, a setting out of range), never unknown.
        if (!result.ok && result.error.rfind("unknown", 0) == 0) Fail(result.error.c_str(), command);
        CheckSheet(sheet, command);
    }
    driver.PrintSheet();
    return 0;
}
