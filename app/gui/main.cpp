// Program start: one instance per user and display, the pictures, the main window, the message loop.
//
// The order keeps the start-up free of races: the environment is changed while this is the only thread;
// a second start asks the running copy to come forward and leaves before it makes anything else; every
// thread belongs to an object of this function declared after the application object, so it has ended
// before the application object goes, whichever way main() returns.
#include "app/gui/app_state.h"
#include "app/gui/environment.h"
#include "app/gui/main_window.h"
#include "app/gui/single_instance.h"
#include "app/gui/warm_up.h"
#include "panel/picture_set.h"

#include <QApplication>
#include <QPointer>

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
    PrepareEnvironment();

    SingleInstance instance(QStringLiteral("Zk"));
    if (!instance.Acquire()) {
        instance.Ask({QStringLiteral("activate"), {}});
        return 0; // another instance runs: it has been asked to come forward
    }

    // The menu bar is the window's own: asking the session bus for a global menu costs a bus start-up
    // (or a failing dbus-launch) at every start.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);

    QApplication app(argc, argv);
    QApplication::setApplicationName("Zk");
    QApplication::setApplicationDisplayName(QString());
    QApplication::setQuitOnLastWindowClosed(true);

    // The font list and the bars' pictures are made on second threads while the window is built.
    const FontDatabaseWarmUp fontDatabase;
    RegisterPictures();
    const PicturesAhead pictures(TForm1::StartupPictures());

    // The built-in settings and texts are set by AppState's members.
    AppState state;
    TForm1 window(state.session, QCoreApplication::applicationDirPath());
    const QPointer<QWidget> mainWindow(&window);
    const InstanceServer requests(instance, [&mainWindow](const InstanceRequest& request) {
        if (request.verb != QLatin1String("activate")) return false;
        BringToFront(mainWindow);
        return true;
    });
    window.show();
    return app.exec();
}
