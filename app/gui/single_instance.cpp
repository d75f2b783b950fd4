#include "app/gui/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr char kProtocol[] = "zorvik-instance-1";
constexpr char kTaken[] = "ok";
constexpr char kRefused[] = "refused";
constexpr qsizetype kMaxRequest = 64 * 1024; // a request is a verb and a path or two
constexpr int kSilentConnectionMs = 2000;    // an asker that sends nothing for this long is dropped
constexpr std::size_t kMaxConnections = 16;  // more at once are closed at once

// "host:1.2" without its screen number: "host:1"; a display with none stays as it is. (Read by hand: a
// regular expression would compile and load its library at every start.)
QString WithoutScreen(const QString& display) {
    auto digits = [&display](qsizetype from, qsizetype to) {
        if (from >= to) return false;
        for (qsizetype i = from; i < to; ++i)
            if (display[i] < QLatin1Char('0') || display[i] > QLatin1Char('9')) return false;
        return true;
    };
    const qsizetype dot = display.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || !digits(dot + 1, display.size())) return display;
    const qsizetype colon = display.left(dot).lastIndexOf(QLatin1Char(':'));
    if (colon < 0 || !digits(colon + 1, dot)) return display;
    return display.left(dot);
}

// The display session the program runs in: the Wayland socket when there is one, otherwise the X display
// without its screen number (":0.0" and ":0" are the same session). Only characters safe in a file name
// are kept; a very long name (a Wayland socket given by path) is replaced by a hash of it.
QString SessionTag() {
    QString tag;
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString display = qEnvironmentVariable("DISPLAY");
    if (!wayland.isEmpty()) {
        tag = wayland;
    } else if (!display.isEmpty()) {
        tag = QStringLiteral("x") + WithoutScreen(display);
    } else {
        tag = QStringLiteral("nodisplay");
    }
    for (QChar& c : tag) {
        const bool safe = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                          (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                          (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
                          c == QLatin1Char('.') || c == QLatin1Char(':') || c == QLatin1Char('_');
        if (!safe) c = QLatin1Char('_');
    }
    if (tag.size() > 40) {
        quint64 hash = 14695981039346656037ULL; // FNV-1a
        for (const char byte : tag.toUtf8()) {
            hash ^= static_cast<unsigned char>(byte);
            hash *= 1099511628211ULL;
        }
        tag = QStringLiteral("h") + QString::number(hash, 16);
    }
    return tag;
}

QString UserId() {
    return QString::number(static_cast<qulonglong>(::getuid()));
}

// The socket address of a path; false when the path does not fit an address.
bool AddressOf(const QString& path, sockaddr_un& address) {
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (bytes.isEmpty() || static_cast<std::size_t>(bytes.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

int NewSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// A folder of our own under a temporary folder: made with mode 0700 when missing, and used only when it is
// a real folder (no symbolic link) of this user that nobody else can enter.
bool PreparePrivateFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), S_IRWXU) != 0 && errno != EEXIST) return false;
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(path.constData(), S_IRWXU) != 0) return false;
    return true;
}

bool IsPrivateFolder(const QString& folder) {
    return QFileInfo(folder).fileName() == QStringLiteral("zorvik-") + UserId();
}

long long NowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Waits until fd is ready for `events` or the deadline passes; true when it is ready.
bool WaitFor(int fd, short events, long long deadline) {
    for (;;) {
        const long long left = deadline - NowMs();
        if (left <= 0) return false;
        pollfd entry{fd, events, 0};
        const int rc = ::poll(&entry, 1, static_cast<int>(left));
        if (rc > 0) return true;
        if (rc < 0 && errno != EINTR) return false;
    }
}

} // namespace

// ---- Requests ----

QByteArray InstanceRequest::Encode() const {
    QByteArray bytes(kProtocol);
    bytes.append('\0');
    bytes.append(verb.toUtf8()).append('\0');
    for (const QByteArray& argument : arguments)
        bytes.append(argument).append('\0');
    return bytes;
}

