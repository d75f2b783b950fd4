/*
 * Arithmetic for divisors and multiples, running means and percentages, and sorting with gaps, all
 * on plain values. A mean or percentage takes one MeanPercentStep per value and then one
 * MeanPercentFinal with the same code and state. The accumulator holds a product for "sredge_f"
 * and a sum otherwise.
 */
#include "engine/stats_math.h"

#include <cmath>
#include <numeric>

#include "engine/functions_math.h"

namespace zorvik {

std::uint16_t Gcd16(std::uint16_t a, std::uint16_t b) {
    std::uint16_t larger = a > b ? a : b;
    std::uint16_t smaller = a > b ? b : a;
    // Euclid's method: 18 and 12 leave 6, then 12 and 6 leave 0, so the result is 6. A zero
    // operand returns the other one, and two zeros return 0.
    while (smaller != 0) {
        const std::uint16_t rest = larger % smaller;
        larger = smaller;
        smaller = rest;
    }
    return larger;
}

std::optional<std::uint16_t> Lcm16Step(std::uint16_t l, std::uint16_t v) {
    const std::uint16_t g = Gcd16(l, v);
    if (g == 0) return std::nullopt;
    // Widened first, because the 16-bit operands would otherwise multiply as int, and 65535 *
    // 65535 overflows that.
    const std::uint32_t product = static_cast<std::uint32_t>(l) * v;
    return static_cast<std::uint16_t>(product / g);
}

bool IsMeanCode(std::string_view code) {
    return code == "sredar_f" || code == "sredge_f";
}

bool IsPercentCode(std::string_view code) {
    return code == "procsv_f" || code == "procvn_f" || code == "procno_f" || code == "procent_f";
}

void MeanPercentStep(std::string_view code, MeanPercentState& state, double value) {
    // The first value is added even for the product, so the accumulator has to start at 0.
    if (code == "sredge_f" && !state.first) {
        state.acc *= value;
    } else {
        state.acc += value;
    }
    state.first = false;
    ++state.read;
}

double MeanPercentFinal(std::string_view code, const MeanPercentState& state, std::int32_t percent) {
    const double acc = state.acc;
    if (code == "sredar_f") return state.read == 0 ? 0.0 : acc / state.read;
    if (code == "sredge_f") {
        if (state.read == 0) return 0.0;
        const long double a = acc;
        // The root is taken of the magnitude and the sign is put back afterwards: -2 and 8 give
        // -16, hence minus the square root of 16.
        const long double sign = a > 0 ? 1.0L : (a < 0 ? -1.0L : 0.0L);
        return static_cast<double>(sign * Power(std::fabs(a), 1.0L / state.read));
    }
    // At 10 percent, "procsv_f" turns 200 into 220 and "procent_f" into 20; "procno_f" turns 110
    // into 100 and "procvn_f" gives the 10 between them.
    const long double p = static_cast<long double>(percent) / 100.0L;
    const long double a = acc;
    if (code == "procsv_f") return static_cast<double>(a + a * p);
    if (code == "procvn_f") return static_cast<double>(a - a / (1.0L + p));
    if (code == "procno_f") return static_cast<double>(a / (1.0L + p));
    if (code == "procent_f") return static_cast<double>(a * p);
    return acc;
}

// Element p of the result is the index of the entry that belongs at place p; entries without a
// value keep their place. Ascending, {3, none, 1} gives {2, 1, 0}.
std::vector<std::size_t> ExchangeSortOrder(const std::vector<std::optional<long double>>& entries,
                                           bool ascending) {
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<std::size_t> places; // the places of the entries with a value
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (entries[k]) places.push_back(k);
    std::vector<std::size_t> sorted = places;
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
        for (std::size_t j = i + 1; j < sorted.size(); ++j) {
            const long double a = *entries[sorted[i]];
            const long double b = *entries[sorted[j]];
            // Exchanges can reverse equal entries: ascending, {2, 2, 1} gives {2, 1, 0}. A stable
            // sort would return a different order.
            if (ascending ? a > b : a < b) std::swap(sorted[i], sorted[j]);
        }
    }
    for (std::size_t k = 0; k < places.size(); ++k)
        order[places[k]] = sorted[k];
    return order;
}

} // namespace zorvik
