// TForm6: the search window. Finds the lines whose value or note holds a text, lists them in TPanelPoisk
// and scrolls the sheet to a line when its entry is clicked. Created on first use, hidden on close; while
// it is open the function panel is hidden.
#pragma once

#include "windows/core/search.h"

#include <QLabel>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <vector>

class ButG;
class ButtonDispatcher;
class MainView;
class QComboBox;
class QLineEdit;

// The scroll box holding the result entries.
class TPanelPoisk : public QScrollArea {
    Q_OBJECT
public:
    explicit TPanelPoisk(QWidget* parent);
    QWidget* Entries() const { return entries_; }

private:
    QWidget* entries_;
};

// A result entry; a click scrolls the sheet to its line.
class SearchResultLabel : public QLabel {
    Q_OBJECT
public:
    SearchResultLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(MainView& main);
    ~TForm6() override;

    // The search button's action.
    void RunSearch();
    void ClearResults();
    // A click on result entry k.
    void ClickResult(int k);

    QComboBox* ColumnChoice = nullptr;
    QLineEdit* SearchEdit = nullptr;
    QLabel* ColumnLabel = nullptr;
    QLabel* TextLabel = nullptr;
    std::vector<SearchResultLabel*> ResultLabels;
    ButG* SearchButton = nullptr;
    TPanelPoisk* Panel = nullptr;
    // Whether the function panel was visible when the window was opened (its opener hid it then), and
    // what shows it again when the window closes.
    bool PanelWasVisible = false;
    std::function<void()> ShowPanelAgain;

    const zorvik::SearchState& State() const { return state_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MainView& main_;
    ButtonDispatcher& buttons_; // outlives the window; the main window is being destroyed when it goes
    zorvik::SearchState state_;
};

extern TForm6* Form6;

// The tool bar's search button: create or show the window (the program's opener also hides a visible
// function panel).
TForm6* OpenSearchWindow(MainView& main);
