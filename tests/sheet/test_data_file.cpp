// Choosing a data file on a line, and the maximum and minimum of its values below it.
#include "sheet/core/data_file.h"

#include <filesystem>
#include <fstream>

#include "engine/data_file_core.h"
#include "support/temp_folder.h"
#include "support/test_functions_fixture.h"

namespace {

using zorvik::testing_functions::SheetTest;

// Adds a private temporary folder to the sheet fixture, so each test writes its own data.txt.
class DataFileSheet : public SheetTest {
protected:
    zorvik::testing_support::TempFolder folder_{"zorvik-datafile"};
    std::string Write(const std::string& content) {
        const auto path = (dir_ / "data.txt").string();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before its path is used. Binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // Members are initialised in the order they are declared, so this reference has to stay below
    // folder_.
    const std::filesystem::path& dir_ = folder_.Root();
};

TEST_F(DataFileSheet, WithoutANotationTheChoiceIsRefused) {
    EXPECT_EQ(Apply(0, "<#fdata>"), "");
    EXPECT_EQ(Events(), (std::vector<std::string>{"message: Отсутствует начальное счисление!"}));
}

TEST_F(DataFileSheet, CancellingTheDialogLeavesTheLine) {
    sheet.CurLineIndex = 0;
    zorvik::ApplyCode(session, "<#10>");
    // No path is queued in the host, which makes the dialog count as cancelled.
    EXPECT_EQ(Apply(0, "<#fdata>"), "");
    EXPECT_EQ(Line(0).OpCode, "<#10>");
    EXPECT_EQ(Events(), (std::vector<std::string>{"open: Файл данных"}));
}

TEST_F(DataFileSheet, MaximumAndMinimumOfTheChosenFile) {
    settings.razd_data = ";";
    const auto path = Write("5;3;9");
    host.paths.push_back(path);
    sheet.CurLineIndex = 0;
    zorvik::ApplyCode(session, "<#10>");
    EXPECT_EQ(Apply(0, "<#fdata>"), path);
    EXPECT_EQ(Line(0).OpCode, "#fdata");
    EXPECT_FALSE(Line(0).ValueEdit.readOnly);
    // Drops the events recorded so far, so that the front one read below comes from max_f.
    Events();
    EXPECT_EQ(Apply(1, "max_f"), "9");
    EXPECT_EQ(Line(1).Notation, "<#10>");
    EXPECT_EQ(Events().front(), "msg: Обнаруженно объектов 3|Обработано - 0|Ожидайте!");
    EXPECT_EQ(Apply(2, "min_f"), ""); // below a result line there is no block of two
    // This setting turns on the question about saving; the queued yes then has the file rewritten
    // in ascending order.
    settings.yes_zapros = true;
    host.answers.push_back(zorvik::Answer::Yes);
    EXPECT_EQ(Apply(1, "max_f"), "9");
    EXPECT_EQ(zorvik::testing_support::ReadAll(path), "3;5;9;\n");
}

TEST_F(DataFileSheet, HexadecimalFileGivesAHexadecimalResult) {
    // With an empty separator the values are split at spaces. The largest is FF, 255 against 31
    // and 10.
    settings.razd_data = "";
    host.paths.push_back(Write("1F 0A FF\n"));
    sheet.CurLineIndex = 0;
    zorvik::ApplyCode(session, "<#16>");
    Apply(0, "<#fdata>");
    EXPECT_EQ(Apply(1, "max_f"), "FF");
    EXPECT_EQ(Line(1).Notation, "<#16>");
}

} // namespace
