/*
 * Holds the program's replaceable texts and overwrites them from a Windows-1251 language file. The
 * texts stand in a vector in the order of kLangTable, so a key found by binary search gives one
 * index that serves both. LoadLanguage passes the file's lines to ApplyLanguageLine, which
 * converts each one, splits it and stores the text through Set. Loading only overlays: a key the
 * file leaves out keeps its current text, so a change from one language to another needs Reset
 * first. The remaining functions search the language folders and choose a file by comparing its
 * lang_code with the desktop language.
 */
#include "config/core/lang.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "config/core/file_errors.h"
#include "config/core/host.h"
#include "config/core/lang_table.h"
#include "config/core/text_file.h"
#include "engine/utf8.h"

namespace zorvik {

namespace {

// Unicode code points of the Windows-1251 bytes 0x80 to 0xFF. 0x98 has no character in the code page
// and becomes U+FFFD.
constexpr char32_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Encodes one code point in one to three bytes. That is enough because the input comes from
// kCp1251High, whose values all lie below 0x10000; there is no four-byte branch. U+0410 gives 0xC0
// | 0x10 and 0x80 | 0x10, the bytes D0 90.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Get returns a reference, so an unknown key needs an empty string that outlives the call.
const std::string kNoText;

// The table's indices ordered by key, for lookups by binary search. Built once, never changed.
const std::vector<std::uint16_t>& IndicesByKey() {
    static const auto indices = [] {
        std::vector<std::uint16_t> order(kLangTableSize);
        for (std::size_t i = 0; i < kLangTableSize; ++i)
            order[i] = static_cast<std::uint16_t>(i);
        std::sort(order.begin(), order.end(),
                  [](std::uint16_t a, std::uint16_t b) { return kLangTable[a].key < kLangTable[b].key; });
        return order;
    }();
    return indices;
}

} // namespace

std::string WithoutNul(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\0') out += c;
    return out;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < n) {
        const unsigned char c = byte(i);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The length of the sequence and the range of its second byte (which rules out overlong forms,
        // surrogates and code points above U+10FFFF).
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        }
        // Counts the leading bytes that fit. For E2 82 41 the lead and 82 fit but 41 does not, so
        // good ends at 2 of 3: one U+FFFD is written, i moves on by 2 and 41 is copied as an
        // ordinary character in the next round.
        std::size_t good = length == 0 ? 0 : 1;
        if (good == 1 && i + 1 < n && byte(i + 1) >= low && byte(i + 1) <= high) {
            good = 2;
            while (good < length && i + good < n && (byte(i + good) & 0xC0) == 0x80)
                ++good;
        }
        if (length != 0 && good == length) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // The longest start of a sequence that could still have been whole counts as one fault.
            out += "\xEF\xBF\xBD";
            // A byte that cannot start a sequence leaves good at 0; the step of at least 1 keeps
            // the loop moving.
            i += std::max<std::size_t>(good, 1);
        }
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test below as
        // ASCII. As unsigned, 0xC0 picks entry 64 of the table, U+0410.
        auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80) {
            out += ch;
        } else {
            AppendUtf8(out, kCp1251High[byte - 0x80]);
        }
    }
    return out;
}

LangTexts::LangTexts() {
    Reset();
}

// Refills the vector in table order, which lookups by index rely on. Clearing destroys the
// strings, so references from Get or At must not be kept across a call.
void LangTexts::Reset() {
    texts_.clear();
    texts_.reserve(kLangTableSize);
    for (std::size_t i = 0; i < kLangTableSize; ++i)
        texts_.emplace_back(kLangTable[i].defaultText);
}

std::size_t LangTexts::Count() {
    return kLangTableSize;
}

const LangEntry& LangTexts::Entry(std::size_t index) {
    return kLangTable[index];
}

std::optional<std::size_t> LangTexts::IndexOf(std::string_view key) {
    const auto& order = IndicesByKey();
    auto it = std::lower_bound(order.begin(), order.end(), key, [](std::uint16_t index, std::string_view k) {
        return kLangTable[index].key < k;
    });
    // std::lower_bound stops at the first key not less than the one sought, which for an unknown
    // key is a larger one or the end.
    if (it != order.end() && kLangTable[*it].key == key) return *it;
    return std::nullopt;
}

const std::string& LangTexts::Get(std::string_view key) const {
    auto index = IndexOf(key);
    return index ? texts_[*index] : kNoText;
}

bool LangTexts::Set(std::string_view key, std::string_view text) {
    auto index = IndexOf(key);
    if (!index) return false;
    if (kLangTable[*index].bounded) text = CutUtf8(text, kBoundedTextBytes);
    texts_[*index] = std::string(text);
    return true;
}

bool ApplyLanguageLine(LangTexts& texts, std::string_view line) {
    // A NUL byte would end a caption early: it is dropped, the rest of the text stays.
    const std::string converted = Cp1251ToUtf8(WithoutNul(line));
    // Only the first ":=" splits, so a text may contain another: "a:=b:=c" gives the key "a" and
    // the text "b:=c".
    const std::size_t at = converted.find(":=");
    if (at == std::string::npos) return false;
    std::string_view view(converted);
    // at + 2 is at most the length of the text, so a known key followed by nothing after ":=" gets
    // an empty text and substr does not throw.
    return texts.Set(view.substr(0, at), view.substr(at + 2));
}

