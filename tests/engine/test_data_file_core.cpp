/*
 * Checks the way from a data file's text to numbers and back: content is split into fields, fields
 * are read in a notation, and values are sorted and written as text. A scanner finds the fields
 * and hands them to a reader, which fills a DataFileValues with values, counts and bad fields.
 * Tables fix exact results for single cases. The later tests instead compare a quick way with a
 * slower one that must agree: pieces with the whole content, the sort with an exchange sort, the
 * direct reading with ParseDataValue. Random inputs come from fixed seeds, so a failure repeats.
 */
#include "engine/data_file_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace {

using zorvik::NormaliseDataSeparator;

// Copies each field into a string of its own, so the result does not depend on how long the views
// given to the callback stay valid.
std::vector<std::string> Fields(std::string_view content, std::string_view setting) {
    std::vector<std::string> out;
    zorvik::ForEachDataField(content, NormaliseDataSeparator(setting),
                             [&out](std::string_view f) { out.emplace_back(f); });
    return out;
}

// The setting is kept in its raw form and normalised by the test, so a row also covers that step:
// "" must act as a space and "#13#10" as a line break.
struct FieldCase {
    const char* name;
    const char* content;
    const char* setting;
    std::vector<std::string> expected;
};

class DataFields : public testing::TestWithParam<FieldCase> {};

// CountDataFields must find as many fields as the splitting yields, so a change to the rule for
// empty fields has to reach both.
TEST_P(DataFields, SplitAtTheSeparator) {
    const auto& c = GetParam();
    EXPECT_EQ(Fields(c.content, c.setting), c.expected);
    EXPECT_EQ(zorvik::CountDataFields(c.content, NormaliseDataSeparator(c.setting)), c.expected.size());
}

// Empty fields vanish instead of becoming zeros, so "5;;9" has two values. Blanks around a field
// are dropped but blanks inside stay, as in "1 234". The byte-order mark is a literal of its own
// because a hexadecimal escape takes every hex digit that follows: written together, "\xBF7" would
// be a single escape.
const FieldCase kFieldCases[] = {
    {"Semicolons", "5;3;9\n", ";", {"5", "3", "9"}},
    {"FinalSeparatorAddsNothing", "3;5;9;\r\n", ";", {"3", "5", "9"}},
    {"EmptyFieldsAreNoValues", "5;;9", ";", {"5", "9"}},
    {"LinesWithCrLf", "1\r\n2\r\n3\r\n", "#13#10", {"1", "2", "3"}},
    {"LinesWithLf", "1\n2\n3", "#13#10", {"1", "2", "3"}},
    {"LinesWithCr", "1\r2\r3\r", "#13", {"1", "2", "3"}},
    {"BlankLinesSkipped", "1\n\n 2 \n", "#13#10", {"1", "2"}},
    {"EmptySettingIsASpace", "1F 0A FF\n", "", {"1F", "0A", "FF"}},
    {"RunsOfSpaces", "  1   2 ", "", {"1", "2"}},
    {"LongSeparator", "1<>2<>3", "<>", {"1", "2", "3"}},
    {"GroupsInsideAFieldStay", "1 234;5", ";", {"1 234", "5"}},
    {"ByteOrderMarkIsNoPartOfTheValue",
     "\xEF\xBB\xBF"
     "7;8",
     ";",
     {"7", "8"}},
    {"NothingAtAll", "", ";", {}},
    {"NoSeparator", "42", ";", {"42"}},
};

