// TForm7: the quick reference, a read-only rich text of keyboard conventions in two colours; and TForm9,
// the About window with its six centred labels. Each menu choice creates a new window; closing hides it.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>

class PictureSet;
class QLabel;
class QTextEdit;

namespace zorvik {
struct TSettings;
class LangTexts;
} // namespace zorvik

class TForm7 : public QWidget {
    Q_OBJECT
public:
    TForm7(QWidget* owner, const zorvik::TSettings& settings, const zorvik::LangTexts& texts,
           PictureSet& pictures);
    ~TForm7() override;

    QTextEdit* Memo = nullptr;
    int FontSize() const { return fontSize_; }
    int LineHeight() const { return lineHeight_; }

private:
    int fontSize_ = 8;
    int lineHeight_ = 10;
};

// Appends a run of text in a colour at the end of the memo, on a new line when newLine is set (the very
// first run starts at the top); the caret ends behind the text.
void AppendRun(const QString& text, QTextEdit* memo, const QColor& colour, bool newLine);

class TForm9 : public QWidget {
    Q_OBJECT
public:
    TForm9(QWidget* owner, const zorvik::LangTexts& texts, PictureSet& pictures);
    ~TForm9() override;

    std::array<QLabel*, 6> Lines{};
};

// The last windows created (for the menu's owner and for tests).
extern TForm7* Form7;
extern TForm9* Form9;

// The windows take their icon from `pictures`.
TForm7* OpenReferenceWindow(QWidget* owner, const zorvik::TSettings& settings, const zorvik::LangTexts& texts,
                            PictureSet& pictures);
TForm9* OpenAboutWindow(QWidget* owner, const zorvik::LangTexts& texts, PictureSet& pictures);
