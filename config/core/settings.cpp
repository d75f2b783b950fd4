/*
 * Turns the "key|value|" lines of the settings file into members of TSettings and back. On
 * loading, ApplySettingsLine finds the key in kKeys, and the kind given there decides how the
 * value is read, limited or refused. A refused or absent line leaves its member as it was, so the
 * settings passed to LoadSettings must already hold the defaults. The separator removed from
 * numbers is asked for anew on each line, from the settings as the earlier lines left them. Saving
 * builds the lines in a fixed order for WriteTextFile, without empty texts, unset fonts and
 * colours equal to their default.
 */
#include "config/core/settings.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "config/core/file_errors.h"
#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/text_file.h"
#include "engine/utf8.h"

namespace zorvik {

namespace {

// Field n (1-based) of a "|"-separated line: the text after the (n-1)th "|" up to the next "|" or the
// end of the line. A field beyond the last "|" is empty; `present` tells whether the line reaches it.
std::string_view Field(std::string_view line, int n, bool* present = nullptr) {
    // In "maxlen|20|" field 2 is "20" and field 3 is empty but present; in "maxlen|20" field 3 is
    // not present. The result is a view into the line and lives no longer than the line's text.
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) {
        std::size_t bar = line.find('|', start);
        if (bar == std::string_view::npos) {
            if (present) *present = false;
            return {};
        }
        start = bar + 1;
    }
    if (present) *present = true;
    std::size_t end = line.find('|', start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// A decimal integer after removing every occurrence of the decimal group separator: optional sign,
// at least one digit, nothing else. Too large for 64 bits: nothing.
std::optional<std::int64_t> ParseSettingInteger(std::string_view value, const std::string& separator) {
    std::string text;
    // An empty separator needs its own path: it would match at every position with a length of 0,
    // and the loop below would never advance.
    if (separator.empty()) {
        text = value;
    } else {
        std::size_t pos = 0;
        while (pos < value.size()) {
            if (value.compare(pos, separator.size(), separator) == 0) {
                pos += separator.size();
            } else {
                text += value[pos++];
            }
        }
    }
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // std::from_chars reads a minus sign but not a plus, so one plus is stepped over here.
    if (begin != end && *begin == '+') ++begin;
    if (begin == end || *begin == '+') return std::nullopt;
    std::int64_t result = 0;
    auto [ptr, ec] = std::from_chars(begin, end, result, 10);
    // ec covers text without digits and values beyond 64 bits; ptr stops short of end when
    // anything follows the number, so "12a" is refused whole.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return result;
}

std::optional<std::int32_t> ParseInt32(std::string_view value, const std::string& separator) {
    auto v = ParseSettingInteger(value, separator);
    if (!v || *v < std::numeric_limits<std::int32_t>::min() ||
        *v > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*v);
}

// The first whole UTF-8 character of a text; nothing when the text is empty or starts with a broken one.
std::optional<std::string> FirstCharacter(std::string_view text) {
    if (text.empty()) return std::nullopt;
    auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead < 0x80             ? 1
                         : (lead & 0xE0) == 0xC0 ? 2
                         : (lead & 0xF0) == 0xE0 ? 3
                         : (lead & 0xF8) == 0xF0 ? 4
                                                 : 0;
    if (length == 0 || (length > 1 && lead < 0xC2) || text.size() < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return std::nullopt;
    }
    return std::string(text.substr(0, length));
}

// A digit or a sign as a group separator would change what numbers read as (the separator is removed
// before a number is read), and so would a decimal point or comma for decimal numbers: such values are
// refused, as are control characters.
bool UsableGroupSeparator(std::string_view character, int notation) {
    // The characters refused below are all single bytes, so a character of several bytes, such as
    // C2 A0, passes.
    if (character.size() != 1) return true;
    const char c = character[0];
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || static_cast<unsigned char>(c) < 0x20) return false;
    // The notation is the digit of the razdel key, so "." and "," are refused for razdel3 alone.
    return notation != 3 || (c != '.' && c != ',');
}

// All or nothing: one field that is absent or out of range discards the font, so the caller's
// earlier one stays complete. The fields run key, name, charset, colour, height, size, style, the
// order FontLine writes.
std::optional<FontSpec> ParseFont(std::string_view line, const std::string& separator) {
    FontSpec font;
    bool present = false;
    font.name = std::string(Field(line, 2, &present));
    // The name may be empty, but a second field must exist. Later fields need no such test, since
    // a missing one reads as empty and an empty number is refused.
    if (!present) return std::nullopt;
    auto charset = ParseSettingInteger(Field(line, 3), separator);
    auto colour = ParseColourText(Field(line, 4));
    auto height = ParseInt32(Field(line, 5), separator);
    auto size = ParseInt32(Field(line, 6), separator);
    auto style = ParseSettingInteger(Field(line, 7), separator);
    if (!charset || *charset < 0 || *charset > 255 || !colour || !height || !size || !style || *style < 0 ||
        *style > 15) {
        return std::nullopt;
    }
    font.charset = static_cast<int>(*charset);
    font.colour = static_cast<std::int32_t>(*colour);
    font.height = *height;
    font.size = *size;
    font.style = static_cast<int>(*style);
    return font;
}

// Decides how ApplySettingsLine reads a value. A new kind needs a case in its switch; without one,
// its keys would match, set nothing and end in the final return false.
enum class Kind {
    Flag,
    FlagOnlyTrue,
    Byte,
    Lines,
    Visible,
    Scale,
    Triad,
    Text,
    CutText,
    Separator,
    Font,
    Colour
};

struct KeyInfo {
    std::string_view key;
    Kind kind;
    int index; // which member of its kind
};

// The index must agree with the order in the matching member function below, or with the position
// in triad or razdel; nothing checks its range. Kinds with a single member (FlagOnlyTrue, Lines,
// Visible, Scale) do not use it.
constexpr KeyInfo kKeys[] = {
    {"control_len", Kind::Flag, 0},       {"len_width", Kind::Flag, 1},
    {"func_tabsheet", Kind::Flag, 2},     {"func_rad", Kind::Flag, 3},
    {"date_check", Kind::Flag, 4},        {"yes_zapros", Kind::Flag, 5},
    {"yes_mash", Kind::FlagOnlyTrue, 0},  {"maxlen", Kind::Byte, 0},
    {"numb_point", Kind::Byte, 1},        {"numb_proc", Kind::Byte, 2},
    {"num_edit", Kind::Lines, 0},         {"num_view", Kind::Visible, 0},
    {"edit_up", Kind::Scale, 0},          {"triad0", Kind::Triad, 0},
    {"triad1", Kind::Triad, 1},           {"triad2", Kind::Triad, 2},
    {"triad3", Kind::Triad, 3},           {"triad4", Kind::Triad, 4},
    {"path_data", Kind::Text, 0},         {"path_pdf", Kind::Text, 1},
    {"name_pdf", Kind::Text, 2},          {"name_lang", Kind::CutText, 0},
    {"razd_data", Kind::CutText, 1},      {"razdel0", Kind::Separator, 0},
    {"razdel1", Kind::Separator, 1},      {"razdel2", Kind::Separator, 2},
    {"razdel3", Kind::Separator, 3},      {"razdel4", Kind::Separator, 4},
    {"font_num", Kind::Font, 0},          {"font_func", Kind::Font, 1},
    {"font_vvod", Kind::Font, 2},         {"color_norm_num", Kind::Colour, 0},
    {"color_norm_func", Kind::Colour, 1}, {"color_norm_vvod", Kind::Colour, 2},
    {"color_sel_func", Kind::Colour, 3},  {"color_sel_vvod", Kind::Colour, 4},
};

// Index 3, for example, is func_rad both here and in kKeys; the two orders must change together.
// The array is local, but the returned pointer leads into s and stays valid as long as s does.
bool* FlagMember(TSettings& s, int i) {
    bool* flags[] = {&s.control_len, &s.len_width,  &s.func_tabsheet,
                     &s.func_rad,    &s.date_check, &s.yes_zapros};
    return flags[i];
}

std::uint8_t* ByteMember(TSettings& s, int i) {
    std::uint8_t* bytes[] = {&s.maxlen, &s.numb_point, &s.numb_proc};
    return bytes[i];
}

std::string* TextMember(TSettings& s, int i) {
    std::string* texts[] = {&s.path_data, &s.path_pdf, &s.name_pdf};
    return texts[i];
}

std::optional<FontSpec>* FontMember(TSettings& s, int i) {
    std::optional<FontSpec>* fonts[] = {&s.font_num, &s.font_func, &s.font_vvod};
    return fonts[i];
}

Colour* ColourMember(TSettings& s, int i) {
    Colour* colours[] = {&s.color_norm_num, &s.color_norm_func, &s.color_norm_vvod, &s.color_sel_func,
                         &s.color_sel_vvod};
    return colours[i];
}

// Works in 64 bits so that values are limited before a cast narrows them: 70000 cast straight to
// 16 bits would become 4464.
std::int64_t Clamp(std::int64_t v, std::int64_t low, std::int64_t high) {
    return std::min(std::max(v, low), high);
}

struct ColourKey {
    std::string_view key;
    Colour TSettings::*member;
    Colour defaultValue;
};

// Used for saving only. defaultValue has to equal what the settings hold before loading: a colour
// with that value is not written, and loading then keeps whatever the settings started with.
const ColourKey kColourKeys[] = {
    {"color_norm_num", &TSettings::color_norm_num, kDefaultColorNormNum},
    {"color_norm_func", &TSettings::color_norm_func, kDefaultColorNormFunc},
    {"color_norm_vvod", &TSettings::color_norm_vvod, kDefaultColorNormVvod},
    {"color_sel_func", &TSettings::color_sel_func, kDefaultColorSelFunc},
    {"color_sel_vvod", &TSettings::color_sel_vvod, kDefaultColorSelVvod},
};

std::string Line(std::string_view key, std::string_view value) {
    std::string line(key);
    line += '|';
    line += value;
    // ApplySettingsLine takes a line without the second bar as cut short. The carriage return
    // stands after that bar and so outside the value.
    line += "|\r";
    return line;
}

const char* Flag(bool b) {
    return b ? "true" : "false";
}

} // namespace

bool ApplySettingsLine(TSettings& s, std::string_view line) {
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) return false;
    const std::string_view key = line.substr(0, bar);
    // An ordinary line closes its value with a second "|"; a line cut short before it (a truncated
    // file) sets nothing. Font lines have no final "|" and are checked field by field.
    bool closed = false;
    // Called only to set closed: field 3 exists exactly when the line has a second bar.
    Field(line, 3, &closed);
    const std::string_view value = Field(line, 2);
    const std::string& separator = DecimalSeparator(s);

