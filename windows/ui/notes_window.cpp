/*
 * Shows one note field per sheet line and keeps the notes area and the sheet's line area at the
 * same scroll position. Bar movements made by the user reach Message, where the follower settles
 * the visible range and the position, and SyncLineArea passes the outcome to the sheet and the
 * main view. Positions coming from elsewhere enter through SetPosition, which silences the bar's
 * handlers so that the two areas don't drive each other in a circle. Typed text goes straight into
 * the sheet's lines, and leaving a field closes an undo step.
 */
#include "windows/ui/notes_window.h"

#include "config/core/lang.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"
#include "sheet/core/undo.h"
#include "ui/common/main_view.h"
#include "ui/common/picture_set.h"
#include "ui/common/placement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

// Set by the constructor and cleared by the destructor. A hidden window still counts as existing,
// so non-null doesn't mean visible.
TForm2* Form2 = nullptr;

namespace {

zorvik::VisibleRange RangeOf(const zorvik::Sheet& sheet) {
    return {sheet.FirstVisibleLine, sheet.LastVisibleLine};
}

// Negative ends are raised to 0 before the cast to 16 bits, where -1 would turn into 65535: a
// range of -1 to 8 is stored as 0 to 8.
void StoreRange(zorvik::Sheet& sheet, const zorvik::VisibleRange& range) {
    sheet.FirstVisibleLine = static_cast<std::uint16_t>(range.first < 0 ? 0 : range.first);
    sheet.LastVisibleLine = static_cast<std::uint16_t>(range.last < 0 ? 0 : range.last);
}

} // namespace

TPanelPrim::TPanelPrim(QWidget* parent, MainView& main)
    : QScrollArea(parent), main_(main), rows_(new QWidget) {
    setWidget(rows_);
    // The rows widget keeps the size AddNoteRow gives it, and the bar takes its range from that
    // size.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    QScrollBar* bar = verticalScrollBar();
    bar->setTracking(true);
    // The bar emits this signal before its value changes. Line and page steps are therefore only
    // remembered in pending_ and reported from valueChanged, once the new value stands.
    connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) {
        if (moving_) return;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
        case QAbstractSlider::SliderSingleStepSub:
        case QAbstractSlider::SliderPageStepAdd:
        case QAbstractSlider::SliderPageStepSub:
            pending_ = action;
            break;
        case QAbstractSlider::SliderMove:
            // While dragging, value() is still the old one, so the slider position is passed. If
            // the follower accepts it, the valueChanged that comes next brings the line area to
            // the new value.
            Message(zorvik::ScrollMessage::ThumbTrack, bar->sliderPosition());
            break;
        default:
            Message(zorvik::ScrollMessage::Other, bar->sliderPosition());
            break;
        }
    });
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        if (moving_) return;
        if (pending_ < 0) {
            // Dragged with the thumb (or moved with the line area): the sheet follows.
            SyncLineArea();
            return;
        }
        const int action = pending_;
        // Cleared before the message is handled, so that a later drag isn't mistaken for this
        // step.
        pending_ = -1;
        if (action == QAbstractSlider::SliderSingleStepAdd)
            Message(zorvik::ScrollMessage::LineDown, value);
        else if (action == QAbstractSlider::SliderSingleStepSub)
            Message(zorvik::ScrollMessage::LineUp, value);
        else
            Message(zorvik::ScrollMessage::Other, value);
    });
    connect(bar, &QScrollBar::sliderReleased, this,
            [this, bar] { Message(zorvik::ScrollMessage::EndScroll, bar->value()); });
}

// setValue emits valueChanged before it returns, so moving_ has to be set around the call;
// otherwise the handlers would treat the move as the user's and pass it back to the line area.
void TPanelPrim::SetPosition(int position) {
    moving_ = true;
    verticalScrollBar()->setValue(position);
    moving_ = false;
}

int TPanelPrim::Position() const {
    return verticalScrollBar()->value();
}

// Runs one scroll message: the follower may change the range and may answer with another position
// than the one asked for. The bar is corrected before SyncLineArea, which reads the position from
// the bar.
void TPanelPrim::Message(zorvik::ScrollMessage code, int position) {
    zorvik::Sheet& sheet = main_.Session().sheet;
    zorvik::VisibleRange range = RangeOf(sheet);
    const int after = follower_.OnScroll(code, position, static_cast<int>(sheet.InputLines.size()), range,
                                         main_.LayoutQuantities().rowPitch);
    StoreRange(sheet, range);
    if (after != position) SetPosition(after);
    SyncLineArea();
}

// Uses the bar's own value, not a requested one, because the bar limits positions to its range.
void TPanelPrim::SyncLineArea() {
    zorvik::Sheet& sheet = main_.Session().sheet;
    sheet.ScrollPosition = Position();
    main_.SetLineAreaScrollPosition(Position());
}

