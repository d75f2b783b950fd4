// The data-file maximum at scale, against a floor program built beside it (data_file_floor: read,
// std::from_chars, the maximum / std::sort and the file written anew, nothing else), in the same run.
//
// A file of 10,000,000 decimal values, one a line, in a temporary folder. Each round runs, in turn and
// each in a process of its own, the program's maximum without "Сохранять результат" (a scan) and the
// floor's maximum, then the program's maximum with the sorted file written back and the floor's sort
// and write (each on a copy of the file of its own). For each the seconds of the work (measured inside
// the process) and the peak resident memory; printed as min / median / max with the ratio of the
// program to the floor, round by round. The rewritten files are compared byte for byte.
//
// Then the files that must not cost memory in proportion to their size: about 100 MB of values one a
// line with the largest in the middle, 1 GB of digits without any separator, and a 200 MB field between
// two values; each with its time, its peak memory and what it shows.
//
//     build/bench/bench_data_file [--rounds N] [--values N] [--no-files]
//
// The temporary folder is removed at the end.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/data_file_core.h"
#include "engine/utf8.h"
#include "sheet/core/data_file_minmax.h"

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

// A figure of /proc/self/status ("VmRSS", "VmHWM") in kB.
long StatusKb(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    const std::size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') kb = std::strtol(line + n + 1, nullptr, 10);
    std::fclose(f);
    return kb;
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

// A program run in a child process of its own: what it printed, and its peak resident memory.
struct ChildRun {
    std::string out;
    double peakMegabytes = 0;
};

ChildRun RunChild(const std::vector<std::string>& argv) {
    int fds[2];
    if (::pipe(fds) != 0) std::exit(1);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::close(fds[1]);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    ChildRun run;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        run.out.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0].c_str());
        std::exit(1);
    }
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

// The result and the seconds both programs print.
struct Timed {
    std::string result;
    double seconds = 0;
    double peakMegabytes = 0; // of the whole process
    double workMegabytes = 0; // the peak less what the process held before the work
};

Timed RunTimed(const std::vector<std::string>& argv) {
    const ChildRun run = RunChild(argv);
    Timed t;
    const auto a = run.out.find('\n');
    t.result = run.out.substr(0, a);
    char* at = nullptr;
    t.seconds = std::strtod(run.out.c_str() + a + 1, &at);
    const double before = std::strtod(at, &at);
    const double peak = std::strtod(at, &at);
    t.peakMegabytes = run.peakMegabytes;
    t.workMegabytes = (peak - before) / 1024.0;
    return t;
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread SpreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return {v.front(), n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.back()};
}

void PrintRow(const char* work, const char* unit, const std::vector<double>& ours,
              const std::vector<double>& floor) {
    std::vector<double> ratio;
    for (std::size_t k = 0; k < ours.size(); ++k)
        ratio.push_back(ours[k] / floor[k]);
    const Spread a = SpreadOf(ours), b = SpreadOf(floor), r = SpreadOf(ratio);
    std::printf("%-34s %-3s %8.3f %8.3f %8.3f   %8.3f %8.3f %8.3f   %6.3f %6.3f %6.3f\n", work, unit, a.min,
                a.median, a.max, b.min, b.median, b.max, r.min, r.median, r.max);
}

