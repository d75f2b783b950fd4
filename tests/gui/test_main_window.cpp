// The main window: its geometry from the settings, its bars and controls, the close question, keys
// typed into the lines, the notation menu, the rounding switch and the argument fields.
#include "main_window_fixture.h"

#include "sheet/core/sheet.h"
#include "sheet/ui/panel_edit.h"
#include "ui/common/button_cus.h"
#include "ui/common/panel_but.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QtTest>

// Drives the real main window through Qt events and direct calls, then compares what its widgets
// show with the sheet behind them. Qt Test runs each private slot as a test; a slot with a twin
// ending in _data runs once for each row the twin adds and reads the columns by name with QFETCH.
// Each run builds a new window, from settings given to the fixture or from files written on the
// spot, so nothing carries over from one run to the next. Questions and save dialogs go to a host
// object: a test queues its answers and the save path before the action and reads the recorded
// questions and messages after it.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void defaultGeometry();
    void rowColumns();
    void barControls_data();
    void barControls();
    void scaleLayout_data();
    void scaleLayout();
    void languageFile_data();
    void languageFile();
    void startupPicturesAreTheOnesTheWindowLoads();
    void modeBarShownBeforeTheEventLoopHasItsControls();
    void visibleLines_data();
    void visibleLines();
    void closeQuestion_data();
    void closeQuestion();
    void typedCalculation();
    void keypadOperators_data();
    void keypadOperators();
    void ctrlMeansExactlyCtrl_data();
    void ctrlMeansExactlyCtrl();
    void ctrlLetterKeysOnEitherLayout_data();
    void ctrlLetterKeysOnEitherLayout();
    void composedTextGoesThroughTheFilter();
    void notationMenuAppliesToLineCurrentBefore();
    void roundSwitchTurnsOnAndOff();
    void digitsOnlyFilter_data();
    void digitsOnlyFilter();
    void barsAlternate();
    void newCalculation_data();
    void newCalculation();
    void menuCaptions();
};

// Pins the layout that comes out when no setting is given. The other geometry tests vary one
// setting at a time from these numbers, so a deliberate change here has to be carried through to
// them.
void TestMainWindow::defaultGeometry() {
    MainWindowFixture f;
    TForm1& w = *f.window;
    const int menu = w.menuBar()->sizeHint().height();
    QCOMPARE(w.width(), 270);
    // 689 is the tool bar's 36, 32 for the bar below it and the gaps, 28 lines of 22 pixels (616)
    // and 5 at the bottom. The menu's height depends on style and font, so it is measured and
    // added.
    QCOMPARE(w.height(), menu + 689);
    QCOMPARE(w.LayoutQuantities().menuHeight, menu);
    QVERIFY(w.findChild<CPanelBut*>("ToolBar"));
    QCOMPARE(w.ToolBar->geometry(), QRect(0, 0, 270, 36));
    // Both lower bars take the same rectangle, which works because only one is visible at a time.
    // They begin at 33, three pixels above the tool bar's lower edge, and end at 60, where the
    // line area starts.
    QCOMPARE(w.ArgumentBar->geometry(), QRect(0, 33, 270, 27));
    QCOMPARE(w.ModeBar->geometry(), QRect(0, 33, 270, 27));
    // The window is not shown in this test, so isVisible() would be false for every child.
    // isVisibleTo() asks whether the bar would appear if the window did.
    QVERIFY(!w.ModeBar->isVisibleTo(&w));
    QVERIFY(w.ArgumentBar->isVisibleTo(&w));
    QCOMPARE(w.LineArea->geometry(), QRect(0, 60, 270, 22 * 28 + 2));
    QCOMPARE(w.LineArea->verticalScrollBar()->singleStep(), 22);
    QCOMPARE(w.CalcLabel->text(), QString("Расчёт не загружен."));
    QCOMPARE(w.windowTitle(), QString("Калькулятор"));
    QCOMPARE(w.font().pointSize(), 10);

    // 45 lines, numbered 001 … 045, 22 pixels apart; line 001 current and focused.
    QCOMPARE(static_cast<int>(w.Rows().size()), 45);
    QCOMPARE(f.Row(0).NumberLabel->text(), QString("001"));
    QCOMPARE(f.Row(8).NumberLabel->text(), QString("009"));
    QCOMPARE(f.Row(9).NumberLabel->text(), QString("010"));
    QCOMPARE(f.Row(44).NumberLabel->text(), QString("045"));
    QCOMPARE(f.Row(1).NumberLabel->y(), 22);
    // 44 * 22 = 968, far below the 618 pixel high line area: row positions count from the top of
    // the scrolled content and not from the visible part.
    QCOMPARE(f.Row(44).NumberLabel->y(), 968);
    QCOMPARE(f.Sheet().CurLineIndex, 0);
    QCOMPARE(f.Sheet().FirstVisibleLine, 0);
    QCOMPARE(f.Sheet().LastVisibleLine, 27);
    // The window passes its focus on to the value field of the current line, so activating the
    // window lets the user type at once.
    QCOMPARE(w.focusProxy(), static_cast<QWidget*>(f.Row(0).ValueEdit));

    // The eight tool bar buttons: 25 x 25 at top 2, from left 4 in steps of 29, with their hints.
    const char* names[8] = {"SaveButton", "CutButton",   "CutsButton", "PasteButton",
                            "CutbButton", "CutsbButton", "PrimButton", "PoiskButton"};
    for (int i = 0; i < 8; ++i) {
        auto* b = w.findChild<ButG*>(names[i]);
        // A failed QVERIFY2 returns from the test, so the lines below never touch a null button,
        // and the message names the one that was not found.
        QVERIFY2(b, names[i]);
        QCOMPARE(b->parentWidget(), static_cast<QWidget*>(w.ToolBar));
        QCOMPARE(b->geometry(), QRect(4 + 29 * i, 2, 25, 25));
        QVERIFY(!b->toolTip().isEmpty());
    }
}

