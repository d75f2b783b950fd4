/*
 * Pins down the bar-separated text form of a calculation file, from single record lines to header
 * lines, integers, byte cuts and paths. Records are checked in both directions: literals fix the
 * written layout, round trips show that parsing restores what formatting wrote, and a table of
 * damaged lines fixes which fault is reported. Header tests classify a line and take the text
 * after its arrow, while a separate test sets the strict integer rules. The tests share one sample
 * record, which each takes as its own copy, so they can run in any order.
 */
#include "document/calc_file_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using zorvik::CalcLineKind;
using zorvik::CalcRecord;
using zorvik::RecordFault;

// Both label texts are non-empty, so their positions are parsed rather than skipped, and 65535 is
// the largest source line the parser accepts. Keep opCode and notation within 12 bytes: parsing
// cuts longer codes, and the round trips would then fail.
CalcRecord SampleRecord() {
    CalcRecord r;
    r.number = "012";
    r.opLabel = "√";
    r.indexText = "3";
    r.indexLeft = 55;
    r.indexTop = 242;
    r.powerText = "y";
    r.powerLeft = 76;
    r.powerTop = 242;
    r.notationText = "16";
    r.value = "1 2A0F";
    r.note = "итог за март";
    r.linkedLine = 14;
    r.sourceLine = 65535;
    r.opCode = "sqrtXY$_f";
    r.notation = "<#16>";
    r.marked = true;
    return r;
}

// A round trip can't notice two fields swapped in both writer and parser, so the layout is
// compared with literal text. Empty texts still get their bar, and positions are written even when
// their label is empty, as with 51 and 72 here.
TEST(CalcRecordFormat, WritesSixteenTerminatedFieldsInTableOrder) {
    CalcRecord r;
    r.number = "001";
    r.opLabel = "+";
    r.indexLeft = 51;
    r.indexTop = 0;
    r.powerLeft = 72;
    r.powerTop = 0;
    r.value = "12.5";
    r.opCode = "plus";
    EXPECT_EQ(zorvik::FormatCalcRecord(r), "001|+||51|0||72|0||12.5||0|0|plus||false|");
    EXPECT_EQ(zorvik::FormatCalcRecord(SampleRecord()),
              "012|√|3|55|242|y|76|242|16|1 2A0F|итог за март|14|65535|sqrtXY$_f|<#16>|true|");
}

TEST(CalcRecordFormat, ReadsBackWhatItWrote) {
    CalcRecord r = SampleRecord();
    zorvik::RecordParse parse = zorvik::ParseCalcRecord(zorvik::FormatCalcRecord(r));
    EXPECT_EQ(parse.fault, RecordFault::None);
    EXPECT_EQ(parse.record, r);

    CalcRecord empty; // an empty line between two texts
    empty.number = "004";
    parse = zorvik::ParseCalcRecord(zorvik::FormatCalcRecord(empty));
    EXPECT_EQ(parse.fault, RecordFault::None);
    EXPECT_EQ(parse.record, empty);
}

TEST(CalcRecordFormat, TextsWithBarsKeepEveryFieldInPlace) {
    CalcRecord r = SampleRecord();
    r.opCode = "zag";
    r.value = "Итог | март";
    r.note = "";
    zorvik::RecordParse parse = zorvik::ParseCalcRecord(zorvik::FormatCalcRecord(r));
    // Stops here on a fault, since comparing fields of a record that failed to parse would only
    // add noise.
    ASSERT_EQ(parse.fault, RecordFault::None);
    EXPECT_EQ(parse.record, r); // a header's title with bars reads back whole

    r.note = "a|b";
    parse = zorvik::ParseCalcRecord(zorvik::FormatCalcRecord(r));
    ASSERT_EQ(parse.fault, RecordFault::None);
    // Both texts hold bars: the split is a guess, but no text is lost and the fields after them hold.
    EXPECT_EQ(parse.record.value + "|" + parse.record.note, "Итог | март|a|b");
    // The line carries two surplus bars. With opcode zag the last piece becomes the note, so value
    // takes "Итог | март|a" and note keeps "b".
    EXPECT_EQ(parse.record.note, "b");
    EXPECT_EQ(parse.record.linkedLine, 14);
    EXPECT_EQ(parse.record.opCode, "zag");
    EXPECT_TRUE(parse.record.marked);

    // Starting afresh brings back the sqrtXY$_f opcode and a value without bars. Here the surplus
    // goes the other way: value ends at its first bar and the note keeps all three of its own.
    r = SampleRecord();
    r.note = "x|y||";
    parse = zorvik::ParseCalcRecord(zorvik::FormatCalcRecord(r));
    EXPECT_EQ(parse.record, r); // a number's value has no bar, so a note with bars reads back exactly
}

