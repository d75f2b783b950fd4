// Which branch takes a code: the codes whose letters would also match a branch tried earlier or later.
#include "engine/code_kind.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zorvik {
namespace {

// The code and its place together decide the expected kind, so one code may stand in two rows:
// "obmen_f" is Swap with both flags of the place set and Label with only the first.
struct KindCase {
    // GoogleTest makes this part of the test's name, so each row needs its own, of letters, digits
    // and underscores only.
    std::string name;
    std::string_view code;
    CodePlace place;
    CodeKind kind;
};

// With both flags false, "sin$_f", "trunc_f" and "plus_f" are expected to be mere labels, while
// "#fdata", "nod_f", "max_f" and "pi" keep their kinds.
constexpr CodePlace kFirst{false, false};
constexpr CodePlace kBelow{true, false};
constexpr CodePlace kBelowOnNumber{true, true};

class CodeKindTable : public ::testing::TestWithParam<KindCase> {};

TEST_P(CodeKindTable, TakesTheFirstMatchingBranch) {
    const KindCase& c = GetParam();
    EXPECT_EQ(ClassifyCode(c.code, c.place), c.kind) << c.code;
}

// A row whose letters fit two branches pins the order in which ClassifyCode tries them. Moving a
// branch there can turn such a row red while the rows with unambiguous letters still pass.
INSTANTIATE_TEST_SUITE_P(
    Codes, CodeKindTable,
    ::testing::Values(
        // "ctg$_f" holds "tg" and "$": the trigonometric branch comes before the one-value functions.
        KindCase{"CotangentIsTrigNotOneValue", "ctg$_f", kBelow, CodeKind::Trig},
        KindCase{"TangentIsTrig", "tg$_f", kBelow, CodeKind::Trig},
        KindCase{"TrigOnTheFirstLineOnlyLabels", "sin$_f", kFirst, CodeKind::Label},
        KindCase{"SquareRootIsOneValue", "sqrt$_f", kBelow, CodeKind::OneValue},
        // "#fdata" holds "#" but is no notation.
        KindCase{"DataFileIsNoNotation", "#fdata", kBelow, CodeKind::DataFile},
        KindCase{"DataFileOnTheFirstLine", "#fdata", kFirst, CodeKind::DataFile},
        KindCase{"DecimalIsNotation", "<#10>", kBelow, CodeKind::Notation},
        KindCase{"DateNotationIsNotDateArithmetic", "<#date>", kBelow, CodeKind::Notation},
        KindCase{"FractionWithoutZeroIsTruncFrac", "frac0_f", kBelow, CodeKind::TruncFrac},
        KindCase{"TruncOnTheFirstLineOnlyLabels", "trunc_f", kFirst, CodeKind::Label},
        // "divp2_f" is a division whose block starts at the line above.
        KindCase{"DivisionFromAboveIsBlock", "divp2_f", kBelow, CodeKind::BlockArithmetic},
        KindCase{"BlockOnTheFirstLineOnlyLabels", "plus_f", kFirst, CodeKind::Label},
        KindCase{"AverageIsBlock", "sredar_f", kBelow, CodeKind::BlockArithmetic},
        KindCase{"PercentIsBlock", "procent_f", kBelow, CodeKind::BlockArithmetic},
        KindCase{"ClearBlock", "clearbl", kBelow, CodeKind::Clear},
        KindCase{"BreakBlock", "<frazriv>", kBelow, CodeKind::BreakBlock},
        KindCase{"SwapOnANumberLine", "obmen_f", kBelowOnNumber, CodeKind::Swap},
        KindCase{"SwapElsewhereOnlyLabels", "obmen_f", kBelow, CodeKind::Label},
        KindCase{"LeastCommonMultiple", "nok_f", kBelow, CodeKind::GcdLcm},
        KindCase{"GreatestCommonDivisor", "nod_f", kFirst, CodeKind::GcdLcm},
        KindCase{"RadiansFromDegrees", "rad_f", kBelow, CodeKind::ToRadians},
        KindCase{"DegreesFromRadians", "grad_f", kBelow, CodeKind::ToDegrees},
        KindCase{"Maximum", "max_f", kFirst, CodeKind::MaxMin},
        KindCase{"Pi", "pi", kFirst, CodeKind::Constant},
        KindCase{"HeaderOnlyLabels", "zag", kBelow, CodeKind::Label}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

// The statistics codes are a proper subset of the block codes: the six names must satisfy both
// predicates, so a new statistics code has to be known to both.
TEST(CodeKind, StatisticsAreBlockCodesButNotEveryBlockCodeIsOne) {
    for (std::string_view code : {"sredar_f", "sredge_f", "procsv_f", "procvn_f", "procno_f", "procent_f"}) {
        EXPECT_TRUE(IsStatsCode(code)) << code;
        EXPECT_TRUE(IsBlockCode(code)) << code;
    }
    // The last entry is "procsv_f" without its ending, which shows that the beginning of a
    // statistics code is not enough.
    for (std::string_view code : {"plus_f", "minusp2_f", "mults_f", "divp2_f", "date_f", "procsv"})
        EXPECT_FALSE(IsStatsCode(code)) << code;
}

// The first two checks compare the exact strings, order of the characters included. The next two
// only demand that a pair of lines shares the same keys, and the header check only that 'z' is
// among them. A code that takes no typed digits, such as "plus_f", gives an empty set.
TEST(CodeKind, KeysOfEachLine) {
    EXPECT_EQ(AllowedCharsOf("<#01>"), "01");
    EXPECT_EQ(AllowedCharsOf("<#16>"), "0123456789ABCDEF");
    EXPECT_EQ(AllowedCharsOf("<#grad>"), AllowedCharsOf("<#date>"));
    EXPECT_EQ(AllowedCharsOf("<#10>"), AllowedCharsOf("<#rad>"));
    EXPECT_NE(AllowedCharsOf(kCodeHeader).find('z'), std::string_view::npos);
    EXPECT_TRUE(AllowedCharsOf("plus_f").empty());
}

} // namespace
} // namespace zorvik
