#include "app/gui/single_instance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The user's runtime folder when the session has one, otherwise the temporary folder (the user's name
// keeps the lock apart from other users' there).
QString RuntimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime;
    return QDir::tempPath();
}

QString UserTag() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = qEnvironmentVariable("USERNAME");
    return user.isEmpty() ? QString() : "-" + user;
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

} // namespace

SingleInstance::SingleInstance(const QString& baseName)
    : lockPath_(RuntimeFolder() + "/" + baseName + UserTag() + ".lock"),
      socketPath_(RuntimeFolder() + "/" + baseName + UserTag() + ".socket") {}

SingleInstance::~SingleInstance() {
    notifier_.reset();
    if (listener_ >= 0) {
        ::close(listener_);
        ::unlink(QFile::encodeName(socketPath_).constData());
    }
    if (lock_) lock_->unlock();
}

bool SingleInstance::OtherInstanceAnswers() const {
    sockaddr_un address;
    if (!AddressOf(socketPath_, address)) return false;
    const int probe = NewSocket();
    if (probe < 0) return false;
    const int rc = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // A full backlog (EAGAIN) still means somebody listens there.
    const bool answered = rc == 0 || errno == EAGAIN;
    ::close(probe);
    return answered;
}

bool SingleInstance::Acquire() {
    lock_ = std::make_unique<QLockFile>(lockPath_);
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        // Someone holds the lock. When its socket answers, that instance is alive; otherwise the lock is
        // left over (a crash, or a process that reused the recorded id) and is taken over.
        if (OtherInstanceAnswers()) return false;
        lock_->removeStaleLockFile();
        QFile::remove(lockPath_);
        if (!lock_->tryLock(0)) return false;
    }
    Listen();
    return true;
}

// Holding the lock, this process owns the socket path: a socket file found there was left by a crash.
// Without a socket (a path too long for an address, a folder refusing it) the lock alone keeps a second
// copy out while this one lives.
void SingleInstance::Listen() {
    sockaddr_un address;
    if (!AddressOf(socketPath_, address)) return;
    const int fd = NewSocket();
    if (fd < 0) return;
    ::unlink(address.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return;
    }
    ::chmod(address.sun_path, S_IRUSR | S_IWUSR);
    listener_ = fd;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { AcceptWaiting(); });
}

// A caller only wants to know that somebody answers: each connection is accepted and closed at once, so
// the backlog never fills.
void SingleInstance::AcceptWaiting() {
    for (;;) {
        const int peer = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer < 0) return;
        ::close(peer);
    }
}
