/*
 * Runs the minimum and maximum search over small data files and follows its talk with the user.
 * The fixture writes a file, sets the separator and the save question in the settings, and calls
 * the operation through Run; the host logs messages, progress and questions in one ordered list.
 * Tests therefore check the returned text, the sequence of events and, when saving was allowed,
 * the rewritten bytes.
 */
#include "engine/data_file_minmax.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/core/settings.h"
#include "engine/data_file_core.h"
#include "sheet/core/host.h"
#include "support/temp_folder.h"

namespace {

// Records what the operation shows and answers the save question as told.
class RecordingHost : public zorvik::Host {
public:
    void ShowMessage(const std::string& text) override { events.push_back("message: " + text); }
    zorvik::Answer Ask(const std::string& text, zorvik::QuestionButtons,
                       zorvik::Answer defaultAnswer) override {
        // The default answer becomes part of the event, so a test sees that the question leans
        // towards No without a separate field.
        events.push_back("ask: " + text + (defaultAnswer == zorvik::Answer::No ? " [no]" : ""));
        return answer;
    }
    zorvik::Answer AskWithCaption(const std::string& text, const std::string& caption,
                                  zorvik::QuestionButtons buttons, zorvik::Answer defaultAnswer) override {
        askCaption = caption;
        // Passing on to Ask keeps it to one event per question; only the caption is stored apart.
        return Ask(text, buttons, defaultAnswer);
    }
    void ShowMsg(const std::string& text) override { events.push_back("msg: " + text); }
    void SetMsgLine(int line, const std::string& text) override {
        events.push_back("line " + std::to_string(line) + ": " + text);
    }
    std::vector<std::string> events;
    zorvik::Answer answer = zorvik::Answer::No;
    std::string askCaption = "<not asked>";
};

class DataFileMinMax : public testing::Test {
protected:
    zorvik::testing_support::TempFolder folder_{"zorvik-minmax"};

    std::string Write(const std::string& content) {
        const auto path = (dir_ / "data.txt").string();
        // Binary mode keeps the line ends exactly as given. The stream is a temporary that closes
        // at the end of this statement, so the content is on its way to the file before the path
        // is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    static std::string Read(const std::string& path) {
        return zorvik::ReadWholeFile(path).value_or("<none>");
    }

    std::string Run(const std::string& path, bool isMax, const std::string& notation = "<#10>") {
        return zorvik::DataFileMinMax({path, "#fdata", notation}, isMax, settings_, host_);
    }

