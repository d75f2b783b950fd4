// The real `zorvik` started as separate processes: one instance per user and display session, start-ups
// beside a running copy, crashed copies, runtime folders that cannot hold the guard.
//
// Every case runs in a sandbox of its own (HOME, XDG_RUNTIME_DIR, XDG_CONFIG_HOME, TMPDIR), so it never
// meets another copy on the machine. ZORVIK_INSTANCE_PLATFORM says where the copies show their windows:
// "xcb" on the X display this test was started on (xvfb-run), where the windows are looked up on the
// display itself, or "offscreen" (the default), where a copy that keeps running stands for its window.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>

#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <xcb/xcb.h>

namespace {

const QString kProgram = QStringLiteral(ZORVIK_EXECUTABLE);
// A calculation with a note: loaded, it brings the notes window along.
const QString kCalcFile = QStringLiteral(ZORVIK_CALC_FILE);
const QString kMainTitle = QStringLiteral("Калькулятор");
const QString kNotesTitle = QStringLiteral("Примечание");
const QString kBoxTitle = QStringLiteral("Zk"); // a message box's
constexpr int kStartMs = 30000; // generous: the sanitizer build starts slowly on a loaded machine

bool OnX() {
    return qEnvironmentVariable("ZORVIK_INSTANCE_PLATFORM") == QLatin1String("xcb");
}

QString Uid() {
    return QString::number(::getuid());
}

// ---- The X display: which process shows a window, which window has the keyboard ----

class Display {
public:
    Display() {
        if (!OnX()) return;
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) {
            xcb_disconnect(connection_);
            connection_ = nullptr;
            return;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
        if (atom) pidAtom_ = atom->atom;
        free(atom);
        nameAtom_ = Atom("_NET_WM_NAME");
        utf8Atom_ = Atom("UTF8_STRING");
    }
    ~Display() {
        if (!connection_) return;
        Uncover();
        xcb_disconnect(connection_);
    }
    bool Usable() const { return connection_ && pidAtom_ != XCB_NONE; }

    // The mapped top-level windows of a process (without a window manager, the root's children).
    std::vector<xcb_window_t> WindowsOf(qint64 pid) const {
        std::vector<xcb_window_t> found;
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        if (!tree) return found;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            if (PidOf(children[i]) == pid && Viewable(children[i])) found.push_back(children[i]);
        free(tree);
        return found;
    }

    // The titles of a process's mapped top-level windows, sorted.
    QStringList TitlesOf(qint64 pid) const {
        QStringList titles;
        for (xcb_window_t window : WindowsOf(pid))
            titles << TitleOf(window);
        titles.sort();
        return titles;
    }
    QString TitleOf(xcb_window_t window) const {
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, nameAtom_, utf8Atom_, 0, 1024), nullptr);
        QString title;
        if (property)
            title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(property)),
                                      xcb_get_property_value_length(property));
        free(property);
        return title;
    }

    // The title of the top-level window that holds the X server's input focus (empty for none).
    QString FocusedTitle() const {
        xcb_get_input_focus_reply_t* focus =
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        xcb_window_t window = focus ? focus->focus : XCB_NONE;
        free(focus);
        while (window != XCB_NONE && window != root_ && window != XCB_INPUT_FOCUS_POINTER_ROOT) {
            xcb_query_tree_reply_t* tree =
                xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr);
            const xcb_window_t parent = tree ? tree->parent : XCB_NONE;
            free(tree);
            if (parent == root_) return TitleOf(window);
            window = parent;
        }
        return {};
    }

    // A key pressed and released in the window of a process with the given title, as the X server sends
    // it (keycodes of the server's standard keyboard: 14 is "5", 23 Tab, 36 Return).
    bool PressKey(qint64 pid, const QString& title, xcb_keycode_t key) {
        for (xcb_window_t window : WindowsOf(pid)) {
            if (TitleOf(window) != title) continue;
            for (uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
                xcb_key_press_event_t event{};
                event.response_type = type;
                event.detail = key;
                event.time = XCB_CURRENT_TIME;
                event.root = root_;
                event.event = window;
                event.child = XCB_NONE;
                event.same_screen = 1;
                xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                               reinterpret_cast<const char*>(&event));
            }
            xcb_flush(connection_);
            return true;
        }
        return false;
    }

    // The process of the topmost mapped top-level window; 0 when that window belongs to no process (the
    // cover below).
    qint64 TopmostProcess() const {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr);
        if (!tree) return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree); // from the bottom up
        qint64 pid = 0;
        for (int i = xcb_query_tree_children_length(tree) - 1; i >= 0; --i) {
            if (!Viewable(children[i])) continue;
            pid = PidOf(children[i]);
            break;
        }
        free(tree);
        return pid;
    }

    // A window of this test over the whole screen, on top of every other one, as another program's would be.
    void Cover() {
        cover_ = xcb_generate_id(connection_);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, cover_, root_, 0, 0, screen->width_in_pixels,
                          screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0,
                          nullptr);
        xcb_map_window(connection_, cover_);
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_),
                                       nullptr)); // a round trip
    }
    void Uncover() {
        if (cover_ == XCB_NONE) return;
        xcb_destroy_window(connection_, cover_);
        xcb_flush(connection_);
        cover_ = XCB_NONE;
    }

