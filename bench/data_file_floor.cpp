// The floor of the data-file maximum: only the work no reader of such a file can leave out, written as
// plainly and as fast as the standard library allows, so that the program's own figures can be set
// against it in the same run.
//
//     data_file_floor max FILE     reads FILE in pieces of 1 MB, splits it at the line ends, reads every
//                                  line with std::from_chars and keeps the largest value
//     data_file_floor sort FILE    the same, keeping every value (8 bytes each), then std::sort, and
//                                  FILE written anew: every value with std::to_chars (15 digits) and a
//                                  line end, into a temporary file beside it that is flushed to the disk
//                                  and renamed over FILE
//
// Prints the largest value, the seconds of the work (from the start to the file written or the maximum
// found), the resident memory before the work and the peak resident memory (kB). The file holds decimal
// values, one a line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kPiece = std::size_t{1} << 20;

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

[[noreturn]] void Fail(const char* what) {
    std::perror(what);
    std::exit(1);
}

// Calls f(double) for every line of the file.
template <typename F> void ForEachValue(int fd, F&& f) {
    std::string buffer(kPiece + 4096, '\0');
    std::size_t have = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data() + have, kPiece);
        if (got < 0) Fail("read");
        have += static_cast<std::size_t>(got);
        const char* p = buffer.data();
        const char* end = p + have;
        for (;;) {
            const char* nl =
                static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            if (!nl) break;
            double v = 0;
            if (std::from_chars(p, nl, v).ec == std::errc()) f(v);
            p = nl + 1;
        }
        const std::size_t rest = static_cast<std::size_t>(end - p);
        if (got == 0) {
            double v = 0;
            if (rest > 0 && std::from_chars(p, end, v).ec == std::errc()) f(v);
            return;
        }
        std::memmove(buffer.data(), p, rest);
        have = rest;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string_view(argv[1]) != "max" && std::string_view(argv[1]) != "sort")) {
        std::fprintf(stderr, "usage: data_file_floor max|sort FILE\n");
        return 2;
    }
    const bool sort = std::string_view(argv[1]) == "sort";
    const std::string path = argv[2];
    const long residentBefore = StatusKb("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("open");
    double largest = -std::numeric_limits<double>::infinity();
    if (!sort) {
        ForEachValue(fd, [&largest](double v) { largest = v > largest ? v : largest; });
        ::close(fd);
    } else {
        struct stat st {};
        if (::fstat(fd, &st) != 0) Fail("fstat");
        // Room for the most values a file of this size can hold (a digit and a line end each); only the
        // pages the values fill are ever touched, so the memory is 8 bytes a value.
        std::vector<double> values;
        values.reserve(static_cast<std::size_t>(st.st_size) / 2 + 1);
        ForEachValue(fd, [&values](double v) { values.push_back(v); });
        ::close(fd);
        std::sort(values.begin(), values.end());
        if (!values.empty()) largest = values.back();

        const std::string temporary = path + ".floor-tmp";
        const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out < 0) Fail("open for writing");
        std::string buffer(kPiece + 64, '\0');
        std::size_t have = 0;
        auto flush = [&] {
            for (std::size_t done = 0; done < have;) {
                const ssize_t n = ::write(out, buffer.data() + done, have - done);
                if (n < 0) Fail("write");
                done += static_cast<std::size_t>(n);
            }
            have = 0;
        };
        for (double v : values) {
            const auto r = std::to_chars(buffer.data() + have, buffer.data() + buffer.size(), v,
                                         std::chars_format::general, 15);
            have = static_cast<std::size_t>(r.ptr - buffer.data());
            buffer[have++] = '\n';
            if (have >= kPiece) flush();
        }
        flush();
        if (::fsync(out) != 0) Fail("fsync");
        if (::close(out) != 0) Fail("close");
        if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("rename");
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.15g\n%.6f\n%ld\n%ld\n", largest, seconds, residentBefore, StatusKb("VmHWM"));
    return 0;
}