// Checks the same columns on the first row, the last visible row and the last row of all, so an
// error that grows with the row number shows up as well as a fixed offset.
void TestMainWindow::rowColumns() {
    MainWindowFixture f;
    // The scroll bar's thickness comes from the style and differs between platforms, so it is
    // asked for rather than written as a number.
    const int bar = f.window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, f.window->LineArea);
    for (int i : {0, 27, 44}) {
        LineRow& r = f.Row(i);
        const int y = 22 * i;
        QCOMPARE(r.NumberLabel->geometry(), QRect(5, y, 30, 20)); // 5–35
        QCOMPARE(r.OpLabel->geometry(), QRect(33, y, 72, 20));    // 33–105
        QCOMPARE(r.MarkImage->geometry(), QRect(107, y, 15, 20)); // 107–122
        QCOMPARE(r.ValueEdit->geometry().left(), 124);            // 124 …
        // The value column gets what the other columns, three gaps of 2, the left margin of 5 and
        // the scroll bar leave over: 142 - bar. With a bar of 17 that is 125 pixels, from 124 to
        // 248, short of the bar's edge at 253.
        QCOMPARE(r.ValueEdit->width(), 270 - 30 - 72 - 15 - 3 * 2 - 5 - bar);
        QCOMPARE(r.ValueEdit->height(), 20);
        QVERIFY(!r.MarkImage->isVisibleTo(f.window.get()));
        QVERIFY(r.ValueEdit->alignment().testFlag(Qt::AlignRight));
        QCOMPARE(r.ValueEdit->text(), QString());
        QCOMPARE(r.OpLabel->text(), QString());
    }
    // The value column ends before the scroll bar.
    QVERIFY(f.Row(0).ValueEdit->geometry().right() < 270 - bar);
}

// The rectangles are relative to the bar that holds the control. The two buttons that switch the
// bars share the corner (258, 2), so the pointer can stay in place while switching back and forth.
void TestMainWindow::barControls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<bool>("onArgumentBar");
    QTest::newRow("PowerXEdit") << "PowerXEdit" << QRect(20, 2, 20, 16) << true;
    QTest::newRow("PowerYEdit") << "PowerYEdit" << QRect(60, 2, 20, 16) << true;
    QTest::newRow("RoundSwitch") << "RoundSwitch" << QRect(100, 5, 14, 14) << true;
    QTest::newRow("RoundDigitsEdit") << "RoundDigitsEdit" << QRect(116, 2, 20, 16) << true;
    QTest::newRow("PercentEdit") << "PercentEdit" << QRect(155, 1, 20, 16) << true;
    QTest::newRow("MarksButton") << "MarksButton" << QRect(179, 2, 15, 16) << true;
    QTest::newRow("BarsUpButton") << "BarsUpButton" << QRect(258, 2, 10, 20) << true;
    QTest::newRow("DaysChoice") << "DaysChoice" << QRect(19, 0, 40, 16) << false;
    QTest::newRow("TrigChoice") << "TrigChoice" << QRect(80, 0, 40, 12) << false;
    QTest::newRow("DataSeparatorEdit") << "DataSeparatorEdit" << QRect(148, 3, 30, 16) << false;
    QTest::newRow("BarsDownButton") << "BarsDownButton" << QRect(258, 2, 10, 21) << false;
}

