/*
 * Fills one reusable dialog with a label per message line and sizes it around the text. ShowMsg
 * deletes the old labels, measures the new lines, lets LayoutMessage place everything and then
 * either blocks until the window is closed or returns at once. In the second case the caller can
 * rewrite lines with SetMsgLine and end with HideMsg. Events are then processed without user
 * input, so the window redraws while no click can re-enter the working caller.
 */
#include "windows/ui/message_window.h"

#include "ui/common/picture_set.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

TForm11* Form11 = nullptr;

TForm11::TForm11(QWidget* owner, PictureSet* pictures)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint) {
    Form11 = this;
    setObjectName(QStringLiteral("Form11"));
    setSizeGripEnabled(false);
    if (pictures) setWindowIcon(ProgramIcon(*pictures));
    OkButton = new QPushButton(QStringLiteral("Да...!"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->hide();
    OkButton->setAutoDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &TForm11::OkClicked);
    hide();
}

TForm11::~TForm11() {
    if (Form11 == this) Form11 = nullptr;
}

void TForm11::RemoveLines() {
    for (QLabel* label : MsgLines)
        delete label;
    // Clearing the list makes SetMsgLine ignore calls for a message that is gone, rather than
    // touch deleted labels.
    MsgLines.clear();
    update();
}

void TForm11::OkClicked() {
    RemoveLines();
    repaint();
    // done() ends a modal show and hides a non-modal one alike.
    done(QDialog::Accepted);
}

// A visible window goes through OkClicked, so that an exec() still running in ShowMsg returns.
void TForm11::HideMsg() {
    if (isVisible())
        OkClicked();
    else
        RemoveLines();
}

void TForm11::ShowMsg(const QString& text, const QString& caption, int withButton, const QString& separator,
                      int modal) {
    RemoveLines();

    const std::string utf8 = text.toStdString();
    const std::vector<std::string> pieces = zorvik::SplitMessageLines(utf8, separator.toStdString());
    const QFontMetrics metrics(font());

    zorvik::MessageLayoutInput input;
    for (const std::string& piece : pieces)
        input.lineWidths.push_back(metrics.horizontalAdvance(QString::fromStdString(piece)));
    input.captionWidth = metrics.horizontalAdvance(caption);
    // Bytes, not characters: a Cyrillic letter counts as 2, so "Да" gives 4.
    input.textBytes = static_cast<int>(utf8.size());
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
    input.screenWidth = screenSize.width();
    input.screenHeight = screenSize.height();
    input.withButton = withButton == 1;
    // Lines 10 pixels apart overlap with any font taller than that: they follow the font's line spacing.
    input.lineSpacing = metrics.lineSpacing();
    layout_ = zorvik::LayoutMessage(input);

    for (size_t i = 0; i < pieces.size(); ++i) {
        auto* label = new QLabel(QString::fromStdString(pieces[i]), this);
        // Keeps QLabel from reading angle brackets in a message as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setMargin(0);
        // LayoutMessage must return a rectangle for each entry of lineWidths.
        const zorvik::MessageRect& r = layout_.lines[i];
        label->setGeometry(r.left, r.top, r.width, r.height);
        // A child added to a window that is already visible stays hidden until it is shown.
        label->show();
        MsgLines.push_back(label);
    }

    const zorvik::MessageRect& w = layout_.window;
    setFixedSize(w.width, w.height);
    move(w.left, w.top);
    setWindowTitle(caption);

    if (layout_.hasButton) {
        const zorvik::MessageRect& b = layout_.button;
        OkButton->setGeometry(b.left, b.top, b.width, b.height);
        OkButton->show();
        // The labels were created after the button and so lie above it; raising it keeps them from
        // covering it.
        OkButton->raise();
        OkButton->setDefault(true);
    } else {
        OkButton->hide();
    }

    if (modal != 0) {
        exec();
    } else {
        show();
        raise();
        repaint();
        // The caller goes on working without returning to the event loop: let the window appear now.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void TForm11::SetMsgLine(const QString& text, int index) {
    if (index < 0 || index >= MsgLines.size()) return;
    QLabel* label = MsgLines[index];
    label->setText(text);
    // A progress count grows; the label grows with it so the new text is not cut.
    const int width = QFontMetrics(font()).horizontalAdvance(text);
    // The label only grows: after a shorter text it keeps its width, and neither the window nor
    // the other lines are laid out again.
    if (width > label->width()) label->resize(width, label->height());
    label->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
