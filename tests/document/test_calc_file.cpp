/*
 * Loads and saves calculation files through a session whose host records messages, questions,
 * dialogs and opened windows and gives prepared answers. A load goes from a fixture or a file made
 * on the spot into the sheet's lines, which are compared as plain LineView values; a save goes
 * back to a temporary folder and is compared byte for byte or by loading it into a second session.
 * The sheet's file name and data folder decide whether a save asks for a path. The faulty files
 * show what a load keeps, and the failing saves that the old file and the changed state survive.
 */
#include "document/calc_file.h"
#include "sheet/core/commands.h"
#include "sheet/core/evaluate.h"

#include "support/test_calc_file_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using zorvik::Answer;
using zorvik::listRec;
using zorvik::MarkPicture;
using zorvik::testing_support::Fixture;
using zorvik::testing_support::ReadAll;
using zorvik::testing_support::TempFolder;
using zorvik::testing_support::TestSession;
using zorvik::testing_support::WriteAll;

// The load tests on faulty files compare it as a prefix, so the message may go on with details
// there; one test below demands it alone.
const char kLoadError[] = "Ошибка загрузки данных расчёта!";

// What a line shows and stores, as the file keeps it.
struct LineView {
    // Label positions and the mark's picture are left out, so tests that care about them check
    // them on the line itself.
    std::string op, index, power, notationLabel, value, note, code, notation;
    std::uint16_t linked = 0, source = 0;
    bool marked = false, markShown = false, readOnly = false, bold = false;
    bool operator==(const LineView&) const = default;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the same namespace as
// LineView; without it a failed comparison would print raw bytes.
void PrintTo(const LineView& v, std::ostream* os) {
    *os << "{" << v.op << "|" << v.index << "|" << v.power << "|" << v.notationLabel << "|" << v.value << "|"
        << v.note << "|" << v.code << "|" << v.notation << "|" << v.linked << "|" << v.source << "|"
        << v.marked << v.markShown << v.readOnly << v.bold << "}";
}

LineView View(const listRec& l) {
    return {l.OpLabel.caption,
            l.IndexLabel.caption,
            l.PowerLabel.caption,
            l.NotationLabel.caption,
            l.ValueEdit.text,
            l.HasNoteEdit ? l.NoteText : "",
            l.OpCode,
            l.Notation,
            l.LinkedLine,
            l.SourceLine,
            l.Marked,
            l.MarkImage.visible,
            l.ValueEdit.readOnly,
            l.ValueEdit.bold};
}

std::vector<LineView> Views(const TestSession& t) {
    std::vector<LineView> views;
    for (std::size_t i = 0; i < t.sheet.InputLines.size(); ++i)
        views.push_back(View(t.sheet.InputLines.Peek(i)));
    return views;
}

bool IsClear(const listRec& l) {
    // A default LineView is all empty texts, zero links and false flags. The line's number is not
    // part of it, so a cleared line may keep its caption.
    return View(l) == LineView{};
}

// ---- Loading: the line ends ----

class CalcFileLineEnds : public testing::TestWithParam<const char*> {};

TEST_P(CalcFileLineEnds, LoadTheSameSheet) {
    TestSession t;
    ASSERT_TRUE(zorvik::ReadCalculation(t.s, Fixture(GetParam())));
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(t.host.messages.empty()) << t.host.messages.front();
    ASSERT_EQ(t.sheet.InputLines.size(), 45u);
    const auto& lines = t.sheet.InputLines;
    EXPECT_TRUE(IsClear(lines.Peek(0)));
    EXPECT_EQ(lines.Peek(1).OpCode, "zag");
    EXPECT_EQ(lines.Peek(1).ValueEdit.text, "Итоги");
    EXPECT_EQ(lines.Peek(2).ValueEdit.text, "5");
    EXPECT_EQ(lines.Peek(2).NoteText, "первое");
    EXPECT_EQ(lines.Peek(2).LinkedLine, 4);
    EXPECT_TRUE(lines.Peek(2).Marked);
    EXPECT_TRUE(lines.Peek(2).MarkImage.visible);
    EXPECT_EQ(lines.Peek(2).MarkImage.picture, MarkPicture::Counted);
    EXPECT_EQ(lines.Peek(3).ValueEdit.text, "7");
    const listRec& sum = lines.Peek(4);
    EXPECT_EQ(sum.OpLabel.caption, "+");
    EXPECT_EQ(sum.ValueEdit.text, "12");
    EXPECT_EQ(sum.OpCode, "plus_f");
    // A result loads bold, in the marked colour and read-only; its mark stays hidden (no links).
    EXPECT_TRUE(sum.ValueEdit.readOnly);
    EXPECT_TRUE(sum.ValueEdit.bold);
    EXPECT_EQ(sum.ValueEdit.background, t.settings.color_sel_vvod);
    EXPECT_FALSE(sum.MarkImage.visible);
    EXPECT_FALSE(sum.Marked);
    EXPECT_EQ(sum.MarkImage.picture, MarkPicture::Excluded);
    for (std::size_t i = 5; i < lines.size(); ++i)
        EXPECT_TRUE(IsClear(lines.Peek(i))) << i;
    EXPECT_TRUE(t.sheet.Notations.RoundSwitch);
    EXPECT_EQ(t.sheet.Args.roundDigits, "3");
    EXPECT_EQ(t.sheet.Notations.RoundFormat, "#.000"); // the digits are applied at once
    EXPECT_EQ(t.sheet.CalcLabel, Fixture(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, CalcFileLineEnds,
                         testing::Values("sum_cr.txt", "sum_lf.txt", "sum_crlf.txt", "sum_mixed.txt"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // Drops the 4 characters of "sum_" and the 4 of ".txt": "sum_cr.txt"
                             // has 10, so 2 remain from position 4, "cr". Underscores and dots are
                             // not wanted in test names.
                             return name.substr(4, name.size() - 8);
                         });

// ---- Loading: hostile files ----

struct HostileCase {
    const char* name;
    const char* file;
    int lines;                                       // the sheet's lines before the load
    std::vector<std::string> shown;                  // what the load shows, in order (prefixes)
    std::size_t linesAfter;                          // the sheet's lines after the load
    std::vector<std::pair<int, std::string>> values; // lines that hold a value afterwards
};

class CalcFileHostile : public testing::TestWithParam<HostileCase> {};

TEST_P(CalcFileHostile, ReportsOnceAndKeepsWhatWasApplied) {
    const HostileCase& c = GetParam();
    TestSession t(c.lines);
    // True even for a faulty file: the result tells that the load was carried out, not that the
    // content was good. It is false when the user declines to give up a changed sheet.
    ASSERT_TRUE(zorvik::ReadCalculation(t.s, Fixture(c.file)));
    // Has to stop the test on a difference, because the loop indexes both lists by one counter.
    ASSERT_EQ(t.host.messages.size(), c.shown.size());
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
        // rfind from position 0 can match only at the start, which makes it a prefix test.
        EXPECT_EQ(t.host.messages[i].rfind(c.shown[i], 0), 0u) << t.host.messages[i];
    }
    EXPECT_EQ(t.sheet.InputLines.size(), c.linesAfter);
    std::size_t withValue = 0;
    for (std::size_t i = 0; i < t.sheet.InputLines.size(); ++i) {
        if (!t.sheet.InputLines.Peek(i).ValueEdit.text.empty()) ++withValue;
    }
    // Together with the loop below this fixes the whole sheet: the named lines hold their values
    // and no other line holds one.
    EXPECT_EQ(withValue, c.values.size());
    for (const auto& [index, value] : c.values)
        EXPECT_EQ(t.sheet.InputLines.Peek(index).ValueEdit.text, value);
}

const HostileCase kHostileCases[] = {
    {"TruncatedRecord", "truncated.txt", 45, {kLoadError}, 45, {{1, "Итоги"}, {2, "5"}}},
    {"LinkNotANumber", "not_number.txt", 45, {kLoadError}, 45, {{1, "Итоги"}}},
    {"CountNotANumber", "count_bad.txt", 45, {kLoadError}, 45, {}},
    {"CountBeyondTheLimit", "count_65535.txt", 10, {kLoadError}, zorvik::MaxLineCount(), {{0, "1"}}},
    {"BinaryJunk", "binary.bin", 45, {kLoadError}, 45, {}},
    {"JunkAfterTheHeader", "binary_after_header.txt", 45, {kLoadError}, 45, {{0, "1"}}},
    {"RecordBeyondTheLastLine", "beyond_last.txt", 3, {kLoadError}, 3, {{2, "8"}}},
    {"RecordBeforeStart", "before_start.txt", 3, {}, 5, {{0, "11"}, {3, "44"}}},
    {"FirstLineNotACount", "no_header.txt", 45, {kLoadError}, 45, {}},
    {"HeaderOnly", "empty_sheet.txt", 45, {}, 45, {}},
};

INSTANTIATE_TEST_SUITE_P(Files, CalcFileHostile, testing::ValuesIn(kHostileCases),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

TEST(CalcFileLoad, FirstLineNotACountShowsTheMessageAlone) {
    TestSession t;
    zorvik::ReadCalculation(t.s, Fixture("no_header.txt"));
    ASSERT_EQ(t.host.messages.size(), 1u);
    EXPECT_EQ(t.host.messages[0], kLoadError);
}

TEST(CalcFileLoad, LinksThatDoNotPointFurtherDownAreCleared) {
    TestSession t(6);
    ASSERT_TRUE(zorvik::ReadCalculation(t.s, Fixture("bad_links.txt")));
    EXPECT_TRUE(t.host.messages.empty());
    const auto& lines = t.sheet.InputLines;
    const std::uint16_t linked[] = {0, 0, 0, 5, 0, 0};
    const std::uint16_t source[] = {0, 0, 0, 0, 0, 0};
    // The mark follows the link: it shows only where one is left.
    const bool markShown[] = {false, false, false, true, false, false};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(lines.Peek(i).LinkedLine, linked[i]) << i;
        EXPECT_EQ(lines.Peek(i).SourceLine, source[i]) << i;
        EXPECT_EQ(lines.Peek(i).MarkImage.visible, markShown[i]) << i;
        EXPECT_EQ(lines.Peek(i).ValueEdit.text, std::to_string(i == 5 ? 4 : i + 1)) << i;
    }
}

TEST(CalcFileLoad, ACountLineGrowsButNeverShrinksTheSheet) {
    // A count of 10 leaves 45 lines as they are and takes 3 lines to 10.
    for (auto [before, after] : {std::pair{45, 45u}, std::pair{3, 10u}}) {
        TempFolder dir;
        WriteAll(dir.Path("c.txt"), "cou->10\rstart->0\r");
        TestSession t(before);
        zorvik::ReadCalculation(t.s, dir.Path("c.txt"));
        EXPECT_EQ(t.sheet.InputLines.size(), after);
        // Captions count from 1, so the line at index after - 1 bears the number after; lines
        // added by the load must be numbered too.
        EXPECT_EQ(t.sheet.InputLines.Peek(after - 1).NumberLabel.caption,
                  zorvik::NumberLabelText(static_cast<int>(after)));
    }
}

TEST(CalcFileLoad, CommandCodesDoNotRestOnALine) {
    TestSession t;
    ASSERT_TRUE(zorvik::ReadCalculation(t.s, Fixture("command_codes.txt")));
    EXPECT_TRUE(t.host.messages.empty());
    // Only the code is removed; the line's value stays, as the 12 below shows.
    EXPECT_EQ(t.sheet.InputLines.Peek(2).OpCode, "");
    EXPECT_EQ(t.sheet.InputLines.Peek(3).OpCode, "");
    EXPECT_EQ(t.sheet.InputLines.Peek(2).ValueEdit.text, "12");
    // Editing an operand computes its dependant again; nothing is cleared and no question is asked.
    t.sheet.CurLineIndex = 0;
    zorvik::ReevaluateDependants(t.s);
    EXPECT_TRUE(t.host.questions.empty());
    EXPECT_EQ(t.sheet.InputLines.Peek(0).ValueEdit.text, "5");
    EXPECT_EQ(t.sheet.InputLines.Peek(1).ValueEdit.text, "7");
}

TEST(CalcFileLoad, MissingFileClearsTheSheetQuietly) {
    TestSession t;
    t.sheet.InputLines[0].ValueEdit.text = "5";
    t.sheet.InputLines[0].OpCode = "<#10>";
    TempFolder dir;
    // Counts as a completed load of nothing. The line was filled without its modified flag, so no
    // question comes first.
    EXPECT_TRUE(zorvik::ReadCalculation(t.s, dir.Path("none.txt")));
    EXPECT_TRUE(t.host.messages.empty());
    EXPECT_TRUE(IsClear(t.sheet.InputLines.Peek(0)));
}

// A file named from outside the program loads as a chosen one does; a name of no file (or of a folder)
// is reported and keeps the changed sheet without asking.
TEST(CalcFileLoad, AFileNamedFromOutsideLoadsAsAChosenOne) {
    TempFolder dir;
    std::filesystem::create_directories(dir.Path("folder.txt"));
    const std::pair<std::string, std::string> kBad[] = {{dir.Path("none.txt"), "Файл не найден!"},
                                                        {dir.Path("folder.txt"), "Отказано в доступе."},
                                                        {dir.Path("gone/none.txt"), "Путь не найден!"}};
    for (const auto& [bad, message] : kBad) {
        SCOPED_TRACE(bad);
        TestSession t;
        t.sheet.InputLines[0].ValueEdit.text = "5";
        t.sheet.InputLines[0].ValueEdit.modified = true;
        EXPECT_FALSE(zorvik::OpenCalculationFile(t.s, bad));
        // The name is examined before the question about the changed sheet, so a bad one cannot
        // lead the user to give up data for nothing.
        EXPECT_TRUE(t.host.questions.empty());
        ASSERT_EQ(t.host.messages.size(), 1u);
        EXPECT_EQ(t.host.messages[0], message);
        EXPECT_EQ(t.sheet.InputLines.Peek(0).ValueEdit.text, "5");
        EXPECT_TRUE(t.sheet.AnyModified());
    }
    TestSession t;
    t.sheet.InputLines[0].ValueEdit.text = "5";
    t.sheet.InputLines[0].ValueEdit.modified = true;
    EXPECT_FALSE(zorvik::OpenCalculationFile(t.s, Fixture("sum_cr.txt"))); // asked, and "Нет"
    ASSERT_EQ(t.host.questions.size(), 1u);
    EXPECT_EQ(t.sheet.InputLines.Peek(0).ValueEdit.text, "5");
    // A prepared answer replaces the default "Нет" for the coming question.
    t.host.answers = {Answer::Yes};
    EXPECT_TRUE(zorvik::OpenCalculationFile(t.s, Fixture("sum_cr.txt")));
    EXPECT_EQ(t.sheet.InputLines.Peek(2).ValueEdit.text, "5");
    EXPECT_EQ(t.sheet.CalcFileName, "sum_cr.txt");
    // The path is split: the name alone goes to CalcFileName, the folder with its slash becomes
    // the data folder.
    EXPECT_EQ(zorvik::DataFolder(t.s), Fixture(""));
    EXPECT_EQ(t.sheet.CalcLabel, Fixture("sum_cr.txt"));
    EXPECT_FALSE(t.sheet.AnyModified());
    EXPECT_TRUE(t.host.dialogs.empty());
}

TEST(CalcFileLoad, AChangedSheetAsksAndNoKeepsEverything) {
    TestSession t;
    t.sheet.InputLines[0].ValueEdit.text = "5";
    t.sheet.InputLines[0].ValueEdit.modified = true;
    t.sheet.CalcFileName = "old.txt";
    zorvik::SetDataFolder(t.s, "/old/");
    EXPECT_FALSE(zorvik::ReadCalculation(t.s, Fixture("sum_cr.txt"))); // the default answer is "Нет"
    ASSERT_EQ(t.host.questions.size(), 1u);
    EXPECT_EQ(t.host.questions[0], "Данные будут уничтожены!Продолжаем?");
    EXPECT_EQ(t.sheet.InputLines.Peek(0).ValueEdit.text, "5");

    t.host.answers = {Answer::Yes};
    // The path the file dialog will return. OpenCalculation then loads through the same question
    // about changed data, hence the Yes above.
    t.host.dialogPath = Fixture("sum_cr.txt");
    zorvik::OpenCalculation(t.s);
    EXPECT_EQ(t.sheet.InputLines.Peek(2).ValueEdit.text, "5");
    EXPECT_EQ(t.sheet.CalcFileName, "sum_cr.txt");
    EXPECT_EQ(zorvik::DataFolder(t.s), Fixture(""));
    EXPECT_FALSE(t.sheet.AnyModified());
}

// A file that reports a fault while loading is not taken as the calculation's file: a plain save of the
// part that was read would overwrite the rest, so it asks for a name instead.
TEST(CalcFileLoad, AFileThatFailedToLoadIsNotSavedOverWithoutAsking) {
    for (const char* name : {"truncated.txt", "not_number.txt", "no_header.txt"}) {
        SCOPED_TRACE(name);
        TestSession t;
        t.host.dialogPath = Fixture(name);
        zorvik::OpenCalculation(t.s);
        EXPECT_EQ(t.sheet.CalcFileName, "");
        const std::size_t dialogsBefore = t.host.dialogs.size();
        // With no path prepared, the dialog acts as cancelled.
        t.host.dialogPath.reset();
        EXPECT_FALSE(zorvik::SaveCalculation(t.s, false)); // the save dialog is asked, and cancelled
        // The extra dialog proves that the save found no file name to use, although the user had
        // just picked one for opening.
        EXPECT_EQ(t.host.dialogs.size(), dialogsBefore + 1);
    }
    // The counterpart: a file that loads without a report does become the calculation's file.
    TestSession t;
    t.host.dialogPath = Fixture("sum_cr.txt");
    zorvik::OpenCalculation(t.s);
    EXPECT_EQ(t.sheet.CalcFileName, "sum_cr.txt");
}

TEST(CalcFileLoad, OpenDialogAsksInTheDataFolderAndCancelChangesNothing) {
    TestSession t;
    zorvik::SetDataFolder(t.s, "/calc");
    t.sheet.InputLines[0].ValueEdit.text = "5";
    zorvik::OpenCalculation(t.s);
    ASSERT_EQ(t.host.dialogs.size(), 1u);
    EXPECT_EQ(t.host.dialogs[0].title, "Выбор файла расчёта для открытия");
    EXPECT_EQ(t.host.dialogs[0].filter, "Текстовые файлы|*.txt|Все файлы|*.*");
    EXPECT_EQ(t.host.dialogs[0].defaultExt, "txt");
    // The folder was set without a slash; it is added when stored or handed to the dialog.
    EXPECT_EQ(t.host.dialogs[0].folder, "/calc/");
    EXPECT_EQ(t.sheet.InputLines.Peek(0).ValueEdit.text, "5");
}

TEST(CalcFileLoad, ANoteOpensTheNotesWindowOnceAndMovesWithItsLine) {
    TestSession t;
    ASSERT_TRUE(zorvik::ReadCalculation(t.s, Fixture("sum_cr.txt")));
    EXPECT_EQ(t.host.opened, std::vector<zorvik::WindowId>{zorvik::WindowId::Notes});
    for (std::size_t i = 0; i < t.sheet.InputLines.size(); ++i)
        EXPECT_TRUE(t.sheet.InputLines.Peek(i).HasNoteEdit);
    t.sheet.CurLineIndex = 2;
    zorvik::InsertLineInBlock(t.s);
    EXPECT_EQ(t.sheet.InputLines.Peek(3).ValueEdit.text, "5");
    EXPECT_EQ(t.sheet.InputLines.Peek(3).NoteText, "первое");
}

TEST(CalcFileLoad, AReadErrorIsReportedOnce) {
    TempFolder dir;
    std::filesystem::create_directories(dir.Path("folder.txt"));
    TestSession t;
    t.sheet.InputLines[0].ValueEdit.text = "5";
    // Unlike a missing file, a folder exists but cannot be read. The load still counts as done and
    // leaves a cleared sheet, but with one message.
    EXPECT_TRUE(zorvik::ReadCalculation(t.s, dir.Path("folder.txt")));
    ASSERT_EQ(t.host.messages.size(), 1u);
    EXPECT_EQ(t.host.messages[0].rfind("Ошибка загрузки", 0),
              std::string::npos); // a file error, not a format one
    EXPECT_TRUE(IsClear(t.sheet.InputLines.Peek(0)));
}

// Files made of mangled pieces of good ones: whatever a load applies, the sheet stays sound (at most one
// report, links only further down, no more lines than the limit) and saves and loads back the same.
TEST(CalcFileLoad, MangledFilesLoadSoundlyAndRoundTrip) {
    // A fixed seed and plain remainders instead of distributions, whose results differ between
    // libraries, keep the number sequence the same.
    std::mt19937 random(6);
    auto pick = [&](std::initializer_list<const char*> options) {
        return std::string(*(options.begin() + random() % options.size()));
    };
    auto number = [&]() {
        // Mixes usable numbers with the ways a number can be wrong: 70000 exceeds the 16 bits of a
        // link, others are negative, empty, no number, or two numbers with a space.
        return pick({"0", "1", "2", "5", "44", "998", "999", "1000", "65535", "70000", "-3", "x", "", "1 2"});
    };
    TempFolder dir;
    for (int round = 0; round < 150; ++round) {
        std::string content;
        const int lines = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < lines; ++i) {
            // Cases 0 to 3 take half of the draws; the other half goes to records through default.
            switch (random() % 8) {
            case 0:
                content += "cou->" + number();
                break;
            case 1:
                content += "start->" + number();
                break;
            case 2:
                content += "round->" + number();
                break;
            case 3: {
                std::string junk;
                // Up to 39 bytes of any value, so a piece may hold NUL, CR or LF and break into
                // several lines.
                for (int k = static_cast<int>(random() % 40); k > 0; --k)
                    junk += static_cast<char>(random() % 256);
                content += junk;
                break;
            }
            default: {
                // Titles and notes with bars add separators where the fields are counted, and
                // notes such as "start->1" look like header lines. The operands of + may be
                // evaluated in any order, so another compiler can build different records from the
                // same seed.
                std::string r =
                    "001|" + pick({"", "+", "<10>", "АВС"}) + "|" + pick({"", "3"}) + "|" + number() + "|" +
                    number() + "|" + pick({"", "y"}) + "|" + number() + "|" + number() + "|" +
                    pick({"", "16"}) + "|" + pick({"", "5", "1F", "Итог|март", "a||b"}) + "|" +
                    pick({"", "note", "n|o|t|e", "start->1", "cou->9"}) + "|" + number() + "|" + number() +
                    "|" + pick({"", "zag", "<#10>", "plus_f", "plusp2_f", "0123456789abcdef"}) + "|" +
                    pick({"", "<#10>", "<#16>"}) + "|" + pick({"true", "false", "TRUE", ""}) + "|";
                // The size is above 0 because each record begins with "001|". The cut can fall
                // inside a multi-byte character or leave an empty line.
                if (random() % 5 == 0) r.resize(random() % r.size());
                content += r;
                break;
            }
            }
            content += pick({"\r", "\n", "\r\n"});
        }
        // Two rounds out of three begin with a count line; the others begin with whatever came
        // first.
        if (round % 3 != 0) content = "cou->" + number() + "\r" + content;
        WriteAll(dir.Path("m.txt"), content);

        TestSession t(1 + static_cast<int>(random() % 50));
        ASSERT_TRUE(zorvik::ReadCalculation(t.s, dir.Path("m.txt")));
        EXPECT_LE(t.host.messages.size(), 1u) << round;
        const std::size_t count = t.sheet.InputLines.size();
        ASSERT_LE(count, zorvik::MaxLineCount());
        for (std::size_t i = 0; i < count; ++i) {
            const listRec& l = t.sheet.InputLines.Peek(i);
            // Links that lead only downwards cannot form a loop, so following them from line to
            // line must end. Staying below count keeps them inside the sheet.
            EXPECT_TRUE(l.LinkedLine == 0 || (l.LinkedLine > i && l.LinkedLine < count)) << round << " " << i;
            EXPECT_TRUE(l.SourceLine == 0 || (l.SourceLine > i && l.SourceLine < count)) << round << " " << i;
            EXPECT_EQ(l.NumberLabel.caption, zorvik::NumberLabelText(static_cast<int>(i + 1)));
        }

        t.sheet.CalcFileName = "back.txt";
        zorvik::SetDataFolder(t.s, dir.FolderWithSlash());
        ASSERT_TRUE(zorvik::SaveCalculation(t.s, false));
        // Starts with a single line, so the size of the sheet has to come from the file.
        TestSession u(1);
        ASSERT_TRUE(zorvik::ReadCalculation(u.s, dir.Path("back.txt")));
        EXPECT_TRUE(u.host.messages.empty()) << round << ": " << u.host.messages.front();
        // Lines outside the first and last that hold text are not written; they come back cleared.
        std::vector<LineView> loaded = Views(t);
        // The same three things decide which lines are worth writing: operation label, value or
        // note. A code or a link alone does not count.
        auto holds = [](const LineView& v) { return !v.op.empty() || !v.value.empty() || !v.note.empty(); };
        std::size_t first = 0;
        while (first < loaded.size() && !holds(loaded[first]))
            loaded[first++] = LineView{};
        // Stopping at first matters when no line holds text: first then equals the size and
        // nothing is left to clear.
        for (std::size_t last = loaded.size(); last > first && !holds(loaded[last - 1]); --last) {
            loaded[last - 1] = LineView{};
        }
        const std::vector<LineView> back = Views(u);
        // Equal sizes must be certain before the loop indexes both lists.
        ASSERT_EQ(back.size(), loaded.size()) << round;
        for (std::size_t i = 0; i < loaded.size(); ++i)
            ASSERT_EQ(back[i], loaded[i]) << round << " line " << i;
    }
}

// ---- Saving ----

// A sheet with every kind of content the file keeps.
void FillSheet(TestSession& t) {
    auto& lines = t.sheet.InputLines;
    // Sets only what each filled line has; links, marks and flags follow one by one so that the
    // lines differ in as many fields as possible.
    auto set = [&](int i, std::string op, std::string value, std::string code, std::string notation) {
        listRec& l = lines[i];
        l.OpLabel.caption = op;
        l.ValueEdit.text = value;
        l.OpCode = code;
        l.Notation = notation;
    };
    set(3, "Заг", "Итог | март", "zag", "");
    set(4, "<16>", "1F", "<#16>", "<#16>");
    set(5, "<16>", "A", "<#16>", "<#16>");
    set(6, "√", "5", "sqrtXY$_f", "<#16>");
    lines[4].LinkedLine = 6;
    lines[4].Marked = true;
    lines[4].MarkImage.visible = true;
    lines[5].LinkedLine = 6;
    lines[5].Marked = false;
    lines[5].MarkImage.visible = true;
    lines[5].MarkImage.picture = MarkPicture::Excluded;
    lines[6].IndexLabel.caption = "3";
    lines[6].IndexLabel.visible = true;
    // Positions unlike those of the other lines, to prove that they are read from the file and not
    // laid out anew.
    lines[6].IndexLabel.left = 55;
    lines[6].IndexLabel.top = 140;
    lines[6].PowerLabel.caption = "y";
    lines[6].PowerLabel.visible = true;
    lines[6].NotationLabel.caption = "16";
    lines[6].NotationLabel.visible = true;
    lines[6].ValueEdit.readOnly = true;
    lines[6].ValueEdit.bold = true;
    lines[6].SourceLine = 9;
    lines[6].MarkImage.visible = true;
    lines[6].HasNoteEdit = true;
    // The text imitates header lines and holds a bar, so a reader that searched for those words
    // anywhere, or split at every bar, would spoil it.
    lines[6].NoteText = "start-> и cou->5 | в заметке";
    set(9, "R+", "5", "plusp2_f", "<#16>");
    lines[9].ValueEdit.readOnly = true;
    lines[9].ValueEdit.bold = true;
    t.sheet.Notations.RoundSwitch = true;
    t.sheet.Args.roundDigits = "4";
}

TEST(CalcFileSave, RoundTripGivesTheSameSheetAndTheSameFile) {
    TempFolder dir;
    TestSession t;
    FillSheet(t);
    // No file name is set yet, so the save goes through the dialog and takes this path, which also
    // tests a name outside ASCII.
    t.host.dialogPath = dir.Path("расчёт.txt");
    ASSERT_TRUE(zorvik::SaveCalculation(t.s, false));
    const std::string first = ReadAll(dir.Path("расчёт.txt"));

    // Far fewer lines than the saved sheet, so loading must grow it first.
    TestSession u(3);
    ASSERT_TRUE(zorvik::ReadCalculation(u.s, dir.Path("расчёт.txt")));
    EXPECT_TRUE(u.host.messages.empty());
    // Every text comes back whole, also the header's title and the note that hold bars.
    EXPECT_EQ(Views(u), Views(t));
    EXPECT_TRUE(u.sheet.Notations.RoundSwitch);
    EXPECT_EQ(u.sheet.Args.roundDigits, "4");
    // The picture and the positions are not part of LineView and need their own checks.
    EXPECT_EQ(u.sheet.InputLines.Peek(5).MarkImage.picture, MarkPicture::Excluded);
    EXPECT_EQ(u.sheet.InputLines.Peek(6).IndexLabel.left, 55);
    EXPECT_EQ(u.sheet.InputLines.Peek(6).IndexLabel.top, 140);

    u.sheet.CalcFileName = "again.txt";
    zorvik::SetDataFolder(u.s, dir.FolderWithSlash());
    ASSERT_TRUE(zorvik::SaveCalculation(u.s, false));
    // A second save gives identical bytes, so loading lost nothing that the format holds and the
    // writer's output is stable.
    EXPECT_EQ(ReadAll(dir.Path("again.txt")), first);
}

TEST(CalcFileSave, WritesTheFormatByteForByte) {
    TempFolder dir;
    TestSession t(6);
    auto& lines = t.sheet.InputLines;
    lines[1].OpLabel.caption = "<10>";
    lines[1].ValueEdit.text = "12.5";
    lines[1].OpCode = "<#10>";
    lines[1].Notation = "<#10>";
    lines[3].OpLabel.caption = "+";
    lines[3].ValueEdit.text = "12.5";
    lines[3].OpCode = "plus_f";
    t.sheet.CalcFileName = "f.txt";
    zorvik::SetDataFolder(t.s, dir.FolderWithSlash());
    ASSERT_TRUE(zorvik::SaveCalculation(t.s, false));
    // The label positions are taken from the line itself, since they come from the layout and are
    // not this test's concern. The captions of index, power and notation label are empty, as is
    // the note, which leaves the neighbouring bars.
    auto rec = [&](int i, std::string op, std::string value, std::string code, std::string notation) {
        const listRec& l = lines.Peek(i);
        return l.NumberLabel.caption + "|" + op + "||" + std::to_string(l.IndexLabel.left) + "|" +
               std::to_string(l.IndexLabel.top) + "||" + std::to_string(l.PowerLabel.left) + "|" +
               std::to_string(l.PowerLabel.top) + "||" + value + "||0|0|" + code + "|" + notation +
               "|false|\r";
    };
    EXPECT_EQ(ReadAll(dir.Path("f.txt")), "cou->6\rstart->1\r" + rec(1, "<10>", "12.5", "<#10>", "<#10>") +
                                              rec(2, "", "", "", "") + rec(3, "+", "12.5", "plus_f", ""));
    EXPECT_EQ(t.host.messages, std::vector<std::string>{"Данные сохранены!"});
    EXPECT_EQ(t.sheet.CalcLabel, "Расчёт сохранён. (f.txt)");
}

TEST(CalcFileSave, ANoteBelowTheLastValueIsKept) {
    TempFolder dir;
    TestSession t;
    t.sheet.InputLines[1].OpLabel.caption = "<10>";
    t.sheet.InputLines[1].ValueEdit.text = "5";
    t.sheet.InputLines[1].OpCode = "<#10>";
    t.sheet.InputLines[6].HasNoteEdit = true;
    // Lies five lines below the last value. The end of the written range must take notes into
    // account, or this text would be lost without a word.
    t.sheet.InputLines[6].NoteText = "проверить";
    t.sheet.CalcFileName = "n.txt";
    zorvik::SetDataFolder(t.s, dir.FolderWithSlash());
    ASSERT_TRUE(zorvik::SaveCalculation(t.s, false));
    TestSession u;
    ASSERT_TRUE(zorvik::ReadCalculation(u.s, dir.Path("n.txt")));
    EXPECT_EQ(u.sheet.InputLines.Peek(6).NoteText, "проверить");
    EXPECT_EQ(u.sheet.InputLines.Peek(1).ValueEdit.text, "5");
}

TEST(CalcFileSave, AnEmptySheetWritesTheHeaderLinesOnly) {
    TempFolder dir;
    TestSession t;
    t.sheet.CalcFileName = "e.txt";
    zorvik::SetDataFolder(t.s, dir.FolderWithSlash());
    ASSERT_TRUE(zorvik::SaveCalculation(t.s, false));
    // With no line to write, the start is given as 0 and no record follows.
    EXPECT_EQ(ReadAll(dir.Path("e.txt")), "cou->45\rstart->0\r");
    t.sheet.Notations.RoundSwitch = true;
    ASSERT_TRUE(zorvik::SaveCalculation(t.s, false));
    // The rounding line appears only while the switch is on, and it stands between count and
    // start.
    EXPECT_EQ(ReadAll(dir.Path("e.txt")), "cou->45\rround->2\rstart->0\r");
    TestSession u;
    ASSERT_TRUE(zorvik::ReadCalculation(u.s, dir.Path("e.txt")));
    EXPECT_TRUE(u.host.messages.empty());
}

TEST(CalcFileSave, DialogTakesFolderAndTheWholeLongName) {
    TempFolder dir;
    TestSession t;
    std::string name = std::string(150, 'n') + "-итог.txt"; // far beyond 100 bytes
    t.host.dialogPath = dir.Path(name);
    // True asks for a path even if a name is known; false asks only when there is none, which the
    // second save shows.
    ASSERT_TRUE(zorvik::SaveCalculation(t.s, true));
    ASSERT_EQ(t.host.dialogs.size(), 1u);
    EXPECT_EQ(t.host.dialogs[0].title, "Сохранить расчёт в файл");
    EXPECT_EQ(t.host.dialogs[0].filter, "Текстовые файлы|*.txt|Все файлы|*.*");
    EXPECT_EQ(t.host.dialogs[0].defaultExt, "txt");
    // The name is 150 + 1 + 8 + 4 = 163 bytes long, as each Cyrillic letter takes two in UTF-8,
    // and it must be kept uncut.
    EXPECT_EQ(t.sheet.CalcFileName, name);
    EXPECT_EQ(zorvik::DataFolder(t.s), dir.FolderWithSlash());
    EXPECT_TRUE(std::filesystem::exists(dir.Path(name)));
    // The next save goes to the same file without asking.
    ASSERT_TRUE(zorvik::SaveCalculation(t.s, false));
    EXPECT_EQ(t.host.dialogs.size(), 1u);
}

TEST(CalcFileSave, CancelledDialogWritesNothingAndKeepsLabelNameAndChanges) {
    TestSession t;
    t.sheet.CalcFileName = "kept.txt";
    t.sheet.CalcLabel = "label";
    t.sheet.InputLines[0].ValueEdit.modified = true;
    t.sheet.ChangeShown = true;
    // The dialog has no path prepared and so returns as cancelled. Name, label and the flags may
    // change only after a finished write, or the user would take unsaved work for saved.
    EXPECT_FALSE(zorvik::SaveCalculation(t.s, true));
    EXPECT_EQ(t.host.dialogs.size(), 1u);
    EXPECT_EQ(t.sheet.CalcFileName, "kept.txt");
    EXPECT_EQ(t.sheet.CalcLabel, "label");
    EXPECT_TRUE(t.sheet.AnyModified());
    EXPECT_TRUE(t.sheet.ChangeShown);
    EXPECT_TRUE(t.host.messages.empty());
}

TEST(CalcFileSave, SuccessClearsTheChangedState) {
    TempFolder dir;
    TestSession t;
    t.sheet.InputLines[0].ValueEdit.modified = true;
    // A changed note counts like a changed value, so the two flags sit on different lines and both
    // have to be cleared.
    t.sheet.InputLines[1].NoteModified = true;
    t.sheet.ChangeShown = true;
    t.sheet.ReformatPending = true;
    t.host.dialogPath = dir.Path("c.txt");
    ASSERT_TRUE(zorvik::SaveCalculation(t.s, false));
    EXPECT_FALSE(t.sheet.AnyModified());
    EXPECT_FALSE(t.sheet.ChangeShown);
    EXPECT_FALSE(t.sheet.ReformatPending);
}

// ---- Saving: failures leave the old file whole ----

struct SaveFailure {
    const char* name;
    const char* message;
    // The three flags choose which obstacle the test builds before saving.
    bool readOnlyFile;
    bool readOnlyFolder;
    bool missingFolder;
};

class CalcFileSaveFailure : public testing::TestWithParam<SaveFailure> {};

TEST_P(CalcFileSaveFailure, ReportsOnceAndKeepsTheOldFile) {
    const SaveFailure& c = GetParam();
    TempFolder dir;
    const std::string old = "cou->45\rstart->0\r";
    std::string folder = dir.FolderWithSlash();
    // Only the session is pointed at the absent folder; c.txt stays in the real one, so the checks
    // on its content and the file count hold for each case.
    if (c.missingFolder) folder = dir.Path("gone") + "/";
    WriteAll(dir.Path("c.txt"), old);
    namespace fs = std::filesystem;
    if (c.readOnlyFile) fs::permissions(dir.Path("c.txt"), fs::perms::owner_read | fs::perms::group_read);
    if (c.readOnlyFolder)
        fs::permissions(dir.FolderWithSlash(), fs::perms::owner_read | fs::perms::owner_exec);

    TestSession t;
    // Gives a text quite unlike the old file, so even a partial write would be noticed.
    FillSheet(t);
    // Needed for the later check that a failed save leaves the sheet marked as changed.
    t.sheet.InputLines[4].ValueEdit.modified = true;
    t.sheet.CalcFileName = "c.txt";
    t.sheet.CalcLabel = "before";
    zorvik::SetDataFolder(t.s, folder);
    EXPECT_FALSE(zorvik::SaveCalculation(t.s, false));
    EXPECT_EQ(t.host.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(t.sheet.CalcLabel, "before");
    EXPECT_TRUE(t.sheet.AnyModified());
    // Write permission comes back before the test ends, because files in a closed folder cannot be
    // removed.
    fs::permissions(dir.FolderWithSlash(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(ReadAll(dir.Path("c.txt")), old);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir.FolderWithSlash())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u); // no temporary file is left behind
}

const SaveFailure kSaveFailures[] = {
    {"ReadOnlyFile", "Отказано в доступе.", true, false, false},
    {"ReadOnlyFileInReadOnlyFolder", "Отказано в доступе.", true, true, false},
    {"MissingFolder", "Путь не найден!", false, false, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, CalcFileSaveFailure, testing::ValuesIn(kSaveFailures),
                         [](const testing::TestParamInfo<SaveFailure>& info) { return info.param.name; });

} // namespace

namespace {

// Texts from a file keep every byte they hold but NUL: a NUL is dropped (the window would end the text
// there), bytes that are no UTF-8 stay as they are (the driver shows them as U+FFFD).
TEST(CalcFileLoad, ANulIsDroppedAndOtherBytesStay) {
    TempFolder dir;
    // The length is passed because a plain literal would end at its first NUL; the record is
    // exactly 49 bytes with both of them counted.
    const std::string record = std::string("001|zag||0|0||0|0||Ti\0tle \xFF|no\0te|0|0|zag||false|", 49);
    // Split in two because "\05" would be read as a single octal escape instead of a NUL and the
    // digit 5. The 17 bytes are 5 + 1 + 1 + 1 for the count line and 9 for the start line; the
    // count is still read as a number once the NUL is gone.
    WriteAll(dir.Path("c.txt"), std::string("cou->\0"
                                            "5\rstart->0\r",
                                            17) +
                                    record + "\r");
    TestSession t;
    ASSERT_TRUE(zorvik::ReadCalculation(t.s, dir.Path("c.txt")));
    EXPECT_TRUE(t.host.messages.empty());
    EXPECT_EQ(t.sheet.InputLines.Peek(0).ValueEdit.text, "Title \xFF");
    EXPECT_EQ(t.sheet.InputLines.Peek(0).NoteText, "note");
    EXPECT_EQ(t.sheet.InputLines.Peek(0).OpCode, "zag");
}

} // namespace
