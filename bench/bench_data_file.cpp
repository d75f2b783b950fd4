// The data-file maximum at scale: files of 65,535 and 10,000,000 decimal values, one per line, in a
// temporary folder. For each file the program's own work (read, count, parse, sort, format the maximum:
// the data-file maximum as a "max_f" line computes it) is timed and compared in the same run with
// `sort -g FILE | tail -n 1` on the same file, with the peak memory of the program's work.
//
// Then the files that must not cost memory in proportion to their size: about 100 MB of values one a
// line with the largest in the middle, 1 GB of digits without any separator, and a 200 MB field between
// two values; each with its time, its peak memory and what it shows.
//
//     build/bench/bench_data_file [count ...]
//
// prints one line of figures per file. The temporary folder is removed at the end.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/data_file_core.h"
#include "engine/data_file_minmax.h"
#include "sheet/core/host.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void WriteValues(const std::string& path, std::size_t count) {
    std::mt19937_64 random(20240315);
    std::uniform_int_distribution<long long> whole(-999999999, 999999999);
    std::uniform_int_distribution<int> fraction(0, 999999);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::string chunk;
    for (std::size_t k = 0; k < count; ++k) {
        char line[64];
        const int n = std::snprintf(line, sizeof line, "%lld.%06d\n", whole(random), fraction(random));
        chunk.append(line, static_cast<std::size_t>(n));
        if (chunk.size() > (1u << 20)) {
            std::fwrite(chunk.data(), 1, chunk.size(), f);
            chunk.clear();
        }
    }
    std::fwrite(chunk.data(), 1, chunk.size(), f);
    std::fclose(f);
}

// Prints what the operation shows, briefly.
class BriefHost : public zorvik::Host {
public:
    void ShowMessage(const std::string& text) override { Add(text, 100); }
    void ShowMsg(const std::string& text) override { Add(text.substr(0, text.find('|')), 100); }
    zorvik::Answer AskWithCaption(const std::string&, const std::string&, zorvik::QuestionButtons,
                                  zorvik::Answer) override {
        return zorvik::Answer::Yes; // the sorted values are written back
    }
    void Add(const std::string& text, std::size_t bytes) {
        shown += (shown.empty() ? "" : " / ") + std::string(zorvik::CutUtf8(text, bytes));
    }
    std::string shown;
};

struct Measured {
    double seconds = 0;
    double peakMegabytes = 0;
    std::string result;
    std::string shown;
};

// The whole operation of a "max_f" line below a data-file line, in a child process of its own so that
// its peak memory is its own.
Measured RunMaximum(const std::string& path, const std::string& separator, bool rewrite = false) {
    int fds[2];
    if (::pipe(fds) != 0) std::exit(1);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        zorvik::TSettings settings;
        settings.razd_data = separator;
        settings.yes_zapros = rewrite;
        BriefHost host;
        const auto start = Clock::now();
        const std::string result = zorvik::DataFileMinMax({path, "#fdata", "<#10>"}, true, settings, host);
        const double seconds = Seconds(Clock::now() - start);
        const std::string report = std::to_string(seconds) + "\n" + result + "\n" + host.shown;
        if (::write(fds[1], report.data(), report.size()) < 0) ::_exit(1);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    Measured m;
    m.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const auto a = report.find('\n');
    const auto b = report.find('\n', a + 1);
    m.seconds = std::strtod(report.substr(0, a).c_str(), nullptr);
    m.result = report.substr(a + 1, b - a - 1);
    m.shown = report.substr(b + 1);
    return m;
}

void WriteRobustnessFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::string chunk;
    std::size_t written = 0;
    for (std::uint64_t k = 0; written < 100u * 1024 * 1024; ++k) {
        chunk += std::to_string((k * 7919) % 1000003) + "." + std::to_string(k % 1000) + "\n";
        if (k == 2500000) chunk += "123456789.25\n";
        if (chunk.size() > (1u << 20)) {
            std::fwrite(chunk.data(), 1, chunk.size(), f);
            written += chunk.size();
            chunk.clear();
        }
    }
    std::fwrite(chunk.data(), 1, chunk.size(), f);
    std::fclose(f);
}

