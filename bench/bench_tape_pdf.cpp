// Printing a sheet of 999 lines (blocks of eight decimal numbers with their sum, a note on every line) into
// a PDF, as "Экспорт в PDF..." does it before the file is written: the page layout, the painting of every
// page and the PDF's bytes, on A4 and on Letter. Each run checks that the PDF has the expected number of
// pages and stays within its budget of one second.
#include "bench/full_sheet.h"
#include "sheet/core/evaluate.h"
#include "support/session_fixture.h"
#include "windows/core/tape.h"
#include "windows/ui/tape_print.h"

#include <QGuiApplication>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr int kLines = 999;
constexpr double kBudgetSeconds = 1.0;

struct Fixture : zorvik::testing_support::SessionFixture<> {
    Fixture() : SessionFixture(kLines) {
        zorvik::bench_support::FillBlocksOfEight(s);
        sheet.CalcFileName = "tape.txt";
    }
};

int PdfPages(const QByteArray& pdf) {
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        pages += pdf.mid(at + 11, 1) != "s";
    return pages;
}

void BM_TapePdf999(benchmark::State& state, QPageSize::PageSizeId paper) {
    Fixture f;
    const QDate date(2026, 12, 21);
    // The expected count: every row here is one line high, so each page but the last is as full as the
    // first.
    int expected = 0;
    {
        QPdfWriter probe(QStringLiteral("/dev/null"));
        probe.setResolution(300);
        probe.setPageSize(QPageSize(paper));
        probe.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        const zorvik::TapeLayout layout = LayoutTapeOn(probe, f.s, date);
        const std::size_t perPage = layout.pages.front().rows.size();
        expected = static_cast<int>((kLines + perPage - 1) / perPage);
    }
    double slowest = 0;
    int pages = 0;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QByteArray pdf = TapePdf(f.s, QPageSize(paper), date, &pages);
        slowest = std::max(slowest,
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        bytes = pdf.size();
        if (PdfPages(pdf) != expected || pages != expected) {
            state.SkipWithError("not the expected number of pages");
            break;
        }
    }
    if (slowest > kBudgetSeconds) state.SkipWithError("over the budget of one second");
    state.counters["pages"] = pages;
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_TapePdf999, A4, QPageSize::A4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TapePdf999, Letter, QPageSize::Letter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Fonts and the PDF writer need the application object, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