void TPanelPrim::wheelEvent(QWheelEvent* event) {
    // A wheel notch scrolls by one line, as the line buttons of the scroll bar do.
    wheelRemainder_ += event->angleDelta().y();
    // Small deltas of fine wheels and touchpads add up until they make a notch of 120. Two events
    // of 80 give 160: one step up, and 40 stays for the next event. triggerAction takes the same
    // path as a click on a line button.
    while (wheelRemainder_ >= 120 || wheelRemainder_ <= -120) {
        const bool up = wheelRemainder_ > 0;
        wheelRemainder_ += up ? -120 : 120;
        verticalScrollBar()->triggerAction(up ? QAbstractSlider::SliderSingleStepSub
                                              : QAbstractSlider::SliderSingleStepAdd);
    }
    event->accept();
}

// The order matters: FrameWidth must be known before PlaceBesideMain, and the fixed size before
// Metrics, which reads the window's width.
TForm2::TForm2(MainView& main)
    : QWidget(&main.Window(), Qt::Window | Qt::MSWindowsFixedSizeDialogHint), main_(main) {
    Form2 = this;
    zorvik::Session& s = main_.Session();
    setWindowTitle(QString::fromStdString(s.texts.Get("tform2_cap")));
    setWindowIcon(QIcon(main_.Pictures().Load("im\\main.ico")));
    const QSize lineArea = main_.LineAreaSize();
    const int mainWidth = main_.Window().frameGeometry().width();
    // What the main window is wider than its line area. Without a valid line area this is the
    // whole width of the main window, and the height falls back to 400.
    FrameWidth = mainWidth - (lineArea.isValid() ? lineArea.width() : 0);
    const int areaHeight = lineArea.isValid() ? lineArea.height() : 400;
    setFixedSize(mainWidth, areaHeight + 4);
    PlaceBesideMain();

    Panel = new TPanelPrim(this, main_);
    Panel->setGeometry(0, 0, width(), height());
    Panel->verticalScrollBar()->setSingleStep(main_.LayoutQuantities().rowPitch);
    rows_ = zorvik::NoteRows(Metrics());
    BuildNoteRows(1);
    Panel->show();
    show();
}

TForm2::~TForm2() {
    if (Form2 == this) Form2 = nullptr;
    // The note fields lose the focus as they are destroyed with the window: what they signal then must not
    // reach the window's part that is gone.
    for (QLineEdit* edit : NoteEdits)
        if (edit) QObject::disconnect(edit, nullptr, this, nullptr);
}

// The first line's number label stands for all rows. On an empty sheet the number fields keep
// their defaults.
zorvik::NoteRowMetrics TForm2::Metrics() const {
    zorvik::NoteRowMetrics m;
    const zorvik::Sheet& sheet = main_.Session().sheet;
    if (!sheet.InputLines.empty()) {
        const auto& number = sheet.InputLines.Peek(0).NumberLabel;
        m.numberLeft = number.left;
        m.numberWidth = number.width;
        m.numberHeight = number.height;
    }
    m.rowHeight = main_.LayoutQuantities().rowHeight;
    m.rowPitch = main_.LayoutQuantities().rowPitch;
    m.panelWidth = width();
    return m;
}

void TForm2::PlaceBesideMain() {
    const QRect frame = main_.Window().frameGeometry();
    // With a frame at 100, 600 wide, and a FrameWidth of 20, the window goes to x = 740.
    move(frame.left() + frame.width() + 2 * FrameWidth, frame.top() + main_.BarsHeight());
    KeepInsideWorkArea(this);
}

// May run again for a line that already has its field: the field is reused and only moved, while
// the number label is made anew. Indexes outside the sheet are ignored.
void TForm2::AddNoteRow(int lineIndex) {
    zorvik::Sheet& sheet = main_.Session().sheet;
    if (lineIndex < 0 || lineIndex >= static_cast<int>(sheet.InputLines.size())) return;
    if (static_cast<int>(NoteEdits.size()) <= lineIndex) NoteEdits.resize(lineIndex + 1, nullptr);
    // A reference into the vector, so it must be taken after the resize, which can move the
    // elements.
    QLineEdit*& edit = NoteEdits[lineIndex];
    if (!edit) {
        edit = new QLineEdit(Panel->Rows());
        edit->installEventFilter(this);
        zorvik::listRec& line = sheet.InputLines[lineIndex];
        // The search window looks at a line's note only when this flag is set.
        line.HasNoteEdit = true;
        edit->setText(QString::fromStdString(line.NoteText));
        // textEdited is emitted for typing, not for setText, so filling a field from the model
        // doesn't mark the note as modified. The line is looked up by index on each edit instead
        // of holding a reference to it.
        connect(edit, &QLineEdit::textEdited, this, [this, lineIndex](const QString& text) {
            zorvik::listRec& l = main_.Session().sheet.InputLines[lineIndex];
            l.NoteText = text.toStdString();
            l.NoteModified = true;
        });
        // A note is one step of the undo history once its field is left (by a key, see eventFilter, or by the
        // focus going elsewhere).
        connect(edit, &QLineEdit::editingFinished, this, [this] { zorvik::CompleteChange(main_.Session()); });
    }
    const zorvik::NoteRowPlace& place = rows_.AddNoteRow(lineIndex);
    auto* number = new QLabel(QString::fromStdString(sheet.InputLines.Peek(lineIndex).NumberLabel.caption),
                              Panel->Rows());
    number->setGeometry(place.numberLeft, place.numberTop, place.numberWidth, place.numberHeight);
    number->setAlignment(Qt::AlignCenter);
    number->show();
    edit->setGeometry(place.editLeft, place.editTop, place.editWidth, place.editHeight);
    QFont font = edit->font();
    // The font is 2 pixels smaller than the given height, 14 becoming 12; heights up to 4 use 8,
    // which keeps the pixel size positive.
    font.setPixelSize(place.editFontHeight > 4 ? place.editFontHeight - 2 : 8);
    edit->setFont(font);
    edit->show();
    NoteNumbers.push_back(number);
    Panel->Rows()->resize(width(), rows_.runningY());
}