private:
    xcb_atom_t Atom(const char* name) const {
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t found = atom ? atom->atom : XCB_NONE;
        free(atom);
        return found;
    }
    qint64 PidOf(xcb_window_t window) const {
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        qint64 pid = 0;
        if (property && xcb_get_property_value_length(property) == 4)
            pid = *static_cast<const quint32*>(xcb_get_property_value(property));
        free(property);
        return pid;
    }
    bool Viewable(xcb_window_t window) const {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        return viewable;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t pidAtom_ = XCB_NONE;
    xcb_atom_t nameAtom_ = XCB_NONE;
    xcb_atom_t utf8Atom_ = XCB_NONE;
    xcb_window_t cover_ = XCB_NONE;
};

// ---- A sandbox and the copies started in it ----

class Sandbox {
public:
    Sandbox() : root_(QStringLiteral("/tmp/zk-instance-XXXXXX")) {
        for (const char* folder : {"home", "runtime", "config", "tmp"})
            QDir(root_.path()).mkpath(folder);
        ::chmod(QFile::encodeName(Path("runtime")).constData(), S_IRWXU);
        ::chmod(QFile::encodeName(Path("tmp")).constData(), S_IRWXU);
        env_.insert("PATH", qEnvironmentVariable("PATH"));
        env_.insert("HOME", Path("home"));
        env_.insert("XDG_RUNTIME_DIR", Path("runtime"));
        env_.insert("XDG_CONFIG_HOME", Path("config"));
        env_.insert("TMPDIR", Path("tmp"));
        env_.insert("USER", "zorvik-tester");
        env_.insert("LANG", "C.UTF-8");
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (qEnvironmentVariableIsSet(name)) env_.insert(name, qEnvironmentVariable(name));
        if (OnX()) {
            env_.insert("QT_QPA_PLATFORM", "xcb");
            env_.insert("DISPLAY", qEnvironmentVariable("DISPLAY"));
            if (qEnvironmentVariableIsSet("XAUTHORITY"))
                env_.insert("XAUTHORITY", qEnvironmentVariable("XAUTHORITY"));
        } else {
            env_.insert("QT_QPA_PLATFORM", "offscreen");
        }
    }

    bool Valid() const { return root_.isValid(); }
    QString Path(const QString& name) const { return root_.filePath(name); }
    QProcessEnvironment& Env() { return env_; }

    // The name of the lock and the socket for the display session of the environment.
    QString FileBase() const {
        QString session = QStringLiteral("nodisplay");
        if (env_.contains("WAYLAND_DISPLAY"))
            session = env_.value("WAYLAND_DISPLAY");
        else if (env_.contains("DISPLAY"))
            session = "x" + env_.value("DISPLAY");
        return "Zk-" + Uid() + "-" + session;
    }
    QString RuntimeSocket() const { return env_.value("XDG_RUNTIME_DIR") + "/" + FileBase() + ".socket"; }
    QString RuntimeLock() const { return env_.value("XDG_RUNTIME_DIR") + "/" + FileBase() + ".lock"; }
    QString PrivateFolder() const { return Path("tmp") + "/zorvik-" + Uid(); }

private:
    QTemporaryDir root_;
    QProcessEnvironment env_;
};

