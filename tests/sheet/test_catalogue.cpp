#include "sheet/core/catalogue.h"

#include "support/sheet_fixture.h"

#include <gtest/gtest.h>

namespace {

using zorvik::testing::SheetFixture;

// An empty index or power string means that the small label must be hidden. For a row with an
// empty power the two offsets are not compared, so their zeros carry no meaning there.
struct LabelCase {
    const char* name;
    const char* code;
    const char* label;
    const char* index; // visible IndexLabel caption, "" = hidden
    const char* power; // visible PowerLabel caption, "" = hidden
    int powerLeft;     // PowerLabel left from the middle of OpLabel (when shown)
    int powerTop;      // PowerLabel top from the top of OpLabel (when shown)
};

class Labels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(Labels, ShowTheCodesLabel) {
    const LabelCase& c = GetParam();
    SheetFixture f;
    // The arguments all differ, so a caption shows which of them it was built from: sqrtXY$_f
    // gives the index "3", sqrXY$_f the power "3/2" and procsv_f the text "+15%".
    f.sheet.Args.x = "3";
    f.sheet.Args.y = "2";
    f.sheet.Args.percent = "15";
    // The modes reach the captions as well: date_f shows "Рб" as its power with this dateMode, and
    // trigMode 3 gives sin$_f both small labels, "a" and "h".
    f.sheet.Args.dateMode = 1;
    f.sheet.Args.trigMode = 3;
    f.Go(2);
    f.Line(2).Notation = "<#10>";
    EXPECT_EQ(zorvik::ShowOpLabel(f.s, c.code), c.label);
    const zorvik::listRec& l = f.Line(2);
    // Besides returning the caption, the call must store the code in the line.
    EXPECT_EQ(l.OpCode, c.code);
    // The first character decides: "" starts with its terminating zero and expects a hidden label,
    // while "3" expects a visible one.
    EXPECT_EQ(l.IndexLabel.visible, *c.index != 0);
    if (*c.index) {
        EXPECT_EQ(l.IndexLabel.caption, c.index);
    }
    EXPECT_EQ(l.PowerLabel.visible, *c.power != 0);
    if (*c.power) {
        EXPECT_EQ(l.PowerLabel.caption, c.power);
        // The offset counts from the middle of OpLabel, so a wider label moves the power along
        // with it. With left 100 and width 72 the middle is 136, and an expected 5 means a left of
        // 141.
        EXPECT_EQ(l.PowerLabel.left - (l.OpLabel.left + l.OpLabel.width / 2), c.powerLeft);
        // The table expects 7 for the logarithms, whose base sits lower, and 0 for powers, level
        // with the top of the operation label.
        EXPECT_EQ(l.PowerLabel.top - l.OpLabel.top, c.powerTop);
        EXPECT_EQ(l.PowerLabel.background, f.settings.color_sel_func);
    }
}

// The captions are compared byte by byte, and the "а" of PowerX and PowerXOverY is the Cyrillic
// letter while Square and Cube expect the Latin one, so retyping a row can break it. The name
// field becomes the test's suffix and must be unique and made of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Catalogue, Labels,
                         ::testing::ValuesIn(std::vector<LabelCase>{
                             {"RootOfIndexX", "sqrtXY$_f", "√", "3", "", 0, 0},
                             {"PowerX", "sqrX$_f", "а", "", "3", 5, 0},
                             {"PowerXOverY", "sqrXY$_f", "а", "", "3/2", 7, 0},
                             {"LogBaseX", "logx$_f", "log", "", "3", 10, 7},
                             {"EToX", "ex$_f", "e", "", "3", 7, 0},
                             {"NaturalLog", "ln$_f", "ln", "", "e", 8, 7},
                             {"BinaryLog", "log2$_f", "log", "", "2", 10, 7},
                             {"DecimalLog", "log10$_f", "log", "", "10", 10, 7},
                             {"Square", "sqr$_f", "a", "", "2", 5, 0},
                             {"Cube", "sqr3$_f", "a", "", "3", 5, 0},
                             {"SquareRoot", "sqrt$_f", "√", "2", "", 0, 0},
                             {"CubeRoot", "sqrt3$_f", "√", "3", "", 0, 0},
                             {"Plus", "plus_f", "+", "", "", 0, 0},
                             {"Minus", "minus_f", "-", "", "", 0, 0},
                             {"Mult", "mults_f", "*", "", "", 0, 0},
                             {"Div", "divs_f", "/", "", "", 0, 0},
                             {"PlusPrevious", "plusp_f", "R+", "", "", 0, 0},
                             {"DivPrevious", "divp_f", "R/", "", "", 0, 0},
                             {"PlusPreviousResults", "plusp2_f", "R+R", "", "", 0, 0},
                             {"MinusPreviousResults", "minusp2_f", "R-R", "", "", 0, 0},
                             {"Reciprocal", "obr$_f", "1/x", "", "", 0, 0},
                             {"Factorial", "fakl$_f", "n!", "", "", 0, 0},
                             {"Header", "zag", "АВС", "", "", 0, 0},
                             {"IntegerPart", "trunc_f", "a.", "", "", 0, 0},
                             {"Fraction", "frac_f", ".a", "", "", 0, 0},
                             {"FractionWithZero", "frac0_f", "0.a", "", "", 0, 0},
                             {"ConstantE", "nee", "e", "", "", 0, 0},
                             {"ConstantPi", "pi", "pi", "", "", 0, 0},
                             {"DateWithMode", "date_f", "dt", "", "Рб", 10, 0},
                             {"ArithmeticMean", "sredar_f", "s_ar", "", "", 0, 0},
                             {"GeometricMean", "sredge_f", "s_ge", "", "", 0, 0},
                             {"PercentAdded", "procsv_f", "+15%", "", "", 0, 0},
                             {"PercentContained", "procvn_f", "=15%", "", "", 0, 0},
                             {"PercentRemoved", "procno_f", "-15%", "", "", 0, 0},
                             {"PercentOf", "procent_f", "15%", "", "", 0, 0},
                             {"DataFile", "<#fdata>", "fdt", "", "", 0, 0},
                             {"SineInModeAG", "sin$_f", "sin", "a", "h", 10, 0},
                             {"CotangentInModeAG", "ctg$_f", "ctg", "a", "h", 10, 0},
                             {"Maximum", "max_f", "max", "", "", 0, 0},
                             {"Gcd", "nod_f", "nod", "", "", 0, 0},
                             {"RadiansToDegrees", "grad_f", "grad", "", "", 0, 0},
                             {"ToHexadecimal", "#16_f", "#16", "", "", 0, 0},
                             {"DecimalMarker", "<#10>", "<10>", "", "", 0, 0},
                             {"HexMarker", "<#16>", "<16>", "", "", 0, 0},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// All calls go to the same line, so labels shown for one mode must be hidden again by the next
// call: mode 3 shows both, mode 0 neither, mode 2 only the power.
TEST(Catalogue, TrigonometricLabelFollowsTheModeOfEachEvaluation) {
    SheetFixture f;
    f.Go(2);
    f.sheet.Args.trigMode = 3;
    zorvik::ShowOpLabel(f.s, "sin$_f");
    EXPECT_TRUE(f.Line(2).IndexLabel.visible);
    // Here 36 stands for the distance from the left edge of OpLabel to its middle. With a left of
    // 100 the index label must start at 136 - 20 = 116.
    EXPECT_EQ(f.Line(2).IndexLabel.left - (f.Line(2).OpLabel.left + 36), -20);
    f.sheet.Args.trigMode = 0;
    EXPECT_EQ(zorvik::ShowOpLabel(f.s, "sin$_f"), "sin");
    EXPECT_FALSE(f.Line(2).IndexLabel.visible);
    EXPECT_FALSE(f.Line(2).PowerLabel.visible);
    f.sheet.Args.trigMode = 2;
    zorvik::ShowOpLabel(f.s, "cos$_f");
    EXPECT_FALSE(f.Line(2).IndexLabel.visible);
    EXPECT_TRUE(f.Line(2).PowerLabel.visible);
}

struct NotationLabelCase {
    const char* name;
    const char* notation;
    const char* code;
    const char* shown; // "" = hidden
};

class NotationLabels : public ::testing::TestWithParam<NotationLabelCase> {};

TEST_P(NotationLabels, ShowTheNotationOfAResult) {
    const NotationLabelCase& c = GetParam();
    SheetFixture f;
    f.Go(2);
    // The notation label depends on the line's Notation and the code together, so Notation is set
    // before the call.
    f.Line(2).Notation = c.notation;
    zorvik::ShowOpLabel(f.s, c.code);
    EXPECT_EQ(f.Line(2).NotationLabel.visible, *c.shown != 0);
    if (*c.shown) {
        EXPECT_EQ(f.Line(2).NotationLabel.caption, c.shown);
    }
}

// The hidden rows matter most. A notation equal to the code is not shown twice, and <#rad> stays
// hidden for grad_f because "rad" occurs inside that code too, while <#16> still shows 16 there. A
// marker code shows no notation even when the line holds another one, and a date result is shown
// as 10.
INSTANTIATE_TEST_SUITE_P(Catalogue, NotationLabels,
                         ::testing::ValuesIn(std::vector<NotationLabelCase>{
                             {"DecimalResult", "<#10>", "plus_f", "10"},
                             {"HexResult", "<#16>", "plus_f", "16"},
                             {"ExponentResult", "#E", "plus_f", "E"},
                             {"DateResultShowsDecimal", "<#date>", "date_f", "10"},
                             {"SameAsCode", "rad_f", "rad_f", ""},
                             {"GradCodeContainsRadToo", "<#rad>", "grad_f", ""},
                             {"DegreesOfAHexLine", "<#16>", "grad_f", "16"},
                             {"RadResultOfRadians", "<#rad>", "rad_f", ""},
                             {"MarkerHasNone", "<#10>", "<#16>", ""},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
