// Draws every picture of the program's catalogue (ui/common/picture_table.h) as a PNG, writes the resource
// file that compiles them in, and renders a contact sheet of all of them for a look by eye.
//
//   zorvik_make_pictures RESOURCES_FOLDER [CONTACT_SHEET.png]
//
// RESOURCES_FOLDER receives pictures/NAME.png and, drawn at twice the size for dense screens,
// pictures/NAME@2x.png for every name, pictures.qrc and pictures_hidpi.qrc, and the program icon in the
// sizes of the icon theme as icons/zorvik-SIZE.png and icons/zorvik.svg.
#include "ui/common/picture_table.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// The state picks the gradient and border of a face, the offset of its content and the suffix of
// the file name.
enum class State { Normal, Pressed, Hover };

// ---- Symbols of the 30 x 20 faces ---------------------------------------------------------------------

// A face symbol: main text with optional raised text after it, lowered text after it, or raised text
// before it (the index of a root).
struct Symbol {
    // Not explicit, so a braced list in FaceTable turns straight into a symbol. The order is main,
    // raised after, lowered after, raised before: {"log", "", "2"} lowers the 2, and {kRoot, "",
    // "", "3"} puts the 3 in front of the root.
    Symbol(QString m = {}, QString up = {}, QString down = {}, QString before = {})
        : main(std::move(m)), sup(std::move(up)), sub(std::move(down)), preSup(std::move(before)) {}
    // A notation marker: main in angle brackets drawn lighter and narrower than it.
    static Symbol Marker(QString m) {
        Symbol s(std::move(m));
        s.brackets = true;
        return s;
    }
    bool brackets = false;
    QString main;
    QString sup;
    QString sub;
    QString preSup;
};

// The colour families of the button groups.
enum class Family { Notation, Convert, Misc, Arith, Math, Trig, Settings };

struct FaceDef {
    // The map in main creates an empty entry with operator[] before assigning to it, and that
    // needs a default constructor.
    FaceDef() = default;
    FaceDef(const char* n, Family f, Symbol s, const char* g = "")
        : name(n), family(f), symbol(std::move(s)), group(g) {}
    // A plain pointer, like group, so the text must outlive the entry. FaceTable passes string
    // literals, which last for the whole run.
    const char* name = "";
    Family family = Family::Misc;
    Symbol symbol;
    // Faces of one group share one text size: the largest that fits all of them.
    const char* group = "";
};

const QString kMinus = QString::fromUtf8("\u2212");
const QString kTimes = QString::fromUtf8("\u00d7");
const QString kDivide = QString::fromUtf8("\u00f7");
const QString kRoot = QString::fromUtf8("\u221a");
const QString kArrow = QString::fromUtf8("\u2192");

// The names are the link to the catalogue: Render looks an entry up by name, and a picture found
// in neither table gets a bare face. poisk02, save_set and color have no symbol because IconTable
// draws them and Render looks there first. Faces sharing a group word are sized together, so
// adding a wide symbol to a group can shrink the text of the whole group.
std::vector<FaceDef> FaceTable() {
    const auto u = [](const char* text) { return QString::fromUtf8(text); };
    return {
        {"n01", Family::Notation, Symbol::Marker("01"), "mark"},
        {"n7", Family::Notation, Symbol::Marker("7"), "mark"},
        {"n8", Family::Notation, Symbol::Marker("8"), "mark"},
        {"n10", Family::Notation, Symbol::Marker("10"), "mark"},
        {"n16", Family::Notation, Symbol::Marker("16"), "mark"},
        {"nE", Family::Notation, Symbol::Marker("E"), "mark"},
        {"grad", Family::Notation, Symbol::Marker(u("\u00b0")), "mark"},
        {"rad", Family::Notation, Symbol::Marker("rad"), "markword"},
        {"date", Family::Notation, Symbol::Marker("dt"), "markword"},
        {"n01f", Family::Convert, {kArrow + "01"}, "conv"},
        {"n7f", Family::Convert, {kArrow + "7"}, "conv"},
        {"n8f", Family::Convert, {kArrow + "8"}, "conv"},
        {"n10f", Family::Convert, {kArrow + "10"}, "conv"},
        {"n16f", Family::Convert, {kArrow + "16"}, "conv"},
        {"gradf", Family::Convert, {kArrow + u("\u00b0")}, "conv"},
        {"radf", Family::Convert, {kArrow + "rad"}},
        {"trunc", Family::Convert, {"[x]"}, "part"},
        {"frac", Family::Convert, {"{x}"}, "part"},
        {"frac0", Family::Convert, {"0.x"}, "part"},
        {"zag", Family::Misc, {u("\u0417\u0430\u0433")}},
        {"clear", Family::Misc, {"C"}, "clear"},
        {"clear_all", Family::Misc, {"CA"}, "clear"},
        {"clear_block", Family::Misc, {"CB"}, "clear"},
        {"pi", Family::Misc, {u("\u03c0")}, "const"},
        {"nee", Family::Misc, {"e"}, "const"},
        {"max", Family::Misc, {"max"}, "maxmin"},
        {"min", Family::Misc, {"min"}, "maxmin"},
        {"obmen", Family::Misc, {u("\u21c5")}},
        {"proc_sv", Family::Misc, {"+%"}, "proc"},
        {"proc_vn", Family::Misc, {u("%\u2190")}, "proc"},
        {"proc_no", Family::Misc, {kMinus + "%"}, "proc"},
        {"procent", Family::Misc, {"%"}},
        {"datef", Family::Misc, {u("\u0394d")}},
        {"filedat", Family::Misc, {"dat"}},
        {"razriv", Family::Misc, {"//"}},
        {"plus", Family::Arith, {"+"}},
        {"minus", Family::Arith, {kMinus}},
        {"mult", Family::Arith, {kTimes}},
        {"div", Family::Arith, {kDivide}},
        {"sred_ar", Family::Arith, {u("x\u0304")}},
        {"sred_ge", Family::Arith, {u("\u221a\u03a0")}},
        {"nod", Family::Arith, {u("\u041d\u041e\u0414")}, "nodnok"},
        {"nok", Family::Arith, {u("\u041d\u041e\u041a")}, "nodnok"},
        {"plusp", Family::Arith, {"R+"}, "prev"},
        {"minusp", Family::Arith, {"R" + kMinus}, "prev"},
        {"multp", Family::Arith, {"R" + kTimes}, "prev"},
        {"divp", Family::Arith, {"R" + kDivide}, "prev"},
        {"pluspp", Family::Arith, {u("\u03a3R+")}, "prevall"},
        {"minuspp", Family::Arith, {u("\u03a3R") + kMinus}, "prevall"},
        {"multpp", Family::Arith, {u("\u03a3R") + kTimes}, "prevall"},
        {"divpp", Family::Arith, {u("\u03a3R") + kDivide}, "prevall"},
        {"sqr", Family::Math, {"x", "2"}, "pow"},
        {"sqr3", Family::Math, {"x", "3"}, "pow"},
        {"sqrx", Family::Math, {"n", "x"}, "pow"},
        {"sqrxy", Family::Math, {"n", "x/y"}},
        {"sqrt", Family::Math, {kRoot}},
        {"sqrt3", Family::Math, {kRoot, "", "", "3"}, "root"},
        {"sqrtx", Family::Math, {kRoot, "", "", "x"}, "root"},
        {"ex", Family::Math, {"e", "x"}, "pow"},
        {"ln", Family::Math, {"ln"}, "log1"},
        {"log2", Family::Math, {"log", "", "2"}, "log"},
        {"log10", Family::Math, {"lg"}, "log1"},
        {"logx", Family::Math, {"log", "", "x"}, "log"},
        {"obr", Family::Math, {"1/x"}},
        {"fakl", Family::Math, {"n!"}},
        {"sin", Family::Trig, {"sin"}, "trig"},
        {"cos", Family::Trig, {"cos"}, "trig"},
        {"tg", Family::Trig, {"tg"}, "trig"},
        {"ctg", Family::Trig, {"ctg"}, "trig"},
        {"poisk02", Family::Settings, {}},
        {"save_set", Family::Settings, {}},
        {"font", Family::Settings, {"Aa"}},
        {"color", Family::Settings, {}},
        {"butt", Family::Settings, {u("\u2026")}},
        {"reset", Family::Settings, {u("\u21ba")}},
    };
}

