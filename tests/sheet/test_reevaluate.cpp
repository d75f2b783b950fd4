// What a line keeps beside its value text (the number read from it, the value its display form was made
// from), and re-evaluation down a sheet measured against the same sheet evaluated afresh.
#include "support/sheet_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using zorvik::NumberReading;
using zorvik::ReadKind;
using zorvik::ValueText;
using zorvik::testing::SheetFixture;

// Reads "12" style texts and counts how often it is asked.
struct CountingReader {
    // Counted by the caller's own reader object, because Read captures it by reference. A reading
    // answered from what the text keeps leaves the count unchanged.
    int calls = 0;
    // The value is the length of the text, not the number in it: "12" reads as 2.0 and "5" as 1.0.
    // A result therefore shows whether it came from here or from a number kept beside the text.
    NumberReading operator()(std::string_view text) {
        ++calls;
        return {ReadKind::Value, static_cast<double>(text.size())};
    }
};

// Asks the text for its number and hands over the reader as the fallback. The defaults match the
// key used in the tests below, so two plain calls ask for the same notation and separator.
NumberReading Read(const ValueText& t, CountingReader& reader, std::string_view notation = "<#10>",
                   std::string_view separator = " ") {
    return t.Number(notation, separator, [&](std::string_view s) { return reader(s); });
}

// One way of changing a text, with the name that the test instance is listed under. The same
// checks run after each of them.
struct Change {
    const char* name;
    std::function<void(ValueText&)> apply;
};

class ValueTextChange : public ::testing::TestWithParam<Change> {};

TEST_P(ValueTextChange, ForgetsWhatWasKept) {
    ValueText t("12");
    CountingReader reader;
    Read(t, reader);
    Read(t, reader);
    // The second Read has to be answered from the text itself, otherwise the rest of the test
    // would prove nothing.
    ASSERT_EQ(reader.calls, 1) << "read once while the text stays";
    const zorvik::FormatKey key{"<#10>", " ", 3, false, ""};
    t.SetFormatted("12", 12.0, key, "<#10>");
    Read(t, reader);
    std::string_view notation;
    // Both kept things must be there before the change, so that their absence afterwards is the
    // work of the change alone.
    ASSERT_TRUE(t.FormattedFrom(12.0, key, notation));

    GetParam().apply(t);

    // Taken after the change and compared as a difference, so the reads made while setting up do
    // not matter.
    const int before = reader.calls;
    Read(t, reader);
    // Exactly one new reading is due even for AssignSameText, where "12" replaces "12": an
    // assignment drops what was kept without looking whether the text differs.
    EXPECT_EQ(reader.calls, before + 1);
    EXPECT_FALSE(t.FormattedFrom(12.0, key, notation));
}

