// The widgets of one line of the sheet: number, operation label, the three small labels, the mark picture
// and the value field. They show the line's model (listRec) and pass the user's events on.
#pragma once

#include "sheet/core/sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <cstdint>

class QKeyEvent;
class QMouseEvent;

// Receives the events of the lines' controls (the main window).
class LineEventSink {
public:
    virtual ~LineEventSink() = default;
    // A key pressed or released in a value field; true when the event was consumed.
    virtual bool ValueKeyPress(std::uint16_t line, QKeyEvent* event) = 0;
    virtual bool ValueKeyRelease(std::uint16_t line, QKeyEvent* event) = 0;
    // Left click into a value field (after the field placed its caret).
    virtual void ValueClicked(std::uint16_t line) = 0;
    // The pop-up menu of a value field asked for.
    virtual void ValueContextMenu(std::uint16_t line, const QPoint& globalPos) = 0;
    // Text committed by an input method (a composed character): typed like a key.
    virtual void ValueTextCommitted(std::uint16_t line, const QString& text) = 0;
    // The field's own editing (caret moves, Delete, selection) changed its text or caret.
    virtual void ValueEditedNatively(std::uint16_t line) = 0;
    virtual void OpLabelClicked(std::uint16_t line) = 0;
    virtual void MarkClicked(std::uint16_t line) = 0;
    virtual void MarkReleased(std::uint16_t line) = 0;
};

// The value field of a line.
class ValueField : public QLineEdit {
    Q_OBJECT
public:
    ValueField(std::uint16_t line, LineEventSink* sink, QWidget* parent);
    std::uint16_t Line() const { return line_; }

protected:
    bool event(QEvent* event) override; // Tab reaches the sheet instead of moving the focus
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    std::uint16_t line_;
    LineEventSink* sink_;
};

// A label that reports a left click (operation label) or a press and release (mark picture).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent) : QLabel(parent) {}
signals:
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The pictures a mark shows, loaded once by the main window.
struct MarkPictures {
    QPixmap counted;  // "im\vvod.png"
    QPixmap excluded; // "im\vvodno.png"
    QPixmap linked;   // "im\vvod_metka.png"
    const QPixmap& Of(zorvik::MarkPicture picture) const;
};

class LineRow {
public:
    // The value field's pop-up menu is the sink's (the notation menu).
    LineRow(std::uint16_t line, QWidget* area, LineEventSink* sink, const MarkPictures* pictures);

    // Shows the model of the line: captions, visibility, geometry, colours, fonts, the value and its caret.
    void Apply(const zorvik::listRec& rec);

    QLabel* NumberLabel;
    ClickLabel* OpLabel;
    QLabel* IndexLabel;
    QLabel* PowerLabel;
    QLabel* NotationLabel;
    ClickLabel* MarkImage;
    ValueField* ValueEdit;

private:
    const MarkPictures* pictures_;
    std::uint64_t shownRevision_ = ~std::uint64_t{0};
};
