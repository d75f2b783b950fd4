/*
 * Runs the sheet's editing commands (clearing, inserting, deleting, breaking a block, clipboard)
 * on a TestSession whose host records messages, questions, focus and clipboard text. The commands
 * work on CurLineIndex, so Type and Apply set it first, and a test that calls a command directly
 * has to set it itself. Sum builds the usual block: operands on consecutive lines with the result
 * right below them. An operand's LinkedLine holds the index of its result, so whatever moves lines
 * must renumber the links, and many expectations check just that.
 */
#include "sheet/core/commands.h"

#include "sheet/core/evaluate.h"
#include "sheet/core/keys.h"
#include "support/test_calc_file_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zorvik::Answer;
using zorvik::listRec;
using zorvik::testing_support::TestSession;

// Types `text` into line `index` as the user does, then leaves the line.
void Type(TestSession& t, int index, const std::string& text) {
    // The current line is a 16-bit unsigned number, so index must not be negative: -1 would become
    // 65535.
    t.sheet.CurLineIndex = static_cast<std::uint16_t>(index);
    // The text goes in one byte at a time, so it has to be plain ASCII; a Cyrillic letter in UTF-8
    // would be split into two calls.
    for (char c : text)
        zorvik::TypeCharacter(t.s, std::string(1, c));
    // Once the line has been left, the results that depend on it are up to date: a test below
    // reads a sum of 13 right after typing an operand.
    zorvik::LeaveLine(t.s);
}

// Applies a code on line `index`.
void Apply(TestSession& t, int index, const char* code) {
    t.sheet.CurLineIndex = static_cast<std::uint16_t>(index);
    zorvik::ApplyCode(t.s, code);
}

const listRec& Line(const TestSession& t, int index) {
    return t.sheet.InputLines.Peek(index);
}
std::string Value(const TestSession& t, int index) {
    return Line(t, index).ValueEdit.text;
}

// Lines 0..n-1 hold the values, line n their sum.
void Sum(TestSession& t, const std::vector<std::string>& values, int first = 0) {
    for (std::size_t i = 0; i < values.size(); ++i)
        Type(t, first + static_cast<int>(i), values[i]);
    Apply(t, first + static_cast<int>(values.size()), "plus_f");
}

// ---- Clearing ----

TEST(ClearCommand, ClearOnlyTakesTheLastLineOfABlock) {
    TestSession t;
    Sum(t, {"5", "7", "9"});
    ASSERT_EQ(Value(t, 3), "21");
    t.sheet.CurLineIndex = 1;
    zorvik::ClearCommand(t.s, "clear", false);
    EXPECT_EQ(t.host.messages, std::vector<std::string>{"Очищать можно только последнюю в блоке!"});
    EXPECT_EQ(Value(t, 1), "7");

    // The result line is the block's last line: it clears at once, without a question.
    t.host.messages.clear();
    t.sheet.CurLineIndex = 3;
    zorvik::ClearCommand(t.s, "clear", true);
    EXPECT_TRUE(t.host.messages.empty());
    EXPECT_TRUE(t.host.questions.empty());
    EXPECT_EQ(Line(t, 3).OpCode, "");
    EXPECT_EQ(Line(t, 3).OpLabel.caption, "");
    // The line has to accept ordinary typing again, so losing the code is not enough: the field
    // must be neither read-only nor bold.
    EXPECT_FALSE(Line(t, 3).ValueEdit.readOnly);
    EXPECT_FALSE(Line(t, 3).ValueEdit.bold);
}

TEST(ClearCommand, TheLastLineOfTheSheetCanAlwaysBeCleared) {
    TestSession t(2);
    Type(t, 0, "5");
    Type(t, 1, "7");
    t.sheet.CurLineIndex = 1;
    zorvik::ClearCommand(t.s, "clear", false);
    EXPECT_TRUE(t.host.messages.empty());
    EXPECT_EQ(Line(t, 1).OpCode, "");
    EXPECT_EQ(Value(t, 0), "5");
}

TEST(ClearCommand, ClearBlockTakesOnlyTheBlockAroundTheCurrentLine) {
    TestSession t;
    Sum(t, {"1", "2"});    // lines 0-2
    Sum(t, {"5", "7"}, 4); // lines 4-6, after the empty line 3
    t.sheet.CurLineIndex = 5;
    zorvik::ClearCommand(t.s, "clearbl", true);
    ASSERT_EQ(t.host.questions, std::vector<std::string>{"Вы уверены?"});
    for (int i = 4; i <= 6; ++i)
        EXPECT_EQ(Line(t, i).OpCode, "") << i;
    EXPECT_EQ(Value(t, 0), "1");
    EXPECT_EQ(Value(t, 2), "3");
}

