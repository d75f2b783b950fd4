// TForm3: the function panel. Every operation of the calculator as a picture button; a click applies the
// button's OpCode to the current line through the main window's button dispatcher. Two layouts: two tab
// pages, or one picture panel with all five groups. Created on the first F5 (or click on a line's
// operation label), then hidden and shown; while visible it marks the current line as its target.
#pragma once

#include "windows/core/func_panel.h"
#include "windows/core/panel_mark.h"

#include <QWidget>

#include <vector>

class ButG;
class CPanelBut;
class QFrame;
class QLabel;
class MainView;
class QTabWidget;

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(MainView& main);
    ~TForm3() override;

    // Creates the pages or the single panel, the group titles, separators and buttons.
    void BuildPanel();
    // Adds a page with its background picture to the page control.
    QWidget* AddPage(const QString& caption, int pageHeight, const QString& picture);
    // Places the panel beside the main window.
    void PlaceBesideMain();
    // Moves the target mark to the current line (no mark while hidden).
    void MarkTarget();
    void Unmark();
    int MarkedLine() const { return mark_.line; }

    int PanelWidth = zorvik::kPanelWidth;
    int FrameWidth = 0;
    QTabWidget* PageControl = nullptr;
    CPanelBut* SinglePanel = nullptr;
    std::vector<QWidget*> Pages;
    std::vector<QLabel*> GroupTitles;
    std::vector<QFrame*> Separators;
    // The panel's 69 buttons in creation order (not owning); the dispatcher tells panel buttons by them.
    std::vector<ButG*> Buttons;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MainView& main_;
    zorvik::PanelMark mark_;
};

extern TForm3* Form3;

// F5 or a click on an operation label: create the panel or show it again, place it and mark the line.
TForm3* OpenFunctionPanel(MainView& main);
// The search window's closing shows a panel again that was visible when it opened.
void ShowFunctionPanelAgain();
// Whether a button is one of the panel's.
bool IsPanelButton(const ButG* button);
