// The numeric core of percentages, means, greatest common divisor and least common multiple, and the
// sort of a block's values for its maximum and minimum.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zorvik {

// Euclid on 16-bit unsigned values; Gcd16(0, 0) is 0.
std::uint16_t Gcd16(std::uint16_t a, std::uint16_t b);

// One step of the least common multiple: (l * v) / Gcd16(l, v), the product formed in 32 bits and the
// quotient kept to its low 16 bits. Nothing when both are 0 (an integer division by zero).
std::optional<std::uint16_t> Lcm16Step(std::uint16_t l, std::uint16_t v);

// The codes that are steps of the block walk handled here.
bool IsMeanCode(std::string_view code);    // "sredar_f", "sredge_f"
bool IsPercentCode(std::string_view code); // "procsv_f", "procvn_f", "procno_f", "procent_f"

// The accumulator of a mean or percentage over one block walk.
struct MeanPercentState {
    double acc = 0;
    bool first = true;
    unsigned read = 0; // operands actually read
};

// One operand value of the walk.
void MeanPercentStep(std::string_view code, MeanPercentState& state, double value);

// The final step after the walk: the mean over the operands read (0 when none was read), or the
// percentage with P (the "%-" field already read as an integer; P / 100 formed in 80 bits).
double MeanPercentFinal(std::string_view code, const MeanPercentState& state, std::int32_t percent);

// The exchange sort of the block's maximum ("max_f": ascending) or minimum (descending): for i, for
// j > i, exchange entries i and j when entry i > entry j (maximum) or entry i < entry j (minimum).
// Entries without a value keep their place; the others are sorted among themselves over the remaining
// places. Returns order: order[p] is the original index of the entry that goes to place p.
std::vector<std::size_t> ExchangeSortOrder(const std::vector<std::optional<long double>>& entries,
                                           bool ascending);

} // namespace zorvik
