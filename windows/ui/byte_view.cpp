/*
 * Shows the digits of one sheet line in a set of edits and writes them back on request, using a
 * single window held in Form12. OpenByteView creates or shows it and then loads the current line;
 * LoadByteView remembers that line's index, and Transfer writes there even if the user has since
 * moved to another line. eventFilter sees the edits' key presses first and lets ByteViewKey decide
 * whether a key is passed on, moves the focus or is dropped. The session must outlive the window,
 * which keeps a reference to it.
 */
#include "windows/ui/byte_view.h"

#include "config/core/lang.h"
#include "config/core/settings.h"
#include "engine/notation.h"
#include "sheet/core/session.h"
#include "sheet/core/sheet.h"
#include "ui/common/picture_set.h"
#include "ui/common/placement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

TForm12* Form12 = nullptr;

namespace {

// The width a line edit has for its text: its contents rectangle less its text margins and the edit's own
// inner margin of 2 pixels on each side.
int TextRoom(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    // The style uses this width to find the contents rectangle, so an edit without a frame must
    // report 0.
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 4;
}

// The group edits are narrow: the font is made smaller until a full group of digits fits, so that no digit
// of a group is hidden behind the edge of its edit.
void FitGroupFont(QLineEdit* edit, int digits) {
    const QString widest(digits, QChar('0'));
    QFont font = edit->font();
    const int room = TextRoom(edit);
    // At most eight steps of half a point, ending once 6 points is reached: 12 points can go down
    // to 8, and 9 points to 6. A font set in pixels reports a point size of -1 and shrinks by
    // whole pixels instead, down to 8.
    for (int step = 0; step < 8 && QFontMetrics(font).horizontalAdvance(widest) > room; ++step) {
        if (font.pointSizeF() > 0) {
            if (font.pointSizeF() <= 6) break;
            font.setPointSizeF(font.pointSizeF() - 0.5);
        } else {
            if (font.pixelSize() <= 8) break;
            font.setPixelSize(font.pixelSize() - 1);
        }
    }
    edit->setFont(font);
}

} // namespace

TForm12::TForm12(QWidget* owner, zorvik::Session& session, std::function<void()> refresh,
                 PictureSet& pictures)
    : QWidget(owner, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), session_(session),
      refresh_(std::move(refresh)) {
    Form12 = this;
    setWindowIcon(QIcon(pictures.Load("im\\main.ico")));
    setWindowTitle(QString::fromStdString(session_.texts.Get("tform12_cap")));
    const QPoint main = owner ? owner->frameGeometry().topLeft() : QPoint(0, 0);
    const auto rect = zorvik::ByteViewWindowRect(main.x(), main.y());
    move(rect.left, rect.top);
    KeepInsideWorkArea(this);
    setFixedSize(rect.width, rect.height);

    const int maxLength = zorvik::ByteGroupSize(session_.settings.triad[0]);
    // Qt's default tab order is the order of creation, so it runs from the highest group down to
    // group 0 and then to the buttons.
    for (int k = zorvik::kByteGroups - 1; k >= 0; --k) {
        auto* label = new QLabel(QString::fromStdString(zorvik::ByteLabelText(k)), this);
        const auto l = zorvik::ByteLabelRect(k);
        label->setGeometry(l.left, l.top, l.width, l.height);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GroupLabels[k] = label;
        auto* edit = new QLineEdit(this);
        const auto e = zorvik::ByteEditRect(k);
        edit->setGeometry(e.left, e.top, e.width, e.height);
        edit->setAlignment(Qt::AlignRight);
        edit->setMaxLength(maxLength);
        edit->setTextMargins(0, 0, 0, 0);
        FitGroupFont(edit, maxLength);
        edit->installEventFilter(this);
        GroupEdits[k] = edit;
    }
    TransferButton = new QPushButton(QString::fromStdString(session_.texts.Get("byte_transfer_but")), this);
    const auto t = zorvik::ByteTransferButtonRect();
    TransferButton->setGeometry(t.left, t.top, t.width, t.height);
    connect(TransferButton, &QPushButton::clicked, this, [this] { Transfer(); });
    CloseButton = new QPushButton(QString::fromStdString(session_.texts.Get("byte_close_but")), this);
    const auto c = zorvik::ByteCloseButtonRect();
    CloseButton->setGeometry(c.left, c.top, c.width, c.height);
    connect(CloseButton, &QPushButton::clicked, this, [this] {
        update();
        close();
    });
    show();
    GroupEdits[0]->setFocus();
}

