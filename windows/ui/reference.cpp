#include "windows/ui/reference.h"

#include "config/core/lang.h"
#include "config/core/settings.h"
#include "ui/common/fonts.h"
#include "ui/common/picture_set.h"
#include "ui/common/placement.h"
#include "windows/core/reference.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

TForm7* Form7 = nullptr;
TForm9* Form9 = nullptr;

namespace {

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

QColor Rgb(const std::array<int, 3>& c) {
    return QColor(c[0], c[1], c[2]);
}

// Room beside a caption's text in a title bar: the close button and the bar's margins.
constexpr int kCaptionRoom = 60;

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

TForm7::TForm7(QWidget* owner, const zorvik::TSettings& settings, const zorvik::LangTexts& texts,
               PictureSet& pictures)
    : QWidget(owner, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
    Form7 = this;
    setWindowTitle(Q(texts.Get("tform7_cap")));
    setWindowIcon(QIcon(pictures.Load("im\\main.ico")));
    fontSize_ = zorvik::ReferenceFontSize(settings.yes_mash, settings.edit_up);
    setFont(UiFont(fontSize_ > 0 ? fontSize_ : 1));
    const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    lineHeight_ = zorvik::ReferenceLineHeight(fontSize_, dpi);

    Memo = new QTextEdit(this);
    Memo->setReadOnly(true);
    // Each row stands on one line; the window takes the size its rows need.
    Memo->setLineWrapMode(QTextEdit::NoWrap);
    // The runs' colours are fixed (blue and navy), so is the white ground they are meant for.
    QPalette memoPalette = Memo->palette();
    memoPalette.setColor(QPalette::Base, Qt::white);
    memoPalette.setColor(QPalette::Text, Qt::black);
    Memo->setPalette(memoPalette);
    for (const zorvik::ReferenceRow& row : zorvik::ReferenceRows()) {
        const QString key = row.keyTextKey.empty() ? Q(row.keyText) : Q(texts.Get(row.keyTextKey));
        const QString desc = row.descTextKey.empty() ? Q(row.descText) : Q(texts.Get(row.descTextKey));
        AppendRun(key, Memo, Rgb(zorvik::kReferenceKeyColour), true);
        AppendRun(desc, Memo, Rgb(zorvik::kReferenceDescColour), false);
    }
    Memo->moveCursor(QTextCursor::Start);

    // The text's own size, the memo's frame, the 2 pixels the memo leaves free and a little room.
    QTextDocument* document = Memo->document();
    document->setTextWidth(-1);
    const int frame = 2 * Memo->frameWidth() + 2;
    const int contentWidth = static_cast<int>(std::ceil(document->idealWidth())) + frame + 8;
    const int contentHeight = static_cast<int>(std::ceil(document->size().height())) + frame + 2;
    const QPoint main = OwnerTopLeft(owner);
    const auto rect =
        zorvik::ReferenceWindowRect(main.x(), main.y(), lineHeight_, contentWidth, contentHeight);
    move(rect.left, rect.top);
    setFixedSize(rect.width, rect.height > 0 ? rect.height : 1);
    KeepInsideWorkArea(this);
    Memo->setGeometry(0, 0, width() - 2, height() - 2);
    show();
}

TForm7::~TForm7() {
    if (Form7 == this) Form7 = nullptr;
}

TForm9::~TForm9() {
    if (Form9 == this) Form9 = nullptr;
}

TForm9::TForm9(QWidget* owner, const zorvik::LangTexts& texts, PictureSet& pictures)
    : QWidget(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint) {
    Form9 = this;
    const QString title = Q(texts.Get("tform9_cap"));
    setWindowTitle(title);
    setWindowIcon(QIcon(pictures.Load("im\\main.ico")));
    setFont(UiFont(8));
    // The lines' colours are fixed, so is the light background they are meant for.
    QPalette own = palette();
    own.setColor(QPalette::Window, QColor(240, 240, 240));
    setPalette(own);
    setAutoFillBackground(true);

    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics plain(font());
    // The height of a line of text in the window's font, as the text "r" measures it.
    const int h = plain.size(Qt::TextSingleLine, "r").height();
    const QFontMetrics metrics(bold);
    const auto lines = zorvik::AboutLines(texts);

    // Wide enough for the longest line and for the caption beside the title bar's button; high enough
    // for the last label.
    int contentWidth = 0;
    for (const std::string& line : lines)
        contentWidth = std::max(contentWidth, metrics.horizontalAdvance(Q(line)) + 4);
    QFont captionFont = QApplication::font("QMdiSubWindowTitleBar");
    captionFont.setBold(true);
    contentWidth = std::max(contentWidth, QFontMetrics(captionFont).horizontalAdvance(title) + kCaptionRoom);
    const int contentHeight = 2 + (zorvik::kAboutLineCount - 1) * h + 25 + 2;
    const QPoint main = OwnerTopLeft(owner);
    const auto rect = zorvik::AboutWindowRect(main.x(), main.y(), owner ? owner->frameGeometry().width() : 0,
                                              contentWidth, contentHeight);
    move(rect.left, rect.top);
    setFixedSize(rect.width, rect.height);
    KeepInsideWorkArea(this);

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

TForm7* OpenReferenceWindow(QWidget* owner, const zorvik::TSettings& settings, const zorvik::LangTexts& texts,
                            PictureSet& pictures) {
    return new TForm7(owner, settings, texts, pictures);
}

TForm9* OpenAboutWindow(QWidget* owner, const zorvik::LangTexts& texts, PictureSet& pictures) {
    return new TForm9(owner, texts, pictures);
}
