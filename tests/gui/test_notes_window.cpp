// The notes window TForm2: its rows beside the sheet's lines, the tool bar's toggle, a row for a new line,
// the keys in a note and the two scroll areas moving together (the thumb case included).
#include "main_window_fixture.h"

#include "sheet/core/lines.h"
#include "sheet/core/sheet.h"
#include "sheet/ui/line_row.h"
#include "sheet/ui/panel_edit.h"
#include "ui/common/button_cus.h"
#include "windows/ui/notes_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

class TestNotesWindow : public QObject {
    Q_OBJECT
private slots:
    void rowsBesideTheLines();
    void toolBarButtonTogglesTheWindow();
    void newLineGetsItsRow();
    void noteTextsReachTheModel();
    void keys_data();
    void keys();
    void thumbSnapsToARowAndMovesTheSheet();
    void sheetScrollMovesTheNotes();
};

void TestNotesWindow::rowsBesideTheLines() {
    MainWindowFixture f;
    f.window->show();
    f.window->move(0, f.window->y()); // room for the notes on its right
    f.window->ToggleNotesWindow();
    QVERIFY(Form2);
    QVERIFY(Form2->isVisible());
    QCOMPARE(Form2->windowTitle(), QString("Примечание"));
    QCOMPARE(Form2->NoteNumbers.size(), size_t(45));
    const QRect frame = f.window->frameGeometry();
    QCOMPARE(Form2->FrameWidth, frame.width() - f.window->LineArea->width());
    QCOMPARE(Form2->x(), frame.left() + frame.width() + 2 * Form2->FrameWidth);
    QCOMPARE(Form2->width(), frame.width());
    for (int i = 0; i < 45; ++i) {
        QCOMPARE(Form2->NoteNumbers[i]->y(), 22 * i);
        QCOMPARE(Form2->NoteNumbers[i]->text(), f.Row(i).NumberLabel->text());
        QCOMPARE(Form2->NoteEdits[i]->y(), 22 * i);
        QVERIFY(f.Sheet().InputLines.Peek(i).HasNoteEdit);
    }
    QCOMPARE(Form2->NoteNumbers[0]->geometry(), QRect(5, 0, 30, 20));
    QCOMPARE(Form2->NoteEdits[0]->geometry(), QRect(37, 0, Form2->width() - 5 - 30 - 30, 20));
    QCOMPARE(f.window->LineArea->LinkedArea, static_cast<QScrollArea*>(Form2->Panel));
    QTest::keyClicks(Form2->NoteEdits[1], "rent for March");
    Form2->grab().save("notes_window.png");
}

