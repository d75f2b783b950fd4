// The evaluation core on full sheets of 999 lines, each beside a floor: a plain loop over plain arrays
// that does only the work no implementation can avoid (read the changed operand, the additions, write
// every result's text).
//
//   - Chain: every line below 001 is "R+" ("plusp_f") of the line above, so a change of line 001
//     recomputes all 998 below it.
//   - Blocks: 111 blocks of eight operands and their sum; the first sum is "+", each later one "R+" (the
//     previous sum comes first), so a change of line 001 recomputes all 111 sums, 999 operand reads.
//   - A sum over a block of 332 operands, applied afresh.
//
// The repetitions of the benchmarks take turns. After the usual table the program prints, for each pair,
// the median of the 15 repetitions of the program and of its floor, their ratio, and min/median/max of the
// program's times.
#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "sheet/core/evaluate.h"
#include "sheet/core/lines.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"
#include "support/session_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kLines = 999;
constexpr int kBlocks = 111;
constexpr int kOperands = 8; // per block; with its sum a block has nine lines

struct Fixture : zorvik::testing_support::SessionFixture<> {
    explicit Fixture(int lines) : SessionFixture(lines) {}

    void Number(std::uint16_t index, const std::string& value) {
        sheet.CurLineIndex = index;
        zorvik::ApplyCode(s, "<#10>");
        sheet.InputLines[index].ValueEdit.text = value;
    }
    void Result(std::uint16_t index, std::string_view code) {
        sheet.CurLineIndex = index;
        zorvik::ApplyCode(s, code);
    }
    // A new value of line 001 and the re-evaluation that follows it, as leaving the line does.
    void Change(const std::string& value) {
        sheet.InputLines[0].ValueEdit.text = value;
        sheet.CurLineIndex = 0;
        zorvik::ReevaluateDependants(s);
        sheet.TakeChangedLines();
    }
    const std::string& Text(std::uint16_t index) const { return sheet.InputLines.Peek(index).ValueEdit.text; }
};

std::string OperandText(int i) {
    return std::to_string(i + 1) + ".25";
}

// The floor's text of a value: the shortest text that reads back as the value.
void WriteText(std::string& out, double value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.assign(buf, r.ptr);
}