// Lays the rows out again from the top. Note fields survive with their text and connections;
// number labels are replaced. With firstNumber 3 and five lines, the indexes 2, 3 and 4 get rows.
void TForm2::BuildNoteRows(int firstNumber) {
    for (QLabel* label : NoteNumbers)
        label->deleteLater();
    NoteNumbers.clear();
    rows_ = zorvik::NoteRows(Metrics());
    const int count = static_cast<int>(main_.Session().sheet.InputLines.size());
    for (int number = firstNumber < 1 ? 1 : firstNumber; number <= count; ++number)
        AddNoteRow(number - 1);
}

// Fields are written only when their text differs, since setText would move the caret and drop the
// field's own undo history. Lines without a field yet get their row at the end, continuing the
// running y.
void TForm2::SyncFromModel() {
    const zorvik::Sheet& sheet = main_.Session().sheet;
    for (int i = 0; i < static_cast<int>(NoteEdits.size()) && i < static_cast<int>(sheet.InputLines.size());
         ++i) {
        QLineEdit* edit = NoteEdits[i];
        if (!edit) continue;
        const QString text = QString::fromStdString(sheet.InputLines.Peek(i).NoteText);
        if (edit->text() != text) edit->setText(text);
    }
    for (int i = static_cast<int>(NoteEdits.size()); i < static_cast<int>(sheet.InputLines.size()); ++i)
        AddNoteRow(i);
    if (Panel->Position() != sheet.ScrollPosition) Panel->SetPosition(sheet.ScrollPosition);
}

// Returning true swallows the key, returning false leaves it to the field. Up, Down and Enter in a
// note field are swallowed even when there is no line to move to.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    int lineIndex = -1;
    for (int i = 0; i < static_cast<int>(NoteEdits.size()); ++i)
        if (NoteEdits[i] == watched) lineIndex = i;
    if (lineIndex < 0) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    zorvik::NoteKey noteKey = zorvik::NoteKey::Other;
    if (key->key() == Qt::Key_Up)
        noteKey = zorvik::NoteKey::Up;
    else if (key->key() == Qt::Key_Down)
        noteKey = zorvik::NoteKey::Down;
    else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        noteKey = zorvik::NoteKey::Enter;
    if (noteKey == zorvik::NoteKey::Other) return false;
    zorvik::CompleteChange(main_.Session()); // the note is left

    zorvik::Sheet& sheet = main_.Session().sheet;
    zorvik::VisibleRange range = RangeOf(sheet);
    int position = Panel->Position();
    const auto result = zorvik::NoteKeyDown(noteKey, lineIndex, static_cast<int>(sheet.InputLines.size()),
                                            range, position, main_.LayoutQuantities().rowPitch);
    if (!result.moves) return true;
    if (result.focusLine < static_cast<int>(NoteEdits.size()) && NoteEdits[result.focusLine])
        NoteEdits[result.focusLine]->setFocus();
    // NoteKeyDown works on local copies of range and position, which are written back only if it
    // scrolls. SetPosition runs no handler, so the sheet and the line area are updated here.
    if (result.scrolls) {
        StoreRange(sheet, range);
        Panel->SetPosition(position);
        sheet.ScrollPosition = Panel->Position();
        main_.SetLineAreaScrollPosition(Panel->Position());
    }
    return true;
}

TForm2* EnsureNotesWindow(MainView& main) {
    if (Form2) return Form2;
    auto* window = new TForm2(main);
    // Link the two scroll areas: each follows the other.
    if (main.LineAreaSize().isValid()) {
        main.LinkScrollArea(window->Panel);
        // A window opened while the sheet is scrolled starts at the same place.
        window->Panel->SetPosition(main.LineAreaScrollPosition());
    }
    return window;
}

// The constructor shows the window itself, so the first branch needs no show. A hidden window is
// placed again because the main window may have moved meanwhile.
void ToggleNotesWindow(MainView& main) {
    if (!Form2) {
        EnsureNotesWindow(main);
    } else if (Form2->isVisible()) {
        Form2->hide();
    } else {
        Form2->PlaceBesideMain();
        Form2->show();
    }
}
