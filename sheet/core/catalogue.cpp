#include "sheet/core/catalogue.h"

#include "config/core/settings.h"
#include "engine/code_kind.h"
#include "sheet/core/sheet.h"

#include <algorithm>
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

struct LabelRow {
    std::string_view code; // the code after "_f" (or "#") has been removed
    std::string_view label;
    Place place;
    SmallText small;
    std::string_view fixed; // the small label's fixed text
    int offset;             // left edge of the small label from the middle of OpLabel
};

constexpr std::array<LabelRow, 35> kLabels = {{
    // The codes of block arithmetic first: they are looked up on every evaluation (each code occurs once,
    // so the order decides nothing else).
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
    if (n == 0 || n > text.size()) return n == 0 ? 0 : std::string_view::npos;
    for (std::size_t i = 0, last = text.size() - n; i <= last; ++i) {
        std::size_t k = 0;
        while (k < n && text[i + k] == part[k])
            ++k;
        if (k == n) return i;
    }
    return std::string_view::npos;
}

void ShowSmall(Session& s, LabelState& label, std::string text, int left, int top) {
    label.caption = std::move(text);
    label.visible = true;
    label.background = s.settings.color_sel_func;
    label.left = left;
    label.top = top;
}

} // namespace

namespace {

// The steps of ShowOpLabel; the label text goes to `out`, written only when it differs.
void ShowOpLabelInto(Session& s, std::string_view codeIn, std::string& out) {
    Sheet& sh = s.sheet;
    listRec& line = sh.CurLine();
    // codeIn may be a field of the line itself: the code is copied first (a code is a few characters).
    char codeBuf[64];
    std::string codeHeap;
    std::string_view code;
    if (codeIn.size() <= sizeof codeBuf) {
        std::copy(codeIn.begin(), codeIn.end(), codeBuf);
        code = std::string_view(codeBuf, codeIn.size());
    } else {
        codeHeap.assign(codeIn);
        code = codeHeap;
    }

    // 1. The small labels start hidden, each at its own place.
    line.IndexLabel.visible = false;
    line.PowerLabel.visible = false;
    line.NotationLabel.visible = false;
    const int middle = line.OpLabel.left + line.OpLabel.width / 2;
    line.IndexLabel.left = middle - 14;
    line.IndexLabel.top = line.OpLabel.top;
    line.PowerLabel.left = middle + 7;
    line.PowerLabel.top = line.OpLabel.top;
    const bool notationIsCode = SameText(line.Notation, code);

    // 2. The line holds the code.
    AssignText(line.OpCode, code);

    // 3. c is the code without its first "_f" (or, without one, its first "#").
    char cBuf[64];
    std::string cHeap;
    std::string_view c = code;
    auto removeAt = [&](std::size_t pos, std::string_view part) {
        if (code.size() > sizeof cBuf) {
            cHeap.assign(code);
            cHeap.erase(pos, part.size());
            c = cHeap;
            return;
        }
        std::copy(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(pos), cBuf);
        const std::string_view rest = code.substr(pos + part.size());
        std::copy(rest.begin(), rest.end(), cBuf + pos);
        c = std::string_view(cBuf, pos + rest.size());
    };
    const std::size_t fAt = FindPart(code, kCodeResult);
    if (fAt != std::string_view::npos) {
        if (fAt + 2 == code.size())
            c = code.substr(0, fAt); // the usual "_f" at the end
        else
            removeAt(fAt, kCodeResult);
        // The decimal marker, the usual one, holds no "rad" and no "date" and shows as "10".
        const bool decimal = SameText(line.Notation, kNotationDecimal);
        const bool bothRad = !decimal && Contains(line.OpCode, "rad") && Contains(line.Notation, "rad");
        if (!notationIsCode && !bothRad) {
            std::string& shown = line.NotationLabel.caption;
            if (decimal) {
                AssignText(shown, "10");
            } else if (Contains(line.Notation, "date")) {
                shown = "10";
            } else {
                // Written only when it differs: a result evaluated again shows the same notation.
                char buf[32];
                std::size_t n = 0;
                const std::string& from = line.Notation;
                const bool fits = from.size() <= sizeof buf;
                if (fits)
                    for (char ch : from)
                        if (ch != '#' && ch != '<' && ch != '>') buf[n++] = ch;
                if (!fits) {
                    shown.clear();
                    for (char ch : from)
                        if (ch != '#' && ch != '<' && ch != '>') shown += ch;
                } else {
                    AssignText(shown, std::string_view(buf, n));
                }
            }
            line.NotationLabel.visible = true;
        }
    } else if (const std::size_t hashAt = FindPart(code, "#"); hashAt != std::string_view::npos) {
        removeAt(hashAt, "#");
    }

    // 4. The label table.
    const ArgumentFields& args = sh.Args;
    const std::string& p = args.percent;
    const std::string_view cv = c;
    using namespace std::string_view_literals;
    if (cv == "procsv"sv) return AssignText(out, "+" + p + "%");
    if (cv == "procvn"sv) return AssignText(out, "=" + p + "%");
    if (cv == "procno"sv) return AssignText(out, "-" + p + "%");
    if (cv == "procent"sv) return AssignText(out, p + "%");
    if (cv == "sin$"sv || cv == "cos$"sv || cv == "tg$"sv || cv == "ctg$"sv) {
        const int mode = args.trigMode;
        if (mode == 1 || mode == 3) ShowSmall(s, line.IndexLabel, "a", middle - 20, line.OpLabel.top);
        if (mode == 2 || mode == 3) ShowSmall(s, line.PowerLabel, "h", middle + 10, line.OpLabel.top);
        return AssignText(out, c.substr(0, c.size() - 1));
    }
    for (const LabelRow& row : kLabels) {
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
            small = args.x + "/" + args.y;
            break;
        case SmallText::DateMode: {
            const int m = args.dateMode;
            if (m >= 0 && m < static_cast<int>(kDateModeItems.size()))
                small = kDateModeItems[static_cast<std::size_t>(m)];
            break;
        }
        }
        switch (row.place) {
        case Place::None:
            break;
        case Place::IndexRoot:
            ShowSmall(s, line.IndexLabel, small, middle - 14, line.OpLabel.top);
            break;
        case Place::IndexArc:
            ShowSmall(s, line.IndexLabel, small, middle - 20, line.OpLabel.top);
            break;
        case Place::Power:
            ShowSmall(s, line.PowerLabel, small, middle + row.offset, line.OpLabel.top);
            break;
        case Place::PowerLowered:
            ShowSmall(s, line.PowerLabel, small, middle + row.offset, line.OpLabel.top + 7);
            break;
        }
        return AssignText(out, row.label);
    }
    AssignText(out, c);
}

} // namespace

std::string ShowOpLabel(Session& s, std::string_view code) {
    std::string text;
    ShowOpLabelInto(s, code, text);
    return text;
}

void SetOpLabel(Session& s, std::string_view code) {
    ShowOpLabelInto(s, code, s.sheet.CurLine().OpLabel.caption);
}

} // namespace zorvik
