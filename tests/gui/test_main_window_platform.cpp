// The platform pieces of the window program: the single instance, the description program, the host's
// question captions and file filters, the fallback of the window font.
#include "app/gui/description_program.h"
#include "app/gui/environment.h"
#include "app/gui/qt_host.h"
#include "app/gui/single_instance.h"
#include "config/core/file_errors.h"
#include "ui/common/fonts.h"
#include "windows/ui/message_window.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QtTest>

// These tests create the platform pieces directly, without a main window. The environment test
// changes variables of the whole process and comes last, so the tests before it run with the
// environment they were started in.
class TestMainWindowPlatform : public QObject {
    Q_OBJECT
private slots:
    void secondInstanceIsRefused();
    void staleLockIsTakenOver();
    void runningInstanceAnswersEveryProbe();
    void socketLeftByACrashIsReplaced();
    void descriptionArgumentReachesProgramUnchanged_data();
    void descriptionArgumentReachesProgramUnchanged();
    void descriptionStartFailure_data();
    void descriptionStartFailure();
    void descriptionWithoutProgramDoesNothing();
    void answerCaptions();
    void messageWindowThroughTheHost();
    void questionDialog_data();
    void questionDialog();
    void fileErrorBox();
    void fileFilters_data();
    void fileFilters();
    void fileDialogListsTheTextFiles();
    void fontRendersCyrillic();
    void environmentForTheWindowAndForStartedPrograms();
};

