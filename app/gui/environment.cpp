/*
 * Fills in two environment variables this process lacks and rebuilds the environment without them
 * for child programs. The list in SetByUs links both halves: PrepareEnvironment records what it
 * set, and OriginalEnvironment removes just those names, so a value the user gave is passed on.
 */
#include "app/gui/environment.h"

#include <QByteArray>
#include <QFileInfo>
#include <QStringList>

namespace {

constexpr const char* kGlVariable = "QT_XCB_GL_INTEGRATION";
constexpr const char* kBusVariable = "DBUS_SESSION_BUS_ADDRESS";

QStringList& SetByUs() {
    static QStringList names;
    return names;
}

} // namespace

void PrepareEnvironment() {
    if (!qEnvironmentVariableIsSet(kGlVariable)) {
        qputenv(kGlVariable, "none");
        SetByUs() << kGlVariable;
    }
    if (!qEnvironmentVariableIsSet(kBusVariable)) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        // A "bus" entry in the runtime folder is enough to leave the variable unset.
        if (runtime.isEmpty() || !QFileInfo::exists(QString::fromLocal8Bit(runtime) + "/bus")) {
            qputenv(kBusVariable, "unix:path=/nonexistent/zorvik-no-session-bus");
            SetByUs() << kBusVariable;
        }
    }
}

QProcessEnvironment OriginalEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : SetByUs())
        env.remove(name);
    return env;
}