bool LanguageFileNamed(std::string_view nameLang) {
    return !nameLang.empty() && nameLang != "X";
}

namespace {

// A language file lies in one of the language folders: a name with a folder part is not one of ours.
bool PlainFileName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name != "." && name != ".." &&
           name.find('\0') == std::string_view::npos;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// "en_US.UTF-8" and "en-us" alike become "en-us"; the code set and modifier are dropped.
std::string NormalLanguageTag(std::string_view tag) {
    std::string out;
    for (char c : tag) {
        if (c == '.' || c == '@') break;
        out += c == '_' ? '-' : LowerAscii(c);
    }
    return out;
}

std::string PrimaryLanguage(const std::string& tag) {
    return tag.substr(0, tag.find('-'));
}

bool IsFile(const std::string& path) {
    // With an error code passed in, a failed query counts as no file instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

void LoadLanguage(LangTexts& texts, const std::string& folder, std::string_view nameLang, Host& host) {
    if (!LanguageFileNamed(nameLang) || !PlainFileName(nameLang)) return;
    const TextFileContent content = ReadTextFile(JoinPath(folder, nameLang));
    if (!content.exists) return;
    for (const auto& line : content.lines)
        ApplyLanguageLine(texts, line);
    // Reported after the lines are applied, so ShowFileError is given the texts as the readable
    // part of the file left them.
    if (content.error != 0) ShowFileError(content.error, host, texts);
}

void LoadLanguage(LangTexts& texts, const std::vector<std::string>& folders, std::string_view nameLang,
                  Host& host) {
    if (!LanguageFileNamed(nameLang)) return;
    // Only the first folder that holds the file is used; files of the same name in later folders
    // are not merged in.
    if (const auto folder = FindLanguageFolder(folders, nameLang))
        LoadLanguage(texts, *folder, nameLang, host);
}

std::optional<std::string> FindLanguageFolder(const std::vector<std::string>& folders,
                                              std::string_view nameLang) {
    if (!PlainFileName(nameLang)) return std::nullopt;
    for (const std::string& folder : folders)
        if (IsFile(JoinPath(folder, nameLang))) return folder;
    return std::nullopt;
}

std::vector<std::string> ListLanguageFiles(const std::vector<std::string>& folders) {
    std::vector<std::string> names;
    for (const std::string& folder : folders) {
        const TextFileContent list = ReadTextFile(JoinPath(folder, "langf.txt"));
        bool first = true;
        for (std::string name : list.lines) {
            // A byte-order mark left by an editor is not part of the first name.
            if (first && name.rfind("\xEF\xBB\xBF", 0) == 0) name.erase(0, 3);
            first = false;
            if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) continue;
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::string LanguageCodeOfFile(const std::string& path) {
    std::string code;
    for (const std::string& line : ReadTextFile(path).lines) {
        constexpr std::string_view kKey = "lang_code:=";
        // No early exit: a later lang_code line overrides an earlier one, as it does when the file
        // is loaded. The key is plain ASCII, so it can be compared before the conversion.
        if (line.rfind(kKey, 0) == 0) code = Cp1251ToUtf8(std::string_view(line).substr(kKey.size()));
    }
    return code;
}

bool LanguageCodeMatches(std::string_view code, std::string_view desktopLanguage) {
    const std::string a = NormalLanguageTag(code);
    const std::string b = NormalLanguageTag(desktopLanguage);
    // An empty tag fits nothing, so a file without a lang_code is not taken for a match. Otherwise
    // "en_US" and "en-GB" match, since both reduce to "en".
    if (a.empty() || b.empty()) return false;
    return a == b || PrimaryLanguage(a) == PrimaryLanguage(b);
}

std::string DesktopLanguageFile(const std::vector<std::string>& folders,
                                const std::vector<std::string>& desktopLanguages) {
    if (desktopLanguages.empty()) return {};
    const std::string desktop = NormalLanguageTag(desktopLanguages.front());
    const std::string primary = PrimaryLanguage(desktop);
    // An empty result leaves the built-in Russian texts in place. "ru_RU.UTF-8" reduces to "ru"
    // and "C.UTF-8" to "c". Only the first desktop language counts, even when a later one has a
    // file.
    if (primary.empty() || primary == "ru" || primary == "c" || primary == "posix") return {};
    for (const std::string& name : ListLanguageFiles(folders)) {
        // A listed name may have no file, or one in a different folder from its list. Searching
        // all folders again tests the same file LoadLanguage would open. The first fit wins, even
        // if a later file has the exact region.
        const auto folder = FindLanguageFolder(folders, name);
        if (folder && LanguageCodeMatches(LanguageCodeOfFile(JoinPath(*folder, name)), desktop)) return name;
    }
    return {};
}

} // namespace zorvik
