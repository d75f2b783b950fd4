// Undo and redo of the sheet's changes: every kind of step brings back the calculation file the sheet would
// have written before it, redo the one after it; the unfinished edit, the redo steps a new change drops,
// the step limit and the changed state.
#include "document/calc_file.h"
#include "sheet/core/commands.h"
#include "sheet/core/menu_commands.h"
#include "sheet/core/undo.h"
#include "support/sheet_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace zorvik::testing {
namespace {

// Two sessions work on one sheet: the inherited s and the added d, which differs in its host. Both
// must point at the same history, or steps made through one would be unknown to the other.
struct UndoFixture : SheetFixture {
    UndoHistory undo;
    // The host of the session whose questions are answered yes and whose file dialogs choose the queued
    // paths.
    RecordingHost dialogs;
    Session d{settings, texts, sheet, dialogs, &undo};
    testing_support::TempFolder folder{"zorvik-undo"};

    explicit UndoFixture(int lines = 45) : SheetFixture(lines) {
        dialogs.standingAnswer = Answer::Yes;
        // The base class sets up s without a history, so it is attached here. Reset then takes the
        // present sheet as the starting state, which is why a test can begin with no unfinished
        // change.
        s.undo = &undo;
        undo.Reset(s);
    }
    // What a save would write now, and the current line.
    std::vector<std::string> File() const { return CalculationLines(d); }
    // Sends the key going down and up through d, so a question the command asks is answered yes.
    // With shift set, Ctrl+Z becomes the second redo key.
    void PressCtrl(Key key, bool shift = false) {
        KeyMods mods;
        mods.ctrl = true;
        mods.shift = shift;
        KeyDown(d, key, mods);
        KeyUp(d, key, mods);
    }
    // A code applied as a panel button does, in the session whose questions are answered yes.
    void Code(int number, std::string_view code) {
        Go(number);
        ApplyCode(d, code);
    }
    void Undo() { PressCtrl(Key::LetterZ); }
    void Redo() { PressCtrl(Key::LetterY); }
    // Each string brings its own line end, and binary mode keeps \r as it is. The stream closes on
    // return, so the content is in the file before the path is queued for a dialog.
    std::string WriteFile(const std::string& name, const std::vector<std::string>& lines) {
        const std::string path = folder.Path(name);
        std::ofstream out(path, std::ios::binary);
        for (const std::string& l : lines)
            out << l;
        return path;
    }
};

void Sum57(UndoFixture& f) {
    f.Numbers(1, {"5", "7"});
    f.Apply(3, "plus_f");
}

// The setup must leave nothing unfinished, and the step must change the file content and add
// exactly one history step. The name becomes part of the test name, so it must be unique and hold
// only letters, digits or underscores.
struct StepCase {
    const char* name;
    std::function<void(UndoFixture&)> setup;
    std::function<void(UndoFixture&)> step;
    int line; // the current line after the undo (1-based)
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

const StepCase kSteps[] = {
    {"LeavingAnEditedLineByEnter", [](UndoFixture&) {},
     [](UndoFixture& f) {
         f.Type("12.5");
         f.Press(Key::Enter);
     },
     1},
    {"LeavingAnEditedOperandByAClick", Sum57,
     [](UndoFixture& f) {
         // The 5 becomes 51 and the click on another line recalculates the sum to 58. Operand and
         // result must come back together in one undo. Go counts lines from 1, ClickLine from 0.
         f.Go(1);
         f.Press(Key::End);
         f.Type("1");
         ClickLine(f.d, 5);
     },
     1},
    {"AResult",
     [](UndoFixture& f) {
         f.Numbers(1, {"5", "7"});
     },
     [](UndoFixture& f) { f.Apply(3, "plus_f"); }, 3},
    {"AConversionFromTheFunctionPanel", [](UndoFixture& f) { f.Numbers(1, {"255"}); },
     [](UndoFixture& f) { f.Apply(1, "<#16>"); }, 1},
    {"ANotationKey", [](UndoFixture& f) { f.Numbers(1, {"255"}); },
     [](UndoFixture& f) {
         f.Go(1);
         f.PressCtrl(Key::Digit6);
     },
     1},
    {"AHeader", [](UndoFixture&) {}, [](UndoFixture& f) { f.Apply(1, "zag"); }, 1},
    {"ClearingTheLastLineOfABlock", Sum57,
     [](UndoFixture& f) {
         f.Go(3);
         f.Press(Key::F4);
     },
     3},
    {"ClearingAll", Sum57, [](UndoFixture& f) { f.Code(2, "clearall"); }, 2},
    {"ClearingABlock", Sum57, [](UndoFixture& f) { f.Code(1, "clearbl"); }, 1},
    {"ASwap",
     [](UndoFixture& f) {
         f.Numbers(1, {"5", "7"});
     },
     [](UndoFixture& f) { f.Apply(2, "obmen_f"); }, 2},
    {"ADataFileChoice", [](UndoFixture& f) { f.Apply(1, "<#10>"); },
     [](UndoFixture& f) {
         // The path is queued before the code is applied, because the file dialog takes it while
         // the code runs.
         f.dialogs.paths.push_back(f.WriteFile("values.txt", {"1 2 3"}));
         f.Code(1, "<#fdata>");
     },
     1},
    {"InsertingALineInABlock", Sum57,
     [](UndoFixture& f) {
         f.Go(1);
         f.PressCtrl(Key::Insert);
     },
     1},
    {"DeletingALineFromABlock", Sum57,
     [](UndoFixture& f) {
         f.Go(1);
         f.PressCtrl(Key::Right);
     },
     1},
    {"BreakingABlock",
     [](UndoFixture& f) {
         f.Numbers(1, {"5", "7", "9"});
         f.Apply(4, "plus_f");
     },
     [](UndoFixture& f) { f.Apply(2, "<frazriv>"); }, 2},
    {"Pasting", [](UndoFixture& f) { f.Numbers(1, {"5"}); },
     [](UndoFixture& f) {
         // The clipboard holds two values, and the whole paste has to be a single step.
         f.dialogs.clipboard = "<#16>=FF@<#16>=A@";
         f.Go(3);
         PasteLines(f.d);
     },
     3},
    {"ANote", Sum57,
     [](UndoFixture& f) {
         listRec& l = f.Line(2);
         l.HasNoteEdit = true;
         l.NoteText = "the second";
         l.NoteModified = true;
         CompleteChange(f.d);
     },
     3},
    {"ExcludingAnOperandByItsMark", Sum57,
     [](UndoFixture& f) {
         ClickMark(f.d, 0);
         ReleaseMark(f.d);
     },
     1},
    {"TheRoundingSwitch", [](UndoFixture& f) { f.Numbers(1, {"1.23456"}); },
     [](UndoFixture& f) { ClickRoundSwitch(f.d); }, 2},
    {"ANewCalculation", Sum57, [](UndoFixture& f) { NewCalculation(f.d); }, 3},
    {"LoadingACalculation", Sum57,
     [](UndoFixture& f) {
         f.dialogs.paths.push_back(f.WriteFile(
             "other.txt", {"cou->45\r", "start->4\r", "005|<16>||0|0||0|0|16|FF||0|0|<#16>|<#16>|false|\r"}));
         OpenCalculation(f.d);
     },
     3},
};

class UndoStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(UndoStep, UndoBringsBackTheFileBeforeAndRedoTheFileAfter) {
    UndoFixture f;
    GetParam().setup(f);
    ASSERT_FALSE(f.undo.HasUnfinishedChange(f.d)) << "the setup ends with its changes recorded";
    const std::vector<std::string> before = f.File();
    const std::size_t steps = f.undo.UndoSteps();

