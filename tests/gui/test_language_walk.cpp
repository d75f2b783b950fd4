// Every window, question, message box and file dialog of the program, walked in English (english.txt)
// and in the built-in Russian: in English no visible text holds a Cyrillic letter; in Russian every text
// is its built-in default and the toolkit's own dialogs speak Russian. Also: which language file the
// program takes (settings, desktop language, the user's own folder), checked in-process with given
// desktop languages and on separate processes started with LANG set.
#include "main_window_fixture.h"

#include "config/core/file_errors.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "config/ui/settings_window.h"
#include "panel/func_panel.h"
#include "sheet/core/data_file.h"
#include "sheet/core/sheet.h"
#include "ui/common/language_setup.h"
#include "windows/ui/byte_view.h"
#include "windows/ui/message_window.h"
#include "windows/ui/notes_window.h"
#include "windows/ui/reference.h"
#include "windows/ui/search_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

QString ProjectFile(const char* relative) {
    return QFileInfo(QString(__FILE__)).dir().absoluteFilePath(QString("../../") + relative);
}

void WriteFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// One text the user can see, with where it stands.
struct Seen {
    QString where;
    QString text;
};

QString Where(const QObject* o) {
    QString path;
    for (; o; o = o->parent())
        path = QString(o->metaObject()->className()) + "(" + o->objectName() + ")/" + path;
    return path;
}

void Add(QList<Seen>& seen, const QObject* o, const QString& what, const QString& text) {
    if (!text.isEmpty()) seen.push_back({Where(o) + what, text});
}

void CollectMenu(const QMenu* menu, QList<Seen>& seen) {
    Add(seen, menu, "title", menu->title());
    for (const QAction* a : menu->actions()) {
        Add(seen, menu, "item", a->text());
        Add(seen, menu, "item hint", a->toolTip());
        if (a->menu()) CollectMenu(a->menu(), seen);
    }
}

// The captions, labels, buttons, list items, tab titles, menu items and hints of a window and all it
// holds. Values typed by the user (the text of an edit field) are not texts of the program.
QList<Seen> Collect(const QWidget* window) {
    QList<Seen> seen;
    QList<const QWidget*> widgets{window};
    for (const QWidget* w : window->findChildren<QWidget*>())
        widgets.push_back(w);
    for (const QWidget* w : widgets) {
        if (w->isWindow()) Add(seen, w, "caption", w->windowTitle());
        Add(seen, w, "hint", w->toolTip());
        if (auto* l = qobject_cast<const QLabel*>(w)) Add(seen, w, "label", l->text());
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) Add(seen, w, "button", b->text());
        if (auto* g = qobject_cast<const QGroupBox*>(w)) Add(seen, w, "group", g->title());
        if (auto* e = qobject_cast<const QLineEdit*>(w)) Add(seen, w, "placeholder", e->placeholderText());
        if (auto* t = qobject_cast<const QTextEdit*>(w)) Add(seen, w, "text", t->toPlainText());
        if (auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                Add(seen, w, "item", c->itemText(i));
        if (auto* t = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) {
                Add(seen, w, "tab", t->tabText(i));
                Add(seen, w, "tab hint", t->tabToolTip(i));
            }
        if (auto* m = qobject_cast<const QMenu*>(w)) CollectMenu(m, seen);
        for (const QAction* a : w->actions()) {
            Add(seen, w, "action", a->text());
            if (a->menu()) CollectMenu(a->menu(), seen);
        }
        if (auto* bar = qobject_cast<const QMenuBar*>(w))
            for (const QAction* a : bar->actions())
                if (a->menu()) CollectMenu(a->menu(), seen);
    }
    return seen;
}

bool HasCyrillic(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x052F) return true;
    return false;
}

// Runs an action that shows a modal dialog; the dialog's texts are collected and it is closed
// (rejected: a question counts as cancelled).
QList<Seen> WalkModal(const std::function<void()>& action, QString* dialogClass = nullptr) {
    QList<Seen> seen;
    bool walked = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || walked) return;
        walked = true;
        seen = Collect(modal);
        if (dialogClass) *dialogClass = modal->metaObject()->className();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    timer.start();
    action();
    timer.stop();
    if (!walked) seen.push_back({"no dialog", QString()});
    return seen;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

class TestLanguageWalk : public QObject {
    Q_OBJECT
private slots:
    void walk_data();
    void walk();
    void choice_data();
    void choice();
    void desktopLanguageOfANewProcess_data();
    void desktopLanguageOfANewProcess();
};

