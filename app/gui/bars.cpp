// The tool bar, the two argument bars, their controls and the calculation label.
#include "app/gui/app_windows.h"
#include "app/gui/main_window.h"
#include "config/core/settings.h"
#include "sheet/core/menu_commands.h"
#include "sheet/core/sheet.h"
#include "ui/common/button_cus.h"
#include "ui/common/fonts.h"
#include "ui/common/panel_but.h"
#include "ui/common/picture_set.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace {

// The tool bar's buttons: picture, hint key and object name, in the order of ToolButton.
struct ToolButtonEntry {
    const char* picture;
    const char* hint;
    const char* name;
};
const ToolButtonEntry kToolButtons[kToolButtonCount] = {
    {"im\\save_01.png", "savebut_hint", "SaveButton"}, {"im\\cut_01.png", "cutbut_hint", "CutButton"},
    {"im\\cuts_01.png", "cutsbut_hint", "CutsButton"}, {"im\\paste_01.png", "pastebut_hint", "PasteButton"},
    {"im\\cutb_01.png", "cutbbut_hint", "CutbButton"}, {"im\\cutsb_01.png", "cutsbbut_hint", "CutsbButton"},
    {"im\\prim_01.png", "primbut_hint", "PrimButton"}, {"im\\poisk01.png", "poiskbut_hint", "PoiskButton"},
};

const QColor kFieldGrey(164, 164, 164);
const QColor kLabelBackground(240, 240, 240); // the light grey of a dialog

// Lets only the digits 0-9 through; every other typed character, Backspace included, is discarded.
class DigitsOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            if (key->key() != Qt::Key_Delete && !text.isEmpty() &&
                !(text.size() == 1 && text[0] >= '0' && text[0] <= '9'))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// A picture that reports clicks (the rounding switch).
class ClickPicture : public QLabel {
public:
    ClickPicture(QWidget* parent, std::function<void()> onClick)
        : QLabel(parent), onClick_(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick_)
            onClick_();
    }

private:
    std::function<void()> onClick_;
};

QLabel* BarLabel(QWidget* bar, const char* name, const char* text, const QRect& bounds, int points) {
    auto* label = new QLabel(QString::fromUtf8(text), bar);
    label->setObjectName(name);
    label->setFont(UiFont(points, true));
    // A text wider than its bounds is set a point or two smaller, and the label grows to the text's
    // width, so no character is cut. Widths grow with the size, so the first size tried is the one the
    // measured width points at: each size tried loads a font of its own.
    const int room = bounds.width() + 1;
    const int width = label->fontMetrics().horizontalAdvance(label->text());
    if (width > room) {
        int p = std::clamp(points * room / width, points - 2, points - 1);
        label->setFont(UiFont(p, true));
        while (p > points - 2 && label->fontMetrics().horizontalAdvance(label->text()) > room)
            label->setFont(UiFont(--p, true));
    }
    QRect r = bounds;
    r.setWidth(std::max(bounds.width(), label->fontMetrics().horizontalAdvance(label->text()) + 1));
    label->setGeometry(r);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setProperty("givenWidth", bounds.width());
    return label;
}

QLineEdit* BarField(QWidget* bar, const QString& name, const QString& text, int maxLength,
                    const QRect& bounds, int points, const QString& hint) {
    auto* edit = new QLineEdit(text, bar);
    edit->setObjectName(name);
    edit->setFrame(false);
    edit->setMaxLength(maxLength);
    edit->setFont(UiFont(points));
    edit->setGeometry(bounds);
    edit->setTextMargins(0, 0, 0, 0);
    edit->setContentsMargins(0, 0, 0, 0);
    // The field's background is fixed, so is its text: no style or palette makes it unreadable.
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, kFieldGrey);
    pal.setColor(QPalette::Text, Qt::black);
    edit->setPalette(pal);
    edit->setToolTip(hint);
    return edit;
}