namespace {
// Each test gets its own instance name, and with it its own lock and socket, so it cannot collide
// with a running program or a parallel test run. Id128 gives plain hexadecimal digits, of which 12
// are kept.
QString UniqueName() {
    return "ZkTest-" + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// The lock a crashed run leaves: the id of a process that is not running, on this host.
bool WriteCrashedLock(const SingleInstance& instance) {
    // The file is closed when the function returns, so the instance finds a complete lock. False
    // means that it could not be created.
    QFile lock(instance.LockPath());
    if (!lock.open(QIODevice::WriteOnly)) return false;
    // One line each for process id, program name and host name. A process id says something only
    // on the machine it belongs to, so the host name must be the real one for the lock to be
    // recognised as stale.
    lock.write("2147480000\nzorvik\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    return true;
}
} // namespace

void TestMainWindowPlatform::secondInstanceIsRefused() {
    const QString name = UniqueName();
    {
        // The inner block sets the lifetime: leaving it destroys both instances, and the
        // destructor of the first gives up the name.
        SingleInstance first(name);
        QVERIFY(first.Acquire());
        // Both objects live in the same process, so the refusal works between instances and not
        // merely between processes.
        SingleInstance second(name);
        QVERIFY(!second.Acquire());
    }
    // Once the first has ended, the next start runs.
    SingleInstance third(name);
    QVERIFY(third.Acquire());
}

void TestMainWindowPlatform::staleLockIsTakenOver() {
    const QString name = UniqueName();
    // Constructing an instance claims nothing; only Acquire does. The object can therefore supply
    // the lock's path first and take the lock over afterwards.
    SingleInstance probe(name);
    // A lock left behind by a crashed run: a process id that is not running, and no socket.
    QVERIFY(WriteCrashedLock(probe));
    QVERIFY(probe.Acquire());
    // The lock taken over must be as good as a fresh one: the next instance is refused.
    SingleInstance second(name);
    QVERIFY(!second.Acquire());
}

// Probes that are never accepted fill the socket's backlog; a running copy must still be recognised then,
// and once its event loop runs it takes the waiting connections off the backlog.
void TestMainWindowPlatform::runningInstanceAnswersEveryProbe() {
    const QString name = UniqueName();
    SingleInstance first(name);
    QVERIFY(first.Acquire());
    // The event loop does not run here, so the first instance cannot accept connections and they
    // pile up. The refusal must not depend on an answer from it.
    for (int i = 0; i < 40; ++i) {
        SingleInstance probe(name);
        QVERIFY2(!probe.Acquire(), qPrintable(QString("probe %1 without the event loop").arg(i)));
    }
    for (int i = 0; i < 40; ++i) {
        // Lets the first instance handle the waiting connections before the next probe arrives,
        // which must be refused just the same.
        QCoreApplication::processEvents();
        SingleInstance probe(name);
        QVERIFY2(!probe.Acquire(), qPrintable(QString("probe %1 with the event loop").arg(i)));
    }
}

void TestMainWindowPlatform::socketLeftByACrashIsReplaced() {
    const QString name = UniqueName();
    SingleInstance probe(name);
    QVERIFY(WriteCrashedLock(probe));
    // An ordinary file stands in for the dead socket: it occupies the path, and that is what the
    // new instance has to clear away before it can use it.
    QFile leftover(probe.SocketPath());
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    QVERIFY(probe.Acquire());
    // Shows that the instance really holds the name after replacing the leftovers.
    SingleInstance second(name);
    QVERIFY(!second.Acquire());
}

// The third row holds characters a shell would act on, such as ";", "$(id)" and backquotes. Like
// the spaces and the Cyrillic letters, they must arrive as plain text.
void TestMainWindowPlatform::descriptionArgumentReachesProgramUnchanged_data() {
    QTest::addColumn<QString>("document");
    QTest::newRow("plain") << "manual.pdf";
    QTest::newRow("spaces") << "my manual v2.pdf";
    QTest::newRow("shell characters stay text") << "a.pdf; touch hacked $(id) `x` | y";
    QTest::newRow("cyrillic") << "Описание.pdf";
}

void TestMainWindowPlatform::descriptionArgumentReachesProgramUnchanged() {
    QFETCH(QString, document);
    QTemporaryDir dir;
    const QString out = dir.filePath("args.txt");
    const QString reader = dir.filePath("reader.sh");
    QFile script(reader);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out + "'\n").toUtf8());
    // The script must be closed before it is run: its text has to be on disk, and Linux refuses to
    // execute a file that is still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QWidget window;
    // The call returns only when the program has ended, so the output file can be read straight
    // afterwards.
    const DescriptionRun run = RunDescriptionProgram(reader, document, &window);
    QVERIFY(run.started);
    QVERIFY(window.isEnabled()); // enabled again once the program ended
    QFile result(out);
    QVERIFY(result.open(QIODevice::ReadOnly));
    // For "manual.pdf" the list is "1", "manual.pdf" and an empty last part. value() gives an
    // empty string for a missing line, so short output fails the comparison and does not stop the
    // program.
    const QStringList lines = QString::fromUtf8(result.readAll()).split('\n');
    QCOMPARE(lines.value(0), QString("1"));
    QCOMPARE(lines.value(1), document);
    QVERIFY(!QFile::exists(dir.filePath("hacked")));
}

// The numbers are Linux error numbers: 2 for a path that does not exist, 13 for one that exists
// but may not be executed, as with a folder.
void TestMainWindowPlatform::descriptionStartFailure_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing program") << "/nonexistent/reader"
                                     << "Ошибка запуска 2";
    QTest::newRow("a folder") << "/tmp"
                              << "Ошибка запуска 13";
}

void TestMainWindowPlatform::descriptionStartFailure() {
    QFETCH(QString, program);
    QFETCH(QString, message);
    // A null window is allowed; there is then nothing to disable while the program runs.
    const DescriptionRun run = RunDescriptionProgram(program, "doc.pdf", nullptr);
    QVERIFY(!run.started);
    QCOMPARE(DescriptionStartError(run.errorNumber), message);
}

void TestMainWindowPlatform::descriptionWithoutProgramDoesNothing() {
    const DescriptionRun run = RunDescriptionProgram(QString(), "doc.pdf", nullptr);
    QVERIFY(!run.started);
    // Error number 0 together with started == false tells "no program set" apart from a failed
    // start, which carries the system's number.
    QCOMPARE(run.errorNumber, 0);
}

