// The replaceable texts of the program (captions, menu items, hints, settings labels, messages, the
// quick reference), each by its fixed key with a built-in Russian default, and the language file that
// replaces them at start-up.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

class Host;

// At most this many bytes of UTF-8 in a bounded text.
constexpr std::size_t kBoundedTextBytes = 100;

// One entry of the built-in table.
struct LangEntry {
    std::string_view key;
    bool bounded;
    std::string_view defaultText;
};

class LangTexts {
public:
    // Every text starts from its built-in default.
    LangTexts();

    // The number of entries (207) and the built-in table in its order.
    static std::size_t Count();
    static const LangEntry& Entry(std::size_t index);
    // The index of a key (exact, case-sensitive), or nothing.
    static std::optional<std::size_t> IndexOf(std::string_view key);
    static bool IsKnown(std::string_view key) { return IndexOf(key).has_value(); }

    // The text of a key; an empty text for a key that is not in the table.
    const std::string& Get(std::string_view key) const;
    const std::string& At(std::size_t index) const { return texts_[index]; }

    // Stores a text under its key; a bounded text is cut to 100 bytes at the last whole character.
    // Returns false (and stores nothing) for a key that is not in the table.
    bool Set(std::string_view key, std::string_view text);

    // Back to the built-in defaults.
    void Reset();

private:
    std::vector<std::string> texts_;
};

// Cuts a UTF-8 text to at most maxBytes bytes without splitting a character.
std::string_view CutUtf8(std::string_view text, std::size_t maxBytes);

// The text without its NUL bytes.
std::string WithoutNul(std::string_view text);

// The text as valid UTF-8: every byte that is no part of a well-formed sequence (and every cut or
// overlong sequence, surrogate or code point beyond U+10FFFF, each as one fault) becomes U+FFFD.
std::string ValidUtf8(std::string_view text);

// Converts a Windows-1251 text to UTF-8; a text whose bytes are all below 0x80 comes back unchanged.
std::string Cp1251ToUtf8(std::string_view text);

// One line of a language file: converted from Windows-1251, split at the first ":=" into key and value
// (neither trimmed), and stored when the key is known. Returns whether a text was stored.
bool ApplyLanguageLine(LangTexts& texts, std::string_view line);

// Whether a `name_lang` value names a language file to load (neither empty nor "X").
bool LanguageFileNamed(std::string_view nameLang);

// Reads the language file `nameLang` from `folder` (the program's folder) and applies its lines. Nothing
// happens when the name is empty or "X", when it is not a plain file name, or when the file does not
// exist. A read error is reported once through ShowFileError; the lines read before it stay applied.
void LoadLanguage(LangTexts& texts, const std::string& folder, std::string_view nameLang, Host& host);

} // namespace zorvik
