/*
 * Turns an operation code into the caption of the current line's operation label and arranges the
 * small labels around it. ShowOpLabel hides the small labels, stores the code in the line, strips
 * its "_f" or "#", and then tries the percent forms, the trigonometric functions and the table in
 * turn. The texts that vary come from the sheet's Args, which must be filled before the call. The
 * caption is only returned; SetOpLabel is the step that stores it.
 */
#include "engine/catalogue.h"

#include "config/core/settings.h"
#include "sheet/core/sheet.h"

#include <array>

namespace zorvik {
namespace {

// Where a small label goes.
enum class Place {
    None,
    IndexRoot,   // IndexLabel at its own place (middle - 14)
    IndexArc,    // IndexLabel 20 to the left of the middle
    Power,       // PowerLabel at the upper right
    PowerLowered // PowerLabel at the lower right (a logarithm's base)
};

// What the small label shows.
enum class SmallText { None, Fixed, X, XOverY, DateMode };

// One operation with a constant caption. `fixed` is read only with SmallText::Fixed, and `offset`
// only with the two Power places; the index places use their own constants, 14 and 20. Codes are
// compared whole, so the order of the rows does not matter.
struct LabelRow {
    std::string_view code; // the code after "_f" (or "#") has been removed
    std::string_view label;
    Place place;
    SmallText small;
    std::string_view fixed; // the small label's fixed text
    int offset;             // left edge of the small label from the middle of OpLabel
};

// The count in the type must equal the number of rows. A larger one would add rows with an empty
// code, and an empty code passed in would then reach front() on an empty view, which is undefined.
constexpr std::array<LabelRow, 35> kLabels = {{
    {"sqrtXY$", "√", Place::IndexRoot, SmallText::X, "", 0},
    {"sqrX$", "а", Place::Power, SmallText::X, "", 5},
    {"sqrXY$", "а", Place::Power, SmallText::XOverY, "", 7},
    {"logx$", "log", Place::PowerLowered, SmallText::X, "", 10},
    {"ex$", "e", Place::Power, SmallText::X, "", 7},
    {"ln$", "ln", Place::PowerLowered, SmallText::Fixed, "e", 8},
    {"log2$", "log", Place::PowerLowered, SmallText::Fixed, "2", 10},
    {"log10$", "log", Place::PowerLowered, SmallText::Fixed, "10", 10},
    {"sqr$", "a", Place::Power, SmallText::Fixed, "2", 5},
    {"sqr3$", "a", Place::Power, SmallText::Fixed, "3", 5},
    {"sqrt$", "√", Place::IndexRoot, SmallText::Fixed, "2", 0},
    {"sqrt3$", "√", Place::IndexRoot, SmallText::Fixed, "3", 0},
    {"plus", "+", Place::None, SmallText::None, "", 0},
    {"minus", "-", Place::None, SmallText::None, "", 0},
    {"mults", "*", Place::None, SmallText::None, "", 0},
    {"divs", "/", Place::None, SmallText::None, "", 0},
    {"plusp", "R+", Place::None, SmallText::None, "", 0},
    {"minusp", "R-", Place::None, SmallText::None, "", 0},
    {"multp", "R*", Place::None, SmallText::None, "", 0},
    {"divp", "R/", Place::None, SmallText::None, "", 0},
    {"plusp2", "R+R", Place::None, SmallText::None, "", 0},
    {"minusp2", "R-R", Place::None, SmallText::None, "", 0},
    {"multp2", "R*R", Place::None, SmallText::None, "", 0},
    {"divp2", "R/R", Place::None, SmallText::None, "", 0},
    {"obr$", "1/x", Place::None, SmallText::None, "", 0},
    {"fakl$", "n!", Place::None, SmallText::None, "", 0},
    {"zag", "АВС", Place::None, SmallText::None, "", 0},
    {"trunc", "a.", Place::None, SmallText::None, "", 0},
    {"frac", ".a", Place::None, SmallText::None, "", 0},
    {"frac0", "0.a", Place::None, SmallText::None, "", 0},
    {"nee", "e", Place::None, SmallText::None, "", 0},
    {"date", "dt", Place::Power, SmallText::DateMode, "", 10},
    {"sredar", "s_ar", Place::None, SmallText::None, "", 0},
    {"sredge", "s_ge", Place::None, SmallText::None, "", 0},
    {"<fdata>", "fdt", Place::None, SmallText::None, "", 0},
}};

// Position of the first `part` in `text`, npos when none (codes are a few characters: a plain loop).
std::size_t FindPart(std::string_view text, std::string_view part) {
    const std::size_t n = part.size();
    // An empty part is found at 0. A part longer than the text leaves here, before the unsigned
    // subtraction below could wrap.
    if (n == 0 || n > text.size()) return n == 0 ? 0 : std::string_view::npos;
    for (std::size_t i = 0, last = text.size() - n; i <= last; ++i) {
        std::size_t k = 0;
        while (k < n && text[i + k] == part[k])
            ++k;
        if (k == n) return i;
    }
    return std::string_view::npos;
}

// Takes out one occurrence at most and leaves a text without the part as it is: "sqrt$_f" becomes
// "sqrt$".
void RemoveFirst(std::string& text, std::string_view part) {
    const std::size_t pos = FindPart(text, part);
    if (pos == std::string_view::npos) return;
    if (pos + part.size() == text.size())
        text.resize(pos); // the usual "_f" at the end
    else
        text.erase(pos, part.size());
}

// Fills and shows one small label. `left` and `top` are final positions, not offsets, and replace
// those set when the labels were reset.
void ShowSmall(Session& s, listRec& line, LabelState& label, std::string text, int left, int top) {
    label.caption = std::move(text);
    label.visible = true;
    label.background = s.settings.color_sel_func;
    label.left = left;
    label.top = top;
    (void)line;
}

} // namespace

// Works on the current line, and the line's OpCode holds the full code afterwards, marker
// included; only the local copy is stripped for the lookup.
std::string ShowOpLabel(Session& s, std::string_view codeIn) {
    Sheet& sh = s.sheet;
    listRec& line = sh.CurLine();
    const std::string code(codeIn); // codeIn may be a field of the line itself

    // 1. The small labels start hidden, each at its own place.
    line.IndexLabel.visible = false;
    // Only the visibility is reset. The captions keep their old text, which the comparison in step
    // 3 relies on.
    line.PowerLabel.visible = false;
    line.NotationLabel.visible = false;
    // Positions count from the middle of OpLabel, with the half width rounded down. For left 40
    // and width 31 the middle is 55, so the index label starts at 41 and the power label at 62.
    const int middle = line.OpLabel.left + line.OpLabel.width / 2;
    line.IndexLabel.left = middle - 14;
    line.IndexLabel.top = line.OpLabel.top;
    line.PowerLabel.left = middle + 7;
    line.PowerLabel.top = line.OpLabel.top;
    const bool notationIsCode = line.Notation == code;

    // 2.
    if (line.OpCode != code) line.OpCode = code;

    // 3.
    std::string c = code;
    // "_f" wins over "#": a code with both loses only its "_f". A code with just "#" goes through
    // the table without it, so "#16" is found in no row and is shown as "16".
    if (Contains(code, "_f")) {
        RemoveFirst(c, "_f");
        const bool bothRad = Contains(line.OpCode, "rad") && Contains(line.Notation, "rad");
        // The notation label stays hidden when the notation is the code itself, or when both
        // contain "rad". OpCode already holds the new code here, so step 2 must come first.
        if (!notationIsCode && !bothRad) {
            std::string& shown = line.NotationLabel.caption;
            if (Contains(line.Notation, "date")) {
                shown = "10";
            } else {
                // Written only when it differs: a result evaluated again shows the same notation.
                char buf[32];
                std::size_t n = 0;
                const std::string& from = line.Notation;
                // The size test bounds the writes into `buf`, since filtering can only shorten the
                // text. "#16" is compared as "16" without building a string; a notation over 32
                // bytes is written straight into the caption.
                const bool fits = from.size() <= sizeof buf;
                if (fits)
                    for (char ch : from)
                        if (ch != '#' && ch != '<' && ch != '>') buf[n++] = ch;
                if (!fits) {
                    shown.clear();
                    for (char ch : from)
                        if (ch != '#' && ch != '<' && ch != '>') shown += ch;
                } else if (std::string_view(shown) != std::string_view(buf, n)) {
                    shown.assign(buf, n);
                }
            }
            line.NotationLabel.visible = true;
        }
    } else if (Contains(c, "#")) {
        RemoveFirst(c, "#");
    }

    // 4. The label table.
    const ArgumentFields& args = sh.Args;
    const std::string& p = args.percent;
    const std::string_view cv = c;
    using namespace std::string_view_literals;
    // These captions contain the percent argument, so they cannot be constant rows of the table.
    // With "5" the four codes give "+5%", "=5%", "-5%" and "5%", and the index and power labels
    // stay hidden.
    if (cv == "procsv"sv) return "+" + p + "%";
    if (cv == "procvn"sv) return "=" + p + "%";
    if (cv == "procno"sv) return "-" + p + "%";
    if (cv == "procent"sv) return p + "%";
    if (cv == "sin$"sv || cv == "cos$"sv || cv == "tg$"sv || cv == "ctg$"sv) {
        // Mode 1 shows "a" on the left, 2 shows "h" on the right and 3 shows both; any other value
        // shows neither.
        const int mode = args.trigMode;
        if (mode == 1 || mode == 3) ShowSmall(s, line, line.IndexLabel, "a", middle - 20, line.OpLabel.top);
        if (mode == 2 || mode == 3) ShowSmall(s, line, line.PowerLabel, "h", middle + 10, line.OpLabel.top);
        // Drops the closing "$", so "sin$" is shown as "sin".
        return c.substr(0, c.size() - 1);
    }
    for (const LabelRow& row : kLabels) {
        // Size and first character are cheap tests ahead of the full comparison. The size must
        // come first: no row has an empty code, so an empty `cv` is rejected before front() is
        // called on it.
        if (row.code.size() != cv.size() || row.code.front() != cv.front() || row.code != cv) continue;
        std::string small;
        switch (row.small) {
        case SmallText::None:
            break;
        case SmallText::Fixed:
            small = row.fixed;
            break;
        case SmallText::X:
            small = args.x;
            break;
        case SmallText::XOverY:
            // With x "2" and y "3" the small label reads "2/3".
            small = args.x + "/" + args.y;
            break;
        case SmallText::DateMode: {
            const int m = args.dateMode;
            // The bounds keep the index inside kDateModeItems. A mode outside them leaves the text
            // empty, and the label is still shown, without a caption.
            if (m >= 0 && m < static_cast<int>(kDateModeItems.size())) small = kDateModeItems[m];
            break;
        }
        }
        switch (row.place) {
        case Place::None:
            break;
        case Place::IndexRoot:
            ShowSmall(s, line, line.IndexLabel, small, middle - 14, line.OpLabel.top);
            break;
        case Place::IndexArc:
            ShowSmall(s, line, line.IndexLabel, small, middle - 20, line.OpLabel.top);
            break;
        case Place::Power:
            ShowSmall(s, line, line.PowerLabel, small, middle + row.offset, line.OpLabel.top);
            break;
        case Place::PowerLowered:
            // Same side as Power but 7 lower. For "log2$" with the middle at 55 the "2" starts at
            // 65, from the row's offset of 10.
            ShowSmall(s, line, line.PowerLabel, small, middle + row.offset, line.OpLabel.top + 7);
            break;
        }
        return std::string(row.label);
    }
    // A code that matched nothing is its own caption, without the marker removed in step 3.
    return c;
}

void SetOpLabel(Session& s, std::string_view code) {
    // ShowOpLabel has already updated the small labels and OpCode by the time the captions are
    // compared, so they are refreshed even when the caption itself stays the same and is not
    // written.
    std::string text = ShowOpLabel(s, code);
    std::string& caption = s.sheet.CurLine().OpLabel.caption;
    if (caption != text) caption = std::move(text);
}

} // namespace zorvik
