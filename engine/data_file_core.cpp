/*
 * Turns the text of a data file into numbers, sorts them and writes numbers back as text. In
 * ReadDataValues a DataFieldScanner cuts the content into fields and hands each to a
 * DataValueReader, which parses it and updates the DataFileValues it refers to. A field cut by the
 * end of a piece waits in the scanner's partial_, so one scanner must see the pieces in order, the
 * last with atEnd set. Sorting and formatting keep no state between calls.
 */
#include "engine/data_file_core.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <utility>

namespace zorvik {

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // 99 lies above the bases in use, so the caller's test against the base also turns away signs,
    // points and letters.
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

// Adds the digits from the right, the weight growing by the base: "1F" in base 16 gives 15 * 1 + 1
// * 16 = 31.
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
    // from_chars takes no leading "+", so it is dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    char buffer[128];
    if (s.size() >= sizeof buffer) return std::nullopt;
    for (std::size_t k = 0; k < s.size(); ++k) {
        char c = s[k];
        if (c == ',') c = '.';
        // This filter keeps out "inf" and "nan", which from_chars would accept as numbers.
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
        buffer[k] = c;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(buffer, buffer + s.size(), v, std::chars_format::general);
    // The whole text must be used up: "1,234,5" becomes "1.234.5", the conversion stops at the
    // second point, and the field is no value. A number out of range fails through ec.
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
    // An empty separator would be found at the same position again and again, and Scan would never
    // move on.
    if (!separator_.lineBreak && separator_.text.empty()) separator_.text.assign(1, ' ');
}

void DataFieldScanner::Add(std::string_view bytes) {
    Partial& p = partial_;
    // A length of 0 means that no field has begun, so leading blanks are dropped and a blank piece
    // leaves it at 0.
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
    // Trailing blanks may still prove to be inside the field, so they are stored but not yet
    // counted as content. With "12 " and then "34", content goes from 2 to 3 + 2 = 5.
    if (last > 0) p.content = p.length + last;
    // Beyond the bound only the length is kept: the field is no value, its start is enough to show it.
    if (p.text.size() <= maxField_)
        p.text.append(bytes.substr(0, std::min(bytes.size(), maxField_ + 1 - p.text.size())));
    // The length also counts bytes that were not stored; through it content can pass maxField_, by
    // which End knows an overlong field.
    p.length += bytes.size();
}

void ForEachDataField(std::string_view content, const DataSeparator& separator,
                      const std::function<void(std::string_view)>& f) {
    DataFieldScanner scanner(separator);
    // The view given to f may point into the scanner's own buffer, which is cleared afterwards, so
    // f must copy what it wants to keep.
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
        // From here the field views `compact`, which must therefore live until the parsing is
        // done. "1 234,5" is read as "1234,5", that is 1234.5.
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
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the cut
        // falls before a lead byte and splits no character.
        const bool lead = (static_cast<unsigned char>(field.text[end]) & 0xC0) != 0x80;
        if (lead && chars == kOverlongFieldShownChars) break;
        chars += lead ? 1 : 0;
        ++end;
    }
    return std::string(field.text.substr(0, end)) + "...";
}

DataValueArray::DataValueArray(DataValueArray&& other) noexcept
    : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
    // The source gives up the block, or both destructors would free it.
    other.data_ = nullptr;
    other.size_ = 0;
    other.capacity_ = 0;
}

