// The undo history of a full sheet: 999 lines (111 blocks of eight numbers and their sum, a note on every
// line). The memory the history takes for 200 steps, measured twice: as the history counts it and as the
// heap grows (glibc's allocator statistics), for steps that each change one value (and the sum it feeds),
// and for steps that each rewrite all 999 lines. And the time of recording a step, and of the check made
// at every leave of a line when nothing changed.
#include "bench/full_sheet.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "sheet/core/evaluate.h"
#include "sheet/core/keys.h"
#include "sheet/core/lines.h"
#include "sheet/core/sheet.h"
#include "sheet/core/undo.h"
#include "support/session_fixture.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

namespace {

constexpr int kLines = 999;
constexpr int kSteps = 200;

struct Fixture : zorvik::testing_support::SessionFixture<> {
    Fixture() : SessionFixture(kLines) {
        zorvik::bench_support::FillBlocksOfEight(s);
        sheet.TakeChangedLines();
    }
    // Attaches a fresh history to the full sheet.
    std::unique_ptr<zorvik::UndoHistory> Attach() {
        auto undo = std::make_unique<zorvik::UndoHistory>();
        s.undo = undo.get();
        undo->Reset(s);
        return undo;
    }
    // One value typed into an operand and the line left: the sum of its block follows.
    void EditOne(int step) {
        const auto line = static_cast<std::uint16_t>((step * 9) % (kLines - 1) / 9 * 9);
        sheet.CurLineIndex = line;
        sheet.InputLines[line].ValueEdit.text = std::to_string(step) + ".5";
        sheet.InputLines[line].ValueEdit.modified = true;
        sheet.ReformatPending = true;
        zorvik::LeaveLine(s);
    }
    // Every line's text rewritten in one step (as a load of another calculation does).
    void RewriteAll(int step) {
        for (std::size_t i = 0; i < sheet.InputLines.size(); ++i)
            sheet.InputLines[i].ValueEdit.text = std::to_string(step) + "." + std::to_string(i);
        s.undo->Record(s);
    }
};

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

template <class Step> void MeasureSteps(benchmark::State& state, Step step) {
    double historyMb = 0;
    double heapMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Fixture f;
        const std::size_t before = HeapInUse();
        auto undo = f.Attach();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i)
            step(f, i);
        state.PauseTiming();
        if (undo->UndoSteps() != static_cast<std::size_t>(kSteps)) state.SkipWithError("a step was not made");
        historyMb = static_cast<double>(undo->MemoryBytes()) / 1e6;
        heapMb = static_cast<double>(HeapInUse() - before) / 1e6;
        f.s.undo = nullptr;
        undo.reset();
        state.ResumeTiming();
    }
    state.counters["history_MB"] = historyMb;
    state.counters["heap_MB"] = heapMb;
    state.counters["steps"] = kSteps;
}

void BM_UndoMemory200OneValueSteps(benchmark::State& state) {
    MeasureSteps(state, [](Fixture& f, int i) { f.EditOne(i); });
}
BENCHMARK(BM_UndoMemory200OneValueSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoMemory200WholeSheetSteps(benchmark::State& state) {
    MeasureSteps(state, [](Fixture& f, int i) { f.RewriteAll(i); });
}
BENCHMARK(BM_UndoMemory200WholeSheetSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

// The check at a line's leave when nothing changed (the whole sheet is compared with the last state).
void BM_UndoCheckNothingChanged(benchmark::State& state) {
    Fixture f;
    auto undo = f.Attach();
    for (auto _ : state)
        benchmark::DoNotOptimize(undo->Record(f.s));
    f.s.undo = nullptr;
}
BENCHMARK(BM_UndoCheckNothingChanged)->Unit(benchmark::kMicrosecond);

// Undoing and redoing one value step of the full sheet.
void BM_UndoAndRedoOneStep(benchmark::State& state) {
    Fixture f;
    auto undo = f.Attach();
    f.EditOne(1);
    for (auto _ : state) {
        undo->Undo(f.s);
        undo->Redo(f.s);
    }
    f.s.undo = nullptr;
}
BENCHMARK(BM_UndoAndRedoOneStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
