// The line commands and the calculation file from the window: keys, tool bar buttons and menu items.
#include "main_window_fixture.h"

#include "app/gui/main_window.h"
#include "sheet/ui/line_row.h"
#include "ui/common/button_cus.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QtTest>

#include <optional>
#include <string>
#include <vector>

namespace {

// The file dialogs of both kinds answer `path`, and the clipboard is the test's own.
class ScriptedHost : public RecordingHost {
public:
    std::optional<std::string> path; // what the file dialogs answer; nothing = cancelled
    std::string clipboard;

    // Both dialogs give the same answer, so a test that saves and then opens works on one file
    // without setting the path again.
    std::optional<std::string> SaveFileDialog(const zorvik::FileDialogRequest&) override { return path; }
    std::optional<std::string> OpenFileDialog(const zorvik::FileDialogRequest&) override { return path; }
    // Kept in a member, the text can be read after a copy and replaced before a paste without
    // touching the desktop clipboard.
    std::string ClipboardText() override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
};

struct Window : MainWindowFixtureWith<ScriptedHost> {
    Window() { window->show(); }

    LineRow& Row(int i) { return *window->Rows()[static_cast<std::size_t>(i)]; }
    QString Text(int i) { return Row(i).ValueEdit->text(); }
    // The click makes the line current before the keys arrive. No Return follows, so the caller
    // decides how the entry is finished.
    void Type(int i, const char* text) {
        QTest::mouseClick(Row(i).ValueEdit, Qt::LeftButton);
        QTest::keyClicks(Row(i).ValueEdit, text);
    }
    // Lines 001 and 002 hold 5 and 7, line 003 their sum.
    void Sum() {
        // Return and Down each finish an entry and move on, so the following keys go to the next
        // row without a click. The plus in the empty third line adds up the lines above: 5 + 7 =
        // 12.
        Type(0, "5");
        QTest::keyClick(Row(0).ValueEdit, Qt::Key_Return);
        QTest::keyClicks(Row(1).ValueEdit, "7");
        QTest::keyClick(Row(1).ValueEdit, Qt::Key_Down);
        QTest::keyClicks(Row(2).ValueEdit, "+");
        QCoreApplication::processEvents();
    }
    // Finds the action by its object name at any depth of the menu bar. An unknown name is
    // reported as a failure and leaves the helper before the pointer is used.
    void Menu(const char* item) {
        auto* action = window->menuBar()->findChild<QAction*>(item);
        QVERIFY2(action, item);
        action->trigger();
        QCoreApplication::processEvents();
    }
    // Hands the click straight to the window's dispatcher, so the button's place on the screen
    // plays no part.
    void Button(const char* name) {
        auto* button = window->findChild<ButG*>(name);
        QVERIFY2(button, name);
        window->DispatchButtonClick(button);
        QCoreApplication::processEvents();
    }
    QString Label() { return window->CalcLabel->text(); }
};

} // namespace

class TestCalcFileWindow : public QObject {
    Q_OBJECT

private slots:
    void insertAndDeleteInsideABlockWithTheKeys();
    void clearTheLastLineWithF4();
    void rememberAndPasteWithTheToolBar();
    void saveNewAndOpenFromTheMenu();
};