QColor InkOf(Family family) {
    switch (family) {
    case Family::Notation:
        return QColor(24, 70, 150);
    case Family::Convert:
        return QColor(0, 110, 110);
    case Family::Misc:
        return QColor(120, 60, 20);
    case Family::Arith:
        return QColor(25, 25, 25);
    case Family::Math:
        return QColor(120, 20, 40);
    case Family::Trig:
        return QColor(90, 30, 130);
    case Family::Settings:
        return QColor(40, 40, 60);
    }
    // Reached only by a value outside the enumeration, as the switch names every family.
    return Qt::black;
}

// ---- Faces ----------------------------------------------------------------------------------------------

// The rounded face of a button in a state, filling the whole image.
void DrawFace(QPainter& p, const QRectF& r, State state) {
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    QColor border;
    switch (state) {
    case State::Normal:
        g.setColorAt(0, QColor(253, 253, 253));
        g.setColorAt(0.5, QColor(236, 238, 242));
        g.setColorAt(1, QColor(214, 218, 226));
        border = QColor(138, 146, 160);
        break;
    case State::Hover:
        g.setColorAt(0, QColor(250, 252, 255));
        g.setColorAt(0.5, QColor(222, 236, 252));
        g.setColorAt(1, QColor(196, 220, 248));
        border = QColor(60, 120, 200);
        break;
    case State::Pressed:
        // The gradient is turned round: darkest at the top and lighter towards the bottom, the
        // reverse of the other two states, so the face looks hollow.
        g.setColorAt(0, QColor(170, 190, 218));
        g.setColorAt(0.5, QColor(196, 212, 234));
        g.setColorAt(1, QColor(214, 226, 242));
        border = QColor(40, 80, 150);
        break;
    }
    // Half a unit inwards, because a pen of width 1 is centred on its path: the border then fills
    // the outermost pixels instead of lying half outside the image.
    const QRectF face = r.adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = std::min(r.width(), r.height()) * 0.18;
    p.setPen(QPen(border, 1));
    p.setBrush(g);
    p.drawRoundedRect(face, radius, radius);
    // A highlight under the top edge gives a raised look; the pressed face is sunken instead.
    p.setBrush(Qt::NoBrush);
    if (state == State::Pressed) {
        p.setPen(QPen(QColor(0, 0, 0, 40), 1));
        p.drawLine(QPointF(face.left() + radius, face.top() + 1.5),
                   QPointF(face.right() - radius, face.top() + 1.5));
    } else {
        p.setPen(QPen(QColor(255, 255, 255, 200), 1));
        p.drawLine(QPointF(face.left() + radius, face.top() + 1.5),
                   QPointF(face.right() - radius, face.top() + 1.5));
    }
}

// The offset of the symbol of a pressed face: one pixel right and down.
QPointF PressOffset(State state) {
    return state == State::Pressed ? QPointF(1, 1) : QPointF(0, 0);
}

