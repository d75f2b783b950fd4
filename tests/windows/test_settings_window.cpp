/*
 * Checks the decisions behind the settings window by calling functions on plain values. Most rules
 * are tables of cases: a parameterised test takes one row, calls the function with the row's
 * inputs and compares the result with the row's expectations. Fixed lists, column data and the
 * language list parser are compared directly. The last test joins two sides: it feeds the shipped
 * English language file line by line into a text table, then walks the key table to find what is
 * missing or untranslated.
 */
#include "windows/core/settings_form.h"

#include <gtest/gtest.h>

#include <ostream>

#include <set>

namespace {

using zorvik::LimitField;

struct EnableCase {
    const char* name;
    bool controlLen, lenWidth;
    bool maxlen, point;
};

// Test names and failure messages show the case by its name.
void PrintTo(const EnableCase& c, std::ostream* os) {
    *os << c.name;
}

class LimitEnabling : public ::testing::TestWithParam<EnableCase> {};

TEST_P(LimitEnabling, FieldsFollowTheTwoCheckBoxes) {
    const auto state = zorvik::LimitFieldsEnabled(GetParam().controlLen, GetParam().lenWidth);
    EXPECT_EQ(state.maxlenEnabled, GetParam().maxlen);
    EXPECT_EQ(state.pointEnabled, GetParam().point);
}

// The first check box governs both fields, and the second takes maxlen away again. With both on,
// maxlen is expected off and point on; the second box alone enables nothing.
INSTANTIATE_TEST_SUITE_P(Rules, LimitEnabling,
                         ::testing::Values(EnableCase{"ControlOff", false, false, false, false},
                                           EnableCase{"ControlOffWidthOn", false, true, false, false},
                                           EnableCase{"ControlOn", true, false, true, true},
                                           EnableCase{"ControlOnWidthOn", true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LimitCase {
    const char* name;
    LimitField field;
    const char* text;
    char32_t typed;
    const char* other;
    bool accepted;
    // Zero means that no limit was broken. It also goes with a refused key, as in NonDigitDropped,
    // so accepted and limit have to be checked separately.
    int limit;
};

// Test names and failure messages show the case by its name.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class LimitKeys : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitKeys, SumOfBothFieldsIsCheckedAgainstTheLimit) {
    const LimitCase& c = GetParam();
    const auto check = zorvik::CheckLimitKey(c.field, c.text, c.typed, c.other);
    EXPECT_EQ(check.accepted, c.accepted);
    EXPECT_EQ(check.limit, c.limit);
    EXPECT_EQ(check.message, c.limit ? zorvik::LimitMessage(c.limit) : "");
}

// The typed digit is appended before the sum is formed: "2" and 7 give 27, which equals the limit
// and passes, while "2" and 8 give 28 and fail. In the point field "1" and 0 give 10, and 10 + 16
// = 26 exceeds 25. A first digit passes even where 9 + 20 = 29, and so does backspace although 12
// + 20 = 32.
INSTANTIATE_TEST_SUITE_P(
    Rules, LimitKeys,
    ::testing::Values(
        // 15 + 20 > 27.
        LimitCase{"FifteenPlusTwentyRefused", LimitField::MaxLen, "1", U'5', "20", false, 27},
        LimitCase{"FirstDigitNeverRefused", LimitField::MaxLen, "", U'9', "20", true, 0},
        LimitCase{"WithinTheLimit", LimitField::MaxLen, "1", U'6', "0", true, 0},
        LimitCase{"ExactlyTheLimit", LimitField::MaxLen, "2", U'7', "", true, 0},
        LimitCase{"OtherEmptyNotAdded", LimitField::MaxLen, "2", U'8', "", false, 27},
        LimitCase{"PointLimitIsTwentyFive", LimitField::Point, "1", U'0', "16", false, 25},
        LimitCase{"PointWithinLimit", LimitField::Point, "0", U'9', "16", true, 0},
        LimitCase{"LongTextUsesFirstThreeCharacters", LimitField::Point, "0001", U'0', "", true, 0},
        LimitCase{"NonDigitDropped", LimitField::MaxLen, "1", U'x', "", false, 0},
        LimitCase{"BackspacePasses", LimitField::MaxLen, "12", 8, "20", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsLists, TheLimitMessageEndsWithItsMark) {
    EXPECT_EQ(zorvik::LimitMessage(27), "Число символов не более 27!, ");
}

TEST(SettingsLists, ColumnsMapToTheirFontsAndColourKeys) {
    const auto& columns = zorvik::SheetColumns();
    EXPECT_EQ(zorvik::ColumnFontKey(columns[0].font), "font_num");
    EXPECT_EQ(zorvik::ColumnFontKey(columns[1].font), "font_func");
    // The marked operation column shares the operation column's font.
    EXPECT_EQ(zorvik::ColumnFontKey(columns[2].font), "font_func");
    EXPECT_EQ(zorvik::ColumnFontKey(columns[3].font), "font_vvod");
    EXPECT_EQ(zorvik::ColumnFontKey(columns[4].font), "font_vvod");
    EXPECT_EQ(columns[0].colourKey, "color_norm_num");
    EXPECT_EQ(columns[1].colourKey, "color_norm_func");
    EXPECT_EQ(columns[2].colourKey, "color_sel_func");
    EXPECT_EQ(columns[3].colourKey, "color_norm_vvod");
    EXPECT_EQ(columns[4].colourKey, "color_sel_vvod");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(columns[2].defaultColour, (std::array<int, 3>{202, 204, 255}));
    EXPECT_EQ(columns[4].defaultColour, (std::array<int, 3>{176, 208, 255}));
    EXPECT_EQ(columns[1].defaultText, "Функций");
    EXPECT_FALSE(zorvik::ColumnAt(5).has_value());
    EXPECT_FALSE(zorvik::ColumnAt(-1).has_value());
    EXPECT_EQ(*zorvik::ColumnAt(2), zorvik::SheetColumn::FunctionsMark);
}

TEST(SettingsLists, EntriesOfTheFixedLists) {
    EXPECT_EQ(zorvik::NotationEntries()[4], "<16>");
    EXPECT_EQ(zorvik::SeparatorEntries()[1], " ");
    EXPECT_EQ(zorvik::GroupSizeEntries().front(), "2");
    EXPECT_EQ(zorvik::GroupSizeEntries().back(), "8");
    EXPECT_EQ(zorvik::VisibleLinesEntries().size(), 9u);
    EXPECT_EQ(zorvik::VisibleLinesEntries().back(), "32");
    // A blank would be invisible in a list, so it is shown as two underscores.
    EXPECT_EQ(zorvik::SeparatorDisplay(" "), "__");
    EXPECT_EQ(zorvik::SeparatorDisplay("'"), "'");
    EXPECT_EQ(zorvik::SettingsWindowRect(100, 50).top, 90);
}

TEST(LanguageList, LinesOfTheListInFileOrder) {
    // CR LF, a lone CR and a lone LF each end a line, and the pair counts once. The second LF at
    // the end yields no empty entry.
    EXPECT_EQ(zorvik::ParseLanguageList("english.txt\r\ndeutsch.lng\rfr\n\n"),
              (std::vector<std::string>{"english.txt", "deutsch.lng", "fr"}));
    // The literal is split after the byte order mark because a hexadecimal escape takes in every
    // hex digit that follows: joined up, the "e" of "english" would become part of \xBF.
    EXPECT_EQ(zorvik::ParseLanguageList("\xEF\xBB\xBF"
                                        "english.txt\n"),
              (std::vector<std::string>{"english.txt"}));
    EXPECT_TRUE(zorvik::ParseLanguageList("").empty());
}

struct ChoiceCase {
    const char* name;
    std::vector<std::string> listed;
    const char* nameLang;
    size_t entries;
    // Index into the entries with "X" at 0, so the second listed name has index 2; -1 stands for
    // no selection.
    int selected;
    const char* nameAfter;
};

// Test names and failure messages show the case by its name.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, EntriesAndSelection) {
    const auto choice = zorvik::BuildLanguageChoice(GetParam().listed, GetParam().nameLang);
    EXPECT_EQ(choice.entries.size(), GetParam().entries);
    EXPECT_EQ(choice.selected, GetParam().selected);
    EXPECT_EQ(choice.nameLang, GetParam().nameAfter);
    // front() on an empty vector is undefined, and the two NoneListed cases have no entries.
    if (!choice.entries.empty()) {
        EXPECT_EQ(choice.entries.front(), "X");
    }
}

// An empty list gives no entries at all, not even "X", and leaves an empty name empty. With names
// listed, an empty name turns into "X", but an unknown one is kept and merely selects nothing.
INSTANTIATE_TEST_SUITE_P(
    Lists, LanguageChoice,
    ::testing::Values(
        ChoiceCase{"NoneListed", {}, "english.txt", 0, -1, "english.txt"},
        ChoiceCase{"NoneListedNoName", {}, "", 0, -1, ""},
        ChoiceCase{"EmptyNameSelectsX", {"english.txt"}, "", 2, 0, "X"},
        ChoiceCase{"NameSelected", {"a.txt", "english.txt"}, "english.txt", 3, 2, "english.txt"},
        ChoiceCase{"XSelected", {"english.txt"}, "X", 2, 0, "X"},
        ChoiceCase{"UnknownNameSelectsNothing", {"english.txt"}, "gone.txt", 2, -1, "gone.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "config/core/lang.h"
#include "config/core/text_file.h"

namespace {

// The project folder: the test data folder is its tests/data.
std::string ProjectFile(const std::string& relative) {
    // The path must contain "/tests/data" with forward slashes: rfind would otherwise give npos
    // and erase would throw. /work/tests/data becomes /work.
    std::string root = ZORVIK_TEST_DATA;
    root.erase(root.rfind("/tests/data"));
    return root + "/" + relative;
}

// The English language file shipped beside the program: plain ASCII, one line per key, every key of
// the table translated.
TEST(EnglishLanguageFile, TranslatesEveryKeyInAscii) {
    const auto file = zorvik::ReadTextFile(ProjectFile("resources/lang/english.txt"));
    ASSERT_TRUE(file.exists);
    zorvik::LangTexts texts;
    std::set<std::string> keys;
    for (const std::string& line : file.lines) {
        // Read as unsigned, because with a signed char the bytes from 0x80 up are negative and
        // would pass the comparison.
        for (unsigned char c : line)
            EXPECT_LT(c, 0x80) << line;
        EXPECT_TRUE(zorvik::ApplyLanguageLine(texts, line)) << line;
        keys.insert(line.substr(0, line.find(":=")));
    }
    // With distinct table keys, this count and the lookups below together show that the file holds
    // the table's keys and no others.
    EXPECT_EQ(keys.size(), zorvik::LangTexts::Count());
    for (size_t i = 0; i < zorvik::LangTexts::Count(); ++i) {
        const auto& entry = zorvik::LangTexts::Entry(i);
        EXPECT_TRUE(keys.count(std::string(entry.key))) << entry.key;
        // Texts with letters are translated; a few (like "Ctrl+Insert - ") read the same in both.
        const bool cyrillic = std::string(entry.defaultText).find_first_of("\xD0\xD1") != std::string::npos;
        // 0xD0 and 0xD1 are the UTF-8 lead bytes of U+0400 to U+047F, which covers the Russian
        // letters, so finding either byte means Cyrillic text.
        if (cyrillic) {
            EXPECT_NE(texts.At(i), entry.defaultText) << entry.key;
        }
    }
    const auto list = zorvik::ReadTextFile(ProjectFile("resources/lang/langf.txt"));
    ASSERT_TRUE(list.exists);
    EXPECT_EQ(zorvik::ParseLanguageList(list.lines.empty() ? "" : list.lines[0]),
              (std::vector<std::string>{"english.txt"}));
}

} // namespace
