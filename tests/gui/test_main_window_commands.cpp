// The menu and the picture buttons of the main window reach their commands: the windows through the
// program's registry, the marks switch, the description program, the function panel's codes.
#include "main_window_fixture.h"

#include "app/gui/app_windows.h"
#include "app/gui/description_program.h"
#include "sheet/core/sheet.h"
#include "ui/common/button_cus.h"
#include "ui/common/panel_but.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include <map>

namespace {

// Receives the addresses the program hands to the desktop's viewer.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // QDesktopServices calls the handler by slot name, so "open" must match the slot below and the
    // class needs Q_OBJECT. The registration holds for the whole process and only for the file
    // scheme.
    UrlCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
    // Gives file addresses back to the desktop's normal handling, so a catcher affects only the
    // test that creates it.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
    // Kept in order of arrival, so comparing the whole list also checks how many times something
    // was opened.
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// Creates the missing parent folders first, because QFile::open does not. A failed QVERIFY returns
// only from this helper: the test is marked as failed, but the caller goes on. The file is closed
// on return, before the caller looks for it.
void Write(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
}

} // namespace

// QtTest runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot of the same name. Each test builds its own fixture; what they share is the
// count of opened windows, the clipboard and the desktop's address handler.
class TestMainWindowCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void menuItemsOpenTheirWindows_data();
    void menuItemsOpenTheirWindows();
    void toolButtonsOpenTheirWindows_data();
    void toolButtonsOpenTheirWindows();
    void marksButtonSwitchesPictures();
    void panelButtonAppliesItsCode();
    void registeredButtonRunsItsCommand();
    void unknownButtonDoesNothing();
    void clipboardButtons();
    void saveButtonWritesTheCalculation();
    void descriptionProgram_data();
    void descriptionProgram();
    void descriptionWithoutProgramOpensTheManual_data();
    void descriptionWithoutProgramOpensTheManual();
    void installedManualIsFoundFromTheProgramFolder();
};

namespace {

// Filled by the counting openers. Reading it with [] adds a zero entry for a window that was not
// opened, so a check of size() or empty() counts only if no such read came before it.
std::map<zorvik::WindowId, int> opened;

// In place of the windows the main window registered: openers that count.
void RegisterCountingOpeners(MainWindowFixture& f) {
    using W = zorvik::WindowId;
    // Each lambda copies its id, because the loop variable is gone by the time a window is asked
    // for. Call this after the fixture has built the main window, so that these openers replace
    // the registered ones.
    for (W w : {W::FunctionPanel, W::Notes, W::Search, W::ByteView, W::Settings, W::Reference, W::About})
        f.state->windows.SetOpener(w, [w](MainView&) { ++opened[w]; });
}

// Looks through the menus found at any depth below the menu bar and compares object names, not
// captions, so translated texts do not matter. Returns nullptr when no action has that name.
QAction* MenuItem(TForm1& w, const char* name) {
    for (QMenu* menu : w.menuBar()->findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (a->objectName() == name) return a;
    return nullptr;
}

} // namespace

void TestMainWindowCommands::init() {
    // QtTest calls init before each test function and again before each data row, so counts from
    // one row never reach the next.
    opened.clear();
}

// The column names must equal the names given to QFETCH in the test. The window id travels as an
// int, which needs no meta-type registration, and is cast back for the comparison.
void TestMainWindowCommands::menuItemsOpenTheirWindows_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("window");
    QTest::newRow("settings") << "set_sub" << int(zorvik::WindowId::Settings);
    QTest::newRow("quick reference") << "ref_sub" << int(zorvik::WindowId::Reference);
    QTest::newRow("about") << "prog_sub" << int(zorvik::WindowId::About);
}

void TestMainWindowCommands::menuItemsOpenTheirWindows() {
    QFETCH(QString, item);
    QFETCH(int, window);
    MainWindowFixture f;
    RegisterCountingOpeners(f);
    // The counting openers are already in place here, so triggering the action opens no real
    // window.
    QAction* action = MenuItem(*f.window, item.toLatin1().constData());
    QVERIFY(action);
    action->trigger();
    action->trigger(); // every choice asks again
    QCOMPARE(opened[static_cast<zorvik::WindowId>(window)], 2);
    // Exactly one key in the map means that no other window was opened along with the expected
    // one.
    QCOMPARE(static_cast<int>(opened.size()), 1);
}