// Whether a folder can be made unwritable for the program: always for a plain user; for root only when
// setpriv can start it without the capabilities that let root write anywhere.
const QStringList kWithoutOverride = {"--inh-caps=-dac_override,-dac_read_search",
                                      "--bounding-set=-dac_override,-dac_read_search"};
bool CanMakeFoldersUnwritable() {
    if (::geteuid() != 0) return true;
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (setpriv.isEmpty()) return false;
    QProcess probe;
    probe.start(setpriv, kWithoutOverride + QStringList{"true"});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

// The process id a lock file names (its first line), 0 when there is none.
qint64 LockOwner(const QString& lockPath) {
    QFile lock(lockPath);
    if (!lock.open(QIODevice::ReadOnly)) return 0;
    return lock.readLine().trimmed().toLongLong();
}

// Asks a socket as a later start would, with raw bytes; returns the answer (empty when none).
QByteArray AskRaw(const QString& socketPath, const QByteArray& bytes, bool closeWriting = true) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, path.constData(),
                std::min<std::size_t>(path.size(), sizeof address.sun_path - 1));
    QByteArray answer;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        timeval wait{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += n;
        }
        if (closeWriting) ::shutdown(fd, SHUT_WR);
        char buffer[256];
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, n);
    }
    ::close(fd);
    return answer;
}

} // namespace

class TestInstance : public QObject {
    Q_OBJECT

    std::vector<std::unique_ptr<QProcess>> started_;
    std::unique_ptr<Display> display_;

    QProcess* Start(const QProcessEnvironment& env, bool asPlainUser = false,
                    const QStringList& arguments = {}, const QString& folder = {}) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::MergedChannels);
        if (!folder.isEmpty()) process->setWorkingDirectory(folder);
        if (asPlainUser && ::geteuid() == 0) {
            // root writes into any folder; without these capabilities it meets the permissions a user meets
            process->setProgram(QStandardPaths::findExecutable("setpriv"));
            process->setArguments(kWithoutOverride + QStringList{kProgram} + arguments);
        } else {
            process->setProgram(kProgram);
            process->setArguments(arguments);
        }
        process->start();
        process->waitForStarted(kStartMs);
        started_.push_back(std::move(process));
        return started_.back().get();
    }

    // A copy that keeps running and shows its window (looked up on the X display; elsewhere, running on
    // for a moment stands for it).
    bool Runs(QProcess* process, int timeoutMs = kStartMs) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (process->state() != QProcess::Running) return false;
            if (display_ && display_->Usable()) {
                if (!display_->WindowsOf(process->processId()).empty()) return true;
            } else if (timer.elapsed() > 600) {
                return true;
            }
            QThread::msleep(20);
            QCoreApplication::processEvents();
        }
        return false;
    }

    // A start that leaves at once, with status 0 and no crash.
    static QString LeftQuietly(QProcess* process) {
        if (process->state() != QProcess::NotRunning && !process->waitForFinished(kStartMs))
            return "still running";
        if (process->exitStatus() != QProcess::NormalExit) return "crashed: " + process->readAll();
        if (process->exitCode() != 0)
            return QString("exit status %1: %2")
                .arg(process->exitCode())
                .arg(QString::fromLocal8Bit(process->readAll()));
        return QString();
    }

    static bool WaitForFile(const QString& path, int timeoutMs = kStartMs) {
        QElapsedTimer timer;
        timer.start();
        while (!QFileInfo::exists(path)) {
            if (timer.elapsed() > timeoutMs) return false;
            QThread::msleep(10);
        }
        return true;
    }

