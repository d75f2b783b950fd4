// Starts the main window as the program does and reports, on standard output, the wall-clock moment it
// was shown (CLOCK_REALTIME in nanoseconds, comparable with `date +%s%N`) and the resident memory one
// second later. bench/startup_offscreen.sh runs it.
#include "app/gui/app_state.h"
#include "app/gui/environment.h"
#include "app/gui/main_window.h"
#include "app/gui/warm_up.h"
#include "ui/common/picture_set.h"

#include <QApplication>
#include <QFile>
#include <QThreadPool>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <ctime>

namespace {

long long RealtimeNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

QByteArray ResidentKib() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return "0";
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0);
    return "0";
}

} // namespace

int main(int argc, char** argv) {
    mallopt(M_ARENA_MAX, 1); // as app/gui/main.cpp
    PrepareEnvironment();
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zk");
    QThreadPool::globalInstance()->setMaxThreadCount(1); // as app/gui/main.cpp
    const FontDatabaseWarmUp fontDatabase;
    AppState state;
    RegisterPictures(state.windows.Pictures());
    const PicturesAhead pictures(state.windows.Pictures(), TForm1::StartupPictures());
    TForm1 window(state.windows, state.session, QCoreApplication::applicationDirPath());
    window.show();
    QCoreApplication::processEvents(); // the first paint
    std::printf("shown %lld\n", RealtimeNs());
    QTimer::singleShot(1000, [] {
        std::printf("rss_kib %s\n", ResidentKib().constData());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return app.exec();
}
