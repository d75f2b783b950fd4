#include "app/gui/single_instance.h"

#include <QDir>
#include <QLocalSocket>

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

} // namespace

SingleInstance::SingleInstance(const QString& baseName)
    : lockPath_(RuntimeFolder() + "/" + baseName + UserTag() + ".lock"), serverName_(baseName + UserTag()) {}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
    if (lock_) lock_->unlock();
}

bool SingleInstance::OtherInstanceAnswers() const {
    QLocalSocket probe;
    probe.connectToServer(serverName_);
    const bool answered = probe.waitForConnected(200);
    probe.abort();
    return answered;
}

bool SingleInstance::Acquire() {
    lock_ = std::make_unique<QLockFile>(lockPath_);
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        // Someone holds the lock. When its server answers, that instance is alive; otherwise the lock is
        // left over (a crash, or a process that reused the recorded id) and is taken over.
        if (OtherInstanceAnswers()) return false;
        lock_->removeStaleLockFile();
        QFile::remove(lockPath_);
        if (!lock_->tryLock(0)) return false;
    }
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(serverName_);
    server_->listen(serverName_);
    return true;
}