private slots:
    void initTestCase() {
        QVERIFY2(QFileInfo(kProgram).isExecutable(), qPrintable(kProgram));
        if (OnX()) {
            display_ = std::make_unique<Display>();
            QVERIFY2(display_->Usable(), "no X display: run this under xvfb-run");
        }
    }

    void cleanup() {
        for (const std::unique_ptr<QProcess>& process : started_) {
            if (process->state() == QProcess::NotRunning) continue;
            process->kill();
            process->waitForFinished(5000);
        }
        started_.clear();
    }

    // Fifty starts beside a running copy: each one leaves at once with status 0 (no crash of a thread
    // left running), and the first copy runs on with the lock and its window.
    void secondStartsBesideARunningOneLeave() {
        Sandbox sandbox;
        QVERIFY(sandbox.Valid());
        QProcess* first = Start(sandbox.Env());
        QVERIFY2(Runs(first), qPrintable(first->readAll()));
        for (int i = 0; i < 50; ++i) {
            QProcess* second = Start(sandbox.Env());
            const QString problem = LeftQuietly(second);
            QVERIFY2(problem.isEmpty(), qPrintable(QString("start %1: %2").arg(i + 1).arg(problem)));
        }
        QCOMPARE(first->state(), QProcess::Running);
        QCOMPARE(LockOwner(sandbox.RuntimeLock()), first->processId());
        if (display_) QCOMPARE(display_->WindowsOf(first->processId()).size(), std::size_t(1));
    }

    // Twelve starts at the same moment: exactly one runs on, the other eleven leave with status 0.
    void simultaneousStartsLeaveExactlyOne() {
        Sandbox sandbox;
        QVERIFY(sandbox.Valid());
        std::vector<QProcess*> starts;
        for (int i = 0; i < 12; ++i)
            starts.push_back(Start(sandbox.Env()));
        // Wait until all but one have left (a start that stays would hold the lock with the first).
        QElapsedTimer timer;
        timer.start();
        std::vector<QProcess*> running = starts;
        while (running.size() > 1 && timer.elapsed() < kStartMs) {
            std::erase_if(running, [](QProcess* start) { return start->waitForFinished(5); });
        }
        for (QProcess* start : starts) {
            if (std::find(running.begin(), running.end(), start) != running.end()) continue;
            const QString problem = LeftQuietly(start);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        QCOMPARE(running.size(), std::size_t(1));
        QVERIFY(Runs(running.front()));
        QCOMPARE(LockOwner(sandbox.RuntimeLock()), running.front()->processId());
        if (display_)
            for (QProcess* start : starts)
                QCOMPARE(display_->WindowsOf(start->processId()).size(),
                         std::size_t(start == running.front()));
    }

    // A copy killed outright leaves its lock and socket behind; the next start finds the owner gone, takes
    // the lock over and runs, and a start after it leaves.
    void lockOfAKilledCopyIsTakenOver() {
        Sandbox sandbox;
        QVERIFY(sandbox.Valid());
        QProcess* crashed = Start(sandbox.Env());
        QVERIFY(Runs(crashed));
        ::kill(static_cast<pid_t>(crashed->processId()), SIGKILL);
        QVERIFY(crashed->waitForFinished(kStartMs));
        QVERIFY(QFileInfo::exists(sandbox.RuntimeLock()));

        QProcess* next = Start(sandbox.Env());
        QVERIFY2(Runs(next), qPrintable(next->readAll()));
        QCOMPARE(LockOwner(sandbox.RuntimeLock()), next->processId());
        QProcess* later = Start(sandbox.Env());
        {
            const QString problem = LeftQuietly(later);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        QCOMPARE(next->state(), QProcess::Running);
    }

    // Runtime folders that cannot hold the guard, and no user name: the guard moves to a private folder of
    // the user under the temporary folder and still keeps a second copy out; where no folder at all takes
    // it, the program runs unguarded and still shows its window.
    void guardWhereTheRuntimeFolderFails_data() {
        QTest::addColumn<QString>("runtime"); // "usable", "long", "unwritable", "unset"
        QTest::addColumn<bool>("withUser");
        QTest::addColumn<bool>("privateFolderBlocked");
        QTest::addColumn<QString>("guard"); // "runtime", "private" or "none"
        QTest::newRow("runtime folder too deep for a socket address") << "long" << true << false << "private";
        QTest::newRow("runtime folder not writable") << "unwritable" << true << false << "private";
        QTest::newRow("no USER: the user id names the lock") << "usable" << false << false << "runtime";
        QTest::newRow("no USER and no runtime folder") << "unset" << false << false << "private";
        QTest::newRow("no folder takes the lock: the window still opens")
            << "unwritable" << true << true << "none";
    }
    void guardWhereTheRuntimeFolderFails() {
        QFETCH(QString, runtime);
        QFETCH(bool, withUser);
        QFETCH(bool, privateFolderBlocked);
        QFETCH(QString, guard);
        Sandbox sandbox;
        QVERIFY(sandbox.Valid());
        QProcessEnvironment& env = sandbox.Env();
        if (runtime == "long") {
            const QString deep = sandbox.Path("runtime/") + QString(120, QLatin1Char('r'));
            QVERIFY(QDir().mkpath(deep));
            ::chmod(QFile::encodeName(deep).constData(), S_IRWXU);
            env.insert("XDG_RUNTIME_DIR", deep);
        } else if (runtime == "unwritable") {
            ::chmod(QFile::encodeName(sandbox.Path("runtime")).constData(), S_IRUSR | S_IXUSR);
            if (!CanMakeFoldersUnwritable())
                QSKIP("running as root and setpriv cannot drop the capabilities: no folder is unwritable");
        } else if (runtime == "unset") {
            env.remove("XDG_RUNTIME_DIR");
        }
        if (!withUser)
            for (const char* name : {"USER", "USERNAME", "LOGNAME"})
                env.remove(name);
        if (privateFolderBlocked) {
            QFile blocker(sandbox.PrivateFolder()); // a file where the folder would be
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        const bool plainUser = runtime == "unwritable";

        QProcess* first = Start(env, plainUser);
        const bool runs = Runs(first);
        const QByteArray said = first->readAll();
        QVERIFY2(runs, said.constData());
        const QString folder = guard == "runtime" ? env.value("XDG_RUNTIME_DIR") : sandbox.PrivateFolder();
        if (guard != "none") {
            QVERIFY2(WaitForFile(folder + "/" + sandbox.FileBase() + ".socket"), qPrintable(folder));
            QCOMPARE(LockOwner(folder + "/" + sandbox.FileBase() + ".lock"), first->processId());
            QVERIFY(!QFileInfo::exists(sandbox.Path("tmp") + "/Zk.lock"));
            QProcess* second = Start(env, plainUser);
            {
                const QString problem = LeftQuietly(second);
                QVERIFY2(problem.isEmpty(), qPrintable(problem));
            }
        } else {
            QVERIFY(QDir(sandbox.Path("runtime")).isEmpty());
            QVERIFY2(said.contains("running without it"), said.constData());
        }
        QCOMPARE(first->state(), QProcess::Running);
    }

    // One copy per display session: another Wayland socket is another session; an X display with and
    // without its screen number is the same one.
    void oneCopyPerDisplaySession_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("firstValue");
        QTest::addColumn<QString>("secondValue");
        QTest::addColumn<bool>("bothRun");
        QTest::newRow("two Wayland sockets") << "WAYLAND_DISPLAY"
                                             << "wayland-zk-a"
                                             << "wayland-zk-b" << true;
        const QString display = OnX() ? qEnvironmentVariable("DISPLAY") : QStringLiteral(":71");
        QTest::newRow("one X display, with and without the screen")
            << "DISPLAY" << display << display + ".0" << false;
        if (!OnX())
            QTest::newRow("two X displays") << "DISPLAY"
                                            << ":71"
                                            << ":72" << true;
    }
    void oneCopyPerDisplaySession() {
        QFETCH(QString, variable);
        QFETCH(QString, firstValue);
        QFETCH(QString, secondValue);
        QFETCH(bool, bothRun);
        Sandbox sandbox;
        QVERIFY(sandbox.Valid());
        QProcessEnvironment first = sandbox.Env();
        QProcessEnvironment second = sandbox.Env();
        first.insert(variable, firstValue);
        second.insert(variable, secondValue);
        QProcess* one = Start(first);
        QVERIFY(Runs(one));
        QProcess* other = Start(second);
        if (bothRun) {
            QVERIFY2(Runs(other), qPrintable(other->readAll()));
            QProcess* again = Start(first); // the first session's copy still keeps its own out
            {
                const QString problem = LeftQuietly(again);
                QVERIFY2(problem.isEmpty(), qPrintable(problem));
            }
        } else {
            {
                const QString problem = LeftQuietly(other);
                QVERIFY2(problem.isEmpty(), qPrintable(problem));
            }
        }
        QCOMPARE(one->state(), QProcess::Running);
    }

    // The running copy answers requests on its socket and outlasts askers that misbehave: silence, bytes
    // of no request, a request too long, a verb it does not know. A second start asks it to come forward:
    // on the X display its window then rises above a window that covered it.
    void runningCopyAnswersItsSocket() {
        Sandbox sandbox;
        QVERIFY(sandbox.Valid());
        QProcess* first = Start(sandbox.Env());
        QVERIFY(Runs(first));
        const QString socket = sandbox.RuntimeSocket();
        QVERIFY(WaitForFile(socket));

        const QByteArray activate("zorvik-instance-1\0activate\0", 27);
        QCOMPARE(AskRaw(socket, activate), QByteArray("ok\0", 3));
        QCOMPARE(AskRaw(socket, QByteArray("zorvik-instance-1\0fly\0", 22)), QByteArray("refused\0", 8));
        QCOMPARE(AskRaw(socket, "GET / HTTP/1.0\r\n\r\n"), QByteArray("refused\0", 8));
        QCOMPARE(AskRaw(socket, QByteArray(100 * 1024, 'x')), QByteArray());
        QCOMPARE(AskRaw(socket, QByteArray(), false), QByteArray()); // says nothing until dropped
        QCOMPARE(AskRaw(socket, activate), QByteArray("ok\0", 3));
        QCOMPARE(first->state(), QProcess::Running);

        if (display_) {
            display_->Cover();
            QVERIFY(display_->TopmostProcess() != first->processId());
        }
        QProcess* second = Start(sandbox.Env());
        {
            const QString problem = LeftQuietly(second);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        if (display_) {
            QTRY_COMPARE_WITH_TIMEOUT(display_->TopmostProcess(), first->processId(), 10000);
            display_->Uncover();
        }
        QCOMPARE(first->state(), QProcess::Running);
    }

    // `zorvik FILE` loads FILE, named relative to the folder it is started in: the file's note brings the
    // notes window along. A name of no file is told in a box beside the empty sheet. Both run on.
    void aFileOnTheCommandLineLoads_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("titles"); // of the copy's windows on the X display, sorted
        QTest::newRow("a calculation file") << "calc.txt" << QStringList{kMainTitle, kNotesTitle};
        QTest::newRow("after --, a name that reads as an option")
            << "--calc.txt" << QStringList{kMainTitle, kNotesTitle};
        QTest::newRow("a name of no file") << "none.txt" << QStringList{kBoxTitle, kMainTitle};
    }
    void aFileOnTheCommandLineLoads() {
        QFETCH(QString, name);
        QFETCH(QStringList, titles);
        Sandbox sandbox;
        QVERIFY(sandbox.Valid());
        QVERIFY(QFile::copy(kCalcFile, sandbox.Path("home/calc.txt")));
        QVERIFY(QFile::copy(kCalcFile, sandbox.Path("home/--calc.txt")));
        const QStringList arguments = name.startsWith('-') ? QStringList{"--", name} : QStringList{name};
        QProcess* first = Start(sandbox.Env(), false, arguments, sandbox.Path("home"));
        QVERIFY2(Runs(first), qPrintable(first->readAll()));
        if (display_) QTRY_COMPARE_WITH_TIMEOUT(display_->TitlesOf(first->processId()), titles, 10000);
        QCOMPARE(first->state(), QProcess::Running);
    }

    // A second start with a file hands its absolute path to the running copy and leaves with status 0;
    // the running copy comes to the front and loads it. The socket refuses an open without one absolute
    // path.
    void aSecondStartHandsItsFileOver() {
        Sandbox sandbox;
        QVERIFY(sandbox.Valid());
        QVERIFY(QDir().mkpath(sandbox.Path("home/calcs")));
        QVERIFY(QFile::copy(kCalcFile, sandbox.Path("home/calcs/calc.txt")));
        QProcess* first = Start(sandbox.Env());
        QVERIFY(Runs(first));
        const QString socket = sandbox.RuntimeSocket();
        QVERIFY(WaitForFile(socket));
        const QByteArray refused("refused\0", 8);
        QCOMPARE(AskRaw(socket, QByteArray("zorvik-instance-1\0open\0calc.txt\0", 32)), refused);
        QCOMPARE(AskRaw(socket, QByteArray("zorvik-instance-1\0open\0", 23)), refused);
        const QByteArray twice = "zorvik-instance-1\0open\0" +
                                 QFile::encodeName(sandbox.Path("home/calcs/calc.txt")) + '\0' +
                                 QFile::encodeName(sandbox.Path("home/calcs/calc.txt")) + '\0';
        QCOMPARE(AskRaw(socket, twice), refused);
        if (display_) {
            QCOMPARE(display_->TitlesOf(first->processId()), QStringList{kMainTitle}); // nothing loaded
            display_->Cover();
        }

        QProcess* second = Start(sandbox.Env(), false, {"calcs/calc.txt"}, sandbox.Path("home"));
        {
            const QString problem = LeftQuietly(second);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        if (display_) {
            QTRY_COMPARE_WITH_TIMEOUT(display_->TitlesOf(first->processId()),
                                      (QStringList{kMainTitle, kNotesTitle}), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(display_->TopmostProcess(), first->processId(), 10000);
            display_->Uncover();
        }
        QCOMPARE(first->state(), QProcess::Running);
    }

    // A running copy whose sheet has changed asks before it loads a file handed over: "Нет" (its default,
    // Return) keeps the sheet and loads nothing, "Да...!" loads. Typed and answered through the X display.
    void aChangedSheetAsksBeforeAFileHandedOver() {
        if (!display_) QSKIP("needs the X display to type into the running copy");
        Sandbox sandbox;
        QVERIFY(sandbox.Valid());
        QVERIFY(QFile::copy(kCalcFile, sandbox.Path("home/calc.txt")));
        QProcess* first = Start(sandbox.Env());
        QVERIFY(Runs(first));
        QVERIFY(WaitForFile(sandbox.RuntimeSocket()));
        const qint64 pid = first->processId();
        QVERIFY(display_->PressKey(pid, kMainTitle, 14)); // "5" into line 001

        QProcess* second = Start(sandbox.Env(), false, {"calc.txt"}, sandbox.Path("home"));
        {
            const QString problem = LeftQuietly(second);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        QTRY_COMPARE_WITH_TIMEOUT(display_->TitlesOf(pid), (QStringList{kBoxTitle, kMainTitle}), 10000);
        // A key for the box is sent once the box has taken the input focus (it asks for it when it is
        // ready for keys), as a user's key would reach it.
        QTRY_COMPARE_WITH_TIMEOUT(display_->FocusedTitle(), kBoxTitle, 10000);
        QVERIFY(display_->PressKey(pid, kBoxTitle, 36));
        QTRY_COMPARE_WITH_TIMEOUT(display_->TitlesOf(pid), QStringList{kMainTitle}, 10000);
        QTest::qWait(500);
        QCOMPARE(display_->TitlesOf(pid),
                 QStringList{kMainTitle}); // and no notes window came: nothing loaded

        // Handed over again, the sheet is still changed: asked again; "Да...!" (Tab to it, Return) loads.
        QProcess* third = Start(sandbox.Env(), false, {"calc.txt"}, sandbox.Path("home"));
        {
            const QString problem = LeftQuietly(third);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        QTRY_COMPARE_WITH_TIMEOUT(display_->TitlesOf(pid), (QStringList{kBoxTitle, kMainTitle}), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(display_->FocusedTitle(), kBoxTitle, 10000);
        QVERIFY(display_->PressKey(pid, kBoxTitle, 23));
        QVERIFY(display_->PressKey(pid, kBoxTitle, 36));
        QTRY_COMPARE_WITH_TIMEOUT(display_->TitlesOf(pid), (QStringList{kMainTitle, kNotesTitle}), 10000);
        QCOMPARE(first->state(), QProcess::Running);
    }
    // --help and --version answer on standard output with no display at all (the X platform asked for and
    // no display to reach), and a bad option is refused with status 2; no copy is left running.
    void optionsAnswerWithoutADisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "usage: zorvik [FILE]";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "zorvik ";
        QTest::newRow("an unknown option") << QStringList{"--fly"} << 2 << "zorvik: Unknown option 'fly'.";
    }
    void optionsAnswerWithoutADisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, said);
        Sandbox sandbox;
        QVERIFY(sandbox.Valid());
        QProcessEnvironment env = sandbox.Env();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("QT_QPA_PLATFORM", "xcb");
        QProcess* start = Start(env, false, arguments);
        QVERIFY(start->waitForFinished(kStartMs));
        QCOMPARE(start->exitStatus(), QProcess::NormalExit);
        const QString output = QString::fromUtf8(start->readAll());
        QCOMPARE(start->exitCode(), status);
        QVERIFY2(output.startsWith(said), qPrintable(output));
        QVERIFY(QDir(sandbox.Path("runtime")).isEmpty()); // no guard taken: nothing was started
    }
};

QTEST_GUILESS_MAIN(TestInstance)
#include "test_instance.moc"
