// The program's settings (`TSettings`) and the settings file "Sett" in the program's folder.
//
// The file holds lines key "|" value "|" ending with a single CR, in UTF-8; font lines hold six fields
// after the key and no final "|". It is read once at start-up and rewritten whole by the settings window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/core/style.h"
#include "engine/notation.h"

namespace zorvik {

class Host;
class LangTexts;

// The most input lines the sheet holds: every way the sheet grows stops there, and a "num_edit" read from
// the settings file is clamped to it, so a sheet that grew and saved its count starts as long again.
constexpr int kMaxInputLines = 999;
// The range of visible lines the settings offer, and of the window's scale in percent.
constexpr int kMinVisibleLines = 24;
constexpr int kMaxVisibleLines = 32;
constexpr int kMinScale = -50;
constexpr int kMaxScale = 100;

// The name of the settings file.
inline constexpr std::string_view kSettingsFileName = "Sett";

// The built-in background colours of the sheet's columns (the reset buttons go back to these).
constexpr Colour kDefaultColorNormNum = RgbColour(224, 224, 224);
constexpr Colour kDefaultColorNormFunc = RgbColour(224, 224, 224);
constexpr Colour kDefaultColorNormVvod = RgbColour(224, 224, 224);
constexpr Colour kDefaultColorSelFunc = RgbColour(202, 204, 255);
constexpr Colour kDefaultColorSelVvod = RgbColour(176, 208, 255);

// The group separator value that turns digit grouping off for a notation.
inline constexpr std::string_view kNoGroupSeparator = "Х"; // Cyrillic capital Kha

// The digit groups of the five bases (razdel0 … razdel4, triad0 … triad4) are the engine's DigitGroups,
// so the settings are what the parsers and the display form are given.
struct TSettings : DigitGroups {
    bool control_len = false;
    bool len_width = false;
    bool func_tabsheet = true;
    bool func_rad = true;
    bool date_check = true;
    bool yes_zapros = false;
    bool yes_mash = false;

    std::uint8_t maxlen = 16;
    std::uint8_t numb_point = 0;
    std::uint8_t numb_proc = 10;

    std::uint16_t num_edit = 45; // 1 … kMaxInputLines
    std::uint16_t num_view = 28; // kMinVisibleLines … kMaxVisibleLines

    std::string path_data;
    std::string path_pdf;
    std::string name_pdf;
    std::string name_lang; // at most 100 bytes; "X" or empty: the built-in texts

    // Fonts of the number, operation and input columns; none: the column's built-in font.
    std::optional<FontSpec> font_num;
    std::optional<FontSpec> font_func;
    std::optional<FontSpec> font_vvod;

    std::int32_t edit_up = 0; // kMinScale … kMaxScale

    std::string razd_data; // at most 12 bytes

    // The in-use background colours of the sheet's columns, normal and marked.
    Colour color_norm_num = kDefaultColorNormNum;
    Colour color_norm_func = kDefaultColorNormFunc;
    Colour color_norm_vvod = kDefaultColorNormVvod;
    Colour color_sel_func = kDefaultColorSelFunc;
    Colour color_sel_vvod = kDefaultColorSelVvod;

    bool operator==(const TSettings&) const = default;
};

// The decimal group separator in force (razdel3).
inline const std::string& DecimalSeparator(const TSettings& s) {
    return s.razdel[3];
}

// Applies one line of the settings file ("key|value|", or a font line). Lines without "|", unknown keys
// and bad values change nothing. Returns whether a setting was taken.
bool ApplySettingsLine(TSettings& settings, std::string_view line);

// Reads "Sett" from `folder` (the program's folder) into `settings`. A missing file keeps what the
// settings hold; a read error is reported once through ShowFileError and the lines read before it stay.
void LoadSettings(TSettings& settings, const std::string& folder, Host& host, const LangTexts& texts);

// The lines of the settings file for `settings`, each ending with CR, in the file's order. Empty texts,
// fonts that are not set and colours equal to their built-in default write no line.
std::vector<std::string> SettingsFileLines(const TSettings& settings);

// The texts of the settings window's number fields, written as they stand instead of the numbers of the
// record (the window writes what its fields show; a text that is not a number is skipped when read).
struct SettingsFieldTexts {
    std::optional<std::string> maxlen;
    std::optional<std::string> num_edit;
    std::optional<std::string> numb_point;
    std::optional<std::string> numb_proc;
    std::optional<std::string> edit_up;
};
std::vector<std::string> SettingsFileLines(const TSettings& settings, const SettingsFieldTexts& fields);

// One font line ("font_num|Arial|204|0|-13|10|1", no final "|", with CR).
std::string FontLine(std::string_view key, const FontSpec& font);

// Rewrites "Sett" in `folder` with the lines of `settings` through WriteTextFile, which shows
// "Данные сохранены!" or the file error. Returns whether the file was written.
bool SaveSettings(const TSettings& settings, const std::string& folder, Host& host, const LangTexts& texts);
bool SaveSettings(const TSettings& settings, const SettingsFieldTexts& fields, const std::string& folder,
                  Host& host, const LangTexts& texts);

} // namespace zorvik