TEST(ClearCommand, ClearAllAsksAndStartsANewCalculation) {
    TestSession t;
    Sum(t, {"5", "7"});
    t.sheet.CalcFileName = "c.txt";
    // Only one answer is queued. The first command uses it up and must change nothing, neither the
    // lines nor the file name.
    t.host.answers = {Answer::No};
    zorvik::ClearCommand(t.s, "clearall", true);
    EXPECT_EQ(Value(t, 2), "12");
    EXPECT_EQ(t.sheet.CalcFileName, "c.txt");

    zorvik::ClearCommand(t.s, "clearall", true); // the default answer is yes
    for (std::size_t i = 0; i < t.sheet.InputLines.size(); ++i) {
        EXPECT_EQ(Line(t, static_cast<int>(i)).OpCode, "");
        EXPECT_EQ(Value(t, static_cast<int>(i)), "");
        EXPECT_EQ(Line(t, static_cast<int>(i)).LinkedLine, 0);
    }
    EXPECT_EQ(t.sheet.InputLines.size(), 45u);
    EXPECT_EQ(t.sheet.CalcFileName, "");
    EXPECT_EQ(t.sheet.CalcLabel, "Расчёт не загружен.");
}

TEST(ClearCommand, ThroughApplyCode) {
    TestSession t;
    Sum(t, {"5", "7"});
    // ApplyCode takes command codes as well as operations. Given on the middle line, the command
    // must reach both ends of the block.
    Apply(t, 1, "clearbl");
    EXPECT_EQ(Line(t, 0).OpCode, "");
    EXPECT_EQ(Line(t, 2).OpCode, "");
}

// ---- Inserting and deleting inside a block ----

TEST(InsertLine, MovesTheBlockDownAndKeepsItsLinks) {
    TestSession t;
    Sum(t, {"5", "7"});
    t.sheet.CurLineIndex = 0;
    zorvik::InsertLineInBlock(t.s);
    EXPECT_EQ(Value(t, 0), "");
    EXPECT_EQ(Line(t, 0).OpCode, "<#10>"); // a decimal operand of the block, empty
    EXPECT_EQ(Value(t, 1), "5");
    EXPECT_EQ(Value(t, 2), "7");
    EXPECT_EQ(Value(t, 3), "12");
    EXPECT_EQ(Line(t, 3).OpCode, "plus_f");
    EXPECT_EQ(Line(t, 1).LinkedLine, 3);
    EXPECT_EQ(Line(t, 2).LinkedLine, 3);
    EXPECT_EQ(Line(t, 0).LinkedLine, 3);
    EXPECT_TRUE(t.sheet.ReformatPending);
    EXPECT_EQ(t.host.focused.back(), 0);
    // The new operand counts when it gets a value.
    Type(t, 0, "1");
    // 1 + 5 + 7 = 13: the inserted line was linked to the sum while it was still empty.
    EXPECT_EQ(Value(t, 3), "13");
}

TEST(InsertLine, OnTheResultLineMakesAnOperandOfTheNotationAbove) {
    TestSession t;
    Sum(t, {"5", "7"});
    t.sheet.CurLineIndex = 2;
    zorvik::InsertLineInBlock(t.s);
    EXPECT_EQ(Line(t, 2).OpCode, "<#10>");
    EXPECT_EQ(Line(t, 2).Notation, "<#10>");
    EXPECT_EQ(Value(t, 2), "");
    EXPECT_EQ(Line(t, 3).OpCode, "plus_f");
    EXPECT_EQ(Value(t, 3), "12");
}

TEST(InsertLine, AtTheLineLimitWithAFullBlockIsRefused) {
    const int limit = static_cast<int>(zorvik::MaxLineCount());
    TestSession t(limit);
    // The block fills the last three lines the limit allows, limit - 3 to limit - 1. No line may
    // be added and the last one is in use, so the sum has nowhere to go and the sheet must stay as
    // it was.
    Sum(t, {"5", "7"}, limit - 3);
    t.sheet.CurLineIndex = static_cast<std::uint16_t>(limit - 3);
    zorvik::InsertLineInBlock(t.s);
    EXPECT_EQ(t.host.messages, std::vector<std::string>{"Операция не возможна!Последняя строка не пустая!"});
    EXPECT_EQ(Value(t, limit - 3), "5");
    EXPECT_EQ(Value(t, limit - 1), "12");
    EXPECT_EQ(t.sheet.InputLines.size(), static_cast<std::size_t>(limit));
}

