// The tape: its rows, its CSV and its page layout (with texts measured one unit per character).
#include <gtest/gtest.h>

#include "sheet/core/evaluate.h"
#include "support/recording_host.h"
#include "support/session_fixture.h"
#include "support/temp_folder.h"
#include "windows/core/tape.h"
#include "windows/core/tape_pages.h"

#include <optional>

namespace {

using zorvik::TapeFont;
using zorvik::TapeRow;
using Fixture = zorvik::testing_support::SessionFixture<zorvik::testing_support::RecordingHost>;

// One unit per character (not per byte); bold and heading texts are half as wide again.
double Chars(std::string_view text, TapeFont font) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "фф", four bytes long,
    // measures 2 units, or 3 in bold.
    double n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return (font == TapeFont::Bold || font == TapeFont::Heading) ? n * 1.5 : n;
}
// Passed as the measurer wherever text is wrapped or laid out, which makes the expected line
// breaks independent of the installed fonts.
const zorvik::TextWidth kChars = Chars;

// Fills a line by hand as a decimal number. The index counts from 0 while the printed number
// counts from 1, so index 2 becomes row "003". The text goes in exactly as given, grouping blanks
// included.
void SetNumber(zorvik::Sheet& sheet, std::size_t i, const std::string& value) {
    zorvik::listRec& l = sheet.InputLines[i];
    l.OpLabel.caption = "<10>";
    l.OpCode = "<#10>";
    l.Notation = "<#10>";
    l.ValueEdit.text = value;
}

// ---- CSV ----

struct FieldCase {
    const char* name;
    std::string text;
    std::string field;
};

class CsvFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvFieldTest, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(zorvik::CsvField(GetParam().text), GetParam().field);
}

