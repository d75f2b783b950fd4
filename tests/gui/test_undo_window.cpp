// Undo and redo in the window (keys to the focused field, the two menu items), the standard shortcuts and
// mnemonics of the menus, and the recovery file the window keeps for an unsaved calculation.
#include "main_window_fixture.h"

#include "app/gui/recovery_keeper.h"
#include "document/calc_file.h"
#include "document/calc_file_recovery.h"
#include "sheet/core/undo.h"
#include "sheet/ui/line_row.h"
#include "windows/ui/notes_window.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <fstream>
#include <sstream>

class TestUndoWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // the two must be renamed together.
    void undoAndRedoKeysInTheFocusedField_data();
    void undoAndRedoKeysInTheFocusedField();
    void theFirstCtrlZRevertsTheLineBeingTyped();
    void menuItemsUndoAndRedo();
    void aLeftNoteIsOneStep();
    void standardShortcuts_data();
    void standardShortcuts();
    void shortcutsWorkFromTheFocusedField();
    void everyMenuItemHasItsOwnMnemonic();
    void recoveryFileFollowsTheCompletedChanges();
    void recoveryQuestionBringsTheSheetBack();
};

namespace {

// One pass over the events already pending; it doesn't wait for timers that are not yet due, which
// is why the recovery test polls instead.
void Settle() {
    QCoreApplication::processEvents();
}

// Asked anew for every key, since a key such as Return moves the focus; a stored pointer would
// keep typing into the old line.
QWidget* Focus() {
    return QApplication::focusWidget();
}

// The search goes through all descendants of the menu bar, so an item inside a menu is found too;
// an unknown name gives null.
QAction* MenuItem(TForm1& w, const char* name) {
    return w.menuBar()->findChild<QAction*>(name);
}

// 5 and 7 typed into lines 001 and 002 and their sum put on line 003, all through the focused field.
void TypeSum(MainWindowFixture& f) {
    QVERIFY(f.ShowActive());
    QTest::keyClicks(Focus(), "5");
    QTest::keyClick(Focus(), Qt::Key_Return);
    QTest::keyClicks(Focus(), "7");
    QTest::keyClick(Focus(), Qt::Key_Down);
    QTest::keyClick(Focus(), Qt::Key_Plus);
    Settle();
    QCOMPARE(f.Row(2).ValueEdit->text(), QString("12"));
}

// Binary mode keeps the line ends as they are on disk. A file that can't be opened reads as an
// empty string, so a polling comparison simply tries again.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Adds no separator: the lines must carry their own line ends for the result to equal the file's
// bytes.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines)
        all += l;
    return all;
}

} // namespace

void TestUndoWindow::undoAndRedoKeysInTheFocusedField_data() {
    QTest::addColumn<int>("redoKey");
    QTest::addColumn<int>("redoModifiers");
    // Key and modifiers travel as plain ints and are cast back in the test.
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
}

