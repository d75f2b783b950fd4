// Program start: the command line, one instance per user and display, the pictures, the main window, the
// message loop.
//
// The order keeps the start-up free of races: the environment is changed while this is the only thread;
// the command line is read with no application object and no display, so --help and --version answer
// anywhere; a second start hands its file to the running copy (or asks it to come forward) and leaves
// before it makes anything else; every
// thread belongs to an object of this function declared after the application object, so it has ended
// before the application object goes, whichever way main() returns.
#include "app/gui/app_state.h"
#include "app/gui/command_line.h"
#include "app/gui/environment.h"
#include "app/gui/main_window.h"
#include "app/gui/single_instance.h"
#include "app/gui/warm_up.h"
#include "ui/common/picture_set.h"

#include <QApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <string>

namespace {

// Brings the program to the front: the open question or modal box when there is one (it stays above the
// main window), otherwise the main window.
void BringToFront(QWidget* mainWindow) {
    QWidget* target = QApplication::activeModalWidget();
    if (!target) target = mainWindow;
    if (!target) return;
    if (target->isMinimized()) target->setWindowState(target->windowState() & ~Qt::WindowMinimized);
    target->show();
    target->raise();
    target->activateWindow();
}

} // namespace

int main(int argc, char** argv) {
    // One heap for every thread: the start-up's threads (the font list, the pictures, Qt's own) would each
    // get a heap of their own, and what they free there (the font configuration's parsing above all) would
    // stay resident beside the main heap instead of being used again by the window. Set while this is the
    // only thread.
    mallopt(M_ARENA_MAX, 1);
    PrepareEnvironment();

    const CommandLine commandLine = ParseCommandLine(argc, argv);
    if (commandLine.action != CommandLine::Action::Run) return PrintCommandLineAnswer(commandLine);

    SingleInstance instance(QStringLiteral("Zk"));
    if (!instance.Acquire()) {
        // Another instance runs: it comes forward, and loads the file when one was named.
        if (commandLine.file.isEmpty()) {
            instance.Ask({QStringLiteral("activate"), {}});
            return 0;
        }
        if (instance.Ask({QStringLiteral("open"), {commandLine.file}})) return 0;
        std::fprintf(stderr, "zorvik: the running Zorvik did not take %s\n", commandLine.file.constData());
        return 1;
    }

    // The menu bar is the window's own: asking the session bus for a global menu costs a bus start-up
    // (or a failing dbus-launch) at every start.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);

    QApplication app(argc, argv);
    QApplication::setApplicationName("Zk");
    QApplication::setApplicationDisplayName(QString());
    QApplication::setQuitOnLastWindowClosed(true);
    // Qt's painting spreads every fill taller than about a hundred lines over its global thread pool, which
    // would start one thread per core at the first paint and keep them; fills as small as this window's
    // gain nothing from them. One thread does them (the pool's threads end with the application object).
    QThreadPool::globalInstance()->setMaxThreadCount(1);

    // The font list and the bars' pictures are made on second threads while the window is built. The
    // built-in settings and texts are set by AppState's members; its AppWindows holds the pictures.
    const FontDatabaseWarmUp fontDatabase;
    AppState state;
    RegisterPictures(state.windows.Pictures());
    const PicturesAhead pictures(state.windows.Pictures(), TForm1::StartupPictures());
    TForm1 window(state.windows, state.session, QCoreApplication::applicationDirPath());
    const QPointer<TForm1> mainWindow(&window);
    const InstanceServer requests(instance, [&mainWindow](const InstanceRequest& request) {
        if (request.verb == QLatin1String("activate")) {
            BringToFront(mainWindow);
            return true;
        }
        if (request.verb == QLatin1String("open")) {
            // One absolute path. The load waits for the event loop: it may ask its question, and the asker
            // has its answer at once.
            if (request.arguments.size() != 1 || !request.arguments.front().startsWith('/') || !mainWindow)
                return false;
            BringToFront(mainWindow);
            const std::string path = request.arguments.front().toStdString();
            QTimer::singleShot(0, mainWindow, [&mainWindow, path] {
                if (mainWindow) mainWindow->OpenCalculationFile(path);
            });
            return true;
        }
        return false;
    });
    window.show();
    if (!commandLine.file.isEmpty()) {
        const std::string path = commandLine.file.toStdString();
        QTimer::singleShot(0, &window, [&window, path] { window.OpenCalculationFile(path); });
    }
    return app.exec();
}
