// The evaluation core on a full sheet of 333 lines:
//   - a chain in which every line is the result of the one above ("plusp_f"), re-evaluated after line 001
//     changes;
//   - a sum over a block of 332 operands.
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/evaluate.h"
#include "sheet/core/host.h"
#include "sheet/core/lines.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"
#include "tests/core/support/session_fixture.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Fixture : zorvik::testing_support::SessionFixture<> {
    explicit Fixture(int lines) : SessionFixture(lines) {}

    void Number(std::uint16_t index, const std::string& value) {
        sheet.CurLineIndex = index;
        zorvik::ApplyCode(s, "<#10>");
        sheet.InputLines[index].ValueEdit.text = value;
    }
};

void BM_ReevaluateChain(benchmark::State& state) {
    Fixture f(333);
    f.Number(0, "1");
    for (std::uint16_t i = 1; i < 333; ++i) {
        f.sheet.CurLineIndex = i;
        zorvik::ApplyCode(f.s, "plusp_f");
    }
    int k = 0;
    for (auto _ : state) {
        f.sheet.InputLines[0].ValueEdit.text = std::to_string(++k % 1000);
        f.sheet.CurLineIndex = 0;
        zorvik::ReevaluateDependants(f.s);
        benchmark::DoNotOptimize(f.sheet.InputLines.Peek(332).ValueEdit.text.data());
        f.sheet.TakeChangedLines();
    }
    if (f.sheet.InputLines.Peek(332).ValueEdit.text != std::to_string(k % 1000))
        state.SkipWithError("chain broken");
}
BENCHMARK(BM_ReevaluateChain)->Unit(benchmark::kMicrosecond);

void BM_EvaluateBlock332(benchmark::State& state) {
    Fixture f(333);
    for (std::uint16_t i = 0; i < 332; ++i)
        f.Number(i, std::to_string(i + 1) + ".5");
    for (auto _ : state) {
        f.sheet.CurLineIndex = 332;
        zorvik::ApplyCode(f.s, "plus_f");
        benchmark::DoNotOptimize(f.sheet.InputLines.Peek(332).ValueEdit.text.data());
        f.sheet.TakeChangedLines();
    }
    // 1.5 + 2.5 + … + 332.5 = 55 278 + 166 = 55 444, shown with its digit group.
    if (f.sheet.InputLines.Peek(332).ValueEdit.text != "55 444") state.SkipWithError("wrong sum");
}
BENCHMARK(BM_EvaluateBlock332)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
