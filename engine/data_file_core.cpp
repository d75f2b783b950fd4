#include "engine/data_file_core.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>

namespace zorvik {

namespace {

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

DataFieldScanner::DataFieldScanner(const DataSeparator& separator, std::size_t maxField)
    : separator_(separator), maxField_(maxField) {
    if (!separator_.lineBreak && separator_.text.empty()) separator_.text = " ";
}

void DataFieldScanner::Add(std::string_view bytes) {
    Partial& p = partial_;
    if (p.length == 0) {
        std::size_t b = 0;
        while (b < bytes.size() && IsBlank(bytes[b]))
            ++b;
        bytes.remove_prefix(b);
        if (bytes.empty()) return;
    }
    std::size_t last = bytes.size();
    while (last > 0 && IsBlank(bytes[last - 1]))
        --last;
    if (last > 0) p.content = p.length + last;
    // Beyond the bound only the length is kept: the field is no value, its start is enough to show it.
    if (p.text.size() <= maxField_)
        p.text.append(bytes.substr(0, std::min(bytes.size(), maxField_ + 1 - p.text.size())));
    p.length += bytes.size();
}

void ForEachDataField(std::string_view content, const DataSeparator& separator,
                      const std::function<void(std::string_view)>& f) {
    DataFieldScanner scanner(separator);
    scanner.Scan(content, true, [&f](const DataField& field) { f(field.text); });
}

std::size_t CountDataFields(std::string_view content, const DataSeparator& separator) {
    std::size_t n = 0;
    DataFieldScanner scanner(separator);
    scanner.Scan(content, true, [&n](const DataField&) { ++n; });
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

std::string BadFieldText(const DataField& field) {
    if (!field.overlong) return std::string(field.text);
    std::size_t end = 0;
    std::size_t chars = 0;
    while (end < field.text.size()) {
        const bool lead = (static_cast<unsigned char>(field.text[end]) & 0xC0) != 0x80;
        if (lead && chars == kOverlongFieldShownChars) break;
        chars += lead ? 1 : 0;
        ++end;
    }
    return std::string(field.text.substr(0, end)) + "...";
}

DataValueReader::DataValueReader(DataFileValues& out, std::string_view notation,
                                 std::function<void(std::size_t)> progress, bool keepValues)
    : out_(out), keep_(keepValues), notation_(notation), progress_(std::move(progress)),
      last_(std::chrono::steady_clock::now()) {}

void DataValueReader::operator()(const DataField& field) {
    const auto parsed = field.overlong ? std::nullopt : ParseDataValue(field.text, notation_);
    const double v = parsed ? *parsed : 0.0;
    if (parsed) {
        if (!out_.commaDecimal && field.text.find(',') != std::string_view::npos) out_.commaDecimal = true;
    } else {
        if (out_.badFields.size() < kKeptBadFields) out_.badFields.push_back(BadFieldText(field));
        ++out_.badCount;
    }
    if (keep_) out_.values.push_back(v);
    if (out_.count == 0 || v < out_.smallest) out_.smallest = v;
    if (out_.count == 0 || v > out_.largest) out_.largest = v;
    ++out_.count;
    if (progress_ && (out_.count & 0xFFFF) == 0) {
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ >= std::chrono::milliseconds(250)) {
            last_ = now;
            progress_(out_.count);
        }
    }
}

DataFileValues ReadDataValues(std::string_view content, const DataSeparator& separator,
                              std::string_view notation, std::size_t expected,
                              const std::function<void(std::size_t)>& progress) {
    DataFileValues out;
    out.values.reserve(expected);
    DataValueReader reader(out, notation, progress);
    DataFieldScanner scanner(separator);
    scanner.Scan(content, true, reader);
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

} // namespace zorvik