double ReadText(const std::string& text) {
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

void BM_Chain998(benchmark::State& state) {
    Fixture f(kLines);
    f.Number(0, "1");
    for (std::uint16_t i = 1; i < kLines; ++i)
        f.Result(i, "plusp_f");
    int k = 0;
    for (auto _ : state) {
        f.Change(std::to_string(++k % 1000));
        benchmark::DoNotOptimize(f.Text(kLines - 1).data());
    }
    if (f.Text(kLines - 1) != std::to_string(k % 1000)) state.SkipWithError("chain broken");
}

void BM_Chain998Floor(benchmark::State& state) {
    std::vector<std::string> texts(kLines, "1");
    int k = 0;
    for (auto _ : state) {
        texts[0] = std::to_string(++k % 1000);
        double previous = ReadText(texts[0]);
        for (std::size_t i = 1; i < kLines; ++i) {
            const double sum = 0.0 + previous;
            WriteText(texts[i], sum);
            previous = sum;
        }
        benchmark::DoNotOptimize(texts.back().data());
    }
    if (texts.back() != std::to_string(k % 1000)) state.SkipWithError("chain broken");
}

// The last sum when line 001 holds m + 0.25: 1.25 + 2.25 + … + 888.25 = 394 938 with line 001 = 1.25, so
// 394 937 + m, shown with its digit groups.
std::string BlocksTotalText(int m) {
    const std::string digits = std::to_string(394937 + m);
    return digits.substr(0, digits.size() - 3) + " " + digits.substr(digits.size() - 3);
}

void BM_Blocks111(benchmark::State& state) {
    Fixture f(kLines);
    int operand = 0;
    for (int b = 0; b < kBlocks; ++b) {
        const auto first = static_cast<std::uint16_t>(b * (kOperands + 1));
        for (int j = 0; j < kOperands; ++j)
            f.Number(static_cast<std::uint16_t>(first + j), OperandText(operand++));
        f.Result(static_cast<std::uint16_t>(first + kOperands), b == 0 ? "plus_f" : "plusp_f");
    }
    int k = 0;
    for (auto _ : state) {
        f.Change(std::to_string(++k % 1000) + ".25");
        benchmark::DoNotOptimize(f.Text(kLines - 1).data());
    }
    if (f.Text(kLines - 1) != BlocksTotalText(k % 1000)) state.SkipWithError("wrong sum");
}

void BM_Blocks111Floor(benchmark::State& state) {
    std::vector<std::string> texts(kLines);
    std::vector<double> values(kLines);
    int operand = 0;
    for (int b = 0; b < kBlocks; ++b)
        for (int j = 0; j < kOperands; ++j) {
            const std::size_t i = static_cast<std::size_t>(b * (kOperands + 1) + j);
            texts[i] = OperandText(operand++);
            values[i] = ReadText(texts[i]);
        }
    int k = 0;
    for (auto _ : state) {
        texts[0] = std::to_string(++k % 1000) + ".25";
        values[0] = ReadText(texts[0]);
        double previous = 0;
        for (int b = 0; b < kBlocks; ++b) {
            const std::size_t first = static_cast<std::size_t>(b * (kOperands + 1));
            double sum = b == 0 ? 0.0 : previous;
            for (int j = 0; j < kOperands; ++j)
                sum += values[first + static_cast<std::size_t>(j)];
            WriteText(texts[first + kOperands], sum);
            previous = sum;
        }
        benchmark::DoNotOptimize(texts.back().data());
    }
}

void BM_EvaluateBlock332(benchmark::State& state) {
    Fixture f(333);
    for (std::uint16_t i = 0; i < 332; ++i)
        f.Number(i, std::to_string(i + 1) + ".5");
    for (auto _ : state) {
        f.Result(332, "plus_f");
        benchmark::DoNotOptimize(f.Text(332).data());
        f.sheet.TakeChangedLines();
    }
    // 1.5 + 2.5 + … + 332.5 = 55 278 + 166 = 55 444, shown with its digit group.
    if (f.Text(332) != "55 444") state.SkipWithError("wrong sum");
}

double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double Max(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

constexpr int kRepetitions = 15;

#define ZORVIK_BENCH(fn)                                                                                     \
    BENCHMARK(fn)                                                                                            \
        ->Unit(benchmark::kMicrosecond)                                                                      \
        ->Repetitions(kRepetitions)                                                                          \
        ->MinTime(0.05)                                                                                      \
        ->DisplayAggregatesOnly(true)                                                                        \
        ->ComputeStatistics("min", Min)                                                                      \
        ->ComputeStatistics("max", Max)

ZORVIK_BENCH(BM_Chain998);
ZORVIK_BENCH(BM_Chain998Floor);
ZORVIK_BENCH(BM_Blocks111);
ZORVIK_BENCH(BM_Blocks111Floor);
ZORVIK_BENCH(BM_EvaluateBlock332);

// The console table, and the repetitions' times kept for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && !r.error_occurred)
                times_[r.run_name.function_name][r.aggregate_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintSummary() const {
        std::printf("\n%-12s %12s %12s %8s   %s\n", "work", "zorvik", "floor", "ratio",
                    "zorvik min / median / max");
        for (const auto& [name, floor] : std::vector<std::pair<std::string, std::string>>{
                 {"BM_Chain998", "BM_Chain998Floor"}, {"BM_Blocks111", "BM_Blocks111Floor"}}) {
            const auto a = times_.find(name);
            const auto b = times_.find(floor);
            if (a == times_.end() || b == times_.end()) continue;
            const double za = a->second.at("median");
            const double fb = b->second.at("median");
            std::printf("%-12s %9.1f us %9.1f us %7.2fx   %.1f / %.1f / %.1f us\n", name.c_str() + 3, za, fb,
                        za / fb, a->second.at("min"), za, a->second.at("max"));
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> times_;
};

} // namespace

int main(int argc, char** argv) {
    // The repetitions of all benchmarks take turns, so the program and its floor meet the same load of
    // the machine (a flag given on the command line still wins).
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    argc = count;
    argv = args.data();
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