// The question dialog test expects these same texts on its buttons.
void TestMainWindowPlatform::answerCaptions() {
    QCOMPARE(AnswerCaption(zorvik::Answer::Yes), QString("Да...!"));
    QCOMPARE(AnswerCaption(zorvik::Answer::No), QString("Нет"));
    QCOMPARE(AnswerCaption(zorvik::Answer::Cancel), QString("Отмена"));
}

void TestMainWindowPlatform::messageWindowThroughTheHost() {
    QtHost host;
    // The text is split at "|", giving three lines here. The call returns while the window is
    // still open, so the lines can be changed afterwards.
    host.ShowMsgWindow("Обнаруженно объектов 3|Обработано - 0|Ожидайте!", "", false, "|", false);
    QVERIFY(Form11);
    QVERIFY(Form11->isVisible());
    QCOMPARE(Form11->MsgLines.size(), 3);
    // Lines are counted from 0, so 2 is the third and last one.
    host.SetMsgLine(2, "Готово!");
    QCOMPARE(Form11->MsgLines[2]->text(), QString("Готово!"));
    // An index past the last line is ignored: no line is added and nothing fails.
    host.SetMsgLine(3, "beyond the lines");
    QCOMPARE(Form11->MsgLines.size(), 3);
    // Hiding keeps the window object, and the next notice shows it again through the same pointer.
    host.HideMsg();
    QVERIFY(!Form11->isVisible());
    // The core's progress notice: its lines, not modal.
    host.ShowMsg("Обнаруженно объектов 2|Обработано - 0|Ожидайте!");
    QVERIFY(Form11->isVisible());
    QCOMPARE(Form11->MsgLines.size(), 3);
    QCOMPARE(Form11->windowTitle(), QString("Сообщение"));
    host.HideMsg();
    // A one-line notice waits until its button is pressed.
    bool wasModal = false;
    QString shown;
    // ShowMsg blocks on a one-line notice, so the timer is set up first and fires inside the
    // notice's own event loop. Without the click on the button the call would not return.
    QTimer::singleShot(0, [&] {
        wasModal = Form11->isModal() || QApplication::activeModalWidget() == Form11;
        // value(0) gives a null pointer when there are no lines, so an empty window leads to a
        // failed comparison and not to a crash.
        shown = Form11->MsgLines.value(0) ? Form11->MsgLines[0]->text() : QString();
        Form11->OkButton->click();
    });
    host.ShowMsg("Ошибка в данных!");
    QVERIFY(wasModal);
    QCOMPARE(shown, QString("Ошибка в данных!"));
    QVERIFY(!Form11->isVisible());
    // The window outlives the calls that show and hide it, so the test deletes it itself.
    delete Form11;
}

// The enums travel as ints and are cast back in the test. Enter takes the preset answer, but
// Escape does not: in the confirmation row the preset is Yes and Escape still gives No. With three
// buttons Escape gives Cancel.
void TestMainWindowPlatform::questionDialog_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultAnswer");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("defaultCaption");
    QTest::addColumn<QString>("press"); // a caption to click, or "Enter" / "Escape"
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("title"); // the window caption asked for (none: the plain question)
    const QStringList three{"Да...!", "Нет", "Отмена"};
    const QStringList two{"Да...!", "Нет"};
    using A = zorvik::Answer;
    using B = zorvik::QuestionButtons;
    QTest::newRow("close question: yes") << int(B::YesNoCancel) << int(A::Cancel) << three << "Отмена"
                                         << "Да...!" << int(A::Yes) << QString();
    QTest::newRow("close question: no") << int(B::YesNoCancel) << int(A::Cancel) << three << "Отмена"
                                        << "Нет" << int(A::No) << QString();
    QTest::newRow("close question: Enter takes cancel")
        << int(B::YesNoCancel) << int(A::Cancel) << three << "Отмена"
        << "Enter" << int(A::Cancel) << QString();
    QTest::newRow("close question: Escape cancels")
        << int(B::YesNoCancel) << int(A::Cancel) << three << "Отмена"
        << "Escape" << int(A::Cancel) << QString();
    QTest::newRow("load question: Enter takes no") << int(B::YesNo) << int(A::No) << two << "Нет"
                                                   << "Enter" << int(A::No) << QString();
    QTest::newRow("confirmation: Escape is no") << int(B::YesNo) << int(A::Yes) << two << "Да...!"
                                                << "Escape" << int(A::No) << QString();
    QTest::newRow("data-file question: under its caption") << int(B::YesNo) << int(A::No) << two << "Нет"
                                                           << "Enter" << int(A::No) << "Вопрос";
}