void TestMainWindow::barControls() {
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    QFETCH(bool, onArgumentBar);
    MainWindowFixture f;
    QCoreApplication::processEvents(); // the hidden mode bar's controls are made once the event loop runs
    // The lookup goes by object name, so each control must carry its member's name as its object
    // name; renaming one without the other makes this come back null.
    QWidget* w = f.window->findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), onArgumentBar ? static_cast<QWidget*>(f.window->ArgumentBar)
                                              : static_cast<QWidget*>(f.window->ModeBar));
    QCOMPARE(w->geometry(), bounds);
    QVERIFY(!w->toolTip().isEmpty());
}

// Row height and window width grow by the percentage and are cut to whole pixels; the pitch is
// always the row height plus 2. At 33 percent, 20 becomes 26.6 and then 26, the pitch 28, and 270
// becomes 359.1 and then 359. With yes_mash at false the percentage has no effect.
void TestMainWindow::scaleLayout_data() {
    QTest::addColumn<QString>("yesMash");
    QTest::addColumn<int>("editUp");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("rowPitch");
    QTest::addColumn<int>("width");
    QTest::newRow("defaults") << "false" << 0 << 20 << 22 << 270;
    QTest::newRow("enlarged by 10 percent") << "true" << 10 << 22 << 24 << 297;
    QTest::newRow("shrunk by half") << "true" << -50 << 10 << 12 << 135;
    QTest::newRow("scale off ignores edit_up") << "false" << 10 << 20 << 22 << 270;
    QTest::newRow("a third, truncated") << "true" << 33 << 26 << 28 << 359;
}

void TestMainWindow::scaleLayout() {
    QFETCH(QString, yesMash);
    QFETCH(int, editUp);
    QFETCH(int, rowHeight);
    QFETCH(int, rowPitch);
    QFETCH(int, width);
    MainWindowFixture f(
        {"yes_mash|" + yesMash.toStdString() + "|", "edit_up|" + std::to_string(editUp) + "|"});
    TForm1& w = *f.window;
    const Layout& l = w.LayoutQuantities();
    QCOMPARE(l.rowHeight, rowHeight);
    QCOMPARE(l.rowPitch, rowPitch);
    QCOMPARE(w.width(), width);
    // The same sum as for the default height, with only the pitch changing: the bars and margins
    // keep their pixels at any scale. Enlarged by 10 percent, the lines take 28 * 24 = 672 instead
    // of 616.
    QCOMPARE(w.height(), 36 + l.menuHeight + 32 + 28 * rowPitch + 5);
    QCOMPARE(f.Row(1).NumberLabel->y(), rowPitch);
    QCOMPARE(f.Row(0).ValueEdit->height(), rowHeight);
    // Only the value column takes up the change of width.
    QCOMPARE(f.Row(0).OpLabel->width(), 72);
    QCOMPARE(f.Row(0).ValueEdit->x(), 124);
    QCOMPARE(w.LineArea->width(), width);
    QCOMPARE(w.LineArea->height(), rowPitch * 28 + 2);
    QCOMPARE(w.ToolBar->height(), 36);
}

// The file lang.txt exists in every run. The row with X therefore shows that the setting decides
// and not the presence of the file, and none.txt names a file that was never written.
void TestMainWindow::languageFile_data() {
    QTest::addColumn<QString>("nameLang");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("menu");
    QTest::newRow("a language file replaces the texts") << "lang.txt"
                                                        << "Calculator"
                                                        << "Data";
    QTest::newRow("X keeps the built-in texts") << "X"
                                                << "Калькулятор"
                                                << "Данные";
    QTest::newRow("a missing file keeps them too") << "none.txt"
                                                   << "Калькулятор"
                                                   << "Данные";
}

// main() has the pictures of this list decoded ahead; one the window loads but the list lacks is decoded
// on the way instead, and one the list names in vain is decoded for nothing.
void TestMainWindow::startupPicturesAreTheOnesTheWindowLoads() {
    MainWindowFixture f;               // a fresh picture table, then the window
    QCoreApplication::processEvents(); // and what it makes as soon as the event loop runs
    QSet<QString> loaded, listed;
    // A registered picture has an entry whether or not it was used; only a decoded one counts as
    // loaded. Names are put in lower case on both sides, so spelling differences in case do not
    // matter.
    for (const PictureSetEntry& entry : f.state->windows.Pictures().Entries())
        if (!entry.decoded.isNull()) loaded.insert(entry.name.toLower());
    for (const QString& path : TForm1::StartupPictures())
        listed.insert(PictureNameOfPath(path).toLower());
    loaded.insert("main"); // the program icon, decoded when the shown window hands it to the display
    // Comparing whole sets catches both kinds of mismatch at once: a loaded picture that the list
    // lacks, and a listed one that nothing loads.
    QCOMPARE(loaded, listed);
}

