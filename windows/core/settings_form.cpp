/*
 * Holds the rules behind a settings window as plain functions over values passed in, with no state
 * kept between calls. Fixed tables and generated lists supply the choices, CheckLimitKey judges
 * one typed character at a time, and the text from ParseLanguageList feeds BuildLanguageChoice,
 * which picks the selected entry.
 */
#include "windows/core/settings_form.h"

#include "config/core/lang.h"

namespace zorvik {

namespace {

// The order must follow the SheetColumn enumerators, because a list position is cast straight to
// that type. A mark row shares its font with the row before it and differs in colour.
constexpr std::array<SheetColumnSpec, kSheetColumnCount> kColumns{{
    {"set_box_colu1", "Нумерации", ColumnFont::Num, "color_norm_num", {224, 224, 224}},
    {"set_box_colu2", "Функций", ColumnFont::Func, "color_norm_func", {224, 224, 224}},
    {"set_box_colu3", "Функций-отметка", ColumnFont::Func, "color_sel_func", {202, 204, 255}},
    {"set_box_colu4", "Ввода", ColumnFont::Vvod, "color_norm_vvod", {224, 224, 224}},
    {"set_box_colu5", "Ввода-отметка", ColumnFont::Vvod, "color_sel_vvod", {176, 208, 255}},
}};

constexpr std::array<std::string_view, 5> kNotations{"<01>", "<7>", "<8>", "<10>", "<16>"};
constexpr std::array<std::string_view, 4> kSeparators{"Х", " ", "'", "`"};

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// The value of a text of digits; texts that are not numbers count as 0.
int NumberOf(std::string_view text) {
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        // Stopping here keeps a long run of digits from overflowing value.
        if (value > 1000000) return 1000000;
    }
    return static_cast<int>(value);
}

} // namespace

LimitFieldsState LimitFieldsEnabled(bool controlLen, bool lenWidth) {
    LimitFieldsState state{controlLen, controlLen};
    // With both options on, only the point field stays enabled; with controlLen off, both are
    // disabled whatever lenWidth says.
    if (lenWidth) state.maxlenEnabled = false;
    return state;
}

std::string LimitMessage(int limit) {
    return "Число символов не более " + std::to_string(limit) + "!, ";
}

std::string LimitMessage(int limit, const LangTexts& texts) {
    return texts.Get("soob_maxlen") + std::to_string(limit) + "!, ";
}

LimitCheck CheckLimitKey(LimitField field, std::string_view fieldText, char32_t typed,
                         std::string_view otherText) {
    LimitCheck check;
    // This must come before the digit test, which would refuse the control character.
    if (typed == 8) return check; // Backspace edits as usual
    if (!IsDigit(typed)) {
        check.accepted = false;
        return check;
    }
    // The first digit of an empty field is accepted before the other field is looked at.
    if (fieldText.empty()) return check;
    // Field "1", typed 5 and other field "12" make 15 + 12 = 27: accepted for MaxLen, refused for
    // Point. Cutting to three characters bounds the new number at four digits.
    std::string number(fieldText.substr(0, 3));
    number += static_cast<char>(typed);
    int sum = NumberOf(number);
    if (!otherText.empty()) sum += NumberOf(otherText);
    const int limit = field == LimitField::MaxLen ? kMaxLenLimit : kPointLimit;
    if (sum > limit) {
        check.accepted = false;
        // Only a refusal by the sum fills limit and message; a refused non-digit leaves them at 0
        // and empty.
        check.limit = limit;
        check.message = LimitMessage(limit);
    }
    return check;
}

const std::array<SheetColumnSpec, kSheetColumnCount>& SheetColumns() {
    return kColumns;
}

std::optional<SheetColumn> ColumnAt(int position) {
    if (position < 0 || position >= kSheetColumnCount) return std::nullopt;
    return static_cast<SheetColumn>(position);
}

std::string_view ColumnFontKey(ColumnFont font) {
    switch (font) {
    case ColumnFont::Num:
        return "font_num";
    case ColumnFont::Func:
        return "font_func";
    case ColumnFont::Vvod:
        return "font_vvod";
    }
    // Reached only for a value outside the enumerators, which gets an empty key.
    return {};
}

const std::array<std::string_view, 5>& NotationEntries() {
    return kNotations;
}
const std::array<std::string_view, 4>& SeparatorEntries() {
    return kSeparators;
}

std::vector<std::string> GroupSizeEntries() {
    std::vector<std::string> entries;
    for (int i = 2; i <= 8; ++i)
        entries.push_back(std::to_string(i));
    return entries;
}

std::vector<std::string> VisibleLinesEntries() {
    std::vector<std::string> entries;
    for (int i = 24; i <= 32; ++i)
        entries.push_back(std::to_string(i));
    return entries;
}

std::string SeparatorDisplay(std::string_view separator) {
    // A space would be invisible in a label, so the result is for display and not for storing
    // back.
    if (separator == " ") return "__";
    return std::string(separator);
}

std::vector<std::string> ParseLanguageList(std::string_view fileText) {
    std::vector<std::string> names;
    std::string line;
    // Skips empty lines and resets the buffer. It also runs once after the loop, since the last
    // line may have no line end.
    auto flush = [&] {
        if (!line.empty()) names.push_back(line);
        line.clear();
    };
    for (size_t i = 0; i < fileText.size(); ++i) {
        const char c = fileText[i];
        if (c == '\r' || c == '\n') {
            flush();
            if (c == '\r' && i + 1 < fileText.size() && fileText[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    flush();
    // A byte-order mark left by an editor is not part of the first name.
    if (!names.empty() && names.front().rfind("\xEF\xBB\xBF", 0) == 0) {
        names.front().erase(0, 3);
        // A first line that held nothing but the mark is empty now and must not become a language
        // name.
        if (names.front().empty()) names.erase(names.begin());
    }
    return names;
}

LanguageChoice BuildLanguageChoice(const std::vector<std::string>& listed, std::string_view nameLang) {
    LanguageChoice choice;
    // Set before the early return, so an empty list still hands the name back unchanged, with
    // nothing selected.
    choice.nameLang = nameLang;
    if (listed.empty()) return choice;
    choice.entries.push_back("X");
    // "X" takes index 0, so listed[0] becomes entry 1.
    choice.entries.insert(choice.entries.end(), listed.begin(), listed.end());
    if (nameLang.empty()) {
        choice.selected = 0;
        choice.nameLang = "X";
        return choice;
    }
    // The first equal entry wins. A name that is not listed leaves selected at -1 while nameLang
    // keeps it.
    for (int i = 0; i < static_cast<int>(choice.entries.size()); ++i)
        if (choice.entries[static_cast<std::size_t>(i)] == nameLang) {
            choice.selected = i;
            break;
        }
    return choice;
}

SettingsRect SettingsWindowRect(int mainLeft, int mainTop) {
    return {mainLeft, mainTop + 40, 400, 430};
}

} // namespace zorvik
