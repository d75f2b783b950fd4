#include "windows/ui/reference.h"

#include "app/gui/fonts.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "panel/picture_set.h"
#include "windows/core/reference.h"
#include "windows/ui/placement.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>

TForm7* Form7 = nullptr;
TForm9* Form9 = nullptr;

namespace {

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

QColor Rgb(const std::array<int, 3>& c) {
    return QColor(c[0], c[1], c[2]);
}

QPoint OwnerTopLeft(QWidget* owner) {
    return owner ? owner->frameGeometry().topLeft() : QPoint(0, 0);
}

} // namespace

void AppendRun(const QString& text, QTextEdit* memo, const QColor& colour, bool newLine) {
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    if (newLine && !memo->document()->isEmpty()) cursor.insertBlock();
    QTextCharFormat format;
    format.setForeground(colour);
    cursor.insertText(text, format);
    memo->setTextCursor(cursor);
}

TForm7::TForm7(QWidget* owner, const zorvik::TSettings& settings, const zorvik::LangTexts& texts)
    : QWidget(owner, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
    Form7 = this;
    setWindowTitle("Коротко о главном");
    setWindowIcon(QIcon(LoadPicture("im\\main.ico")));
    fontSize_ = zorvik::ReferenceFontSize(settings.yes_mash, settings.edit_up);
    setFont(UiFont(fontSize_ > 0 ? fontSize_ : 1));
    const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    lineHeight_ = zorvik::ReferenceLineHeight(fontSize_, dpi);
    const QPoint main = OwnerTopLeft(owner);
    const auto rect = zorvik::ReferenceWindowRect(main.x(), main.y(), lineHeight_);
    move(rect.left, rect.top);
    KeepInsideWorkArea(this);
    setFixedSize(rect.width, rect.height > 0 ? rect.height : 1);

    Memo = new QTextEdit(this);
    Memo->setGeometry(0, 0, width() - 2, height() - 2);
    Memo->setReadOnly(true);
    for (const zorvik::ReferenceRow& row : zorvik::ReferenceRows()) {
        const QString key = row.keyTextKey.empty() ? Q(row.keyText) : Q(texts.Get(row.keyTextKey));
        const QString desc = row.descTextKey.empty() ? Q(row.descText) : Q(texts.Get(row.descTextKey));
        AppendRun(key, Memo, Rgb(zorvik::kReferenceKeyColour), true);
        AppendRun(desc, Memo, Rgb(zorvik::kReferenceDescColour), false);
    }
    Memo->moveCursor(QTextCursor::Start);
    show();
}

TForm7::~TForm7() {
    if (Form7 == this) Form7 = nullptr;
}

TForm9::~TForm9() {
    if (Form9 == this) Form9 = nullptr;
}

TForm9::TForm9(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint) {
    Form9 = this;
    setWindowTitle("О программе");
    setWindowIcon(QIcon(LoadPicture("im\\main.ico")));
    const QPoint main = OwnerTopLeft(owner);
    const auto rect = zorvik::AboutWindowRect(main.x(), main.y(), owner ? owner->frameGeometry().width() : 0);
    move(rect.left, rect.top);
    KeepInsideWorkArea(this);
    setFixedSize(rect.width, rect.height);
    setFont(UiFont(8));

    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics plain(font());
    // The height of a line of text in the window's font, as the text "r" measures it.
    const int h = plain.size(Qt::TextSingleLine, "r").height();
    const QFontMetrics metrics(bold);
    const auto lines = zorvik::AboutLines();
    const auto& colours = zorvik::AboutColours();
    for (int k = 0; k < zorvik::kAboutLineCount; ++k) {
        auto* label = new QLabel(Q(lines[k]), this);
        label->setFont(bold);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Centred: the text starts at (window width − its width) / 2.
        const int textWidth = metrics.horizontalAdvance(label->text());
        label->setGeometry((width() - textWidth) / 2, 2 + k * h, width() - 2, 25);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Rgb(colours[k]));
        label->setPalette(palette);
        Lines[k] = label;
    }
    show();
}

TForm7* OpenReferenceWindow(QWidget* owner, const zorvik::TSettings& settings,
                            const zorvik::LangTexts& texts) {
    return new TForm7(owner, settings, texts);
}

TForm9* OpenAboutWindow(QWidget* owner) {
    return new TForm9(owner);
}
