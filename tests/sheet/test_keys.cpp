/*
 * Drives the sheet by single key presses and checks what they leave in the field, the labels and
 * the window position. A line's notation decides which characters pass, and an unsuitable one is
 * dropped without a message. Leaving a line, by a key or a click, reshows its value and
 * recalculates the results that depend on it. Fixture lines count from 1, while CurLineIndex,
 * ClickLine and the visible-line fields count from 0.
 */
#include "support/sheet_fixture.h"

#include <gtest/gtest.h>

namespace {

using zorvik::Key;
using zorvik::testing::SheetFixture;

// Typing a text into line 001 after choosing its notation (none: an empty line).
struct TypingCase {
    const char* name;
    const char* notation; // code applied to the empty line first, or ""
    const char* typed;
    const char* value; // the field's text afterwards
    const char* opLabel;
};

class Typing : public ::testing::TestWithParam<TypingCase> {};

TEST_P(Typing, GivesTheValue) {
    const TypingCase& c = GetParam();
    SheetFixture f;
    // Without a notation the line stays empty, and the first accepted character has to make it a
    // decimal one.
    if (*c.notation) zorvik::ApplyCode(f.s, c.notation);
    f.Type(c.typed);
    EXPECT_EQ(f.Value(1), c.value);
    EXPECT_EQ(f.Line(1).OpLabel.caption, c.opLabel);
}

INSTANTIATE_TEST_SUITE_P(Keys, Typing,
                         ::testing::ValuesIn(std::vector<TypingCase>{
                             {"DigitMakesADecimalLine", "", "5", "5", "<10>"},
                             {"LeadingPointCompletes", "", ".", "0.", "<10>"},
                             {"LeadingZeroCompletes", "", "0", "0.", "<10>"},
                             {"CommaIsThePoint", "", "12,", "12.", "<10>"},
                             {"SecondPointRefused", "", "1.2.3", "1.23", "<10>"},
                             {"MinusOnlyAtTheStart", "", "5-", "5", "<10>"},
                             {"MinusThenZero", "<#10>", "-0", "-0.", "<10>"},
                             {"LettersRefused", "", "1a2", "12", "<10>"},
                             {"HexRefusesLowerCase", "<#16>", "1aA", "1A", "<16>"},
                             {"BinaryDigitsOnly", "<#01>", "1021", "101", "<01>"},
                             {"Base7DigitsOnly", "<#7>", "6789", "6", "<7>"},
                             {"OctalDigitsOnly", "<#8>", "789", "7", "<8>"},
                             {"ExponentialForm", "<#E>", "1.5E-3", "1.5E-3", "<E>"},
                             {"SecondExponentRefused", "<#E>", "1E-2E", "1E-2", "<E>"},
                             {"DigitRightAfterExponentRefused", "<#E>", "1E3", "1E", "<E>"},
                             {"PlusAfterExponent", "<#E>", "2E+4", "2E+4", "<E>"},
                             {"RadianWithinTwoPi", "<#rad>", "6.29", "6.2", "<rad>"},
                             {"RadianSevenRefused", "<#rad>", "7", "", "<rad>"},
                             {"DegreesSeparator", "<#grad>", "30`15`", "30`15`", "<grad>"},
                             {"DegreesThirdSeparatorRefused", "<#grad>", "1`2`3`", "1`2`3", "<grad>"},
                             {"DegreesSeparatorNotFirst", "<#grad>", "`1", "1", "<grad>"},
                             {"DateDay31", "<#date>", "31`", "31`", "<date>"},
                             {"DateFull", "<#date>", "15`03`2024", "15`03`2024", "<date>"},
                             {"LeapDayWhileTheYearIsOpen", "<#date>", "29`02`", "29`02`", "<date>"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// A date field that does not fit is selected, and the next digit replaces it.
struct DateSelectionCase {
    const char* name;
    const char* typed;
    const char* value;
    int selectionStart;
    int selectionLength;
};

class DateSelection : public ::testing::TestWithParam<DateSelectionCase> {};

// The separator triggers the check of the date so far. If it fails, the separator is not added and
// the field to correct is selected.
TEST_P(DateSelection, SelectsTheField) {
    const DateSelectionCase& c = GetParam();
    SheetFixture f;
    zorvik::ApplyCode(f.s, "<#date>");
    f.Type(c.typed);
    EXPECT_EQ(f.Value(1), c.value);
    EXPECT_EQ(f.Line(1).ValueEdit.selectionStart, c.selectionStart);
    EXPECT_EQ(f.Line(1).ValueEdit.selectionLength, c.selectionLength);
}

// Day 32 and month 13 are wrong in themselves, so that field is selected. For 31 April the month
// is valid and the day does not fit it, so the selection goes back to the day at offset 0.
INSTANTIATE_TEST_SUITE_P(Keys, DateSelection,
                         ::testing::ValuesIn(std::vector<DateSelectionCase>{
                             {"Day32", "32`", "32", 0, 2},
                             {"Month13", "12`13`", "12`13", 3, 2},
                             {"ThirtyFirstOfApril", "31`04`", "31`04", 0, 2},
                             {"ThirtiethOfFebruary", "30`02`", "30`02", 0, 2},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The 3 overwrites the selected "32" and does not append to it, and the separator then passes
// because day 3 is valid.
TEST(Keys, SelectedDayIsReplacedByTheNextDigits) {
    SheetFixture f;
    zorvik::ApplyCode(f.s, "<#date>");
    f.Type("32`");
    f.Type("3`");
    EXPECT_EQ(f.Value(1), "3`");
}

// An exponent sign must not be mistaken for the sign of the number: the "-" in E-2 does not block
// one in front, but the second attempt finds one there already.
TEST(Keys, ExponentialSignGoesBeforeTheMantissaOnce) {
    SheetFixture f;
    zorvik::ApplyCode(f.s, "<#E>");
    f.Type("5E-2");
    f.Press(Key::Home);
    f.Type("-");
    EXPECT_EQ(f.Value(1), "-5E-2");
    f.Press(Key::Home);
    f.Type("-");
    EXPECT_EQ(f.Value(1), "-5E-2");
}

// Typing 0 adds the point by itself, so the field can hold a bare "0" only after Backspace. A
// digit is then refused, which prevents texts such as "05".
TEST(Keys, DecimalLineOfJustZeroRefusesDigits) {
    SheetFixture f;
    f.Type("0.");
    f.Press(Key::Backspace);
    ASSERT_EQ(f.Value(1), "0");
    f.Type("5");
    EXPECT_EQ(f.Value(1), "0");
}

// With a length of 16 and two decimals, the whole part stops at 12 digits and the fraction at 2.
// The point is still accepted when the whole part is full.
TEST(Keys, LengthControlLimitsIntegerAndFraction) {
    SheetFixture f;
    f.settings.control_len = true;
    f.settings.maxlen = 16;
    f.settings.numb_point = 2;
    f.Type("1234567890123");
    EXPECT_EQ(f.Value(1), "123456789012");
    f.Type(".456");
    EXPECT_EQ(f.Value(1), "123456789012.45");
}

TEST(Keys, ArithmeticKeysOnAnEmptyLineApplyTheOperation) {
    SheetFixture f;
    f.Numbers(1, {"4", "6"});
    f.Go(3);
    // Code, label and notation are all cleared so that "*" meets a truly empty line and is taken
    // as an operation, not as a character.
    f.sheet.CurLine().OpCode.clear();
    f.sheet.CurLine().OpLabel.caption.clear();
    f.sheet.CurLine().Notation.clear();
    f.Type("*");
    EXPECT_EQ(f.Value(3), "24");
    EXPECT_EQ(f.Line(3).OpCode, "mults_f");
    // On the result line the key applies again (here "/": 4 / 6).
    f.Type("/");
    EXPECT_EQ(f.Value(3), "0.666666666666667");
}

// The sheet starts with two lines, so the second Enter is pressed on the last one. It adds a line
// that inherits the notation, and num_edit has to follow the new line count.
TEST(Keys, EnterTakesTheNotationDownAndAddsALineAtTheEnd) {
    SheetFixture f(2);
    zorvik::ApplyCode(f.s, "<#16>");
    f.Type("A");
    f.Press(Key::Enter);
    EXPECT_EQ(f.sheet.CurLineIndex, 1);
    EXPECT_EQ(f.Line(2).OpCode, "<#16>");
    EXPECT_EQ(f.Line(2).OpLabel.caption, "<16>");
    f.Type("B");
    f.Press(Key::Enter);
    ASSERT_EQ(f.sheet.InputLines.size(), 3u);
    EXPECT_EQ(f.sheet.CurLineIndex, 2);
    EXPECT_EQ(f.Line(3).Notation, "<#16>");
    EXPECT_EQ(f.settings.num_edit, 3);
}

// Only Enter extends the sheet; Down and Tab stop at the last line, and Up stops at the first.
TEST(Keys, UpOnTheFirstLineStaysAndDownOnTheLastStays) {
    SheetFixture f(3);
    f.Press(Key::Up);
    EXPECT_EQ(f.sheet.CurLineIndex, 0);
    f.Go(3);
    f.Press(Key::Down);
    f.Press(Key::Tab);
    EXPECT_EQ(f.sheet.CurLineIndex, 2);
    EXPECT_EQ(f.sheet.InputLines.size(), 3u);
}

// The window shows 28 lines, indices 0 to 27. Moving to index 28 shifts it by one line, which is
// 22 units of scroll position, and moving up to index 0 brings it back.
TEST(Keys, MovingPastTheLastVisibleLineScrolls) {
    SheetFixture f;
    f.Go(28);
    f.Press(Key::Down);
    EXPECT_EQ(f.sheet.FirstVisibleLine, 1);
    EXPECT_EQ(f.sheet.LastVisibleLine, 28);
    EXPECT_EQ(f.sheet.ScrollPosition, 22);
    f.Go(2);
    f.Press(Key::Up);
    EXPECT_EQ(f.sheet.FirstVisibleLine, 0);
    EXPECT_EQ(f.sheet.ScrollPosition, 0);
}

TEST(Keys, BackspaceDeletesOneCharacterEverywhere) {
    SheetFixture f;
    f.Type("123");
    f.Press(Key::Left);
    f.Press(Key::Backspace);
    EXPECT_EQ(f.Value(1), "13");
    // The caret stood at 2 after Left, and removing the character before it moves it to 1.
    EXPECT_EQ(f.Line(1).ValueEdit.caret, 1);
    f.Go(2);
    zorvik::ApplyCode(f.s, "zag");
    f.Type("Title");
    f.Press(Key::Backspace);
    EXPECT_EQ(f.Value(2), "Titl");
}

// Result lines are read-only, and Backspace must respect that although it is handled apart from
// typed characters.
TEST(Keys, BackspaceOnAResultChangesNothing) {
    SheetFixture f;
    f.Numbers(1, {"4", "6"});
    f.Apply(3, "plus_f");
    f.Press(Key::End);
    f.Press(Key::Backspace);
    EXPECT_EQ(f.Value(3), "10");
}

// Each step converts the text left by the one before, so an error would carry on to the end. 255
// in base 7 is 513, as 5 * 49 + 7 + 3. An input line shows its binary digits without groups of
// four.
TEST(Keys, CtrlDigitsChangeTheNotation) {
    SheetFixture f;
    f.Type("255");
    f.Press(Key::Digit6, true);
    EXPECT_EQ(f.Value(1), "FF");
    f.Press(Key::Digit0, true);
    EXPECT_EQ(f.Value(1), "11111111");
    f.Press(Key::Digit8, true);
    EXPECT_EQ(f.Value(1), "377");
    f.Press(Key::Digit7, true);
    EXPECT_EQ(f.Value(1), "513");
    f.Press(Key::Digit1, true);
    EXPECT_EQ(f.Value(1), "255");
    EXPECT_EQ(f.Line(1).OpLabel.caption, "<10>");
}

// The 5 is appended to 1000, and the line is grouped as 10 005 only on leaving it. The result is
// computed in the same step, and no reformatting may remain pending.
TEST(Keys, LeavingAnEditedLineReshowsItAndComputesItsResult) {
    SheetFixture f;
    f.Numbers(1, {"1000", "1"});
    f.Apply(3, "plus_f");
    ASSERT_EQ(f.Value(3), "1 001");
    zorvik::ClickLine(f.s, 0);
    f.Type("5");
    zorvik::ClickLine(f.s, 1);
    EXPECT_EQ(f.Value(1), "10 005");
    EXPECT_EQ(f.Value(3), "10 006");
    EXPECT_FALSE(f.sheet.ReformatPending);
}

TEST(Keys, FirstKeyAfterAnEditMarksTheSheetChanged) {
    SheetFixture f;
    f.Type("5");
    // The first character alone does not raise the flag; the sheet is marked at the next key, here
    // Enter.
    EXPECT_FALSE(f.sheet.ChangeShown);
    f.Press(Key::Enter);
    EXPECT_TRUE(f.sheet.ChangeShown);
    EXPECT_EQ(f.sheet.CalcLabel, "Расчёт изменён.()");
    EXPECT_TRUE(f.sheet.AnyModified());
}

// A header holds free text, so the reshowing on leaving must not group its digits or turn its
// comma into a point.
TEST(Keys, LeavingAHeaderKeepsItsTitleAsTyped) {
    SheetFixture f;
    zorvik::ApplyCode(f.s, "zag");
    f.Type("Costs, 2024: 1234");
    zorvik::ClickLine(f.s, 1);
    EXPECT_EQ(f.Value(1), "Costs, 2024: 1234");
    EXPECT_TRUE(f.Line(1).ValueEdit.modified);
}

// Ten characters more than the limit are typed; the surplus is dropped and the text before it
// stays.
TEST(Keys, AFieldHoldsAtMostItsLimit) {
    SheetFixture f;
    zorvik::ApplyCode(f.s, "zag");
    const std::string title(zorvik::kMaxFieldChars + 10, 'x');
    f.Type(title);
    EXPECT_EQ(f.Value(1).size(), static_cast<std::size_t>(zorvik::kMaxFieldChars));
}

// The flag belongs to the single field, and AnyModified reports it for the whole sheet. Moving to
// another line does not count as a change.
TEST(Keys, TypingMarksTheFieldModified) {
    SheetFixture f;
    EXPECT_FALSE(f.sheet.AnyModified());
    f.Go(3);
    f.Type("1");
    EXPECT_TRUE(f.Line(3).ValueEdit.modified);
    EXPECT_FALSE(f.Line(1).ValueEdit.modified);
}

} // namespace