void CopyFile(const std::string& from, const std::string& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

bool SameBytes(const std::string& a, const std::string& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    std::vector<char> p(1 << 20), q(1 << 20);
    for (;;) {
        x.read(p.data(), static_cast<std::streamsize>(p.size()));
        y.read(q.data(), static_cast<std::streamsize>(q.size()));
        if (x.gcount() != y.gcount()) return false;
        if (std::memcmp(p.data(), q.data(), static_cast<std::size_t>(x.gcount())) != 0) return false;
        if (x.gcount() == 0) return true;
    }
}

// One operation in this process, as the floor program runs its own: "max" without and "sort" with the
// rewrite of the file. Prints the result and the seconds of the work.
int RunOne(const std::string& mode, const std::string& path) {
    zorvik::TSettings settings;
    settings.razd_data = "#13#10";
    settings.yes_zapros = mode == "sort";
    BriefHost host;
    const zorvik::LangTexts texts;
    const long residentBefore = StatusKb("VmRSS");
    const auto start = Clock::now();
    const std::string result = zorvik::DataFileMinMax({path, "#fdata", "<#10>"}, true, settings, texts, host);
    const double seconds = Seconds(Clock::now() - start);
    std::printf("%s\n%.6f\n%ld\n%ld\n", result.c_str(), seconds, residentBefore, StatusKb("VmHWM"));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "run") return RunOne(argv[2], argv[3]);
    int rounds = 7;
    std::size_t count = 10000000;
    bool files = true;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        if (a == "--rounds" && k + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++k]));
        } else if (a == "--values" && k + 1 < argc) {
            count = std::strtoull(argv[++k], nullptr, 10);
        } else if (a == "--no-files") {
            files = false;
        } else {
            std::fprintf(stderr, "usage: bench_data_file [--rounds N] [--values N] [--no-files]\n");
            return 2;
        }
    }
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const std::string floorProgram = (std::filesystem::path(self).parent_path() / "data_file_floor").string();

    const auto folder = std::filesystem::temp_directory_path() /
                        ("zorvik-bench-data-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "values.txt").string();
    const std::string ourCopy = (folder / "ours.txt").string();
    const std::string floorCopy = (folder / "floor.txt").string();
    WriteValues(path, count);
    std::printf("%zu values, one a line, %.1f MB; %d rounds, the program and the floor in turn\n\n", count,
                static_cast<double>(std::filesystem::file_size(path)) / 1e6, rounds);

    std::vector<double> scan, scanFloor, sort, sortFloor, scanPeak, scanPeakFloor, sortPeak, sortPeakFloor;
    std::vector<double> scanWork, scanWorkFloor, sortWork, sortWorkFloor;
    std::string maximum, floorMaximum;
    bool sameFile = true;
    for (int round = 0; round < rounds; ++round) {
        // Who goes first changes from round to round.
        const bool oursFirst = round % 2 == 0;
        Timed a, b;
        auto ours = [&] { a = RunTimed({self, "run", "max", path}); };
        auto theirs = [&] { b = RunTimed({floorProgram, "max", path}); };
        if (oursFirst) {
            ours();
            theirs();
        } else {
            theirs();
            ours();
        }
        scan.push_back(a.seconds);
        scanFloor.push_back(b.seconds);
        scanPeak.push_back(a.peakMegabytes);
        scanPeakFloor.push_back(b.peakMegabytes);
        scanWork.push_back(a.workMegabytes);
        scanWorkFloor.push_back(b.workMegabytes);
        maximum = a.result;
        floorMaximum = b.result;

        CopyFile(path, ourCopy);
        CopyFile(path, floorCopy);
        auto oursSort = [&] { a = RunTimed({self, "run", "sort", ourCopy}); };
        auto theirsSort = [&] { b = RunTimed({floorProgram, "sort", floorCopy}); };
        if (oursFirst) {
            oursSort();
            theirsSort();
        } else {
            theirsSort();
            oursSort();
        }
        sort.push_back(a.seconds);
        sortFloor.push_back(b.seconds);
        sortPeak.push_back(a.peakMegabytes);
        sortPeakFloor.push_back(b.peakMegabytes);
        sortWork.push_back(a.workMegabytes);
        sortWorkFloor.push_back(b.workMegabytes);
        if (round == 0) sameFile = SameBytes(ourCopy, floorCopy);
        if (a.result != maximum || b.result != floorMaximum) sameFile = false;
    }
    std::printf("%-34s %-3s %8s %8s %8s   %8s %8s %8s   %6s %6s %6s\n", "work", "", "zorvik", "", "", "floor",
                "", "", "ratio", "", "");
    std::printf("%-34s %-3s %8s %8s %8s   %8s %8s %8s   %6s %6s %6s\n", "", "", "min", "median", "max", "min",
                "median", "max", "min", "median", "max");
    PrintRow("maximum, scan (no rewrite)", "s", scan, scanFloor);
    PrintRow("maximum, sorted and written back", "s", sort, sortFloor);
    PrintRow("peak memory, scan", "MB", scanPeak, scanPeakFloor);
    PrintRow("peak memory, sort and write", "MB", sortPeak, sortPeakFloor);
    PrintRow("memory of the work, scan", "MB", scanWork, scanWorkFloor);
    PrintRow("memory of the work, sort and write", "MB", sortWork, sortWorkFloor);
    std::printf("\nmaximum: %s (zorvik) / %s (floor); rewritten files %s\n", maximum.c_str(),
                floorMaximum.c_str(), sameFile ? "byte for byte the same" : "DIFFER");
    std::fflush(stdout);
    std::filesystem::remove(path);
    std::filesystem::remove(ourCopy);
    std::filesystem::remove(floorCopy);

    if (!files) {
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
