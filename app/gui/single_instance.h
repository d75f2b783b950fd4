// One running copy per user: a lock file in the user's runtime folder, and a local server that answers
// while the owning process lives, so a lock left behind by a crash is recognised and taken over.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstance {
public:
    // baseName is the name both the lock file and the local server are derived from ("Zk").
    explicit SingleInstance(const QString& baseName);
    ~SingleInstance();

    // True when this process is now the only instance; false when another one is running.
    bool Acquire();

    QString LockPath() const { return lockPath_; }
    QString ServerName() const { return serverName_; }

private:
    bool OtherInstanceAnswers() const;

    QString lockPath_;
    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};