void TestLanguageWalk::walk_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("English") << true;
    QTest::newRow("Russian") << false;
}

// Every window and dialog in one language.
void TestLanguageWalk::walk() {
    QFETCH(bool, english);
    // The folder is made before the window, so that the language file is found at its construction.
    QTemporaryDir program;
    QVERIFY(QFile::copy(ProjectFile("resources/lang/english.txt"), program.filePath("english.txt")));
    WriteFile(program.filePath("langf.txt"), "english.txt\r\n");
    WriteFile(program.filePath("Sett"), english ? "name_lang|english.txt|\r" : "name_lang|X|\r");
    qputenv("XDG_DATA_HOME", QFile::encodeName(program.filePath("share")));
    QtHost host;
    AppStateWithHost state(host);
    RegisterPictures(state.windows.Pictures());
    state.windows.Pictures().SetNotFoundReporter([](const QString&) {});
    auto window = std::make_unique<TForm1>(state.windows, state.session, program.path());
    TForm1& main = *window;
    main.show();
    zorvik::LangTexts& texts = state.texts;
    QCOMPARE(Q(texts.Get("lang_code")), english ? QString("en") : QString("ru"));
    if (!english) {
        for (std::size_t i = 0; i < zorvik::LangTexts::Count(); ++i)
            QCOMPARE(Q(texts.At(i)), Q(std::string(zorvik::LangTexts::Entry(i).defaultText)));
    }

    QList<Seen> seen;
    auto take = [&seen](const QList<Seen>& more) { seen += more; };

    // The main window with its menus, both bars and the notation menu.
    main.ShowModeBar(true);
    take(Collect(&main));
    QVERIFY(main.NotationMenu);
    take(Collect(main.NotationMenu));

    // The function panel in both layouts.
    for (bool tabs : {true, false}) {
        delete Form3;
        state.settings.func_tabsheet = tabs;
        OpenFunctionPanel(main);
        QVERIFY(Form3);
        take(Collect(Form3));
        QCOMPARE(Form3->PageControl->count(), tabs ? 2 : 0);
    }
    ToggleNotesWindow(main);
    QVERIFY(Form2);
    take(Collect(Form2));
    take(Collect(OpenSearchWindow(main)));
    // The byte view opens on a binary line.
    state.sheet.InputLines[state.sheet.CurLineIndex].OpCode = "<#01>";
    state.sheet.InputLines[state.sheet.CurLineIndex].Notation = "<#01>";
    QVERIFY(OpenByteView(
        &main, state.session, [] {}, state.windows.Pictures()));
    take(Collect(Form12));
    state.sheet.InputLines[state.sheet.CurLineIndex].OpCode.clear();
    state.sheet.InputLines[state.sheet.CurLineIndex].Notation.clear();
    QVERIFY(state.windows.Open(zorvik::WindowId::Settings, main));
    TForm5* settings = Form5;
    QVERIFY(settings);
    take(Collect(settings));
    take(Collect(OpenReferenceWindow(&main, state.settings, texts, state.windows.Pictures())));
    take(Collect(OpenAboutWindow(&main, texts, state.windows.Pictures())));

    // The message window, with its button.
    host.ShowMsg(texts.Get("soob_found") + "3|" + texts.Get("soob_processed") + "0|" +
                 texts.Get("soob_wait"));
    QVERIFY(Form11 && Form11->OkButton->isVisibleTo(Form11));
    take(Collect(Form11));
    host.HideMsg();
    take(WalkModal([&] { host.ShowMsg(texts.Get("soob_data_error")); }));
    QCOMPARE(Form11->OkButton->text(), Q(texts.Get("ask_yes_but")));

    // The questions, asked where the program asks them and as the core asks them.
    main.Session().sheet.InputLines[0].ValueEdit.modified = true;
    main.RefreshView();
    const QList<Seen> closeQuestion = WalkModal([&] { main.close(); });
    take(closeQuestion);
    QVERIFY(main.isVisible()); // closing was cancelled
    QTest::keyClicks(settings->NumEditField, "5");
    take(WalkModal([&] { settings->close(); }));
    for (const char* key : {"soob_clear", "soob_yes_data"})
        take(
            WalkModal([&] { host.Ask(texts.Get(key), zorvik::QuestionButtons::YesNo, zorvik::Answer::No); }));
    QString questionClass;
    const QList<Seen> dataQuestion = WalkModal(
        [&] {
            host.AskWithCaption(texts.Get("soob_save_data"), texts.Get("ask_cap"),
                                zorvik::QuestionButtons::YesNo, zorvik::Answer::No);
        },
        &questionClass);
    take(dataQuestion);
    QCOMPARE(questionClass, QString("QMessageBox"));

    // The message boxes: a message, a file error, the settings' limit message.
    take(WalkModal([&] { host.ShowMessage(texts.Get("soob_data")); }));
    take(WalkModal([&] { zorvik::ShowFileError(2, host, texts); }));
    take(WalkModal([&] { host.ShowMessage(zorvik::LimitMessage(27, texts)); }));

    // The file dialogs: calculation open and save, the data file, the pdf reader, the font and colour.
    const QList<Seen> openDialog = WalkModal([&] { main.OpenCalculationCommand(); });
    take(openDialog);
    take(WalkModal([&] { main.SaveCalculationCommand(true); }));
    state.sheet.CurLine().Notation = "<#10>";
    take(WalkModal([&] { zorvik::ApplyDataFileChoice(state.session, "<#fdata>"); }));
    take(WalkModal([&] { settings->BrowsePdfProgram(); }));
    settings->ColumnChoice->setCurrentIndex(0);
    take(WalkModal([&] { settings->ChooseFont(); }));
    take(WalkModal([&] { settings->ChooseColour(); }));

    for (const Seen& s : seen)
        QVERIFY2(s.where != "no dialog", "an action showed no dialog");

    if (english) {
        for (const Seen& s : seen)
            QVERIFY2(!HasCyrillic(s.text), qPrintable(s.where + ": " + s.text));
        // Spot checks: the English texts are the ones shown.
        auto shows = [&seen](const QString& text) {
            for (const Seen& s : seen)
                if (s.text == text) return true;
            return false;
        };
        QVERIFY(shows("In brief"));
        QVERIFY(shows("Yes...!"));
        QVERIFY(shows("Question"));
        QVERIFY(shows("Choose a calculation file to open"));
        QVERIFY(shows("Text files (*.txt)"));
        QVERIFY(shows("Math operations"));
    } else {
        // The program's own texts are the defaults (checked above, key by key); what the toolkit adds
        // to its dialogs is Russian too.
        auto shows = [](const QList<Seen>& list, const QString& text) {
            for (const Seen& s : list)
                if (s.text == text) return true;
            return false;
        };
        QVERIFY(shows(closeQuestion, "Да...!"));
        QVERIFY(shows(dataQuestion, "Вопрос"));
        QVERIFY(shows(openDialog, "Выбор файла расчёта для открытия"));
        QVERIFY(shows(openDialog, "Текстовые файлы (*.txt)"));
        bool russianToolkit = false;
        for (const Seen& s : openDialog)
            if (s.where.endsWith("button") && HasCyrillic(s.text) && s.text != "Да...!")
                russianToolkit = true;
        QVERIFY2(russianToolkit, "the file dialog's own buttons are not Russian");
        for (const Seen& s : openDialog)
            QVERIFY2(s.text != "Cancel" && s.text != "&Open" && s.text != "Open",
                     qPrintable(s.where + s.text));
    }

    delete Form3;
    window.reset();
}