void TestMainWindowPlatform::questionDialog() {
    QFETCH(int, buttons);
    QFETCH(int, defaultAnswer);
    QFETCH(QStringList, captions);
    QFETCH(QString, defaultCaption);
    QFETCH(QString, press);
    QFETCH(int, expected);
    QFETCH(QString, title);
    QtHost host;
    QStringList shown;
    QString shownDefault;
    // A starting value that no row expects: it tells a box with an empty caption apart from a box
    // that was never seen.
    QString shownTitle = "unset";
    // Asking blocks until the box is answered, so the inspection and the answer are scheduled
    // beforehand and run in the box's event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shownTitle = box->windowTitle();
        QList<QPushButton*> list = box->findChildren<QPushButton*>();
        // findChildren gives the buttons in the order of the object tree, not as they appear on
        // screen. Sorting by x gives the order from left to right that the captions are compared
        // with.
        std::sort(list.begin(), list.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        for (QPushButton* b : list)
            shown << b->text();
        // A box without a default button leaves the text empty, and the comparison below then
        // reports it.
        if (box->defaultButton()) shownDefault = box->defaultButton()->text();
        if (press == "Enter")
            QTest::keyClick(box, Qt::Key_Return);
        else if (press == "Escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else
            for (QPushButton* b : list)
                if (b->text() == press) b->click();
    });
    const auto kind = static_cast<zorvik::QuestionButtons>(buttons);
    const auto preset = static_cast<zorvik::Answer>(defaultAnswer);
    // A row without a title uses the plain question, whose window caption must be empty; a row
    // with one checks that the caption reaches the box.
    const zorvik::Answer answer =
        title.isEmpty() ? host.Ask("Данные изменены!", kind, preset)
                        : host.AskWithCaption("Данные изменены!", title.toStdString(), kind, preset);
    QCOMPARE(shown, captions); // in this order, left to right
    QCOMPARE(shownDefault, defaultCaption);
    QCOMPARE(shownTitle, title);
    QCOMPARE(int(answer), expected);
}

// A failed file operation is reported in an information box with the one yes button.
void TestMainWindowPlatform::fileErrorBox() {
    QtHost host;
    QString text;
    // -1 matches neither expected value, so a box that never appeared fails the comparisons.
    int icon = -1;
    int buttons = -1;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        text = box->text();
        icon = int(box->icon());
        buttons = int(box->standardButtons());
        // If there is no yes button, the box is closed all the same: the call below then returns,
        // and the test fails on the button check without hanging.
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
            yes->click();
        else
            box->close();
    });
    // Error code 5 must give the "access denied" text. The call returns once the scheduled click
    // has closed the box.
    zorvik::ShowFileError(5, host);
    QCOMPARE(text, QString("Отказано в доступе."));
    QCOMPARE(icon, int(QMessageBox::Information));
    // standardButtons() is the set of all standard buttons in the box, so equality also rules out
    // a second one.
    QCOMPARE(buttons, int(QMessageBox::Yes));
}

