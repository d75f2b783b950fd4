// TForm12: the byte view. Shows the digits of a binary line in sixteen group edits, lets the user change
// them group by group and writes them back to the line that was loaded last. Created on the first F6 in
// a binary line, hidden on close, reloaded on every F6.
#pragma once

#include "windows/core/byte_view.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class PictureSet;

namespace zorvik {
struct Session;
}

class TForm12 : public QWidget {
    Q_OBJECT
public:
    // `refresh` shows the sheet's changed lines in the main window; the icon comes from `pictures`.
    TForm12(QWidget* owner, zorvik::Session& session, std::function<void()> refresh, PictureSet& pictures);
    ~TForm12() override;

    // Fills the group edits from the current line and remembers it as ByteViewLine.
    void LoadByteView();
    // Writes the groups into the line ByteViewLine.
    void Transfer();
    int ByteViewLine() const { return byteViewLine_; }

    QPushButton* TransferButton = nullptr;
    QPushButton* CloseButton = nullptr;
    std::array<QLineEdit*, zorvik::kByteGroups> GroupEdits{};
    std::array<QLabel*, zorvik::kByteGroups> GroupLabels{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    zorvik::Session& session_;
    std::function<void()> refresh_;
    int byteViewLine_ = 0;
};

extern TForm12* Form12;

// F6 in a line whose OpCode is "<#01>": creates the view or shows it again, puts it at the main window's
// top and loads the current line.
TForm12* OpenByteView(QWidget* owner, zorvik::Session& session, std::function<void()> refresh,
                      PictureSet& pictures);
