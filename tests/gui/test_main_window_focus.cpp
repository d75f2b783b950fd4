// Where the keyboard goes: keys are sent to whichever widget has the focus, as a keyboard does, and clicks
// are real mouse events. A click on another line, a function panel button and Ctrl+Right let go together
// with its Ctrl must leave the focus (and the next keys) where the user asked for them.
#include "main_window_fixture.h"

#include "panel/func_panel.h"
#include "sheet/core/sheet.h"
#include "ui/common/button_cus.h"

#include <QApplication>
#include <QtTest>

namespace {

// A key as the keyboard gives it: to the focus widget of the moment (lost when nothing has the focus).
void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    if (QWidget* w = QApplication::focusWidget()) QTest::keyClick(w, key, mods);
}

void Type(const QString& text) {
    if (QWidget* w = QApplication::focusWidget()) QTest::keyClicks(w, text);
}

void ClickCentre(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

ButG* PanelButton(std::string_view code) {
    if (!Form3) return nullptr;
    for (ButG* b : Form3->Buttons)
        if (b->OpCode == code) return b;
    return nullptr;
}

// 5, Down, 7, Down, "+": line 003 holds the sum 12 of lines 001 and 002.
void SumOfTwo(MainWindowFixture& f) {
    Type("5");
    Press(Qt::Key_Down);
    Type("7");
    Press(Qt::Key_Down);
    Type("+");
    QCOMPARE(f.Row(2).ValueEdit->text(), QString("12"));
}

} // namespace

class TestMainWindowFocus : public QObject {
    Q_OBJECT
private slots:
    void clickedLineKeepsTheFocusAfterReevaluation();
    void panelButtonGivesTheFocusBackToTheMainWindow();
    void ctrlRightLetGoTogetherWithCtrl_data();
    void ctrlRightLetGoTogetherWithCtrl();
};

// Changing an operand and clicking another line re-evaluates the sum on the way; the clicked line has the
// focus afterwards and takes the next keys, and later clicks move the focus again.
void TestMainWindowFocus::clickedLineKeepsTheFocusAfterReevaluation() {
    MainWindowFixture f;
    QVERIFY(f.ShowActive());
    SumOfTwo(f);

    ClickCentre(f.Row(0).ValueEdit);
    Press(Qt::Key_End);
    Type("1");
    ClickCentre(f.Row(5).ValueEdit);
    QCOMPARE(f.Row(2).ValueEdit->text(), QString("58"));
    QCOMPARE(QApplication::focusWidget(), f.Row(5).ValueEdit);
    Type("9");
    QCOMPARE(f.Row(5).ValueEdit->text(), QString("9"));
    QCOMPARE(f.Row(2).ValueEdit->text(), QString("58"));

    ClickCentre(f.Row(7).ValueEdit);
    QCOMPARE(QApplication::focusWidget(), f.Row(7).ValueEdit);
    Type("4");
    QCOMPARE(f.Row(7).ValueEdit->text(), QString("4"));
    QCOMPARE(f.Sheet().CurLineIndex, 7);
}

// A click on the panel activates the panel's window (the window manager does that); once the code is
// applied, the main window is active again and the current line's field takes the next keys.
void TestMainWindowFocus::panelButtonGivesTheFocusBackToTheMainWindow() {
    MainWindowFixture f;
    QVERIFY(f.ShowActive());
    Type("5");
    Press(Qt::Key_Enter);
    Type("7");
    Press(Qt::Key_Enter);
    Press(Qt::Key_F5);
    QVERIFY(Form3 && Form3->isVisible());

    Form3->activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(Form3), 2000);
    ButG* plus = PanelButton("plus_f");
    QVERIFY(plus);
    ClickCentre(plus->Face);
    QCOMPARE(f.Row(2).ValueEdit->text(), QString("12"));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget*>(f.window.get()), 2000);
    QCOMPARE(QApplication::focusWidget(), f.Row(2).ValueEdit);

    Press(Qt::Key_Down);
    Type("3");
    QCOMPARE(f.Row(3).ValueEdit->text(), QString("3"));
    QCOMPARE(f.Sheet().CurLineIndex, 3);
}

void TestMainWindowFocus::ctrlRightLetGoTogetherWithCtrl_data() {
    QTest::addColumn<bool>("ctrlUpFirst");
    QTest::newRow("Ctrl let go before Right") << true;
    QTest::newRow("Right let go before Ctrl") << false;
}

// Ctrl+Right deletes the current line inside its block, whether Ctrl is still down when Right comes up
// (a careful typist) or was let go first (a quick one, or xdotool's "ctrl+Right").
void TestMainWindowFocus::ctrlRightLetGoTogetherWithCtrl() {
    QFETCH(bool, ctrlUpFirst);
    MainWindowFixture f;
    QVERIFY(f.ShowActive());
    SumOfTwo(f);
    ClickCentre(f.Row(0).ValueEdit);

    QWidget* field = QApplication::focusWidget();
    QVERIFY(field);
    QTest::keyPress(field, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(field, Qt::Key_Right, Qt::ControlModifier);
    if (ctrlUpFirst) {
        QTest::keyRelease(field, Qt::Key_Control, Qt::NoModifier);
        QTest::keyRelease(field, Qt::Key_Right, Qt::NoModifier);
    } else {
        QTest::keyRelease(field, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyRelease(field, Qt::Key_Control, Qt::NoModifier);
    }
    // Line 001 is gone from the block: 7 moved up, the sum is 7.
    QCOMPARE(f.Row(0).ValueEdit->text(), QString("7"));
    QCOMPARE(f.Row(1).ValueEdit->text(), QString("7"));
    QCOMPARE(f.Row(1).ValueEdit->isReadOnly(), true);

    // A plain Right let go after a Ctrl+Right's Ctrl is not a second deletion.
    Press(Qt::Key_Right);
    QCOMPARE(f.Row(0).ValueEdit->text(), QString("7"));
}

QTEST_MAIN(TestMainWindowFocus)
#include "test_main_window_focus.moc"
