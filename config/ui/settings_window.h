// TForm5: the settings window. Shows the settings in force when it is built, lets the user change them and
// writes the settings file through SaveSettings; apart from the column fonts, which change at once, the
// changes take effect at the next start. Built anew at the first opening after each close.
#pragma once

#include "config/core/settings.h"
#include "windows/core/settings_form.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>

class ButG;
class ButtonDispatcher;
class PictureSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace zorvik {
class Host;
class LangTexts;
} // namespace zorvik

class TForm5 : public QWidget {
    Q_OBJECT
public:
    // `owner` is the main window (its position places this window); `programFolder` holds "Sett" and
    // "langf.txt"; the pictures come from `pictures`, and the picture buttons' clicks go through
    // `buttons` (the program's dispatcher) to their actions. Both outlive the window.
    TForm5(QWidget* owner, zorvik::TSettings& settings, zorvik::LangTexts& texts, zorvik::Host& host,
           const QString& programFolder, PictureSet& pictures, ButtonDispatcher& buttons);
    ~TForm5() override;

    // Dialogs the window opens (Qt's font and colour dialogs); tests replace them, and an empty chooser
    // restores the dialog. A chooser returns nothing when cancelled.
    using FontChooser =
        std::function<std::optional<QFont>(const std::optional<QFont>& initial, QWidget* parent)>;
    using ColourChooser = std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)>;
    void SetFontChooser(FontChooser chooser);
    void SetColourChooser(ColourChooser chooser);
    // Called after a column font changed, so that lines created from then on use it.
    void SetFontsChangedHandler(std::function<void()> handler) { fontsChanged_ = std::move(handler); }

    // Actions of the picture buttons.
    bool Save();
    void ChooseFont();
    void ResetFont();
    void ChooseColour();
    void ResetColour();
    void BrowsePdfProgram();

    // The settings the window shows, as the save writes them.
    zorvik::TSettings SettingsFromControls() const;
    bool HasUnsavedChanges() const { return changed_; }

    // Controls, by what they show.
    QTabWidget* Pages = nullptr;
    QLineEdit* NumEditField = nullptr;
    QComboBox* ViewChoice = nullptr;
    QCheckBox* ControlLenCheck = nullptr;
    QLineEdit* MaxLenField = nullptr;
    QLineEdit* PointField = nullptr;
    QCheckBox* LenWidthCheck = nullptr;
    QCheckBox* TabSheetCheck = nullptr;
    QCheckBox* DateCheck = nullptr;
    QCheckBox* FuncRadCheck = nullptr;
    QCheckBox* ZaprosCheck = nullptr;
    QLineEdit* ProcField = nullptr;
    QLineEdit* DataPathField = nullptr;
    QLineEdit* PdfPathField = nullptr;
    ButG* PdfBrowseButton = nullptr;
    QLineEdit* PdfNameField = nullptr;
    QComboBox* LanguageChoice = nullptr;
    ButG* SaveButtons[2] = {};

    QComboBox* ColumnChoice = nullptr;
    ButG* FontButton = nullptr;
    ButG* FontResetButton = nullptr;
    QLabel* FontLabel = nullptr;
    ButG* ColourButton = nullptr;
    ButG* ColourResetButton = nullptr;
    QLabel* ColourLabel = nullptr;
    QCheckBox* ScaleCheck = nullptr;
    QSpinBox* ScaleField = nullptr;
    QComboBox* NotationChoice = nullptr;
    QComboBox* GroupSizeChoice = nullptr;
    QLabel* GroupSizeLabel = nullptr;
    QComboBox* SeparatorChoice = nullptr;
    QLabel* SeparatorLabel = nullptr;
    QLineEdit* DataSeparatorField = nullptr;

    // The window's working lists and colour slots.
    const std::array<std::string, 5>& WorkingSeparators() const { return separators_; }
    const std::array<std::string, 5>& WorkingGroupSizes() const { return groupSizes_; }
    const std::array<zorvik::Colour, zorvik::kSheetColumnCount>& ColourSlots() const { return slots_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString Text(const char* key) const;
    void BuildGeneralPage(QWidget* page);
    void BuildDecorPage(QWidget* page);
    QWidget* AddPage(const char* captionKey);
    int AddHeading(QWidget* page, const char* key, int top);
    QLabel* AddLabel(QWidget* page, const QString& text, int left, int top, int width);
    QLineEdit* AddField(QWidget* page, int left, int top, int width, int maxLength, const char* hintKey,
                        const std::string& text);
    QCheckBox* AddCheck(QWidget* page, const char* key, int top, bool checked);
    ButG* AddButton(QWidget* page, int left, int top, int width, int height, const char* picture,
                    const char* hintKey, std::function<void()> action);
    void ApplyLimitEnabling();
    void ShowColumn();
    void NotationChosen();
    void MarkChanged() { changed_ = true; }
    std::optional<zorvik::FontSpec>& ColumnFontSlot(int position);
    QColor InitialColourBackground() const;

    zorvik::TSettings& settings_;
    zorvik::LangTexts& texts_;
    zorvik::Host& host_;
    QString folder_;
    PictureSet& pictures_;
    ButtonDispatcher& buttons_;
    std::function<void()> fontsChanged_;
    FontChooser fontChooser_;
    ColourChooser colourChooser_;
    std::array<std::string, 5> separators_;
    std::array<std::string, 5> groupSizes_;
    std::array<zorvik::Colour, zorvik::kSheetColumnCount> slots_{};
    std::string nameLang_;
    bool changed_ = false;
    bool building_ = true;
};

extern TForm5* Form5;

// The menu item "Настройка": builds and shows the window when none is open; otherwise does nothing.
// `fontsChanged` runs after a column font changed.
TForm5* OpenSettingsWindow(QWidget* owner, zorvik::TSettings& settings, zorvik::LangTexts& texts,
                           zorvik::Host& host, const QString& programFolder, PictureSet& pictures,
                           ButtonDispatcher& buttons, std::function<void()> fontsChanged);
