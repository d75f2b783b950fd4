// The recovery file of an unsaved calculation: where it lives, how it is kept in step with the sheet, and
// the question at start-up with its answers, also for a damaged or empty file.
#include "document/calc_file.h"
#include "document/calc_file_recovery.h"
#include "sheet/core/undo.h"
#include "support/sheet_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zorvik::testing {
namespace {

// One row for RecoveryFolder, which takes both settings as arguments, so no test has to change the
// process environment. The expected folder ends in a slash because callers append the file name
// straight to it.
struct FolderCase {
    const char* name;
    const char* stateHome;
    const char* home;
    const char* folder;
};

// "/tmp/state" and "/tmp/state/" must give the same folder, with no doubled slash. A relative
// state home such as "state" is passed over and the home's .local/state is used instead.
const FolderCase kFolders[] = {
    {"TheStateHomeWhenAbsolute", "/tmp/state", "/home/u", "/tmp/state/zorvik/"},
    {"TheStateHomeWithItsSlash", "/tmp/state/", "/home/u", "/tmp/state/zorvik/"},
    {"TheHomesLocalStateWhenTheStateHomeIsRelative", "state", "/home/u", "/home/u/.local/state/zorvik/"},
    {"TheHomesLocalStateWithoutAStateHome", "", "/home/u/", "/home/u/.local/state/zorvik/"},
    {"NoneWithoutEither", "", "", ""},
};

class RecoveryFolderOf : public ::testing::TestWithParam<FolderCase> {};

TEST_P(RecoveryFolderOf, Environment) {
    EXPECT_EQ(RecoveryFolder(GetParam().stateHome, GetParam().home), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Recovery, RecoveryFolderOf, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

// One recovery folder shared by several runs: each Run stands for one start of the program, with
// its own sheet, settings and host, so whatever passes from one to the next must have gone through
// the files. The fixture does not create state/zorvik/; a write has to make it.
struct RecoveryFixture {
    testing_support::TempFolder temp{"zorvik-recovery"};
    std::string folder = temp.FolderWithSlash() + "state/zorvik/";

    // A sheet with a sum typed into it, belonging to the calculation file "sums.txt" of the temp folder.
    struct Run {
        TSettings settings;
        LangTexts texts;
        Sheet sheet;
        RecordingHost host;
        UndoHistory undo;
        // Stays below the members it is built from, since members are initialised in the order
        // they are declared.
        Session s{settings, texts, sheet, host, &undo};
        Run() {
            // Yes is the default for every run; a test that declines must change it before the
            // question is asked.
            host.standingAnswer = Answer::Yes;
            SetupLines(s);
        }
    };
    static void TypeSum(Run& r) {
        r.sheet.CurLineIndex = 0;
        for (const char* v : {"5", "7"}) {
            KeyDown(r.s, Key::Other, {});
            TypeCharacter(r.s, v);
            KeyDown(r.s, Key::Enter, {});
        }
        ApplyCode(r.s, "plus_f");
    }
    // Makes the folder itself, as nothing was saved there before, and writes in binary so the \r
    // line ends and odd bytes arrive unchanged. No origin file is written beside it.
    void WriteRaw(const std::string& content) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder + std::string(kRecoveryFileName), std::ios::binary) << content;
    }
    bool Exists() const { return std::filesystem::exists(folder + std::string(kRecoveryFileName)); }
    bool OriginExists() const {
        return std::filesystem::exists(folder + std::string(kRecoveryOriginFileName));
    }
};

TEST(Recovery, AcceptedTheSheetComesBackChangedAndBelongingToItsFile) {
    RecoveryFixture f;
    RecoveryFixture::Run crashed;
    // Only the crashed run gets a data folder and a file name. The next run has neither set, so
    // the name and path it reports further down can only have come from the recovery files.
    crashed.settings.path_data = f.temp.FolderWithSlash();
    crashed.sheet.CalcFileName = "sums.txt";
    RecoveryFixture::TypeSum(crashed);
    ASSERT_EQ(UpdateRecoveryFile(crashed.s, f.folder), 0);
    ASSERT_TRUE(f.Exists());

    RecoveryFixture::Run next;
    // The events list holds questions and messages together, so one entry proves that no message
    // followed the question.
    EXPECT_TRUE(OfferRecovery(next.s, f.folder));
    // The question, and nothing shown.
    EXPECT_EQ(next.host.events, std::vector<std::string>{"ask: Восстановить несохранённый расчёт?"});
    EXPECT_EQ(next.host.caption, "Вопрос");
    EXPECT_EQ(next.host.buttons, QuestionButtons::YesNo);
    EXPECT_EQ(next.host.defaultAnswer, Answer::Yes);
    EXPECT_EQ(CalculationLines(next.s), CalculationLines(crashed.s));
    EXPECT_EQ(next.sheet.CalcFileName, "sums.txt");
    EXPECT_EQ(CalcFilePath(next.s), f.temp.FolderWithSlash() + "sums.txt");
    // The sum was never written to sums.txt, so the restored sheet must still count as unsaved.
    EXPECT_TRUE(next.sheet.AnyModified());
    EXPECT_EQ(next.sheet.CalcLabel, "Расчёт изменён.(sums.txt)");
    EXPECT_EQ(next.host.events.size(), 1u);
    EXPECT_TRUE(f.Exists()) << "kept until the next change or exit";

    // The restored operands drive their result.
    next.sheet.CurLineIndex = 0;
    // End puts the caret behind the 5, so the typed 0 makes 50, and leaving the line by Down
    // recalculates 50 + 7 = 57. A restore that brought back only the texts would leave 12 here.
    KeyDown(next.s, Key::End, {});
    FieldKey(next.s, Key::End);
    TypeCharacter(next.s, "0");
    KeyDown(next.s, Key::Down, {});
    EXPECT_EQ(next.sheet.InputLines.Peek(2).ValueEdit.text, "57");
}

TEST(Recovery, DeclinedTheFilesAreRemovedAndTheSheetStaysNew) {
    RecoveryFixture f;
    RecoveryFixture::Run crashed;
    RecoveryFixture::TypeSum(crashed);
    // Writes directly, without UpdateRecoveryFile's choice between keeping and removing the file.
    ASSERT_EQ(WriteRecoveryFile(crashed.s, f.folder), 0);

    RecoveryFixture::Run next;
    next.host.standingAnswer = Answer::No;
    EXPECT_FALSE(OfferRecovery(next.s, f.folder));
    EXPECT_FALSE(f.Exists());
    EXPECT_FALSE(f.OriginExists());
    EXPECT_FALSE(next.sheet.AnyModified());
    EXPECT_EQ(next.sheet.InputLines.Peek(0).ValueEdit.text, "");
}

// The folder is missing as well as the file; that too must count as nothing to recover.
TEST(Recovery, NothingIsAskedWithoutAFile) {
    RecoveryFixture f;
    RecoveryFixture::Run next;
    EXPECT_FALSE(OfferRecovery(next.s, f.folder));
    EXPECT_TRUE(next.host.questions.empty());
}

struct DamagedCase {
    const char* name;
    const char* content;
};

const DamagedCase kDamaged[] = {
    {"Empty", ""},
    {"WithoutItsCountLine", "start->0\r001|<10>||0|0||0|0||5||0|0|<#10>|<#10>|false|\r"},
    {"Binary", "\x01\x02\xff\xfe|||\r"},
};

// GoogleTest finds this overload by the argument's type; without it a failure would print the raw
// bytes of the struct, pointers included.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedRecoveryFile : public ::testing::TestWithParam<DamagedCase> {};

// The content is judged only after the answer Yes, so the question comes before the error.
// Removing the file keeps the next start from asking about it again.
TEST_P(DamagedRecoveryFile, GivesTheLoadMessageAndIsRemoved) {
    RecoveryFixture f;
    f.WriteRaw(GetParam().content);
    RecoveryFixture::Run next;
    EXPECT_FALSE(OfferRecovery(next.s, f.folder));
    EXPECT_EQ(next.host.events, (std::vector<std::string>{"ask: Восстановить несохранённый расчёт?",
                                                          "message: Ошибка загрузки данных расчёта!"}));
    EXPECT_FALSE(f.Exists());
    EXPECT_FALSE(next.sheet.AnyModified());
    EXPECT_EQ(next.sheet.CalcLabel.find("Расчёт изменён"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Recovery, DamagedRecoveryFile, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

// The first update finds a changed sheet and writes the file; the save clears the change, so the
// second update removes both files and still returns 0.
TEST(Recovery, AnUnchangedSheetRemovesTheFile) {
    RecoveryFixture f;
    RecoveryFixture::Run run;
    RecoveryFixture::TypeSum(run);
    ASSERT_EQ(UpdateRecoveryFile(run.s, f.folder), 0);
    ASSERT_TRUE(f.Exists());
    run.host.standingAnswer = Answer::Yes;
    run.settings.path_data = f.temp.FolderWithSlash();
    run.sheet.CalcFileName = "saved.txt";
    ASSERT_TRUE(SaveCalculation(run.s, false));
    EXPECT_EQ(UpdateRecoveryFile(run.s, f.folder), 0);
    EXPECT_FALSE(f.Exists());
    EXPECT_FALSE(f.OriginExists());
}

// A plain file stands where the parent folder should be, so creating the folder fails whatever
// rights the user has, the superuser included.
TEST(Recovery, AFolderThatCannotBeMadeIsReportedAsAFileError) {
    RecoveryFixture f;
    std::ofstream(f.temp.Path("plain")) << "x";
    RecoveryFixture::Run run;
    RecoveryFixture::TypeSum(run);
    EXPECT_NE(WriteRecoveryFile(run.s, f.temp.Path("plain") + "/zorvik/"), 0);
}

} // namespace
} // namespace zorvik::testing