    // Refers into folder_, so it must stay declared after it: members are initialised in the order
    // of declaration.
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
    host_.answer = zorvik::Answer::Yes;
    const auto path = Write("5;3;9\r\n");
    EXPECT_EQ(Run(path, true), "9");
    // Events 0 to 2 are the object count and the two progress lines, which puts the question at
    // index 3.
    EXPECT_EQ(host_.events.at(3), "ask: Сохранить данные?А?! [no]");
    EXPECT_EQ(host_.askCaption, "Вопрос");
    // Every value is followed by the separator, also the last, and the CR LF of the input comes
    // back as a single LF.
    EXPECT_EQ(Read(path), "3;5;9;\n");
    // The rewritten file reads again as the same three values.
    host_.answer = zorvik::Answer::No;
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
    host_.answer = zorvik::Answer::Yes;
    // Four values with CR LF, LF and CR between them: the setting "#13#10" accepts each kind of
    // line end.
    const auto path = Write("2.5\r\n-1\n7\r10\r\n");
    EXPECT_EQ(Run(path, false), "-1");
    EXPECT_EQ(host_.events.front(), "msg: Обнаруженно объектов 4|Обработано - 0|Ожидайте!");
    // For the minimum the order is descending, for the maximum ascending, so the result is the
    // last value in both files.
    EXPECT_EQ(Read(path), "10\n7\n2.5\n-1\n");
}

// The rewrite keeps the decimal point the file was written with, so a file from a "." system stays a
// "." file and one from a "," system stays a "," file.
TEST_F(DataFileMinMax, TheRewriteKeepsTheFilesDecimalPoint) {
    settings_.razd_data = "#13#10";
    settings_.yes_zapros = true;
    host_.answer = zorvik::Answer::Yes;
    const auto path = Write("2,5\n-1,25\n7\n");
    EXPECT_EQ(Run(path, true), "7");
    EXPECT_EQ(Read(path), "-1,25\n2,5\n7\n");
}

TEST_F(DataFileMinMax, SpaceSeparatedHexadecimal) {
    settings_.razd_data = "";
    const auto path = Write("1F 0A FF\n");
    EXPECT_EQ(Run(path, true, "<#16>"), "FF");
    // The result is formatted from the number: 1F, 0A and FF are 31, 10 and 255, and the least is
    // given as "A", not as the "0A" of the file.
    EXPECT_EQ(Run(path, false, "<#16>"), "A");
}

TEST_F(DataFileMinMax, AValueThatIsNoNumberIsReportedAndCountsAsZero) {
    settings_.razd_data = ";";
    const auto path = Write("5;abc;9");
    // The values compared are 5, 0 and 9, so the replaced one wins the minimum.
    EXPECT_EQ(Run(path, false), "0");
    EXPECT_EQ(host_.events.at(1), "message: 'abc' is not a valid floating point value");
}

TEST_F(DataFileMinMax, ManyBadValuesAreOneMessage) {
    settings_.razd_data = "#13#10";
    std::string content;
    for (int k = 0; k < 5000; ++k)
        content += "x" + std::to_string(k) + "\n";
    // Below the 5000 zeros, so the minimum proves that a good value after many bad ones is still
    // read.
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
    // 7919 and 70001 share no factor, so the 70000 values are all different and lie in 0 to 70000.
    // The one left out is 62082, so 70000 is present as the maximum. The largest product, about
    // 554 million, fits in an int.
    for (int k = 0; k < 70000; ++k)
        content += std::to_string((k * 7919) % 70001) + "\n";
    const auto path = Write(content);
    EXPECT_EQ(Run(path, true), "70000");
    EXPECT_EQ(host_.events.front(), "msg: Обнаруженно объектов 70000|Обработано - 0|Ожидайте!");
}

TEST_F(DataFileMinMax, RefusalsAndFailures) {
    settings_.razd_data = ";";
    // No file "x" is needed: the empty second field is refused before the file is looked for.
    EXPECT_EQ(zorvik::DataFileMinMax({"x", "", "<#10>"}, true, settings_, host_), "");
    EXPECT_EQ(zorvik::DataFileMinMax({"", "#fdata", "<#10>"}, true, settings_, host_), "");
    EXPECT_EQ(Run((dir_ / "missing.txt").string(), true), "");
    EXPECT_EQ(Run(Write(""), true), ""); // no value: no result and no message
    EXPECT_EQ(host_.events,
              (std::vector<std::string>{"message: Отсутствует начальное счисление!",
                                        "message: Ошибка в данных!", "message: Файл не найден!"}));
}

TEST_F(DataFileMinMax, AFailedRewriteIsReportedOnceAndLeavesTheFile) {
    settings_.razd_data = ";";
    settings_.yes_zapros = true;
    host_.answer = zorvik::Answer::Yes;
    std::string path = Write("5;3;9");
    std::filesystem::permissions(dir_,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Tries out whether the permissions bind this process at all, since elevated rights pass over
    // them. The probe is removed again to keep data.txt the only entry.
    const bool writable = std::ofstream((dir_ / "probe").string()).good();
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    std::filesystem::remove(dir_ / "probe");
    if (writable) {
        // Elevated rights write into any folder; the kernel's own files stay unwritable for everybody.
        if (!std::filesystem::exists("/proc/version")) GTEST_SKIP() << "no folder that refuses writing";
        path = "/proc/version";
    } else {
        std::filesystem::permissions(dir_,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    // Read after the target is settled, as it may now be the kernel's file, whose text is no
    // number and brings a message of its own. That is why only the file errors are counted below.
    const std::string before = Read(path);
    Run(path, true);
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    int fileErrors = 0;
    for (const auto& e : host_.events)
        fileErrors += e == "message: Отказано в доступе." || e == "message: Файл не найден!" ||
                      e == "message: Путь не найден!";
    // Which of the three texts appears depends on the target, but their sum must be one.
    EXPECT_EQ(fileErrors, 1);
    EXPECT_EQ(Read(path), before);
    // One entry means that data.txt stands alone, with no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()),
              1);
}

} // namespace
