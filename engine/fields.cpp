// The reader of delimited fields: degree values, dates, data files, "|"-separated message texts.
#include "engine/notation.h"
#include "engine/utf8.h"

namespace zorvik {

namespace {

constexpr std::size_t kMaxSeparatorBytes = 12;

// Cuts a literal separator to 12 bytes without breaking a UTF-8 sequence.
std::string CutSeparator(std::string_view separator) {
    return std::string(CutUtf8(separator, kMaxSeparatorBytes));
}

// The separator as counted and searched: "#13" is tested first, so a CR LF separator is counted by its CR
// and a line break counts once.
std::string SearchSeparator(std::string_view separator) {
    if (separator.find("#13") != std::string_view::npos) return "\r";
    if (separator.empty()) return " ";
    return CutSeparator(separator);
}

std::size_t CountAll(std::string_view separator, std::string_view text) {
    const std::string sep = SearchSeparator(separator);
    std::size_t count = 0;
    std::size_t pos = 0;
    while ((pos = text.find(sep, pos)) != std::string_view::npos) {
        ++count;
        pos += sep.size();
    }
    return count;
}

} // namespace

std::string NormaliseSeparator(std::string_view separator) {
    if (separator.find("#13#10") != std::string_view::npos) return "\r\n";
    if (separator.find("#13") != std::string_view::npos) return "\r";
    if (separator.empty()) return " ";
    return CutSeparator(separator);
}

// The count is 16 bits wide; a text with more separators than that counts as 32767 (never negative).
std::int16_t CountSeparators(std::string_view separator, std::string_view text) {
    const std::size_t count = CountAll(separator, text);
    return static_cast<std::int16_t>(count > 32767 ? 32767 : count);
}

int FindSeparator(std::string_view separator, std::string_view text, int from) {
    const std::string sep = SearchSeparator(separator);
    if (from < 1) from = 1;
    if (static_cast<std::size_t>(from) > text.size()) return 0;
    const std::size_t pos = text.find(sep, static_cast<std::size_t>(from - 1));
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

std::string GetField(std::string_view text, std::string_view separator, int n) {
    if (text.empty()) return {};
    const std::size_t count = CountAll(separator, text);
    if (count == 0) return std::string(text);
    if (n < 1 || static_cast<std::size_t>(n) > count + 1) return {};
    const std::string sep = NormaliseSeparator(separator);
    std::size_t start = 0;
    for (int k = 1; k < n; ++k) {
        const std::size_t pos = text.find(sep, start);
        if (pos == std::string_view::npos) return {}; // fewer CR LF pairs than CRs
        start = pos + sep.size();
    }
    const std::size_t end = text.find(sep, start);
    return std::string(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

} // namespace zorvik
