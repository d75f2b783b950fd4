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

    // The number of entries and the built-in table in its order.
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

// Language files are looked up in several folders (the user's own data folder first, then the
// program's), each listing its files in its own "langf.txt".

// The same load from the first of `folders` that holds a file of that name.
void LoadLanguage(LangTexts& texts, const std::vector<std::string>& folders, std::string_view nameLang,
                  Host& host);
// The folder of the first of `folders` that holds the language file `nameLang`, or nothing (also for a
// name that is not a plain file name).
std::optional<std::string> FindLanguageFolder(const std::vector<std::string>& folders,
                                              std::string_view nameLang);
// The names the "langf.txt" of every folder lists, folder by folder in the order given; a name listed
// twice is kept once, where it first stands. A missing or unreadable list adds nothing.
std::vector<std::string> ListLanguageFiles(const std::vector<std::string>& folders);
// The language a language file declares in its lang_code line ("en"); empty when it declares none or
// cannot be read.
std::string LanguageCodeOfFile(const std::string& path);
// Whether a language code ("en", "en_US") fits a desktop language ("en-US", "en"): the same tag, or the
// same language before the region. Case does not matter.
bool LanguageCodeMatches(std::string_view code, std::string_view desktopLanguage);
// The language file for a user who has chosen none: the first listed file whose lang_code fits the
// first of the desktop's languages. Empty (the built-in Russian texts) when there is no desktop
// language, when it is Russian, C or POSIX, or when no listed file fits.
std::string DesktopLanguageFile(const std::vector<std::string>& folders,
                                const std::vector<std::string>& desktopLanguages);

} // namespace zorvik
