// Feeds arbitrary bytes to the calculation-file reader through the program's own load path: the bytes
// become a file, which ReadCalculation loads into a fresh sheet.
//
// After the load: links point to later, existing lines; the current line exists; codes keep at most 12
// bytes; the sheet stays within its line limit. Saving the loaded sheet and loading that again gives the
// same file (the reader's interpretation of a mangled file is a fixed point). Re-evaluating the loaded
// lines ends within a bound and keeps the links sound.
#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "document/calc_file.h"
#include "sheet/core/evaluate.h"
#include "sheet/core/lines.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr auto kBound = std::chrono::seconds(2);

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "calculation file: %s\n", what);
    std::abort();
}

const std::string& FilePath() {
    static const std::string path = [] {
        std::string pattern = (fs::temp_directory_path() / "zorvik-fuzz-calc-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern + "/calc.txt";
    }();
    return path;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);
}

void CheckSheet(const zorvik::Sheet& sheet) {
    const std::size_t n = sheet.InputLines.size();
    if (n == 0 || n > zorvik::MaxLineCount()) Fail("line count outside 1..the limit");
    if (sheet.CurLineIndex >= n) Fail("CurLineIndex names no line");
    for (std::size_t i = 0; i < n; ++i) {
        const zorvik::listRec& line = sheet.InputLines.Peek(i);
        if (line.LinkedLine != 0 && (line.LinkedLine <= i || line.LinkedLine >= n)) Fail("bad LinkedLine");
        if (line.SourceLine != 0 && (line.SourceLine <= i || line.SourceLine >= n)) Fail("bad SourceLine");
        if (line.OpCode.size() > zorvik::kMaxCodeBytes || line.Notation.size() > zorvik::kMaxCodeBytes)
            Fail("code longer than 12 bytes");
    }
}

// A fresh program state, as at start-up.
struct Program {
    zorvik::TSettings settings;
    zorvik::LangTexts texts;
    zorvik::Sheet sheet;
    zorvik::Host host;
    zorvik::Session s{settings, texts, sheet, host};
    Program() { zorvik::SetupLines(s); }
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = FilePath();
    WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

    Program first;
    zorvik::ReadCalculation(first.s, path);
    CheckSheet(first.sheet);

    // Saved and loaded again, the calculation stays as the first load read it.
    const std::string saved = Joined(zorvik::CalculationLines(first.s));
    WriteFile(path, saved);
    Program second;
    zorvik::ReadCalculation(second.s, path);
    CheckSheet(second.sheet);
    if (Joined(zorvik::CalculationLines(second.s)) != saved) Fail("a saved calculation loads differently");

    // The loaded results are computed again, as editing their operands does.
    const std::size_t n = std::min<std::size_t>(first.sheet.InputLines.size(), 40);
    for (std::size_t i = 0; i < n; ++i) {
        const zorvik::listRec& line = first.sheet.InputLines.Peek(i);
        if (line.LinkedLine == 0 && !zorvik::IsResultLine(line)) continue;
        first.sheet.CurLineIndex = static_cast<std::uint16_t>(i);
        const auto start = std::chrono::steady_clock::now();
        if (zorvik::IsResultLine(line))
            zorvik::ApplyCode(first.s, std::string(line.OpCode));
        else
            zorvik::ReevaluateDependants(first.s);
        if (std::chrono::steady_clock::now() - start > kBound) Fail("an evaluation ran too long");
        CheckSheet(first.sheet);
    }
    return 0;
}
