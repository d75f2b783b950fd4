// The floor of the start-up: a bare Qt window holding one edit field, started the way the program starts
// (no GL integration, no session bus, the window's own menu bar), and nothing else. bench/startup.sh starts
// it in the same rounds as zorvik; whatever zorvik takes beyond it is the cost of its own window.
#include <QApplication>
#include <QLineEdit>

#include <cstdlib>

int main(int argc, char** argv) {
    // The same choices of environment the program makes before its application object (see
    // app/gui/environment.cpp), so the comparison holds only the window's own work.
    setenv("QT_XCB_GL_INTEGRATION", "none", 0);
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zorvik-no-session-bus", 1);
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QLineEdit edit;
    edit.setObjectName("Edit");
    edit.show();
    return app.exec();
}
