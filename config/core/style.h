// Fonts and colours as plain data, the way the settings file stores them.
//
// A colour is a 32-bit Windows COLORREF, 0x00BBGGRR: red in the low byte, then green, then blue. The
// settings file writes a colour as its standard identifier ("clRed") when it has one, otherwise as "$"
// followed by eight hexadecimal digits ("$00FFCCCA" is red 202, green 204, blue 255).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvik {

using Colour = std::uint32_t;

constexpr Colour RgbColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<Colour>(red) | (static_cast<Colour>(green) << 8) | (static_cast<Colour>(blue) << 16);
}
constexpr std::uint8_t RedOf(Colour c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GreenOf(Colour c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(Colour c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

// The standard colour identifiers and their values.
struct ColourName {
    std::string_view name;
    Colour value;
};
extern const ColourName kColourNames[20];

// "clRed" for 0x000000FF; nothing for a colour without an identifier.
std::optional<std::string_view> ColourIdentifier(Colour colour);
// The identifier when the colour has one, otherwise "$" and eight upper-case hexadecimal digits.
std::string ColourToText(Colour colour);
// Reads a colour identifier (exact spelling), "$" with one to eight hexadecimal digits, or a decimal
// integer in the range of a signed or unsigned 32-bit value. Anything else gives nothing.
std::optional<Colour> ParseColourText(std::string_view text);

// Bits of FontSpec::style; the style is their sum.
enum FontStyleBit : int { kFontBold = 1, kFontItalic = 2, kFontUnderline = 4, kFontStrikeOut = 8 };

// Windows character sets (the numbers the settings file stores).
constexpr int kDefaultCharset = 1;
constexpr int kRussianCharset = 204;

// A font of a sheet column. `height` is the toolkit's height (negative: pixel height of the characters);
// `size` is in points. When both are given the size decides; the height is kept only so that the file
// reads back as it was written.
struct FontSpec {
    std::string name;
    int charset = kDefaultCharset;
    std::int32_t colour = 0; // signed COLORREF as the file stores it
    int height = 0;
    int size = 0;
    int style = 0; // sum of FontStyleBit

    bool Bold() const { return (style & kFontBold) != 0; }
    bool Italic() const { return (style & kFontItalic) != 0; }
    bool Underline() const { return (style & kFontUnderline) != 0; }
    bool StrikeOut() const { return (style & kFontStrikeOut) != 0; }
    // The size in points: `size` when set, otherwise derived from the height (its absolute value, in
    // pixels) at 96 pixels per inch.
    int PointSize() const;

    bool operator==(const FontSpec&) const = default;
};

} // namespace zorvik