bool InstanceRequest::Decode(const QByteArray& bytes, InstanceRequest& request) {
    if (bytes.isEmpty() || !bytes.endsWith('\0')) return false;
    QList<QByteArray> fields = bytes.left(bytes.size() - 1).split('\0');
    if (fields.size() < 2 || fields[0] != kProtocol || fields[1].isEmpty()) return false;
    request.verb = QString::fromUtf8(fields[1]);
    request.arguments.clear();
    for (qsizetype i = 2; i < fields.size(); ++i)
        request.arguments << fields[i];
    return true;
}

// ---- The lock ----

SingleInstance::SingleInstance(const QString& baseName)
    : fileBase_(baseName + QLatin1Char('-') + UserId() + QLatin1Char('-') + SessionTag()) {
    const auto fits = [this](const QString& folder) {
        sockaddr_un address;
        return AddressOf(folder + QLatin1Char('/') + fileBase_ + QStringLiteral(".socket"), address);
    };
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir()) {
        const QString folder = QDir::cleanPath(runtime);
        if (fits(folder)) folders_.push_back(folder);
    }
    // Our own folder under the temporary folder; under /tmp only when the temporary folder is too deep.
    const QString own = QStringLiteral("zorvik-") + UserId();
    QString fallback = QDir::cleanPath(QDir::tempPath() + QLatin1Char('/') + own);
    if (!fits(fallback)) fallback = QStringLiteral("/tmp/") + own;
    if (fits(fallback) && std::find(folders_.begin(), folders_.end(), fallback) == folders_.end())
        folders_.push_back(fallback);
    // The names are known before Acquire (a crashed run's files can be looked at): the first folder is
    // made when it is our own.
    if (!folders_.empty() && IsPrivateFolder(folders_.front())) PreparePrivateFolder(folders_.front());
}

SingleInstance::~SingleInstance() {
    if (listener_ >= 0) {
        ::close(listener_);
        ::unlink(QFile::encodeName(SocketPath()).constData());
    }
    if (lock_) lock_->unlock();
}

QString SingleInstance::LockPath() const {
    const QString folder = !folder_.isEmpty() ? folder_ : folders_.empty() ? QString() : folders_.front();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + fileBase_ + QStringLiteral(".lock");
}

QString SingleInstance::SocketPath() const {
    const QString folder = !folder_.isEmpty() ? folder_ : folders_.empty() ? QString() : folders_.front();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + fileBase_ + QStringLiteral(".socket");
}

SingleInstance::Attempt SingleInstance::TryFolder(const QString& folder) {
    if (IsPrivateFolder(folder) && !PreparePrivateFolder(folder)) return Attempt::Unusable;
    auto lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + fileBase_ + QStringLiteral(".lock"));
    // Never stale by age: the lock is held as long as the program runs. QLockFile still takes over a lock
    // whose process is gone (or is another program now).
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        lock_ = std::move(lock);
        folder_ = folder;
        return Attempt::Locked;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        folder_ = folder;
        return Attempt::Held;
    }
    return Attempt::Unusable; // the folder refuses a file
}

bool SingleInstance::Acquire() {
    if (lock_) return true;
    for (const QString& folder : folders_) {
        switch (TryFolder(folder)) {
        case Attempt::Locked:
            Listen();
            return true;
        case Attempt::Held:
            return false;
        case Attempt::Unusable:
            break;
        }
    }
    folder_.clear();
    std::fprintf(stderr, "zorvik: no folder takes the single-instance lock; running without it\n");
    return true;
}

// Holding the lock, this process owns the socket path: a socket file found there was left by a crash.
// Without a socket (a folder refusing it) the lock alone keeps a second copy out while this one lives.
bool SingleInstance::Listen() {
    sockaddr_un address;
    if (!AddressOf(SocketPath(), address)) return false;
    const int fd = NewSocket();
    if (fd < 0) return false;
    ::unlink(address.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 64) != 0) {
        ::close(fd);
        return false;
    }
    ::chmod(address.sun_path, S_IRUSR | S_IWUSR);
    listener_ = fd;
    return true;
}

