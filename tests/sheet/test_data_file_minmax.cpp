#include "sheet/core/data_file_minmax.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/data_file_core.h"
#include "support/child_process.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace {

using zorvik::testing_support::RecordingHost;

class DataFileMinMax : public testing::Test {
protected:
    // The save question is answered no unless a case says otherwise.
    DataFileMinMax() { host_.standingAnswer = zorvik::Answer::No; }

    zorvik::testing_support::TempFolder folder_{"zorvik-minmax"};

    std::string Write(const std::string& content) {
        const auto path = (dir_ / "data.txt").string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    static std::string Read(const std::string& path) {
        return std::filesystem::exists(path) ? zorvik::testing_support::ReadAll(path) : "<none>";
    }

    std::string Run(const std::string& path, bool isMax, const std::string& notation = "<#10>") {
        return zorvik::DataFileMinMax({path, "#fdata", notation}, isMax, settings_, host_);
    }

    const std::filesystem::path& dir_ = folder_.Root();
    zorvik::TSettings settings_;
    RecordingHost host_;
};

TEST_F(DataFileMinMax, MaximumAndMinimumWithTheProgress) {
    settings_.razd_data = ";";
    const auto path = Write("5;3;9");
    EXPECT_EQ(Run(path, true), "9");
    EXPECT_EQ(host_.events, (std::vector<std::string>{"msg: Обнаруженно объектов 3|Обработано - 0|Ожидайте!",
                                                      "line 1: Обработано - 3", "line 2: Готово!"}));
    EXPECT_EQ(Run(path, false), "3");
    EXPECT_EQ(Read(path), "5;3;9"); // yes_zapros is off: no question, the file is not touched
}

TEST_F(DataFileMinMax, SavingAfterTheMaximumWritesTheSortedValues) {
    settings_.razd_data = ";";
    settings_.yes_zapros = true;
    host_.standingAnswer = zorvik::Answer::Yes;
    const auto path = Write("5;3;9\r\n");
    EXPECT_EQ(Run(path, true), "9");
    EXPECT_EQ(host_.events.at(3), "ask: Сохранить данные?А?!");
    EXPECT_EQ(host_.caption, "Вопрос");
    EXPECT_EQ(host_.defaultAnswer, zorvik::Answer::No);
    EXPECT_EQ(Read(path), "3;5;9;\n");
    // The rewritten file reads again as the same three values.
    host_.standingAnswer = zorvik::Answer::No;
    EXPECT_EQ(Run(path, false), "3");
}

TEST_F(DataFileMinMax, AnsweringNoLeavesTheFile) {
    settings_.razd_data = ";";
    settings_.yes_zapros = true;
    const auto path = Write("5;3;9");
    EXPECT_EQ(Run(path, false), "3");
    EXPECT_EQ(Read(path), "5;3;9");
}

TEST_F(DataFileMinMax, OneValuePerLineAnyLineEnd) {
    settings_.razd_data = "#13#10";
    settings_.yes_zapros = true;
    host_.standingAnswer = zorvik::Answer::Yes;
    const auto path = Write("2.5\r\n-1\n7\r10\r\n");
    EXPECT_EQ(Run(path, false), "-1");
    EXPECT_EQ(host_.events.front(), "msg: Обнаруженно объектов 4|Обработано - 0|Ожидайте!");
    EXPECT_EQ(Read(path), "10\n7\n2.5\n-1\n");
}

// The rewrite keeps the decimal point the file was written with, so a file from a "." system stays a
// "." file and one from a "," system stays a "," file.
TEST_F(DataFileMinMax, TheRewriteKeepsTheFilesDecimalPoint) {
    settings_.razd_data = "#13#10";
    settings_.yes_zapros = true;
    host_.standingAnswer = zorvik::Answer::Yes;
    const auto path = Write("2,5\n-1,25\n7\n");
    EXPECT_EQ(Run(path, true), "7");
    EXPECT_EQ(Read(path), "-1,25\n2,5\n7\n");
}

TEST_F(DataFileMinMax, SpaceSeparatedHexadecimal) {
    settings_.razd_data = "";
    const auto path = Write("1F 0A FF\n");
    EXPECT_EQ(Run(path, true, "<#16>"), "FF");
    EXPECT_EQ(Run(path, false, "<#16>"), "A");
}

TEST_F(DataFileMinMax, AValueThatIsNoNumberIsReportedAndCountsAsZero) {
    settings_.razd_data = ";";
    const auto path = Write("5;abc;9");
    EXPECT_EQ(Run(path, false), "0");
    EXPECT_EQ(host_.events.at(1), "message: 'abc' is not a valid floating point value");
}

TEST_F(DataFileMinMax, ManyBadValuesAreOneMessage) {
    settings_.razd_data = "#13#10";
    std::string content;
    for (int k = 0; k < 5000; ++k)
        content += "x" + std::to_string(k) + "\n";
    content += "-4\n";
    const auto path = Write(content);
    EXPECT_EQ(Run(path, false), "-4");
    int messages = 0;
    for (const auto& e : host_.events)
        messages += e.rfind("message: ", 0) == 0;
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(
        host_.events.at(1),
        "message: 'x0' is not a valid floating point value\nНечисловых значений: 5000 (каждое принято за 0)");
}

TEST_F(DataFileMinMax, MoreValuesThanSixteenBitsCount) {
    settings_.razd_data = "#13#10";
    std::string content;
    for (int k = 0; k < 70000; ++k)
        content += std::to_string((k * 7919) % 70001) + "\n";
    const auto path = Write(content);
    EXPECT_EQ(Run(path, true), "70000");
    EXPECT_EQ(host_.events.front(), "msg: Обнаруженно объектов 70000|Обработано - 0|Ожидайте!");
}

TEST_F(DataFileMinMax, RefusalsAndFailures) {
    settings_.razd_data = ";";
    EXPECT_EQ(zorvik::DataFileMinMax({"x", "", "<#10>"}, true, settings_, host_), "");
    EXPECT_EQ(zorvik::DataFileMinMax({"", "#fdata", "<#10>"}, true, settings_, host_), "");
    EXPECT_EQ(Run((dir_ / "missing.txt").string(), true), "");
    EXPECT_EQ(Run(Write(""), true), ""); // no value: no result and no message
    EXPECT_EQ(host_.events,
              (std::vector<std::string>{"message: Отсутствует начальное счисление!",
                                        "message: Ошибка в данных!", "file error: Файл не найден!"}));
}

// A file that may not be written, in a folder that takes no new file: the rewrite is refused once and
// the file stays as it was. Run with an ordinary user's rights.
TEST_F(DataFileMinMax, AFailedRewriteIsReportedOnceAndLeavesTheFile) {
    settings_.razd_data = ";";
    settings_.yes_zapros = true;
    host_.standingAnswer = zorvik::Answer::Yes;
    const auto result = zorvik::testing_support::RunInChild(
        [&] {
            const std::string path = Write("5;3;9");
            namespace fs = std::filesystem;
            fs::permissions(path, fs::perms::owner_read);
            fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
            const std::string result = Run(path, true);
            std::vector<std::string> seen = host_.events;
            seen.push_back("result " + result);
            seen.push_back("file " + Read(path));
            fs::permissions(dir_, fs::perms::owner_all);
            seen.push_back("entries " + std::to_string(std::distance(fs::directory_iterator(dir_),
                                                                     fs::directory_iterator())));
            return seen;
        },
        true, folder_.Folder());
    if (result.skip) GTEST_SKIP() << result.why;
    ASSERT_TRUE(result.ran) << result.why;
    EXPECT_EQ(result.lines, (std::vector<std::string>{
                                "msg: Обнаруженно объектов 3|Обработано - 0|Ожидайте!",
                                "line 1: Обработано - 3", "line 2: Готово!", "ask: Сохранить данные?А?!",
                                "file error: Отказано в доступе.", "result 9", "file 5;3;9", "entries 1"}));
}

// A writable file in a folder that takes no new file is rewritten in place, without a word.
TEST_F(DataFileMinMax, AWritableFileInAReadOnlyFolderIsRewrittenInPlace) {
    settings_.razd_data = ";";
    settings_.yes_zapros = true;
    host_.standingAnswer = zorvik::Answer::Yes;
    const auto result = zorvik::testing_support::RunInChild(
        [&] {
            const std::string path = Write("5;3;9");
            namespace fs = std::filesystem;
            fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
            Run(path, true);
            std::vector<std::string> seen = {host_.events.back(), "file " + Read(path)};
            fs::permissions(dir_, fs::perms::owner_all);
            seen.push_back("entries " + std::to_string(std::distance(fs::directory_iterator(dir_),
                                                                     fs::directory_iterator())));
            return seen;
        },
        true, folder_.Folder());
    if (result.skip) GTEST_SKIP() << result.why;
    ASSERT_TRUE(result.ran) << result.why;
    EXPECT_EQ(result.lines,
              (std::vector<std::string>{"ask: Сохранить данные?А?!", "file 3;5;9;\n", "entries 1"}));
}

// A file of values without any separator of the setting gives no result and no message: the setting
// does not fit the file (with ";" a file «5 3 9» is no value 539).
TEST_F(DataFileMinMax, AFileWithoutTheSeparatorGivesNothing) {
    settings_.razd_data = ";";
    EXPECT_EQ(Run(Write("5 3 9"), true), "");
    settings_.razd_data = "<>";
    EXPECT_EQ(Run(Write("5;3;9\n"), false), "");
    EXPECT_EQ(host_.events, std::vector<std::string>{});
    // One value on one line is a file of one value for a line-break separator.
    settings_.razd_data = "#13#10";
    EXPECT_EQ(Run(Write("42"), true), "42");
}

// A field beyond the bound (a file of digits without an end) is one bad value, shown by its start.
TEST_F(DataFileMinMax, AnOverlongFieldIsOneBadValueShownByItsStart) {
    settings_.razd_data = ";";
    const std::string field(3u << 20, '7');
    EXPECT_EQ(Run(Write("5;" + field + ";9"), true), "9");
    EXPECT_EQ(host_.events.at(1), "message: '" + std::string(zorvik::kOverlongFieldShownChars, '7') +
                                      "...' is not a valid floating point value");
    EXPECT_EQ(host_.events.front(), "msg: Обнаруженно объектов 3|Обработано - 0|Ожидайте!");
}

// A reading that takes longer than the moment the window is due counts the rest of the file then: the
// window shows the same number first, the progress follows, and the result is the same. Pieces of a few
// bytes cut separators, line ends and a byte-order mark anywhere.
struct LongReadingCase {
    const char* name;
    const char* setting;
    std::string content;
};

class DataFileLongReading : public testing::TestWithParam<LongReadingCase> {};

TEST_P(DataFileLongReading, ShowsTheCountFirstAndTheSameResult) {
    zorvik::testing_support::TempFolder folder("zorvik-long");
    const auto path = (folder.Root() / "data.txt").string();
    std::ofstream(path, std::ios::binary) << GetParam().content;
    zorvik::TSettings settings;
    settings.razd_data = GetParam().setting;
    const zorvik::LangTexts texts;
    RecordingHost quick;
    const std::string expected =
        zorvik::DataFileMinMax({path, "#fdata", "<#10>"}, true, settings, texts, quick);
    ASSERT_FALSE(quick.events.empty());
    for (std::size_t piece : {1u, 2u, 3u, 5u}) {
        zorvik::DataFilePace pace;
        pace.countFirstAfter = std::chrono::milliseconds(0);
        pace.progressEvery = std::chrono::milliseconds(0);
        pace.pieceBytes = piece;
        RecordingHost slow;
        EXPECT_EQ(zorvik::DataFileMinMax({path, "#fdata", "<#10>"}, true, settings, texts, slow, pace),
                  expected);
        ASSERT_GE(slow.events.size(), quick.events.size()) << piece;
        EXPECT_EQ(slow.events.front(), quick.events.front()) << "pieces of " << piece;
        // Then progress lines only, counting up, and the same end.
        std::size_t last = 0;
        for (std::size_t k = 1; k + quick.events.size() - 1 < slow.events.size(); ++k) {
            const std::string& line = slow.events[k];
            ASSERT_EQ(line.rfind("line 1: Обработано - ", 0), 0u) << line;
            const std::size_t count = std::stoul(line.substr(line.rfind(' ') + 1));
            EXPECT_GE(count, last);
            last = count;
        }
        EXPECT_TRUE(std::equal(quick.events.begin() + 1, quick.events.end(),
                               slow.events.end() - static_cast<std::ptrdiff_t>(quick.events.size() - 1)))
            << "pieces of " << piece;
    }
}

const LongReadingCase kLongReadingCases[] = {
    {"LinesCrLfAndBlankLines", "#13#10",
     "\xEF\xBB\xBF"
     "5\r\n\r\n -3 \r\n9\r\n12\n7\r8\r\n"},
    {"LongSeparator", "<>", "5<>3<><>9<>12<>x<>7"},
    {"SpacesAndGroups", "", "  1 5   3\t9  "},
};

INSTANTIATE_TEST_SUITE_P(Contents, DataFileLongReading, testing::ValuesIn(kLongReadingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFileMinMax, ALongReadingWithoutTheSeparatorShowsNothing) {
    settings_.razd_data = ";";
    zorvik::DataFilePace pace;
    pace.countFirstAfter = std::chrono::milliseconds(0);
    pace.pieceBytes = 2;
    const zorvik::LangTexts texts;
    EXPECT_EQ(
        zorvik::DataFileMinMax({Write("5 3 9 11"), "#fdata", "<#10>"}, true, settings_, texts, host_, pace),
        "");
    EXPECT_EQ(host_.events, std::vector<std::string>{});
}

// Pipes, devices and folders are refused at once, before anything is read.
TEST_F(DataFileMinMax, OnlyAPlainFileIsRead) {
    settings_.razd_data = ";";
    for (const char* path : {"/dev/zero", "/dev/urandom", "/"}) {
        host_.events.clear();
        EXPECT_EQ(Run(path, true), "") << path;
        EXPECT_EQ(host_.events, std::vector<std::string>{"file error: Отказано в доступе."}) << path;
    }
}

} // namespace
