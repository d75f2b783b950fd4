// Language files in the user's folder and the program's, the language a file declares, the file taken
// for the desktop's language, and the texts that a language file now reaches.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/core/file_errors.h"
#include "config/core/lang.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "windows/core/reference.h"
#include "windows/core/settings_form.h"

namespace {

using zorvik::LangTexts;
using zorvik::testing_support::RecordingHost;
using zorvik::testing_support::TempFolder;
using zorvik::testing_support::WriteAll;

// Two language folders as the program has them: the user's, then the program's.
struct Folders {
    TempFolder user{"zorvik-user-lang"};
    TempFolder program{"zorvik-program-lang"};
    // The order is the precedence: the functions under test search the folders from first to last,
    // so the user's must come before the program's.
    std::vector<std::string> Both() const { return {user.Folder(), program.Folder()}; }
};

TEST(LanguageFolders, ListShowsTheUsersFilesFirstAndEachNameOnce) {
    Folders f;
    WriteAll(f.program.Path("langf.txt"), "english.txt\r\ndeutsch.txt\r\n");
    // The user's list starts with a UTF-8 byte order mark and ends in an empty line. The mark must
    // not become part of the name mine.txt, and the empty line must not become an entry. As
    // english.txt is in both lists, it keeps its place from the user's list and is not repeated
    // after it.
    WriteAll(f.user.Path("langf.txt"), "\xEF\xBB\xBFmine.txt\nenglish.txt\n\n");
    EXPECT_EQ(zorvik::ListLanguageFiles(f.Both()),
              (std::vector<std::string>{"mine.txt", "english.txt", "deutsch.txt"}));
    // A folder without a list adds nothing.
    EXPECT_EQ(zorvik::ListLanguageFiles({f.user.Path("none")}), std::vector<std::string>{});
}

TEST(LanguageFolders, TheUsersFileOfTheSameNameWinsAndAFolderPartIsRefused) {
    Folders f;
    WriteAll(f.program.Path("english.txt"), "main_caption:=Program's\r\n");
    WriteAll(f.program.Path("only.txt"), "main_caption:=Only\r\n");
    WriteAll(f.user.Path("english.txt"), "main_caption:=User's\r\n");
    EXPECT_EQ(zorvik::FindLanguageFolder(f.Both(), "english.txt"), f.user.Folder());
    EXPECT_EQ(zorvik::FindLanguageFolder(f.Both(), "only.txt"), f.program.Folder());
    EXPECT_EQ(zorvik::FindLanguageFolder(f.Both(), "missing.txt"), std::nullopt);
    EXPECT_EQ(zorvik::FindLanguageFolder(f.Both(), "../english.txt"), std::nullopt);

    RecordingHost host;
    LangTexts texts;
    zorvik::LoadLanguage(texts, f.Both(), "english.txt", host);
    EXPECT_EQ(texts.Get("main_caption"), "User's");
    zorvik::LoadLanguage(texts, f.Both(), "only.txt", host);
    EXPECT_EQ(texts.Get("main_caption"), "Only");
    // Neither folder has a file named X. Loading it keeps the texts of the language loaded before
    // and shows no message box.
    zorvik::LoadLanguage(texts, f.Both(), "X", host);
    EXPECT_EQ(texts.Get("main_caption"), "Only");
    EXPECT_TRUE(host.messages.empty());
}

// A later lang_code line replaces an earlier one, so de followed by en gives en. A file without
// such a line and a file that does not exist both give an empty code.
TEST(LanguageFolders, AFileDeclaresItsLanguageInItsLastLangCodeLine) {
    TempFolder folder;
    WriteAll(folder.Path("a.txt"), "main_caption:=A\r\nlang_code:=de\r\nlang_code:=en\r\n");
    WriteAll(folder.Path("b.txt"), "main_caption:=B\r\n");
    EXPECT_EQ(zorvik::LanguageCodeOfFile(folder.Path("a.txt")), "en");
    EXPECT_EQ(zorvik::LanguageCodeOfFile(folder.Path("b.txt")), "");
    EXPECT_EQ(zorvik::LanguageCodeOfFile(folder.Path("none.txt")), "");
}

// `code` is what a language file declares and `desktop` is the desktop's language tag. The name
// becomes part of the test's name, so it may hold only characters that GoogleTest accepts there.
struct MatchCase {
    const char* name;
    const char* code;
    const char* desktop;
    bool matches;
};

class LanguageCodeMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(LanguageCodeMatch, SameTagOrSameLanguage) {
    EXPECT_EQ(zorvik::LanguageCodeMatches(GetParam().code, GetParam().desktop), GetParam().matches);
}

// Only the language part decides: en-GB fits en-US because both are en. Letter case, the choice of
// dash or underscore and a code set such as .UTF-8 make no difference. The language part has to be
// equal as a whole, so e does not fit en, and an empty code fits nothing.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageCodeMatch,
                         ::testing::Values(MatchCase{"SameLanguage", "en", "en-US", true},
                                           MatchCase{"SameTag", "pt_BR", "pt-BR", true},
                                           MatchCase{"OtherRegion", "en-GB", "en-US", true},
                                           MatchCase{"CaseAndCodeSet", "EN", "en_US.UTF-8", true},
                                           MatchCase{"OtherLanguage", "de", "en-US", false},
                                           MatchCase{"NoCode", "", "en", false},
                                           MatchCase{"PrefixIsNotALanguage", "e", "en", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// `languages` holds the desktop's languages, the preferred one first; an empty `file` means that
// no language file is chosen.
struct DesktopCase {
    const char* name;
    std::vector<std::string> languages;
    const char* file;
};

class DesktopLanguage : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopLanguage, TheFirstDesktopLanguageChoosesAListedFile) {
    Folders f;
    // Two of the listed files can never be the answer: nocode.txt declares no language, and
    // missing.txt is listed but not written. Neither may stop the search or be returned.
    WriteAll(f.program.Path("langf.txt"), "english.txt\r\ndeutsch.txt\r\nnocode.txt\r\nmissing.txt\r\n");
    WriteAll(f.program.Path("english.txt"), "lang_code:=en\r\n");
    WriteAll(f.program.Path("deutsch.txt"), "lang_code:=de\r\n");
    WriteAll(f.program.Path("nocode.txt"), "main_caption:=?\r\n");
    WriteAll(f.user.Path("langf.txt"), "british.txt\r\n");
    WriteAll(f.user.Path("british.txt"), "lang_code:=en_GB\r\n");
    EXPECT_EQ(zorvik::DesktopLanguageFile(f.Both(), GetParam().languages), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopLanguage,
    ::testing::Values(DesktopCase{"EnglishTakesTheUsersFileFirst", {"en-US", "en"}, "british.txt"},
                      DesktopCase{"German", {"de-DE"}, "deutsch.txt"},
                      DesktopCase{"OnlyTheFirstLanguageCounts", {"fr-FR", "de-DE"}, ""},
                      DesktopCase{"RussianKeepsTheBuiltInTexts", {"ru-RU", "en-US"}, ""},
                      DesktopCase{"CLocale", {"C"}, ""}, DesktopCase{"Posix", {"POSIX"}, ""},
                      DesktopCase{"NoDesktopLanguage", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageTexts, FileErrorsAndTheSettingsLimitFollowTheLanguage) {
    LangTexts texts;
    // While no language text has been set, the calls that take the texts must give the same
    // messages as those without them.
    EXPECT_EQ(zorvik::FileErrorMessage(2, texts), zorvik::FileErrorMessage(2));
    EXPECT_EQ(zorvik::FileErrorMessage(150, texts), zorvik::FileErrorMessage(150));
    EXPECT_EQ(zorvik::FileErrorMessage(7, texts), zorvik::FileErrorMessage(7));
    EXPECT_EQ(zorvik::LimitMessage(27, texts), zorvik::LimitMessage(27));
    texts.Set("soob_err2", "File not found!");
    texts.Set("soob_err_other", "Unknown error");
    texts.Set("soob_maxlen", "At most ");
    EXPECT_EQ(zorvik::FileErrorMessage(2, texts), "File not found!");
    // No text of its own was set for 1002, so the message comes from soob_err_other.
    EXPECT_EQ(zorvik::FileErrorMessage(1002, texts), "Unknown error");
    // The language supplies only the words before the number; the limit and the closing "!, " are
    // added after them.
    EXPECT_EQ(zorvik::LimitMessage(25, texts), "At most 25!, ");
}

TEST(LanguageTexts, AboutTakesItsFirstLineAndTheMakersTextsFromTheLanguage) {
    LangTexts texts;
    // Fresh texts must leave the lines as they are without a language.
    EXPECT_EQ(zorvik::AboutLines(texts), zorvik::AboutLines());
    texts.Set("about_lb0", "Brought to you by");
    texts.Set("about_name", "Zorvik calculation sheet");
    texts.Set("about_version", "Version 1.0.0");
    const auto lines = zorvik::AboutLines(texts);
    EXPECT_EQ(lines[0], "Brought to you by");
    EXPECT_EQ(lines[1], "Zorvik");
    EXPECT_EQ(lines[2], "calculation");
    EXPECT_EQ(lines[3], "sheet");
    EXPECT_EQ(lines[4], "Version 1.0.0");
    EXPECT_EQ(lines[5], "2026");
}

} // namespace

namespace {

TEST(EnglishFile, GivesEveryTextInPlainAsciiAndDeclaresEnglish) {
    const std::string path = std::string(ZORVIK_TEST_DATA) + "/../../resources/lang/english.txt";
    const std::string content = zorvik::testing_support::ReadAll(path);
    // ReadAll gives an empty string for a file it cannot open, so a wrong path stops here with the
    // path shown, not later as a puzzling count of keys.
    ASSERT_FALSE(content.empty()) << path;
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and pass
    // the comparison.
    for (char c : content)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "not ASCII";
    LangTexts texts;
    std::set<std::string> keys;
    std::string line;
    for (char c : content) {
        // Either character ends a line, so CR LF yields an empty second line, which is skipped. A
        // line is handled only at its line break, so the file's last line must end in one to be
        // counted.
        if (c == '\r' || c == '\n') {
            if (!line.empty()) {
                EXPECT_TRUE(zorvik::ApplyLanguageLine(texts, line)) << line;
                // The key is the part before the first ":=". insert reports false in `second` for
                // a key already in the set, which makes a repeated key fail with its line shown.
                EXPECT_TRUE(keys.insert(line.substr(0, line.find(":="))).second) << line;
            }
            line.clear();
        } else {
            line += c;
        }
    }
    // Repeated keys do not enlarge the set, so a text left out of the file makes it smaller than
    // the number of texts the program has.
    EXPECT_EQ(keys.size(), LangTexts::Count());
    EXPECT_EQ(texts.Get("lang_code"), "en");
}

} // namespace