void TestMainWindowCommands::toolButtonsOpenTheirWindows_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("window");
    QTest::newRow("notes") << "PrimButton" << int(zorvik::WindowId::Notes);
    QTest::newRow("search") << "PoiskButton" << int(zorvik::WindowId::Search);
}

// Unlike the menu test, this one sends real mouse events, so the window has to be shown and
// exposed before the clicks.
void TestMainWindowCommands::toolButtonsOpenTheirWindows() {
    QFETCH(QString, button);
    QFETCH(int, window);
    MainWindowFixture f;
    RegisterCountingOpeners(f);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    auto* b = f.window->findChild<ButG*>(button);
    QVERIFY(b);
    // The click goes to Face, the child widget of the button that takes the mouse, and not to the
    // ButG itself.
    QTest::mouseClick(b->Face, Qt::LeftButton);
    QTest::mouseClick(b->Face, Qt::RightButton); // any mouse button clicks
    // One opening for the left click and one for the right.
    QCOMPARE(opened[static_cast<zorvik::WindowId>(window)], 2);
}

// The sheet's ShowMarkLinks flag and the button's picture have to change together: off with
// vvod.png, on with vvod_metka.png, and off again after the second click.
void TestMainWindowCommands::marksButtonSwitchesPictures() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    ButG* marks = f.window->MarksButton;
    QCOMPARE(marks->PicturePath(), QString("im\\vvod.png"));
    QTest::mouseClick(marks->Face, Qt::LeftButton);
    QVERIFY(f.Sheet().ShowMarkLinks);
    QCOMPARE(marks->PicturePath(), QString("im\\vvod_metka.png"));
    QTest::mouseClick(marks->Face, Qt::LeftButton);
    QVERIFY(!f.Sheet().ShowMarkLinks);
    QCOMPARE(marks->PicturePath(), QString("im\\vvod.png"));
}

void TestMainWindowCommands::panelButtonAppliesItsCode() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::keyClicks(f.Row(0).ValueEdit, "5");
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Return);
    QTest::keyClicks(f.Row(1).ValueEdit, "7");
    QTest::keyClick(f.Row(1).ValueEdit, Qt::Key_Down);
    // A button of the function panel (any window) carries its code; the dispatcher applies it to the
    // current line.
    QWidget panel;
    // The panel owns the button. It is declared after the fixture, so both are destroyed before
    // the picture store and the button registry they were set up with.
    auto* plus = new ButG(&panel);
    SetupPictureButton(plus, &panel, 0, 0, 30, 20, "im\\plus.png", f.state->windows.Pictures(),
                       &f.state->windows.Buttons());
    // This button has no command registered for it; the code alone tells the dispatcher what to
    // do.
    plus->OpCode = "plus_f";
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QTest::mouseClick(plus->Face, Qt::LeftButton);
    QCOMPARE(f.Row(2).ValueEdit->text(), QString("12"));
    QCOMPARE(f.Row(2).OpLabel->text(), QString("+"));
}

// A command set for a button needs no OpCode. The test calls the dispatcher directly, so neither
// window has to be shown.
void TestMainWindowCommands::registeredButtonRunsItsCommand() {
    MainWindowFixture f;
    QWidget other;
    auto* b = new ButG(&other);
    SetupPictureButton(b, &other, 0, 0, 30, 20, "im\\poisk02.png", f.state->windows.Pictures(),
                       &f.state->windows.Buttons());
    int runs = 0;
    f.state->windows.Buttons().SetCommand(b, [&] { ++runs; });
    f.window->DispatchButtonClick(b);
    QCOMPARE(runs, 1);
    f.state->windows.Buttons().RemoveCommand(b);
    // With its command removed the button is unknown again, so the count stays at 1.
    f.window->DispatchButtonClick(b);
    QCOMPARE(runs, 1);
}

// A button with neither a command nor a code, and a null button, must both pass through the
// dispatcher without opening a window or showing a message.
void TestMainWindowCommands::unknownButtonDoesNothing() {
    MainWindowFixture f;
    RegisterCountingOpeners(f);
    QWidget other;
    auto* b = new ButG(&other);
    SetupPictureButton(b, &other, 0, 0, 30, 20, "im\\butt.png", f.state->windows.Pictures(),
                       &f.state->windows.Buttons());
    f.window->DispatchButtonClick(b);
    f.window->DispatchButtonClick(nullptr);
    QVERIFY(opened.empty());
    QVERIFY(f.host.messages.empty());
    // The main window was never shown, so isVisible() would be false in any case. isVisibleTo asks
    // whether the bar would appear if the window did.
    QVERIFY(f.window->ArgumentBar->isVisibleTo(f.window.get()));
}

