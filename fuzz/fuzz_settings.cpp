// Feeds arbitrary bytes to the settings reader, as a "Sett" file would bring them.
#include "config/core/settings.h"
#include "config/core/text_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    zorvik::TSettings settings;
    for (const std::string& line : zorvik::SplitLines(text))
        zorvik::ApplySettingsLine(settings, line);
    // Whatever was read must write out and read back to the same settings, unless a digit was made a
    // group separator: numbers are read with the group separator removed, so such a file cannot be
    // read back as written.
    for (const std::string& sep : settings.razdel)
        if (sep.find_first_of("0123456789-+") != std::string::npos) return 0;
    zorvik::TSettings again;
    for (const std::string& line : zorvik::SettingsFileLines(settings)) {
        for (const std::string& l : zorvik::SplitLines(line))
            zorvik::ApplySettingsLine(again, l);
    }
    if (!(again == settings)) __builtin_trap();
    return 0;
}