void WriteField(const std::string& path, const std::string& before, std::size_t digits,
                const std::string& after) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(before.data(), 1, before.size(), f);
    const std::string chunk(1u << 20, '7');
    for (std::size_t left = digits; left > 0;) {
        const std::size_t n = std::min(left, chunk.size());
        std::fwrite(chunk.data(), 1, n, f);
        left -= n;
    }
    std::fwrite(after.data(), 1, after.size(), f);
    std::fclose(f);
}

std::string RunSort(const std::string& path) {
    const std::string command = "LC_ALL=C sort -g '" + path + "' | tail -n 1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "?";
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

} // namespace

// One operation in this process, as the floor program runs its own: "max" without and "sort" with the
// rewrite of the file. Prints the result and the seconds of the work.
int RunOne(const std::string& mode, const std::string& path) {
    zorvik::TSettings settings;
    settings.razd_data = "#13#10";
    settings.yes_zapros = mode == "sort";
    BriefHost host;
    const auto start = Clock::now();
    zorvik::DataFilePace pace;
    if (std::getenv("ZORVIK_BENCH_NO_COUNT")) pace.countFirstAfter = std::chrono::hours(1);
    const std::string result =
        zorvik::DataFileMinMax({path, "#fdata", "<#10>"}, true, settings, zorvik::LangTexts{}, host, pace);
    const double seconds = Seconds(Clock::now() - start);
    std::printf("%s\n%.6f\n", result.c_str(), seconds);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "run") return RunOne(argv[2], argv[3]);
    std::vector<std::size_t> counts;
    for (int k = 1; k < argc; ++k)
        counts.push_back(std::strtoull(argv[k], nullptr, 10));
    if (counts.empty()) counts = {65535, 10000000};

    const auto folder = std::filesystem::temp_directory_path() /
                        ("zorvik-bench-data-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    std::printf("%12s %10s %14s %14s %8s %10s  %s\n", "values", "MB", "zorvik (s)", "sort -g (s)", "ratio",
                "peak (MB)", "maximum (zorvik / sort -g)");
    for (std::size_t count : counts) {
        const std::string path = (folder / ("values-" + std::to_string(count) + ".txt")).string();
        WriteValues(path, count);
        const double megabytes = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
        const Measured ours = RunMaximum(path, "#13#10");

        const auto sortStart = Clock::now();
        const std::string theirs = RunSort(path);
        const double sortSeconds = Seconds(Clock::now() - sortStart);

        std::printf("%12zu %10.1f %14.3f %14.3f %7.1fx %10.1f  %s / %s\n", count, megabytes, ours.seconds,
                    sortSeconds, sortSeconds / ours.seconds, ours.peakMegabytes, ours.result.c_str(),
                    theirs.c_str());
        std::fflush(stdout);
        std::filesystem::remove(path);
    }

    if (argc > 1) {
        std::filesystem::remove_all(folder);
        return 0;
    }
    std::printf("\n%-44s %10s %10s %10s  %s\n", "file", "MB", "time (s)", "peak (MB)", "result | shown");
    struct Case {
        const char* name;
        const char* separator;
        void (*write)(const std::string&);
        bool rewrite = false;
    };
    const Case cases[] = {
        {"100 MB, one value a line, largest in the middle", "#13#10", WriteRobustnessFile},
        {"the same, sorted and written back", "#13#10", WriteRobustnessFile, true},
        {"1 GB of digits, no separator (\";\")", ";",
         [](const std::string& p) { WriteField(p, "", std::size_t{1} << 30, ""); }},
        {"a 200 MB field between two values (\";\")", ";",
         [](const std::string& p) { WriteField(p, "5;", std::size_t{200} << 20, ";9"); }},
    };
    for (const Case& c : cases) {
        const std::string path = (folder / "case.txt").string();
        c.write(path);
        const double megabytes = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
        const Measured m = RunMaximum(path, c.separator, c.rewrite);
        std::printf("%-44s %10.1f %10.3f %10.1f  %s | %s\n", c.name, megabytes, m.seconds, m.peakMegabytes,
                    m.result.empty() ? "(none)" : m.result.c_str(),
                    m.shown.empty() ? "(nothing)" : m.shown.c_str());
        std::fflush(stdout);
        std::filesystem::remove(path);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