// A digits field keeps its bounds and takes a smaller font when its longest text would not fit: at 10 points
// the first digit of a percentage of 100 was scrolled out of sight.
void FitDigits(QLineEdit* edit) {
    const int room = edit->width() - edit->textMargins().left() - edit->textMargins().right() - 4;
    auto widest = [edit](const QFont& font) {
        const QFontMetrics metrics(font);
        int w = 0;
        for (char d = '0'; d <= '9'; ++d)
            w = std::max(w, metrics.horizontalAdvance(QString(edit->maxLength(), QChar(d))));
        return w;
    };
    QFont font = edit->font();
    const int width = widest(font);
    if (width <= room || width <= 0) return;
    // Text widths grow with the size, so the size that fits follows from one measurement; each further size
    // loads a font of its own, so the loop below only mends the rounding. No smaller than 6 points (8 pixels)
    // and never more than 5 points (10 pixels) below the field's own size.
    const double ratio = static_cast<double>(room) / width;
    if (font.pointSizeF() > 0) {
        if (font.pointSizeF() <= 6) return;
        const double smallest = std::max(6.0, font.pointSizeF() - 5.0);
        double size = std::max(smallest, std::floor(font.pointSizeF() * ratio * 2.0) / 2.0);
        font.setPointSizeF(size);
        while (size > smallest && widest(font) > room)
            font.setPointSizeF(size = std::max(smallest, size - 0.5));
    } else {
        if (font.pixelSize() <= 8) return;
        const int smallest = std::max(8, font.pixelSize() - 10);
        int size = std::max(smallest, static_cast<int>(std::floor(font.pixelSize() * ratio)));
        font.setPixelSize(size);
        while (size > smallest && widest(font) > room)
            font.setPixelSize(size = std::max(smallest, size - 1));
    }
    edit->setFont(font);
}

QComboBox* BarChoice(QWidget* bar, const QString& name, const QRect& bounds, const QString& hint) {
    auto* combo = new QComboBox(bar);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->setFont(UiFont(8));
    combo->setGeometry(bounds);
    combo->setToolTip(hint);
    combo->setStyleSheet("QComboBox { padding: 0px 0px 0px 2px; }");
    return combo;
}

// The bounds right of a control, from the control's own width (for a label: the width it was given).
QRect RightOf(const QWidget* w, int gap, int top, int width, int height) {
    const int ownWidth = w->property("givenWidth").isValid() ? w->property("givenWidth").toInt() : w->width();
    return QRect(w->x() + ownWidth + gap, top, width, height);
}

} // namespace

QStringList TForm1::StartupPictures() {
    QStringList paths = {"im\\but_bar.png",    "im\\xy_bar.png",       "im\\vvod.png",
                         "im\\vvod_p.png",     "im\\vvod_s.png",       "im\\vvodno.png",
                         "im\\vvod_metka.png", "im\\vvod_metka_p.png", "im\\vvod_metka_s.png",
                         "im\\yes_check.png",  "im\\no_check.png"};
    for (const ToolButtonEntry& button : kToolButtons)
        paths << button.picture << StatePicturePath(button.picture, "_s")
              << StatePicturePath(button.picture, "_p");
    for (const char* button : {"im\\dop_up.png", "im\\dop_down.png"})
        paths << button << StatePicturePath(button, "_s") << StatePicturePath(button, "_p");
    paths << "im\\main.ico"; // the icon is wanted when the window is shown
    return paths;
}