DataValueArray& DataValueArray::operator=(DataValueArray&& other) noexcept {
    // Without this test a self-move would free the very block it is meant to keep.
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

DataValueArray::~DataValueArray() {
    std::free(data_);
}

void DataValueArray::Grow(std::size_t atLeast) {
    // Doubling: only the pages the values fill are ever touched, the rest is address space.
    std::size_t capacity = capacity_ < 1024 ? 1024 : capacity_;
    while (capacity < atLeast) {
        // Checked before doubling, so that neither the new capacity nor its size in bytes can
        // overflow.
        if (capacity > std::numeric_limits<std::size_t>::max() / (2 * sizeof(double))) throw std::bad_alloc();
        capacity *= 2;
    }
    void* grown = std::realloc(data_, capacity * sizeof(double));
    // A failed realloc leaves the old block alone; as the members are not yet changed, the array
    // is still whole when this throws. After a success, older pointers into it may be dangling.
    if (!grown) throw std::bad_alloc();
    data_ = static_cast<double*>(grown);
    capacity_ = capacity;
}

DataValueReader::DataValueReader(DataFileValues& out, std::string_view notation,
                                 std::function<void(std::size_t)> progress, bool keepValues)
    : out_(out), keep_(keepValues), base_(BaseOf(notation)), notation_(notation),
      progress_(std::move(progress)), last_(std::chrono::steady_clock::now()) {}

double DataValueReader::ReadGeneral(const DataField& field) {
    const auto parsed = field.overlong ? std::nullopt : ParseDataValue(field.text, notation_);
    if (parsed) {
        // Set only once the field has parsed, so a comma in an unreadable field says nothing about
        // the file's decimal point.
        if (!out_.commaDecimal && field.text.find(',') != std::string_view::npos) out_.commaDecimal = true;
        return *parsed;
    }
    // The kept texts stop at kKeptBadFields while badCount goes on. The 0 returned passes through
    // Take like any other value.
    if (out_.badFields.size() < kKeptBadFields) out_.badFields.push_back(BadFieldText(field));
    ++out_.badCount;
    return 0.0;
}

void DataValueReader::Progress() {
    const auto now = std::chrono::steady_clock::now();
    // Take comes here once in 65536 values, so the clock is seldom read; a report also needs 250
    // ms since the last one or since construction.
    if (now - last_ >= std::chrono::milliseconds(250)) {
        last_ = now;
        progress_(out_.count);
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

namespace {

// The values are sorted by the bits of their numbers, a byte at a time from the most significant one
// (the sign and the exponent first), in place: a key of 64 bits that orders as the numbers do, both
// zeros one key. For the descending order every key is turned over.
struct SortKeys {
    bool descending;
    std::uint64_t operator()(double v) const {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
        // A positive number gets its top bit set; a negative one has its bits inverted, so a
        // larger magnitude gives a smaller key. The top 16 bits become 3FFF for -2, 400F for -1,
        // 8000 for 0 and BFF0 for 1.
        const std::uint64_t key = (bits << 1) == 0 ? kSign : (bits & kSign) ? ~bits : bits | kSign;
        return descending ? ~key : key;
    }
};

// Below this many values a part is sorted by comparison.
constexpr std::size_t kComparisonSortValues = 256;

// Needs values without NaN, which std::sort cannot order, and a shift that is a multiple of 8 from
// 56 down to 0. Values in one call already agree in the bytes above shift, and the recursion is at
// most eight calls deep.
void RadixSort(double* a, std::size_t n, int shift, const SortKeys& key) {
    for (;;) {
        if (n < kComparisonSortValues) {
            if (key.descending) {
                std::sort(a, a + n, std::greater<double>());
            } else {
                std::sort(a, a + n);
            }
            return;
        }
        std::size_t count[256] = {};
        for (std::size_t k = 0; k < n; ++k)
            ++count[(key(a[k]) >> shift) & 0xFF];
        // All in one part: on with the next byte.
        if (count[(key(a[0]) >> shift) & 0xFF] == n) {
            // No byte is left to tell them apart: the keys are equal.
            if (shift == 0) return;
            shift -= 8;
            continue;
        }
        std::size_t head[256];
        std::size_t tail[256];
        std::size_t at = 0;
        // Running sums give each part its range: counts 3, 0, 2 make heads 0, 3, 3 and tails 3, 3,
        // 5.
        for (int b = 0; b < 256; ++b) {
            head[b] = at;
            at += count[b];
            tail[b] = at;
        }
        // Every value goes to its part; the one it displaces goes on to its own.
        for (int b = 0; b < 256; ++b) {
            while (head[b] < tail[b]) {
                double v = a[head[b]];
                std::size_t d = (key(v) >> shift) & 0xFF;
                // Taking v leaves a hole at head[b]. Each swap puts v in the next free slot of its
                // own part and picks up what lay there, until a value of part b turns up to fill
                // the hole.
                while (d != static_cast<std::size_t>(b)) {
                    std::swap(v, a[head[d]++]);
                    d = (key(v) >> shift) & 0xFF;
                }
                a[head[b]++] = v;
            }
        }
        if (shift == 0) return;
        std::size_t begin = 0;
        for (int b = 0; b < 256; ++b) {
            if (count[b] > 1) RadixSort(a + begin, count[b], shift - 8, key);
            begin += count[b];
        }
        return;
    }
}

} // namespace

void SortDataValues(std::span<double> values, bool forMaximum) {
    RadixSort(values.data(), values.size(), 56, SortKeys{!forMaximum});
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

// Writes no terminating zero. The longest result, such as a sign, 15 digits, a point and "E-308",
// takes 22 bytes.
char* GeneralText64To(double v, char* out) {
    auto put = [&out](std::string_view s) {
        std::memcpy(out, s.data(), s.size());
        out += s.size();
        return out;
    };
    // Catches -0 as well, which would otherwise keep its sign.
    if (v == 0) return put("0");
    if (std::isnan(v)) return put("NAN");
    if (std::isinf(v)) return put(v > 0 ? "INF" : "-INF");
    // d.dddddddddddddde±x: the 15 significant digits, correctly rounded.
    char buffer[40];
    // Rounding comes before the choice of form, so the exponent is already the rounded one:
    // 9999999999999999 becomes 1.00000000000000e+16 and is written "1E16".
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 14);
    if (ec != std::errc()) return put("0");
    const char* s = buffer;
    if (*s == '-') {
        *out++ = '-';
        ++s;
    }
    char digits[15];
    digits[0] = s[0];
    std::memcpy(digits + 1, s + 2, 14);
    std::size_t count = 15;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    // One digit, the point and 14 digits stand before it, hence 16.
    const char* e = s + 16; // the 'e'
    int exponent = 0;
    // from_chars for integers reads "-" but not "+", so a plus is stepped over.
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), end, exponent);
    const auto whole = static_cast<std::size_t>(exponent) + 1; // digits before the point, exponent >= 0
    if (exponent >= 15 || exponent < -5) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            out = put(std::string_view(digits + 1, count - 1));
        }
        *out++ = 'E';
        out = std::to_chars(out, out + 8, exponent).ptr;
    } else if (exponent < 0) {
        out = put("0.");
        // For 0.0015 the exponent is -3, so two zeros go between "0." and the digits "15".
        for (int k = -exponent - 1; k > 0; --k)
            *out++ = '0';
        out = put(std::string_view(digits, count));
    } else if (count <= whole) {
        out = put(std::string_view(digits, count));
        // Zeros dropped from the digits are put back when they stand before the point: 1200 has
        // digits "12" and four whole places, so two are added.
        for (std::size_t k = count; k < whole; ++k)
            *out++ = '0';
    } else {
        out = put(std::string_view(digits, whole));
        *out++ = '.';
        out = put(std::string_view(digits + whole, count - whole));
    }
    return out;
}

std::string GeneralText64(double v) {
    char buffer[kGeneralText64Bytes];
    return std::string(buffer, GeneralText64To(v, buffer));
}

} // namespace zorvik