// Pressing the notes button three times: shown, hidden, shown again beside the main window.
void TestNotesWindow::toolBarButtonTogglesTheWindow() {
    MainWindowFixture f;
    f.window->show();
    f.window->move(0, f.window->y()); // room for the notes on its right
    ButG* button = f.window->ToolButtonOf(ToolButton::Notes);
    QTest::mouseClick(button->Face, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(Form2 && Form2->isVisible());
    TForm2* window = Form2;
    QTest::mouseClick(button->Face, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!window->isVisible());
    window->move(0, 0);
    QTest::mouseClick(button->Face, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(window->isVisible());
    QCOMPARE(Form2, window);
    const QRect frame = f.window->frameGeometry();
    QCOMPARE(window->x(), frame.left() + frame.width() + 2 * window->FrameWidth);
    // The close box hides it.
    window->close();
    QVERIFY(!window->isVisible());
    QCOMPARE(Form2, window);
}

void TestNotesWindow::newLineGetsItsRow() {
    MainWindowFixture f;
    f.window->show();
    f.window->move(0, f.window->y()); // room for the notes on its right
    f.window->ToggleNotesWindow();
    QVERIFY(zorvik::AddLine(f.state->session));
    f.window->RefreshView();
    QCOMPARE(Form2->NoteNumbers.size(), size_t(46));
    QCOMPARE(Form2->NoteEdits[45]->y(), Form2->NoteEdits[44]->y() + 22);
    QCOMPARE(Form2->NoteNumbers[45]->text(), QString("046"));
}

void TestNotesWindow::noteTextsReachTheModel() {
    MainWindowFixture f;
    f.window->show();
    f.window->move(0, f.window->y()); // room for the notes on its right
    f.window->ToggleNotesWindow();
    QTest::keyClicks(Form2->NoteEdits[3], "price");
    QCOMPARE(QString::fromStdString(f.Sheet().InputLines.Peek(3).NoteText), QString("price"));
    QVERIFY(f.Sheet().InputLines.Peek(3).NoteModified);
    // A note the core changes (loading, reordering) shows in the field.
    f.Sheet().InputLines[5].NoteText = "loaded";
    f.window->RefreshView();
    QCOMPARE(Form2->NoteEdits[5]->text(), QString("loaded"));
}

void TestNotesWindow::keys_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("position");
    QTest::newRow("up in line 1 does nothing") << 0 << int(Qt::Key_Up) << 0 << 0 << 0;
    QTest::newRow("down in the last line does nothing") << 44 << int(Qt::Key_Down) << 44 << 0 << 0;
    QTest::newRow("enter moves like down") << 3 << int(Qt::Key_Return) << 4 << 0 << 0;
    QTest::newRow("down inside the view") << 10 << int(Qt::Key_Down) << 11 << 0 << 0;
    QTest::newRow("down in the last visible line scrolls") << 27 << int(Qt::Key_Down) << 28 << 1 << 22;
}

void TestNotesWindow::keys() {
    QFETCH(int, line);
    QFETCH(int, key);
    QFETCH(int, focus);
    QFETCH(int, first);
    QFETCH(int, position);
    MainWindowFixture f;
    f.window->show();
    f.window->move(0, f.window->y()); // room for the notes on its right
    f.window->ToggleNotesWindow();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    Form2->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    Form2->NoteEdits[line]->setFocus();
    QTest::keyClick(Form2->NoteEdits[line], Qt::Key(key));
    QVERIFY(Form2->NoteEdits[focus]->hasFocus());
    QCOMPARE(int(f.Sheet().FirstVisibleLine), first);
    QCOMPARE(int(f.Sheet().LastVisibleLine), first + 27);
    QCOMPARE(Form2->Panel->Position(), position);
    QCOMPARE(f.window->LineArea->ScrollPosition(), position);
}

// Dragging the notes area's thumb to 1.5 row pitches and releasing it: FirstVisibleLine 2, the position
// snaps to 2 row pitches, LastVisibleLine 29, and the sheet scrolls to the same position.
void TestNotesWindow::thumbSnapsToARowAndMovesTheSheet() {
    MainWindowFixture f;
    f.window->show();
    f.window->move(0, f.window->y()); // room for the notes on its right
    f.window->ToggleNotesWindow();
    QScrollBar* bar = Form2->Panel->verticalScrollBar();
    QVERIFY(bar->maximum() >= 44);
    bar->setSliderDown(true);
    bar->setSliderPosition(33);
    QCOMPARE(f.window->LineArea->ScrollPosition(), 33);
    bar->setSliderDown(false);
    QCOMPARE(int(f.Sheet().FirstVisibleLine), 2);
    QCOMPARE(int(f.Sheet().LastVisibleLine), 29);
    QCOMPARE(bar->value(), 44);
    QCOMPARE(f.window->LineArea->ScrollPosition(), 44);
    QCOMPARE(f.Sheet().ScrollPosition, 44);
    // A line step moves both areas and the visible range by one line.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(int(f.Sheet().FirstVisibleLine), 3);
    QCOMPARE(bar->value(), 66);
    QCOMPARE(f.window->LineArea->ScrollPosition(), 66);
}

void TestNotesWindow::sheetScrollMovesTheNotes() {
    MainWindowFixture f;
    f.window->show();
    f.window->move(0, f.window->y()); // room for the notes on its right
    f.window->ToggleNotesWindow();
    f.window->LineArea->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCoreApplication::processEvents();
    QCOMPARE(f.window->LineArea->ScrollPosition(), 22);
    QCOMPARE(Form2->Panel->Position(), 22);
    QCOMPARE(int(f.Sheet().FirstVisibleLine), 1);
}

QTEST_MAIN(TestNotesWindow)
#include "test_notes_window.moc"