void TestMainWindowCommands::clipboardButtons() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::keyClicks(f.Row(0).ValueEdit, "5");
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Return);
    // No Return follows, so 7 is still being edited when the first button is clicked. The copied
    // block must contain it all the same.
    QTest::keyClicks(f.Row(1).ValueEdit, "7");
    auto click = [&](const char* name) {
        // QVERIFY2 returns only from the lambda. A missing button is reported under its name, and
        // the test then goes on to the next check.
        auto* b = f.window->findChild<ButG*>(name);
        QVERIFY2(b, name);
        QTest::mouseClick(b->Face, Qt::LeftButton);
    };
    click("CutButton"); // remember the block
    QCOMPARE(QApplication::clipboard()->text(), QString("<#10>=5@<#10>=7@"));
    click("CutsButton"); // remember the line
    QCOMPARE(QApplication::clipboard()->text(), QString("<#10>=7@"));
    click("CutsbButton"); // copy the block's values
    // The value copies leave out operations and separators. A block puts CR LF after each value,
    // while a single value has no line end.
    QCOMPARE(QApplication::clipboard()->text(), QString("5\r\n7\r\n"));
    click("CutbButton"); // copy the line's value
    QCOMPARE(QApplication::clipboard()->text(), QString("7"));

    QApplication::clipboard()->setText("<#10>=5@<#10>=7@");
    QTest::mouseClick(f.Row(4).ValueEdit, Qt::LeftButton);
    click("PasteButton");
    QCOMPARE(f.Row(4).ValueEdit->text(), QString("5"));
    QCOMPARE(f.Row(5).ValueEdit->text(), QString("7"));
    QCOMPARE(f.Row(5).OpLabel->text(), QString("<10>"));
}

void TestMainWindowCommands::saveButtonWritesTheCalculation() {
    MainWindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::keyClicks(f.Row(0).ValueEdit, "5");
    QTest::keyClick(f.Row(0).ValueEdit, Qt::Key_Return);
    const QString path = f.folder.filePath("calc.txt");
    // The fixture's host gives this path as the answer when the program asks where to save, so it
    // must be set before the click.
    f.host.savePath = path.toStdString();
    QTest::mouseClick(f.window->findChild<ButG*>("SaveButton")->Face, Qt::LeftButton);
    QVERIFY(QFile::exists(path));
    QVERIFY(f.window->CalcLabel->text().startsWith("Расчёт сохранён."));
    // Saving also clears the modified marks of the lines.
    QVERIFY(!f.Sheet().AnyModified());

    // "Новый расчёт", then "Загрузить расчёт" brings the saved line back.
    f.host.answers.push_back(zorvik::Answer::Yes);
    // trigger() runs the whole command before it returns, so the answer had to be queued first.
    // The empty line checked next shows that the 5 seen later comes from the file and is not left
    // over.
    MenuItem(*f.window, "new_sub")->trigger();
    QCOMPARE(f.Row(0).ValueEdit->text(), QString());
    QCOMPARE(f.window->CalcLabel->text(), QString("Расчёт не загружен."));
    f.host.openPath = path.toStdString();
    MenuItem(*f.window, "open_sub")->trigger();
    QCOMPARE(f.Row(0).ValueEdit->text(), QString("5"));
    QCOMPARE(f.Row(0).OpLabel->text(), QString("<10>"));
    QVERIFY(f.window->CalcLabel->text().contains("calc.txt"));
}

// The number in the message is the system's error number; 2 is "no such file" on Linux. A program
// that starts and ends normally produces no message.
void TestMainWindowCommands::descriptionProgram_data() {
    QTest::addColumn<QString>("pathPdf");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no program set: nothing happens") << "" << QStringList();
    QTest::newRow("a program that is not there") << "/nonexistent/reader" << QStringList{"Ошибка запуска 2"};
    QTest::newRow("a program that runs") << "/bin/true" << QStringList();
}

