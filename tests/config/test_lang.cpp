/*
 * Checks the table of interface texts, the rules for storing one, and the way from the bytes of a
 * language file to a stored text. A line is split at its first ":=", its Windows-1251 bytes become
 * UTF-8, and the text is stored under its key, cut to a byte limit if the key is bounded. The
 * tests take these steps singly, then together on whole files. A new LangTexts holds the built-in
 * texts, so a refused line shows as a default that still stands. The last group covers the repair
 * of faulty UTF-8.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "config/core/host.h"
#include "config/core/lang.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace {

using zorvik::LangTexts;
using zorvik::testing_support::TempFolder;

using zorvik::testing_support::RecordingHost;

// Judges the byte pattern alone: the lead byte gives the length, and the bytes after it must look
// like 10xxxxxx. It only answers yes or no, unlike zorvik::ValidUtf8, which returns a repaired
// text.
bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80             ? 1
                        : (c & 0xE0) == 0xC0 ? 2
                        : (c & 0xF0) == 0xE0 ? 3
                        : (c & 0xF8) == 0xF0 ? 4
                                             : 0;
        // A length of 0 means a byte that cannot begin a character. The second test must come
        // before the loop below, which reads up to s[i + n - 1]: a lone "\xD0" asks for 2 bytes
        // where 1 is left.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

// Counts the bytes that are not continuation bytes, one for each character in valid UTF-8: "Яa" is
// 3 bytes and gives 2.
std::size_t CountCodePoints(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// ---- The table ----

TEST(LangTable, HoldsTheFirstTextsTheExportTextsTheLaterTextsAndTheUndoTextsAsUniqueAsciiKeys) {
    // The four groups stand in this order, 303 texts in all. The first two fill indexes 0 to 213,
    // so the two checks below pin the border between the second group and the third. Adding a text
    // means changing these numbers.
    ASSERT_EQ(LangTexts::Count(), 207u + 7u + 85u + 4u);
    EXPECT_EQ(LangTexts::Entry(213).key, "ref_lab7");
    EXPECT_EQ(LangTexts::Entry(214).key, "lang_code");
    std::set<std::string_view> keys;
    for (std::size_t i = 0; i < LangTexts::Count(); ++i) {
        const auto& entry = LangTexts::Entry(i);
        EXPECT_TRUE(keys.insert(entry.key).second) << "duplicate key " << entry.key;
        for (char c : entry.key)
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << entry.key;
        // Looking up a key must lead back to its own index, or Set and Get could not be trusted to
        // reach the entry meant.
        EXPECT_EQ(LangTexts::IndexOf(entry.key), i) << entry.key;
    }
}

TEST(LangTable, MessagesPromptsAndReferenceAreUnboundedEverythingElseBounded) {
    // Unbounded keys that none of the three prefixes below would catch.
    const std::set<std::string_view> prompts = {"yes_but", "no_but", "x_lb", "y_lb"};
    int unbounded = 0;
    for (std::size_t i = 0; i < LangTexts::Count(); ++i) {
        const auto& entry = LangTexts::Entry(i);
        // "ref_lb" and "ref_lab" are both needed: "ref_lab7" does not begin with "ref_lb".
        const bool expectUnbounded = entry.key.starts_with("soob_") || entry.key.starts_with("ref_lb") ||
                                     entry.key.starts_with("ref_lab") || prompts.count(entry.key) != 0;
        EXPECT_EQ(entry.bounded, !expectUnbounded) << entry.key;
        unbounded += !entry.bounded;
    }
    // 72 unbounded texts: the 4 prompts and 68 keys found by prefix. The other 231 are bounded, so
    // a new text changes this sum only if it is unbounded.
    EXPECT_EQ(unbounded, 4 + 13 + 16 + 39);
}

TEST(LangTable, EveryDefaultIsNonEmptyValidUtf8AndFitsItsBound) {
    for (std::size_t i = 0; i < LangTexts::Count(); ++i) {
        const auto& entry = LangTexts::Entry(i);
        // The maker's two texts of About are empty by default: the program's own texts stand then.
        if (entry.key != "about_name" && entry.key != "about_version") {
            EXPECT_FALSE(entry.defaultText.empty()) << entry.key;
        }
        EXPECT_TRUE(ValidUtf8(entry.defaultText)) << entry.key;
        if (entry.bounded) {
            // The limit is in bytes, so a default of Cyrillic letters alone may have at most 50 of
            // them.
            EXPECT_LE(entry.defaultText.size(), zorvik::kBoundedTextBytes) << entry.key;
        }
    }
}

TEST(LangTable, KeysAreCaseSensitive) {
    EXPECT_TRUE(LangTexts::IsKnown("x_St_hint"));
    // Differs from the known key only in the "s", which is enough to make it unknown.
    EXPECT_FALSE(LangTexts::IsKnown("x_st_hint"));
    EXPECT_FALSE(LangTexts::IsKnown("MAIN_CAPTION"));
    EXPECT_FALSE(LangTexts::IsKnown(""));
}

struct DefaultCase {
    const char* key;
    const char* text;
};

class LangDefault : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(LangDefault, IsTheQuotedText) {
    LangTexts texts;
    // Nothing was set or loaded before this call, so Get gives the built-in text.
    EXPECT_EQ(texts.Get(GetParam().key), GetParam().text);
}

// The key also serves as the test name, which must be unique within the suite, so each key can
// stand here only once.
INSTANTIATE_TEST_SUITE_P(
    Quoted, LangDefault,
    ::testing::Values(
        DefaultCase{"main_caption", "Калькулятор"}, DefaultCase{"tform5_cap", "Настройка"},
        DefaultCase{"write_as_sub", "Записать расчёт как..."}, DefaultCase{"x_lb", "Укажите х - "},
        DefaultCase{"soob_close", "Данные изменены!Сохранить изволите?Или ну их.(нет это-ну их)."},
        DefaultCase{"soob_ins", "Операция не возможна!Последняя строка не пустая!"},
        DefaultCase{"butplusp_hint", "Слож. с пред. результатом"},
        DefaultCase{"trig_hint", "Триг. указатель(простые или arc-функции и т.д.)."},
        DefaultCase{"field_num_hint", "Число полей ввода <= 333."}, DefaultCase{"set_box_colu1", "Нумерации"},
        DefaultCase{"set_box_colu5", "Ввода-отметка"}, DefaultCase{"set_lb1_char", "Cимвол раздел.-"},
        DefaultCase{"ref_lb5", "Ctrl+клавиша с символом \"г\" или \"р\") - "},
        DefaultCase{"ref_lab7", "\" ` \""},
        DefaultCase{"ref_lb7", "Символ разделитель градусной меры и даты -"},
        DefaultCase{"soob_lb_save", "Расчёт сохранён."}, DefaultCase{"primbut_hint", "Панель пояснений"},
        DefaultCase{"lang_code", "ru"}, DefaultCase{"ask_yes_but", "Да...!"},
        DefaultCase{"ask_cap", "Вопрос"}, DefaultCase{"tform7_cap", "Коротко о главном"},
        DefaultCase{"fun_page1", "Мат. операции"}, DefaultCase{"set_nosep", "Х"},
        DefaultCase{"calc_filter", "Текстовые файлы|*.txt|Все файлы|*.*"},
        DefaultCase{"ref_lab8", "очистка строки."}, DefaultCase{"soob_err_other", "Не распознанная ошибка"}),
    [](const auto& info) { return std::string(info.param.key); });

// ---- Set and the cut of bounded texts ----

TEST(LangSet, UnknownKeyStoresNothing) {
    LangTexts texts;
    EXPECT_FALSE(texts.Set("no_such_key", "x"));
    // Get answers an unknown key with an empty text. A known key can hold an empty text too, so
    // only IsKnown or the result of Set tells the two apart.
    EXPECT_EQ(texts.Get("no_such_key"), "");
}

struct CutCase {
    const char* name;
    std::string key;
    std::string value;
    std::string expected;
};

class LangCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(LangCut, BoundedTextsEndOnACharacterBoundary) {
    LangTexts texts;
    // Stops the case if the key is refused, as the checks below would then compare an empty text.
    ASSERT_TRUE(texts.Set(GetParam().key, GetParam().value));
    const std::string& stored = texts.Get(GetParam().key);
    EXPECT_EQ(stored, GetParam().expected);
    EXPECT_TRUE(ValidUtf8(stored));
}

// The count is of repeats, not bytes: Repeat("Я", 50) is 100 bytes and Repeat("€", 33) is 99.
std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

// A cut goes back to the last whole character within 100 bytes. "a" and 60 letters make 121 bytes;
// byte 100 is the first half of the 50th letter, so "a" and 49 letters stay, 99 bytes. With
// three-byte characters 33 fit in 99 bytes, as the 34th would end at 102. Unbounded keys keep the
// full length, and an empty value is stored as it is.
INSTANTIATE_TEST_SUITE_P(
    Texts, LangCut,
    ::testing::Values(
        CutCase{"SixtyCyrillicLettersKeepFifty", "tform5_cap", Repeat("Я", 60), Repeat("Я", 50)},
        CutCase{"OddAsciiPrefixDropsTheSplitLetter", "tform5_cap", "a" + Repeat("Я", 60),
                "a" + Repeat("Я", 49)},
        CutCase{"ExactlyHundredAsciiBytesStay", "main_caption", std::string(100, 'x'), std::string(100, 'x')},
        CutCase{"HundredAndOneAsciiBytesLoseOne", "main_caption", std::string(101, 'x'),
                std::string(100, 'x')},
        CutCase{"ThreeByteCharactersAcrossTheLimit", "main_caption", Repeat("€", 40), Repeat("€", 33)},
        CutCase{"UnboundedMessageKeepsEverything", "soob_data", Repeat("Я", 300), Repeat("Я", 300)},
        CutCase{"UnboundedReferenceKeepsEverything", "ref_lab3", std::string(500, 'r'),
                std::string(500, 'r')},
        CutCase{"EmptyText", "main_caption", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Windows-1251 ----

struct Cp1251Case {
    const char* name;
    std::string input;
    std::string expected;
};

class Cp1251 : public ::testing::TestWithParam<Cp1251Case> {};

TEST_P(Cp1251, ConvertsToUtf8) {
    EXPECT_EQ(zorvik::Cp1251ToUtf8(GetParam().input), GetParam().expected);
}

// Byte 0x98 has no character in Windows-1251 and becomes U+FFFD, so the conversion has a result
// for it as well. The last case gives its length of 4 because a string built from the bare literal
// would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Cp1251,
    ::testing::Values(Cp1251Case{"AsciiUnchanged", "main_caption:=Calc 1|2", "main_caption:=Calc 1|2"},
                      Cp1251Case{"CapitalA", "\xC0", "А"}, Cp1251Case{"SmallYa", "\xFF", "я"},
                      Cp1251Case{"CapitalYo", "\xA8", "Ё"}, Cp1251Case{"SmallYo", "\xB8", "ё"},
                      Cp1251Case{"Word", "\xCF\xF0\xE8\xEC\xE5\xF7\xE0\xED\xE8\xE5", "Примечание"},
                      Cp1251Case{"EuroSign", "\x88", "€"}, Cp1251Case{"EmDash", "\x97", "—"},
                      Cp1251Case{"NumeroSign", "\xB9", "№"}, Cp1251Case{"NoBreakSpace", "\xA0", "\u00A0"},
                      Cp1251Case{"UkrainianGhe", "\xA5\xB4", "Ґґ"},
                      Cp1251Case{"UnassignedByteIsReplacementCharacter", "\x98", "\uFFFD"},
                      Cp1251Case{"ControlBytesStay", std::string("a\0b\x01", 4), std::string("a\0b\x01", 4)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cp1251Table, EveryHighByteGivesValidUtf8OfOneCharacter) {
    for (int b = 0x80; b <= 0xFF; ++b) {
        std::string in(1, static_cast<char>(b));
        std::string out = zorvik::Cp1251ToUtf8(in);
        EXPECT_TRUE(ValidUtf8(out)) << b;
        EXPECT_EQ(CountCodePoints(out), 1u) << b;
        // One byte would mean that a high byte had turned into ASCII. The unassigned 0x98 passes
        // too: U+FFFD is one character of 3 bytes.
        EXPECT_GE(out.size(), 2u) << b;
    }
    // The 64 letters from 0xC0 run through А … я in order.
    for (int b = 0xC0; b <= 0xFF; ++b) {
        std::string out = zorvik::Cp1251ToUtf8(std::string(1, static_cast<char>(b)));
        // Guards the decoding below, which reads out[1] and holds only for two-byte characters.
        ASSERT_EQ(out.size(), 2u);
        // Joins the low 5 bits of the lead byte and the low 6 of the next. For 0xC0 the output is
        // D0 90, and (0x10 << 6) | 0x10 is 0x410, the letter А; 0xFF gives D1 8F, which is 0x44F,
        // я.
        const int cp =
            ((static_cast<unsigned char>(out[0]) & 0x1F) << 6) | (static_cast<unsigned char>(out[1]) & 0x3F);
        EXPECT_EQ(cp, 0x410 + (b - 0xC0));
    }
}

// ---- ApplyLanguageLine ----

struct LineCase {
    const char* name;
    std::string line;
    // What ApplyLanguageLine must return: whether the line had a marker and a known key.
    bool stored;
    // For a refused line this names a key whose built-in text must have survived.
    std::string key;      // the key to look at afterwards
    std::string expected; // its text afterwards
};

class LanguageLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(LanguageLine, SplitsAtTheFirstMarkerWithoutTrimming) {
    LangTexts texts;
    EXPECT_EQ(zorvik::ApplyLanguageLine(texts, GetParam().line), GetParam().stored);
    EXPECT_EQ(texts.Get(GetParam().key), GetParam().expected);
}

// Spaces count on both sides of the marker: before it they spoil the key, after it they belong to
// the value. The limit applies after the conversion: 60 bytes of 0xDF would pass as they are, but
// they become 120 bytes of UTF-8 and are cut to 50 letters. Lines with a NUL are built with a
// length, since the bare literal would end there: "main_caption:=Calc", the NUL and "ulator" make
// 25 bytes.
INSTANTIATE_TEST_SUITE_P(
    Lines, LanguageLine,
    ::testing::Values(
        LineCase{"AsciiValue", "main_caption:=Calculator", true, "main_caption", "Calculator"},
        LineCase{"EmptyValue", "main_caption:=", true, "main_caption", ""},
        LineCase{"SpaceAfterMarkerBelongsToTheValue", "main_caption:= Calc", true, "main_caption", " Calc"},
        LineCase{"SpaceBeforeMarkerSetsNothing", "main_caption :=Calc", false, "main_caption", "Калькулятор"},
        LineCase{"FurtherMarkersStayInTheValue", "soob_clear:=a:=b:=", true, "soob_clear", "a:=b:="},
        LineCase{"NoMarker", "main_caption=Calc", false, "main_caption", "Калькулятор"},
        LineCase{"EmptyLine", "", false, "main_caption", "Калькулятор"},
        LineCase{"OnlyMarker", ":=", false, "main_caption", "Калькулятор"},
        LineCase{"UnknownKey", "Main_Caption:=Calc", false, "main_caption", "Калькулятор"},
        LineCase{"Cp1251Value", "tform5_cap:=\xCF\xE0\xF0\xE0\xEC\xE5\xF2\xF0\xFB", true, "tform5_cap",
                 "Параметры"},
        LineCase{"UnboundedLongValue", "soob_data:=" + std::string(250, 'z'), true, "soob_data",
                 std::string(250, 'z')},
        LineCase{"BoundedCp1251ValueCutAtFiftyLetters", "but01_hint:=" + std::string(60, '\xDF'), true,
                 "but01_hint", Repeat("Я", 50)},
        LineCase{"TrailingCarriageReturnIsPartOfTheValue", "x_lb:=x\r", true, "x_lb", "x\r"},
        // A NUL would end a caption where it stands: it is dropped and the rest of the text stays.
        LineCase{"NulIsDropped", std::string("main_caption:=Calc\0ulator", 25), true, "main_caption",
                 "Calculator"},
        LineCase{"NulInTheKeyIsDropped", std::string("main_\0caption:=Calc", 20), true, "main_caption",
                 "Calc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageLine, LaterLineForTheSameKeyWins) {
    LangTexts texts;
    zorvik::ApplyLanguageLine(texts, "tform2_cap:=one");
    zorvik::ApplyLanguageLine(texts, "tform2_cap:=two");
    EXPECT_EQ(texts.Get("tform2_cap"), "two");
}

TEST(LanguageLine, ArbitraryBytesNeverBreakUtf8) {
    // Every byte value in key, marker and value positions: the stored texts stay valid UTF-8.
    LangTexts texts;
    for (int b = 0; b < 256; ++b) {
        std::string line = "main_caption:=";
        // 37 is odd, so the 70 values in a line are all different, and over the 256 rounds each
        // place takes every byte value. The key stays intact, so each round does store a text.
        for (int k = 0; k < 70; ++k)
            line += static_cast<char>((b + k * 37) & 0xFF);
        zorvik::ApplyLanguageLine(texts, line);
        EXPECT_TRUE(ValidUtf8(texts.Get("main_caption"))) << b;
        // A converted byte can grow to 2 or 3 bytes, so the 70 bytes of a value can pass the limit
        // and need the cut.
        EXPECT_LE(texts.Get("main_caption").size(), zorvik::kBoundedTextBytes);
    }
}

// ---- LoadLanguage ----

const std::string kData = ZORVIK_TEST_DATA;

TEST(LoadLanguage, Windows1251FileReplacesTextsByKey) {
    LangTexts texts;
    RecordingHost host;
    zorvik::LoadLanguage(texts, kData, "lang_cp1251.txt", host);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(texts.Get("tform5_cap"), "Параметры");
    EXPECT_EQ(texts.Get("main_caption"), "Калькулятор-2"); // the later of two lines
    EXPECT_EQ(texts.Get("soob_data"), "Всё записано: ok");
    // This is the built-in text, so the line in the file changed nothing.
    EXPECT_EQ(texts.Get("mnu_oper"), "Данные"); // space before ":=": not the key
    EXPECT_EQ(texts.Get("set_sub"), " Пробел после знака");
    EXPECT_EQ(texts.Get("soob_clear"), "a:=b");
    EXPECT_EQ(texts.Get("ref_lb2"), "Ctrl+Insert — вставка");
    // The cut at 100 bytes holds for texts from a file just as it does for Set.
    EXPECT_EQ(texts.Get("but01_hint"), Repeat("Я", 50));
    EXPECT_EQ(texts.Get("tform2_cap"), "Примечание"); // untouched
}

TEST(LoadLanguage, Utf8FileIsReadAsWindows1251AndGarbled) {
    LangTexts texts;
    RecordingHost host;
    zorvik::LoadLanguage(texts, kData, "lang_utf8.txt", host);
    // Each UTF-8 byte is taken for a letter of its own, so the 9 letters of "Параметры", 18 bytes,
    // become 18 characters. П is D0 9F and turns into "Рџ". The loader does not detect the
    // encoding: a language file must be in Windows-1251 or plain ASCII.
    EXPECT_EQ(texts.Get("tform5_cap"), "РџР°СЂР°РјРµС‚СЂС‹");
}

TEST(LoadLanguage, AnyLineEndAndAMissingLastLineEnd) {
    LangTexts texts;
    RecordingHost host;
    zorvik::LoadLanguage(texts, kData, "lang_mixed_ends.txt", host);
    // The loader has to remove the line ends itself, because ApplyLanguageLine keeps a trailing
    // "\r" as part of the value. One left over would make these comparisons fail.
    EXPECT_EQ(texts.Get("tform2_cap"), "Заметки");
    EXPECT_EQ(texts.Get("tform3_cap"), "Функции");
    EXPECT_EQ(texts.Get("tform4_cap"), "Число");
    EXPECT_EQ(texts.Get("tform6_cap"), "Найти");
}

struct SilentCase {
    const char* name;
    std::string nameLang;
};

class LoadLanguageSilent : public ::testing::TestWithParam<SilentCase> {};

TEST_P(LoadLanguageSilent, KeepsTheBuiltInTextsWithoutAMessage) {
    LangTexts texts;
    RecordingHost host;
    zorvik::LoadLanguage(texts, kData, GetParam().nameLang, host);
    EXPECT_TRUE(host.messages.empty());
    // lang_cp1251.txt sets this key to "Параметры", so the built-in text shows that the names
    // leading to that file through a folder were refused, not read.
    EXPECT_EQ(texts.Get("tform5_cap"), "Настройка");
}

// A missing file is as silent as an empty name; only a file that is there and cannot be read
// brings a message, as the next test shows.
INSTANTIATE_TEST_SUITE_P(Names, LoadLanguageSilent,
                         ::testing::Values(SilentCase{"Empty", ""}, SilentCase{"X", "X"},
                                           SilentCase{"MissingFile", "no_such_language.txt"},
                                           SilentCase{"NameWithAFolderPart", "../data/lang_cp1251.txt"},
                                           SilentCase{"AbsolutePath", kData + "/lang_cp1251.txt"},
                                           SilentCase{"BackslashFolder", "sub\\lang.txt"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadLanguage, ReadErrorIsReportedOnceAndKeepsTheBuiltInTexts) {
    // A folder under the language file's name cannot be read as a file.
    const TempFolder folder("zorvik-lang");
    std::filesystem::create_directories(folder.Root() / "lang.txt");
    LangTexts texts;
    RecordingHost host;
    zorvik::LoadLanguage(texts, folder.Folder(), "lang.txt", host);
    // Must stop the test on failure, as messages[0] is read next.
    ASSERT_EQ(host.messages.size(), 1u);
    // The same text as code 5, which the errno mapping gives for EISDIR.
    EXPECT_EQ(host.messages[0], "Отказано в доступе.");
    EXPECT_EQ(texts.Get("tform5_cap"), "Настройка");
}

// ---- ValidUtf8 ----

struct Utf8Case {
    const char* name;
    std::string text;
    std::string expected;
};

class Utf8Repair : public ::testing::TestWithParam<Utf8Case> {};

// Here the repaired text itself is compared, so both the number and the places of the replacements
// count.
TEST_P(Utf8Repair, ReplacesEveryFaultByOneReplacementCharacter) {
    EXPECT_EQ(zorvik::ValidUtf8(GetParam().text), GetParam().expected);
}

// U+FFFD written as its three UTF-8 bytes.
const std::string kFffd = "\xEF\xBF\xBD";

// A character cut short counts as one fault: E2 82 could still have become a whole character and
// gives one replacement. Where the second byte already rules out a valid character, each byte is a
// fault of its own: E0 80 AF gives three, F4 90 80 80 four. The "b" after "\x80" stands in a
// separate literal because a hex escape takes in every hex digit that follows it.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Repair,
    ::testing::Values(Utf8Case{"AsciiAndNulStay", std::string("a\0b", 3), std::string("a\0b", 3)},
                      Utf8Case{"WholeCharactersStay", "ж€𝄞", "ж€𝄞"},
                      Utf8Case{"Windows1251Byte", "\xCF\xF0\xE8", kFffd + kFffd + kFffd},
                      Utf8Case{"LoneContinuation",
                               "a\x80"
                               "b",
                               "a" + kFffd + "b"},
                      Utf8Case{"CutAtTheEnd", "a\xE2\x82", "a" + kFffd},
                      Utf8Case{"CutBeforeAnotherCharacter", "\xE2\x82ж", kFffd + "ж"},
                      Utf8Case{"OverlongForm", "\xC0\xAF", kFffd + kFffd},
                      Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", kFffd + kFffd + kFffd},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
                      Utf8Case{"BeyondTheLastCodePoint", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
                      Utf8Case{"InvalidLead", "\xFF\xFE", kFffd + kFffd}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
