// TForm2: the notes window. One row per sheet line (a copy of the line number and the line's note field),
// with the same vertical step as the sheet, so that each note stands beside its line; its scroll area,
// TPanelPrim, and the sheet's line area move together. Created on first use and then kept.
#pragma once

#include "windows/core/notes.h"

#include <QScrollArea>
#include <QWidget>

#include <vector>

class QLabel;
class MainView;
class QLineEdit;

// The notes area: holds the rows and handles its own vertical scroll messages.
class TPanelPrim : public QScrollArea {
    Q_OBJECT
public:
    TPanelPrim(QWidget* parent, MainView& main);

    QWidget* Rows() const { return rows_; }
    // Moves the area without running the scroll handling (the sheet moved it).
    void SetPosition(int position);
    int Position() const;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void Message(zorvik::ScrollMessage code, int position);
    void SyncLineArea();

    MainView& main_;
    QWidget* rows_;
    zorvik::NotesScrollFollower follower_;
    bool moving_ = false;
    int pending_ = -1; // the slider action waiting for its value change
    int wheelRemainder_ = 0;
};

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(MainView& main);
    ~TForm2() override;

    // Adds the row of one line at the running y (creating its note field once).
    void AddNoteRow(int lineIndex);
    // Resets the running y and adds the rows of the lines from firstNumber (1-based) to the last.
    void BuildNoteRows(int firstNumber);
    // Places the window beside the main window.
    void PlaceBesideMain();
    // Shows the note texts of the model in the note fields.
    void SyncFromModel();

    std::vector<QLabel*> NoteNumbers;
    int FrameWidth = 0;
    TPanelPrim* Panel = nullptr;
    // The note fields by line index (none until the line's row was built).
    std::vector<QLineEdit*> NoteEdits;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    zorvik::NoteRowMetrics Metrics() const;

    MainView& main_;
    zorvik::NoteRows rows_;
};

extern TForm2* Form2;

// The tool bar's notes button: create (visible), hide when visible, place and show when hidden.
void ToggleNotesWindow(MainView& main);
// Creates the window when it does not exist (a loaded calculation with a note); otherwise leaves it.
TForm2* EnsureNotesWindow(MainView& main);