void TestLanguageWalk::choice_data() {
    QTest::addColumn<QString>("sett");
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<bool>("userFile");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("nameLang");
    const QStringList en{"en-US", "en"};
    QTest::newRow("no settings, English desktop") << QString() << en << false << "Calculator"
                                                  << "english.txt";
    QTest::newRow("no name_lang, English desktop") << "num_edit|50|\r" << en << false << "Calculator"
                                                   << "english.txt";
    QTest::newRow("X wins over the desktop") << "name_lang|X|\r" << en << false << "Калькулятор"
                                             << "X";
    QTest::newRow("a named file wins")
        << "name_lang|english.txt|\r" << QStringList{"ru-RU"} << false << "Calculator"
        << "english.txt";
    QTest::newRow("Russian desktop") << QString() << QStringList{"ru-RU", "ru"} << false << "Калькулятор"
                                     << "";
    QTest::newRow("C locale") << QString() << QStringList{"C"} << false << "Калькулятор"
                              << "";
    QTest::newRow("no file fits") << QString() << QStringList{"de-DE", "en"} << false << "Калькулятор"
                                  << "";
    QTest::newRow("the user's file comes first") << QString() << en << true << "Mine"
                                                 << "mine.txt";
    QTest::newRow("the user's file by name") << "name_lang|mine.txt|\r" << QStringList{"ru"} << true << "Mine"
                                             << "mine.txt";
}