void TestMainWindowCommands::descriptionProgram() {
    QFETCH(QString, pathPdf);
    QFETCH(QStringList, messages);
    // Settings are lines of the form key|value|. For the row without a program the path_pdf line
    // is left out altogether, not written with an empty value.
    std::vector<std::string> sett = {"name_pdf|manual.pdf|"};
    if (!pathPdf.isEmpty()) sett.push_back("path_pdf|" + pathPdf.toStdString() + "|");
    MainWindowFixture f(sett);
    QAction* item = MenuItem(*f.window, "pdf_sub");
    QVERIFY(item);
    item->trigger();
    QStringList shown;
    for (const std::string& m : f.host.messages)
        shown << QString::fromStdString(m);
    QCOMPARE(shown, messages);
    // The window must be usable again after each outcome, including a failed start.
    QVERIFY(f.window->isEnabled());
}

void TestMainWindowCommands::descriptionWithoutProgramOpensTheManual_data() {
    QTest::addColumn<QStringList>("manuals"); // the files beside the program
    QTest::addColumn<QString>("nameLang");
    QTest::addColumn<QString>("opened"); // empty: nothing is opened
    // With both files present the language setting alone decides which one is opened. The last row
    // removes the English file to show the fallback to the other.
    const QStringList both{"manual.html", "manual.en.html"};
    QTest::newRow("no manual: nothing happens") << QStringList() << ""
                                                << "";
    QTest::newRow("Russian texts: the Russian manual") << both << ""
                                                       << "manual.html";
    QTest::newRow("built-in texts named X") << both << "X"
                                            << "manual.html";
    QTest::newRow("a language file: the English manual") << both << "english.txt"
                                                         << "manual.en.html";
    QTest::newRow("only one manual serves both") << QStringList{"manual.html"} << "english.txt"
                                                 << "manual.html";
}

void TestMainWindowCommands::descriptionWithoutProgramOpensTheManual() {
    QFETCH(QStringList, manuals);
    QFETCH(QString, nameLang);
    // This local hides the map of the same name that counts opened windows; here it is the
    // expected file name.
    QFETCH(QString, opened);
    std::vector<std::string> sett = {"name_pdf|manual.pdf|"};
    if (!nameLang.isEmpty()) sett.push_back("name_lang|" + nameLang.toStdString() + "|");
    MainWindowFixture f(sett);
    // The manuals are written after the window exists, so the rows pass only if the program looks
    // for them when the menu item is chosen.
    for (const QString& name : manuals)
        Write(f.folder.filePath(name));
    UrlCatcher catcher;
    MenuItem(*f.window, "pdf_sub")->trigger();
    // The canonical path is used because the temporary folder may be reached through a symbolic
    // link, and the address must match character for character.
    const QList<QUrl> expected =
        opened.isEmpty()
            ? QList<QUrl>()
            : QList<QUrl>{QUrl::fromLocalFile(QDir(f.folder.path()).canonicalPath() + "/" + opened)};
    QCOMPARE(catcher.urls, expected);
    QVERIFY(f.host.messages.empty());
}

// An installed program in PREFIX/lib/zorvik finds its manual in PREFIX/share/doc/zorvik.
void TestMainWindowCommands::installedManualIsFoundFromTheProgramFolder() {
    // The test builds the installed layout below a temporary prefix and calls ManualFile directly,
    // without a main window.
    QTemporaryDir prefix;
    const QString program = prefix.filePath("lib/zorvik");
    QVERIFY(QDir().mkpath(program));
    // With no manual in place the result is an empty string, which callers can test for.
    QCOMPARE(ManualFile(program, false), QString());
    Write(prefix.filePath("share/doc/zorvik/manual.en.html"));
    Write(prefix.filePath("share/doc/zorvik/manual.html"));
    // canonicalPath() returns an empty string for a folder that does not exist, so this has to
    // come after the files are written.
    const QString doc = QDir(prefix.filePath("share/doc/zorvik")).canonicalPath();
    QCOMPARE(ManualFile(program, false), doc + "/manual.html");
    // The second argument chooses the English manual; false, in the check before, chooses the
    // Russian one.
    QCOMPARE(ManualFile(program, true), doc + "/manual.en.html");
}

QTEST_MAIN(TestMainWindowCommands)
#include "test_main_window_commands.moc"
