// Program start: one instance per user, the pictures, the main window, the message loop.
#include "app/gui/app_state.h"
#include "app/gui/main_window.h"
#include "app/gui/single_instance.h"
#include "panel/picture_set.h"

#include <QApplication>

int main(int argc, char** argv) {
    // A widget program needs no OpenGL; without this the xcb platform loads a GL driver at the first
    // window (a software renderer on virtual displays). A user who wants it sets the variable.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");

    QApplication app(argc, argv);
    QApplication::setApplicationName("Zk");
    QApplication::setApplicationDisplayName(QString());
    QApplication::setQuitOnLastWindowClosed(true);

    // The built-in settings and texts are set by AppState's members; the pictures are registered first.
    RegisterPictures();

    SingleInstance instance("Zk");
    if (!instance.Acquire()) return 0; // another instance runs: end silently

    AppState state;
    TForm1 window(state.session, QCoreApplication::applicationDirPath());
    window.show();
    return app.exec();
}
