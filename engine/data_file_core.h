// The numeric core of the data-file maximum and minimum: the separator of the values, a linear reader
// of the values of a file's content, the sort and the text of the sorted file.
//
// A data file may hold millions of values and be of any size: it is read in pieces and split into
// fields as it comes, and every field is read as it is split; no field is kept beyond a bound, so memory
// is the values, not the file. The values are sorted with an O(n log n) sort (which gives the same order
// as an exchange sort, since equal values are the same number).
#pragma once

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

// The separator of a data file as the setting razd_data gives it: a setting containing "#13#10" or "#13"
// is a line break (CR LF, LF and CR all read as one), an empty setting one space, anything else the
// setting's text itself.
struct DataSeparator {
    bool lineBreak = false;
    std::string text; // the literal separator when not a line break
};
DataSeparator NormaliseDataSeparator(std::string_view setting);

// The longest value field a data file holds (blanks around it not counted); a longer field is no value.
inline constexpr std::size_t kMaxDataFieldBytes = 4096;
// How much of a field beyond that length its message shows, in characters.
inline constexpr std::size_t kOverlongFieldShownChars = 40;

// One value field as the scanner hands it on: without the blanks around it, and for a field longer than
// the scanner's bound only its first bytes (up to the bound) with `overlong` set.
struct DataField {
    std::string_view text;
    bool overlong = false;
};

// Splits the content of a data file, given piece by piece, into its value fields. Line ends and blanks
// around a field are not part of it, and fields left empty are no values (so a final separator or line
// end adds nothing); spaces inside a field (digit groups) stay in it. A byte-order mark at the start of
// the content is no part of the first value. Memory: one field of at most the bound.
class DataFieldScanner {
public:
    explicit DataFieldScanner(const DataSeparator& separator, std::size_t maxField = kMaxDataFieldBytes);

    // Hands every field that ends within `bytes` to f(const DataField&). Returns how many bytes were
    // taken: all of them, except at most the start of a separator (or of a byte-order mark) cut by the
    // end of `bytes`, which the caller gives again in front of the next piece. With atEnd, `bytes` is the
    // rest of the content: everything is taken and the last field ends.
    template <typename F> std::size_t Scan(std::string_view bytes, bool atEnd, F&& f);

    // The separators (line ends, for a line-break separator) met so far.
    std::size_t Separators() const { return separators_; }
    // The most bytes Scan leaves for the next piece.
    std::size_t MaxCarry() const { return separator_.text.size() > 3 ? separator_.text.size() : 3; }

private:
    // The field cut by the end of a piece: from its first non-blank byte, at most maxField_ + 1 bytes.
    struct Partial {
        std::string text;
        std::size_t length = 0;  // bytes since the first non-blank one
        std::size_t content = 0; // bytes up to the last non-blank one
    };
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    void Add(std::string_view bytes);
    template <typename F> void End(std::string_view tail, F&& f);

    DataSeparator separator_;
    std::size_t maxField_;
    std::size_t separators_ = 0;
    bool started_ = false;
    Partial partial_;
};

// Feeds the whole content through `read(buffer, size)` (which returns the bytes it put there, 0 at the
// end), in pieces of `pieceBytes`, and hands every field to f. Memory: one piece and one field.
template <typename Read, typename F>
void ScanDataPieces(DataFieldScanner& scanner, Read&& read, F&& f, std::size_t pieceBytes);

// Calls f(field) for every value field of content, in order (as DataFieldScanner splits it; a field
// beyond the bound comes as its first kMaxDataFieldBytes bytes).
void ForEachDataField(std::string_view content, const DataSeparator& separator,
                      const std::function<void(std::string_view)>& f);

// The number of value fields of content (as ForEachDataField walks them).
std::size_t CountDataFields(std::string_view content, const DataSeparator& separator);

// Reads one value field in the notation of the data-file line ("#01", "#7", "#8", "#16" digits, or a
// decimal / exponential number with "." or "," as its point). Spaces are ignored. Nothing when the text
// is no number of that notation. A negative zero reads as 0.
std::optional<double> ParseDataValue(std::string_view field, std::string_view notation);

// The values of a file, one after another in one block of memory that grows in place: the memory is
// 8 bytes a value, never the double of it while the block moves (growing asks the system's allocator to
// enlarge the block, which for large blocks maps more pages behind it instead of copying).
class DataValueArray {
public:
    using value_type = double;
    using iterator = double*;
    using const_iterator = const double*;