bool SingleInstance::Ask(const InstanceRequest& request, int timeoutMs) const {
    sockaddr_un address;
    if (!AddressOf(SocketPath(), address)) return false;
    const long long deadline = NowMs() + timeoutMs;
    const QByteArray bytes = request.Encode();
    for (;;) {
        const int fd = NewSocket();
        if (fd < 0) return false;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            // Not listening yet (the copy holding the lock is starting), or its backlog is full: again soon.
            ::close(fd);
            if (NowMs() + 10 >= deadline) return false;
            ::usleep(10 * 1000);
            continue;
        }
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.constData() + sent,
                                     static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL);
            if (n > 0) {
                sent += n;
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && errno == EAGAIN && WaitFor(fd, POLLOUT, deadline)) {
                continue;
            } else {
                ::close(fd);
                return false;
            }
        }
        ::shutdown(fd, SHUT_WR);
        QByteArray answer;
        char buffer[64];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                answer.append(buffer, n);
                if (answer.size() > 64) break;
            } else if (n == 0) {
                break;
            } else if (errno == EINTR || (errno == EAGAIN && WaitFor(fd, POLLIN, deadline))) {
                continue;
            } else {
                break;
            }
        }
        ::close(fd);
        return answer == QByteArray(kTaken, sizeof kTaken); // with its NUL
    }
}

// ---- The server ----

struct InstanceServer::Connection {
    int fd = -1;
    QByteArray received;
    std::unique_ptr<QSocketNotifier> notifier;
    std::unique_ptr<QTimer> silence;
    bool done = false;
};

InstanceServer::InstanceServer(const SingleInstance& instance, Handler handler)
    : listener_(instance.listener_), handler_(std::move(handler)) {
    if (listener_ < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { AcceptWaiting(); });
}

InstanceServer::~InstanceServer() {
    for (const std::unique_ptr<Connection>& connection : connections_)
        if (connection->fd >= 0) ::close(connection->fd);
}

void InstanceServer::AcceptWaiting() {
    for (;;) {
        const int peer = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        ucred credentials{};
        socklen_t size = sizeof credentials;
        const bool sameUser = ::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
                              credentials.uid == ::getuid();
        std::size_t open = 0;
        for (const std::unique_ptr<Connection>& connection : connections_)
            if (!connection->done) ++open;
        if (!sameUser || open >= kMaxConnections) {
            ::close(peer);
            continue;
        }
        auto connection = std::make_unique<Connection>();
        Connection* raw = connection.get();
        raw->fd = peer;
        raw->notifier = std::make_unique<QSocketNotifier>(peer, QSocketNotifier::Read);
        QObject::connect(raw->notifier.get(), &QSocketNotifier::activated, raw->notifier.get(),
                         [this, raw] { ReadFrom(raw); });
        raw->silence = std::make_unique<QTimer>();
        raw->silence->setSingleShot(true);
        QObject::connect(raw->silence.get(), &QTimer::timeout, raw->silence.get(),
                         [this, raw] { Close(raw); });
        raw->silence->start(kSilentConnectionMs);
        connections_.push_back(std::move(connection));
    }
}

void InstanceServer::ReadFrom(Connection* connection) {
    if (connection->done) return;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(connection->fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            connection->received.append(buffer, n);
            if (connection->received.size() > kMaxRequest) return Close(connection);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return; // more to come
        if (n < 0) return Close(connection);
        break; // the asker has sent all
    }
    connection->notifier->setEnabled(false);
    connection->silence->stop();
    InstanceRequest request;
    const bool taken =
        InstanceRequest::Decode(connection->received, request) && handler_ && handler_(request);
    const QByteArray answer =
        taken ? QByteArray(kTaken, sizeof kTaken) : QByteArray(kRefused, sizeof kRefused);
    (void)::send(connection->fd, answer.constData(), static_cast<std::size_t>(answer.size()),
                 MSG_NOSIGNAL | MSG_DONTWAIT);
    Close(connection);
}

// A connection is closed at once and its notifier and timer are let go on the next turn of the event loop
// (this may run inside one of their own signals).
void InstanceServer::Close(Connection* connection) {
    if (connection->done) return;
    connection->done = true;
    connection->notifier->setEnabled(false);
    connection->silence->stop();
    ::close(connection->fd);
    connection->fd = -1;
    QTimer::singleShot(0, notifier_.get(), [this] {
        std::erase_if(connections_, [](const std::unique_ptr<Connection>& c) { return c->done; });
    });
}