// The mode bar's controls are normally made by a deferred step in the event loop. Showing the bar
// earlier must make them on the spot, and the deferred step must then leave them alone.
void TestMainWindow::modeBarShownBeforeTheEventLoopHasItsControls() {
    MainWindowFixture f;
    f.window->ShowModeBar(true);
    // The pointers are checked first, since a failed QVERIFY leaves the test before the lines
    // below use them.
    QVERIFY(f.window->DaysChoice && f.window->TrigChoice && f.window->DataSeparatorEdit &&
            f.window->BarsDownButton);
    QVERIFY(f.window->DaysChoice->isVisibleTo(f.window.get()));
    QCOMPARE(f.window->DaysChoice->count(), 11);
    QCoreApplication::processEvents(); // the deferred build finds the bar made and makes nothing twice
    // Two direct combo boxes, DaysChoice and TrigChoice, are the right count; a second build would
    // give four, even though the members would still point to valid controls.
    QCOMPARE(f.window->ModeBar->findChildren<QComboBox*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
}

// Builds the window by hand instead of through the fixture, because both files must be in the
// folder before the constructor reads them. The locals are destroyed in reverse order: the window
// goes first, then the state and the host it works with, and the folder last.
void TestMainWindow::languageFile() {
    QFETCH(QString, nameLang);
    QFETCH(QString, caption);
    QFETCH(QString, menu);
    QTemporaryDir dir;
    // The fixture's folder is made first; the language file goes beside "Sett" before the window is built.
    QFile lang(dir.filePath("lang.txt"));
    QVERIFY(lang.open(QIODevice::WriteOnly));
    // Three keys are enough to reach three different places: the window title, a menu title and a
    // button's hint. Each entry is a key, ":=" and the text, ended by CR LF.
    lang.write("main_caption:=Calculator\r\nmnu_oper:=Data\r\nsavebut_hint:=Save\r\n");
    lang.close();
    QFile sett(dir.filePath("Sett"));
    QVERIFY(sett.open(QIODevice::WriteOnly));
    // A setting is written as name, bar, value, bar, and the record ends with a lone CR, unlike
    // the language file's CR LF.
    sett.write(("name_lang|" + nameLang.toStdString() + "|\r").c_str());
    sett.close();
    RecordingHost host;
    AppStateWithHost state(host);
    RegisterPictures(state.windows.Pictures());
    // An empty reporter replaces the current one, so a picture that cannot be found does not
    // disturb a test that is only about texts.
    state.windows.Pictures().SetNotFoundReporter([](const QString&) {});
    TForm1 w(state.windows, state.session, dir.path());
    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(w.menuBar()->actions().value(0)->text().remove('&'), menu);
    QCOMPARE(w.ToolButtonOf(ToolButton::Save)->toolTip(),
             nameLang == "lang.txt" ? QString("Save") : QString("Записать расчёт"));
}

// num_view sets how many lines are seen, num_edit how many exist. The rows cover both orders: more
// lines than the view holds, and a view of 28 with only 10 lines in it.
void TestMainWindow::visibleLines_data() {
    QTest::addColumn<int>("numView");
    QTest::addColumn<int>("numEdit");
    QTest::newRow("fewest visible lines") << 24 << 45;
    QTest::newRow("most visible lines") << 32 << 45;
    QTest::newRow("fewer lines than the view") << 28 << 10;
    QTest::newRow("sixty lines") << 28 << 60;
}

void TestMainWindow::visibleLines() {
    QFETCH(int, numView);
    QFETCH(int, numEdit);
    MainWindowFixture f(
        {"num_view|" + std::to_string(numView) + "|", "num_edit|" + std::to_string(numEdit) + "|"});
    TForm1& w = *f.window;
    QCOMPARE(w.height(), w.LayoutQuantities().menuHeight + 36 + 32 + numView * 22 + 5);
    QCOMPARE(w.LineArea->height(), numView * 22 + 2);
    QCOMPARE(static_cast<int>(w.Rows().size()), numEdit);
    // The row index counts from 0 and the label from 1, so row 44 must carry the label for 45.
    QCOMPARE(f.Row(numEdit - 1).NumberLabel->text(),
             QString::fromStdString(zorvik::NumberLabelText(numEdit)));
    // The last visible line follows from the view alone. With 28 visible and 10 existing lines it
    // is 27, past the last row's index 9, so it must not be used as a row index without a check.
    QCOMPARE(int(f.Sheet().LastVisibleLine), numView - 1);
    // The status label must still lie inside the window at the smallest and the largest view, so
    // the height has to grow together with the line area.
    QVERIFY(w.centralWidget()->rect().contains(w.CalcLabel->geometry()));
}

void TestMainWindow::closeQuestion_data() {
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer"); // -1: not asked
    QTest::addColumn<int>(
        "save"); // 0: the save dialog is cancelled, 1: a writable file, 2: an unwritable one
    QTest::addColumn<bool>("closes");
    QTest::newRow("unchanged closes without asking") << false << -1 << 0 << true;
    // This row and the one for cancel offer a writable path on purpose: if no file appears, it is
    // because nothing tried to save, not because saving was impossible.
    QTest::newRow("no closes without saving") << true << int(zorvik::Answer::No) << 1 << true;
    QTest::newRow("cancel keeps the window") << true << int(zorvik::Answer::Cancel) << 1 << false;
    QTest::newRow("yes with a cancelled save keeps the window")
        << true << int(zorvik::Answer::Yes) << 0 << false;
    QTest::newRow("yes with an unwritable file keeps the window")
        << true << int(zorvik::Answer::Yes) << 2 << false;
    QTest::newRow("yes with a written file closes") << true << int(zorvik::Answer::Yes) << 1 << true;
}

// The window may close only if nothing is lost against the user's will: the sheet is unchanged,
// the user gave the changes up, or the file was really written. A cancelled or failed save counts
// like cancel.
void TestMainWindow::closeQuestion() {
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(int, save);
    QFETCH(bool, closes);
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    if (changed) f.MarkChanged();
    // The answer is queued before close(), which asks its question while it runs. With -1 nothing
    // is queued, and the check below demands that no question was recorded.
    if (answer >= 0) f.host.answers.push_back(static_cast<zorvik::Answer>(answer));
    if (save == 1) f.host.savePath = f.folder.filePath("calc.txt").toStdString();
    // The folders in this path do not exist, so the file cannot be created, whatever rights the
    // test's user has.
    if (save == 2) f.host.savePath = f.folder.filePath("missing/folder/calc.txt").toStdString();

    const bool closed = f.window->close();
    // close() returns whether the window accepted the request; visibility is checked as well, so
    // that the return value and the window's state agree.
    QCOMPARE(closed, closes);
    QCOMPARE(f.window->isVisible(), !closes);
    if (answer < 0) {
        QVERIFY(f.host.questions.empty());
    } else {
        QCOMPARE(f.host.questions.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(f.host.questions[0]),
                 QString("Данные изменены!Сохранить изволите?Или ну их.(нет это-ну их)."));
    }
    const bool written = QFile::exists(f.folder.filePath("calc.txt"));
    // A file may exist only after yes with a writable path. This also catches a close that writes
    // without having been told to.
    QCOMPARE(written, save == 1 && answer == int(zorvik::Answer::Yes));
    if (save == 2 && answer == int(zorvik::Answer::Yes)) QVERIFY(!f.host.messages.empty()); // the file error
}

// Goes through one calculation as a user would: two numbers, an operator in the third line, then a
// correction of the first number. 12.5 + 7.5 gives 20, and after the change 13 + 7.5 gives 20.5.
void TestMainWindow::typedCalculation() {
    MainWindowFixture f;
    QVERIFY(f.ShowActive());

    QTest::keyClicks(f.Row(0).ValueEdit, "12.5");
    QCOMPARE(f.Row(0).ValueEdit->text(), QString("12.5"));
    QCOMPARE(f.Row(0).OpLabel->text(), QString("<10>"));
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Return);
    QCOMPARE(f.Sheet().CurLineIndex, 1);
    QVERIFY(f.Row(1).ValueEdit->hasFocus());
    QTest::keyClicks(f.Row(1).ValueEdit, "7.5");
    QTest::keyClick(f.Row(1).ValueEdit, Qt::Key_Down);
    QCOMPARE(f.Sheet().CurLineIndex, 2);
    QVERIFY(f.Row(2).ValueEdit->hasFocus());
    // An operator typed into an empty line is a command and not text. It takes the two lines above
    // as operands, puts its sign into the label and the result into the field, and makes the marks
    // of both operands visible.
    QTest::keyClicks(f.Row(2).ValueEdit, "+");
    QCOMPARE(f.Row(2).ValueEdit->text(), QString("20"));
    QCOMPARE(f.Row(2).OpLabel->text(), QString("+"));
    QVERIFY(f.Row(0).MarkImage->isVisible());
    QVERIFY(f.Row(1).MarkImage->isVisible());

    // A changed operand recomputes the result when the line is left.
    QTest::mouseClick(f.Row(0).ValueEdit, Qt::LeftButton);
    QCOMPARE(f.Sheet().CurLineIndex, 0);
    // A mouse click puts the cursor wherever it lands, so it is moved behind "12.5" first. Three
    // backspaces then leave "1", and the "3" makes it "13".
    f.Row(0).ValueEdit->setCursorPosition(4);
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Backspace);
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Backspace);
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Backspace);
    QTest::keyClicks(f.Row(0).ValueEdit, "3");
    QCOMPARE(f.Row(0).ValueEdit->text(), QString("13"));
    // Leaving the line is what starts the recomputation: the new result is looked for only after
    // this key, not while the digits are being typed.
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Down);
    QCOMPARE(f.Row(2).ValueEdit->text(), QString("20.5"));
}

