/*
 * Converts one line of a calculation file to a record and back, and splits paths into folder and
 * file name. Writing closes each of the sixteen fields with a bar and escapes nothing, so a bar
 * inside a text comes back as an extra field. Reading therefore splits first and uses the surplus
 * to decide where the value ends and the note begins. No state is kept between calls, and damage
 * is reported through the returned RecordParse or an empty optional. Lines should be classified
 * before they are parsed: a header line given to ParseCalcRecord has no closed field and counts as
 * truncated.
 */
#include "document/calc_file_format.h"
#include "engine/code_kind.h"
#include "engine/utf8.h"

#include <charconv>
#include <filesystem>
#include <limits>
#include <vector>

namespace zorvik {

namespace {

constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

bool IsPathSeparator(char c) {
    return c == '/' || c == kSeparator;
}

// The pieces are views into `line`, so its text must outlive them. Empty fields are kept: "a||b"
// gives "a" and "".
std::vector<std::string_view> SplitFields(std::string_view line) {
    // Field n is the text between the (n-1)-th and the n-th "|"; text after the last "|" is no field.
    std::vector<std::string_view> fields;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '|') {
            fields.push_back(line.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    return fields;
}

// Puts back the bars that SplitFields took out, for the half-open range from `from` to `to`. Empty
// pieces survive: "a" and "" give "a|".
std::string Join(const std::vector<std::string_view>& fields, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) text += '|';
        text += fields[i];
    }
    return text;
}

} // namespace

std::string FormatCalcRecord(const CalcRecord& r) {
    std::string line;
    // The bar follows the last field too. SplitFields counts only closed fields, so without it a
    // written record would read back as fifteen fields and be truncated.
    auto add = [&line](std::string_view field) {
        line += field;
        line += '|';
    };
    add(r.number);
    add(r.opLabel);
    add(r.indexText);
    add(std::to_string(r.indexLeft));
    add(std::to_string(r.indexTop));
    add(r.powerText);
    add(std::to_string(r.powerLeft));
    add(std::to_string(r.powerTop));
    add(r.notationText);
    add(r.value);
    add(r.note);
    add(std::to_string(r.linkedLine));
    add(std::to_string(r.sourceLine));
    add(r.opCode);
    add(r.notation);
    add(r.marked ? "true" : "false");
    return line;
}

