/*
 * Shows one sheet line as child widgets of a shared area and turns the user's input on them into
 * LineEventSink calls that carry the line number. Towards the screen, LineRow::Apply copies a
 * listRec into the widgets and writes just the properties that differ. Towards the sheet,
 * ValueField offers a key to the sink first and lets QLineEdit handle it if the sink declines,
 * then reports what the native editing changed. Pasted and composed text is handed to the sink
 * instead of being inserted by the field.
 */
#include "sheet/ui/line_row.h"

#include "ui/common/colours.h"
#include "ui/common/fonts.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>

namespace {

void SetGeometryIfChanged(QWidget* w, int left, int top, int width, int height) {
    const QRect r(left, top, width, height);
    if (w->geometry() != r) w->setGeometry(r);
}

void SetVisibleIfChanged(QWidget* w, bool visible) {
    // isVisibleTo tells the widget's own state even while the area itself is hidden; isVisible
    // would then be false for every widget. The widget needs a parent here.
    if (w->isVisibleTo(w->parentWidget()) != visible) w->setVisible(visible);
}

QColor FontColour(const zorvik::FontSpec& font) {
    // Clears the top byte, so 0xFF0000FF becomes 0x000000FF and just the three colour bytes reach
    // ToQColor.
    return ToQColor(static_cast<zorvik::Colour>(font.colour) & 0x00FFFFFFu);
}

void ApplyFont(QWidget* w, const zorvik::FontSpec& spec) {
    const QFont font = FontFromSpec(spec);
    if (w->font() != font) w->setFont(font);
}

// A small label sizes itself to its caption, so an empty one takes no room: shown with its fixed bounds and
// filled background it would paint over the operation label beside it (a "<date>" moved onto a fresh line by
// an insertion read "date>").
void ApplyLabel(QLabel* label, const zorvik::LabelState& state, bool sizedToCaption = false) {
    const QString caption = QString::fromStdString(state.caption);
    if (label->text() != caption) label->setText(caption);
    SetGeometryIfChanged(label, state.left, state.top, state.width, state.height);
    ApplyFont(label, state.font);
    QPalette pal = label->palette();
    const QColor back = ToQColor(state.background);
    const QColor fore = FontColour(state.font);
    // The palette is a copy, so a new colour shows only after setPalette. The Window colour is
    // painted because these labels fill their own background.
    if (pal.color(QPalette::Window) != back || pal.color(QPalette::WindowText) != fore) {
        pal.setColor(QPalette::Window, back);
        pal.setColor(QPalette::WindowText, fore);
        label->setPalette(pal);
    }
    SetVisibleIfChanged(label, state.visible && !(sizedToCaption && caption.isEmpty()));
}

QLabel* MakeLabel(QWidget* area, Qt::Alignment alignment, bool filled) {
    auto* label = new QLabel(area);
    label->setAlignment(alignment);
    label->setAutoFillBackground(filled);
    // With Qt's automatic format a caption that looks like markup could be rendered as rich text;
    // plain text shows its angle brackets.
    label->setTextFormat(Qt::PlainText);
    label->setMargin(0);
    return label;
}

} // namespace

// ---- ValueField

ValueField::ValueField(std::uint16_t line, LineEventSink* sink, QWidget* parent)
    : QLineEdit(parent), line_(line), sink_(sink) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setAcceptDrops(false); // dropped text would bypass the line's character filter
    setTextMargins(0, 0, 1, 0);
}

