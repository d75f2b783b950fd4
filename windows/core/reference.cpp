/*
 * Supplies the texts, colours and bounds of two information windows. Two AboutLines overloads
 * gather a heading, a name and a version, from built-in bytes or language texts, and pass them to
 * the third, which cuts the name and adds the year. The built-in bytes go through UnscrambleText
 * on each use. The content-sized rectangles start from the fixed ones and only grow.
 */
#include "windows/core/reference.h"

#include "config/core/lang.h"

#include <algorithm>

namespace zorvik {

namespace {

constexpr std::array<ReferenceRow, kReferenceRowCount> kRows{{
    {"ref_lb0", "Начало и конец блока - ", "ref_lab0", "это либо пустая строка, либо заголовок"},
    {"ref_lb1", "На цифровой клавиатуре символы (/ * - +) - ", "ref_lab1", "суть арифметические операции"},
    {"ref_lb2", "Ctrl+Insert - ", "ref_lab2", "вставка строки внутри блока"},
    {"ref_lb3", "Ctrl+клавиша вправо - ", "ref_lab3", "удаление строки внутри блока"},
    {"ref_lb4", "Ctrl+Цифры на циф. клавиатуре (0,1,6,7,8) - ", "ref_lab4",
     "двоичное,10-ное,16-ное,7-ное, 8-ное счисления"},
    {"ref_lb5", "Ctrl+клавиша с символом \"г\" или \"р\") - ", "ref_lab5",
     "соответственно градусная,радианная мера"},
    {"ref_lb6", "Функциональная клавиша F5 - ", "ref_lab6", "вызов панели операций"},
    {"ref_lb7", "Символ разделитель градусной меры и даты -", "ref_lab7", "\" ` \""},
    {"ref_lb8", "Функциональная клавиша F4 - ", "ref_lab8", "очистка строки."},
    {"", "", "", ""},
}};

constexpr std::array<std::array<int, 3>, kAboutLineCount> kAboutColours{{
    {71, 24, 150},
    {165, 77, 0},
    {165, 77, 15},
    {165, 77, 50},
    {165, 0, 15},
    {0, 105, 56},
}};

// The maker's texts as the program keeps them (ScrambleText of "Zorvik расчётный лист",
// "Версия 1.0.0" and "2026").
constexpr unsigned char kMakerName[] = {
    0x26, 0x18, 0x00, 0x1b, 0x01, 0x08, 0x7e, 0x88, 0xd4, 0x9f, 0xfa, 0x94, 0xc1, 0xea, 0xb1, 0xe0, 0xbd,
    0xf6, 0xa0, 0xcd, 0xa5, 0xc2, 0x85, 0xd9, 0xbd, 0xdf, 0x2a, 0x4e, 0x20, 0x53, 0x37, 0x60, 0x0d, 0x55};
constexpr unsigned char kVersion[] = {0xac, 0xe5, 0xa2, 0xd8, 0xb9, 0xe3, 0x8f, 0xd8, 0x84,
                                      0xf7, 0x9b, 0xca, 0x60, 0x0a, 0x18, 0x01, 0x02, 0x17};
constexpr unsigned char kYear[] = {0x4e, 0x47, 0x40, 0x5b};

// Each byte is combined with a key that steps through the text, so that the texts do not stand in
// the program as plain bytes.
unsigned char KeyAt(size_t i) {
    // The key depends only on the byte's position: 0x7C at 0, 0x77 at 1. The cast keeps the low
    // eight bits, so the sequence repeats after 256 bytes. A change to this formula makes the byte
    // arrays above unreadable until they are generated again.
    return static_cast<unsigned char>(0x7F ^ (i * 5 + 3));
}

// N comes from the array type, so the arrays need no terminator and a zero byte would not cut the
// text short.
template <size_t N> std::string FromBytes(const unsigned char (&bytes)[N]) {
    return UnscrambleText(std::string_view(reinterpret_cast<const char*>(bytes), N));
}

} // namespace

const std::array<ReferenceRow, kReferenceRowCount>& ReferenceRows() {
    return kRows;
}

int ReferenceFontSize(bool yesMash, int editUp) {
    // Multiplying before dividing keeps the fraction as long as possible: editUp 20 gives 8 + 160
    // / 100 = 9.
    return yesMash ? 8 + (editUp * 8) / 100 : 8;
}

int ReferenceLineHeight(int fontSize, int pixelsPerInch) {
    // The division drops the remainder: size 8 at 96 pixels per inch gives 768 / 72 = 10.
    return fontSize * pixelsPerInch / 72;
}

InfoRect ReferenceWindowRect(int mainLeft, int mainTop, int lineHeight) {
    return {mainLeft - 315, mainTop, 300, 22 * lineHeight};
}

InfoRect AboutWindowRect(int mainLeft, int mainTop, int mainWidth) {
    return {mainLeft + mainWidth + 15, mainTop, 123, 105};
}

InfoRect ReferenceWindowRect(int mainLeft, int mainTop, int lineHeight, int contentWidth, int contentHeight) {
    InfoRect rect = ReferenceWindowRect(mainLeft, mainTop, lineHeight);
    rect.width = std::max(rect.width, contentWidth);
    rect.height = std::max(rect.height, contentHeight);
    // The left edge is computed again from the final width, otherwise a wider window would run
    // into the main one. A width of 340 puts it at mainLeft - 355.
    rect.left = mainLeft - 15 - rect.width;
    return rect;
}

InfoRect AboutWindowRect(int mainLeft, int mainTop, int mainWidth, int contentWidth, int contentHeight) {
    InfoRect rect = AboutWindowRect(mainLeft, mainTop, mainWidth);
    // This window lies to the right of the main one, so it can widen without moving its left edge.
    rect.width = std::max(rect.width, contentWidth);
    rect.height = std::max(rect.height, contentHeight);
    return rect;
}

std::string ScrambleText(std::string_view text) {
    std::string out(text);
    // The work is done byte by byte, so the length stays the same and a multibyte character is
    // scrambled in pieces.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ KeyAt(i));
    return out;
}

std::string UnscrambleText(std::string_view text) {
    // XOR with the same key a second time restores the byte, so one routine serves both
    // directions.
    return ScrambleText(text);
}

std::array<std::string, kAboutLineCount> AboutLines() {
    return AboutLines("Явил миру", FromBytes(kMakerName), FromBytes(kVersion));
}

std::array<std::string, kAboutLineCount> AboutLines(const LangTexts& texts) {
    const std::string& name = texts.Get("about_name");
    const std::string& version = texts.Get("about_version");
    // An empty language text falls back to the built-in one; the heading has no such fallback.
    return AboutLines(texts.Get("about_lb0"), name.empty() ? FromBytes(kMakerName) : name,
                      version.empty() ? FromBytes(kVersion) : version);
}

std::array<std::string, kAboutLineCount> AboutLines(const std::string& heading, const std::string& name,
                                                    const std::string& version) {
    std::array<std::string, kAboutLineCount> lines;
    lines[0] = heading;
    // "A B C D" becomes "A", "B" and "C D". A name with one word fills only lines[1] and leaves
    // the next two empty.
    const size_t first = name.find(' ');
    const size_t second = first == std::string::npos ? std::string::npos : name.find(' ', first + 1);
    lines[1] = name.substr(0, first);
    if (first != std::string::npos)
        lines[2] =
            name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos) lines[3] = name.substr(second + 1);
    lines[4] = version;
    // The year is taken from the built-in bytes whichever overload was called.
    lines[5] = FromBytes(kYear);
    return lines;
}

const std::array<std::array<int, 3>, kAboutLineCount>& AboutColours() {
    return kAboutColours;
}

} // namespace zorvik