std::optional<int> ParseCalcInteger(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string_view digits = text;
    bool negative = false;
    // The sign is taken off by hand because from_chars accepts no "+". Only one is removed, so
    // "+5" reads as 5 and "+-5" fails the digit check.
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    long long value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number too long even for long long is refused here instead of wrapping.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (negative) value = -value;
    // The wider type lets the sign be applied before the range check: -2147483648 passes, while
    // 2147483648 is refused.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

RecordParse ParseCalcRecord(std::string_view line) {
    RecordParse parse;
    std::vector<std::string_view> fields = SplitFields(line);
    // This check must precede the subtraction for `extra`, which is unsigned and would wrap with
    // fewer than sixteen fields.
    if (fields.size() < static_cast<std::size_t>(kCalcRecordFieldCount)) {
        parse.fault = RecordFault::Truncated;
        return parse;
    }
    // A text holding "|" gives extra fields: the value and the note share them (fields 10 and 11).
    const std::size_t extra = fields.size() - kCalcRecordFieldCount;
    // Fields from 11 up skip the surplus. With 18 pieces `extra` is 2, so field 12 is fields[13]
    // and field 16 is fields[17], the last one.
    auto field = [&](int n) -> std::string_view { // 1-based, as the file's table counts
        return n <= 10 ? fields[static_cast<std::size_t>(n - 1)]
                       : fields[static_cast<std::size_t>(n - 1) + extra];
    };
    CalcRecord& r = parse.record;
    // A field that is applied must hold a number in range; one that is not applied (the position of an
    // empty label) is kept when it reads and otherwise ignored.
    auto number = [&](int n, int& out, int lowest, int highest, bool applied = true) {
        if (parse.fault != RecordFault::None) return;
        std::optional<int> value = ParseCalcInteger(field(n));
        if (!value || *value < lowest || *value > highest) {
            if (!applied) return;
            parse.fault = RecordFault::BadNumber;
            parse.field = n;
            return;
        }
        out = *value;
    };
    constexpr int kIntMin = std::numeric_limits<int>::min();
    constexpr int kIntMax = std::numeric_limits<int>::max();

    r.number = field(1);
    r.opLabel = field(2);
    r.indexText = field(3);
    number(4, r.indexLeft, kIntMin, kIntMax, !r.indexText.empty());
    number(5, r.indexTop, kIntMin, kIntMax, !r.indexText.empty());
    r.powerText = field(6);
    number(7, r.powerLeft, kIntMin, kIntMax, !r.powerText.empty());
    number(8, r.powerTop, kIntMin, kIntMax, !r.powerText.empty());
    r.notationText = field(9);
    // The operation code, found from the right, decides who gets the surplus bars. With the pieces
    // "A", "B" and "n" in the middle, a header gets the title "A|B" and the note "n"; any other
    // line gets the value "A" and the note "B|n".
    if (extra == 0) {
        r.value = field(10);
        r.note = fields[10];
    } else if (fields[13 + extra] == kCodeHeader) {
        // A header's title is free text: it keeps every piece but the last, which is the note.
        r.value = Join(fields, 9, 10 + extra);
        r.note = fields[10 + extra];
    } else {
        // A number's value holds no bar: the note keeps every piece after it.
        r.value = field(10);
        r.note = Join(fields, 10, 11 + extra);
    }
    int linked = 0;
    int source = 0;
    // The range is checked while the number is still an int, so the casts to 16 bits below cannot
    // drop bits.
    number(12, linked, 0, std::numeric_limits<std::uint16_t>::max());
    number(13, source, 0, std::numeric_limits<std::uint16_t>::max());
    r.linkedLine = static_cast<std::uint16_t>(linked);
    r.sourceLine = static_cast<std::uint16_t>(source);
    r.opCode = CutToBytes(field(14), kMaxCodeBytes);
    r.notation = CutToBytes(field(15), kMaxCodeBytes);
    r.marked = field(16) == "true";
    return parse;
}

// The bar is tested first and ends the search. A line with neither bar nor marker also counts as a
// record, so that ParseCalcRecord reports it as truncated.
CalcLineKind ClassifyCalcLine(std::string_view line) {
    if (line.find('|') != std::string_view::npos) return CalcLineKind::Record;
    if (line.find(kCountMarker) != std::string_view::npos) return CalcLineKind::Count;
    if (line.find(kRoundMarker) != std::string_view::npos) return CalcLineKind::Round;
    if (line.find(kStartMarker) != std::string_view::npos) return CalcLineKind::Start;
    return CalcLineKind::Record;
}

// The text is not trimmed: "start-> 3" gives " 3", which ParseCalcInteger refuses. Without a ">"
// the result is empty, which it refuses as well.
std::string HeaderValue(std::string_view line) {
    std::size_t at = line.find('>');
    return at == std::string_view::npos ? std::string() : std::string(line.substr(at + 1));
}

std::string CutToBytes(std::string_view text, std::size_t bytes) {
    return std::string(CutUtf8(text, bytes));
}

std::string FolderOfPath(std::string_view path) {
    // The counter stays one above the index it looks at, so the unsigned value can end at 0
    // without wrapping. "/a/b.txt" gives "/a/".
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsPathSeparator(path[i - 1])) return std::string(path.substr(0, i));
    }
    return {};
}

// Takes exactly what FolderOfPath leaves, so the two results joined give the whole path again. A
// path ending in a separator has an empty file name.
std::string FileNameOfPath(std::string_view path) {
    return std::string(path.substr(FolderOfPath(path).size()));
}

std::string NormalizeDataFolder(std::string_view folder) {
    std::string text(folder);
    // An empty folder stays empty: a separator added to it would turn "no folder" into the root.
    if (!text.empty() && !IsPathSeparator(text.back())) text += kSeparator;
    return text;
}

} // namespace zorvik