// The input alternates names and patterns, separated by "|"; Qt wants "name (patterns)" entries
// joined by ";;". "*.*" has to become "*", since Qt would otherwise leave out names without a dot.
// Several patterns change from ";" to a space between them, and a name that already ends with its
// pattern does not get it twice.
void TestMainWindowPlatform::fileFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    QTest::newRow("two entries") << "Текстовые файлы|*.txt|Все файлы|*.*"
                                 << "Текстовые файлы (*.txt);;Все файлы (*)";
    QTest::newRow("every file, also without an extension") << "Все файлы|*.*"
                                                           << "Все файлы (*)";
    QTest::newRow("data file") << "Все файлы|*.txt"
                               << "Все файлы (*.txt)";
    QTest::newRow("several patterns") << "Тексты|*.txt;*.text"
                                      << "Тексты (*.txt *.text)";
    QTest::newRow("with patterns in the names") << "Текст (*.txt)|*.txt"
                                                << "Текст (*.txt)";
    QTest::newRow("empty") << ""
                           << "";
}

void TestMainWindowPlatform::fileFilters() {
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QCOMPARE(QtHost::ToQtFilter(filter.toStdString()), qt);
}

// The first filter of the calculation dialogs lists the text files of the folder.
void TestMainWindowPlatform::fileDialogListsTheTextFiles() {
    QTemporaryDir dir;
    // One file matches the first filter and one does not, so an unfiltered listing would show two
    // names.
    for (const char* name : {"calc.txt", "other.dat"}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog(nullptr, "Выбор файла расчёта для открытия", dir.path(),
                       QtHost::ToQtFilter("Текстовые файлы|*.txt|Все файлы|*.*"));
    // Only Qt's own dialog is made of widgets that findChild can reach; a native one would leave
    // the view below null.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto* view = dialog.findChild<QListView*>("listView");
    QVERIFY(view);
    // The folder is read in the background: wait for the listing.
    const auto listed = [view] {
        // Reads the names from the view's root row by row. Before the folder has been read the
        // list is simply empty.
        QStringList shown;
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            shown << view->model()->index(row, 0, root).data().toString();
        return shown;
    };
    // Calls the lambda again and again while events are processed, until the list matches or ten
    // seconds have passed.
    QTRY_COMPARE_WITH_TIMEOUT(listed(), QStringList{"calc.txt"}, 10000);
}

void TestMainWindowPlatform::fontRendersCyrillic() {
    // The arguments are the size in points and the bold flag, and both must survive whichever font
    // family is chosen.
    const QFont font = UiFont(10, true);
    QVERIFY(font.bold());
    QCOMPARE(font.pointSize(), 10);
    const QFontMetrics metrics(font);
    // inFont checks each character on its own, so a family without Cyrillic letters is reported
    // with the first glyph it lacks.
    for (QChar c : QString("Расчёт не загружен."))
        QVERIFY2(metrics.inFont(c), qPrintable(QString("missing glyph ") + c));
}

void TestMainWindowPlatform::environmentForTheWindowAndForStartedPrograms() {
    QTemporaryDir runtime;
    // Points the runtime folder at an empty directory, so the result does not depend on a session
    // bus of the machine running the test.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // Both variables are removed before PrepareEnvironment runs, so that their absence is the
    // original state expected back at the end.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("QT_XCB_GL_INTEGRATION");
    PrepareEnvironment();
    // No bus in the runtime folder: the bus is named nowhere, and OpenGL stays unloaded.
    QVERIFY(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
    QCOMPARE(qEnvironmentVariable("QT_XCB_GL_INTEGRATION"), QString("none"));
    // A started program gets the environment as it was.
    const QProcessEnvironment env = OriginalEnvironment();
    QVERIFY(!env.contains("DBUS_SESSION_BUS_ADDRESS"));
    QVERIFY(!env.contains("QT_XCB_GL_INTEGRATION"));
    // A variable that was set before the preparation is handed on with its value; only the changes
    // made for the window itself are undone.
    QCOMPARE(env.value("XDG_RUNTIME_DIR"), runtime.path());
}

// Creates the application object and runs the slots. The .moc file is included after it because
// the test class with its Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestMainWindowPlatform)
#include "test_main_window_platform.moc"