void TestUndoWindow::undoAndRedoKeysInTheFocusedField() {
    QFETCH(int, redoKey);
    QFETCH(int, redoModifiers);
    MainWindowFixture f;
    TypeSum(f);
    QTest::keyClick(Focus(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    QCOMPARE(f.Row(2).ValueEdit->text(), QString());
    QCOMPARE(f.Row(2).OpLabel->text(), QString());
    QCOMPARE(f.Row(1).ValueEdit->text(), QString("7"));
    QCOMPARE(Focus(), static_cast<QWidget*>(f.Row(2).ValueEdit));
    QTest::keyClick(Focus(), static_cast<Qt::Key>(redoKey), Qt::KeyboardModifiers(redoModifiers));
    Settle();
    QCOMPARE(f.Row(2).ValueEdit->text(), QString("12"));
    QCOMPARE(f.Row(2).OpLabel->text(), QString("+"));
}

void TestUndoWindow::theFirstCtrlZRevertsTheLineBeingTyped() {
    MainWindowFixture f;
    TypeSum(f);
    f.Row(0).ValueEdit->setFocus();
    QTest::mouseClick(f.Row(0).ValueEdit, Qt::LeftButton);
    // The click may put the cursor anywhere in the field; End puts it behind the 5, so the 0 makes
    // 50 and not 05.
    QTest::keyClick(Focus(), Qt::Key_End);
    QTest::keyClicks(Focus(), "0");
    Settle();
    QCOMPARE(f.Row(0).ValueEdit->text(), QString("50"));
    QTest::keyClick(Focus(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    QCOMPARE(f.Row(0).ValueEdit->text(), QString("5"));
    QCOMPARE(f.Row(2).ValueEdit->text(), QString("12"));
    QTest::keyClick(Focus(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    QCOMPARE(f.Row(2).ValueEdit->text(), QString());
}

void TestUndoWindow::menuItemsUndoAndRedo() {
    MainWindowFixture f;
    TypeSum(f);
    QAction* undo = MenuItem(*f.window, "undo_sub");
    QAction* redo = MenuItem(*f.window, "redo_sub");
    QVERIFY(undo && redo);
    QCOMPARE(undo->text().remove('&'), QString("Отменить"));
    QCOMPARE(redo->text().remove('&'), QString("Вернуть"));
    // The first undo takes back the sum, the second the 7; the single redo then returns just the
    // 7. The fields are read with no Settle, so they must be up to date when trigger returns.
    undo->trigger();
    undo->trigger();
    QCOMPARE(f.Row(2).ValueEdit->text(), QString());
    QCOMPARE(f.Row(1).ValueEdit->text(), QString());
    redo->trigger();
    QCOMPARE(f.Row(1).ValueEdit->text(), QString("7"));
}

// A note typed into the notes window is a step once its field is left; undone, the field shows the old note.
void TestUndoWindow::aLeftNoteIsOneStep() {
    MainWindowFixture f;
    TypeSum(f);
    f.window->ToggleNotesWindow();
    QVERIFY(Form2);
    QTest::keyClicks(Form2->NoteEdits[1], "rent");
    QTest::keyClick(Form2->NoteEdits[1], Qt::Key_Return);
    QCOMPARE(f.Sheet().InputLines.Peek(1).NoteText, std::string("rent"));
    MenuItem(*f.window, "undo_sub")->trigger();
    QCOMPARE(f.Sheet().InputLines.Peek(1).NoteText, std::string());
    QCOMPARE(Form2->NoteEdits[1]->text(), QString());
    // The sum still stands, which shows that the note was a step of its own.
    QCOMPARE(f.Row(2).ValueEdit->text(), QString("12"));
    MenuItem(*f.window, "redo_sub")->trigger();
    QCOMPARE(Form2->NoteEdits[1]->text(), QString("rent"));
}

void TestUndoWindow::standardShortcuts_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("keys");
    QTest::newRow("save") << "write_sub"
                          << "Ctrl+S";
    QTest::newRow("save as") << "write_as_sub"
                             << "Ctrl+Shift+S";
    QTest::newRow("open") << "open_sub"
                          << "Ctrl+O";
    QTest::newRow("new") << "new_sub"
                         << "Ctrl+N";
    QTest::newRow("close") << "close_sub"
                           << "Ctrl+Q";
    QTest::newRow("quick reference") << "ref_sub"
                                     << "F1";
    QTest::newRow("undo") << "undo_sub"
                          << "Ctrl+Z";
    // The order counts: the keys are compared as one joined string, and Qt shows an action's first
    // shortcut in the menu.
    QTest::newRow("redo") << "redo_sub"
                          << "Ctrl+Y, Ctrl+Shift+Z";
}

void TestUndoWindow::standardShortcuts() {
    QFETCH(QString, item);
    QFETCH(QString, keys);
    MainWindowFixture f;
    QAction* action = MenuItem(*f.window, item.toLatin1().constData());
    QVERIFY(action);
    QStringList shown;
    // Portable text reads the same on every platform and in every language, unlike the native
    // form.
    for (const QKeySequence& k : action->shortcuts())
        shown << k.toString(QKeySequence::PortableText);
    QCOMPARE(shown.join(", "), keys);
}

// The shortcuts act while a value field has the focus; the sheet's own Ctrl keys keep their meaning.
void TestUndoWindow::shortcutsWorkFromTheFocusedField() {
    MainWindowFixture f;
    TypeSum(f);
    QTemporaryDir files;
    f.host.savePath = files.filePath("sum.txt").toStdString();
    QTest::keyClick(Focus(), Qt::Key_S, Qt::ControlModifier);
    Settle();
    QVERIFY(QFile::exists(files.filePath("sum.txt")));
    QVERIFY(!f.Sheet().AnyModified());

    // The sheet has just been saved, yet Ctrl+N still asks; No must leave the sum in place.
    f.host.answers.push_back(zorvik::Answer::No);
    QTest::keyClick(Focus(), Qt::Key_N, Qt::ControlModifier);
    Settle();
    QCOMPARE(f.host.questions.back(), std::string("Вы уверены?"));
    QCOMPARE(f.Row(2).ValueEdit->text(), QString("12"));

    // Ctrl+6 still gives the current line its notation (hexadecimal).
    QTest::mouseClick(f.Row(4).ValueEdit, Qt::LeftButton);
    QTest::keyClick(Focus(), Qt::Key_6, Qt::ControlModifier);
    Settle();
    QCOMPARE(f.Sheet().InputLines.Peek(4).OpCode, std::string("<#16>"));
    // A is a digit only in the hexadecimal notation just set, and it gives the sheet an entry made
    // since the save before Ctrl+Q. No further answer is queued for the close question, and the
    // window must stay open.
    QTest::keyClicks(Focus(), "A");

    QTest::keyClick(Focus(), Qt::Key_Q, Qt::ControlModifier);
    Settle();
    QCOMPARE(f.host.questions.back(), f.state->texts.Get("soob_close"));
    QVERIFY2(f.window->isVisible(), "the close question was cancelled");
}

void TestUndoWindow::everyMenuItemHasItsOwnMnemonic() {
    MainWindowFixture f;
    // Gives the letter after the first ampersand in lower case, so that two items differing only
    // in case still clash. With no ampersand, or one at the very end, it gives a null character,
    // which fails the letter check.
    auto mnemonic = [](const QString& text) {
        const int at = text.indexOf('&');
        return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
    };
    // The bar's own entries form one group and each menu another; a letter may recur in different
    // groups but not within one. Every bar entry must open a menu, and menus nested deeper are not
    // entered.
    QList<QList<QAction*>> groups{f.window->menuBar()->actions()};
    for (QAction* top : f.window->menuBar()->actions())
        groups << top->menu()->actions();
    for (const QList<QAction*>& group : groups) {
        QString taken;
        for (QAction* a : group) {
            if (a->isSeparator()) continue;
            const QChar m = mnemonic(a->text());
            QVERIFY2(m.isLetter(), qPrintable(a->text()));
            QVERIFY2(!taken.contains(m), qPrintable(a->text()));
            taken += m;
        }
    }
}

// The window writes the unsaved sheet once a change completes, in the calculation file's own format, and
// removes the file when the sheet is saved.
void TestUndoWindow::recoveryFileFollowsTheCompletedChanges() {
    MainWindowFixture f;
    QTemporaryDir state;
    // The trailing slash is needed because the file name is appended directly. The test doesn't
    // create this subfolder; writing the recovery file has to.
    const std::string folder = state.path().toStdString() + "/zorvik/";
    auto* keeper = new RecoveryKeeper(*f.window, folder);
    const std::string file = folder + std::string(zorvik::kRecoveryFileName);
    TypeSum(f);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QString::fromStdString(file)), 5000);
    // The first write may catch the sum half typed, so existence alone is not enough: the content
    // is polled until it matches the session.
    QTRY_COMPARE_WITH_TIMEOUT(ReadAll(file), Joined(zorvik::CalculationLines(f.state->session)), 5000);

    // A change within the interval waits for it.
    QTest::keyClick(Focus(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    // Checked right after the undo, while the file must still hold the earlier state; the next
    // line then waits for the delayed write.
    QVERIFY(ReadAll(file) != Joined(zorvik::CalculationLines(f.state->session)));
    QTRY_COMPARE_WITH_TIMEOUT(ReadAll(file), Joined(zorvik::CalculationLines(f.state->session)), 5000);

    f.host.savePath = state.path().toStdString() + "/sum.txt";
    QVERIFY(f.window->SaveCalculationCommand(false));
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(QString::fromStdString(file)), 5000);
    keeper->Remove();
}

void TestUndoWindow::recoveryQuestionBringsTheSheetBack() {
    QTemporaryDir state;
    const std::string folder = state.path().toStdString() + "/zorvik/";
    std::vector<std::string> before;
    {
        // The block destroys the first window before the second is built; only the recovery file
        // and the copied lines outlive it.
        MainWindowFixture crashed;
        TypeSum(crashed);
        QCOMPARE(zorvik::WriteRecoveryFile(crashed.state->session, folder), 0);
        before = zorvik::CalculationLines(crashed.state->session);
    }
    MainWindowFixture f;
    // Queued before Offer, which asks its question during the call.
    f.host.answers.push_back(zorvik::Answer::Yes);
    RecoveryKeeper keeper(*f.window, folder);
    keeper.Offer();
    QCOMPARE(f.host.questions, std::vector<std::string>{"Восстановить несохранённый расчёт?"});
    QCOMPARE(zorvik::CalculationLines(f.state->session), before);
    QCOMPARE(f.Row(2).ValueEdit->text(), QString("12"));
    QCOMPARE(f.window->CalcLabel->text(), QString("Расчёт изменён.()"));
    // A restored sheet still counts as changed, since it has not been saved as a calculation.
    QVERIFY(f.Sheet().AnyModified());
}

QTEST_MAIN(TestUndoWindow)
#include "test_undo_window.moc"
