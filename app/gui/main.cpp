// Program start: one instance per user, the pictures, the main window, the message loop.
#include "app/gui/app_state.h"
#include "app/gui/environment.h"
#include "app/gui/main_window.h"
#include "app/gui/single_instance.h"
#include "app/gui/warm_up.h"
#include "panel/picture_set.h"

#include <QApplication>

int main(int argc, char** argv) {
    const FontConfigWarmUp fontConfig; // read while the application object starts
    PrepareEnvironment();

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
    PictureSet::Instance().DecodeAhead(TForm1::StartupPictures());

    SingleInstance instance("Zk");
    if (!instance.Acquire()) return 0; // another instance runs: end silently

    // The built-in settings and texts are set by AppState's members.
    AppState state;
    TForm1 window(state.session, QCoreApplication::applicationDirPath());
    window.show();
    return app.exec();
}