    GetParam().step(f);
    const std::vector<std::string> after = f.File();
    // Guards the rest of the test: a step that changed nothing would pass the comparisons below
    // without proving anything.
    ASSERT_NE(after, before);
    EXPECT_EQ(f.undo.UndoSteps(), steps + 1) << "the change is one step";
    EXPECT_FALSE(f.undo.HasUnfinishedChange(f.d));

    f.Undo();
    EXPECT_EQ(f.File(), before);
    EXPECT_EQ(f.sheet.CurLineIndex + 1, GetParam().line);

    f.Redo();
    EXPECT_EQ(f.File(), after);
    // The second undo shows that redo put the step back on the undo side and did not just restore
    // the content.
    f.Undo();
    EXPECT_EQ(f.File(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, UndoStep, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Undo, TheFirstUndoRevertsTheUnfinishedEditOfTheLineBeingTyped) {
    UndoFixture f;
    f.Numbers(1, {"5"});
    // The 7 is not a recorded step yet. An undo that went straight to the last recorded one would
    // remove the 5 and leave the 7 standing.
    f.Type("7"); // line 002, not left yet
    ASSERT_EQ(f.Value(2), "7");
    f.Undo();
    EXPECT_EQ(f.Value(2), "");
    EXPECT_EQ(f.Value(1), "5");
    EXPECT_EQ(f.sheet.CurLineIndex, 1);
    f.Undo();
    EXPECT_EQ(f.Value(1), "");
}

TEST(Undo, CtrlShiftZAndCtrlYRedoAndANewChangeDropsTheRedoSteps) {
    UndoFixture f;
    f.Numbers(1, {"1", "2", "3"});
    f.Undo();
    f.Undo();
    EXPECT_EQ(f.undo.RedoSteps(), 2u);
    f.PressCtrl(Key::LetterZ, true);
    EXPECT_EQ(f.Value(2), "2");
    f.Redo();
    EXPECT_EQ(f.Value(3), "3");
    f.Undo();
    f.Go(3);
    f.Type("9");
    f.Press(Key::Enter);
    EXPECT_EQ(f.undo.RedoSteps(), 0u);
    f.Redo();
    EXPECT_EQ(f.Value(3), "9");
}

TEST(Undo, RedoDoesNothingWhileALineIsBeingTyped) {
    UndoFixture f;
    f.Numbers(1, {"1", "2"});
    f.Undo();
    f.Go(1);
    f.Press(Key::End);
    f.Type("4");
    f.Redo();
    EXPECT_EQ(f.Value(1), "14");
    EXPECT_EQ(f.Value(2), "");
}

TEST(Undo, KeepsTheLastTwoHundredSteps) {
    UndoFixture f(300);
    for (int i = 0; i < 250; ++i)
        f.Numbers(i + 1, {std::to_string(i)});
    EXPECT_EQ(f.undo.UndoSteps(), kUndoSteps);
    int undone = 0;
    while (f.undo.CanUndo()) {
        f.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 200);
    EXPECT_EQ(f.Value(50), "49");
    EXPECT_EQ(f.Value(51), "");
}

// Checks that undo restores the links between lines as well as their texts: with the 5 back and
// the 7 turned into 70, the sum must become 75.
TEST(Undo, RestoredOperandsDriveTheirResultAgain) {
    UndoFixture f;
    Sum57(f);
    f.Go(1);
    f.PressCtrl(Key::Right); // the sum is 7 now
    f.Undo();
    ASSERT_EQ(f.Value(3), "12");
    f.Go(2);
    f.Press(Key::End);
    f.Type("0"); // 70
    f.Press(Key::Down);
    EXPECT_EQ(f.Value(3), "75");
}

TEST(Undo, NothingIsEvaluatedAgainWhenAStepIsUndone) {
    UndoFixture f;
    f.Numbers(1, {"3"});
    f.Apply(2, "sqrX$_f"); // 3 to the power x = 2
    ASSERT_EQ(f.Value(2), "9");
    f.Numbers(4, {"5"});
    // With x = 3 a new evaluation would give 27, so a 9 after undo and redo proves that results
    // are put back as recorded and not worked out again.
    f.sheet.Args.x = "3"; // the argument field changes; the result stays until its operand changes
    f.Undo();
    EXPECT_EQ(f.Value(4), "");
    EXPECT_EQ(f.Value(2), "9");
    f.Undo();
    f.Redo();
    EXPECT_EQ(f.Value(2), "9");
    EXPECT_TRUE(f.host.events.empty());
}

TEST(Undo, ASheetUndoneBackToItsSavedStateIsNoLongerChanged) {
    UndoFixture f;
    f.Numbers(1, {"5"});
    // The calculation has no name yet, so the save takes its path from the dialog queue.
    f.dialogs.paths.push_back(f.folder.Path("saved.txt"));
    ASSERT_TRUE(SaveCalculation(f.d, false));
    ASSERT_FALSE(f.sheet.AnyModified());

    f.Numbers(2, {"6"});
    ASSERT_TRUE(f.sheet.AnyModified());
    f.Undo();
    EXPECT_FALSE(f.sheet.AnyModified());
    EXPECT_FALSE(f.sheet.ChangeShown);
    EXPECT_EQ(f.sheet.CalcLabel, "Расчёт сохранён. (saved.txt)");

    // Before the save the sheet differed from the file: it counts as changed.
    f.Undo();
    EXPECT_TRUE(f.sheet.AnyModified());
    EXPECT_EQ(f.sheet.CalcLabel, "Расчёт изменён.(saved.txt)");
    f.Redo();
    EXPECT_FALSE(f.sheet.AnyModified());
    f.Redo();
    EXPECT_TRUE(f.sheet.AnyModified());
}

TEST(Undo, SavingAnotherStateOverTheFileMakesTheOldOneChanged) {
    UndoFixture f;
    f.Numbers(1, {"5"});
    f.dialogs.paths.push_back(f.folder.Path("saved.txt"));
    ASSERT_TRUE(SaveCalculation(f.d, false));
    f.Numbers(2, {"6"});
    // The second save goes to the name kept from the first, so no path is queued. The state that
    // matches the file moves from "5" to "5 and 6", and undoing to the 5 alone must now show a
    // change.
    ASSERT_TRUE(SaveCalculation(f.d, false));
    f.Undo();
    EXPECT_TRUE(f.sheet.AnyModified()) << "the file holds 5 and 6 now";
}

// A load is a step that also carries the file name and the changed state. The 5 was never saved,
// so it comes back nameless and changed, while redo returns other.txt as unchanged.
TEST(Undo, UndoingALoadBringsBackTheFileNameAndTheUnsavedSheet) {
    UndoFixture f;
    f.Numbers(1, {"5"});
    const std::string path = f.WriteFile(
        "other.txt", {"cou->45\r", "start->0\r", "001|<10>||0|0||0|0||8||0|0|<#10>|<#10>|false|\r"});
    f.dialogs.paths.push_back(path);
    OpenCalculation(f.d);
    ASSERT_EQ(f.sheet.CalcFileName, "other.txt");
    ASSERT_FALSE(f.sheet.AnyModified());
    f.Undo();
    EXPECT_EQ(f.Value(1), "5");
    EXPECT_EQ(f.sheet.CalcFileName, "");
    EXPECT_TRUE(f.sheet.AnyModified());
    f.Redo();
    EXPECT_EQ(f.Value(1), "8");
    EXPECT_EQ(f.sheet.CalcFileName, "other.txt");
    EXPECT_FALSE(f.sheet.AnyModified()) << "the loaded sheet matches its file";
}

// Enter on the last line appends another: after the 3 there are four lines, after the 4 five. Undo
// clears their values but does not shorten the sheet.
TEST(Undo, LinesAppendedByAStepStayAndAreEmptiedWhenItIsUndone) {
    UndoFixture f(3);
    f.Numbers(1, {"1", "2", "3", "4"});
    ASSERT_EQ(f.sheet.InputLines.size(), 5u);
    while (f.undo.CanUndo())
        f.Undo();
    EXPECT_EQ(f.sheet.InputLines.size(), 5u);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(f.Value(n), "") << n;
}

// Visits an operand, the result and an empty line. Leaving a line whose content did not change
// must not be recorded, or undo would seem to do nothing.
TEST(Undo, MovingAroundAndShowingOperandsAreNoSteps) {
    UndoFixture f;
    Sum57(f);
    const std::size_t steps = f.undo.UndoSteps();
    f.Press(Key::Up);
    f.Press(Key::Down);
    ClickLine(f.d, 0);
    ToggleMarkLinks(f.d);
    ClickLine(f.d, 2);
    ClickLine(f.d, 4);
    EXPECT_EQ(f.undo.UndoSteps(), steps);
    EXPECT_FALSE(f.undo.HasUnfinishedChange(f.d));
}

// The plain fixture leaves the session's history unset. The key must still be reported as handled,
// with the sheet untouched.
TEST(Undo, ASessionWithoutAHistoryIgnoresTheKeys) {
    SheetFixture f;
    f.Numbers(1, {"5"});
    KeyMods ctrl;
    ctrl.ctrl = true;
    EXPECT_TRUE(KeyDown(f.s, Key::LetterZ, ctrl));
    EXPECT_EQ(f.Value(1), "5");
}

} // namespace
} // namespace zorvik::testing
