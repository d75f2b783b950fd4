/*
 * Turns colours into the text the settings file holds and back, and works out a font's size in
 * points. Both directions go through one table of identifiers, with a hexadecimal form for the
 * other colours, so what ColourToText writes is read back by ParseColourText as the same value.
 */
#include "config/core/style.h"

#include <charconv>
#include <cstdio>

namespace zorvik {

const ColourName kColourNames[20] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
};

std::optional<std::string_view> ColourIdentifier(Colour colour) {
    for (const auto& entry : kColourNames) {
        if (entry.value == colour) return entry.name;
    }
    return std::nullopt;
}

std::string ColourToText(Colour colour) {
    if (auto name = ColourIdentifier(colour)) return std::string(*name);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "$%08X", static_cast<unsigned>(colour));
    return buffer;
}

std::optional<Colour> ParseColourText(std::string_view text) {
    for (const auto& entry : kColourNames) {
        if (entry.name == text) return entry.value;
    }
    if (text.empty()) return std::nullopt;
    if (text[0] == '$') {
        std::string_view digits = text.substr(1);
        if (digits.empty() || digits.size() > 8) return std::nullopt;
        std::uint32_t value = 0;
        // from_chars takes no sign for an unsigned value and stops at the first foreign character,
        // so the check of `end` is what rejects "$12G".
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        return value;
    }
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* last = text.data() + text.size();
    if (*begin == '+') ++begin;
    if (begin == last || *begin == '+') return std::nullopt;
    auto [end, ec] = std::from_chars(begin, last, value, 10);
    if (ec != std::errc() || end != last) return std::nullopt;
    if (value < INT32_MIN || value > static_cast<std::int64_t>(UINT32_MAX)) return std::nullopt;
    // A negative number wraps to its 32-bit pattern: -1 becomes 0xFFFFFFFF.
    return static_cast<Colour>(static_cast<std::uint32_t>(value));
}

int FontSpec::PointSize() const {
    if (size != 0) return size;
    // Widened before the sign changes, since the lowest int has no positive counterpart.
    const long long pixels = height < 0 ? -static_cast<long long>(height) : height;
    // Adding half the divisor rounds to the nearest point: height -13 gives (936 + 48) / 96 = 10.
    return static_cast<int>((pixels * 72 + 48) / 96);
}

} // namespace zorvik