// With 6 above 3 the order of the operands matters for minus and divided: swapped, they would give
// -3 and 0.5 instead of 3 and 2.
void TestMainWindow::keypadOperators_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("result");
    QTest::newRow("plus") << int(Qt::Key_Plus) << "+"
                          << "9";
    QTest::newRow("minus") << int(Qt::Key_Minus) << "-"
                           << "3";
    QTest::newRow("times") << int(Qt::Key_Asterisk) << "*"
                           << "18";
    QTest::newRow("divided") << int(Qt::Key_Slash) << "/"
                             << "2";
}

void TestMainWindow::keypadOperators() {
    QFETCH(int, key);
    QFETCH(QString, label);
    QFETCH(QString, result);
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::keyClicks(f.Row(0).ValueEdit, "6");
    // The keypad's Enter has a key code of its own, apart from Return, and must move to the next
    // line in the same way, or the 3 would not be typed into a current line.
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClicks(f.Row(1).ValueEdit, "3");
    QTest::keyClick(f.Row(1).ValueEdit, Qt::Key_Down);
    QTest::keyClick(f.Row(2).ValueEdit, static_cast<Qt::Key>(key), Qt::KeypadModifier);
    QCOMPARE(f.Row(2).OpLabel->text(), label);
    QCOMPARE(f.Row(2).ValueEdit->text(), result);
}

