// The delimited-field reader: GetField, CountSeparators, FindSeparator and the separator forms.
#include "engine/notation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvik {
namespace {

// Fields are numbered from 1; n = 0 is a legal request with an empty answer.
struct FieldCase {
    const char* name;
    const char* text;
    const char* separator;
    int n;
    const char* expected;
};
// GoogleTest prints a failing parameter through this operator; without it the struct would appear
// as raw bytes. It has to stay in the namespace of the struct to be found.
std::ostream& operator<<(std::ostream& os, const FieldCase& c) {
    return os << c.name;
}

class GetFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(GetFieldTest, ReturnsTheField) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(GetField(c.text, c.separator, c.n), c.expected);
}

// Unlike the data file's splitting, empty fields count here: field 2 of "a||c" is "". A text
// without the separator is returned whole for whatever n is asked. A 13-byte separator is cut to
// its first 12 bytes, so in "a1234567890123b" the "3" is left over and field 2 is "3b".
const std::vector<FieldCase> kFields = {
    {"First", "a|b|c", "|", 1, "a"},
    {"Middle", "a|b|c", "|", 2, "b"},
    {"Last", "a|b|c", "|", 3, "c"},
    {"BeyondTheLastIsEmpty", "a|b|c", "|", 4, ""},
    {"NoSeparatorGivesWholeTextForAnyN", "abc", "|", 2, "abc"},
    {"EmptyTextGivesEmptyField", "", "|", 1, ""},
    {"TrailingSeparatorGivesEmptyLastField", "a|b|", "|", 3, ""},
    {"EmptyMiddleField", "a||c", "|", 2, ""},
    {"LeadingSeparator", "|x", "|", 1, ""},
    {"ZeroIsEmpty", "a|b", "|", 0, ""},
    {"DegreeMinutes", "30`15", "`", 2, "15"},
    {"DegreeSecondsMissing", "30`15", "`", 3, ""},
    {"LongSeparator", "1<>2<>3", "<>", 2, "2"},
    {"EmptySeparatorIsSpace", "5 3 9", "", 3, "9"},
    {"CrLfNotation", "5\r\n3\r\n9", "#13#10", 2, "3"},
    {"CrLfNotationLastField", "5\r\n3\r\n9", "#13#10", 3, "9"},
    {"CrNotation", "5\r3\r9", "#13", 3, "9"},
    {"CrLfInsideLongerSetting", "5\r\n3", "x#13#10x", 2, "3"},
    {"SeparatorCutToTwelveBytes", "a1234567890123b", "1234567890123", 2, "3b"},
    {"MultibyteSeparator", "1Х2", "Х", 2, "2"},
};

INSTANTIATE_TEST_SUITE_P(Cases, GetFieldTest, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return std::string(info.param.name); });

// findFrom and found are positions counted from 1, which leaves 0 free to mean that nothing was
// found.
struct CountCase {
    const char* name;
    const char* separator;
    const char* text;
    int count;
    int findFrom;
    int found;
};
std::ostream& operator<<(std::ostream& os, const CountCase& c) {
    return os << c.name;
}

class SeparatorSearch : public ::testing::TestWithParam<CountCase> {};

TEST_P(SeparatorSearch, CountsAndFinds) {
    const CountCase& c = GetParam();
    EXPECT_EQ(CountSeparators(c.separator, c.text), c.count);
    EXPECT_EQ(FindSeparator(c.separator, c.text, c.findFrom), c.found);
}

// After a match the count goes on behind it: "aaaaa" holds "aa" at 1 and 3, and the last "a" is
// too short for a third. In "1\r\n2\r\n3" a search from 3 starts at the "\n" of the first break
// and finds the next break at 5.
const std::vector<CountCase> kCounts = {
    {"Bars", "|", "a|b|c", 2, 1, 2},
    {"FindFromAfterFirst", "|", "a|b|c", 2, 3, 4},
    {"FindAtTheGivenPosition", "|", "a|b|c", 2, 2, 2},
    {"NoneFound", "|", "abc", 0, 1, 0},
    {"FromBeyondTheEnd", "|", "a|b", 1, 9, 0},
    {"EmptyText", "|", "", 0, 1, 0},
    {"MatchesDoNotOverlap", "aa", "aaaaa", 2, 1, 1},
    {"LineBreakCountsOnce", "#13#10", "1\r\n2\r\n3", 2, 3, 5},
    {"SpaceForEmptySetting", "", "1 2", 1, 1, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, SeparatorSearch, ::testing::ValuesIn(kCounts),
                         [](const auto& info) { return std::string(info.param.name); });

// The seven Cyrillic letters take 14 bytes; the cut at 12 leaves six whole letters.
TEST(NormaliseSeparator, NamesTheLineBreaksAndTheSpace) {
    EXPECT_EQ(NormaliseSeparator("#13#10"), "\r\n");
    EXPECT_EQ(NormaliseSeparator("#13"), "\r");
    EXPECT_EQ(NormaliseSeparator(""), " ");
    EXPECT_EQ(NormaliseSeparator(";"), ";");
    // Cut at 12 bytes, never inside a UTF-8 character.
    EXPECT_EQ(NormaliseSeparator("ХХХХХХХ"), "ХХХХХХ");
}

// 40000 separators exceed 32767, the largest signed 16-bit number, where the count stops. GetField
// must not rely on that count, or field 40001 would be out of reach.
TEST(CountSeparators, SaturatesInsteadOfWrapping) {
    std::string text;
    for (int k = 0; k < 40000; ++k)
        text += "1;";
    EXPECT_EQ(CountSeparators(";", text), 32767);
    // The fields themselves are all reachable.
    EXPECT_EQ(GetField(text + "7", ";", 40001), "7");
    EXPECT_EQ(GetField(text, ";", 39000), "1");
}

} // namespace
} // namespace zorvik
