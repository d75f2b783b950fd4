/*
 * Checks 16-bit divisor and multiple arithmetic, means and percentages, and the order produced by
 * an exchange sort. The mean and percentage functions work as a fold: one state takes a step per
 * value, and a final call turns it into the result. The sort returns indices instead of moving
 * values, so data attached to the entries can follow.
 */
#include "engine/notation.h"
#include "engine/stats_math.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Comparing 15-digit text hides differences in the last bits of a double that roots and divisions
// may leave.
std::string Digits15(double v) {
    return zorvik::FormatGeneral(v, 15);
}

TEST(Gcd16, EuclidOnSixteenBits) {
    EXPECT_EQ(zorvik::Gcd16(12, 18), 6);
    EXPECT_EQ(zorvik::Gcd16(18, 12), 6);
    EXPECT_EQ(zorvik::Gcd16(0, 7), 7);
    EXPECT_EQ(zorvik::Gcd16(7, 0), 7);
    EXPECT_EQ(zorvik::Gcd16(0, 0), 0);
    EXPECT_EQ(zorvik::Gcd16(65535, 65535), 65535);
    EXPECT_EQ(zorvik::Gcd16(32768, 4096), 4096);
}

struct LcmCase {
    const char* name;
    std::uint16_t a;
    std::uint16_t b;
    int expected; // -1: integer division by zero
};

class Lcm16 : public testing::TestWithParam<LcmCase> {};

// 300 and 400 give 1200 although their product, 120000, exceeds 16 bits; only the result is cut.
// For 256 and 257 it is 65792, which leaves 65792 - 65536 = 256.
TEST_P(Lcm16, LowSixteenBitsKept) {
    const auto r = zorvik::Lcm16Step(GetParam().a, GetParam().b);
    if (GetParam().expected < 0) {
        EXPECT_FALSE(r.has_value());
    } else {
        // ASSERT, not EXPECT: reading an empty optional below would be undefined behaviour.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, GetParam().expected);
    }
}

const LcmCase kLcmCases[] = {
    {"Of300And400", 300, 400, 1200}, {"Of255And256", 255, 256, 65280},   {"Of256And257Wraps", 256, 257, 256},
    {"ZeroAndFive", 0, 5, 0},        {"TwoZerosDivideByZero", 0, 0, -1}, {"Of12And18", 12, 18, 36},
};

INSTANTIATE_TEST_SUITE_P(Steps, Lcm16, testing::ValuesIn(kLcmCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BlockCase {
    const char* name;
    const char* code;
    std::vector<double> values;
    int percent;
    const char* expected;
};

class MeansAndPercentages : public testing::TestWithParam<BlockCase> {};

TEST_P(MeansAndPercentages, FinalStep) {
    const auto& c = GetParam();
    zorvik::MeanPercentState state;
    // With no values the loop makes no step, and the final call has to cope with an untouched
    // state.
    for (double v : c.values)
        zorvik::MeanPercentStep(c.code, state, v);
    EXPECT_EQ(Digits15(zorvik::MeanPercentFinal(c.code, state, c.percent)), c.expected);
}

// The geometric mean of -2 and 4 takes the root of 8 and puts the sign back. For 110 at 10
// percent, procno_f gives 110 / 1.1 = 100 and procvn_f the remaining 10.
const BlockCase kBlockCases[] = {
    {"ArithmeticMean", "sredar_f", {2, 4, 9}, 10, "5"},
    {"GeometricMean", "sredge_f", {2, 4, 9}, 10, "4.16016764610381"},
    {"GeometricMeanOfNegativeProduct", "sredge_f", {-2, 4}, 10, "-2.82842712474619"},
    {"GeometricMeanOfOne", "sredge_f", {7}, 10, "7"},
    {"MeanOfNothingIsZero", "sredar_f", {}, 10, "0"},
    {"IncreasedByTenPercent", "procsv_f", {100}, 10, "110"},
    {"PercentContained", "procvn_f", {110}, 10, "10"},
    {"BeforePercentAdded", "procno_f", {110}, 10, "100"},
    {"FifteenPercentOf200", "procent_f", {200}, 15, "30"},
    {"TenPercentOfASum", "procent_f", {30, 20}, 10, "5"},
    {"NegativePercent", "procsv_f", {100}, -10, "90"},
};

INSTANTIATE_TEST_SUITE_P(Block, MeansAndPercentages, testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::size_t> Order(std::vector<std::optional<long double>> entries, bool ascending) {
    return zorvik::ExchangeSortOrder(entries, ascending);
}

TEST(ExchangeSortOrder, MaximumAscendsMinimumDescends) {
    // Position i of the result holds the index of the entry that belongs there: entry 2 (value 2)
    // comes first.
    EXPECT_EQ(Order({3.0L, 1234.0L, 2.0L}, true), (std::vector<std::size_t>{2, 0, 1}));
    EXPECT_EQ(Order({3.0L, 1234.0L, 2.0L}, false), (std::vector<std::size_t>{1, 0, 2}));
}

TEST(ExchangeSortOrder, UnreadableEntriesKeepTheirPlace) {
    EXPECT_EQ(Order({5.0L, std::nullopt, 1.0L, 3.0L}, true), (std::vector<std::size_t>{2, 1, 3, 0}));
}

// Equal values are exchanged as the exchange sort exchanges them, so notes that follow the values end
// in the same places: with 1, 1, 0 the sort exchanges only entries 0 and 2.
TEST(ExchangeSortOrder, EqualValuesMoveAsTheExchangeSortMovesThem) {
    // A stable sort would give 2, 0, 1 here.
    EXPECT_EQ(Order({1.0L, 1.0L, 0.0L}, true), (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_EQ(Order({2.0L, 2.0L, 2.0L}, true), (std::vector<std::size_t>{0, 1, 2}));
}

} // namespace
