#include "engine/data_file_core.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>

namespace zorvik {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

template <typename F> void WalkFields(std::string_view content, const DataSeparator& separator, F&& f) {
    // A byte-order mark at the start of a file written by some editors is no part of the first value.
    if (content.size() >= 3 && content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    std::size_t from = 0;
    const std::size_t n = content.size();
    if (separator.lineBreak) {
        while (from < n) {
            std::size_t at = from;
            while (at < n && content[at] != '\n' && content[at] != '\r')
                ++at;
            const auto field = Trim(content.substr(from, at - from));
            if (!field.empty()) f(field);
            from = at + 1;
        }
        return;
    }
    const std::string_view sep = separator.text;
    while (from <= n) {
        std::size_t at;
        if (sep.size() == 1) {
            const void* hit = from < n ? std::memchr(content.data() + from, sep[0], n - from) : nullptr;
            at = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - content.data())
                     : std::string_view::npos;
        } else {
            at = content.find(sep, from);
        }
        if (at == std::string_view::npos) at = n;
        const auto field = Trim(content.substr(from, at - from));
        if (!field.empty()) f(field);
        if (at == n) break;
        from = at + sep.size();
    }
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 99;
}

// The base of a notation of whole numbers, 0 for decimal and exponential values.
int BaseOf(std::string_view notation) {
    if (notation.find("#01") != std::string_view::npos) return 2;
    if (notation.find("#7") != std::string_view::npos) return 7;
    if (notation.find("#8") != std::string_view::npos) return 8;
    if (notation.find("#16") != std::string_view::npos) return 16;
    return 0;
}

std::optional<double> ParseBaseDigits(std::string_view s, int base) {
    if (s.empty()) return std::nullopt;
    // Leading zeros add nothing; kept, a long run of them would meet an infinite weight (0 * inf).
    while (s.size() > 1 && s.front() == '0')
        s.remove_prefix(1);
    double sum = 0;
    double weight = 1;
    for (std::size_t k = s.size(); k-- > 0;) {
        const int d = DigitValue(s[k]);
        if (d >= base) return std::nullopt;
        sum += d * weight;
        weight *= base;
    }
    // Digits beyond the range of a 64-bit number are no value (they could not be sorted or shown).
    if (!std::isfinite(sum)) return std::nullopt;
    return sum;
}

std::optional<double> ParseDecimalText(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    char buffer[128];
    if (s.size() >= sizeof buffer) return std::nullopt;
    for (std::size_t k = 0; k < s.size(); ++k) {
        char c = s[k];
        if (c == ',') c = '.';
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
        buffer[k] = c;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(buffer, buffer + s.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != buffer + s.size()) return std::nullopt;
    return v == 0 ? 0.0 : v;
}

} // namespace

DataSeparator NormaliseDataSeparator(std::string_view setting) {
    if (setting.find("#13") != std::string_view::npos) return {true, {}};
    if (setting.empty()) return {false, " "};
    return {false, std::string(setting)};
}

void ForEachDataField(std::string_view content, const DataSeparator& separator,
                      const std::function<void(std::string_view)>& f) {
    WalkFields(content, separator, f);
}

std::size_t CountDataFields(std::string_view content, const DataSeparator& separator) {
    std::size_t n = 0;
    WalkFields(content, separator, [&n](std::string_view) { ++n; });
    return n;
}

std::optional<double> ParseDataValue(std::string_view field, std::string_view notation) {
    std::string compact;
    if (field.find(' ') != std::string_view::npos) {
        compact.reserve(field.size());
        for (char c : field)
            if (c != ' ') compact.push_back(c);
        field = compact;
    }
    const int base = BaseOf(notation);
    if (base != 0) return ParseBaseDigits(field, base);
    return ParseDecimalText(field);
}

DataFileValues ReadDataValues(std::string_view content, const DataSeparator& separator,
                              std::string_view notation, std::size_t expected,
                              const std::function<void(std::size_t)>& progress) {
    using Clock = std::chrono::steady_clock;
    DataFileValues out;
    out.values.reserve(expected);
    auto last = Clock::now();
    WalkFields(content, separator, [&](std::string_view field) {
        const auto v = ParseDataValue(field, notation);
        if (v) {
            out.values.push_back(*v);
            if (!out.commaDecimal && field.find(',') != std::string_view::npos) out.commaDecimal = true;
        } else {
            out.values.push_back(0.0);
            if (out.badFields.size() < kKeptBadFields) out.badFields.emplace_back(field);
            ++out.badCount;
        }
        if (progress && (out.values.size() & 0xFFFF) == 0) {
            const auto now = Clock::now();
            if (now - last >= std::chrono::milliseconds(250)) {
                last = now;
                progress(out.values.size());
            }
        }
    });
    return out;
}

void SortDataValues(std::vector<double>& values, bool forMaximum) {
    if (forMaximum) {
        std::sort(values.begin(), values.end());
    } else {
        std::sort(values.begin(), values.end(), std::greater<double>());
    }
}

std::string DataValueTerminator(const DataSeparator& separator) {
    if (separator.lineBreak) {
#ifdef _WIN32
        return "\r\n";
#else
        return "\n";
#endif
    }
    return separator.text;
}

int WriteFileAtomically(const std::string& pathGiven, std::string_view content) {
    namespace fs = std::filesystem;
    // A link is followed: the file it names is replaced, the link stays.
    std::string path = pathGiven;
    std::error_code linkError;
    if (fs::is_symlink(pathGiven, linkError)) {
        const auto target = fs::canonical(pathGiven, linkError);
        if (!linkError) path = target.string();
    }
    std::string temporary;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 100 && !file; ++attempt) {
        temporary = path + ".tmp" + std::to_string(attempt);
        file = std::fopen(temporary.c_str(), "wbx");
        if (!file && errno != EEXIST) break;
    }
    if (!file) return errno != 0 ? errno : EIO;
    errno = 0;
    bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    ok = std::fflush(file) == 0 && ok;
    int failure = ok ? 0 : (errno != 0 ? errno : EIO);
    if (std::fclose(file) != 0 && failure == 0) failure = errno != 0 ? errno : EIO;
    std::error_code ec;
    if (failure != 0) {
        fs::remove(temporary, ec);
        return failure;
    }
    const auto status = fs::status(path, ec);
    if (!ec && fs::exists(status)) fs::permissions(temporary, status.permissions(), ec);
    ec.clear();
    fs::rename(temporary, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return ec.value() != 0 ? ec.value() : EIO;
    }
    return 0;
}

std::string GeneralText64(double v) {
    if (v == 0) return "0";
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 14);
    if (ec != std::errc()) return "0";
    const std::string_view s(buffer, static_cast<std::size_t>(end - buffer));
    const bool negative = s.front() == '-';
    const auto e = s.find('e');
    std::string digits;
    for (char c : s.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') digits.push_back(c);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (digits.size() <= static_cast<std::size_t>(exponent) + 1) {
        out += digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
               digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
    return out;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string content;
    char buffer[1 << 16];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        content.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return content;
}

} // namespace zorvik
