// One running copy per user and display session.
//
// The guard is a lock file (QLockFile) and, beside it, a Unix-domain socket on which the running copy takes
// requests of later starts. Both are named after the user's id and the display session ("Zk-1000-x:0.lock",
// "Zk-1000-wayland-0.socket"), in the user's runtime folder; when that folder is not set, cannot be written
// or is too deep for a socket address, in a private folder of the user under the temporary folder
// ("zorvik-1000", mode 0700). A lock is taken over only when QLockFile finds its owner process gone; the
// owner alone removes its lock and its socket.
//
// The check needs no application object and starts no thread, so a second start asks and leaves before
// anything else is made. The socket is plain POSIX, watched by the event loop once it runs (InstanceServer),
// not QtNetwork's local server: the network module and the libraries it brings along cost a sizeable part of
// the program's start-up for one listening socket.
//
// A request is a few fields, each ended by a NUL byte: the protocol's name ("zorvik-instance-1"), the verb,
// then the verb's arguments. The asker sends it on a fresh connection and closes its writing side; the
// running copy answers with one field, "ok" when it took the request and "refused" otherwise, and closes.
// A field may hold any byte but NUL, so a later verb can carry a file path as it stands.
#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;

// What a later start asks of the running copy. "activate": bring the window to the front; "open" with one
// argument, an absolute path: bring the window to the front and load that calculation file.
struct InstanceRequest {
    QString verb;
    QList<QByteArray> arguments; // byte for byte as sent (a path as QFile::encodeName gives it)

    // The request as it goes over the socket, and back; Decode is false for anything that is not one
    // complete request of this protocol.
    QByteArray Encode() const;
    static bool Decode(const QByteArray& bytes, InstanceRequest& request);
};

class SingleInstance {
public:
    // baseName is the name the lock file and the socket are derived from ("Zk"). The folder and the names
    // are fixed here from the environment (XDG_RUNTIME_DIR, WAYLAND_DISPLAY, DISPLAY, TMPDIR).
    explicit SingleInstance(const QString& baseName);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process may run: it now holds the lock and listens on the socket, or no lock could be
    // made in any folder (Guarded() is then false). False when another running copy holds the lock.
    bool Acquire();
    bool Guarded() const { return lock_ != nullptr; }

    // Sends a request to the copy holding the lock and waits up to timeoutMs for its answer (the copy may
    // still be starting and not listen yet); true when it took the request.
    bool Ask(const InstanceRequest& request, int timeoutMs = 3000) const;

    // The lock file and the socket: those of the folder tried first until Acquire, then those of the folder
    // Acquire settled on.
    QString LockPath() const;
    QString SocketPath() const;

private:
    friend class InstanceServer;

    enum class Attempt { Locked, Held, Unusable };
    Attempt TryFolder(const QString& folder);
    bool Listen();

    QString fileBase_;             // "Zk-1000-x:0"
    std::vector<QString> folders_; // the folders to try, in order
    QString folder_;               // the folder in use
    std::unique_ptr<QLockFile> lock_;
    int listener_ = -1;
};

// Takes the requests of later starts from the socket of a SingleInstance that holds the lock, on the event
// loop of the thread that makes it (the application object must exist). Each request goes to `handler`,
// whose result is the answer. A connection that sends too much, is not the same user's, or stays silent is
// closed without a request.
class InstanceServer {
public:
    using Handler = std::function<bool(const InstanceRequest&)>;
    InstanceServer(const SingleInstance& instance, Handler handler);
    ~InstanceServer();
    InstanceServer(const InstanceServer&) = delete;
    InstanceServer& operator=(const InstanceServer&) = delete;

private:
    struct Connection;
    void AcceptWaiting();
    void ReadFrom(Connection* connection);
    void Close(Connection* connection);

    int listener_ = -1;
    Handler handler_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<std::unique_ptr<Connection>> connections_;
};