bool ValueField::event(QEvent* event) {
    // QWidget::event would use Tab to move the focus before keyPressEvent saw it. Shift+Tab
    // arrives as Key_Backtab. Returning true keeps the focus here even if the sink declines the
    // key.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void ValueField::keyPressEvent(QKeyEvent* event) {
    // Pasted text is typed through the line's filter like keys. Undo and redo are the sheet's (they go to
    // it with the other keys); the field's own would bring back texts the filter never saw.
    if (event->matches(QKeySequence::Paste)) {
        // This branch comes before ValueKeyPress, so the sink gets the text and not the key. The
        // key is consumed even without a sink, and nothing is inserted.
        if (sink_) sink_->ValueTextCommitted(line_, QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    if (sink_ && sink_->ValueKeyPress(line_, event)) return;
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        event->accept();
        return;
    }
    // QLineEdit does not say whether a key did anything, so text and caret are compared before and
    // after. The selection test catches Ctrl+A in "125" with the caret already at 3: text and
    // caret stay the same, yet the selection is new.
    const QString before = text();
    const int caret = cursorPosition();
    QLineEdit::keyPressEvent(event);
    if (sink_ && (text() != before || cursorPosition() != caret || hasSelectedText()))
        sink_->ValueEditedNatively(line_);
}

void ValueField::keyReleaseEvent(QKeyEvent* event) {
    if (sink_ && sink_->ValueKeyRelease(line_, event)) return;
    QLineEdit::keyReleaseEvent(event);
}

void ValueField::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection on X11: typed through the filter as well.
    if (event->button() == Qt::MiddleButton) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (sink_ && clipboard->supportsSelection())
            sink_->ValueTextCommitted(line_, clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    // The base class goes first to finish its caret and selection work. The sink is then told of
    // the editing state before the click.
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && sink_) {
        sink_->ValueEditedNatively(line_);
        sink_->ValueClicked(line_);
    }
}

// QLineEdit's handler is not called, so its standard menu, whose Paste and Undo would go round the
// filter, does not open.
void ValueField::contextMenuEvent(QContextMenuEvent* event) {
    if (sink_) sink_->ValueContextMenu(line_, event->globalPos());
    event->accept();
}