QFont SymbolFont(qreal pixelSize, bool bold, bool condensed = false) {
    QFont font(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    // If the named family is missing, the hint makes Qt look for another sans serif font. Text
    // widths may then differ, and with them the sizes that FitChoice finds.
    font.setStyleHint(QFont::SansSerif);
    // The cast truncates, so callers pass whole sizes: PlaceSymbol rounds the small font's size
    // before it calls.
    font.setPixelSize(int(pixelSize));
    font.setBold(bold);
    if (condensed) font.setStretch(QFont::SemiCondensed);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The fonts a symbol may be drawn with, largest first: the plain bold face, then the condensed one. A single
// sign (+, the root) may be larger than a word.
struct Choice {
    int size;
    bool condensed;
};

// A sign is a single character that is neither letter nor number and stands alone. "+" and the
// bare root qualify; π is a letter, and the root with an index has text in preSup.
bool IsSign(const Symbol& s) {
    return s.main.size() == 1 && s.sup.isEmpty() && s.sub.isEmpty() && s.preSup.isEmpty() && !s.brackets &&
           !s.main.at(0).isLetterOrNumber();
}

// A sign gets the plain sizes 17 down to 10 and a word 12 down to 10; both then get the condensed
// sizes 11 down to 8. That makes 12 or 7 entries, so the list is never empty, and an index is
// valid only for the kind of symbol it was found for.
std::vector<Choice> Choices(const Symbol& s) {
    std::vector<Choice> choices;
    for (int size = IsSign(s) ? 17 : 12; size >= 10; --size)
        choices.push_back({size, false});
    for (int size = 11; size >= 8; --size)
        choices.push_back({size, true});
    return choices;
}

// Measures or draws a symbol with a font choice, centred in the rectangle; returns its width.
qreal PlaceSymbol(QPainter* p, const QRectF& r, const Symbol& s, const QColor& ink, const Choice& choice) {
    // FitChoice passes a null painter to measure, DrawSymbol a real one to draw. Both take the
    // same path up to the total width, so what was measured is what gets drawn.
    const QFont mainFont = SymbolFont(choice.size, true, choice.condensed);
    // Index text is 0.72 of the main size but at least 7: size 12 gives 9 (8.64 rounded), while
    // size 8 would give 6 and is held at 7.
    const QFont smallFont = SymbolFont(std::max(7.0, std::round(choice.size * 0.72)), true, choice.condensed);
    const QFontMetricsF mm(mainFont);
    const QFontMetricsF sm(smallFont);
    // The angle brackets are drawn as thin chevrons: the font's "<" is as wide as a digit pair.
    const qreal chevronW = std::max(3.0, std::round(choice.size * 0.32));
    // At size 12 a chevron is 4 wide (3.84 rounded), and each side takes 5.5 with its margins: 0.5
    // outside and 1 towards the text.
    const qreal openW = s.brackets ? chevronW + 1.5 : 0;
    const qreal closeW = s.brackets ? chevronW + 1.5 : 0;
    // The unit taken off lets the index overlap the start of the main text, so it sits close to
    // the root.
    const qreal preW = s.preSup.isEmpty() ? 0 : sm.horizontalAdvance(s.preSup) - 1;
    const qreal mainW = mm.horizontalAdvance(s.main);
    const qreal supW = s.sup.isEmpty() ? 0 : sm.horizontalAdvance(s.sup) + 0.5;
    const qreal subW = s.sub.isEmpty() ? 0 : sm.horizontalAdvance(s.sub) + 0.5;
    // Raised and lowered text start at the same place after the main text, so the wider of the two
    // counts, and x moves on by it once after both are drawn.
    const qreal total = openW + preW + mainW + std::max(supW, subW) + closeW;
    if (!p) return total;

    // Vertical centring goes by the height of what is drawn: a sign is centred with the x-height,
    // other text with the height of capitals.
    const qreal capHeight = IsSign(s) ? mm.xHeight() : mm.capHeight();
    const qreal raise = s.sub.isEmpty() ? 0 : 1.5; // a lowered index needs room below
    // The baseline and the left edge are rounded to whole units, so that text starts on pixel
    // boundaries and stays sharp.
    const qreal baseline = std::round(r.center().y() + capHeight / 2 - raise);
    qreal x = std::round(r.center().x() - total / 2);
    const QColor light = ink.lighter(115);
    // Draws one bracket between 85 % and 5 % of the capital height above the baseline. The opening
    // one has its tip on the left, the closing one on the right. Save and restore keep its pen out
    // of the text drawing.
    const auto chevron = [&](qreal left, bool opening) {
        const qreal top = baseline - mm.capHeight() * 0.85;
        const qreal bottom = baseline - mm.capHeight() * 0.05;
        const qreal tip = opening ? left : left + chevronW;
        const qreal back = opening ? left + chevronW : left;
        p->save();
        p->setRenderHint(QPainter::Antialiasing, true);
        p->setPen(QPen(light, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        p->drawPolyline(
            QPolygonF{QPointF(back, top), QPointF(tip, (top + bottom) / 2), QPointF(back, bottom)});
        p->restore();
    };
    if (s.brackets) {
        chevron(x + 0.5, true);
        x += openW;
    }
    p->setPen(ink);
    if (!s.preSup.isEmpty()) {
        p->setFont(smallFont);
        p->drawText(QPointF(x, std::round(baseline - capHeight * 0.45)), s.preSup);
        x += preW;
    }
    p->setFont(mainFont);
    p->drawText(QPointF(x, baseline), s.main);
    x += mainW;
    if (!s.sup.isEmpty()) {
        p->setFont(smallFont);
        p->drawText(QPointF(x + 0.5, std::round(baseline - capHeight * 0.55)), s.sup);
    }
    if (!s.sub.isEmpty()) {
        p->setFont(smallFont);
        p->drawText(QPointF(x + 0.5, std::round(baseline + sm.capHeight() * 0.45)), s.sub);
    }
    x += std::max(supW, subW);
    // Mirrors the opening side: 1 unit after the text, the chevron, then half a unit, which adds
    // up to closeW.
    if (s.brackets) chevron(x + 1, false);
    return total;
}

// The room a symbol has on a face of the given width.
qreal SymbolRoom(qreal faceWidth) {
    // A face 30 wide leaves 25 for the symbol, 2.5 on each side.
    return faceWidth - 5;
}

// The index into Choices() of the largest font with which the symbol fits the face.
size_t FitChoice(const Symbol& s, qreal faceWidth) {
    const std::vector<Choice> choices = Choices(s);
    for (size_t i = 0; i < choices.size(); ++i)
        if (PlaceSymbol(nullptr, {}, s, Qt::black, choices[i]) <= SymbolRoom(faceWidth)) return i;
    // No choice fits: the smallest condensed font is returned, and the symbol may run into the
    // margin.
    return choices.size() - 1;
}

// The size of the face of the group: the smallest of the largest fitting sizes of its members.
Choice GroupChoice(const FaceDef& def, const std::map<QString, FaceDef>& faces, qreal faceWidth) {
    const std::vector<Choice> choices = Choices(def.symbol);
    size_t index = FitChoice(def.symbol, faceWidth);
    Choice chosen = choices[index];
    if (*def.group) {
        for (const auto& [name, other] : faces) {
            // Compared as a string_view, so the letters decide and not the addresses of the
            // literals.
            if (std::string_view(other.group) != def.group) continue;
            // The index refers to the other symbol's own list: 0 means size 17 for a sign but 12
            // for a word. Each member is measured at this face's width, so members of a group on
            // faces of equal width arrive at the same font.
            const Choice c = Choices(other.symbol)[FitChoice(other.symbol, faceWidth)];
            // A condensed font is smaller than any plain one; otherwise the smaller size wins.
            if ((c.condensed && !chosen.condensed) ||
                (c.condensed == chosen.condensed && c.size < chosen.size))
                chosen = c;
        }
    }
    // With one member at plain 10 and another at condensed 11, the group takes condensed 11,
    // although its number is larger.
    return chosen;
}

void DrawSymbol(QPainter& p, const QRectF& r, const FaceDef& def, const std::map<QString, FaceDef>& faces) {
    p.setRenderHint(QPainter::TextAntialiasing, true);
    PlaceSymbol(&p, r, def.symbol, InkOf(def.family), GroupChoice(def, faces, r.width()));
}

// ---- Small drawn icons ---------------------------------------------------------------------------------

using Drawer = std::function<void(QPainter&, const QRectF&, State)>;

void Floppy(QPainter& p, const QRectF& r, const QColor& body) {
    // The shorter side gives a centred square, and the shapes are placed in fractions of it, so
    // the disk keeps its proportions in a rectangle of another size.
    const qreal s = std::min(r.width(), r.height());
    const QRectF b(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    QPainterPath path;
    path.moveTo(b.left(), b.top());
    path.lineTo(b.right() - s * 0.2, b.top());
    path.lineTo(b.right(), b.top() + s * 0.2);
    path.lineTo(b.right(), b.bottom());
    path.lineTo(b.left(), b.bottom());
    path.closeSubpath();
    p.setPen(QPen(body.darker(160), 1));
    p.setBrush(body);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 238, 245));
    p.drawRect(QRectF(b.left() + s * 0.22, b.top() + 0.5, s * 0.5, s * 0.32));
    p.setBrush(body.darker(140));
    p.drawRect(QRectF(b.left() + s * 0.52, b.top() + s * 0.06, s * 0.12, s * 0.2));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(b.left() + s * 0.16, b.top() + s * 0.52, s * 0.68, s * 0.42));
    p.setPen(QPen(QColor(150, 160, 180), 1));
    for (qreal y = b.top() + s * 0.64; y < b.bottom() - s * 0.1; y += s * 0.13)
        p.drawLine(QPointF(b.left() + s * 0.24, y), QPointF(b.right() - s * 0.24, y));
}

// A sheet with `lines` text lines; `bracket` marks them as a block.
void Sheet(QPainter& p, const QRectF& b, int lines, bool bracket, const QColor& lineColour) {
    p.setPen(QPen(QColor(110, 118, 135), 1));
    p.setBrush(QColor(255, 255, 255));
    QPainterPath page;
    const qreal fold = b.width() * 0.28;
    page.moveTo(b.left(), b.top());
    page.lineTo(b.right() - fold, b.top());
    page.lineTo(b.right(), b.top() + fold);
    page.lineTo(b.right(), b.bottom());
    page.lineTo(b.left(), b.bottom());
    page.closeSubpath();
    p.drawPath(page);
    p.setBrush(QColor(220, 224, 232));
    QPainterPath corner;
    corner.moveTo(b.right() - fold, b.top());
    corner.lineTo(b.right() - fold, b.top() + fold);
    corner.lineTo(b.right(), b.top() + fold);
    corner.closeSubpath();
    p.drawPath(corner);
    const qreal step = b.height() / 5.0;
    // A single line sits at 2.5 steps, the middle of the sheet. Several start at 1.6, so three
    // lines lie at 1.6, 2.6 and 3.6 fifths of the height.
    const qreal y0 = b.top() + step * (lines == 1 ? 2.5 : 1.6);
    p.setPen(QPen(lineColour, 1.6, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < lines; ++i) {
        const qreal y = y0 + i * step;
        p.drawLine(QPointF(b.left() + b.width() * 0.25, y), QPointF(b.right() - b.width() * 0.18, y));
    }
    if (bracket) {
        p.setPen(QPen(QColor(200, 60, 40), 1.3));
        // The mark reaches 1 unit beyond the first and the last line, so it still shows as a
        // stroke of 2 units when there is just one line.
        const qreal x = b.left() + b.width() * 0.13;
        p.drawLine(QPointF(x, y0 - 1), QPointF(x, y0 + (lines - 1) * step + 1));
    }
}

void Clipboard(QPainter& p, const QRectF& b) {
    p.setPen(QPen(QColor(110, 70, 30), 1));
    p.setBrush(QColor(196, 140, 80));
    p.drawRoundedRect(b, 1.5, 1.5);
    p.setBrush(QColor(150, 156, 170));
    p.setPen(QPen(QColor(80, 86, 100), 1));
    // The clip begins 1.5 units above the board, outside the given rectangle, so callers have to
    // leave room there.
    p.drawRoundedRect(QRectF(b.center().x() - b.width() * 0.22, b.top() - 1.5, b.width() * 0.44, 4), 1, 1);
}

void Magnifier(QPainter& p, const QRectF& b) {
    const qreal s = std::min(b.width(), b.height());
    // The lens moves up and left to make room for the handle. With s = 16 the handle ends 0.36 *
    // 16 = 5.76 from the middle in each direction, and half its pen width adds 1.28, which stays
    // within 8.
    const QPointF c(b.center().x() - s * 0.12, b.center().y() - s * 0.12);
    const qreal radius = s * 0.3;
    p.setPen(QPen(QColor(70, 60, 50), s * 0.16, Qt::SolidLine, Qt::RoundCap));
    // The handle goes first, so that the lens covers its rounded inner end.
    p.drawLine(c + QPointF(radius * 0.75, radius * 0.75), c + QPointF(s * 0.48, s * 0.48));
    QRadialGradient glass(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
    glass.setColorAt(0, QColor(255, 255, 255));
    glass.setColorAt(1, QColor(170, 210, 240));
    p.setBrush(glass);
    p.setPen(QPen(QColor(60, 80, 110), s * 0.09));
    p.drawEllipse(c, radius, radius);
}

// The base lies 0.3 w to one side of the centre and the tip 0.45 w to the other. The centre of
// gravity is then just 0.05 w off the middle, so the arrow looks centred whichever way it points.
void Arrow(QPainter& p, const QRectF& b, bool up, const QColor& ink) {
    const qreal w = b.width() * 0.7;
    const QPointF c = b.center();
    QPolygonF tri;
    if (up)
        tri << QPointF(c.x() - w / 2, c.y() + w * 0.3) << QPointF(c.x() + w / 2, c.y() + w * 0.3)
            << QPointF(c.x(), c.y() - w * 0.45);
    else
        tri << QPointF(c.x() - w / 2, c.y() - w * 0.3) << QPointF(c.x() + w / 2, c.y() - w * 0.3)
            << QPointF(c.x(), c.y() + w * 0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(tri);
}

// The line marker: a rounded dot in the given colour.
void MarkerDot(QPainter& p, const QRectF& r, const QColor& colour, State state) {
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor c = state == State::Hover     ? colour.lighter(125)
                     : state == State::Pressed ? colour.darker(125)
                                               : colour;
    // Pressing moves the dot by half a unit, half the shift of a button symbol. The margin of 2.5
    // leaves room for that and for the outline.
    const QRectF d = r.adjusted(2.5, 2.5, -2.5, -2.5).translated(PressOffset(state) * 0.5);
    QRadialGradient g(d.center() - QPointF(d.width() * 0.2, d.height() * 0.2), d.width() * 0.7);
    g.setColorAt(0, c.lighter(160));
    g.setColorAt(1, c);
    p.setPen(QPen(c.darker(170), 1));
    p.setBrush(g);
    p.drawEllipse(d);
}

void Background(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// The face of a picture button with a drawn content instead of a text symbol.
Drawer FaceWith(std::function<void(QPainter&, const QRectF&)> content) {
    // The content is captured by copy, so the drawer stays valid after this call. It inherits the
    // antialiasing that DrawFace switched on. The shift lies between save and restore, so the
    // content moves while the face stays in place.
    return [content](QPainter& p, const QRectF& r, State state) {
        DrawFace(p, r, state);
        p.save();
        p.translate(PressOffset(state));
        content(p, r);
        p.restore();
    };
}

QRectF Inner(const QRectF& r, qreal margin) {
    return r.adjusted(margin, margin, -margin, -margin);
}
QRectF Square(const QRectF& r, qreal size) {
    return QRectF(r.center().x() - size / 2, r.center().y() - size / 2, size, size);
}

// The keys are catalogue names. Drawers made with FaceWith put their content on a button face; the
// others paint the whole picture and, apart from the plain backgrounds, have to turn on
// antialiasing themselves, because Render does not.
std::map<QString, Drawer> IconTable() {
    std::map<QString, Drawer> t;
    const QColor blue(40, 90, 170);
    t["save_01"] =
        FaceWith([](QPainter& p, const QRectF& r) { Floppy(p, Inner(r, 5), QColor(50, 90, 160)); });
    t["save_set"] =
        FaceWith([](QPainter& p, const QRectF& r) { Floppy(p, Square(r, 13), QColor(50, 90, 160)); });
    t["cut_01"] = FaceWith([](QPainter& p, const QRectF& r) {
        Sheet(p, Inner(r, 5).adjusted(1, 0, -1, 0), 3, true, QColor(60, 70, 90));
    });
    // The same sheet as cut_01 with one line instead of three, which Sheet then puts in the
    // middle.
    t["cuts_01"] = FaceWith([](QPainter& p, const QRectF& r) {
        Sheet(p, Inner(r, 5).adjusted(1, 0, -1, 0), 1, true, QColor(60, 70, 90));
    });
    t["paste_01"] = FaceWith([](QPainter& p, const QRectF& r) {
        const QRectF b = Inner(r, 5);
        // The clipboard gives up 5 units on the right, and the sheet, drawn second, covers its
        // lower right part from 6 units in.
        Clipboard(p, b.adjusted(0, 1, -5, 0));
        Sheet(p, QRectF(b.left() + 6, b.top() + 6, b.width() - 6, b.height() - 6), 2, false,
              QColor(60, 70, 90));
    });
    t["cutb_01"] = FaceWith([](QPainter& p, const QRectF& r) {
        const QRectF b = Inner(r, 5);
        Clipboard(p, b.adjusted(1, 1, -1, 0));
        p.setPen(QPen(QColor(255, 255, 255), 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(b.left() + 4, b.center().y() + 1), QPointF(b.right() - 4, b.center().y() + 1));
    });
    t["cutsb_01"] = FaceWith([](QPainter& p, const QRectF& r) {
        const QRectF b = Inner(r, 5);
        Clipboard(p, b.adjusted(1, 1, -1, 0));
        p.setPen(QPen(QColor(255, 255, 255), 1.6, Qt::SolidLine, Qt::FlatCap));
        // Three strokes 4 units apart, at -3, 1 and 5 from the middle of b; cutb_01 has just the
        // middle one.
        for (int i = -1; i <= 1; ++i)
            p.drawLine(QPointF(b.left() + 4, b.center().y() + 1 + i * 4),
                       QPointF(b.right() - 4, b.center().y() + 1 + i * 4));
    });
    t["prim_01"] = FaceWith([](QPainter& p, const QRectF& r) {
        const QRectF b = Inner(r, 5);
        p.setPen(QPen(QColor(170, 150, 60), 1));
        p.setBrush(QColor(255, 236, 130));
        p.drawRect(b.adjusted(1, 1, -1, -1));
        p.setPen(QPen(QColor(150, 120, 40), 1.2));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(b.left() + 4, b.top() + 5 + i * 4),
                       QPointF(b.right() - 4, b.top() + 5 + i * 4));
        p.setPen(QPen(QColor(40, 40, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(b.right() - 1, b.top() + 3), QPointF(b.center().x(), b.bottom() - 2));
    });
    t["poisk01"] = FaceWith([](QPainter& p, const QRectF& r) { Magnifier(p, Inner(r, 4)); });
    t["poisk02"] = FaceWith([](QPainter& p, const QRectF& r) { Magnifier(p, Square(r, 16)); });
    t["color"] = FaceWith([](QPainter& p, const QRectF& r) {
        const QColor colours[] = {QColor(220, 50, 40), QColor(60, 170, 60), QColor(40, 90, 210),
                                  QColor(240, 200, 30)};
        const QRectF b = Square(r, 12);
        // i % 2 is the column and i / 2 the row, so the fourth colour goes to offset 6.5, 6.5.
        // There 6.5 + 5.5 = 12 reaches the edge of the square exactly.
        for (int i = 0; i < 4; ++i) {
            p.setPen(QPen(colours[i].darker(150), 1));
            p.setBrush(colours[i]);
            p.drawRect(QRectF(b.left() + (i % 2) * 6.5, b.top() + (i / 2) * 6.5, 5.5, 5.5));
        }
    });
    t["dop_up"] = FaceWith([blue](QPainter& p, const QRectF& r) { Arrow(p, r, true, blue); });
    t["dop_down"] = FaceWith([blue](QPainter& p, const QRectF& r) { Arrow(p, r, false, blue); });
    t["vvod"] = [](QPainter& p, const QRectF& r, State s) { MarkerDot(p, r, QColor(140, 146, 156), s); };
    t["vvod_metka"] = [](QPainter& p, const QRectF& r, State s) { MarkerDot(p, r, QColor(230, 130, 20), s); };
    t["vvodno"] = [](QPainter& p, const QRectF& r, State) {
        p.setRenderHint(QPainter::Antialiasing, true);
        const QRectF d = r.adjusted(2.5, 2.5, -2.5, -2.5);
        p.setPen(QPen(QColor(150, 150, 150), 1));
        p.setBrush(QColor(235, 235, 235));
        p.drawEllipse(d);
        p.setPen(QPen(QColor(200, 40, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(d.topLeft() + QPointF(2.5, 2.5), d.bottomRight() - QPointF(2.5, 2.5));
        p.drawLine(d.topRight() + QPointF(-2.5, 2.5), d.bottomLeft() + QPointF(2.5, -2.5));
    };
    // Makes the drawer for either box. The flag is copied into it, since the argument is gone by
    // the time Render calls the drawer.
    const auto check = [](bool ticked) {
        return [ticked](QPainter& p, const QRectF& r, State) {
            p.setRenderHint(QPainter::Antialiasing, true);
            const QRectF b = r.adjusted(0.5, 0.5, -0.5, -0.5);
            QLinearGradient g(b.topLeft(), b.bottomLeft());
            g.setColorAt(0, QColor(255, 255, 255));
            g.setColorAt(1, QColor(225, 229, 236));
            p.setPen(QPen(QColor(110, 120, 140), 1));
            p.setBrush(g);
            p.drawRoundedRect(b, 2, 2);
            if (ticked) {
                p.setPen(QPen(QColor(20, 130, 40), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.setBrush(Qt::NoBrush);
                QPolygonF tick;
                // Fixed units, not fractions of r: with half the pen width the tick reaches about
                // 12 across and 11 down, so a smaller picture would cut it off.
                tick << QPointF(3, 7.2) << QPointF(5.8, 10) << QPointF(11, 3.8);
                p.drawPolyline(tick);
            }
        };
    };
    t["yes_check"] = check(true);
    t["no_check"] = check(false);
    t["but_bar"] = [](QPainter& p, const QRectF& r, State) {
        Background(p, r, QColor(246, 247, 250), QColor(214, 219, 228));
        p.setPen(QColor(180, 186, 198));
        // Half a unit up, so that the line fills the last pixel row; on r.bottom() itself half of
        // it would fall outside.
        p.drawLine(QPointF(0, r.bottom() - 0.5), QPointF(r.right(), r.bottom() - 0.5));
    };
    t["xy_bar"] = [](QPainter& p, const QRectF& r, State) {
        Background(p, r, QColor(236, 239, 245), QColor(222, 226, 235));
    };
    t["bgr_fun"] = [](QPainter& p, const QRectF& r, State) {
        Background(p, r, QColor(244, 246, 250), QColor(222, 228, 238));
    };
    t["bgr_set"] = [](QPainter& p, const QRectF& r, State) {
        Background(p, r, QColor(246, 246, 242), QColor(226, 228, 222));
    };
    // Laid out for a 32 x 32 rectangle, where the tape is 18 x 22 units at 7, 5. The offsets are
    // absolute, so another size has to come from scaling the painter, as RenderIcon does. IconSvg
    // repeats these coordinates and colours as text, so a change here needs the same change there.
    t["main"] = [](QPainter& p, const QRectF& r, State) {
        p.setRenderHint(QPainter::Antialiasing, true);
        const QRectF b = r.adjusted(1, 1, -1, -1);
        QLinearGradient g(b.topLeft(), b.bottomLeft());
        g.setColorAt(0, QColor(70, 130, 210));
        g.setColorAt(1, QColor(30, 70, 150));
        p.setPen(QPen(QColor(20, 50, 110), 1));
        p.setBrush(g);
        p.drawRoundedRect(b, 5, 5);
        // A paper tape with three lines and a sum.
        const QRectF tape(b.left() + 6, b.top() + 4, b.width() - 12, b.height() - 8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(tape);
        p.setPen(QPen(QColor(80, 90, 110), 1.4, Qt::SolidLine, Qt::FlatCap));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(tape.left() + 7, tape.top() + 4 + i * 4.5),
                       QPointF(tape.right() - 3, tape.top() + 4 + i * 4.5));
        p.setPen(QPen(QColor(200, 40, 40), 1.4, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(tape.left() + 2, tape.top() + 16.5), QPointF(tape.right() - 2, tape.top() + 16.5));
        // The two strokes of a plus sign beside the first line: each is 3 units long, and on the
        // 32 x 32 picture they cross at 10.5, 9.
        p.drawLine(QPointF(tape.left() + 2, tape.top() + 4), QPointF(tape.left() + 5, tape.top() + 4));
        p.drawLine(QPointF(tape.left() + 3.5, tape.top() + 2.5),
                   QPointF(tape.left() + 3.5, tape.top() + 5.5));
        p.setPen(QPen(QColor(20, 20, 20), 1.8, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(tape.left() + 7, tape.top() + 20.5), QPointF(tape.right() - 3, tape.top() + 20.5));
    };
    return t;
}

QString StateName(const QString& base, State state) {
    switch (state) {
    case State::Normal:
        return base;
    case State::Pressed:
        // The length is passed along with the pointer, so the suffix needs no terminating zero.
        return base + QString::fromUtf8(zorvik::kPressedSuffix.data(), zorvik::kPressedSuffix.size());
    case State::Hover:
        return base + QString::fromUtf8(zorvik::kHoverSuffix.data(), zorvik::kHoverSuffix.size());
    }
    return base;
}

// A picture at `scale` times its size (2: the picture for screens of twice the density), drawn in the
// coordinates of its own size.
QImage Render(const zorvik::PictureEntry& entry, State state, const std::map<QString, FaceDef>& faces,
              const std::map<QString, Drawer>& icons, int scale = 1) {
    QImage image(entry.width * scale, entry.height * scale, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is cleared first. Whatever a drawer leaves out
    // stays transparent, such as the corners outside a rounded face.
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Scaling the painter rather than the finished image makes shapes and text come out anew at
    // double size. A 30 x 20 picture becomes 60 x 40 pixels while r stays 30 x 20.
    p.scale(scale, scale);
    const QString name = QString::fromUtf8(entry.name.data(), entry.name.size());
    const QRectF r(0, 0, entry.width, entry.height);
    // Icons come first: a name found in both tables, like save_set, gets its drawing and not the
    // empty symbol.
    if (auto icon = icons.find(name); icon != icons.end()) {
        icon->second(p, r, state);
    } else if (auto face = faces.find(name); face != faces.end()) {
        DrawFace(p, r, state);
        DrawSymbol(p, r.translated(PressOffset(state)), face->second, faces);
    } else {
        // A catalogue name without a drawing is reported but does not stop the run; the picture is
        // written as an empty face.
        std::fprintf(stderr, "no artwork for %s\n", qPrintable(name));
        DrawFace(p, r, state);
    }
    return image;
}

// The program icon at `size` pixels: the 32 x 32 drawing scaled.
QImage RenderIcon(const Drawer& main, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Size 16 draws at a factor of 0.5 and size 256 at 8, each from the shapes themselves and not
    // from a resized picture.
    p.scale(size / 32.0, size / 32.0);
    main(p, QRectF(0, 0, 32, 32), State::Normal);
    return image;
}

// The same drawing as scalable vector graphics, in the coordinates of the 32 x 32 picture.
QString IconSvg() {
    // The raw string needs its svg delimiter because the text contains a closing parenthesis
    // followed by a quote, after url(#body, which would end a plain one. The colours are those of
    // the "main" drawer: #4682d2 is 70, 130, 210.
    return QStringLiteral(R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <defs>
    <linearGradient id="body" x1="0" y1="1" x2="0" y2="31" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#4682d2"/>
      <stop offset="1" stop-color="#1e4696"/>
    </linearGradient>
  </defs>
  <rect x="1" y="1" width="30" height="30" rx="5" ry="5" fill="url(#body)" stroke="#14326e" stroke-width="1"/>
  <rect x="7" y="5" width="18" height="22" fill="#ffffff"/>
  <g stroke="#505a6e" stroke-width="1.4" stroke-linecap="butt">
    <line x1="14" y1="9" x2="22" y2="9"/>
    <line x1="14" y1="13.5" x2="22" y2="13.5"/>
    <line x1="14" y1="18" x2="22" y2="18"/>
  </g>
  <g stroke="#c82828" stroke-width="1.4" stroke-linecap="butt">
    <line x1="9" y1="21.5" x2="23" y2="21.5"/>
    <line x1="9" y1="9" x2="12" y2="9"/>
    <line x1="10.5" y1="7.5" x2="10.5" y2="10.5"/>
  </g>
  <line x1="14" y1="25.5" x2="22" y2="25.5" stroke="#141414" stroke-width="1.8" stroke-linecap="butt"/>
</svg>
)svg");
}

bool WriteIcons(const QDir& resources, const Drawer& main) {
    if (!resources.mkpath(QStringLiteral("icons"))) return false;
    // Ends at the first size that cannot be saved; sizes already written stay on disk.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString file = resources.filePath(QStringLiteral("icons/zorvik-%1.png").arg(size));
        if (!RenderIcon(main, size).save(file, "PNG")) return false;
    }
    QFile svg(resources.filePath(QStringLiteral("icons/zorvik.svg")));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    svg.write(IconSvg().toUtf8());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before the application object, which picks its platform plugin when it is
    // constructed. The offscreen one needs no display, and a value already set in the environment
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Counted after the application is constructed, because Qt removes the options it recognises
    // from argc and argv. The exit code is 2 for a wrong call and 1 for a folder or file that
    // cannot be written.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s RESOURCES_FOLDER [CONTACT_SHEET.png]\n", argv[0]);
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    if (!resources.mkpath(QStringLiteral("pictures"))) {
        std::fprintf(stderr, "cannot create %s/pictures\n", argv[1]);
        return 1;
    }

    // The faces are collected before the first one is drawn, since sizing one face of a group
    // looks at the others.
    std::map<QString, FaceDef> faces;
    for (const FaceDef& def : FaceTable())
        faces[QString::fromUtf8(def.name)] = def;
    const std::map<QString, Drawer> icons = IconTable();

    struct Rendered {
        QString name;
        QImage image;
    };
    // Kept for the contact sheet: one inner vector per catalogue entry, with the normal state at
    // its front.
    std::vector<std::vector<Rendered>> rows;
    for (const zorvik::PictureEntry& entry : zorvik::PictureCatalogue()) {
        std::vector<Rendered> row;
        const QString base = QString::fromUtf8(entry.name.data(), entry.name.size());
        const std::vector<State> states =
            entry.threeStates ? std::vector<State>{State::Normal, State::Hover, State::Pressed}
                              : std::vector<State>{State::Normal};
        for (State state : states) {
            Rendered r{StateName(base, state), Render(entry, state, faces, icons)};
            const QString file =
                resources.filePath(QStringLiteral("pictures/") + r.name + QStringLiteral(".png"));
            const QString file2x =
                resources.filePath(QStringLiteral("pictures/") + r.name + QStringLiteral("@2x.png"));
            // The double-size picture is rendered afresh and tried only after the normal one is
            // saved. A failure ends the run and leaves the files written so far in place.
            if (!r.image.save(file, "PNG") || !Render(entry, state, faces, icons, 2).save(file2x, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
            row.push_back(std::move(r));
        }
        rows.push_back(std::move(row));
    }

    // The resource files, in catalogue order: the pictures at their size, and those of dense screens apart
    // (the program reads the first at every start and pages in none of the second on an ordinary screen).
    for (const char* suffix : {"", "@2x"}) {
        const QString qrcName =
            *suffix ? QStringLiteral("pictures_hidpi.qrc") : QStringLiteral("pictures.qrc");
        QFile qrc(resources.filePath(qrcName));
        if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(qrc.fileName()));
            return 1;
        }
        // Declared after the file, so it is destroyed first and flushes its buffer while the file
        // is still open.
        QTextStream out(&qrc);
        out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/pictures\">\n";
        // The alias leaves out the folder. Without it the prefix and the path would combine to
        // /pictures/pictures/NAME.png.
        for (const std::string& name : zorvik::AllPictureNames())
            out << "    <file alias=\"" << QString::fromStdString(name) << suffix << ".png\">pictures/"
                << QString::fromStdString(name) << suffix << ".png</file>\n";
        out << "</qresource>\n</RCC>\n";
    }

    // at() throws when there is no "main" entry; operator[] is not available on a const map.
    if (!WriteIcons(resources, icons.at(QStringLiteral("main")))) {
        std::fprintf(stderr, "cannot write the program icons in %s/icons\n", argv[1]);
        return 1;
    }

    // The contact sheet: every picture at its size and magnified three times, grouped by base name.
    if (argc >= 3) {
        const int zoom = 3;
        const int columns = 4;
        // Three states of a picture 32 wide at zoom 3 with gaps of 8, plus 110 to spare: 3 * 104 +
        // 110 = 422 per cell.
        const int cellW = 3 * (32 * zoom + 8) + 110;
        int height = 10;
        std::vector<int> rowHeights;
        // A first pass finds the height of each band of four cells, since the image must be
        // created at full height before anything is drawn. A 30 x 20 picture needs 20 * 3 + 20 +
        // 26 = 106.
        for (size_t i = 0; i < rows.size(); i += columns) {
            int h = 0;
            for (size_t j = i; j < std::min(rows.size(), i + columns); ++j)
                h = std::max(h, std::min(rows[j].front().image.height(), 40) * zoom +
                                    rows[j].front().image.height() + 26);
            rowHeights.push_back(h);
            height += h;
        }
        QImage sheet(columns * cellW + 10, height + 10, QImage::Format_ARGB32);
        sheet.fill(QColor(250, 250, 250));
        QPainter p(&sheet);
        p.setFont(SymbolFont(11, false));
        int y = 10;
        for (size_t i = 0, band = 0; i < rows.size(); i += columns, ++band) {
            for (size_t j = i; j < std::min(rows.size(), i + columns); ++j) {
                int x = 10 + int(j - i) * cellW;
                p.setPen(Qt::black);
                p.drawText(QPointF(x, y + 11), rows[j].front().name);
                int px = x;
                for (const Rendered& r : rows[j]) {
                    // Capped at 100 x 40 before zooming. A larger picture is not cropped:
                    // drawImage fits the whole of it into the rectangle, at most 300 x 120, so its
                    // proportions may change.
                    const QSize big = r.image.size().boundedTo(QSize(100, 40)) * zoom;
                    p.drawImage(QRectF(px, y + 16, big.width(), big.height()), r.image);
                    // The natural size goes 2 units below the magnified one. For a 30 x 20 picture
                    // it ends at 16 + 60 + 2 + 20 = 98, which leaves 8 of the band's 106 free.
                    p.drawImage(QPointF(px, y + 16 + big.height() + 2), r.image);
                    px += big.width() + 8;
                }
            }
            y += rowHeights[band];
        }
        // The painter has to finish before the image it draws on is saved.
        p.end();
        if (!sheet.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