// A comma, a quote, CR or LF puts the field in quotes, and quotes inside it are doubled: a lone
// quote becomes four, two around it and two for the character itself. Blanks are no reason for
// quoting, so grouped digits stay bare.
INSTANTIATE_TEST_SUITE_P(Fields, CsvFieldTest,
                         ::testing::ValuesIn(std::vector<FieldCase>{
                             {"Plain", "12.5", "12.5"},
                             {"Empty", "", ""},
                             {"BlanksStayUnquoted", "1 A2B3", "1 A2B3"},
                             {"Comma", "a,b", "\"a,b\""},
                             {"QuoteDoubled", "say \"hi\"", "\"say \"\"hi\"\"\""},
                             {"LoneQuote", "\"", "\"\"\"\""},
                             {"LineFeed", "a\nb", "\"a\nb\""},
                             {"CarriageReturn", "a\rb", "\"a\rb\""},
                             {"Cyrillic", "Итого", "Итого"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlainCase {
    const char* name;
    std::string separator; // razdel3
    std::string display;
    std::string plain;
};

class PlainDecimalTest : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainDecimalTest, SpreadsheetsReadItAsTheNumberShown) {
    zorvik::TSettings settings;
    settings.razdel[3] = GetParam().separator;
    EXPECT_EQ(zorvik::PlainDecimal(GetParam().display, "<#10>", settings), GetParam().plain);
}

// With the comma as separator "1,234,567.5" loses its commas, but with a blank as separator the
// comma of "3,25" is a decimal point. A missing leading zero is added and a bare final point
// dropped, while the closing zero of ".50" stays.
INSTANTIATE_TEST_SUITE_P(Values, PlainDecimalTest,
                         ::testing::ValuesIn(std::vector<PlainCase>{
                             {"Groups", " ", "1 234 567.891", "1234567.891"},
                             {"NegativeGroups", " ", "-1 234", "-1234"},
                             {"PointWithoutFraction", " ", "12.", "12"},
                             {"CompletedFraction", " ", "1 234.0", "1234.0"},
                             {"RoundedBelowOne", " ", ".50", "0.50"},
                             {"NegativeBelowOne", " ", "-.5", "-0.5"},
                             {"ApostropheSeparator", "'", "1'234'567.5", "1234567.5"},
                             {"CommaSeparator", ",", "1,234,567.5", "1234567.5"},
                             {"CommaTypedAsPoint", " ", "3,25", "3.25"},
                             {"GroupingOff", "Х", "1234567", "1234567"},
                             {"Exponent", " ", "1.5E20", "1.5E20"},
                             {"Empty", " ", "", ""},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TapeRows, RunFromTheFirstToTheLastLineHoldingTextEmptyLinesBetweenIncluded) {
    Fixture f;
    SetNumber(f.sheet, 2, "5");
    SetNumber(f.sheet, 4, "7");
    f.sheet.InputLines[6].HasNoteEdit = true; // a line holding only a note ends the tape
    f.sheet.InputLines[6].NoteText = "проверить";
    const auto rows = zorvik::TapeRows(f.sheet);
    // Indexes 2 to 6 make five rows. The assertion ends the test on a wrong count because the
    // lines below index into the vector.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.front().number, "003");
    EXPECT_EQ(rows[1].number, "004");
    EXPECT_TRUE(rows[1].label.empty());
    EXPECT_EQ(rows.back().number, "007");
    EXPECT_EQ(rows.back().note, "проверить");

    Fixture empty;
    EXPECT_TRUE(zorvik::TapeRows(empty.sheet).empty());
    // Without rows the CSV still has its heading line, ended by CR LF.
    EXPECT_EQ(zorvik::TapeCsv(empty.sheet, empty.settings), "line,label,value,notation,note\r\n");
}

TEST(TapeCsv, ResultsCarryTheirLabelAndOtherNotationsTheirDisplayText) {
    Fixture f;
    SetNumber(f.sheet, 0, "1 500");
    SetNumber(f.sheet, 1, "2.5");
    f.sheet.CurLineIndex = 2;
    zorvik::ApplyCode(f.s, "plus_f");
    f.sheet.CurLineIndex = 4;
    zorvik::ApplyCode(f.s, "<#16>");
    // A value in notation 16 goes into the CSV as displayed, blank included, whereas the decimal
    // "1 500" comes out as 1500.
    f.sheet.InputLines[4].ValueEdit.text = "1 A2B3";
    f.sheet.InputLines[0].HasNoteEdit = true;
    f.sheet.InputLines[0].NoteText = "a,\"b\"";

    const std::string csv = zorvik::TapeCsv(f.sheet, f.settings);
    EXPECT_EQ(csv, "line,label,value,notation,note\r\n"
                   "001,<10>,1500,10,\"a,\"\"b\"\"\"\r\n"
                   "002,<10>,2.5,10,\r\n"
                   "003,+,1502.5,10,\r\n"
                   "004,,,,\r\n"
                   "005,<16>,1 A2B3,16,\r\n");
    const auto rows = zorvik::TapeRows(f.sheet);
    EXPECT_TRUE(rows[2].result);
    EXPECT_EQ(rows[2].value, "1 502.5");
    EXPECT_FALSE(rows[0].result);
}

TEST(ExportCsv, WritesTheChosenFileAndReportsAFolderThatIsMissing) {
    zorvik::testing_support::TempFolder folder;
    Fixture f;
    SetNumber(f.sheet, 0, "1 234.5");
    f.sheet.CalcFileName = "март.txt";

    // No path has been queued yet, and the recording host answers such a dialog as cancelled. The
    // dialog is still recorded, so its title and suggested name can be checked below.
    EXPECT_FALSE(zorvik::ExportCsv(f.s)); // cancelled
    ASSERT_EQ(f.host.dialogs.size(), 1u);
    EXPECT_EQ(f.host.dialogs[0].title, "Экспорт расчёта в CSV");
    EXPECT_EQ(f.host.dialogs[0].fileName, "март.csv");
    EXPECT_EQ(f.host.dialogs[0].defaultExt, "csv");
    EXPECT_TRUE(f.host.messages.empty());

    const std::string path = folder.Path("out.csv");
    f.host.paths.push_back(path);
    EXPECT_TRUE(zorvik::ExportCsv(f.s));
    EXPECT_EQ(zorvik::testing_support::ReadAll(path),
              "line,label,value,notation,note\r\n001,<10>,1234.5,10,\r\n");

    f.host.paths.push_back(folder.Path("no/such/folder/out.csv"));
    EXPECT_FALSE(zorvik::ExportCsv(f.s));
    const std::string dialog = "save: Экспорт расчёта в CSV";
    // The list fixes the order over all three attempts: the cancelled one leaves just its dialog,
    // the successful one adds the saved message, and the missing folder brings a file error in its
    // place.
    EXPECT_EQ(f.host.events, (std::vector<std::string>{dialog, dialog, "message: Данные сохранены!", dialog,
                                                       "file error: Путь не найден!"}));
}

TEST(ExportFileName, TakesTheCalculationsNameWithTheExportsExtension) {
    // The text after the last dot is what gets replaced, so "a.b.txt" keeps "a.b". A dot at the
    // very start is not taken for an extension, and an empty name stays empty with no suffix
    // added.
    EXPECT_EQ(zorvik::ExportFileName("sum.txt", "csv"), "sum.csv");
    EXPECT_EQ(zorvik::ExportFileName("a.b.txt", "pdf"), "a.b.pdf");
    EXPECT_EQ(zorvik::ExportFileName("plain", "csv"), "plain.csv");
    EXPECT_EQ(zorvik::ExportFileName(".hidden", "csv"), ".hidden.csv");
    EXPECT_EQ(zorvik::ExportFileName("", "csv"), "");
}

// ---- Wrapping ----

struct WrapCase {
    const char* name;
    std::string text;
    double width;
    std::vector<std::string> lines;
};

class WrapTextTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextTest, LinesFitTheWidth) {
    const auto lines = zorvik::WrapText(GetParam().text, GetParam().width, TapeFont::Normal, kChars);
    EXPECT_EQ(lines, GetParam().lines);
    // Measures the result again, so an expected line written too long in the table would fail as
    // well.
    for (const auto& line : lines)
        EXPECT_LE(Chars(line, TapeFont::Normal), GetParam().width) << line;
}

// Breaks fall at blanks, and the blank at a break vanishes: "aaa bbb" is exactly 7 wide. A word
// longer than the width starts on a line of its own and is cut into pieces, here of 4, 4 and 2
// characters. Cuts fall between characters, not between bytes.
INSTANTIATE_TEST_SUITE_P(Texts, WrapTextTest,
                         ::testing::ValuesIn(std::vector<WrapCase>{
                             {"Fits", "12.5", 10, {"12.5"}},
                             {"Empty", "", 10, {}},
                             {"AtBlanks", "aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
                             {"DigitGroups", "100 000 000 000", 8, {"100 000", "000 000"}},
                             {"LongWordBroken", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                             {"LongWordAfterShort", "ab cdefgh", 4, {"ab", "cdef", "gh"}},
                             {"WholeUtf8Characters", "фффффыы", 3, {"ффф", "ффы", "ы"}},
                             {"BlanksAtTheEndDropped", "ab   ", 4, {"ab"}},
                             {"LeadingBlanksKept", "  ab", 4, {"  ab"}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Pages ----

zorvik::PageFrame Frame(double width, double rowsPerPage) {
    zorvik::PageFrame frame;
    frame.width = width;
    frame.lineHeight = 10;
    frame.headingHeight = 14;
    frame.titleHeight = 30;
    frame.footerHeight = 20;
    frame.rowGap = 2;
    frame.columnGap = 2;
    // Room for exactly rowsPerPage rows of one line (the gap after the last row needs no room).
    frame.height = frame.titleHeight + frame.footerHeight + rowsPerPage * 12 - 2;
    // For 50 rows the height is 30 + 20 + 50 * 12 - 2 = 648. That leaves 598 for the rows: 50 * 10
    // for the lines and 49 * 2 for the gaps.
    return frame;
}

std::vector<TapeRow> NumberRows(int count) {
    std::vector<TapeRow> rows(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        rows[static_cast<std::size_t>(i)].number = zorvik::NumberLabelText(i + 1);
        rows[static_cast<std::size_t>(i)].label = "<10>";
        rows[static_cast<std::size_t>(i)].value = std::to_string(i * 7);
    }
    return rows;
}

TEST(LayoutTape, A999LineSheetFillsWholePagesInOrderAndNumbersThem) {
    const auto layout = zorvik::LayoutTape(NumberRows(999), Frame(120, 50), kChars, "sum.txt", "21.12.2026");
    ASSERT_EQ(layout.pages.size(), 20u); // 19 pages of 50 rows and one of 49
    EXPECT_EQ(layout.pages.front().rows.size(), 50u);
    EXPECT_EQ(layout.pages.back().rows.size(), 49u);
    EXPECT_EQ(layout.pages.front().footer, "1 / 20");
    EXPECT_EQ(layout.pages.back().footer, "20 / 20");
    std::size_t next = 0;
    for (const auto& page : layout.pages)
        for (const auto& placed : page.rows) {
            // One counter runs across the pages, so a row lost, repeated or moved shows up at the
            // first wrong index.
            EXPECT_EQ(placed.row, next++);
            // Tops are counted from below the title: 50 is the title height 30 plus the footer
            // height 20.
            EXPECT_LE(placed.top + placed.height, Frame(120, 50).height - 50);
        }
    EXPECT_EQ(next, 999u);
}

TEST(LayoutTape, ColumnsStayOnThePageAndLongTextsWrapInsideTheirColumn) {
    auto rows = NumberRows(3);
    rows[1].value = "123 456 789 012 345 678 901 234 567 890 123 456 789";
    // A result is measured in bold: the 51 characters above take 76.5 units, so the value column
    // has to wrap them.
    rows[1].result = true;
    // Without blanks the note can be split only inside the word, and joining its lines must give
    // it back unchanged.
    rows[2].note = std::string(300, 'n');
    for (double width : {120.0, 160.0}) { // two paper widths
        const auto layout = zorvik::LayoutTape(rows, Frame(width, 50), kChars, "t", "d");
        const auto& c = layout.columns;
        EXPECT_LT(c.numberLeft + c.numberWidth, c.labelLeft);
        EXPECT_LT(c.labelLeft + c.labelWidth, c.valueLeft);
        EXPECT_LT(c.valueLeft + c.valueWidth, c.noteLeft);
        EXPECT_LE(c.noteLeft + c.noteWidth, width);
        ASSERT_EQ(layout.pages.size(), 1u);
        const auto& placed = layout.pages[0].rows;
        EXPECT_GT(placed[1].value.size(), 1u);
        for (const auto& line : placed[1].value)
            EXPECT_LE(Chars(line, TapeFont::Bold), c.valueWidth);
        EXPECT_GT(placed[2].note.size(), 1u);
        std::string joined;
        for (const auto& line : placed[2].note) {
            EXPECT_LE(Chars(line, TapeFont::Normal), c.noteWidth);
            joined += line;
        }
        EXPECT_EQ(joined, rows[2].note); // nothing cut off
        // The row above has a wrapped value, so its height must count the extra lines; 2 is the
        // row gap set in Frame.
        EXPECT_EQ(placed[2].top, placed[1].top + placed[1].height + 2);
    }
}

TEST(LayoutTape, ARowLongerThanAPageGoesOnOverTheNextPages) {
    auto rows = NumberRows(2);
    // On a page 120 units wide, 2000 characters need at least 17 lines of height 10, but the page
    // body holds 10 * 12 - 2 = 118 units.
    rows[1].note = std::string(2000, 'x');
    const auto layout = zorvik::LayoutTape(rows, Frame(120, 10), kChars, "t", "d");
    ASSERT_GE(layout.pages.size(), 3u);
    std::string joined;
    for (std::size_t p = 0; p < layout.pages.size(); ++p)
        for (const auto& placed : layout.pages[p].rows) {
            if (placed.row != 1) continue;
            // The long row begins on page index 1, so its pieces from index 2 on are marked as
            // continued.
            EXPECT_EQ(placed.continued, p > 1) << p;
            EXPECT_LE(placed.top + placed.height, Frame(120, 10).height - 50);
            for (const auto& line : placed.note)
                joined += line;
        }
    EXPECT_EQ(layout.pages[0].rows.size(), 1u); // the long row starts on a page of its own
    EXPECT_EQ(joined, rows[1].note);
}

TEST(LayoutTape, HeadersSpanLabelAndValueColumnsAndAnEmptyTapeIsOneEmptyPage) {
    std::vector<TapeRow> rows(1);
    rows[0].number = "001";
    rows[0].label = "АВС";
    rows[0].heading = true;
    rows[0].value = "Счёт за март, поставка";
    const auto layout = zorvik::LayoutTape(rows, Frame(120, 10), kChars, "t", "d");
    const auto& c = layout.columns;
    ASSERT_EQ(layout.pages[0].rows.size(), 1u);
    // A heading uses the label column, the gap of 2 and the value column as one space, measured
    // with the wider heading font.
    for (const auto& line : layout.pages[0].rows[0].value)
        EXPECT_LE(Chars(line, TapeFont::Heading), c.labelWidth + 2 + c.valueWidth);

    // Even without rows there is one page to print, and its footer still counts itself.
    const auto empty = zorvik::LayoutTape({}, Frame(120, 10), kChars, "t", "d");
    ASSERT_EQ(empty.pages.size(), 1u);
    EXPECT_TRUE(empty.pages[0].rows.empty());
    EXPECT_EQ(empty.pages[0].footer, "1 / 1");
}

} // namespace
