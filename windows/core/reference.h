// The quick reference and the About window: their rows and texts, the reference's font and size, the
// maker's texts of About (kept scrambled in the program and restored when the window is built).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zorvik {

class LangTexts;

struct ReferenceRow {
    std::string_view keyTextKey; // LangTexts key of the left column; empty for the empty last row
    std::string_view keyText;    // default (or fixed) text
    std::string_view descTextKey;
    std::string_view descText;
};
inline constexpr int kReferenceRowCount = 10;
const std::array<ReferenceRow, kReferenceRowCount>& ReferenceRows();

// Font size 8, or 8 + (edit_up × 8) div 100 (rounding toward zero) when scaling is on.
int ReferenceFontSize(bool yesMash, int editUp);
// h = size × pixels per inch div 72.
int ReferenceLineHeight(int fontSize, int pixelsPerInch);

struct InfoRect {
    int left = 0, top = 0, width = 0, height = 0;
};
// left = main left − 315, top = main top, 300 wide and 22 × h high.
InfoRect ReferenceWindowRect(int mainLeft, int mainTop, int lineHeight);

// The colours of the two columns (red, green, blue).
inline constexpr std::array<int, 3> kReferenceKeyColour{0, 0, 255};
inline constexpr std::array<int, 3> kReferenceDescColour{0, 0, 128};

// About: left = main left + main width + 15, top = main top, 123 × 105.
InfoRect AboutWindowRect(int mainLeft, int mainTop, int mainWidth);

// The same windows sized to hold their content (the width and height their texts need): never smaller
// than above, the reference still 15 pixels to the left of the main window.
InfoRect ReferenceWindowRect(int mainLeft, int mainTop, int lineHeight, int contentWidth, int contentHeight);
InfoRect AboutWindowRect(int mainLeft, int mainTop, int mainWidth, int contentWidth, int contentHeight);
inline constexpr int kAboutLineCount = 6;
// The six lines: "Явил миру", the three parts of the maker's first text (cut at its first and second
// space), and the two further texts.
std::array<std::string, kAboutLineCount> AboutLines();
// The same with the language texts: about_lb0 for the first line; about_name and about_version, when
// not empty, in place of the maker's two texts.
std::array<std::string, kAboutLineCount> AboutLines(const LangTexts& texts);
// The six lines from the heading, the maker's text (cut into three) and the version.
std::array<std::string, kAboutLineCount> AboutLines(const std::string& heading, const std::string& name,
                                                    const std::string& version);
const std::array<std::array<int, 3>, kAboutLineCount>& AboutColours();

// The scrambling of the maker's texts; Unscramble(Scramble(t)) == t.
std::string ScrambleText(std::string_view text);
std::string UnscrambleText(std::string_view text);

} // namespace zorvik
