/*
 * Lists the sheet lines that match a text and scrolls to the one whose entry is clicked. RunSearch
 * copies the values and notes into a plain list, has state_ filled from it and builds one label
 * per result, so ResultLabels and state_.results share their indexes. ClickResult marks the entry,
 * gets the line from its caption and moves the sheet's range, the line area and an existing notes
 * window together.
 */
#include "windows/ui/search_window.h"

#include "config/core/lang.h"
#include "config/core/settings.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"
#include "ui/common/button_cus.h"
#include "ui/common/colours.h"
#include "ui/common/fonts.h"
#include "ui/common/main_view.h"
#include "ui/common/picture_set.h"
#include "ui/common/placement.h"
#include "windows/ui/notes_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

// Non-null from construction to destruction, also while the window is hidden.
TForm6* Form6 = nullptr;

TPanelPoisk::TPanelPoisk(QWidget* parent) : QScrollArea(parent), entries_(new QWidget) {
    setWidget(entries_);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(22);
    verticalScrollBar()->setPageStep(10);
    verticalScrollBar()->setTracking(true);
    entries_->resize(180, 225);
}

void SearchResultLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release outside the label gives no click, so the user can still back out by dragging away.
    if (rect().contains(event->position().toPoint())) emit clicked();
}

TForm6::TForm6(MainView& main)
    : QWidget(&main.Window(), Qt::Window | Qt::MSWindowsFixedSizeDialogHint), main_(main),
      buttons_(main.Buttons()) {
    Form6 = this;
    zorvik::Session& s = main_.Session();
    setWindowTitle(QString::fromStdString(s.texts.Get("tform6_cap")));
    setWindowIcon(QIcon(main_.Pictures().Load("im\\main.ico")));
    const QRect frame = main_.Window().frameGeometry();
    move(frame.left() - 215, frame.top());
    KeepInsideWorkArea(this);
    setFixedSize(200, 305);

    setFont(UiFont(8));

    const QString columnSecond = QString::fromStdString(s.texts.Get("poisk_col_lb2"));
    // Two forms of one caption: the string with character 13 is kept for measuring, while the
    // label gets a line feed, at which it breaks the text.
    const QString columnCaption =
        QString::fromStdString(s.texts.Get("poisk_col_lb1")) + QChar(13) + columnSecond;
    ColumnLabel = new QLabel(QString(columnCaption).replace(QChar(13), QChar('\n')), this);
    const QFontMetrics metrics(font());
    ColumnLabel->setGeometry(5, 5, std::max(30, metrics.horizontalAdvance(columnSecond) + 4), 25);
    // The list stands after the caption measured as one string.
    const int w = metrics.horizontalAdvance(columnCaption);
    ColumnChoice = new QComboBox(this);
    // The second bound keeps the list inside the window: at a width of 200 it is 58, so a caption
    // measuring 120 gives 58 instead of 85.
    ColumnChoice->setGeometry(std::min(5 + w - 40, width() - 2 - 140), 5 + 5, 140, 25);
    ColumnChoice->addItem(QString::fromStdString(s.texts.Get("poisk_col_calc")));
    ColumnChoice->addItem(QString::fromStdString(s.texts.Get("poisk_col_prim")));
    // Set before the handler is connected, so building the window doesn't run it.
    ColumnChoice->setCurrentIndex(state_.column);
    connect(ColumnChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index == state_.column) return;
        // The entries belong to the column they were found in, so they go before the column
        // changes. Choosing the same column again keeps them.
        ClearResults();
        state_.column = index;
    });

    // From here the rows follow: the text label at 35, the edit field at 50, the panel at 75.
    const int textTop = 5 + 25 + 5;
    TextLabel = new QLabel(QString::fromStdString(s.texts.Get("poisk_text_lb")), this);
    TextLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TextLabel->setGeometry(5, textTop, std::max(30, metrics.horizontalAdvance(TextLabel->text()) + 4), 25);
    SearchEdit = new QLineEdit(this);
    SearchEdit->setGeometry(5, textTop + 25 - 10, 150, 25);
    SearchButton = new ButG(this);
    SetupPictureButton(SearchButton, this, 5 + 150 + 5, SearchEdit->y(), 30, 20, "im\\poisk02.png",
                       main_.Pictures(), &buttons_);
    buttons_.SetCommand(SearchButton, [this] { RunSearch(); });
    // Enter in the text searches, as the button does.
    connect(SearchEdit, &QLineEdit::returnPressed, this, [this] { RunSearch(); });

    Panel = new TPanelPoisk(this);
    Panel->setGeometry(1, textTop + 25 + 15, width() - 2, 220);
    Panel->show();
    show();
}

