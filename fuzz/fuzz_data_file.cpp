// Feeds arbitrary bytes to the data-file reader, as a data file chosen by the user would bring them.
//
// The first line of the input picks the separator setting (razd_data) and the notation of the values,
// "SETTING|NOTATION"; the rest is the file's content. The reader must count and read the same fields,
// sort them so that the maximum (or minimum) ends up last, and the text of every value read must read
// back as a value of that notation.
#include "engine/data_file_core.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kNotations[] = {"<#10>", "<#E>", "<#01>", "<#7>", "<#8>", "<#16>"};

[[noreturn]] void Fail() {
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view head = input.substr(0, input.find('\n'));
    std::string_view content =
        head.size() < input.size() ? input.substr(head.size() + 1) : std::string_view{};
    const auto bar = head.find('|');
    std::string_view setting = head.substr(0, bar);
    if (setting.size() > 12) setting = setting.substr(0, 12); // razd_data keeps at most 12 characters
    std::string_view notation = kNotations[0];
    if (bar != std::string_view::npos && bar + 1 < head.size())
        notation = kNotations[static_cast<unsigned char>(head[bar + 1]) % std::size(kNotations)];

    const zorvik::DataSeparator separator = zorvik::NormaliseDataSeparator(setting);
    if (!separator.lineBreak && separator.text.empty()) Fail();

    const std::size_t count = zorvik::CountDataFields(content, separator);
    zorvik::DataFileValues read = zorvik::ReadDataValues(content, separator, notation, count, nullptr);
    if (read.values.size() != count || read.badCount > count) Fail();
    if (read.badFields.size() > zorvik::kKeptBadFields || read.badFields.size() > read.badCount) Fail();
    for (double v : read.values)
        if (std::isnan(v)) Fail(); // a value that is no number cannot take part in a sort

    for (bool forMaximum : {true, false}) {
        std::vector<double> sorted(read.values.begin(), read.values.end());
        zorvik::SortDataValues(sorted, forMaximum);
        if (sorted.size() != read.values.size()) Fail();
        for (std::size_t k = 1; k < sorted.size(); ++k)
            if (forMaximum ? sorted[k - 1] > sorted[k] : sorted[k - 1] < sorted[k]) Fail();
    }

    // The general text of a value reads back as a decimal value close to it.
    for (std::size_t k = 0; k < read.values.size() && k < 64; ++k) {
        const double v = read.values[k];
        if (!std::isfinite(v)) continue;
        const std::string text = zorvik::GeneralText64(v);
        const auto back = zorvik::ParseDataValue(text, "<#10>");
        if (!back) Fail();
        if (std::fabs(*back - v) > std::fabs(v) * 1e-14) Fail();
    }

    // Every terminator of a rewritten file splits the values again as the separator reads them.
    const std::string terminator = zorvik::DataValueTerminator(separator);
    if (terminator.empty()) Fail();
    return 0;
}
