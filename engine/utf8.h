// UTF-8 as the program's texts hold it (values, codes, notes, file lines): the length of a character from
// its lead byte, counts of characters and cuts that keep characters whole. A byte that leads no sequence
// counts as a character of its own, so any bytes can be stepped through.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace zorvik {

// The length in bytes of the character whose lead byte is `lead` (1 for ASCII and for a byte that leads
// no sequence).
inline std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 6) return 2;
    if ((lead >> 4) == 14) return 3;
    if ((lead >> 3) == 30) return 4;
    return 1;
}

// The length in bytes of the character at byte `i` of `text`, at most what is left of the text.
inline std::size_t Utf8CharLength(std::string_view text, std::size_t i) {
    return std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
}

// The number of characters of `text`.
inline int Utf8CharCount(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); i += Utf8Length(static_cast<unsigned char>(text[i])))
        ++n;
    return n;
}

// The byte offset of character `chars` (0-based) of `text`, the text's size when it has fewer.
inline std::size_t Utf8Offset(std::string_view text, int chars) {
    std::size_t i = 0;
    while (chars > 0 && i < text.size()) {
        i += Utf8Length(static_cast<unsigned char>(text[i]));
        --chars;
    }
    return std::min(i, text.size());
}

// The text cut to at most maxBytes bytes without splitting a character.
inline std::string_view CutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t cut = maxBytes;
    // Step back over continuation bytes so that the cut falls before a lead byte.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

} // namespace zorvik