    DataValueArray() = default;
    DataValueArray(const DataValueArray&) = delete;
    DataValueArray& operator=(const DataValueArray&) = delete;
    DataValueArray(DataValueArray&& other) noexcept;
    DataValueArray& operator=(DataValueArray&& other) noexcept;
    ~DataValueArray();

    void push_back(double v) {
        if (size_ == capacity_) Grow(size_ + 1);
        data_[size_++] = v;
    }
    void reserve(std::size_t n) {
        if (n > capacity_) Grow(n);
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    double* data() { return data_; }
    const double* data() const { return data_; }
    double* begin() { return data_; }
    double* end() { return data_ + size_; }
    const double* begin() const { return data_; }
    const double* end() const { return data_ + size_; }
    double& operator[](std::size_t k) { return data_[k]; }
    double operator[](std::size_t k) const { return data_[k]; }

private:
    void Grow(std::size_t atLeast); // throws std::bad_alloc when there is no room

    double* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// The values of a data file.
struct DataFileValues {
    DataValueArray values; // a value that cannot be read counts as 0 (when values are kept)
    std::size_t count = 0; // the values read
    double smallest = 0;   // the smallest and largest of them (when count > 0)
    double largest = 0;
    std::vector<std::string> badFields; // the first few fields that could not be read, as shown
    std::size_t badCount = 0;
    bool commaDecimal = false; // a value was written with "," as its decimal point
};
inline constexpr std::size_t kKeptBadFields = 16;

// The text a field that is no value is shown by: the field itself, or for an overlong field its first
// kOverlongFieldShownChars characters and "...".
std::string BadFieldText(const DataField& field);

// Takes the fields of a data file one by one into a DataFileValues; without keepValues only the count,
// the smallest and the largest value are kept (constant memory). progress(k) is called now and then with
// the number of values read so far (at a human pace, never once per value).
class DataValueReader {
public:
    DataValueReader(DataFileValues& out, std::string_view notation, std::function<void(std::size_t)> progress,
                    bool keepValues = true);
    void operator()(const DataField& field) {
        // The common field, a decimal number without spaces, groups or a "," (as the general reader would
        // read it, and no longer than it takes), goes straight to the conversion; every other field goes
        // the general way.
        if (base_ != 0 || field.overlong || field.text.size() >= kLongestDecimalField ||
            !FastDecimal(field.text, value_))
            value_ = ReadGeneral(field);
        Take(value_);
    }

private:
    // The longest decimal field the general reader takes, plus one.
    static constexpr std::size_t kLongestDecimalField = 128;
    static bool FastDecimal(std::string_view text, double& v) {
        const char* end = text.data() + text.size();
        const auto [stop, ec] = std::from_chars(text.data(), end, v, std::chars_format::general);
        // Infinity and "nan" are words, no numbers of a data file; a negative zero reads as 0.
        if (ec != std::errc() || stop != end || !std::isfinite(v)) return false;
        if (v == 0) v = 0;
        return true;
    }
    double ReadGeneral(const DataField& field);
    void Take(double v) {
        if (keep_) out_.values.push_back(v);
        if (out_.count == 0) {
            out_.smallest = v;
            out_.largest = v;
        }
        out_.smallest = v < out_.smallest ? v : out_.smallest;
        out_.largest = v > out_.largest ? v : out_.largest;
        ++out_.count;
        if (progress_ && (out_.count & 0xFFFF) == 0) Progress();
    }
    void Progress();

    DataFileValues& out_;
    bool keep_;
    int base_; // the base of a notation of whole numbers, 0 for decimal values
    std::string notation_;
    std::function<void(std::size_t)> progress_;
    std::chrono::steady_clock::time_point last_;
    double value_ = 0; // the value being read
};

// Reads every value of content.
DataFileValues ReadDataValues(std::string_view content, const DataSeparator& separator,
                              std::string_view notation, std::size_t expected,
                              const std::function<void(std::size_t)>& progress);

// Sorts for the maximum (ascending: the maximum ends up last) or the minimum (descending: the minimum
// ends up last). The order is the one of the comparison of the numbers: equal numbers (0 and -0 among
// them) are equal, whichever comes first, and the sequence is the one any correct sort gives.
void SortDataValues(std::span<double> values, bool forMaximum);
inline void SortDataValues(std::vector<double>& values, bool forMaximum) {
    SortDataValues(std::span<double>(values), forMaximum);
}

// The text that ends every value of a rewritten file: the platform's line end for a line-break
// separator, else the separator's text.
std::string DataValueTerminator(const DataSeparator& separator);

// A 64-bit value in the general format: at most 15 significant digits, trailing zeros dropped, no
// exponent unless the magnitude is 10^15 or more or below 10^-5 («1.5E20», «1E-6»), "." as the point.
std::string GeneralText64(double v);
// The same text written at `out`, which has room for kGeneralText64Bytes; returns its end.
inline constexpr std::size_t kGeneralText64Bytes = 32;
char* GeneralText64To(double v, char* out);

// ---- The scanner's inline part ----

template <typename F> void DataFieldScanner::End(std::string_view tail, F&& f) {
    if (partial_.length == 0) {
        std::size_t b = 0;
        std::size_t e = tail.size();
        while (b < e && IsBlank(tail[b]))
            ++b;
        while (e > b && IsBlank(tail[e - 1]))
            --e;
        if (b == e) return;
        const std::string_view field = tail.substr(b, e - b);
        if (field.size() > maxField_) {
            f(DataField{field.substr(0, maxField_), true});
        } else {
            f(DataField{field, false});
        }
        return;
    }
    Add(tail);
    const std::string_view text(partial_.text);
    if (partial_.content > maxField_) {
        f(DataField{text.substr(0, maxField_), true});
    } else {
        f(DataField{text.substr(0, partial_.content), false});
    }
    partial_.text.clear();
    partial_.length = 0;
    partial_.content = 0;
}

template <typename F> std::size_t DataFieldScanner::Scan(std::string_view bytes, bool atEnd, F&& f) {
    std::size_t pos = 0;
    const std::size_t n = bytes.size();
    if (!started_) {
        if (n < 3 && !atEnd) return 0;
        started_ = true;
        if (n >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    }
    if (separator_.lineBreak) {
        const char* const e = bytes.data() + n;
        const char* p = bytes.data() + pos;
        // The next LF and the next CR, each looked for once for every one there is.
        auto next = [e](const char* from, char c) {
            const void* hit = std::memchr(from, c, static_cast<std::size_t>(e - from));
            return hit ? static_cast<const char*>(hit) : e;
        };
        const char* lf = p < e ? next(p, '\n') : e;
        const char* cr = p < e ? next(p, '\r') : e;
        bool carried = partial_.length != 0;
        std::size_t lines = 0;
        while (p < e) {
            if (lf < p) lf = next(p, '\n');
            if (cr < p) cr = next(p, '\r');
            const char* const at = lf < cr ? lf : cr;
            if (at == e) {
                Add(std::string_view(p, static_cast<std::size_t>(e - p)));
                p = e;
                break;
            }
            const auto length = static_cast<std::size_t>(at - p);
            // The common line, a value with no blanks around it, goes straight on.
            if (!carried && length - 1 < maxField_ && p[0] != ' ' && p[0] != '\t' && at[-1] != ' ' &&
                at[-1] != '\t') {
                f(DataField{std::string_view(p, length), false});
            } else {
                End(std::string_view(p, length), f);
                carried = false;
            }
            ++lines;
            p = at + 1;
        }
        separators_ += lines;
        if (atEnd) End({}, f);
        return n;
    }
    const std::string_view sep = separator_.text;
    const std::size_t k = sep.size();
    for (;;) {
        std::size_t at = std::string_view::npos;
        if (k == 1) {
            const void* hit = pos < n ? std::memchr(bytes.data() + pos, sep[0], n - pos) : nullptr;
            if (hit) at = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data());
        } else {
            at = bytes.find(sep, pos);
        }
        if (at == std::string_view::npos) {
            // A separator may begin in the last k - 1 bytes: they wait for the next piece.
            const std::size_t keep = atEnd ? 0 : (n - pos < k - 1 ? n - pos : k - 1);
            Add(bytes.substr(pos, n - keep - pos));
            pos = n - keep;
            break;
        }
        End(bytes.substr(pos, at - pos), f);
        ++separators_;
        pos = at + k;
    }
    if (atEnd) End({}, f);
    return pos;
}

template <typename Read, typename F>
void ScanDataPieces(DataFieldScanner& scanner, Read&& read, F&& f, std::size_t pieceBytes) {
    std::string buffer(pieceBytes + scanner.MaxCarry(), '\0');
    std::size_t have = 0;
    for (;;) {
        const std::size_t got = read(buffer.data() + have, pieceBytes);
        have += got;
        const bool atEnd = got == 0;
        const std::size_t taken = scanner.Scan(std::string_view(buffer.data(), have), atEnd, f);
        if (atEnd) return;
        std::memmove(buffer.data(), buffer.data() + taken, have - taken);
        have -= taken;
    }
}

} // namespace zorvik