void ValueField::inputMethodEvent(QInputMethodEvent* event) {
    // A composed character goes through the line's filter like a typed one; the composition shown while
    // it is being typed stays the field's own.
    if (sink_ && !event->commitString().isEmpty() && event->preeditString().isEmpty()) {
        sink_->ValueTextCommitted(line_, event->commitString());
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

// ---- ClickLabel

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    // Only the left button emits, but accepting every button keeps the event from passing on to
    // the area below. Qt sends the release to the widget that took the press, so released can come
    // with the pointer already off the label.
    if (event->button() == Qt::LeftButton) emit pressed();
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit released();
    event->accept();
}

// ---- MarkPictures

const QPixmap& MarkPictures::Of(zorvik::MarkPicture picture) const {
    // Counted leaves the switch and shares the final return with any value outside the cases. The
    // reference points into this object and is valid only as long as it lives.
    switch (picture) {
    case zorvik::MarkPicture::Excluded:
        return excluded;
    case zorvik::MarkPicture::Linked:
        return linked;
    case zorvik::MarkPicture::Counted:
        break;
    }
    return counted;
}

// ---- LineRow

LineRow::LineRow(std::uint16_t line, QWidget* area, LineEventSink* sink, const MarkPictures* pictures)
    : pictures_(pictures) {
    // The area is the Qt parent and deletes these widgets; the row keeps plain pointers, so it
    // must not be used once the area is gone.
    NumberLabel = MakeLabel(area, Qt::AlignCenter, true);
    OpLabel = new ClickLabel(area);
    OpLabel->setAlignment(Qt::AlignCenter);
    OpLabel->setAutoFillBackground(true);
    OpLabel->setTextFormat(Qt::PlainText);
    IndexLabel = MakeLabel(area, Qt::AlignRight | Qt::AlignTop, true);
    PowerLabel = MakeLabel(area, Qt::AlignLeft | Qt::AlignTop, true);
    NotationLabel = MakeLabel(area, Qt::AlignLeft | Qt::AlignBottom, true);
    MarkImage = new ClickLabel(area);
    MarkImage->setScaledContents(true);
    ValueEdit = new ValueField(line, sink, area);

    const QString tag = QString::number(line);
    NumberLabel->setObjectName("NumberLabel" + tag);
    OpLabel->setObjectName("OpLabel" + tag);
    IndexLabel->setObjectName("IndexLabel" + tag);
    PowerLabel->setObjectName("PowerLabel" + tag);
    NotationLabel->setObjectName("NotationLabel" + tag);
    MarkImage->setObjectName("MarkImage" + tag);
    ValueEdit->setObjectName("ValueEdit" + tag);

    // The lambdas hold the plain sink pointer, so the sink must outlive the labels. Each
    // connection ends with its label, which is also its context object.
    if (sink) {
        QObject::connect(OpLabel, &ClickLabel::released, OpLabel,
                         [sink, line] { sink->OpLabelClicked(line); });
        QObject::connect(MarkImage, &ClickLabel::pressed, MarkImage,
                         [sink, line] { sink->MarkClicked(line); });
        QObject::connect(MarkImage, &ClickLabel::released, MarkImage,
                         [sink, line] { sink->MarkReleased(line); });
    }
    // The small labels lie on the operation label.
    IndexLabel->raise();
    PowerLabel->raise();
    NotationLabel->raise();
}

// A record whose Revision equals the last one shown is skipped whole, so a change to the record
// must also change its Revision to appear. The initial all-ones value lets the first record
// through.
void LineRow::Apply(const zorvik::listRec& rec) {
    if (rec.Revision == shownRevision_) return;
    shownRevision_ = rec.Revision;

    ApplyLabel(NumberLabel, rec.NumberLabel);
    ApplyLabel(OpLabel, rec.OpLabel);
    ApplyLabel(IndexLabel, rec.IndexLabel, true);
    ApplyLabel(PowerLabel, rec.PowerLabel, true);
    ApplyLabel(NotationLabel, rec.NotationLabel, true);

    SetGeometryIfChanged(MarkImage, rec.MarkImage.left, rec.MarkImage.top, zorvik::kMarkWidth,
                         rec.NumberLabel.height);
    if (pictures_) {
        const QPixmap& pm = pictures_->Of(rec.MarkImage.picture);
        // cacheKey compares the identity of the pixmap data and not its pixels, which is cheap and
        // enough because the pictures come from one shared set.
        if (MarkImage->pixmap().cacheKey() != pm.cacheKey()) MarkImage->setPixmap(pm);
    }
    SetVisibleIfChanged(MarkImage, rec.MarkImage.visible);

    const zorvik::ValueState& v = rec.ValueEdit;
    SetGeometryIfChanged(ValueEdit, v.left, v.top, v.width, v.height);
    // The bold flag is added to a copy, since the record is only read here.
    zorvik::FontSpec font = v.font;
    if (v.bold) font.style |= zorvik::kFontBold;
    ApplyFont(ValueEdit, font);
    QPalette pal = ValueEdit->palette();
    const QColor back = ToQColor(v.background);
    const QColor fore = FontColour(font);
    if (pal.color(QPalette::Base) != back || pal.color(QPalette::Text) != fore) {
        pal.setColor(QPalette::Base, back);
        pal.setColor(QPalette::Text, fore);
        ValueEdit->setPalette(pal);
    }
    if (ValueEdit->isReadOnly() != v.readOnly) ValueEdit->setReadOnly(v.readOnly);
    const QString text = QString::fromStdString(v.text);
    // setText moves the caret to the end and clears the selection and the modified flag. Hence the
    // text is set first, selection or caret next and the flag last.
    if (ValueEdit->text() != text) ValueEdit->setText(text);
    const int length = static_cast<int>(text.size());
    if (v.selectionLength > 0) {
        // Clamping keeps the range inside the text: for "125" with start 2 and length 5, start
        // stays 2 and count becomes 1, selecting "5".
        const int start = std::clamp(v.selectionStart, 0, length);
        const int count = std::clamp(v.selectionLength, 0, length - start);
        if (ValueEdit->selectionStart() != start || ValueEdit->selectedText().size() != count)
            ValueEdit->setSelection(start, count);
    } else {
        // Deselecting is a step of its own because setCursorPosition is skipped when the caret is
        // already in place, which would leave the old selection.
        if (ValueEdit->hasSelectedText()) ValueEdit->deselect();
        const int caret = std::clamp(v.caret, 0, length);
        if (ValueEdit->cursorPosition() != caret) ValueEdit->setCursorPosition(caret);
    }
    if (ValueEdit->isModified() != v.modified) ValueEdit->setModified(v.modified);
    // A child added to an area already on screen starts hidden, so the field has to be shown
    // explicitly.
    SetVisibleIfChanged(ValueEdit, true);
    SetVisibleIfChanged(NumberLabel, rec.NumberLabel.visible);
}
