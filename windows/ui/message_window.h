// TForm11: the program's message window, created once by the main window and reused for every message:
// a modal notice with its "Да...!" button, or a progress notice whose lines the caller rewrites.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVector>

#include "windows/core/message_layout.h"

class PictureSet;

class TForm11 : public QDialog {
    Q_OBJECT
public:
    // Assigns the global Form11 to the new window; its icon is the program icon of `pictures` when given.
    explicit TForm11(QWidget* owner = nullptr, PictureSet* pictures = nullptr);
    ~TForm11() override;

    QPushButton* OkButton = nullptr; // "Да...!", shown only when a message asks for it
    QVector<QLabel*> MsgLines;       // one label per line of the message on show

    // Shows a message: `text` split at `separator` (empty: one line), `caption` as the window title,
    // the button when withButton is 1; modal non-zero returns only when the window is closed.
    void ShowMsg(const QString& text, const QString& caption = QString(), int withButton = 1,
                 const QString& separator = QStringLiteral("|"), int modal = 0);
    // Replaces the text of line `index` (0-based) of the message on show and repaints it at once; an index
    // beyond the lines does nothing.
    void SetMsgLine(const QString& text, int index);
    void SetMsgLine(int index, const QString& text) { SetMsgLine(text, index); }
    // Removes the lines and closes the window, as the button does.
    void HideMsg();

    // The layout of the last ShowMsg.
    const zorvik::MessageLayout& Layout() const { return layout_; }

private:
    void RemoveLines();
    void OkClicked();

    zorvik::MessageLayout layout_;
};

extern TForm11* Form11;