struct RecordCase {
    const char* name;
    const char* line;
    RecordFault fault;
    // Counted from 1 in written order, so 4 is indexLeft, 8 is powerTop, 12 is linkedLine and 13
    // is sourceLine.
    int field;
};

class CalcRecordFaults : public testing::TestWithParam<RecordCase> {};

TEST_P(CalcRecordFaults, ReportsTheFirstFault) {
    zorvik::RecordParse parse = zorvik::ParseCalcRecord(GetParam().line);
    EXPECT_EQ(parse.fault, GetParam().fault);
    // Rows with another outcome hold 0 as a filler, which is not compared.
    if (GetParam().fault == RecordFault::BadNumber) {
        EXPECT_EQ(parse.field, GetParam().field);
    }
}

// Sixteen closing bars make a record complete: without the last one even a readable "false" counts
// as truncated, while text after it is dropped. A label's position must be numeric only if its
// text is present, so "5x" fails beside "3" but "abc" passes beside an empty text.
const RecordCase kRecordCases[] = {
    {"Complete", "001|+||51|0||72|0||12.5||0|0|plus||false|", RecordFault::None, 0},
    {"TextAfterLastBarIgnored", "001|+||51|0||72|0||12.5||0|0|plus||false|junk", RecordFault::None, 0},
    {"FifteenFields", "001|+||51|0||72|0||12.5||0|0|plus||false", RecordFault::Truncated, 0},
    {"CutInTheMiddle", "001|+||51|0||72", RecordFault::Truncated, 0},
    {"NoBarAtAll", "\x01\x02\xff\xfe binary", RecordFault::Truncated, 0},
    {"EmptyLine", "", RecordFault::Truncated, 0},
    {"LinkNotANumber", "001|+||51|0||72|0||12.5||x|0|plus||false|", RecordFault::BadNumber, 12},
    {"LinkEmpty", "001|+||51|0||72|0||12.5|||0|plus||false|", RecordFault::BadNumber, 12},
    {"SourceNegative", "001|+||51|0||72|0||12.5||0|-1|plus||false|", RecordFault::BadNumber, 13},
    {"SourceBeyond16Bits", "001|+||51|0||72|0||12.5||0|65536|plus||false|", RecordFault::BadNumber, 13},
    {"LinkWithSpace", "001|+||51|0||72|0||12.5|| 3|0|plus||false|", RecordFault::BadNumber, 12},
    {"ShownIndexPositionBad", "001|+|3|5x|0||72|0||12.5||0|0|plus||false|", RecordFault::BadNumber, 4},
    {"ShownPowerTopBad", "001|+||51|0|2|72|1e3||12.5||0|0|plus||false|", RecordFault::BadNumber, 8},
    {"HiddenLabelPositionIgnored", "001|+||abc|0||72|zz||12.5||0|0|plus||false|", RecordFault::None, 0},
    {"PositionBeyondInt", "001|+|3|99999999999|0||72|0||1||0|0|plus||false|", RecordFault::BadNumber, 4},
};

