// The recovery file of an unsaved calculation, kept by the window program: written after completed
// changes (at most every two seconds), removed on a clean exit, offered when the event loop first runs.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <string>

class TForm1;
namespace zorvik {
struct Session;
}

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // Keeps the recovery file of `window`'s session in `folder` (see RecoveryFolder).
    RecoveryKeeper(TForm1& window, std::string folder);
    ~RecoveryKeeper() override;

    // The least time between two writes of the file, in milliseconds.
    static constexpr int kWriteInterval = 2000;

    const std::string& Folder() const { return folder_; }
    // A change was completed: the file is written once the interval since the last write has passed.
    void ChangeCompleted();
    // Brings the file in step with the sheet now.
    void WriteNow();
    // The question at start-up, when a recovery file is there.
    void Offer();
    // A clean exit: the file goes.
    void Remove();

private:
    TForm1& window_;
    zorvik::Session& session_; // outlives the window (the keeper goes with the window's children)
    std::string folder_;
    QTimer timer_;
    QElapsedTimer lastWrite_;
};

// Starts keeping the recovery file for the program's own window: the application main() names "Zk",
// whose state folder is the user's ($XDG_STATE_HOME/zorvik/, default ~/.local/state/zorvik/). A window
// built by a test under another application name keeps none. Returns the keeper, owned by the window.
RecoveryKeeper* StartRecovery(TForm1& window);
