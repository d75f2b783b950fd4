/*
 * Holds the function panel's buttons as constant tables and turns them into positions.
 * ComputePanelLayout walks the button table once, comparing each entry with the one before it to
 * detect a new page, group or row, and places each item relative to what was placed just before.
 * The order of the table is therefore part of the layout. Clicks and lookups use the same entries
 * through their operation codes, and the layout refers to buttons by table index.
 */
#include "windows/core/func_panel.h"

namespace zorvik {

namespace {

using S = PanelRowStart;

// A button's first field is an index into this array, so reordering the groups means renumbering
// the buttons. The last field picks the tab page; groups sharing a page must stay adjacent,
// because the layout starts again at the top whenever the page changes.
constexpr std::array<PanelGroupSpec, kPanelGroupCount> kGroups{{
    {"Счисление", "fun_group0", 50, 0},
    {"Преобразование", "fun_group1", 50, 0},
    {"Разное", "fun_group2", 70, 0},
    {"Математические операции", "fun_group3", 50, 1},
    {"Тригонометрические", "fun_group4", 70, 1},
}};

// Buttons of one group, and of one row within it, must stand together: the layout opens a new row
// whenever group or row differs from the previous entry. The start value is read only on the first
// button of a later row; a group's first row is recognised by the change of group. Adding an entry
// also means raising kPanelButtonCount, since a surplus initializer does not compile, while a
// count set too high leaves empty entries at the end.
constexpr std::array<PanelButtonSpec, kPanelButtonCount> kButtons{{
    // Счисление
    {0, 0, S::GroupStart, "n01", "<#01>", "but01_hint", "Двоичное счисление"},
    {0, 0, S::GroupStart, "n7", "<#7>", "but7_hint", "Семеричное счисление"},
    {0, 0, S::GroupStart, "n8", "<#8>", "but8_hint", "Восьмеричное счисление"},
    {0, 0, S::GroupStart, "n10", "<#10>", "but10_hint", "Десятичное счисление"},
    {0, 0, S::GroupStart, "n16", "<#16>", "but16_hint", "Шестнадцатеричное счисление"},
    {0, 0, S::GroupStart, "ne", "<#E>", "butne_hint", "Экспоненциальная форма"},
    {0, 0, S::GroupStart, "grad", "<#grad>", "butgra_hint", "Градусы"},
    {0, 0, S::GroupStart, "rad", "<#rad>", "butrad_hint", "Радианы"},
    {0, 0, S::GroupStart, "date", "<#date>", "butdate_hint", "Дата"},
    // Преобразование
    {1, 0, S::GroupStart, "n01f", "#01_f", "but01f_hint", "Перевод в двоичное число"},
    {1, 0, S::GroupStart, "n7f", "#7_f", "but7f_hint", "Перевод в семеричное число"},
    {1, 0, S::GroupStart, "n8f", "#8_f", "but8f_hint", "Перевод в восьмеричное число"},
    {1, 0, S::GroupStart, "n10f", "#10_f", "but10f_hint", "Перевод в десятичное число"},
    {1, 0, S::GroupStart, "n16f", "#16_f", "but16f_hint", "Перевод в шестнад. число"},
    {1, 0, S::GroupStart, "gradf", "grad_f", "butgradf_hint", "Перевод в градусную меру"},
    {1, 0, S::GroupStart, "radf", "rad_f", "butradf_hint", "Перевод в радианную меру"},
    {1, 1, S::Separator, "trunc", "trunc_f", "buttrunc_hint", "Целая часть"},
    {1, 1, S::Separator, "frac", "frac_f", "butfrac_hint", "Дробная часть"},
    {1, 1, S::Separator, "frac0", "frac0_f", "butfrac0_hint", "Дробная часть с ведущим нулём"},
    // Разное
    {2, 0, S::GroupStart, "zag", "zag", "butzag_hint", "Заголовок"},
    {2, 0, S::GroupStart, "clear", "clear", "butclear_hint", "Очистить строку"},
    {2, 0, S::GroupStart, "clear_all", "clearall", "butclearall_hint", "Очистить все строки"},
    {2, 0, S::GroupStart, "clear_block", "clearbl", "butclearbl_hint", "Очистить блок"},
    {2, 0, S::GroupStart, "pi", "pi", "butpi_hint", "Число pi"},
    {2, 0, S::GroupStart, "nee", "nee", "bute_hint", "Число е"},
    {2, 0, S::GroupStart, "max", "max_f", "butmax_hint", "Максимальное число в блоке"},
    {2, 0, S::GroupStart, "min", "min_f", "butmin_hint", "Минимальное число в блоке"},
    {2, 0, S::GroupStart, "obmen", "obmen_f", "butobmen_hint", "Обмен строк(верхняя с нижней)."},
    {2, 1, S::NoSeparator, "proc_sv", "procsv_f", "butproc_sv_hint", "Сумма + % сверху"},
    {2, 1, S::NoSeparator, "proc_vn", "procvn_f", "butproc_vn_hint", "Извлечь %"},
    {2, 1, S::NoSeparator, "proc_no", "procno_f", "butproc_no_hint", "Сумма минус %"},
    {2, 1, S::NoSeparator, "procent", "procent_f", "butproc_hint", "Процент"},
    {2, 1, S::NoSeparator, "datef", "date_f", "butdtf_hint", "Число дней(месяцев)"},
    {2, 1, S::NoSeparator, "filedat", "<#fdata>", "butfiledat_hint", "Файл с данными"},
    {2, 1, S::NoSeparator, "razriv", "<frazriv>", "butrazriv_hint", "Создать разрыв в блоке"},
    // Математические операции
    {3, 0, S::GroupStart, "plus", "plus_f", "butplus_hint", "Сложение"},
    {3, 0, S::GroupStart, "minus", "minus_f", "butminus_hint", "Вычитание"},
    {3, 0, S::GroupStart, "mult", "mults_f", "butmult_hint", "Умножение"},
    {3, 0, S::GroupStart, "div", "divs_f", "butdiv_hint", "Деление"},
    {3, 0, S::GroupStart, "sred_ar", "sredar_f", "butar_hint", "Среднеарифметическое"},
    {3, 0, S::GroupStart, "sred_ge", "sredge_f", "butge_hint", "Среднегеометрическое"},
    {3, 0, S::GroupStart, "nod", "nod_f", "butnod_hint", "Наибольший общий делитель"},
    {3, 0, S::GroupStart, "nok", "nok_f", "butnok_hint", "Наименьшее общее кратное"},
    {3, 1, S::Separator, "plusp", "plusp_f", "butplusp_hint", "Слож. с пред. результатом"},
    {3, 1, S::Separator, "minusp", "minusp_f", "butminusp_hint", "Выч. с пред. результатом"},
    {3, 1, S::Separator, "multp", "multp_f", "butmultp_hint", "Умнож. с пред. результатом"},
    {3, 1, S::Separator, "divp", "divp_f", "butdivp_hint", "Дел. с пред. результатом"},
    {3, 1, S::Separator, "pluspp", "plusp2_f", "butpluspp_hint", "Слож. с пред. результатами"},
    {3, 1, S::Separator, "minuspp", "minusp2_f", "butminuspp_hint", "Выч. с пред. результатами"},
    {3, 1, S::Separator, "multpp", "multp2_f", "butmultpp_hint", "Умнож. с пред. результатами"},
    {3, 1, S::Separator, "divpp", "divp2_f", "butdivpp_hint", "Дел. с пред. результатами"},
    {3, 2, S::Separator, "sqr", "sqr$_f", "butsqr_hint", "Квадрат числа"},
    {3, 2, S::Separator, "sqr3", "sqr3$_f", "butsqr3_hint", "Куб числа"},
    {3, 2, S::Separator, "sqrx", "sqrX$_f", "butsqrX_hint", "Число в степени x"},
    {3, 2, S::Separator, "sqrxy", "sqrXY$_f", "butsqrXY_hint", "Число в степени x/y"},
    {3, 2, S::Separator, "sqrt", "sqrt$_f", "butsqrt_hint", "Квадратный корень числа"},
    {3, 2, S::Separator, "sqrt3", "sqrt3$_f", "butsqrt3_hint", "Кубический корень числа"},
    {3, 2, S::Separator, "sqrtx", "sqrtXY$_f", "butsqrtXY_hint", "Корень числа в степени x"},
    {3, 2, S::Separator, "ex", "ex$_f", "butex_hint", "Число е в степени х"},
    {3, 3, S::NoSeparator, "ln", "ln$_f", "butln_hint", "Натуральный логарифм"},
    {3, 3, S::NoSeparator, "log2", "log2$_f", "butlog2_hint", "Логарифм по основанию 2"},
    {3, 3, S::NoSeparator, "log10", "log10$_f", "butlog10_hint", "Логарифм по основанию 10"},
    {3, 3, S::NoSeparator, "logx", "logx$_f", "butlogx_hint", "Логарифм по основанию х"},
    {3, 3, S::NoSeparator, "obr", "obr$_f", "butobr_hint", "Обратная величина числа"},
    {3, 3, S::NoSeparator, "fakl", "fakl$_f", "butfakl_hint", "Факториал числа"},
    // Тригонометрические
    {4, 0, S::GroupStart, "sin", "sin$_f", "butsin_hint", "Синус"},
    {4, 0, S::GroupStart, "cos", "cos$_f", "butcos_hint", "Косинус"},
    {4, 0, S::GroupStart, "tg", "tg$_f", "buttg_hint", "Тангенс"},
    {4, 0, S::GroupStart, "ctg", "ctg$_f", "butctg_hint", "Котангенс"},
}};

constexpr int kTitleLeft = 5;
constexpr int kTitleHeight = 12;
constexpr int kSeparatorHeight = 4;
constexpr int kButtonWidth = 30;
constexpr int kButtonHeight = 20;
// Horizontal space between neighbouring buttons, not their pitch: with the width of 30, lefts
// advance by 34. The longest row has nine buttons and runs from 5 to 307, which fits the 320 wide
// panel.
constexpr int kButtonStep = 4;
// Vertical distance used between titles, separators and rows.
constexpr int kGap = 5;
// The conversion group's second row stands below the separator's full height plus the gap.
constexpr int kConversionGroup = 1;
constexpr int kConversionRowOffset = kSeparatorHeight + kGap;

} // namespace

const std::array<PanelGroupSpec, kPanelGroupCount>& PanelGroups() {
    return kGroups;
}
const std::array<PanelButtonSpec, kPanelButtonCount>& PanelButtonTable() {
    return kButtons;
}

std::string PanelPicturePath(const PanelButtonSpec& button) {
    return "im\\" + std::string(button.picture) + ".png";
}

// Compares whole codes, case included, and returns the first match; the index also fits
// PanelButtonPlace::button.
int FindPanelButton(std::string_view opCode) {
    for (int i = 0; i < kPanelButtonCount; ++i)
        if (kButtons[static_cast<std::size_t>(i)].opCode == opCode) return i;
    return -1;
}

std::string PanelClickCode(const PanelButtonSpec& button) {
    // substr accepts a length beyond the end, so shorter codes pass unchanged; the longest code in
    // the table has 9 characters.
    return std::string(button.opCode.substr(0, 12));
}

int PanelWindowHeight(bool tabs) {
    return tabs ? 250 : 400;
}

PanelRect PanelWindowRect(int mainLeft, int mainTop, int mainOuterWidth, int lineAreaWidth, bool tabs) {
    // Both side borders of the main window together. With main left 500, outer width 410 and line
    // area 400 this is 10, and the panel's left becomes 500 - 320 - 20 = 160.
    const int frameWidth = mainOuterWidth - lineAreaWidth;
    return {mainLeft - kPanelWidth - 2 * frameWidth, mainTop, kPanelWidth, PanelWindowHeight(tabs)};
}

// Rows never wrap: windowWidth affects only the length of the separators, while the buttons follow
// the rows given in the table. Without tabs the last row ends at 379; with tabs the two pages end
// at 200 and 179, within kPanelPageHeight.
PanelLayout ComputePanelLayout(bool tabs, int windowWidth) {
    PanelLayout layout;
    layout.tabs = tabs;
    layout.pageCount = tabs ? 2 : 1;

    // No real page has this number, so the first button always starts a page.
    int page = -1;
    // The first button of the last row placed on the current page; -1 when the page has none yet.
    PanelRect lastRowFirst{};
    bool pageHasRows = false;
    PanelRect rowFirst{};
    PanelRect previous{};

    for (int i = 0; i < kPanelButtonCount; ++i) {
        const PanelButtonSpec& b = kButtons[static_cast<std::size_t>(i)];
        const int buttonPage = tabs ? kGroups[static_cast<std::size_t>(b.group)].tabPage : 0;
        // Clearing pageHasRows makes the next title ignore the rows of the page just left. With
        // tabs, the mathematics group thus starts at top 5 again instead of below the previous
        // page's content.
        if (buttonPage != page) {
            page = buttonPage;
            pageHasRows = false;
        }
        // The test for i == 0 must come first, as it keeps the index i - 1 from going below zero.
        const bool newGroup = i == 0 || kButtons[static_cast<std::size_t>(i - 1)].group != b.group;
        // A new group always counts as a new row, even though both neighbours may have row number
        // 0, as between the first two groups.
        const bool newRow = newGroup || kButtons[static_cast<std::size_t>(i - 1)].row != b.row;
        PanelRect rect{0, 0, kButtonWidth, kButtonHeight};
        if (newGroup) {
            // A page's first title sits at 5; later ones go one gap below the last row. Without
            // tabs the first row ends at 47, so the second title is at 52.
            const int titleTop = pageHasRows ? lastRowFirst.bottom() + kGap : kGap;
            const PanelRect title{kTitleLeft, titleTop, kGroups[static_cast<std::size_t>(b.group)].titleWidth,
                                  kTitleHeight};
            layout.titles.push_back({b.group, page, title});
            // The 10 taken off leaves a margin of 5 on each side: at width 320 the line runs from
            // 5 to 315.
            const PanelRect sep{title.left, title.bottom() + kGap, windowWidth - 10, kSeparatorHeight};
            layout.separators.push_back({b.group, page, sep});
            rect.left = sep.left;
            // Measured from the separator's top, not its bottom: title 5 to 17, separator at 22,
            // buttons at 27, leaving one pixel below the 4 pixel line.
            rect.top = sep.top + kGap;
        } else if (newRow && b.start == PanelRowStart::Separator) {
            // rowFirst still describes the row above at this point, since it is replaced only
            // after the new position is known.
            const PanelRect sep{rowFirst.left, rowFirst.bottom() + kGap, windowWidth - 10, kSeparatorHeight};
            layout.separators.push_back({b.group, page, sep});
            rect.left = sep.left;
            // Without tabs the conversion group's separator is at 99, so its second row starts at
            // 108, where the usual gap would give 104.
            rect.top = sep.top + (b.group == kConversionGroup ? kConversionRowOffset : kGap);
        } else if (newRow) {
            rect.left = rowFirst.left;
            rect.top = rowFirst.bottom() + kGap;
        } else {
            // Continues the row from the button just placed: the first ends at 35, so the second
            // starts at 39.
            rect.left = previous.right() + kButtonStep;
            rect.top = previous.top;
        }
        // Must follow the placement above, which needs the old row. Every button in a row has the
        // same top and height, so the first one is enough to position whatever comes below.
        if (newRow) {
            rowFirst = rect;
            lastRowFirst = rect;
            pageHasRows = true;
        }
        previous = rect;
        layout.buttons.push_back({i, page, rect});
    }
    return layout;
}

} // namespace zorvik
