/*
 * Builds one window of picture buttons and keeps it for reuse: closing it only hides it, and the
 * global Form3 points to it until it is destroyed. The constructor sizes and places the window,
 * then BuildPanel turns the lists from ComputePanelLayout into labels, lines and buttons on the
 * pages. A hidden panel must be shown before MarkTarget, which otherwise returns without touching
 * the mark.
 */
#include "panel/func_panel.h"

#include "config/core/lang.h"
#include "config/core/settings.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"
#include "ui/common/button_cus.h"
#include "ui/common/fonts.h"
#include "ui/common/main_view.h"
#include "ui/common/panel_but.h"
#include "ui/common/picture_set.h"
#include "ui/common/placement.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>

#include <algorithm>

TForm3* Form3 = nullptr;

namespace {

QString Q(std::string_view text) {
    // The view need not end in a zero byte, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

} // namespace

TForm3::TForm3(MainView& main)
    : QWidget(&main.Window(), Qt::Window | Qt::MSWindowsFixedSizeDialogHint), main_(main) {
    // OpenFunctionPanel drops the result of new and reads Form3 instead, so it must be set here.
    Form3 = this;
    zorvik::Session& s = main_.Session();
    setWindowTitle(Q(s.texts.Get("tform3_cap")));
    setWindowIcon(QIcon(main_.Pictures().Load("im\\main.ico")));
    setFont(UiFont(8));
    const bool tabs = s.settings.func_tabsheet;
    setFixedSize(PanelWidth, zorvik::PanelWindowHeight(tabs));
    PlaceBesideMain();
    PageControl = new QTabWidget(this);
    PageControl->setGeometry(1, 1, width() - 2, height() - 2);
    BuildPanel();
    show();
}

TForm3::~TForm3() {
    // The main window, as parent, deletes the panel with itself; a cleared Form3 tells the
    // functions below that none is left.
    if (Form3 == this) Form3 = nullptr;
}

void TForm3::PlaceBesideMain() {
    const QRect frame = main_.Window().frameGeometry();
    const QSize lineArea = main_.LineAreaSize();
    // Without a valid line area the whole frame width is taken and FrameWidth becomes 0; a frame
    // of 800 with a line area of 780 gives 20.
    const int lineAreaWidth = lineArea.isValid() ? lineArea.width() : frame.width();
    FrameWidth = frame.width() - lineAreaWidth;
    const auto rect = zorvik::PanelWindowRect(frame.left(), frame.top(), frame.width(), lineAreaWidth,
                                              main_.Session().settings.func_tabsheet);
    move(rect.left, rect.top);
    KeepInsideWorkArea(this);
}

QWidget* TForm3::AddPage(const QString& caption, int pageHeight, const QString& picture) {
    // The page starts without a parent; addTab hands it to the tab control, and Pages only refers
    // to it.
    auto* page = new QWidget;
    PageControl->addTab(page, caption);
    auto* background = new QLabel(page);
    background->setPixmap(main_.Pictures().Load(picture));
    SetTextOnPictureColour(page);
    background->setScaledContents(true);
    background->setAttribute(Qt::WA_TransparentForMouseEvents);
    background->setGeometry(0, 0, PageControl->width() + 2, pageHeight);
    background->lower();
    Pages.push_back(page);
    return page;
}

void TForm3::BuildPanel() {
    const zorvik::Session& s = main_.Session();
    const bool tabs = s.settings.func_tabsheet;
    const zorvik::PanelLayout layout = zorvik::ComputePanelLayout(tabs, width());
    if (tabs) {
        AddPage(Q(s.texts.Get("fun_page0")), zorvik::kPanelPageHeight, "im\\bgr_fun.png");
        AddPage(Q(s.texts.Get("fun_page1")), zorvik::kPanelPageHeight, "im\\bgr_fun.png");
    } else {
        // The tab control exists in this layout too, but without pages, so the panel is raised
        // over it.
        SinglePanel = new CPanelBut(this);
        SetupPicturePanel(SinglePanel, this, 0, 0, width(), height(), "im\\bgr_fun.png", main_.Pictures());
        SinglePanel->raise();
        Pages.push_back(SinglePanel);
    }
    // Page numbers are limited to the last page: with two tabs page 1 is Pages[1], with the single
    // panel it becomes Pages[0]. Pages must not be empty, or size() - 1 would wrap around.
    auto pageOf = [this](int page) { return Pages[std::min<size_t>(page, Pages.size() - 1)]; };

    // Moving the top up by 2 and adding 4 to the height keeps a title's centre: top 20, height 16
    // become 18 and 20, both centred on 28.
    for (const auto& title : layout.titles) {
        auto* label =
            new QLabel(Q(s.texts.Get(zorvik::PanelGroups()[title.group].titleKey)), pageOf(title.page));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        // The title's own width is 50 or 70; the text is allowed to run on over the page.
        label->setGeometry(title.rect.left, title.rect.top - 2, std::max(title.rect.width, 250),
                           title.rect.height + 4);
        GroupTitles.push_back(label);
    }
    for (const auto& separator : layout.separators) {
        auto* line = new QFrame(pageOf(separator.page));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(separator.rect.left, separator.rect.top, separator.rect.width,
                          separator.rect.height);
        Separators.push_back(line);
    }
    for (const auto& place : layout.buttons) {
        const zorvik::PanelButtonSpec& spec = zorvik::PanelButtonTable()[place.button];
        auto* button = new ButG(pageOf(place.page));
        SetupPictureButton(button, pageOf(place.page), place.rect.left, place.rect.top, place.rect.width,
                           place.rect.height, Q(zorvik::PanelPicturePath(spec)), main_.Pictures(),
                           &main_.Buttons());
        button->setToolTip(Q(s.texts.Get(spec.hintKey)));
        button->OpCode = std::string(spec.opCode);
        Buttons.push_back(button);
    }
}

void TForm3::MarkTarget() {
    if (!isVisible()) return;
    zorvik::MarkPanelTarget(main_.Session(), mark_);
}

void TForm3::Unmark() {
    zorvik::UnmarkPanelTarget(main_.Session(), mark_);
}

void TForm3::closeEvent(QCloseEvent* event) {
    // The mark goes first, so that RefreshView runs on a session without it.
    Unmark();
    hide();
    main_.RefreshView();
    event->accept();
}

TForm3* OpenFunctionPanel(MainView& main) {
    if (!Form3) {
        new TForm3(main);
    } else if (!Form3->isVisible()) {
        Form3->show();
    }
    // Done on every call, since the main window may have moved while the panel was hidden.
    Form3->PlaceBesideMain();
    Form3->MarkTarget();
    main.RefreshView();
    return Form3;
}

void ShowFunctionPanelAgain() {
    if (!Form3) return;
    Form3->show();
    Form3->MarkTarget();
}

bool IsPanelButton(const ButG* button) {
    return Form3 && std::find(Form3->Buttons.begin(), Form3->Buttons.end(), button) != Form3->Buttons.end();
}