void TestMainWindow::ctrlMeansExactlyCtrl_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("label");
    QTest::newRow("ctrl alone changes the notation") << int(Qt::ControlModifier) << "<16>";
    QTest::newRow("ctrl with shift does not") << int(Qt::ControlModifier | Qt::ShiftModifier) << "<10>";
    QTest::newRow("ctrl with alt does not") << int(Qt::ControlModifier | Qt::AltModifier) << "<10>";
}

// Ctrl+6 turns 255 into FF and the label into <16>. With Shift or Alt held as well, the shortcut
// must not fire, so the handler has to compare the whole set of modifiers and not just test for
// Ctrl.
void TestMainWindow::ctrlMeansExactlyCtrl() {
    QFETCH(int, modifiers);
    QFETCH(QString, label);
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::keyClicks(f.Row(0).ValueEdit, "255");
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_6, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.Row(0).OpLabel->text(), label);
    // Without the shortcut only the start of the text is compared, so the test also passes if the
    // keystroke itself adds a character behind 255.
    if (label == "<16>")
        QCOMPARE(f.Row(0).ValueEdit->text(), QString("FF"));
    else
        QVERIFY(f.Row(0).ValueEdit->text().startsWith("255"));
}

// On a Russian layout the U key produces Г and the H key Р, and Qt then reports the Unicode value
// of that letter, 0x0413 or 0x0420, as the key code. Both codes of one key must lead to the same
// notation.
void TestMainWindow::ctrlLetterKeysOnEitherLayout_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::newRow("Ctrl+U gives degrees") << int(Qt::Key_U) << "u"
                                          << "<grad>";
    QTest::newRow("Ctrl+Г (the same key) gives degrees") << 0x0413 << "г"
                                                         << "<grad>";
    QTest::newRow("Ctrl+H gives radians") << int(Qt::Key_H) << "h"
                                          << "<rad>";
    QTest::newRow("Ctrl+Р (the same key) gives radians") << 0x0420 << "р"
                                                         << "<rad>";
}

void TestMainWindow::ctrlLetterKeysOnEitherLayout() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, label);
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // The events are built by hand so that the key code and the text are exactly those of the row.
    // The release follows because a real keystroke has one too.
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, text);
    QApplication::sendEvent(f.Row(0).ValueEdit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier, text);
    QApplication::sendEvent(f.Row(0).ValueEdit, &release);
    QCOMPARE(f.Row(0).OpLabel->text(), label);
    // The line had no value, so only its label changes; the letter must not end up in the field as
    // text.
    QCOMPARE(f.Row(0).ValueEdit->text(), QString());
}

