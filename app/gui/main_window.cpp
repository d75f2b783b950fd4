#include "app/gui/main_window.h"

#include "app/gui/app_windows.h"
#include "app/gui/qt_host.h"
#include "app/gui/recovery_keeper.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "sheet/core/lines.h"
#include "sheet/core/sheet.h"
#include "sheet/ui/panel_edit.h"
#include "ui/common/button_cus.h"
#include "ui/common/fonts.h"
#include "ui/common/language_setup.h"
#include "ui/common/panel_but.h"
#include "ui/common/picture_set.h"
#include "ui/common/placement.h"
#include "ui/common/settings_location.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace {

// Round to the nearest integer, halves to even.
int RoundHalfEven(double value) {
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(saved);
    return static_cast<int>(r);
}

} // namespace

TForm1::TForm1(AppWindows& windows, zorvik::Session& session, const QString& programFolder)
    : QMainWindow(nullptr), windows_(windows), session_(session), programFolder_(programFolder) {
    // The settings, then the language file they name.
    zorvik::LoadSettings(session_.settings, SettingsReadFolder(programFolder).toStdString(), session_.host,
                         session_.texts);
    LoadProgramLanguage(session_, programFolder);
    // The Qt host's questions speak the language just read.
    if (auto* host = dynamic_cast<QtHost*>(&session_.host)) host->SetTexts(&session_.texts);

    // The window itself: fixed size, caption from the texts.
    setObjectName("Form1");
    setWindowTitle(Text("main_caption"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    // The icon, and the desktop entry it belongs to (zorvik.desktop), so the desktop shows the window
    // with the entry's name and icon.
    setWindowIcon(ProgramIcon(windows_.Pictures()));
    QGuiApplication::setDesktopFileName(QStringLiteral("zorvik"));

    // The Qt host's boxes belong to this window; the core's requests to focus a line or open a window
    // come here, and what it asks of the other windows goes to their hooks.
    windows_.SetMain(this);
    if (auto* host = dynamic_cast<QtHost*>(&session_.host)) {
        host->SetParentWindow(this);
        host->SetWindowHooks(&windows_.Hooks());
        host->SetPictures(&windows_.Pictures());
        host->SetFocusLineHandler([this](int line) { FocusLine(line); });
        host->SetOpenWindowHandler([this](zorvik::WindowId id) { OpenWindow(id); });
    }

    // The lines in sight: as many as the settings ask for, from the first.
    layout_.numView = session_.settings.num_view;
    session_.sheet.FirstVisibleLine = 0;
    session_.sheet.LastVisibleLine = static_cast<std::uint16_t>(layout_.numView - 1);

    // The message window is created by the message window's own module (see CreateMessageWindow). It
    // starts hidden, so it is made once the event loop runs; a message shown before then makes it at once.
    QTimer::singleShot(0, this, [this] { CreateMessageWindow(this, &windows_.Pictures()); });

    // Screen metrics.
    QScreen* screen = QGuiApplication::primaryScreen();
    const int workHeight = screen ? screen->availableGeometry().height() : 768;
    const int screenWidth = screen ? screen->geometry().width() : 1024;

    // The main menu and its height.
    menuBar()->setObjectName("MainMenu");
    menuBar()->setNativeMenuBar(false);
    menuBar()->setFont(UiFont(9));
    menuBar()->addMenu(Text("mnu_oper"))->setObjectName("mnu_oper");
    menuBar()->addMenu(Text("mnu_help"))->setObjectName("mnu_help");
    layout_.menuHeight = menuBar()->sizeHint().height();

    // Scaling, then the size.
    if (session_.settings.yes_mash) ScaleLayout(layout_, session_.settings.edit_up);
    const int width = layout_.baseWidth;
    const int height = layout_.ContentHeight() + 5;

    // Centred on the screen horizontally and in the work area vertically.
    setFixedSize(width, height);
    const int outerHeight = frameGeometry().height();
    move(RoundHalfEven(screenWidth * 0.5 - width * 0.5), RoundHalfEven(workHeight * 0.5 - outerHeight * 0.5));
    KeepInsideWorkArea(this);

    // The font of the window's controls, and the client area under the menu.
    setFont(UiFont(10));

    auto* client = new QWidget(this);
    client->setObjectName("Client");
    setCentralWidget(client);
    client->setFixedSize(width, height - layout_.menuHeight);

    // The notation menu, the main menu's items, the bars and their controls.
    BuildNotationMenu();
    BuildMainMenu();
    AcceptFileDrops();
    BuildBars();

    // The line area and its lines.
    SetupLineArea();

    // Line 001 is the current line and has the focus. The window is shown with the rows in sight; the
    // rows below them are made as soon as the event loop runs.
    session_.sheet.CurLineIndex = 0;
    rowsWaiting_ = true;
    RefreshView();
    QTimer::singleShot(0, this, [this] { CompleteRows(); });
    if (!rows_.empty()) {
        setFocusProxy(rows_[0]->ValueEdit);
        rows_[0]->ValueEdit->setFocus();
    }

    windows_.Buttons().SetReceiver([this](ButG* button, Qt::MouseButton) { DispatchButtonClick(button); });

    // The other windows open through the program's registry.
    windows_.RegisterProgramWindows();

    // The unsaved calculation's recovery file, and the question about one a run before left.
    StartRecovery(*this);
}

TForm1::~TForm1() {
    windows_.Buttons().SetReceiver({});
    if (windows_.Main() == this) windows_.SetMain(nullptr);
    if (auto* host = dynamic_cast<QtHost*>(&session_.host)) {
        host->SetWindowHooks(nullptr);
        host->SetPictures(nullptr);
        host->SetFocusLineHandler({});
        host->SetOpenWindowHandler({});
        host->SetParentWindow(nullptr);
    }
}

QString TForm1::Text(const char* key) const {
    return QString::fromStdString(session_.texts.Get(key));
}

void TForm1::SetupLineArea() {
    LineArea = new CPanelEdit(centralWidget());
    const int top = ModeBar->y() + ModeBar->height();
    LineArea->setGeometry(0, top, centralWidget()->width(), layout_.rowPitch * layout_.numView + 2);
    LineArea->verticalScrollBar()->setSingleStep(layout_.rowPitch);
    LineArea->OnVScroll = [this] {
        // The notes link: a linked notes area takes the line area's scroll position.
        if (LineArea->LinkedArea)
            LineArea->LinkedArea->verticalScrollBar()->setValue(LineArea->ScrollPosition());
        else if (windows_.Hooks().notesFollowScroll)
            windows_.Hooks().notesFollowScroll(LineArea->ScrollPosition());
    };
    LineArea->OnScrollFollow = [this](zorvik::ScrollCode code, int position) {
        session_.sheet.ScrollPosition = LineArea->ScrollPosition();
        shownScroll_ = session_.sheet.ScrollPosition;
        zorvik::FollowScroll(session_, code, position);
    };

    zorvik::Sheet& sheet = session_.sheet;
    zorvik::ApplyLineStyle(session_);
    sheet.Style.rowHeight = layout_.rowHeight;
    sheet.Style.areaWidth = LineArea->width();
    sheet.Style.scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, LineArea);
    zorvik::SetupLines(session_);
    LineArea->show();

    // The calculation label takes the strip between the line area and the window's bottom edge: at
    // (4, height - 25) it would lie under the last rows and be cut off by the window's edge.
    const int labelTop = LineArea->y() + LineArea->height();
    const int labelHeight = std::max(8, centralWidget()->height() - labelTop);
    QFont labelFont = CalcLabel->font();
    labelFont.setPixelSize(std::max(7, labelHeight - 1));
    CalcLabel->setFont(labelFont);
    // As wide as the window allows: the caption names the calculation file.
    CalcLabel->setGeometry(4, labelTop, std::max(140, centralWidget()->width() - 8), labelHeight);
    CalcLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TForm1::SyncRows() {
    const zorvik::Sheet& sheet = session_.sheet;
    const std::size_t count = sheet.InputLines.size();
    // While rows wait, those down to the line below the last one in sight (shown in part) are made.
    const std::size_t made = rowsWaiting_ ? std::min<std::size_t>(count, sheet.LastVisibleLine + 2u) : count;
    for (std::size_t i = rows_.size(); i < made; ++i) {
        auto row =
            std::make_unique<LineRow>(static_cast<std::uint16_t>(i), LineArea->Lines(), this, &markPictures_);
        row->Apply(sheet.InputLines.Peek(i));
        row->NumberLabel->show();
        row->OpLabel->show();
        row->ValueEdit->show();
        rows_.push_back(std::move(row));
    }
    if (count > 0) {
        const zorvik::listRec& last = sheet.InputLines.Peek(count - 1);
        LineArea->SetContentHeight(last.NumberLabel.top + last.NumberLabel.height);
    }
}

void TForm1::CompleteRows() {
    if (!rowsWaiting_) return;
    rowsWaiting_ = false;
    SyncRows();
}

void TForm1::RefreshView() {
    zorvik::Sheet& sheet = session_.sheet;
    windows_.RunRefreshHooksBefore(*this);
    SyncRows();
    for (std::uint16_t i : sheet.TakeChangedLines())
        if (i < rows_.size()) rows_[i]->Apply(sheet.InputLines.Peek(i));

    const QString label = QString::fromStdString(sheet.CalcLabel.empty() ? session_.texts.Get("soob_lb_nload")
                                                                         : sheet.CalcLabel);
    if (CalcLabel && CalcLabel->text() != label) {
        CalcLabel->setText(label);
        CalcLabel->setToolTip(label);
    }
    if (RoundSwitch) {
        const bool on = sheet.Notations.RoundSwitch;
        const QString hint = on ? "yes" : "no";
        if (RoundSwitch->property("state").toString() != hint) {
            RoundSwitch->setProperty("state", hint);
            RoundSwitch->setPixmap(on ? yesCheck_ : noCheck_);
            RoundSwitch->setToolTip(hint);
        }
    }
    if (RoundDigitsEdit) {
        const QString digits = QString::fromStdString(sheet.Args.roundDigits);
        if (RoundDigitsEdit->text() != digits) RoundDigitsEdit->setText(digits);
    }
    if (LineArea && sheet.ScrollPosition != shownScroll_) {
        shownScroll_ = sheet.ScrollPosition;
        LineArea->SetScrollPosition(sheet.ScrollPosition);
    }
    windows_.RunRefreshHooksAfter(*this);
}

void TForm1::FocusLine(int line) {
    if (line < 0) return;
    if (static_cast<std::size_t>(line) >= rows_.size()) CompleteRows();
    if (static_cast<std::size_t>(line) >= rows_.size()) return;
    RefreshView();
    ValueField* field = rows_[line]->ValueEdit;
    setFocusProxy(field);
    // The keys typed next go to this field: the main window becomes active again when another window of
    // the program (the function panel after one of its buttons) took the activation; a modal box keeps it.
    if (isVisible() && QApplication::activeWindow() != this && !QApplication::activeModalWidget()) {
        activateWindow();
    }
    if (!field->hasFocus()) field->setFocus(Qt::OtherFocusReason);
}

void TForm1::OpenWindow(zorvik::WindowId window) {
    windows_.Open(window, *this);
}

QSize TForm1::LineAreaSize() const {
    return LineArea ? LineArea->size() : QSize();
}

int TForm1::BarsHeight() const {
    const int menu = menuBar() ? menuBar()->height() : 0;
    const int toolBar = ToolBar ? ToolBar->height() : 0;
    const int argumentBar = ArgumentBar ? ArgumentBar->height() : 0;
    return menu + toolBar + argumentBar;
}

int TForm1::LineAreaScrollPosition() const {
    return LineArea ? LineArea->ScrollPosition() : session_.sheet.ScrollPosition;
}

void TForm1::SetLineAreaScrollPosition(int position) {
    if (LineArea) LineArea->SetScrollPosition(position);
}

void TForm1::LinkScrollArea(QScrollArea* area) {
    if (LineArea) LineArea->LinkedArea = area;
}

ButtonDispatcher& TForm1::Buttons() {
    return windows_.Buttons();
}

PictureSet& TForm1::Pictures() {
    return windows_.Pictures();
}

// ---- The close question

void TForm1::closeEvent(QCloseEvent* event) {
    zorvik::Sheet& sheet = session_.sheet;
    if (!sheet.AnyModified()) {
        event->accept();
        return;
    }
    const zorvik::Answer answer = session_.host.Ask(
        session_.texts.Get("soob_close"), zorvik::QuestionButtons::YesNoCancel, zorvik::Answer::Cancel);
    switch (answer) {
    case zorvik::Answer::Yes:
        // Closing after a save that did not complete (cancelled dialog, unwritable file) would lose the
        // calculation: the window stays open then.
        if (!SaveCalculationCommand(false)) {
            event->ignore();
            return;
        }
        event->accept();
        return;
    case zorvik::Answer::No:
        event->accept();
        return;
    case zorvik::Answer::Cancel:
        break;
    }
    event->ignore();
}