// Which language file is read, and the language the toolkit gets.
void TestLanguageWalk::choice() {
    QFETCH(QString, sett);
    QFETCH(QStringList, desktop);
    QFETCH(bool, userFile);
    QFETCH(QString, caption);
    QFETCH(QString, nameLang);
    QTemporaryDir program;
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QVERIFY(QFile::copy(ProjectFile("resources/lang/english.txt"), program.filePath("english.txt")));
    WriteFile(program.filePath("langf.txt"), "english.txt\r\n");
    if (!sett.isEmpty()) WriteFile(program.filePath("Sett"), sett.toUtf8());
    if (userFile) {
        QCOMPARE(UserLanguageFolder(), data.filePath("zorvik"));
        WriteFile(data.filePath("zorvik/langf.txt"), "mine.txt\n");
        WriteFile(data.filePath("zorvik/mine.txt"), "main_caption:=Mine\r\nlang_code:=en\r\n");
    }
    RecordingHost host;
    AppStateWithHost state(host);
    zorvik::LoadSettings(state.settings, program.path().toStdString(), host, state.texts);
    LoadProgramLanguage(state.session, program.path(), desktop);
    QCOMPARE(Q(state.texts.Get("main_caption")), caption);
    QCOMPARE(Q(state.settings.name_lang), nameLang);
    QVERIFY(host.messages.empty());
    // The toolkit speaks the language in use.
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QCOMPARE(HasCyrillic(cancel), caption == "Калькулятор");

    // The settings window lists both folders' files, the user's first.
    if (userFile) {
        ButtonDispatcher buttons;
        PictureSet pictures;
        pictures.SetNotFoundReporter([](const QString&) {});
        TForm5 window(nullptr, state.settings, state.texts, host, program.path(), pictures, buttons);
        QStringList items;
        for (int i = 0; i < window.LanguageChoice->count(); ++i)
            items << window.LanguageChoice->itemText(i);
        QCOMPARE(items, QStringList({"X", "mine.txt", "english.txt"}));
        QCOMPARE(window.LanguageChoice->currentText(), QString("mine.txt"));
    }
}

void TestLanguageWalk::desktopLanguageOfANewProcess_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("caption");
    QTest::newRow("en_US") << "en_US.UTF-8"
                           << "Calculator";
    QTest::newRow("ru_RU") << "ru_RU.UTF-8"
                           << "Калькулятор";
    QTest::newRow("C") << "C.UTF-8"
                       << "Калькулятор";
}

// A program started with LANG set and no settings takes the language the desktop names.
void TestLanguageWalk::desktopLanguageOfANewProcess() {
    QFETCH(QString, lang);
    QFETCH(QString, caption);
    QTemporaryDir program;
    QVERIFY(QFile::copy(ProjectFile("resources/lang/english.txt"), program.filePath("english.txt")));
    WriteFile(program.filePath("langf.txt"), "english.txt\r\n");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(name);
    env.insert("LANG", lang);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", program.filePath("share"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--print-caption", program.path()});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n');
    QVERIFY(lines.size() >= 2);
    QCOMPARE(lines[0], caption);
    // The toolkit's dialogs speak the same language.
    QCOMPARE(HasCyrillic(lines[1]), caption == "Калькулятор");
}

namespace {

// The child of desktopLanguageOfANewProcess: the main window over the folder, its caption and the
// toolkit's "Cancel".
int PrintCaption(int argc, char** argv) {
    QApplication app(argc, argv);
    RecordingHost host;
    AppStateWithHost state(host);
    RegisterPictures(state.windows.Pictures());
    state.windows.Pictures().SetNotFoundReporter([](const QString&) {});
    TForm1 window(state.windows, state.session, QString::fromLocal8Bit(argv[2]));
    QTextStream out(stdout);
    out << window.windowTitle() << "\n" << QCoreApplication::translate("QPlatformTheme", "Cancel") << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--print-caption") return PrintCaption(argc, argv);
    // The toolkit's own dialogs, so that they can be walked without a desktop.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    TestLanguageWalk test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_language_walk.moc"
