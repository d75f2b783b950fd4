// TForm1: the main window. It builds its menu, bars and line area in code, shows the sheet's model and
// forwards the user's events to the core. The other windows see it as a MainView.
#pragma once

#include "config/core/host.h"
#include "sheet/core/keys.h"
#include "sheet/core/session.h"
#include "sheet/ui/line_row.h"
#include "ui/common/layout.h"
#include "ui/common/main_view.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <vector>

class AppWindows;
class ButG;
class CPanelBut;
class CPanelEdit;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;

// The tool bar's buttons, from left to right.
enum class ToolButton {
    Save,          // "Сохранить расчёт"
    RememberBlock, // the block into the program's memory
    RememberLine,  // the line into the program's memory
    PasteLines,    // what the memory holds, below the current line
    CopyLine,      // the line to the clipboard
    CopyBlock,     // the block to the clipboard
    Notes,         // the notes window, shown or hidden
    Search,        // the search window
};
inline constexpr int kToolButtonCount = 8;

class TForm1 : public QMainWindow, public MainView, public LineEventSink {
    Q_OBJECT
public:
    // Builds the window from the settings and language files of `programFolder` (the program's own
    // folder; tests pass a temporary one). It registers the program's other windows in `windows`, which
    // outlives it.
    TForm1(AppWindows& windows, zorvik::Session& session, const QString& programFolder);
    ~TForm1() override;

    // The pictures the window loads while it is built and shown, in that order (main() has them decoded
    // ahead).
    static QStringList StartupPictures();

    // MainView
    QWidget& Window() override { return *this; }
    zorvik::Session& Session() override { return session_; }
    const QString& ProgramFolder() const override { return programFolder_; }
    const Layout& LayoutQuantities() const override { return layout_; }
    void RefreshView() override;
    QSize LineAreaSize() const override;
    int BarsHeight() const override;
    int LineAreaScrollPosition() const override;
    void SetLineAreaScrollPosition(int position) override;
    void LinkScrollArea(QScrollArea* area) override;
    ButtonDispatcher& Buttons() override;
    PictureSet& Pictures() override;

    // The text of a replaceable text key, as a QString.
    QString Text(const char* key) const;

    // RefreshView shows every line that changed in the model since the last call, the calculation label
    // and the argument fields, and brings the view to the sheet's scroll position.

    // The picture-button dispatcher: every click of every ButG arrives here.
    void DispatchButtonClick(ButG* button);

    // Commands of the menu and the tool bar.
    void NewCalculation();
    void OpenDescription();
    // Returns whether the calculation was written.
    bool SaveCalculationCommand(bool chooseName);
    void OpenCalculationCommand();
    // Loads a calculation file named from outside (the command line, a later start, a drop on the
    // window) as "Загрузить расчёт" does, without its dialog. While a load waits for its question, the
    // path that comes next waits for it, and only the latest one.
    void OpenCalculationFile(const std::string& path);
    void ToggleNotesWindow();
    void OpenSearchWindow();
    void ShowModeBar(bool show);
    void ToggleRoundSwitch();
    // "Отменить" and "Вернуть" (Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z).
    void UndoCommand();
    void RedoCommand();

    // Controls, by their names.
    QMenu* NotationMenu = nullptr;
    CPanelBut* ToolBar = nullptr;
    CPanelBut* ArgumentBar = nullptr;
    CPanelBut* ModeBar = nullptr;
    ButG* ToolButtons[kToolButtonCount] = {};
    ButG* ToolButtonOf(ToolButton which) const { return ToolButtons[static_cast<int>(which)]; }
    QLineEdit* PowerXEdit = nullptr;
    QLineEdit* PowerYEdit = nullptr;
    QLabel* RoundSwitch = nullptr;
    QLineEdit* RoundDigitsEdit = nullptr;
    QLineEdit* PercentEdit = nullptr;
    ButG* MarksButton = nullptr;
    ButG* BarsUpButton = nullptr;
    QComboBox* DaysChoice = nullptr;
    QComboBox* TrigChoice = nullptr;
    QLineEdit* DataSeparatorEdit = nullptr;
    ButG* BarsDownButton = nullptr;
    QLabel* CalcLabel = nullptr;
    CPanelEdit* LineArea = nullptr;

    // The rows of every line (made first if they are still waiting, see CompleteRows).
    std::vector<std::unique_ptr<LineRow>>& Rows() {
        CompleteRows();
        return rows_;
    }

protected:
    void closeEvent(QCloseEvent* event) override;
    // A drop of one local file anywhere on the window, its fields included, loads that file; other drops
    // go where they go.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // LineEventSink
    bool ValueKeyPress(std::uint16_t line, QKeyEvent* event) override;
    bool ValueKeyRelease(std::uint16_t line, QKeyEvent* event) override;
    void ValueClicked(std::uint16_t line) override;
    void ValueContextMenu(std::uint16_t line, const QPoint& globalPos) override;
    void ValueTextCommitted(std::uint16_t line, const QString& text) override;
    void ValueEditedNatively(std::uint16_t line) override;
    void OpLabelClicked(std::uint16_t line) override;
    void MarkClicked(std::uint16_t line) override;
    void MarkReleased(std::uint16_t line) override;

private:
    void BuildMainMenu();
    void AcceptFileDrops();
    void BuildNotationMenu();
    void BuildBars();
    void BuildArgumentBar();
    void BuildModeBar();
    void SetupLineArea();
    void PlaceWindow(int width, int height);
    void ApplyNotationCode(const QString& caption);
    void PullField(std::uint16_t line);
    void PullArguments();
    void FocusLine(int line);
    void OpenWindow(zorvik::WindowId window);
    void SyncRows();
    void CompleteRows();

    AppWindows& windows_;
    zorvik::Session& session_;
    QString programFolder_;
    Layout layout_;
    MarkPictures markPictures_;
    QPixmap yesCheck_;
    QPixmap noCheck_;
    std::vector<std::unique_ptr<LineRow>> rows_;
    bool loadingFile_ = false;
    std::string waitingFile_;
    bool rowsWaiting_ = false; // only the rows the window first shows are made yet
    int shownScroll_ = 0;      // the sheet's scroll position last brought to the line area
    std::map<zorvik::Key, zorvik::KeyMods> keyDownMods_; // modifiers of a key-down whose key-up acts
};