// Row names become part of the test names, so GoogleTest needs them unique and free of spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Lines, CalcRecordFaults, testing::ValuesIn(kRecordCases),
                         [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

TEST(CalcRecordFormat, CodesAreCutToTwelveBytesAndOnlyExactTrueMarks) {
    auto parse = [](const char* line) { return zorvik::ParseCalcRecord(line).record; };
    CalcRecord r = parse("001|||0|0||0|0|||||0|0|abcdefghijklmnop|<#1234567890>|TRUE|");
    EXPECT_EQ(r.opCode, "abcdefghijkl");
    // The cut counts bytes and ignores brackets: "<#1234567890>" has 13, so the closing one is
    // lost.
    EXPECT_EQ(r.notation, "<#1234567890");
    EXPECT_FALSE(r.marked);
    EXPECT_FALSE(parse("001|||0|0||0|0|||||0|0|||  |").marked);
    EXPECT_FALSE(parse("001|||0|0||0|0|||||0|0||||").marked);
    EXPECT_TRUE(parse("001|||0|0||0|0|||||0|0|||true|").marked);
}

TEST(CalcFileHeader, MarkersOnlyMakeAHeaderOutsideRecords) {
    EXPECT_EQ(zorvik::ClassifyCalcLine("cou->45"), CalcLineKind::Count);
    // A UTF-8 byte order mark before the marker must not hide it. The literal is split because a
    // hex escape would otherwise swallow the "c" of "cou" as another digit.
    EXPECT_EQ(zorvik::ClassifyCalcLine("\xEF\xBB\xBF"
                                       "cou->45"),
              CalcLineKind::Count);
    EXPECT_EQ(zorvik::ClassifyCalcLine("round->2"), CalcLineKind::Round);
    EXPECT_EQ(zorvik::ClassifyCalcLine("start->4"), CalcLineKind::Start);
    EXPECT_EQ(zorvik::ClassifyCalcLine("x start->4 cou->1"), CalcLineKind::Count); // tested in this order
    // A note or a title that mentions a marker belongs to its record.
    EXPECT_EQ(zorvik::ClassifyCalcLine("001|||0|0||0|0||start->9|cou->5|0|0|zag||false|"),
              CalcLineKind::Record);
    // Record is the fallback kind, not a promise that the line parses; a line without bars is
    // reported as truncated.
    EXPECT_EQ(zorvik::ClassifyCalcLine("anything else"), CalcLineKind::Record);
    EXPECT_EQ(zorvik::HeaderValue("cou->45"), "45");
    EXPECT_EQ(zorvik::HeaderValue("round->3.5"), "3.5");
    // Without the full arrow the result is empty text, which ParseCalcInteger rejects, so a
    // damaged header doesn't turn into zero.
    EXPECT_EQ(zorvik::HeaderValue("cou-"), "");
}

TEST(CalcFileHeader, IntegersAreStrictDecimal) {
    EXPECT_EQ(zorvik::ParseCalcInteger("45"), 45);
    EXPECT_EQ(zorvik::ParseCalcInteger("-7"), -7);
    EXPECT_EQ(zorvik::ParseCalcInteger("+7"), 7);
    EXPECT_EQ(zorvik::ParseCalcInteger("65535"), 65535);
    // The whole text must be a number, so spaces on either side or trailing letters reject it
    // instead of yielding a prefix. The last entry exceeds 64 bits and must fail rather than wrap.
    for (const char* bad : {"", "-", "4 5", " 45", "45 ", "0x10", "1e3", "12a", "99999999999999999999"}) {
        EXPECT_FALSE(zorvik::ParseCalcInteger(bad).has_value()) << bad;
    }
}

TEST(CalcFileText, CutKeepsCharactersWhole) {
    EXPECT_EQ(zorvik::CutToBytes("abc", 12), "abc");
    // Two letters fill 4 bytes and a third would end at 6, so one byte of the limit stays unused.
    EXPECT_EQ(zorvik::CutToBytes("абвгдежз", 5), "аб"); // 2-byte letters: never half of one
    EXPECT_EQ(zorvik::CutToBytes("абвгдежз", 6), "абв");
}

TEST(CalcFilePath, FolderAndNameOfAChosenPath) {
    // The separator is a wide character on Windows, hence the cast; slash and backslash both fit
    // in a char.
    const std::string sep(1, static_cast<char>(std::filesystem::path::preferred_separator));
    // The folder keeps its trailing separator, so folder plus file name gives the chosen path
    // again.
    EXPECT_EQ(zorvik::FolderOfPath("/home/u/calc/март.txt"), "/home/u/calc/");
    EXPECT_EQ(zorvik::FileNameOfPath("/home/u/calc/март.txt"), "март.txt");
    EXPECT_EQ(zorvik::FolderOfPath("plain.txt"), "");
    EXPECT_EQ(zorvik::FileNameOfPath("plain.txt"), "plain.txt");
    std::string longName(180, 'n');
    longName += ".txt";
    EXPECT_EQ(zorvik::FileNameOfPath("/d/" + longName), longName); // a long name is kept whole
    // Empty stays empty, because an added separator would turn "no folder" into the root.
    EXPECT_EQ(zorvik::NormalizeDataFolder(""), "");
    EXPECT_EQ(zorvik::NormalizeDataFolder("/home/u"), "/home/u" + sep);
    EXPECT_EQ(zorvik::NormalizeDataFolder("/home/u/"), "/home/u/");
}

} // namespace
