// Saving and loading a calculation of 333 lines: 37 blocks of eight numbers with their sum, each line
// with a note, as the menu commands "Записать расчёт" and "Загрузить расчёт" do it (through the file on
// disk), and the same two steps without the disk (building the file's lines, applying them).
#include "bench/full_sheet.h"
#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "config/core/text_file.h"
#include "document/calc_file.h"
#include "sheet/core/evaluate.h"
#include "sheet/core/lines.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"
#include "support/session_fixture.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 333;

struct Fixture : zorvik::testing_support::SessionFixture<> {
    Fixture() : SessionFixture(kLines) {}
};

// A full sheet: blocks of eight decimal numbers (line 9 of each block the sum), notes on every line.
void FillSheet(Fixture& f) {
    zorvik::bench_support::FillBlocksOfEight(f.s);
    f.sheet.TakeChangedLines();
}

void BM_SaveCalculation333(benchmark::State& state) {
    const zorvik::testing_support::TempFolder folder("zorvik-bench-calc");
    Fixture f;
    FillSheet(f);
    zorvik::SetDataFolder(f.s, folder.FolderWithSlash());
    f.sheet.CalcFileName = "calc.txt";
    for (auto _ : state) {
        if (!zorvik::WriteCalculation(f.s)) state.SkipWithError("not written");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(folder.Root() / "calc.txt"));
}
BENCHMARK(BM_SaveCalculation333)->Unit(benchmark::kMicrosecond);

void BM_LoadCalculation333(benchmark::State& state) {
    const zorvik::testing_support::TempFolder folder("zorvik-bench-calc");
    const std::string path = (folder.Root() / "calc.txt").string();
    {
        Fixture source;
        FillSheet(source);
        zorvik::SetDataFolder(source.s, folder.FolderWithSlash());
        source.sheet.CalcFileName = "calc.txt";
        zorvik::WriteCalculation(source.s);
    }
    Fixture f;
    for (auto _ : state) {
        zorvik::ReadCalculation(f.s, path);
        f.sheet.TakeChangedLines();
    }
    if (f.sheet.InputLines.Peek(8).OpCode != "plus_f" || f.sheet.InputLines.Peek(kLines - 1).NoteText.empty())
        state.SkipWithError("not loaded");
}
BENCHMARK(BM_LoadCalculation333)->Unit(benchmark::kMicrosecond);

// The same without the disk: the file's lines of the sheet, and applying them to a sheet.
void BM_CalculationLines333(benchmark::State& state) {
    Fixture f;
    FillSheet(f);
    for (auto _ : state)
        benchmark::DoNotOptimize(zorvik::CalculationLines(f.s));
}
BENCHMARK(BM_CalculationLines333)->Unit(benchmark::kMicrosecond);

void BM_ApplyCalculationLines333(benchmark::State& state) {
    std::vector<std::string> lines;
    {
        Fixture source;
        FillSheet(source);
        std::string text;
        for (const std::string& l : zorvik::CalculationLines(source.s))
            text += l;
        lines = zorvik::SplitLines(text);
    }
    Fixture f;
    for (auto _ : state) {
        zorvik::CalcLoad load;
        for (const std::string& l : lines)
            zorvik::ParseCalculationLine(f.s, load, l);
        f.sheet.TakeChangedLines();
    }
}
BENCHMARK(BM_ApplyCalculationLines333)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