// Text from an input method arrives without key presses, so a filter that sits only in the key
// handler would let it through. The field has to apply the same rules to committed text.
void TestMainWindow::composedTextGoesThroughTheFilter() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::keyClicks(f.Row(0).ValueEdit, "12");
    // An input method commits "é3,": the letter is refused, the digit taken, the comma becomes a point.
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("é3,"));
    QApplication::sendEvent(f.Row(0).ValueEdit, &commit);
    QCOMPARE(f.Row(0).ValueEdit->text(), QString("123."));
    // The sheet keeps its own copy of the line's text. It must match the field after a commit too,
    // or a calculation would work with the old "12".
    QCOMPARE(QString::fromStdString(f.Sheet().InputLines.Peek(0).ValueEdit.text), QString("123."));
    // Dropped text would be one more way into the field past the keyboard, so the field does not
    // take drops.
    QVERIFY(!f.Row(0).ValueEdit->acceptDrops());
}

// The menu belongs to the field that was clicked, but its choice acts on the current line. The
// right button must therefore leave the current line as it is, both on the press and when the menu
// opens.
void TestMainWindow::notationMenuAppliesToLineCurrentBefore() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::keyClicks(f.Row(0).ValueEdit, "255");
    QCOMPARE(f.Sheet().CurLineIndex, 0);

    QStringList captions;
    // The timer is set before the events go out because it has to fire while the menu is open. If
    // no menu is found, captions stays empty and the comparison below fails, rather than the test
    // hanging or crashing.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            captions << a->text();
        for (QAction* a : menu->actions())
            if (a->text() == "<#16>") a->trigger();
        // Closing the menu here lets the test go on, even if the wanted caption was missing and
        // nothing was triggered.
        menu->close();
    });
    // A right-click into line 005 opens the menu; the line current before (001) takes the notation.
    ValueField* field = f.Row(4).ValueEdit;
    QTest::mousePress(field, Qt::RightButton);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &event);
    QTest::mouseRelease(field, Qt::RightButton);

    QCOMPARE(captions, QStringList({"<#01>", "<#7>", "<#8>", "<#10>", "<#16>", "<#E>", "<#grad>", "<#rad>",
                                    "<#date>"}));
    QCOMPARE(f.Sheet().CurLineIndex, 0);
    QCOMPARE(f.Row(0).ValueEdit->text(), QString("FF"));
    QCOMPARE(f.Row(4).ValueEdit->text(), QString());
    QCOMPARE(f.Row(4).OpLabel->text(), QString());
}

// Follows the switch through three hints: the initial one, "yes" after the first click and "no"
// after the second. Switched off again it does not go back to the initial hint.
void TestMainWindow::roundSwitchTurnsOnAndOff() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QLabel* sw = f.window->RoundSwitch;
    QCOMPARE(sw->toolTip(), QString("Включить округление"));
    QVERIFY(!f.Sheet().Notations.RoundSwitch);
    // The number of digits is set before the switch is turned on, and the format must reflect it:
    // 3 digits give "#.000", one zero for each.
    f.window->RoundDigitsEdit->setText("3");
    QTest::mouseClick(sw, Qt::LeftButton);
    QVERIFY(f.Sheet().Notations.RoundSwitch);
    QCOMPARE(sw->toolTip(), QString("yes"));
    QCOMPARE(QString::fromStdString(f.Sheet().Notations.RoundFormat), QString("#.000"));
    QTest::mouseClick(sw, Qt::LeftButton);
    QVERIFY(!f.Sheet().Notations.RoundSwitch);
    QCOMPARE(sw->toolTip(), QString("no"));
}

// Both fields start with "2", so each expected text is that digit plus whatever the filter let
// through. For "345" the 3 fills the second place, and 4 and 5 find no room: "23".
void TestMainWindow::digitsOnlyFilter_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("x takes digits") << "PowerXEdit"
                                    << "3"
                                    << "23";
    QTest::newRow("x refuses a letter") << "PowerXEdit"
                                        << "a"
                                        << "2";
    QTest::newRow("x refuses a point") << "PowerXEdit"
                                       << "."
                                       << "2";
    QTest::newRow("y refuses a sign") << "PowerYEdit"
                                      << "-"
                                      << "2";
    QTest::newRow("at most two characters") << "PowerYEdit"
                                            << "345"
                                            << "23";
}

