// The data-file maximum at scale: files of 65,535 and 10,000,000 decimal values, one per line, in a
// temporary folder. For each file the program's own work (read, count, parse, sort, format the maximum:
// the data-file maximum as a "max_f" line computes it) is timed and compared in the same run with
// `sort -g FILE | tail -n 1` on the same file.
//
//     build/bench/bench_data_file [count ...]
//
// prints one line of figures per file. The temporary folder is removed at the end.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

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

int main(int argc, char** argv) {
    std::vector<std::size_t> counts;
    for (int k = 1; k < argc; ++k)
        counts.push_back(std::strtoull(argv[k], nullptr, 10));
    if (counts.empty()) counts = {65535, 10000000};

    const auto folder = std::filesystem::temp_directory_path() /
                        ("zorvik-bench-data-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    std::printf("%12s %10s %14s %14s %8s  %s\n", "values", "MB", "zorvik (s)", "sort -g (s)", "ratio",
                "maximum (zorvik / sort -g)");
    for (std::size_t count : counts) {
        const std::string path = (folder / ("values-" + std::to_string(count) + ".txt")).string();
        WriteValues(path, count);
        const double megabytes = static_cast<double>(std::filesystem::file_size(path)) / 1e6;

        // The whole operation of a "max_f" line below a data-file line, with a host that shows nothing.
        zorvik::TSettings settings;
        settings.razd_data = "#13#10";
        zorvik::Host host;
        const auto start = Clock::now();
        const std::string ours = zorvik::DataFileMinMax({path, "#fdata", "<#10>"}, true, settings, host);
        const double ourSeconds = Seconds(Clock::now() - start);

        const auto sortStart = Clock::now();
        const std::string theirs = RunSort(path);
        const double sortSeconds = Seconds(Clock::now() - sortStart);

        std::printf("%12zu %10.1f %14.3f %14.3f %7.1fx  %s / %s\n", count, megabytes, ourSeconds, sortSeconds,
                    sortSeconds / ourSeconds, ours.c_str(), theirs.c_str());
        std::fflush(stdout);
        std::filesystem::remove(path);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