INSTANTIATE_TEST_SUITE_P(Separators, DataFields, testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty optional stands for a field that is no number in its notation, which is different from
// a field that reads as 0.
struct ValueCase {
    const char* name;
    const char* field;
    const char* notation;
    std::optional<double> expected;
};

class DataValues : public testing::TestWithParam<ValueCase> {};

TEST_P(DataValues, ReadInTheLinesNotation) {
    EXPECT_EQ(zorvik::ParseDataValue(GetParam().field, GetParam().notation), GetParam().expected);
}

// Digit runs longer than a 64-bit number holds: a leading zero must not meet an infinite weight.
const std::string kZerosThenHex = std::string(300, '0') + "1F";
// 300 digits F make a number near 2 to the power 1200, above the double limit of about 2 to the
// power 1024. The result must be a refusal and not infinity.
const std::string kZeroThenManyHex = "0" + std::string(300, 'F');
// This is 2 to the power 1100, beyond the same limit. These strings must stay above the table,
// which keeps their c_str() pointers: objects in one source file are initialised in the order of
// their definition.
const std::string kBinaryBeyondTheRange = "1" + std::string(1100, '0');

// The digits are weighed by the base: "16" in base 7 is 1*7 + 6 = 13, and "777" in base 8 is 7*64
// + 7*8 + 7 = 511. One digit outside the base refuses the whole field, so "012" in binary does not
// give the 1 read so far.
const ValueCase kValueCases[] = {
    {"Decimal", "12.5", "<#10>", 12.5},
    {"DecimalComma", "12,5", "<#10>", 12.5},
    {"Negative", "-3", "<#10>", -3.0},
    {"PlusSign", "+3", "<#10>", 3.0},
    {"Exponent", "1.5E20", "<#10>", 1.5e20},
    {"ExponentialNotation", "1.2345E+4", "<#E>", 12345.0},
    {"GroupsIgnored", "1 234 567", "<#10>", 1234567.0},
    {"Letters", "abc", "<#10>", std::nullopt},
    {"InfinityIsNoNumber", "inf", "<#10>", std::nullopt},
    {"NanIsNoNumber", "nan", "<#10>", std::nullopt},
    {"LoneMinus", "-", "<#10>", std::nullopt},
    {"TwoPoints", "1.2.3", "<#10>", std::nullopt},
    {"BeyondTheRange", "1E400", "<#10>", std::nullopt},
    {"Hexadecimal", "FF", "<#16>", 255.0},
    {"HexadecimalLowerCase", "1f", "<#16>", 31.0},
    {"HexadecimalBadDigit", "FG", "<#16>", std::nullopt},
    {"Binary", "0101", "<#01>", 5.0},
    {"BinaryBadDigit", "012", "<#01>", std::nullopt},
    {"Base7", "16", "<#7>", 13.0},
    {"Octal", "777", "<#8>", 511.0},
    {"OctalBadDigit", "8", "<#8>", std::nullopt},
    {"NegativeZeroIsZero", "-0", "<#10>", 0.0},
    {"ManyLeadingZeros", kZerosThenHex.c_str(), "<#16>", 31.0},
    {"HexadecimalBeyondTheRange", kZeroThenManyHex.c_str(), "<#16>", std::nullopt},
    {"BinaryBeyondTheRange", kBinaryBeyondTheRange.c_str(), "<#01>", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Notations, DataValues, testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A bad field keeps its position as a 0, so the values stay in step with the fields of the file.
// The bad texts are listed in file order.
TEST(ReadDataValues, BadValuesCountAsZeroAndAreCounted) {
    const auto r = zorvik::ReadDataValues("5;abc;9;x", NormaliseDataSeparator(";"), "<#10>", 4, {});
    EXPECT_EQ(std::vector<double>(r.values.begin(), r.values.end()), (std::vector<double>{5, 0, 9, 0}));
    EXPECT_EQ(r.badCount, 2u);
    EXPECT_EQ(r.badFields, (std::vector<std::string>{"abc", "x"}));
}

// The list of bad texts is bounded by kKeptBadFields while badCount goes on, so a file of nothing
// but bad fields cannot fill memory with messages. The count must therefore never be taken from
// the size of the list.
TEST(ReadDataValues, KeepsOnlyTheFirstBadFieldsButCountsAll) {
    std::string content;
    for (int k = 0; k < 1000; ++k)
        content += "bad" + std::to_string(k) + "\n";
    const auto r = zorvik::ReadDataValues(content, NormaliseDataSeparator("#13#10"), "<#10>", 1000, {});
    EXPECT_EQ(r.badCount, 1000u);
    EXPECT_EQ(r.badFields.size(), zorvik::kKeptBadFields);
    EXPECT_EQ(r.badFields.front(), "bad0");
}

// The flag names what ends up last: true sorts ascending and leaves 9 at the back, false sorts
// descending and leaves a zero there. Callers can thus take the wanted extreme from back().
TEST(SortDataValues, MaximumLastOrMinimumLast) {
    std::vector<double> v{5, 3, 9, -0.0, 0};
    zorvik::SortDataValues(v, true);
    EXPECT_EQ(v, (std::vector<double>{-0.0, 0, 3, 5, 9}));
    EXPECT_EQ(v.back(), 9);
    zorvik::SortDataValues(v, false);
    EXPECT_EQ(v.back(), -0.0);
    EXPECT_EQ(v.front(), 9);
}

// Both line-break settings end a value with a single "\n"; other separators are written as their
// own text, the empty setting as the space it stands for.
TEST(DataValueTerminator, LineBreakOrTheSeparatorsText) {
    EXPECT_EQ(zorvik::DataValueTerminator(NormaliseDataSeparator(";")), ";");
    EXPECT_EQ(zorvik::DataValueTerminator(NormaliseDataSeparator("")), " ");
    EXPECT_EQ(zorvik::DataValueTerminator(NormaliseDataSeparator("#13")), "\n");
    EXPECT_EQ(zorvik::DataValueTerminator(NormaliseDataSeparator("#13#10")), "\n");
}

struct GeneralCase {
    const char* name;
    double v;
    const char* expected;
};

class General64 : public testing::TestWithParam<GeneralCase> {};

TEST_P(General64, FifteenDigitsAndTheExponentLimits) {
    EXPECT_EQ(zorvik::GeneralText64(GetParam().v), GetParam().expected);
}

// The choice between plain and exponent form is made on the number after rounding to 15 digits:
// 999999999999999.9 rounds up to 1E15 and so takes the exponent form, while 999999999999999 stays
// plain. At the small end 0.00001 is the last plain power of ten and 0.000001 becomes "1E-6". Both
// zeros give "0", without a sign.
const GeneralCase kGeneralCases[] = {
    {"Whole", 20, "20"},
    {"Fraction", 20.5, "20.5"},
    {"FifteenDigits", 5.0 / 6.0, "0.833333333333333"},
    {"Negative", -1234.5, "-1234.5"},
    {"Zero", 0, "0"},
    {"NegativeZero", -0.0, "0"},
    {"BelowTenToThe15", 999999999999999.0, "999999999999999"},
    {"TenToThe15", 1e15, "1E15"},
    {"RoundsUpToTheExponentForm", 999999999999999.9, "1E15"},
    {"BigWithDigits", 1.5e20, "1.5E20"},
    {"SmallLimit", 0.00001, "0.00001"},
    {"BelowTheSmallLimit", 0.000001, "1E-6"},
    {"SmallWithDigits", -0.0000012345, "-1.2345E-6"},
    {"Tiny", 4.9e-324, "4.94065645841247E-324"},
    {"Huge", 1.7976931348623157e308, "1.79769313486232E308"},
};

INSTANTIATE_TEST_SUITE_P(Format, General64, testing::ValuesIn(kGeneralCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "engine/notation.h"

#include <random>

namespace {

// The data file's fast writer agrees with the notation's general format.
TEST(General64, AgreesWithTheNotationsGeneralFormat) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int k = 0; k < 20000; ++k) {
        // Exponents from -30 to 30 pass the limits of the plain form at both ends, so both layouts
        // occur. ASSERT stops at the first difference instead of reporting thousands.
        const double v = mantissa(random) * std::pow(10.0, exponent(random));
        ASSERT_EQ(zorvik::GeneralText64(v), zorvik::FormatGeneral(v)) << v;
    }
    // Values at or near the two limits, where rounding decides the form and which random values
    // would hardly hit.
    for (double v : {1e15, 999999999999999.9, 0.00001, 0.0000099999999999999, 123456789012345678.0})
        EXPECT_EQ(zorvik::GeneralText64(v), zorvik::FormatGeneral(v)) << v;
}

} // namespace

namespace {

// The same content given in pieces of any size gives the same fields as given whole: separators,
// byte-order marks and overlong fields cut by the end of a piece included.
struct PieceCase {
    const char* name;
    std::string content;
    const char* setting;
};

class DataFieldPieces : public testing::TestWithParam<PieceCase> {};

// Plays a file that is delivered in portions. The fields come back as the result and the scanner's
// count of separators through the pointer, so a caller can compare both for different piece sizes.
std::vector<std::string> ScanInPieces(const std::string& content, const zorvik::DataSeparator& separator,
                                      std::size_t pieceBytes, std::size_t maxField, std::size_t* separators) {
    zorvik::DataFieldScanner scanner(separator, maxField);
    std::size_t at = 0;
    // Gives out at most size bytes, moves on by that amount and returns 0 once the content is used
    // up. The capture is by reference because the position must survive from one call to the next.
    auto read = [&](char* buffer, std::size_t size) {
        const std::size_t n = std::min(size, content.size() - at);
        std::copy_n(content.data() + at, n, buffer);
        at += n;
        return n;
    };
    std::vector<std::string> out;
    zorvik::ScanDataPieces(
        scanner, read,
        [&out](const zorvik::DataField& f) {
            // The mark makes a cut field differ from a complete field with the same text; without
            // it, a lost overlong flag would go unnoticed.
            out.push_back((f.overlong ? "long:" : "") + std::string(f.text));
        },
        pieceBytes);
    *separators = scanner.Separators();
    return out;
}

// The reference run asks for one byte more than the content holds, so everything arrives in one
// piece. With a bound of 6 characters, the longer fields are cut in both runs.
TEST_P(DataFieldPieces, GiveTheFieldsOfTheWholeContent) {
    const auto separator = NormaliseDataSeparator(GetParam().setting);
    std::size_t wholeSeparators = 0;
    const auto whole =
        ScanInPieces(GetParam().content, separator, GetParam().content.size() + 1, 6, &wholeSeparators);
    // No piece here is as long as the separator of twelve, so that one is cut at every size, and
    // sizes 1 and 2 cut the three-byte byte-order mark as well.
    for (std::size_t piece = 1; piece <= 9; ++piece) {
        std::size_t separators = 0;
        EXPECT_EQ(ScanInPieces(GetParam().content, separator, piece, 6, &separators), whole)
            << "pieces of " << piece;
        EXPECT_EQ(separators, wholeSeparators) << "pieces of " << piece;
    }
}

// Several contents hold a false start of the separator. The last "<" of "4444<" never gets its ">"
// and belongs to the field. In "2abcdefghijkabcdefghijkl3" eleven matching letters are followed by
// another "a", so they are part of the field, and the real separator begins at that "a".
const PieceCase kPieceCases[] = {
    {"LongSeparator", "1<>22<>333<><>4444<", "<>"},
    {"SeparatorOfTwelve", "1abcdefghijkl2abcdefghijkabcdefghijkl3", "abcdefghijkl"},
    {"ByteOrderMark",
     "\xEF\xBB\xBF"
     "12;3",
     ";"},
    {"OverlongAndBlanks", "  1234567  ;  123456   ;1 2 3 4 5 6 7;x", ";"},
    {"LineBreaks", "1\r\n\r\n22\n333333333\r 4 \n", "#13#10"},
    {"Spaces", "  1F  0A   FF ", ""},
};

INSTANTIATE_TEST_SUITE_P(Contents, DataFieldPieces, testing::ValuesIn(kPieceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The bound of 6 applies to the field without its outer blanks: "12345678" is cut to "123456" and
// marked, but "1234 6  " has 6 characters once the trailing blanks are gone and passes whole.
TEST(DataFieldScanner, AFieldBeyondTheBoundComesCutAndMarked) {
    std::size_t separators = 0;
    const auto fields = ScanInPieces("12345678;1234 6  ;  9", NormaliseDataSeparator(";"), 3, 6, &separators);
    EXPECT_EQ(fields, (std::vector<std::string>{"long:123456", "1234 6", "9"}));
    EXPECT_EQ(separators, 2u);
}

// Forty is a count of characters and not of bytes: the Cyrillic letter takes two bytes in UTF-8,
// yet 39 digits follow it. The dots appear only for a field marked overlong.
TEST(BadFieldText, AnOverlongFieldIsShownByItsFirstFortyCharacters) {
    const std::string cyrillic = "ж" + std::string(100, '7');
    EXPECT_EQ(zorvik::BadFieldText({"abc", false}), "abc");
    EXPECT_EQ(zorvik::BadFieldText({cyrillic, true}), "ж" + std::string(39, '7') + "...");
}

} // namespace

namespace {

// Without the values kept (no rewrite), the reader keeps the count and the two ends only: the same
// maximum and minimum as the sort gives, in constant memory.
TEST(DataValueReader, WithoutTheValuesKeepsTheCountAndBothEnds) {
    zorvik::DataFileValues kept;
    zorvik::DataFileValues ends;
    zorvik::DataValueReader keeping(kept, "<#10>", {});
    // The last argument switches off the keeping of values. The two readers get separate scanners,
    // since a scanner carries its state from one piece to the next.
    zorvik::DataValueReader scanning(ends, "<#10>", {}, false);
    zorvik::DataFieldScanner a(NormaliseDataSeparator(";"));
    zorvik::DataFieldScanner b(NormaliseDataSeparator(";"));
    // Six fields: "x" is bad but still counts as a value, and "-2,5" sets commaDecimal.
    const std::string content = "5;-2,5;x;9;-0;7";
    a.Scan(content, true, keeping);
    b.Scan(content, true, scanning);
    EXPECT_TRUE(ends.values.empty());
    EXPECT_EQ(ends.count, 6u);
    EXPECT_EQ(ends.badCount, 1u);
    EXPECT_TRUE(ends.commaDecimal);
    // Whichever extreme is wanted, the last element of the full sort must equal the end that was
    // tracked without storing anything.
    for (bool forMaximum : {true, false}) {
        std::vector<double> sorted(kept.values.begin(), kept.values.end());
        zorvik::SortDataValues(sorted, forMaximum);
        EXPECT_EQ(sorted.back(), forMaximum ? ends.largest : ends.smallest);
    }
    EXPECT_EQ(ends.largest, 9);
    EXPECT_EQ(ends.smallest, -2.5);
}

} // namespace

namespace {

// The sort gives the order of the comparison of the numbers, as the exchange sort of the values does:
// random values with many duplicates, negatives and both zeros, on both sides of the size below which
// parts are sorted by comparison.
std::vector<double> RandomValues(std::size_t n, std::mt19937_64& random) {
    std::vector<double> v(n);
    for (double& x : v) {
        switch (random() % 6) {
        case 0:
            x = 0.0;
            break;
        case 1:
            x = -0.0;
            break;
        case 2:
            // Only 21 different whole numbers, -10 to 10, so long lists are full of duplicates.
            // The cast comes before the subtraction, which would wrap around in the unsigned type.
            x = static_cast<double>(static_cast<int>(random() % 21) - 10);
            break;
        case 3:
            // Shifting 64 random bits by 11 leaves 53, as many as a double holds exactly. The
            // scale of 2 to the power -100 to 99 then spreads the values over many exponents.
            x = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 100);
            break;
        case 4:
            x = -std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 100);
            break;
        default:
            x = static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) / 7.0;
            break;
        }
    }
    return v;
}

// The slow reference: pass i brings the extreme of the rest to position i. The strict comparisons
// never swap equal values, so -0 and 0 are left as they meet. Writing i + 1 < size() keeps an
// empty list out of the loop, where size() - 1 would wrap around.
void ExchangeSort(std::vector<double>& v, bool forMaximum) {
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        for (std::size_t j = i + 1; j < v.size(); ++j)
            if (forMaximum ? v[i] > v[j] : v[i] < v[j]) std::swap(v[i], v[j]);
}

std::vector<std::string> Texts(const std::vector<double>& v) {
    std::vector<std::string> out;
    for (double x : v)
        out.push_back(zorvik::GeneralText64(x));
    return out;
}

TEST(SortDataValues, TheOrderOfTheComparisonOnRandomValues) {
    std::mt19937_64 random(77);
    // 0 and 1 leave nothing to sort, and 255, 256 and 257 lie around the change of method.
    for (std::size_t n : {0u, 1u, 2u, 255u, 256u, 257u, 700u, 5000u, 200000u}) {
        for (bool forMaximum : {true, false}) {
            const std::vector<double> values = RandomValues(n, random);
            std::vector<double> sorted = values;
            zorvik::SortDataValues(sorted, forMaximum);
            std::vector<double> expected = values;
            // The exchange sort is quadratic: 200000 values would need about 2*10^10 comparisons,
            // so std::sort stands in for it above 1000.
            if (n <= 1000) {
                ExchangeSort(expected, forMaximum);
            } else if (forMaximum) {
                std::sort(expected.begin(), expected.end());
            } else {
                std::sort(expected.begin(), expected.end(), std::greater<double>());
            }
            EXPECT_EQ(sorted, expected) << n << (forMaximum ? " ascending" : " descending");
            EXPECT_EQ(Texts(sorted), Texts(expected)) << n;
        }
    }
}

// The direct reading of a plain decimal field gives what the general reader gives, for every field
// (a field it does not take goes the general way).
TEST(DataValueReader, TheDirectWayReadsAsTheGeneralOne) {
    std::vector<std::string> fields = {
        "5",  "-5", "+5", "1,5", "-0",   "0.0",  "1e5", "1E-5", "inf",    "nan",    "-inf",        "1e999",
        ".5", "5.", "-",  "1e",  "0x10", "1e+5", "--1", "1-",   "5e-324", "2e-400", "00000012.50", "1.5e308"};
    // Two long fields that are still in range: about 1.1E129 and, on the next line, exactly 126
    // zeros after the point and then a 1, which is 1E-127.
    fields.push_back(std::string(130, '1'));
    fields.push_back("0." + std::string(126, '0') + "1");
    std::mt19937_64 random(5);
    for (int k = 0; k < 2000; ++k) {
        std::string f = random() % 2 ? "-" : "";
        f += std::to_string(random() % 1000000000000ull);
        if (random() % 2) f += "." + std::to_string(random() % 100000000ull);
        // Exponents from -350 to 349 go past both ends of the double range, so overflow and
        // underflow are compared too.
        if (random() % 3 == 0) f += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
        fields.push_back(f);
    }
    std::string content;
    for (const auto& f : fields)
        content += f + "\n";
    zorvik::DataFileValues read;
    zorvik::DataValueReader reader(read, "<#10>", {});
    zorvik::DataFieldScanner scanner(NormaliseDataSeparator("#13#10"));
    scanner.Scan(content, true, reader);
    // The comparison goes by index, so no field of the list may be empty: the scanner would drop
    // it and shift the rest.
    ASSERT_EQ(read.values.size(), fields.size());
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const auto general = zorvik::ParseDataValue(fields[k], "<#10>");
        // Comparing the bits also shows a wrong sign of zero or a difference in the last place
        // that printed text would hide. value_or(0.0) matches the reader, which stores a bad field
        // as 0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read.values[k]),
                  std::bit_cast<std::uint64_t>(general.value_or(0.0)))
            << fields[k];
    }
}

TEST(DataValueArray, GrowsKeepingItsValuesAndMovesWhole) {
    zorvik::DataValueArray a;
    for (int k = 0; k < 300000; ++k)
        a.push_back(k * 0.5);
    zorvik::DataValueArray b = std::move(a);
    // A moved-from array must be empty, so it no longer refers to the values it has handed over.
    EXPECT_TRUE(a.empty());
    ASSERT_EQ(b.size(), 300000u);
    // One flag instead of 300000 separate checks. The comparison with == is exact because every k
    // * 0.5 is exact in a double.
    bool same = true;
    for (int k = 0; k < 300000; ++k)
        same = same && b[static_cast<std::size_t>(k)] == k * 0.5;
    EXPECT_TRUE(same);
}

} // namespace