void TestMainWindow::digitsOnlyFilter() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    MainWindowFixture f;
    auto* edit = f.window->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    // Typed digits go in at the cursor; without moving it to the end, a 3 could land in front and
    // give "32".
    edit->setCursorPosition(edit->text().size());
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), expected);
    // Backspace is a character too and is discarded.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), expected);
    // The sheet's argument must equal what the field shows, after accepted and refused keys alike,
    // since calculations read the sheet and not the field.
    QCOMPARE(QString::fromStdString(field == "PowerXEdit" ? f.Sheet().Args.x : f.Sheet().Args.y), expected);
}

// Switches from the argument bar to the mode bar and back. Both bars are checked after each click,
// because they cover the same place and one must hide when the other appears.
void TestMainWindow::barsAlternate() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // The click goes to the button's Face and not to the button itself, since the Face is the
    // widget that takes the mouse.
    QTest::mouseClick(f.window->BarsUpButton->Face, Qt::LeftButton);
    QVERIFY(f.window->ModeBar->isVisible());
    QVERIFY(!f.window->ArgumentBar->isVisible());
    QTest::mouseClick(f.window->BarsDownButton->Face, Qt::LeftButton);
    QVERIFY(!f.window->ModeBar->isVisible());
    QVERIFY(f.window->ArgumentBar->isVisible());

    QCOMPARE(f.window->DaysChoice->count(), 11);
    QCOMPARE(f.window->DaysChoice->itemText(10), QString("Mс"));
    QCOMPARE(f.window->TrigChoice->count(), 4);
    // Choosing an entry writes its index straight into the sheet's arguments, so the order of the
    // entries is part of the meaning of trigMode and cannot be changed on its own.
    f.window->TrigChoice->setCurrentIndex(2);
    QCOMPARE(f.Sheet().Args.trigMode, 2);
}

void TestMainWindow::newCalculation_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("yes empties the sheet") << int(zorvik::Answer::Yes) << true;
    QTest::newRow("no keeps the sheet") << int(zorvik::Answer::No) << false;
}

// A new calculation needs a yes. The answer has to be queued before the call, since the question
// is asked while NewCalculation runs.
void TestMainWindow::newCalculation() {
    QFETCH(int, answer);
    QFETCH(bool, cleared);
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::keyClicks(f.Row(0).ValueEdit, "5");
    // A status text other than the default is put in first; otherwise the last check would pass
    // even if clearing never reset the label. RefreshView carries it from the sheet to the window.
    f.Sheet().CalcLabel = "Расчёт сохранён. (x.txt)";
    f.window->RefreshView();
    f.host.answers.push_back(static_cast<zorvik::Answer>(answer));
    f.window->NewCalculation();
    QCOMPARE(QString::fromStdString(f.host.questions.back()), QString("Вы уверены?"));
    QCOMPARE(f.Row(0).ValueEdit->text(), cleared ? QString() : QString("5"));
    // Emptying the sheet clears the lines but keeps their number: 45 rows after yes as well as
    // after no.
    QCOMPARE(static_cast<int>(f.window->Rows().size()), 45);
    if (cleared) QCOMPARE(f.window->CalcLabel->text(), QString("Расчёт не загружен."));
}

// Compares whole lists in order, so an entry added, moved or renamed in either menu has to be
// entered here too. Separators appear as "-", which makes the grouping part of the check.
void TestMainWindow::menuCaptions() {
    MainWindowFixture f;
    QStringList titles;
    // The captions as the texts give them; the "&" of a mnemonic only underlines a letter.
    for (QAction* a : f.window->menuBar()->actions())
        titles << a->text().remove('&');
    QCOMPARE(titles, QStringList({"Данные", "Помощь"}));
    // The menus are found by object name and not by caption, so this keeps working when a language
    // file changes the titles.
    auto* oper = f.window->menuBar()->findChild<QMenu*>("mnu_oper");
    QStringList items;
    for (QAction* a : oper->actions())
        items << (a->isSeparator() ? QString("-") : a->text().remove('&'));
    QCOMPARE(items, QStringList({"Загрузить расчёт", "Записать расчёт", "Записать расчёт как...",
                                 "Новый расчёт", "-", "Отменить", "Вернуть", "-", "Печать...",
                                 "Экспорт в PDF...", "Экспорт в CSV...", "-", "Настройка", "-", "Выход"}));
    auto* help = f.window->menuBar()->findChild<QMenu*>("mnu_help");
    items.clear();
    for (QAction* a : help->actions())
        items << a->text().remove('&');
    QCOMPARE(items, QStringList({"Справка", "Описание", "О программе"}));
}

// Supplies main() with a QApplication, which widgets need, and runs the slots. As the Q_OBJECT
// class is defined in a source file, the moc output has to be included after it; without that the
// program would not link.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