TEST(InsertLine, OnTheLastLineOfTheSheetAddsALine) {
    TestSession t(3);
    Sum(t, {"5", "7"});
    t.sheet.CurLineIndex = 1;
    zorvik::InsertLineInBlock(t.s);
    ASSERT_EQ(t.sheet.InputLines.size(), 4u);
    EXPECT_EQ(Value(t, 2), "7");
    EXPECT_EQ(Value(t, 3), "12");
    EXPECT_EQ(Line(t, 2).LinkedLine, 3);
}

TEST(DeleteLine, RemovesAnOperandAndTheResultFollows) {
    TestSession t;
    Sum(t, {"5", "7"});
    t.sheet.CurLineIndex = 0;
    EXPECT_TRUE(zorvik::CanDeleteLine(t.s));
    zorvik::DeleteLineInBlock(t.s);
    EXPECT_EQ(Value(t, 0), "7");
    EXPECT_EQ(Line(t, 0).LinkedLine, 1);
    EXPECT_EQ(Value(t, 1), "7");
    EXPECT_EQ(Line(t, 1).OpCode, "plus_f");
    EXPECT_EQ(Line(t, 2).OpCode, "");
    EXPECT_EQ(t.host.focused.back(), 0);
    EXPECT_GT(t.host.panelRenewals, 0);
}

TEST(DeleteLine, TheLastOperandOfAResultStays) {
    TestSession t;
    Type(t, 0, "5");
    Apply(t, 1, "plus_f");
    ASSERT_EQ(Value(t, 1), "5");
    t.sheet.CurLineIndex = 0;
    EXPECT_FALSE(zorvik::CanDeleteLine(t.s));
    // DeleteLineInBlock applies the same rule by itself, so a caller that skips CanDeleteLine
    // changes nothing; the refusal comes without a message.
    zorvik::DeleteLineInBlock(t.s);
    EXPECT_EQ(Value(t, 0), "5");
    EXPECT_EQ(Value(t, 1), "5");
    EXPECT_TRUE(t.host.messages.empty());
}

struct DeleteRuleCase {
    const char* name;
    const char* code;
    int operands;
    bool allowed;
};

class CanDeleteLineRule : public testing::TestWithParam<DeleteRuleCase> {};

TEST_P(CanDeleteLineRule, AllowsWhileTheResultKeepsAnOperand) {
    const DeleteRuleCase& c = GetParam();
    TestSession t;
    for (int i = 0; i < c.operands; ++i)
        Type(t, i, std::to_string(i + 2));
    Apply(t, c.operands, c.code);
    // An unlinked line may be deleted freely, so without the link the expected answer would say
    // nothing about the rule. The result stands on the line numbered by the operand count.
    ASSERT_EQ(Line(t, 0).LinkedLine, c.operands) << "the code links its operands";
    t.sheet.CurLineIndex = 0;
    EXPECT_EQ(zorvik::CanDeleteLine(t.s), c.allowed);
}

// One operand must remain after the deletion: two leave one and are allowed, one leaves none and
// is not. The rule is the same for a sum, a mean and a product.
const DeleteRuleCase kDeleteRuleCases[] = {
    {"SumOfTwo", "plus_f", 2, true},     {"SumOfOne", "plus_f", 1, false},
    {"MeanOfTwo", "sredar_f", 2, true},  {"MeanOfThree", "sredar_f", 3, true},
    {"MeanOfOne", "sredar_f", 1, false}, {"ProductOfTwo", "mults_f", 2, true},
};

INSTANTIATE_TEST_SUITE_P(Codes, CanDeleteLineRule, testing::ValuesIn(kDeleteRuleCases),
                         [](const testing::TestParamInfo<DeleteRuleCase>& info) { return info.param.name; });

TEST(CanDeleteLine, UnlinkedLinesMayGoLinkedResultsMayNot) {
    TestSession t;
    Type(t, 0, "5");
    t.sheet.CurLineIndex = 0;
    EXPECT_TRUE(zorvik::CanDeleteLine(t.s));
    t.sheet.InputLines[0].OpCode = "plus_f";
    t.sheet.InputLines[0].LinkedLine = 3;
    EXPECT_FALSE(zorvik::CanDeleteLine(t.s));
}