void TestCalcFileWindow::insertAndDeleteInsideABlockWithTheKeys() {
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    w.Sum();
    QCOMPARE(w.Text(2), QString("12"));
    QTest::mouseClick(w.Row(0).ValueEdit, Qt::LeftButton);
    // Ctrl+Insert puts an empty line above the current one: 5 moves to row 1, 7 to row 2 and the
    // sum to row 3.
    QTest::keyClick(w.Row(0).ValueEdit, Qt::Key_Insert, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(w.Text(0), QString());
    QCOMPARE(w.Text(1), QString("5"));
    QCOMPARE(w.Text(3), QString("12"));
    QTest::keyClicks(w.Row(0).ValueEdit, "1");
    // Leaving the row is what takes in the typed 1, and the sum follows at once: 1 + 5 + 7 = 13.
    QTest::mouseClick(w.Row(5).ValueEdit, Qt::LeftButton);
    QCOMPARE(w.Text(3), QString("13"));
    QTest::mouseClick(w.Row(1).ValueEdit, Qt::LeftButton);
    // Ctrl+Right deletes the line holding 5. The rows below move up, the sum becomes 1 + 7 = 8 in
    // row 2, and row 3 is empty again.
    QTest::keyClick(w.Row(1).ValueEdit, Qt::Key_Right, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(w.Text(0), QString("1"));
    QCOMPARE(w.Text(1), QString("7"));
    QCOMPARE(w.Text(2), QString("8"));
    QCOMPARE(w.Text(3), QString());
}

void TestCalcFileWindow::clearTheLastLineWithF4() {
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    w.Sum();
    QTest::mouseClick(w.Row(1).ValueEdit, Qt::LeftButton);
    QTest::keyClick(w.Row(1).ValueEdit, Qt::Key_F4);
    QCOMPARE(w.host.messages, std::vector<std::string>{"Очищать можно только последнюю в блоке!"});
    // The sum is the last line, so F4 is accepted here. It must take away the operation label and
    // the write protection as well as the value, leaving an ordinary input line.
    QTest::mouseClick(w.Row(2).ValueEdit, Qt::LeftButton);
    QTest::keyClick(w.Row(2).ValueEdit, Qt::Key_F4);
    QCoreApplication::processEvents();
    QCOMPARE(w.Text(2), QString());
    QCOMPARE(w.Row(2).OpLabel->text(), QString());
    QVERIFY(!w.Row(2).ValueEdit->isReadOnly());
}

void TestCalcFileWindow::rememberAndPasteWithTheToolBar() {
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    w.Sum();
    // The cursor stands in the first line, yet both buttons copy the whole block.
    QTest::mouseClick(w.Row(0).ValueEdit, Qt::LeftButton);
    w.Button("CutButton");
    // Each line is written as its code, an equals sign, the value and a closing @. The second
    // button gives bare values ended by CR LF; that it still finds all three shows that the first
    // one removed nothing.
    QCOMPARE(w.host.clipboard, std::string("<#10>=5@<#10>=7@<#10>=12@"));
    w.Button("CutsbButton");
    QCOMPARE(w.host.clipboard, std::string("5\r\n7\r\n12\r\n"));
    // The second entry carries the hexadecimal code, so pasting at row 6 must bring the notation
    // along with the value: row 7 shows 1F and the label <16>.
    w.host.clipboard = "<#10>=5@<#16>=1F@";
    QTest::mouseClick(w.Row(6).ValueEdit, Qt::LeftButton);
    w.Button("PasteButton");
    QCOMPARE(w.Text(6), QString("5"));
    QCOMPARE(w.Text(7), QString("1F"));
    QCOMPARE(w.Row(7).OpLabel->text(), QString("<16>"));
}

void TestCalcFileWindow::saveNewAndOpenFromTheMenu() {
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    w.Sum();
    // The Cyrillic file name takes the path through the UTF-8 conversions in both directions.
    const std::string path = w.folder.filePath("расчёт.txt").toStdString();
    w.host.path = path;
    w.Menu("write_as_sub");
    QCOMPARE(w.host.messages, std::vector<std::string>{"Данные сохранены!"});
    QCOMPARE(w.Label(), QString("Расчёт сохранён. (расчёт.txt)"));
    QVERIFY(QFile::exists(QString::fromStdString(path)));

    // Starting a new calculation asks first; the scripted Yes lets it go ahead and empty the
    // lines.
    w.host.answers = {zorvik::Answer::Yes};
    w.Menu("new_sub");
    QCOMPARE(w.Text(2), QString());
    QCOMPARE(w.Label(), QString("Расчёт не загружен."));

    // The host still answers with the path saved above, so this reads back the same file. The sum
    // must return as a protected result line, and the label now shows the full path where saving
    // showed only the file name.
    w.Menu("open_sub");
    QCOMPARE(w.Text(0), QString("5"));
    QCOMPARE(w.Text(2), QString("12"));
    QVERIFY(w.Row(2).ValueEdit->isReadOnly());
    QCOMPARE(w.Label(), QString::fromStdString(path));
}

QTEST_MAIN(TestCalcFileWindow)
#include "test_calc_file_window.moc"
