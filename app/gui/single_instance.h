// One running copy per user: a lock file in the user's runtime folder, and a local socket that answers
// while the owning process lives, so a lock left behind by a crash is recognised and taken over.
//
// The socket is a plain Unix-domain socket watched by the event loop, not QtNetwork's local server: the
// network module and the libraries it brings along (Kerberos, proxy lookup) cost a sizeable part of the
// program's start-up for one listening socket.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

class QSocketNotifier;

class SingleInstance {
public:
    // baseName is the name both the lock file and the socket are derived from ("Zk").
    explicit SingleInstance(const QString& baseName);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process is now the only instance; false when another one is running.
    bool Acquire();

    QString LockPath() const { return lockPath_; }
    QString SocketPath() const { return socketPath_; }

private:
    bool OtherInstanceAnswers() const;
    void Listen();
    void AcceptWaiting();

    QString lockPath_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    int listener_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};