TForm12::~TForm12() {
    if (Form12 == this) Form12 = nullptr;
}

void TForm12::LoadByteView() {
    zorvik::Sheet& sheet = session_.sheet;
    byteViewLine_ = sheet.CurLineIndex;
    const std::string& text = sheet.InputLines.Peek(byteViewLine_).ValueEdit.text;
    zorvik::ByteGroups groups;
    for (int k = 0; k < zorvik::kByteGroups; ++k)
        groups[k] = GroupEdits[k]->text().toStdString();
    // The groups go in holding the edits' present texts; when the call returns false, the edits
    // are left as they are.
    if (!zorvik::LoadByteView(text, session_.settings.razdel[0], session_.settings.triad[0], groups)) return;
    for (int k = 0; k < zorvik::kByteGroups; ++k)
        GroupEdits[k]->setText(QString::fromStdString(groups[k]));
}

void TForm12::Transfer() {
    zorvik::Sheet& sheet = session_.sheet;
    // The window is not modal, so the sheet may have lost lines since the load.
    if (byteViewLine_ < 0 || byteViewLine_ >= static_cast<int>(sheet.InputLines.size())) return;
    zorvik::ByteGroups groups;
    for (int k = 0; k < zorvik::kByteGroups; ++k)
        groups[k] = GroupEdits[k]->text().toStdString();
    const std::string digits = zorvik::ByteViewTransfer(groups);
    if (digits.empty()) return;
    zorvik::listRec& line = sheet.InputLines[byteViewLine_];
    line.ValueEdit.text = zorvik::FormatForDisplay(digits, line.OpCode, session_.settings, sheet.Notations);
    line.ValueEdit.modified = true;
    if (refresh_) refresh_();
}

bool TForm12::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    int f = -1;
    for (int k = 0; k < zorvik::kByteGroups; ++k)
        if (GroupEdits[k] == watched) f = k;
    if (f < 0) return QWidget::eventFilter(watched, event);
    char32_t c = 0;
    if (key->key() == Qt::Key_Backspace)
        c = 8;
    else if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        c = 9;
    else if (!key->text().isEmpty())
        c = key->text()[0].unicode();
    // False leaves the key to the edit, true swallows it. 0x7F to 0x9F are control codes, which a
    // key such as Delete can carry as its text.
    if (c == 0 || (c >= 0x7F && c < 0xA0)) return false; // keys without a character: moving, deleting
    switch (zorvik::ByteViewKey(f, c)) {
    case zorvik::ByteKeyAction::Pass:
        return false;
    case zorvik::ByteKeyAction::FocusNext:
        // The index is not checked here: ByteViewKey must answer FocusNext only below the last
        // group, and FocusPrevious only above group 0. The key is swallowed, so it is not typed
        // into the edit that gains the focus.
        GroupEdits[f + 1]->setFocus();
        return true;
    case zorvik::ByteKeyAction::FocusPrevious:
        GroupEdits[f - 1]->setFocus();
        return true;
    case zorvik::ByteKeyAction::Drop:
        break;
    }
    return true;
}

TForm12* OpenByteView(QWidget* owner, zorvik::Session& session, std::function<void()> refresh,
                      PictureSet& pictures) {
    // In any other line nothing is opened or loaded; the result is the existing window, or null if
    // there is none.
    if (session.sheet.InputLines.Peek(session.sheet.CurLineIndex).OpCode != "<#01>") return Form12;
    if (!Form12) {
        // The constructor stores the window in Form12, so the pointer is set for the lines below,
        // and a non-null owner deletes it as its Qt parent. Later calls leave refresh and pictures
        // unused: the window keeps its first callback.
        new TForm12(owner, session, std::move(refresh), pictures);
    } else if (!Form12->isVisible()) {
        Form12->show();
    }
    if (owner) Form12->move(Form12->x(), owner->frameGeometry().top());
    KeepInsideWorkArea(Form12);
    Form12->LoadByteView();
    return Form12;
}