// ---- Breaking a block ----

TEST(BreakBlock, TheLineBecomesEmptyAndTheBlockBelowKeepsItsResult) {
    TestSession t;
    Sum(t, {"5", "7", "9"});
    Apply(t, 1, "<frazriv>");
    EXPECT_EQ(Line(t, 1).OpCode, "");
    EXPECT_EQ(Value(t, 1), "");
    EXPECT_EQ(Value(t, 0), "5");
    EXPECT_EQ(Value(t, 2), "7");
    EXPECT_EQ(Value(t, 3), "9");
    EXPECT_EQ(Line(t, 4).OpCode, "plus_f");
    EXPECT_EQ(Value(t, 4), "16"); // computed again from the lines below the break
    EXPECT_EQ(Line(t, 2).LinkedLine, 4);
    EXPECT_EQ(Line(t, 3).LinkedLine, 4);
}

TEST(BreakBlock, OnAnEmptyLineDoesNothing) {
    TestSession t;
    Sum(t, {"5", "7"});
    Apply(t, 3, "<frazriv>");
    EXPECT_EQ(Value(t, 2), "12");
    EXPECT_EQ(Line(t, 3).OpCode, "");
    EXPECT_EQ(Line(t, 4).OpCode, "");
}

// ---- Clipboard ----

TEST(Clipboard, RememberAndCopyTheBlockAndTheLine) {
    TestSession t;
    Sum(t, {"5", "7"});
    t.sheet.CurLineIndex = 1;
    zorvik::RememberBlock(t.s);
    // The remembered form is code=value with "@" after each entry. The sum is written with the
    // number marker instead of plus_f, so it pastes as a plain 12.
    EXPECT_EQ(t.host.clipboard, "<#10>=5@<#10>=7@<#10>=12@");
    zorvik::CopyBlockToClipboard(t.s);
    // The plain form holds only the values, each followed by CR LF, whereas a single copied line
    // has no line end.
    EXPECT_EQ(t.host.clipboard, "5\r\n7\r\n12\r\n");
    zorvik::RememberLine(t.s);
    EXPECT_EQ(t.host.clipboard, "<#10>=7@");
    zorvik::CopyLineToClipboard(t.s);
    EXPECT_EQ(t.host.clipboard, "7");
    t.sheet.CurLineIndex = 10; // an empty line: an empty block
    zorvik::RememberBlock(t.s);
    EXPECT_EQ(t.host.clipboard, "");
}

TEST(Clipboard, PasteTheRememberedForm) {
    TestSession t;
    t.host.clipboard = "<#10>=5@<#16>=1F@@<#10>=7@tail";
    t.sheet.CurLineIndex = 4;
    zorvik::PasteLines(t.s);
    EXPECT_EQ(Value(t, 4), "5");
    EXPECT_EQ(Line(t, 4).OpCode, "<#10>");
    EXPECT_EQ(Line(t, 4).Notation, "<#10>");
    EXPECT_EQ(Line(t, 4).OpLabel.caption, "<10>");
    EXPECT_EQ(Value(t, 5), "1F");
    EXPECT_EQ(Line(t, 5).OpCode, "<#16>");
    EXPECT_EQ(Line(t, 6).OpCode, ""); // an empty entry leaves its line
    EXPECT_EQ(Value(t, 7), "7");
    EXPECT_EQ(Line(t, 8).OpCode, ""); // text after the last "@" is ignored
    // Pasting fills lines down to 7, yet the current line must be the starting line again
    // afterwards.
    EXPECT_EQ(t.sheet.CurLineIndex, 4);
    EXPECT_TRUE(t.sheet.AnyModified());
}

TEST(Clipboard, PastePlainValuesTakesTheLinesNotation) {
    TestSession t;
    // Plain values carry no notation of their own, so the starting line needs one first, and the
    // other pasted lines take it over.
    Apply(t, 2, "<#16>");
    t.host.clipboard = "1 2 3";
    t.sheet.CurLineIndex = 2;
    zorvik::PasteLines(t.s);
    for (int i = 2; i <= 4; ++i) {
        EXPECT_EQ(Value(t, i), std::to_string(i - 1));
        EXPECT_EQ(Line(t, i).OpCode, "<#16>");
        EXPECT_EQ(Line(t, i).Notation, "<#16>");
    }
    t.settings.razd_data = ";";
    t.host.clipboard = "1234;;9";
    t.sheet.CurLineIndex = 2;
    t.sheet.InputLines[2].Notation = "<#10>";
    t.sheet.InputLines[2].OpCode = "<#10>";
    zorvik::PasteLines(t.s);
    EXPECT_EQ(Value(t, 2), "1 234"); // shown in its display form
    EXPECT_EQ(Value(t, 3), "2");     // the empty entry left line 003 as it was
    EXPECT_EQ(Value(t, 4), "9");
}