TForm6::~TForm6() {
    // The dispatcher lives longer than this window, and the command captures this, so it must be
    // taken out here.
    buttons_.RemoveCommand(SearchButton);
    if (Form6 == this) Form6 = nullptr;
}

// Labels are deleted at once, not later, so this must not be called from a label's own clicked
// signal. Labels and state_ are emptied together to keep their indexes matching.
void TForm6::ClearResults() {
    for (SearchResultLabel* label : ResultLabels)
        delete label;
    ResultLabels.clear();
    zorvik::ClearResults(state_);
    Panel->Entries()->resize(Panel->viewport()->width(), 225);
}

void TForm6::RunSearch() {
    const std::string needle = SearchEdit->text().toStdString();
    // An empty text leaves the earlier results standing.
    if (needle.empty()) return;
    ClearResults();
    const zorvik::Sheet& sheet = main_.Session().sheet;
    std::vector<zorvik::SearchLine> lines(sheet.InputLines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const zorvik::listRec& line = sheet.InputLines.Peek(i);
        lines[i].value = line.ValueEdit.text;
        // A line without a note field hands over no note text.
        if (line.HasNoteEdit) lines[i].note = line.NoteText;
    }
    zorvik::RunSearch(state_, lines, needle);
    for (int k = 0; k < static_cast<int>(state_.results.size()); ++k) {
        const zorvik::SearchEntry& entry = state_.results[k];
        auto* label = new SearchResultLabel(QString::fromStdString(entry.caption), Panel->Entries());
        label->setGeometry(entry.left, entry.top, entry.width, entry.height);
        label->setAutoFillBackground(true);
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &SearchResultLabel::clicked, this, [this, k] { ClickResult(k); });
        label->show();
        ResultLabels.push_back(label);
    }
    // The last entry's top plus 22 gives the height, but never less than 225: a last top of 46
    // gives 225, one of 244 gives 266.
    const int bottom = state_.results.empty() ? 0 : state_.results.back().top + 20 + 2;
    Panel->Entries()->resize(Panel->viewport()->width(), std::max(225, bottom));
}

void TForm6::ClickResult(int k) {
    if (k < 0 || k >= static_cast<int>(ResultLabels.size())) return;
    zorvik::Session& s = main_.Session();
    auto paint = [&s](QLabel* label, zorvik::Colour colour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, ToQColor(colour));
        palette.setColor(QPalette::WindowText, Qt::black); // the background is fixed, so is the text
        label->setPalette(palette);
    };
    // The earlier entry is repainted first, so clicking the selected entry again still ends in the
    // selection colour.
    const int previous = zorvik::SelectResult(state_, k);
    if (previous >= 0 && previous < static_cast<int>(ResultLabels.size()))
        paint(ResultLabels[previous], s.settings.color_norm_vvod);
    paint(ResultLabels[k], s.settings.color_sel_vvod);

    // The line is read from the label's caption, so the caption's form must stay one that
    // SearchEntryLine can parse. A negative result leaves the entry marked without scrolling.
    const int j = zorvik::SearchEntryLine(ResultLabels[k]->text().toStdString());
    if (j < 0) return;
    zorvik::Sheet& sheet = s.sheet;
    zorvik::VisibleRange range{sheet.FirstVisibleLine, sheet.LastVisibleLine};
    // The shift in lines; 0 means no scrolling is needed. With a shift of 3 and a row pitch of 30,
    // the position grows by 90.
    const int d = zorvik::ScrollToResult(j, range);
    if (d == 0) return;
    sheet.FirstVisibleLine = static_cast<std::uint16_t>(range.first);
    sheet.LastVisibleLine = static_cast<std::uint16_t>(range.last);
    const bool hasLineArea = main_.LineAreaSize().isValid();
    const int position = (hasLineArea ? main_.LineAreaScrollPosition() : sheet.ScrollPosition) +
                         d * main_.LayoutQuantities().rowPitch;
    if (hasLineArea) main_.SetLineAreaScrollPosition(position);
    // Read back from the line area, so that the sheet and the notes panel get the position it
    // really took.
    sheet.ScrollPosition = hasLineArea ? main_.LineAreaScrollPosition() : position;
    // SetPosition doesn't run the panel's scroll handling, so the range stored above stays as it
    // is.
    if (Form2) Form2->Panel->SetPosition(sheet.ScrollPosition);
}

// Accepting the event only hides the window, so its text and results are still there when it is
// shown again.
void TForm6::closeEvent(QCloseEvent* event) {
    if (PanelWasVisible && ShowPanelAgain) ShowPanelAgain();
    event->accept();
}

TForm6* OpenSearchWindow(MainView& main) {
    if (!Form6) {
        // The constructor stores the window in Form6 and shows it; the main window owns it as its
        // parent.
        new TForm6(main);
    } else {
        Form6->show();
    }
    return Form6;
}