void TForm1::BuildBars() {
    QWidget* client = centralWidget();
    const int width = client->width();

    // The bars and the pictures the lines and the marks switch use.
    ToolBar = new CPanelBut(client);
    ToolBar->setObjectName("ToolBar");
    SetupPicturePanel(ToolBar, client, 0, 0, width, layout_.toolBarHeight, "im\\but_bar.png",
                      windows_.Pictures());
    ArgumentBar = new CPanelBut(client);
    ArgumentBar->setObjectName("ArgumentBar");
    SetupPicturePanel(ArgumentBar, client, 0, layout_.toolBarHeight - 3, width, 27, "im\\xy_bar.png",
                      windows_.Pictures());
    ModeBar = new CPanelBut(client);
    ModeBar->setObjectName("ModeBar");
    SetupPicturePanel(ModeBar, client, 0, layout_.toolBarHeight - 3, width, 27, "im\\xy_bar.png",
                      windows_.Pictures());

    markPictures_.counted = windows_.Pictures().Load("im\\vvod.png");
    windows_.Pictures().Load("im\\vvod_p.png");
    windows_.Pictures().Load("im\\vvod_s.png");
    markPictures_.excluded = windows_.Pictures().Load("im\\vvodno.png");
    markPictures_.linked = windows_.Pictures().Load("im\\vvod_metka.png");
    windows_.Pictures().Load("im\\vvod_metka_p.png");
    windows_.Pictures().Load("im\\vvod_metka_s.png");
    yesCheck_ = windows_.Pictures().Load("im\\yes_check.png");
    noCheck_ = windows_.Pictures().Load("im\\no_check.png");

    // The calculation label, the tool bar's buttons, the argument bars' controls.
    CalcLabel = new QLabel(Text("soob_lb_nload"), client);
    CalcLabel->setObjectName("CalcLabel");
    CalcLabel->setFont(UiFont(8, true));
    // Its dark red text is fixed, so is the light background under it (a dark style would make it
    // unreadable).
    QPalette pal = CalcLabel->palette();
    pal.setColor(QPalette::WindowText, QColor(120, 22, 20));
    pal.setColor(QPalette::Window, kLabelBackground);
    CalcLabel->setPalette(pal);
    CalcLabel->setAutoFillBackground(true);

    for (int i = 0; i < kToolButtonCount; ++i) {
        ToolButtons[i] = new ButG(ToolBar);
        ToolButtons[i]->setObjectName(kToolButtons[i].name);
        SetupPictureButton(ToolButtons[i], ToolBar, 4 + 29 * i, 2, 25, 25, kToolButtons[i].picture,
                           windows_.Pictures(), &windows_.Buttons());
        ToolButtons[i]->setToolTip(Text(kToolButtons[i].hint));
    }

    BuildArgumentBar();
    // The mode bar starts hidden: its controls are made once the event loop runs, or when it is shown.
    zorvik::ArgumentFields& args = session_.sheet.Args;
    args.dateMode = 0;
    args.trigMode = 0;
    args.dataSeparator = session_.settings.razd_data;
    QTimer::singleShot(0, this, [this] { BuildModeBar(); });
    ModeBar->hide();
    ArgumentBar->show();
}

void TForm1::BuildArgumentBar() {
    CPanelBut* bar = ArgumentBar;
    auto* digitsOnly = new DigitsOnlyFilter(this);

    QLabel* x = BarLabel(bar, "XLabel", "x-", QRect(4, 2, 16, 14), 10);
    PowerXEdit = BarField(bar, "PowerXEdit", "2", 2, RightOf(x, 0, x->y(), 20, 16), 10, Text("x_St_hint"));
    FitDigits(PowerXEdit);
    PowerXEdit->installEventFilter(digitsOnly);
    QLabel* y = BarLabel(bar, "YLabel", "y-", RightOf(PowerXEdit, 4, PowerXEdit->y(), 16, 14), 10);
    PowerYEdit = BarField(bar, "PowerYEdit", "2", 2, RightOf(y, 0, y->y(), 20, 16), 10, Text("x_St_hint"));
    FitDigits(PowerYEdit);
    PowerYEdit->installEventFilter(digitsOnly);
    QLabel* point =
        BarLabel(bar, "PointLabel", ".0", RightOf(PowerYEdit, 8, PowerYEdit->y() + 1, 11, 16), 10);

    RoundSwitch = new ClickPicture(bar, [this] { ToggleRoundSwitch(); });
    RoundSwitch->setObjectName("RoundSwitch");
    RoundSwitch->setGeometry(RightOf(point, 1, PowerYEdit->y() + 3, 14, 14));
    RoundSwitch->setScaledContents(true);
    RoundSwitch->setPixmap(noCheck_);
    RoundSwitch->setProperty("state", "no");
    RoundSwitch->setToolTip(Text("yes_round_hint"));

    RoundDigitsEdit = BarField(bar, "RoundDigitsEdit", "2", 16, RightOf(RoundSwitch, 2, y->y(), 20, 16), 10,
                               Text("num_round_hint"));
    QLabel* percent =
        BarLabel(bar, "PercentLabel", "%-", RightOf(RoundDigitsEdit, 4, RoundDigitsEdit->y(), 11, 16), 10);
    PercentEdit = BarField(bar, "PercentEdit", "10", 3, RightOf(percent, 4, percent->y() - 1, 20, 16), 10,
                           Text("proc_St_hint"));
    FitDigits(PercentEdit);

    MarksButton = new ButG(bar);
    MarksButton->setObjectName("MarksButton");
    SetupPictureButton(MarksButton, bar, PercentEdit->x() + PercentEdit->width() + 4, 2, 15, 16,
                       "im\\vvod.png", windows_.Pictures(), &windows_.Buttons());
    MarksButton->setToolTip(Text("metkabut_hint"));

    BarsUpButton = new ButG(bar);
    BarsUpButton->setObjectName("BarsUpButton");
    SetupPictureButton(BarsUpButton, bar, bar->width() - 12, 2, 10, 20, "im\\dop_up.png", windows_.Pictures(),
                       &windows_.Buttons());
    BarsUpButton->setToolTip(Text("dopbut_hint"));

    zorvik::ArgumentFields& args = session_.sheet.Args;
    args.x = "2";
    args.y = "2";
    args.roundDigits = "2";
    args.percent = "10";
    connect(PowerXEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { session_.sheet.Args.x = t.toStdString(); });
    connect(PowerYEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { session_.sheet.Args.y = t.toStdString(); });
    connect(RoundDigitsEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { session_.sheet.Args.roundDigits = t.toStdString(); });
    connect(PercentEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { session_.sheet.Args.percent = t.toStdString(); });
}

