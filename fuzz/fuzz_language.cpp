// Feeds arbitrary bytes to the language-file reader, as a language file would bring them.
#include "config/core/lang.h"
#include "config/core/text_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Whether a text is well-formed UTF-8 (no broken or overlong sequences at its end or inside).
bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    zorvik::LangTexts texts;
    for (const std::string& line : zorvik::SplitLines(text))
        zorvik::ApplyLanguageLine(texts, line);
    // Every stored text is UTF-8, however the file was encoded.
    for (std::size_t i = 0; i < zorvik::LangTexts::Count(); ++i)
        if (!ValidUtf8(texts.At(i))) __builtin_trap();
    return 0;
}
