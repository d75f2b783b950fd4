// The settings window's rules that need no widget: which limit fields are enabled, the limit check of
// "Всего-" and "После точки-", the column entries with their fonts and colour keys, the notation,
// separator and group-size lists and the language list read from "langf.txt".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

class LangTexts;

struct LimitFieldsState {
    bool maxlenEnabled = false; // "Всего-"
    bool pointEnabled = false;  // "После точки-"
};
// The two limit fields follow "Контроль числа символов."; "Контроль по ширине." disables "Всего-" again.
LimitFieldsState LimitFieldsEnabled(bool controlLen, bool lenWidth);

enum class LimitField { MaxLen, Point };
inline constexpr int kMaxLenLimit = 27;
inline constexpr int kPointLimit = 25;

struct LimitCheck {
    bool accepted = true;
    int limit = 0;       // the limit that refused the digit
    std::string message; // "Число символов не более 27!, "
};
// A character typed into a limit field. A non-digit is dropped without a message. A digit typed into a
// field that already holds text makes the number of its first three characters followed by the digit;
// the other field's number is added when that field is not empty; a sum above the field's limit (27
// for "Всего-", 25 for "После точки-") refuses the digit with the message.
LimitCheck CheckLimitKey(LimitField field, std::string_view fieldText, char32_t typed,
                         std::string_view otherText);
std::string LimitMessage(int limit);
// The same message with the language texts' opening words (soob_maxlen).
std::string LimitMessage(int limit, const LangTexts& texts);

// The five sheet column entries of the font and colour list, in list order.
enum class SheetColumn { Numbers = 0, Functions = 1, FunctionsMark = 2, Input = 3, InputMark = 4 };
inline constexpr int kSheetColumnCount = 5;
enum class ColumnFont { Num, Func, Vvod };

struct SheetColumnSpec {
    std::string_view textKey;         // set_box_colu1 …
    std::string_view defaultText;     // "Нумерации" …
    ColumnFont font;                  // font_num / font_func / font_vvod
    std::string_view colourKey;       // color_norm_num …
    std::array<int, 3> defaultColour; // red, green, blue
};
const std::array<SheetColumnSpec, kSheetColumnCount>& SheetColumns();
// The column of a list position; out-of-range positions give none.
std::optional<SheetColumn> ColumnAt(int position);
std::string_view ColumnFontKey(ColumnFont font);

// "<01>" … "<16>": index 0 … 4 of the separator and group-size lists.
const std::array<std::string_view, 5>& NotationEntries();
// The separators offered: "Х", a space, "'", "`".
const std::array<std::string_view, 4>& SeparatorEntries();
// "2" … "8".
std::vector<std::string> GroupSizeEntries();
// "24" … "32".
std::vector<std::string> VisibleLinesEntries();
// The separator as its display label shows it: a space is "__".
std::string SeparatorDisplay(std::string_view separator);

// The lines of "langf.txt" (CR, LF or CR LF ends a line; empty lines are skipped).
std::vector<std::string> ParseLanguageList(std::string_view fileText);

struct LanguageChoice {
    std::vector<std::string> entries; // "X" then the names; empty when no file is listed
    int selected = -1;                // -1: nothing selected
    std::string nameLang;             // name_lang after the window is built
};
// The entries of the language list and the selected one: the entry equal to nameLang; the first entry
// ("X") when nameLang is empty, and nameLang then becomes "X".
LanguageChoice BuildLanguageChoice(const std::vector<std::string>& listed, std::string_view nameLang);

// Window bounds: at the main window's left, 40 pixels below its top, 400 × 430.
struct SettingsRect {
    int left = 0, top = 0, width = 0, height = 0;
};
SettingsRect SettingsWindowRect(int mainLeft, int mainTop);

// The question asked when the window is closed with unsaved changes.
inline constexpr std::string_view kSaveChangesQuestion = "Сохранить изменения?, ";

} // namespace zorvik