    for (const auto& info : kKeys) {
        if (info.key != key) continue;
        if (!closed && info.kind != Kind::Font) return false;
        switch (info.kind) {
        // Any value but the exact "true" clears the flag, "True" and "1" included, and still
        // counts as applied.
        case Kind::Flag:
            *FlagMember(s, info.index) = value == "true";
            return true;
        case Kind::FlagOnlyTrue:
            // Can switch yes_mash on but not off: a line with "false" leaves it as it was and is
            // reported as not applied.
            if (value != "true") return false;
            s.yes_mash = true;
            return true;
        case Kind::Byte: {
            auto v = ParseSettingInteger(value, separator);
            // 255 is refused here, so 254 is the largest value; Triad below does take 255.
            if (!v || *v < 0 || *v >= 255) return false;
            *ByteMember(s, info.index) = static_cast<std::uint8_t>(*v);
            return true;
        }
        case Kind::Lines: {
            auto v = ParseSettingInteger(value, separator);
            if (!v) return false;
            // Out of range is limited rather than refused: 0 and -5 both become 1.
            s.num_edit = static_cast<std::uint16_t>(Clamp(*v, 1, kMaxInputLines));
            return true;
        }
        case Kind::Visible: {
            auto v = ParseSettingInteger(value, separator);
            if (!v) return false;
            s.num_view = static_cast<std::uint16_t>(Clamp(*v, kMinVisibleLines, kMaxVisibleLines));
            return true;
        }
        case Kind::Scale: {
            auto v = ParseSettingInteger(value, separator);
            if (!v) return false;
            s.edit_up = static_cast<std::int32_t>(Clamp(*v, kMinScale, kMaxScale));
            return true;
        }
        case Kind::Triad: {
            auto v = ParseSettingInteger(value, separator);
            if (!v || *v < 0 || *v > 255) return false;
            s.triad[static_cast<std::size_t>(info.index)] = static_cast<std::uint8_t>(*v);
            return true;
        }
        // An empty value is stored too: "path_pdf||" clears the path.
        case Kind::Text:
            *TextMember(s, info.index) = std::string(value);
            return true;
        case Kind::CutText:
            if (info.index == 0) {
                s.name_lang = std::string(CutUtf8(value, kBoundedTextBytes));
            } else {
                s.razd_data = std::string(CutUtf8(value, 12));
            }
            return true;
        case Kind::Separator: {
            auto first = FirstCharacter(value);
            // Only the first character of the value counts. When it is broken or unusable, the
            // previous separator stays.
            if (!first || !UsableGroupSeparator(*first, info.index)) return false;
            s.razdel[static_cast<std::size_t>(info.index)] = *first;
            return true;
        }
        case Kind::Font: {
            auto font = ParseFont(line, separator);
            if (!font) return false;
            *FontMember(s, info.index) = std::move(*font);
            return true;
        }
        case Kind::Colour: {
            auto colour = ParseColourText(value);
            if (!colour) return false;
            *ColourMember(s, info.index) = *colour;
            return true;
        }
        }
    }
    return false;
}

