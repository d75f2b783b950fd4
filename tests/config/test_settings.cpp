/*
 * Checks the settings record from its defaults to its file form and back: parsing single lines,
 * writing the full list of lines, and loading and saving a file named Sett in a folder. Several
 * groups are tables of cases run through one parameterised body, where a case edits a default
 * record and whole records are compared, so an unwanted change in another member also fails. Order
 * matters in these tests, because a separator line changes how integer lines after it are read.
 * File tests work in a TempFolder, and a RecordingHost collects the messages that loading and
 * saving show. OtherInstallation gives the record expected from the sample files, while ExpectSane
 * holds the ranges that must survive damaged input.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "config/core/text_file.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace {

using zorvik::testing_support::ReadAll;
using zorvik::testing_support::TempFolder;
using zorvik::testing_support::WriteAll;

namespace fs = std::filesystem;
using zorvik::FontSpec;
using zorvik::RgbColour;
using zorvik::TSettings;

using zorvik::testing_support::RecordingHost;

// Folder of the sample files. The build has to define ZORVIK_TEST_DATA as a string literal, and
// the tests add "/" and the file name themselves.
const std::string kData = ZORVIK_TEST_DATA;

// ---- Defaults ----

TEST(SettingsDefaults, AreThoseOfTheTable) {
    const TSettings s;
    EXPECT_FALSE(s.control_len);
    EXPECT_FALSE(s.len_width);
    EXPECT_TRUE(s.func_tabsheet);
    EXPECT_TRUE(s.func_rad);
    EXPECT_TRUE(s.date_check);
    EXPECT_FALSE(s.yes_zapros);
    EXPECT_FALSE(s.yes_mash);
    EXPECT_EQ(s.maxlen, 16);
    EXPECT_EQ(s.numb_point, 0);
    EXPECT_EQ(s.numb_proc, 10);
    EXPECT_EQ(s.num_edit, 45);
    EXPECT_EQ(s.num_view, 28);
    EXPECT_TRUE(s.path_data.empty() && s.path_pdf.empty() && s.name_pdf.empty() && s.name_lang.empty());
    // Separators and group sizes share an index, so razdel[3] goes with triad[3]. Index 3 is the
    // decimal pair and index 0 the binary one. The default decimal separator is a space, which is
    // why "1 6" reads as 16 in the line cases.
    EXPECT_EQ(s.razdel, (std::array<std::string, 5>{" ", " ", "'", " ", " "}));
    EXPECT_EQ(s.triad, (std::array<std::uint8_t, 5>{4, 3, 3, 3, 4}));
    EXPECT_FALSE(s.font_num || s.font_func || s.font_vvod);
    EXPECT_EQ(s.edit_up, 0);
    EXPECT_TRUE(s.razd_data.empty());
    EXPECT_EQ(s.color_norm_num, RgbColour(224, 224, 224));
    EXPECT_EQ(s.color_norm_func, RgbColour(224, 224, 224));
    EXPECT_EQ(s.color_norm_vvod, RgbColour(224, 224, 224));
    EXPECT_EQ(s.color_sel_func, 0x00FFCCCAu); // red 202, green 204, blue 255
    EXPECT_EQ(s.color_sel_vvod, RgbColour(176, 208, 255));
}

// ---- One line at a time: the whole record is compared, so nothing else may change ----

struct LineCase {
    // Becomes part of the test's name, so it must be unique in the table and hold characters that
    // GoogleTest accepts in names.
    const char* name;
    std::vector<std::string> lines;
    std::function<void(TSettings&)> expect; // applied to the defaults gives the expected record
};

class SettingsLine : public ::testing::TestWithParam<LineCase> {};

// Both records start from the defaults. One takes the text lines and the other the direct edits,
// so a case states just the difference it expects.
TEST_P(SettingsLine, ChangesExactlyWhatItShould) {
    TSettings actual;
    // The lines go into one record in order, so a later line sees what an earlier one did. This
    // lets a case check overriding and a change of separator.
    for (const auto& line : GetParam().lines)
        zorvik::ApplySettingsLine(actual, line);
    TSettings expected;
    GetParam().expect(expected);
    EXPECT_EQ(actual, expected);
}

// Stands for "still equal to the defaults". It serves ignored lines, and also lines that are read
// but end on the default value, such as path_pdf set to "x" and then emptied.
void Nothing(TSettings&) {}

// Some values are picked to expose a particular mistake. 65581 is 65536 + 45, so a wrap to sixteen
// bits would give 45, the default, where clamping gives 999. In the name_lang case 61 one-byte
// letters leave 39 of the 100 bytes; 19 two-byte letters fit and the text ends at 99 bytes, not
// inside a letter. For razd_data, ";" and five such letters make 11 bytes, and a sixth would reach
// 13, over the limit of 12.
const LineCase kLineCases[] = {
    // Booleans: true exactly when the value reads "true".
    {"ControlLenTrue", {"control_len|true|"}, [](TSettings& s) { s.control_len = true; }},
    {"FuncRadInCapitalsIsFalse", {"func_rad|TRUE|"}, [](TSettings& s) { s.func_rad = false; }},
    {"FuncTabsheetFalse", {"func_tabsheet|false|"}, [](TSettings& s) { s.func_tabsheet = false; }},
    {"DateCheckEmptyIsFalse", {"date_check||"}, [](TSettings& s) { s.date_check = false; }},
    {"YesZaprosWithSpaceIsFalse", {"yes_zapros|true |"}, Nothing},
    {"YesMashTrue", {"yes_mash|true|"}, [](TSettings& s) { s.yes_mash = true; }},
    {"YesMashOtherValueLeavesItOn",
     {"yes_mash|true|", "yes_mash|false|"},
     [](TSettings& s) { s.yes_mash = true; }},
    // Bytes below 255.
    {"Maxlen254Taken", {"maxlen|254|"}, [](TSettings& s) { s.maxlen = 254; }},
    {"Maxlen255Ignored", {"maxlen|255|"}, Nothing},
    {"MaxlenNegativeIgnored", {"maxlen|-1|"}, Nothing},
    {"MaxlenNotANumberIgnored", {"maxlen|ab|"}, Nothing},
    {"MaxlenEmptyIgnored", {"maxlen||"}, Nothing},
    {"NumbPointGroupSeparatorRemoved", {"numb_point|1 6|"}, [](TSettings& s) { s.numb_point = 16; }},
    {"NumbProcPlusSign", {"numb_proc|+7|"}, [](TSettings& s) { s.numb_proc = 7; }},
    {"NumbProcDecimalIgnored", {"numb_proc|7.5|"}, Nothing},
    {"NumbProcHexIgnored", {"numb_proc|$10|"}, Nothing},
    // Lines, visible lines and scale: clamped into their ranges.
    {"NumEdit60", {"num_edit|60|"}, [](TSettings& s) { s.num_edit = 60; }},
    {"NumEditAboveTheSheetLimit", {"num_edit|1500|"}, [](TSettings& s) { s.num_edit = 999; }},
    {"NumEditZero", {"num_edit|0|"}, [](TSettings& s) { s.num_edit = 1; }},
    {"NumEditNegative", {"num_edit|-4|"}, [](TSettings& s) { s.num_edit = 1; }},
    {"NumEditBeyondSixtyFourBitsIgnored", {"num_edit|99999999999999999999|"}, Nothing},
    {"NumEditBeyondSixteenBitsClamped", {"num_edit|65581|"}, [](TSettings& s) { s.num_edit = 999; }},
    {"NumViewInside", {"num_view|30|"}, [](TSettings& s) { s.num_view = 30; }},
    {"NumViewBelow", {"num_view|10|"}, [](TSettings& s) { s.num_view = 24; }},
    {"NumViewAbove", {"num_view|40|"}, [](TSettings& s) { s.num_view = 32; }},
    {"EditUpNegative", {"edit_up|-20|"}, [](TSettings& s) { s.edit_up = -20; }},
    {"EditUpBelow", {"edit_up|-80|"}, [](TSettings& s) { s.edit_up = -50; }},
    {"EditUpAbove", {"edit_up|150|"}, [](TSettings& s) { s.edit_up = 100; }},
    {"EditUpLoneMinusIgnored", {"edit_up|-|"}, Nothing},
    // Group sizes.
    {"Triad0Eight", {"triad0|8|"}, [](TSettings& s) { s.triad[0] = 8; }},
    {"Triad4Zero", {"triad4|0|"}, [](TSettings& s) { s.triad[4] = 0; }},
    {"TriadAboveAByteIgnored", {"triad2|300|"}, Nothing},
    {"TriadNegativeIgnored", {"triad2|-1|"}, Nothing},
    // Separators: one whole character.
    {"Razdel1ReadUnderItsOwnKey", {"razdel1|`|"}, [](TSettings& s) { s.razdel[1] = "`"; }},
    {"RazdelFirstCharacterOnly", {"razdel0|ab|"}, [](TSettings& s) { s.razdel[0] = "a"; }},
    {"RazdelCyrillicKhaIsOneCharacter", {"razdel4|Х|"}, [](TSettings& s) { s.razdel[4] = "Х"; }},
    {"RazdelCyrillicThenMore", {"razdel4|Хyz|"}, [](TSettings& s) { s.razdel[4] = "Х"; }},
    {"RazdelEmptyIgnored", {"razdel2||"}, Nothing},
    {"RazdelBrokenUtf8Ignored", {"razdel2|\xD0|"}, Nothing},
    {"RazdelDigitIgnored", {"razdel3|1|"}, Nothing},
    {"RazdelMinusIgnored", {"razdel3|-|"}, Nothing},
    {"DecimalRazdelPointIgnored", {"razdel3|.|"}, Nothing},
    {"BinaryRazdelPointTaken", {"razdel0|.|"}, [](TSettings& s) { s.razdel[0] = "."; }},
    // Integers are read with the decimal separator in force at that moment.
    {"ChangedDecimalSeparatorApplies",
     {"razdel3|'|", "num_edit|1'00|"},
     [](TSettings& s) {
         // The separator line comes first in the input, so the apostrophe is already in force when
         // num_edit is read.
         s.razdel[3] = "'";
         // "1'00" loses its apostrophe and reads as 100. In the next case the space is no longer a
         // separator, so "1 00" is not a number and num_edit keeps 45.
         s.num_edit = 100;
     }},
    {"SpaceNoLongerRemovedAfterTheChange",
     {"razdel3|'|", "num_edit|1 00|"},
     [](TSettings& s) { s.razdel[3] = "'"; }},
    // Texts.
    {"PathDataUnchanged",
     {"path_data| C:\\Мои расчёты\\ |"},
     [](TSettings& s) { s.path_data = " C:\\Мои расчёты\\ "; }},
    {"NamePdf", {"name_pdf|Описание.pdf|"}, [](TSettings& s) { s.name_pdf = "Описание.pdf"; }},
    {"PathPdfEmpty", {"path_pdf|x|", "path_pdf||"}, Nothing},
    {"NameLangCutAtHundredBytes",
     {"name_lang|a" + std::string(60, 'b') + "ЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯ|"},
     [](TSettings& s) { s.name_lang = "a" + std::string(60, 'b') + "ЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯЯ"; }},
    {"RazdDataCutAtTwelveBytesOnACharacter",
     {"razd_data|ЯЯЯЯЯЯЯ|"},
     [](TSettings& s) { s.razd_data = "ЯЯЯЯЯЯ"; }},
    {"RazdDataOddCut", {"razd_data|;ЯЯЯЯЯЯ|"}, [](TSettings& s) { s.razd_data = ";ЯЯЯЯЯ"; }},
    // Fonts.
    {"FontWithSevenFields",
     {"font_num|Arial|204|255|-13|10|3"},
     [](TSettings& s) { s.font_num = FontSpec{"Arial", 204, 255, -13, 10, 3}; }},
    {"FontColourIdentifier",
     {"font_func|Courier New|1|clNavy|-11|8|0"},
     [](TSettings& s) { s.font_func = FontSpec{"Courier New", 1, 0x800000, -11, 8, 0}; }},
    {"FontColourHex",
     {"font_vvod|Tahoma|0|$00FFCCCA|-15|11|15"},
     [](TSettings& s) { s.font_vvod = FontSpec{"Tahoma", 0, 0x00FFCCCA, -15, 11, 15}; }},
    {"FontNegativeColour",
     {"font_vvod|Tahoma|0|-16777216|0|11|0"},
     [](TSettings& s) { s.font_vvod = FontSpec{"Tahoma", 0, -16777216, 0, 11, 0}; }},
    {"FontWithFinalBarAlsoReads",
     {"font_num|Arial|204|0|-13|10|1|"},
     [](TSettings& s) { s.font_num = FontSpec{"Arial", 204, 0, -13, 10, 1}; }},
    {"FontMissingFieldsIgnored", {"font_num|Arial|204|0"}, Nothing},
    {"FontStyleOutOfRangeIgnored", {"font_num|Arial|204|0|-13|10|16"}, Nothing},
    {"FontCharsetNotANumberIgnored", {"font_num|Arial|x|0|-13|10|1"}, Nothing},
    {"FontUnknownColourIgnored", {"font_num|Arial|204|clBtnFace|-13|10|1"}, Nothing},
    {"FontLineReplacesTheOldFont",
     {"font_num|Arial|204|0|-13|10|1", "font_num|Verdana|204|0|-12|9|0"},
     [](TSettings& s) { s.font_num = FontSpec{"Verdana", 204, 0, -12, 9, 0}; }},
    // Colours.
    {"ColourIdentifier", {"color_sel_func|clRed|"}, [](TSettings& s) { s.color_sel_func = 0x0000FF; }},
    {"ColourHex",
     {"color_norm_num|$00FFCCCA|"},
     [](TSettings& s) { s.color_norm_num = RgbColour(202, 204, 255); }},
    {"ColourLowerCaseHex",
     {"color_norm_vvod|$00ffccca|"},
     [](TSettings& s) { s.color_norm_vvod = 0x00FFCCCA; }},
    {"ColourDecimal", {"color_sel_vvod|16777215|"}, [](TSettings& s) { s.color_sel_vvod = 0xFFFFFF; }},
    {"ColourExtraIdentifier",
     {"color_norm_func|clMoneyGreen|"},
     [](TSettings& s) { s.color_norm_func = 0xC0DCC0; }},
    {"ColourSystemIdentifierIgnored", {"color_norm_func|clBtnFace|"}, Nothing},
    {"ColourTooManyHexDigitsIgnored", {"color_norm_func|$1234567890|"}, Nothing},
    {"ColourIdentifierCaseMatters", {"color_norm_func|clred|"}, Nothing},
    // Lines that set nothing.
    {"NoBar", {"num_edit 60"}, Nothing},
    {"UnknownKey", {"num_lines|60|"}, Nothing},
    {"KeyCaseMatters", {"Num_edit|60|"}, Nothing},
    {"KeyWithSpace", {"num_edit |60|"}, Nothing},
    {"ValueCutShortBeforeItsBar", {"num_edit|6"}, Nothing},
    {"BooleanCutShortKeepsTheDefault", {"func_rad|tr"}, Nothing},
    {"EmptyLine", {""}, Nothing},
    {"OnlyBars", {"|||"}, Nothing},
    // Later lines override earlier ones.
    {"LaterLineWins", {"num_edit|60|", "num_edit|70|"}, [](TSettings& s) { s.num_edit = 70; }},
    {"BadLaterLineKeepsTheEarlier", {"num_edit|60|", "num_edit|x|"}, [](TSettings& s) { s.num_edit = 60; }},
};

// Takes the test names from the table, so that a failure shows the case by its name and not by its
// index.
INSTANTIATE_TEST_SUITE_P(Lines, SettingsLine, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The writer ----

TEST(SettingsFile, DefaultsInTheFileOrderWithCarriageReturns) {
    // The lines are joined into one text, so the comparison covers their order, their endings and
    // the absence of extra lines at once.
    std::string all;
    for (const auto& line : zorvik::SettingsFileLines(TSettings{}))
        all += line;
    // Empty texts, unset fonts and colours equal to their defaults leave no line here. The numbers
    // stand in the writer's own order, with num_edit and num_view before numb_point, and each
    // razdel is followed by the triad of the same index.
    EXPECT_EQ(all,
              "control_len|false|\rlen_width|false|\rfunc_tabsheet|true|\rfunc_rad|true|\rdate_check|true|\r"
              "yes_zapros|false|\ryes_mash|false|\r"
              "maxlen|16|\rnum_edit|45|\rnum_view|28|\rnumb_point|0|\rnumb_proc|10|\r"
              "razdel0| |\rtriad0|4|\rrazdel1| |\rtriad1|3|\rrazdel2|'|\rtriad2|3|\rrazdel3| |\rtriad3|3|\r"
              "razdel4| |\rtriad4|4|\r"
              "edit_up|0|\r");
}

// Sets some of the optional members and leaves path_pdf, two fonts and three colours alone, so the
// key list shows both where an optional line goes and that an unset one is left out.
TEST(SettingsFile, OptionalLinesStandInTheirPlaces) {
    TSettings s;
    s.path_data = "/data/";
    s.name_pdf = "doc.pdf";
    s.razd_data = ";";
    s.name_lang = "english.lng";
    s.font_func = FontSpec{"Arial", 204, 255, -13, 10, 1};
    s.color_sel_vvod = 0x0000FF;
    s.color_norm_num = RgbColour(1, 2, 3);
    const auto lines = zorvik::SettingsFileLines(s);
    std::vector<std::string> keys;
    // The key is the text before the first bar. The values of a few lines are checked separately
    // below.
    for (const auto& line : lines)
        keys.push_back(line.substr(0, line.find('|')));
    // The 23 lines of a default record plus four texts, one font and two colours make 30. Indexes
    // 26 to 28 below count from this list, so a line added earlier in the file shifts them.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "control_len", "len_width", "func_tabsheet",  "func_rad",       "date_check",
                        "yes_zapros",  "yes_mash",  "maxlen",         "num_edit",       "num_view",
                        "numb_point",  "numb_proc", "path_data",      "name_pdf",       "razd_data",
                        "name_lang",   "razdel0",   "triad0",         "razdel1",        "triad1",
                        "razdel2",     "triad2",    "razdel3",        "triad3",         "razdel4",
                        "triad4",      "font_func", "color_norm_num", "color_sel_vvod", "edit_up"}));
    EXPECT_EQ(lines[26], "font_func|Arial|204|255|-13|10|1\r"); // six fields, no final "|"
    EXPECT_EQ(lines[27], "color_norm_num|$00030201|\r");        // 0x00BBGGRR
    // Red is the lowest byte, so 0x0000FF is pure red and is written by its identifier.
    EXPECT_EQ(lines[28], "color_sel_vvod|clRed|\r");
}

TEST(SettingsFile, AFontThatIsNotSetWritesNoLineAtAll) {
    TSettings s;
    // Of the three fonts only this one is given a value, so a line for either of the other two
    // would have to come from a font that is not set.
    s.font_num = FontSpec{"", 1, 0, 0, 0, 0};
    for (const auto& line : zorvik::SettingsFileLines(s)) {
        EXPECT_FALSE(line.starts_with("font_func")) << line;
        EXPECT_FALSE(line.starts_with("font_vvod")) << line;
    }
}

// A colour and its one written form. The pair is checked in both directions, so the text must be
// exactly what the writer produces and not just something the parser accepts.
struct ColourTextCase {
    zorvik::Colour colour;
    const char* text;
};

class ColourText : public ::testing::TestWithParam<ColourTextCase> {};

TEST_P(ColourText, WritesTheIdentifierOrEightHexDigitsAndReadsBoth) {
    EXPECT_EQ(zorvik::ColourToText(GetParam().colour), GetParam().text);
    EXPECT_EQ(zorvik::ParseColourText(GetParam().text), GetParam().colour);
}

// In the first case red 202 is CA, green 204 is CC and blue 255 is FF, and with blue written first
// this gives $00FFCCCA. The last case has its top bit set, so it needs all eight digits and must
// come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Colours, ColourText,
    ::testing::Values(ColourTextCase{RgbColour(202, 204, 255), "$00FFCCCA"},
                      ColourTextCase{RgbColour(224, 224, 224), "$00E0E0E0"},
                      ColourTextCase{0x000000, "clBlack"}, ColourTextCase{0x000080, "clMaroon"},
                      ColourTextCase{0x008000, "clGreen"}, ColourTextCase{0x008080, "clOlive"},
                      ColourTextCase{0x800000, "clNavy"}, ColourTextCase{0x800080, "clPurple"},
                      ColourTextCase{0x808000, "clTeal"}, ColourTextCase{0x808080, "clGray"},
                      ColourTextCase{0xC0C0C0, "clSilver"}, ColourTextCase{0x0000FF, "clRed"},
                      ColourTextCase{0x00FF00, "clLime"}, ColourTextCase{0x00FFFF, "clYellow"},
                      ColourTextCase{0xFF0000, "clBlue"}, ColourTextCase{0xFF00FF, "clFuchsia"},
                      ColourTextCase{0xFFFF00, "clAqua"}, ColourTextCase{0xFFFFFF, "clWhite"},
                      ColourTextCase{0xC0DCC0, "clMoneyGreen"}, ColourTextCase{0xF0CAA6, "clSkyBlue"},
                      ColourTextCase{0xF0FBFF, "clCream"}, ColourTextCase{0xA4A0A0, "clMedGray"},
                      ColourTextCase{0x80000005, "$80000005"}),
    [](const auto& info) {
        // GoogleTest does not accept "$" in a test name, so it is skipped: "$00FFCCCA" becomes the
        // name 00FFCCCA. Identifiers are used as they are.
        return std::string(info.param.text[0] == '$' ? info.param.text + 1 : info.param.text);
    });

// ---- Round trips: write, read back, the same record ----

struct RoundTripCase {
    const char* name;
    // Edits a default record before it is written. Values should be ones the reader takes
    // unchanged, since a clamped or shortened value would not compare equal afterwards.
    std::function<void(TSettings&)> change;
};

class SettingsRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Does the trip in memory, without a file, so a failure here points at the writer or the line
// parser and not at file handling.
TEST_P(SettingsRoundTrip, LinesReadBackAsTheSameRecord) {
    TSettings written;
    GetParam().change(written);
    TSettings read;
    for (const auto& line : zorvik::SettingsFileLines(written)) {
        ASSERT_TRUE(line.ends_with('\r')) << line;
        // The first carriage return must also be the last character. One inside a value would
        // split the line in two when the file is read.
        ASSERT_EQ(line.find('\r'), line.size() - 1) << line;
        // The parser takes a line without its ending, so the carriage return is cut off here.
        const bool taken = zorvik::ApplySettingsLine(read, line.substr(0, line.size() - 1));
        // The record still matches in this case because yes_mash starts out false in the record
        // being read.
        if (line != "yes_mash|false|\r") { // "false" leaves yes_mash alone
            EXPECT_TRUE(taken) << line;
        }
    }
    EXPECT_EQ(read, written);
}

// Repeats the trip through a real file, which adds the splitting into lines and the messages to
// what is checked.
TEST_P(SettingsRoundTrip, FileSavedAndLoadedGivesTheSameRecord) {
    TempFolder folder;
    TSettings written;
    GetParam().change(written);
    RecordingHost host;
    // Left at its default, which gives the Russian message texts compared below.
    zorvik::LangTexts texts;
    ASSERT_TRUE(zorvik::SaveSettings(written, folder.Folder(), host, texts));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Данные сохранены!"});
    TSettings read;
    zorvik::LoadSettings(read, folder.Folder(), host, texts);
    // The host is shared with the save, so a count that is still 1 means that loading added no
    // message.
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(read, written);
    // Saving the loaded record again gives the same bytes.
    const std::string first = ReadAll(folder.Path("Sett"));
    // Overwrites the same file, so its first contents have to be read before this call.
    ASSERT_TRUE(zorvik::SaveSettings(read, folder.Folder(), host, texts));
    EXPECT_EQ(ReadAll(folder.Path("Sett")), first);
}

const RoundTripCase kRoundTrips[] = {
    {"Defaults", [](TSettings&) {}},
    {"EveryFlagFlippedButYesMash",
     [](TSettings& s) {
         // Each flag gets the opposite of its default, so a line that was lost or misread would
         // leave a visible difference.
         s.control_len = true;
         s.len_width = true;
         s.func_tabsheet = false;
         s.func_rad = false;
         s.date_check = false;
         s.yes_zapros = true;
     }},
    {"YesMashOn", [](TSettings& s) { s.yes_mash = true; }},
    {"NumbersAtTheirLimits",
     [](TSettings& s) {
         // 254 is the largest maxlen that is read, as 255 is ignored. The values below for
         // num_edit, num_view and edit_up are likewise ends of their ranges, which must pass
         // without being moved.
         s.maxlen = 254;
         s.numb_point = 0;
         s.numb_proc = 100;
         s.num_edit = 999;
         s.num_view = 24;
         s.edit_up = -50;
         // 0 and 255 are the two ends of a byte, and both must be kept as group sizes.
         s.triad = {0, 255, 2, 8, 1};
     }},
    {"TextsWithSpacesAndCyrillic",
     [](TSettings& s) {
         // Spaces, backslashes and two-byte letters must pass through as they stand, since a text
         // value is not trimmed or escaped.
         s.path_data = "C:\\Мои документы\\Расчёты\\";
         s.path_pdf = "/usr/bin/evince";
         s.name_pdf = "Описание программы.pdf";
         s.name_lang = "русский.lng";
         s.razd_data = "; ";
     }},
    {"SeparatorsOfTheWindow",
     [](TSettings& s) {
         // The Cyrillic letter takes two bytes in UTF-8, so this fails if a separator is handled
         // as a single byte.
         s.razdel = {"Х", "`", " ", "'", "Х"};
     }},
    {"DecimalSeparatorApostropheWithLargeNumbers",
     [](TSettings& s) {
         // The num_edit line stands before razdel3 in the file and edit_up after it. The two
         // numbers are therefore read under different decimal separators, and both must come back.
         s.razdel[3] = "'";
         s.num_edit = 300;
         s.edit_up = 100;
     }},
    {"AllThreeFonts",
     [](TSettings& s) {
         s.font_num = FontSpec{"Arial", 204, 255, -13, 10, 1};
         // A font line holds its colour as a decimal number, so the minus sign must survive. The
         // style 15 in the next font is the highest one accepted.
         s.font_func = FontSpec{"Courier New", 0, -16777216, -11, 8, 6};
         s.font_vvod = FontSpec{"DejaVu Sans Mono", 1, 0x00FFCCCA, 0, 12, 15};
     }},
    {"ColoursWithAndWithoutIdentifiers",
     [](TSettings& s) {
         s.color_norm_num = 0xFFFFFF;
         // Has no identifier, so it is written in hex: 30, 20 and 10 are 1E, 14 and 0A, which
         // gives $001E140A.
         s.color_norm_func = RgbColour(10, 20, 30);
         s.color_norm_vvod = 0xC0C0C0;
         s.color_sel_func = 0x0000FF;
         // One step of blue away from the default 255, so it counts as changed and must get its
         // own line.
         s.color_sel_vvod = RgbColour(176, 208, 254);
     }},
};

INSTANTIATE_TEST_SUITE_P(Records, SettingsRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- LoadSettings ----

TEST(LoadSettings, NoFileKeepsTheDefaultsSilently) {
    TempFolder folder;
    TSettings s;
    RecordingHost host;
    // A missing file is the normal state before the first save, so it must produce neither a
    // message nor a change.
    zorvik::LoadSettings(s, folder.Folder(), host, zorvik::LangTexts{});
    EXPECT_EQ(s, TSettings{});
    EXPECT_TRUE(host.messages.empty());
}

TEST(LoadSettings, OnlyNumEditSixty) {
    TempFolder folder;
    // A file may hold any part of the settings. Members without a line keep the values the record
    // had before loading.
    WriteAll(folder.Path("Sett"), "num_edit|60|\r");
    TSettings s;
    RecordingHost host;
    zorvik::LoadSettings(s, folder.Folder(), host, zorvik::LangTexts{});
    TSettings expected;
    expected.num_edit = 60;
    EXPECT_EQ(s, expected);
    EXPECT_TRUE(host.messages.empty());
}

// The record that sett_other_install and sett_mixed_ends must both load as. It has to be changed
// together with those files. len_width and date_check are not set here, so they are expected at
// their defaults.
TSettings OtherInstallation() {
    TSettings s;
    s.control_len = true;
    s.func_tabsheet = false;
    s.func_rad = false;
    s.yes_zapros = true;
    s.yes_mash = true;
    s.maxlen = 20;
    s.num_edit = 60;
    s.num_view = 30;
    s.numb_point = 4;
    s.numb_proc = 15;
    s.path_data = "C:\\Расчёты\\2024\\";
    s.path_pdf = "C:\\Program Files\\Reader\\reader.exe";
    s.name_pdf = "Описание.pdf";
    s.razd_data = ";";
    s.name_lang = "english.lng";
    s.razdel = {"`", "Х", "'", " ", " "};
    s.triad = {8, 2, 3, 3, 4};
    s.font_num = FontSpec{"Arial", 204, 0x800000, -13, 10, 1};
    s.font_func = FontSpec{"Courier New", 0, -16777216, -11, 8, 6};
    s.font_vvod = FontSpec{"Tahoma", 1, 0x00FFCCCA, -15, 11, 15};
    s.color_norm_num = 0xFFFFFF;
    s.color_norm_func = 0xC0DCC0;
    s.color_norm_vvod = 0xC0C0C0;
    s.color_sel_func = 0x0000FF;
    // Read as blue 12, green 34 and red 56 in hex, three different bytes, so a swap of red and
    // blue would show.
    s.color_sel_vvod = 0x123456;
    s.edit_up = -20;
    return s;
}

// The parameter is the name of a sample file under kData, and it also serves as the test's name,
// so it must consist of letters, digits and underscores.
class LoadSettingsFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(LoadSettingsFixture, AFileOfAnotherInstallationLoads) {
    TempFolder folder;
    // The loader looks for the name Sett, so the sample is copied under that name. The copy also
    // keeps the test from touching the sample itself. If the sample is absent, copy_file throws
    // and the test fails here.
    fs::copy_file(kData + "/" + GetParam(), folder.Path("Sett"));
    TSettings s;
    RecordingHost host;
    zorvik::LoadSettings(s, folder.Folder(), host, zorvik::LangTexts{});
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(s, OtherInstallation());
}

INSTANTIATE_TEST_SUITE_P(Files, LoadSettingsFixture,
                         ::testing::Values("sett_other_install", "sett_mixed_ends"),
                         [](const auto& info) { return std::string(info.param); });

// Invariants every loaded record keeps, whatever the file held.
void ExpectSane(const TSettings& s) {
    // These checks do not stop at the first failure, so one run shows each range that was broken.
    EXPECT_GE(s.num_edit, 1);
    EXPECT_LE(s.num_edit, zorvik::kMaxInputLines);
    EXPECT_GE(s.num_view, zorvik::kMinVisibleLines);
    EXPECT_LE(s.num_view, zorvik::kMaxVisibleLines);
    EXPECT_GE(s.edit_up, zorvik::kMinScale);
    EXPECT_LE(s.edit_up, zorvik::kMaxScale);
    EXPECT_LT(s.maxlen, 255);
    // The two text limits count bytes, not characters: 12 bytes hold six Cyrillic letters.
    EXPECT_LE(s.name_lang.size(), 100u);
    EXPECT_LE(s.razd_data.size(), 12u);
    for (const auto& r : s.razdel) {
        EXPECT_FALSE(r.empty());
        // One UTF-8 character takes one to four bytes. A longer text would mean that more than one
        // character was stored.
        EXPECT_LE(r.size(), 4u);
    }
    for (const auto* font : {&s.font_num, &s.font_func, &s.font_vvod}) {
        // A font that was never set has no style to check, and reading through it would not be
        // valid.
        if (*font) {
            EXPECT_GE((*font)->style, 0);
            EXPECT_LE((*font)->style, 15);
        }
    }
}

TEST(LoadSettings, EveryTruncationOfAFileKeepsTheDefaultsForWhatWasCut) {
    const std::string full = ReadAll(kData + "/sett_other_install");
    const TSettings complete = OtherInstallation();
    TempFolder folder;
    // The bounds include both ends, so the first round loads an empty file and the last one the
    // complete file.
    for (std::size_t length = 0; length <= full.size(); ++length) {
        WriteAll(folder.Path("Sett"), full.substr(0, length));
        // A fresh record in each round. A reused one would keep values from the previous length
        // and hide a line that was lost.
        TSettings s;
        RecordingHost host;
        zorvik::LoadSettings(s, folder.Folder(), host, zorvik::LangTexts{});
        EXPECT_TRUE(host.messages.empty());
        ExpectSane(s);
        // Each member holds either its default or the value of the whole file: a cut line never gives
        // a partial value (font lines excepted, whose last field may be cut: checked as sane above).
        const TSettings defaults;
        // The default is 45 and the full file gives 60. A cut that leaves "num_edit|6" has no
        // closing bar, so it must give 45 and not 6.
        EXPECT_TRUE(s.num_edit == defaults.num_edit || s.num_edit == complete.num_edit) << length;
        EXPECT_TRUE(s.maxlen == defaults.maxlen || s.maxlen == complete.maxlen) << length;
        EXPECT_TRUE(s.func_rad == defaults.func_rad || s.func_rad == complete.func_rad) << length;
        EXPECT_TRUE(s.path_data == defaults.path_data || s.path_data == complete.path_data) << length;
        EXPECT_TRUE(s.name_lang == defaults.name_lang || s.name_lang == complete.name_lang) << length;
        EXPECT_TRUE(s.color_sel_vvod == defaults.color_sel_vvod ||
                    s.color_sel_vvod == complete.color_sel_vvod)
            << length;
        EXPECT_TRUE(s.edit_up == defaults.edit_up || s.edit_up == complete.edit_up) << length;
    }
}

TEST(LoadSettings, BinaryNoiseNeverBreaksTheRecord) {
    TempFolder folder;
    // The content of this sample is not compared with expected values. The test asks for a silent
    // load and a record still within its ranges.
    fs::copy_file(kData + "/sett_binary", folder.Path("Sett"));
    TSettings s;
    RecordingHost host;
    zorvik::LoadSettings(s, folder.Folder(), host, zorvik::LangTexts{});
    EXPECT_TRUE(host.messages.empty());
    ExpectSane(s);
}

TEST(LoadSettings, EveryByteAfterEveryKeyKeepsTheRecordSane) {
    // A selection covering clamped numbers, bytes, a separator, a group size, a font, a colour and
    // the two texts with a length limit.
    const char* keys[] = {"num_edit", "num_view", "edit_up",        "maxlen",    "razdel3",
                          "triad1",   "font_num", "color_sel_func", "name_lang", "razd_data"};
    for (const char* key : keys) {
        for (int b = 0; b < 256; ++b) {
            TSettings s;
            // For b = 49 the value is "1", "9" and byte 206, a digit pair followed by a broken
            // UTF-8 lead byte. For b = 124 the first byte is itself a bar, so the value is empty.
            // The tail repeats the byte 120 times after the closing bar. Building from counted
            // strings keeps a zero byte in the line, where a C string would end.
            std::string line = std::string(key) + "|" + std::string(1, static_cast<char>(b)) + "9" +
                               std::string(1, static_cast<char>(255 - b)) + "|" +
                               std::string(120, static_cast<char>(b));
            // Calls the parser directly. Through a file, a carriage return among the bytes would
            // split the line before it got here.
            zorvik::ApplySettingsLine(s, line);
            ExpectSane(s);
        }
    }
}

TEST(LoadSettings, AReadErrorIsReportedOnceAndKeepsTheDefaults) {
    TempFolder folder;
    // A folder with the file's name exists but cannot be read as a file. This forces a read error
    // that differs from the silent case of a missing file.
    fs::create_directory(folder.Path("Sett"));
    TSettings s;
    RecordingHost host;
    zorvik::LoadSettings(s, folder.Folder(), host, zorvik::LangTexts{});
    // Comparing the whole list checks both the text and that it was reported once.
    EXPECT_EQ(host.messages, std::vector<std::string>{"Отказано в доступе."});
    EXPECT_EQ(s, TSettings{});
}

TEST(SaveSettings, IntoAMissingFolderReportsPathNotFoundOnly) {
    TempFolder folder;
    RecordingHost host;
    // The folder "gone" is never created. The call must return false, and the list below must not
    // hold the message of a successful save as well.
    EXPECT_FALSE(zorvik::SaveSettings(TSettings{}, folder.Path("gone"), host, zorvik::LangTexts{}));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Путь не найден!"});
}

TEST(SaveSettings, WritesUtf8WithoutByteOrderMarkAndOnlyCarriageReturns) {
    TempFolder folder;
    TSettings s;
    s.path_data = "Расчёты";
    RecordingHost host;
    ASSERT_TRUE(zorvik::SaveSettings(s, folder.Folder(), host, zorvik::LangTexts{}));
    const std::string bytes = ReadAll(folder.Path("Sett"));
    // The first key must stand at the very first byte, which leaves no room for a byte order mark.
    EXPECT_TRUE(bytes.starts_with("control_len|false|\r"));
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    // The literal is compared byte by byte, so this source has to be compiled with UTF-8 strings.
    EXPECT_NE(bytes.find("path_data|Расчёты|\r"), std::string::npos);
}

} // namespace

namespace {

TEST(SettingsFile, FieldTextsAreWrittenAsTheyStandAndBadOnesSkippedOnReading) {
    zorvik::TSettings s;
    s.maxlen = 20;
    // Texts given here take the place of the record's numbers in the output and are not checked
    // first. Fields left unset fall back to the record.
    zorvik::SettingsFieldTexts fields;
    fields.maxlen = "2a";
    fields.num_edit = "1 20";
    fields.edit_up = "-7";
    const auto lines = zorvik::SettingsFileLines(s, fields);
    // The record says 20, but the text given for the field wins even though it is not a number.
    EXPECT_EQ(lines[7], "maxlen|2a|\r");
    EXPECT_EQ(lines[8], "num_edit|1 20|\r");
    // No text was given for this field, so the record's own 0 is written.
    EXPECT_EQ(lines[10], "numb_point|0|\r");
    EXPECT_EQ(lines.back(), "edit_up|-7|\r");
    zorvik::TSettings read;
    for (const auto& line : lines)
        zorvik::ApplySettingsLine(read, line.substr(0, line.size() - 1));
    EXPECT_EQ(read.maxlen, 16); // "2a" is not a number: the default stays
    // The space is removed because razdel3 is still the default space when this line is read, so
    // "1 20" gives 120.
    EXPECT_EQ(read.num_edit, 120);
    EXPECT_EQ(read.edit_up, -7);
}

} // namespace

namespace {

struct PointSizeCase {
    const char* name;
    // The two inputs of the font and the point size expected from them. A height may carry either
    // sign, and zero means that the value is not given.
    int height, size, points;
};

class FontPointSize : public ::testing::TestWithParam<PointSizeCase> {};

// A size other than zero is used as it is. Otherwise the height without its sign is multiplied by
// 72/96: 16 gives 12, and 13 gives 9.75, which rounds to 10. With both at zero the result is 0.
TEST_P(FontPointSize, SizeDecidesOverHeight) {
    zorvik::FontSpec font;
    font.height = GetParam().height;
    font.size = GetParam().size;
    EXPECT_EQ(font.PointSize(), GetParam().points);
}

// The lowest height has no positive counterpart in 32 bits, so its sign must be dropped in a wider
// type: 2147483648 * 3 / 4 is 1610612736, which fits an int again.
INSTANTIATE_TEST_SUITE_P(Fonts, FontPointSize,
                         ::testing::Values(PointSizeCase{"SizeOnly", 0, 10, 10},
                                           PointSizeCase{"SizeOverHeight", -13, 12, 12},
                                           PointSizeCase{"NegativeHeight", -13, 0, 10},
                                           PointSizeCase{"PositiveHeight", 16, 0, 12},
                                           PointSizeCase{"Nothing", 0, 0, 0},
                                           PointSizeCase{"LowestHeight", INT32_MIN, 0, 1610612736}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