TEST(Clipboard, PasteACopiedBlockPutsEachValueOnItsLine) {
    TestSession t;
    Sum(t, {"5", "7"});
    t.sheet.CurLineIndex = 0;
    zorvik::CopyBlockToClipboard(t.s);
    Type(t, 5, "1");
    zorvik::PasteLines(t.s);
    EXPECT_EQ(Value(t, 5), "5");
    EXPECT_EQ(Value(t, 6), "7");
    EXPECT_EQ(Value(t, 7), "12");
    EXPECT_EQ(Line(t, 7).OpCode, "<#10>");
    // The line end between values is CR LF and has to go as a whole; otherwise a field would hold
    // "5" with a carriage return behind it.
    for (int i = 5; i <= 7; ++i)
        EXPECT_EQ(Value(t, i).find('\r'), std::string::npos);
}

TEST(Clipboard, PasteOverAResultMakesAnEditableNumberLine) {
    TestSession t;
    Sum(t, {"5", "7"});
    t.host.clipboard = "<#10>=3@";
    t.sheet.CurLineIndex = 2;
    zorvik::PasteLines(t.s);
    EXPECT_EQ(Line(t, 2).OpCode, "<#10>");
    EXPECT_EQ(Value(t, 2), "3");
    EXPECT_FALSE(Line(t, 2).ValueEdit.readOnly);
    EXPECT_FALSE(Line(t, 2).ValueEdit.bold);
    EXPECT_EQ(Line(t, 2).ValueEdit.background, t.sheet.DefaultValueColour);
}

TEST(Clipboard, PasteLeavesOutCommandCodes) {
    TestSession t;
    t.host.clipboard = "clearall=5@<frazriv>=6@<#10>=7@";
    zorvik::PasteLines(t.s);
    EXPECT_EQ(Line(t, 0).OpCode, "");
    EXPECT_EQ(Value(t, 0), "");
    EXPECT_EQ(Line(t, 1).OpCode, "");
    EXPECT_EQ(Value(t, 2), "7");
}

TEST(Clipboard, PastePlainValuesNeedsANotation) {
    TestSession t;
    t.host.clipboard = "1 2";
    zorvik::PasteLines(t.s);
    EXPECT_EQ(t.host.messages, std::vector<std::string>{"Отсутствует начальное счисление!"});
    EXPECT_EQ(Line(t, 0).OpCode, "");
    t.host.messages.clear();
    t.host.clipboard = "";
    zorvik::PasteLines(t.s);
    EXPECT_TRUE(t.host.messages.empty());
}

TEST(Clipboard, PasteBeyondTheEndAppendsLinesUpToTheLimit) {
    TestSession t(3);
    t.host.clipboard = "<#10>=1@<#10>=2@<#10>=3@<#10>=4@<#10>=5@";
    t.sheet.CurLineIndex = 1;
    zorvik::PasteLines(t.s);
    ASSERT_EQ(t.sheet.InputLines.size(), 6u);
    EXPECT_EQ(Value(t, 5), "5");
    EXPECT_EQ(Line(t, 5).NumberLabel.caption, "006");
    EXPECT_TRUE(t.host.messages.empty());

    const std::size_t limit = zorvik::MaxLineCount();
    TestSession full(static_cast<int>(limit) - 1);
    full.host.clipboard = "<#10>=1@<#10>=2@<#10>=3@";
    // The paste starts on the last existing line, limit - 2. The second value goes onto the one
    // line that may still be added, and the third finds no room: it is reported, and the second
    // stays.
    full.sheet.CurLineIndex = static_cast<std::uint16_t>(limit - 2);
    zorvik::PasteLines(full.s);
    EXPECT_EQ(full.sheet.InputLines.size(), limit);
    EXPECT_EQ(Value(full, static_cast<int>(limit) - 1), "2");
    EXPECT_EQ(full.host.messages,
              std::vector<std::string>{"Операция не возможна!Последняя строка не пустая!"});
}

} // namespace