void LoadSettings(TSettings& settings, const std::string& folder, Host& host, const LangTexts& texts) {
    const TextFileContent content = ReadTextFile(JoinPath(folder, kSettingsFileName));
    if (!content.exists) return;
    // The results of single lines are ignored: a line that cannot be read is skipped, and where a
    // key stands twice the later valid line wins.
    for (const auto& line : content.lines)
        ApplySettingsLine(settings, line);
    if (content.error != 0) ShowFileError(content.error, host, texts);
}

std::string FontLine(std::string_view key, const FontSpec& font) {
    std::string line(key);
    line += '|';
    line += font.name;
    for (long long number : {static_cast<long long>(font.charset), static_cast<long long>(font.colour),
                             static_cast<long long>(font.height), static_cast<long long>(font.size),
                             static_cast<long long>(font.style)}) {
        line += '|';
        line += std::to_string(number);
    }
    // No bar closes the last field, so the carriage return directly follows the style. It has to
    // be gone before ParseFont sees the line, because a number with anything after it is refused.
    line += '\r';
    return line;
}

std::vector<std::string> SettingsFileLines(const TSettings& s) {
    return SettingsFileLines(s, {});
}

std::vector<std::string> SettingsFileLines(const TSettings& s, const SettingsFieldTexts& fields) {
    auto number = [](const std::optional<std::string>& text, long long value) {
        // A field text goes into the file unchecked and wins over the member, so the two may
        // differ. Its checks come at the next load: an empty text gives "maxlen||", which is
        // refused there.
        return text ? *text : std::to_string(value);
    };
    std::vector<std::string> lines;
    lines.push_back(Line("control_len", Flag(s.control_len)));
    lines.push_back(Line("len_width", Flag(s.len_width)));
    lines.push_back(Line("func_tabsheet", Flag(s.func_tabsheet)));
    lines.push_back(Line("func_rad", Flag(s.func_rad)));
    lines.push_back(Line("date_check", Flag(s.date_check)));
    lines.push_back(Line("yes_zapros", Flag(s.yes_zapros)));
    lines.push_back(Line("yes_mash", Flag(s.yes_mash)));

    lines.push_back(Line("maxlen", number(fields.maxlen, s.maxlen)));
    lines.push_back(Line("num_edit", number(fields.num_edit, s.num_edit)));
    lines.push_back(Line("num_view", std::to_string(s.num_view)));
    lines.push_back(Line("numb_point", number(fields.numb_point, s.numb_point)));
    lines.push_back(Line("numb_proc", number(fields.numb_proc, s.numb_proc)));

    // An empty text gets no line; loading then keeps the text the settings already had.
    if (!s.path_data.empty()) lines.push_back(Line("path_data", s.path_data));
    if (!s.path_pdf.empty()) lines.push_back(Line("path_pdf", s.path_pdf));
    if (!s.name_pdf.empty()) lines.push_back(Line("name_pdf", s.name_pdf));
    if (!s.razd_data.empty()) lines.push_back(Line("razd_data", s.razd_data));

    if (!s.name_lang.empty()) lines.push_back(Line("name_lang", s.name_lang));

    // The five indices match razdel0 to razdel4 and triad0 to triad4 in kKeys. The lines
    // alternate: razdel0, triad0, razdel1 and so on.
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string digit = std::to_string(i);
        lines.push_back(Line("razdel" + digit, s.razdel[i]));
        lines.push_back(Line("triad" + digit, std::to_string(s.triad[i])));
    }

    if (s.font_num) lines.push_back(FontLine("font_num", *s.font_num));
    if (s.font_func) lines.push_back(FontLine("font_func", *s.font_func));
    if (s.font_vvod) lines.push_back(FontLine("font_vvod", *s.font_vvod));

    for (const auto& colour : kColourKeys) {
        const Colour value = s.*colour.member;
        if (value != colour.defaultValue) lines.push_back(Line(colour.key, ColourToText(value)));
    }

    lines.push_back(Line("edit_up", number(fields.edit_up, s.edit_up)));
    return lines;
}

bool SaveSettings(const TSettings& settings, const std::string& folder, Host& host, const LangTexts& texts) {
    return WriteTextFile(SettingsFileLines(settings), JoinPath(folder, kSettingsFileName), host, texts);
}

bool SaveSettings(const TSettings& settings, const SettingsFieldTexts& fields, const std::string& folder,
                  Host& host, const LangTexts& texts) {
    // The field texts affect only the file; the settings keep their own numbers.
    return WriteTextFile(SettingsFileLines(settings, fields), JoinPath(folder, kSettingsFileName), host,
                         texts);
}

} // namespace zorvik