void TForm1::BuildModeBar() {
    if (DaysChoice) return;
    CPanelBut* bar = ModeBar;
    QLabel* d = BarLabel(bar, "DaysLabel", "D-", QRect(bar->x() + 2, PercentEdit->y(), 11, 16), 10);
    DaysChoice = BarChoice(bar, "DaysChoice", RightOf(d, 6, d->y() - 1, 40, 16), Text("days_hint"));
    for (std::size_t i = 0; i < zorvik::kDateModeItems.size(); ++i)
        DaysChoice->addItem(Text(("days_item" + std::to_string(i)).c_str()));
    DaysChoice->setCurrentIndex(0);
    QLabel* t = BarLabel(bar, "TrigLabel", "T-", RightOf(DaysChoice, 4, d->y(), 11, 16), 10);
    TrigChoice = BarChoice(bar, "TrigChoice", RightOf(t, 6, t->y() - 1, 40, 12), Text("trig_hint"));
    for (std::string_view item : zorvik::kTrigModeItems)
        TrigChoice->addItem(QString::fromUtf8(item.data(), static_cast<int>(item.size())));
    TrigChoice->setCurrentIndex(0);
    QLabel* rd = BarLabel(bar, "SeparatorLabel", "RD-", RightOf(TrigChoice, 3, t->y(), 16, 14), 10);
    DataSeparatorEdit =
        BarField(bar, "DataSeparatorEdit", QString::fromStdString(session_.settings.razd_data), 12,
                 RightOf(rd, 9, rd->y() + 2, 30, 16), 10, Text("razd_data_hint"));

    BarsDownButton = new ButG(bar);
    BarsDownButton->setObjectName("BarsDownButton");
    SetupPictureButton(BarsDownButton, bar, bar->width() - 12, 2, 10, 21, "im\\dop_down.png",
                       windows_.Pictures(), &windows_.Buttons());
    BarsDownButton->setToolTip(Text("dopbut_hint"));

    connect(DaysChoice, &QComboBox::currentIndexChanged, this,
            [this](int i) { session_.sheet.Args.dateMode = i; });
    connect(TrigChoice, &QComboBox::currentIndexChanged, this,
            [this](int i) { session_.sheet.Args.trigMode = i; });
}

void TForm1::ToggleRoundSwitch() {
    session_.sheet.Args.roundDigits = RoundDigitsEdit->text().toStdString();
    zorvik::ClickRoundSwitch(session_);
    RefreshView();
}

void TForm1::ShowModeBar(bool show) {
    if (show) BuildModeBar();
    ArgumentBar->setVisible(!show);
    ModeBar->setVisible(show);
}