INSTANTIATE_TEST_SUITE_P(Text, ValueTextChange,
                         ::testing::ValuesIn(std::vector<Change>{
                             {"AssignString", [](ValueText& t) { t = std::string("13"); }},
                             {"AssignView", [](ValueText& t) { t = std::string_view("13"); }},
                             {"AssignLiteral", [](ValueText& t) { t = "13"; }},
                             {"AssignSameText", [](ValueText& t) { t = "12"; }},
                             {"Append", [](ValueText& t) { t += "5"; }},
                             {"AppendCharacter", [](ValueText& t) { t += '5'; }},
                             {"Clear", [](ValueText& t) { t.clear(); }},
                             {"Insert", [](ValueText& t) { t.insert(0, "-"); }},
                             {"Erase", [](ValueText& t) { t.erase(0, 1); }},
                             {"SwapWithAFreshText",
                              [](ValueText& t) {
                                  // This text has never been read or formatted. After the swap t
                                  // holds "7", and the reading kept for "12" must not have stayed
                                  // behind with it.
                                  ValueText other("7");
                                  std::swap(t, other);
                              }},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValueTextKept, ReadingIsKeptPerNotationAndSeparator) {
    ValueText t("1 234");
    CountingReader reader;
    Read(t, reader, "<#10>", " ");
    Read(t, reader, "<#10>", "'");
    Read(t, reader, "<#rad>", "'");
    Read(t, reader, "<#rad>", "'");
    // The first three calls each differ from the one before in the separator or the notation and
    // reach the reader; the fourth repeats the third and does not.
    EXPECT_EQ(reader.calls, 3);
}

TEST(ValueTextKept, DisplayFormIsKeptForTheSameValueAndSettingsOnly) {
    ValueText t;
    const zorvik::FormatKey key{"<#10>", " ", 3, false, "#.00"};
    // The last argument is the notation the display form was written in. It may differ from the
    // notation of the key, and FormattedFrom hands it back through n.
    t.SetFormatted("1 234", 1234.0, key, "#E");
    std::string_view n;
    ASSERT_TRUE(t.FormattedFrom(1234.0, key, n));
    EXPECT_EQ(n, "#E");
    EXPECT_FALSE(t.FormattedFrom(1235.0, key, n));
    // The value is what fails here. The empty rounding format differs from the kept "#.00" as
    // well, but rounding is off in both keys.
    EXPECT_FALSE(t.FormattedFrom(-0.0, {"<#10>", " ", 3, false, ""}, n));
    EXPECT_FALSE(t.FormattedFrom(1234.0, {"<#16>", " ", 3, false, ""}, n));
    EXPECT_FALSE(t.FormattedFrom(1234.0, {"<#10>", "'", 3, false, ""}, n));
    EXPECT_FALSE(t.FormattedFrom(1234.0, {"<#10>", " ", 4, false, ""}, n));
    // Only the rounding switch differs from the kept key; the format is the same "#.00".
    EXPECT_FALSE(t.FormattedFrom(1234.0, {"<#10>", " ", 3, true, "#.00"}, n));
    // The rounding format counts only while rounding is on.
    EXPECT_TRUE(t.FormattedFrom(1234.0, {"<#10>", " ", 3, false, "#.0"}, n));
}

TEST(ValueTextKept, NothingIsKeptForASeparatorTooLongToKeepInPlace) {
    ValueText t("1");
    CountingReader reader;
    const std::string longSeparator(40, '_');
    Read(t, reader, "<#10>", longSeparator);
    Read(t, reader, "<#10>", longSeparator);
    // Both reads reach the reader: a separator of 40 characters is not kept, so the second call
    // has nothing to compare with. The price is a repeated reading, not a wrong one.
    EXPECT_EQ(reader.calls, 2);
    std::string_view n;
    t.SetFormatted("1", 1.0, {"<#10>", longSeparator, 3, false, ""}, "<#10>");
    EXPECT_FALSE(t.FormattedFrom(1.0, {"<#10>", longSeparator, 3, false, ""}, n));
}

TEST(ValueTextKept, ACopyReadsItsTextAgainAndComparisonsLookAtTheTextOnly) {
    ValueText kept("5");
    // Plants 7.0, which neither the text "5" nor the reader (1.0 for one character) would give, so
    // every later result shows its source.
    kept.KnowNumber("<#10>", " ", 7.0);
    const ValueText plain("5");
    EXPECT_EQ(kept, plain);
    EXPECT_NE(kept, ValueText("6"));
    CountingReader reader;
    EXPECT_EQ(Read(kept, reader).value, 7.0);
    EXPECT_EQ(reader.calls, 0);
    // The copy takes the text without the kept number, so the reader is asked and answers 1.0.
    ValueText copy = kept;
    EXPECT_EQ(Read(copy, reader).value, 1.0);
    EXPECT_EQ(reader.calls, 1);
    // A move carries the kept number along: 7.0 comes back and the count stays at 1.
    ValueText moved = std::move(kept);
    EXPECT_EQ(Read(moved, reader).value, 7.0);
    EXPECT_EQ(reader.calls, 1);
}

// A sheet of four blocks chained through their results: 001–004 and "+" on 005, 006–008 and "R-" on
// 009, 010–011 and "R*" on 012, "R+" of 012 alone on 013.
constexpr int kLineCount = 13;
// One line of the test sheet, with line counted from 1 as on the number labels.
struct Row {
    int line;
    const char* code; // a result code, or nullptr for an operand
};
// Must stay in line order without gaps: Build walks it from the top, and the random test finds a
// row by line - 1.
const std::vector<Row> kRows = {{1, nullptr},    {2, nullptr},  {3, nullptr},  {4, nullptr},
                                {5, "plus_f"},   {6, nullptr},  {7, nullptr},  {8, nullptr},
                                {9, "minusp_f"}, {10, nullptr}, {11, nullptr}, {12, "multp_f"},
                                {13, "plusp_f"}};

struct Settings {
    std::string separator = " ";
    int group = 3;
    bool round = false;
};

// Sets the separator, group size and rounding for decimal lines, with two rounding digits. The
// switch is set before ApplyRoundingDigits is called. Callers re-evaluate afterwards to have
// results shown under the new settings.
void Use(SheetFixture& f, const Settings& st) {
    f.settings.razdel[3] = st.separator;
    f.settings.triad[3] = static_cast<std::uint8_t>(st.group);
    f.sheet.Notations.RoundSwitch = st.round;
    zorvik::ApplyRoundingDigits("2", f.settings, f.sheet.Notations);
}

// The sheet built from nothing with these operand texts and settings.
void Build(SheetFixture& f, const std::vector<std::string>& operands, const Settings& st) {
    // The settings come first, so the results worked out on the way down are already shown under
    // them.
    Use(f, st);
    for (const Row& r : kRows) {
        f.Go(r.line);
        if (r.code) {
            zorvik::ApplyCode(f.s, r.code);
        } else {
            zorvik::ApplyCode(f.s, "<#10>");
            // Written straight into the field instead of typed. The entries of operands that
            // belong to result lines are never read.
            f.Line(r.line).ValueEdit.text = operands[static_cast<std::size_t>(r.line - 1)];
        }
    }
}

// Compares the value, notation and operation label of each line; the step text tells which round
// of a long run went wrong.
void ExpectSameSheet(SheetFixture& a, SheetFixture& b, const std::string& step) {
    for (int line = 1; line <= kLineCount; ++line) {
        EXPECT_EQ(a.Value(line), b.Value(line)) << step << ", line " << line;
        EXPECT_EQ(a.Line(line).Notation, b.Line(line).Notation) << step << ", line " << line;
        EXPECT_EQ(a.Line(line).OpLabel.caption, b.Line(line).OpLabel.caption) << step << ", line " << line;
    }
}

TEST(Reevaluation, GivesWhatTheSheetEvaluatedAfreshGives) {
    const std::vector<std::string> texts = {"0",     "1",  "-3",   "2.5",      "1234", "999999", "0.1",
                                            "1 234", "-0", "1e16", "12345678", "-",    "7",      "1.5E-7"};
    // A fixed seed, and plain remainders instead of library distributions, make the sequence of
    // changes repeat from run to run, so a failing step can be found again.
    std::mt19937 random(18);
    std::vector<std::string> operands(kLineCount, "1");
    Settings st;
    SheetFixture live;
    Build(live, operands, st);
    for (int step = 0; step < 400; ++step) {
        // About one step in eight changes the settings; the others change an operand.
        const unsigned pick = random() % 8;
        int line = 1;
        if (pick == 0) {
            // A change of the settings; line 001 then changes so the whole chain is shown again.
            const char* separators[] = {" ", "'", "", "\xD0\xA5"};
            // The choices cover separators of one byte, none and two bytes.
            st.separator = separators[random() % 4];
            if (random() % 2) st.group = static_cast<int>(random() % 5);
            st.round = random() % 3 == 0;
            Use(live, st);
        } else {
            // Draws again until the line is an operand; writing into a result line would break the
            // chain.
            do
                line = static_cast<int>(random() % kLineCount) + 1;
            while (kRows[static_cast<std::size_t>(line - 1)].code != nullptr);
        }
        // A reference, so the new text is also remembered in operands, and the fresh sheet of this
        // and of later steps is built with it.
        auto& text = operands[static_cast<std::size_t>(line - 1)];
        if (pick != 0 || random() % 2) text = texts[random() % texts.size()];
        live.Line(line).ValueEdit.text = text;
        // Re-evaluation starts from the current line, so the changed line has to be made current
        // first.
        live.Go(line);
        zorvik::ReevaluateDependants(live.s);

        SheetFixture fresh;
        Build(fresh, operands, st);
        ExpectSameSheet(live, fresh, "step " + std::to_string(step));
        EXPECT_EQ(live.host.events, fresh.host.events) << "step " << step;
        // The live sheet carries its state into the next step, so one difference would be reported
        // again and again.
        if (::testing::Test::HasFailure()) break;
        // Emptied so that the next comparison sets the events of one re-evaluation against those
        // of one fresh build.
        live.host.events.clear();
    }
}

TEST(Reevaluation, SameValueUnderNewSettingsIsShownAgain) {
    SheetFixture f;
    std::vector<std::string> operands(kLineCount, "0");
    operands[0] = "1000";
    operands[1] = "234";
    Build(f, operands, {});
    ASSERT_EQ(f.Value(5), "1 234");
    // The sum stays 1000 + 234 + 0 + 0 = 1234 through all the changes below. A display form reused
    // for the value alone would still read "1 234".
    Use(f, {"'", 3, false});
    f.Go(1);
    zorvik::ReevaluateDependants(f.s);
    EXPECT_EQ(f.Value(5), "1'234");
    Use(f, {"'", 2, false});
    f.Go(1);
    zorvik::ReevaluateDependants(f.s);
    // Groups of two digits counted from the right: 1234 becomes 12'34.
    EXPECT_EQ(f.Value(5), "12'34");
    Use(f, {"'", 2, true});
    zorvik::ReevaluateDependants(f.s);
    EXPECT_EQ(f.Value(5), "12'34.00");
}

TEST(Reevaluation, AChainEndsBackOnTheLineItStartedFrom) {
    SheetFixture f;
    Build(f, std::vector<std::string>(kLineCount, "2"), {});
    f.Line(1).ValueEdit.text = "3";
    f.Go(1);
    zorvik::ReevaluateDependants(f.s);
    EXPECT_EQ(f.sheet.CurLineIndex, 0);
    EXPECT_EQ(f.sheet.Eval.depth, 0);
    EXPECT_EQ(f.Value(13), f.Value(12));
}

} // namespace
