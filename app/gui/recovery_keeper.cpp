/*
 * Turns completed changes in the undo history into spaced writes of a recovery file. The undo
 * listener calls ChangeCompleted, which arms a single-shot timer whose timeout calls WriteNow.
 * StartRecovery builds the keeper and queues Offer.
 */
#include "app/gui/recovery_keeper.h"

#include "app/gui/main_window.h"
#include "document/calc_file_recovery.h"
#include "sheet/core/undo.h"

#include <QCoreApplication>

#include <algorithm>

RecoveryKeeper::RecoveryKeeper(TForm1& window, std::string folder)
    : QObject(&window), window_(window), session_(window.Session()), folder_(std::move(folder)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { WriteNow(); });
    if (zorvik::UndoHistory* undo = session_.undo) undo->SetChangeListener([this] { ChangeCompleted(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { Remove(); });
}

RecoveryKeeper::~RecoveryKeeper() {
    // The listener captures this, so it must not outlive the keeper.
    if (zorvik::UndoHistory* undo = session_.undo) undo->SetChangeListener({});
}

void RecoveryKeeper::ChangeCompleted() {
    // Further changes share the pending write; restarting the timer would let steady editing
    // postpone it indefinitely.
    if (timer_.isActive()) return;
    const qint64 since = lastWrite_.isValid() ? lastWrite_.elapsed() : kWriteInterval;
    // 500 ms after a write the timer runs 1500 ms; after 5000 ms, or before any write, it runs 0.
    timer_.start(static_cast<int>(std::max<qint64>(0, kWriteInterval - since)));
}

void RecoveryKeeper::WriteNow() {
    timer_.stop();
    lastWrite_.restart();
    // A failed write is not reported: the calculation itself is whole, and its own save reports errors.
    zorvik::UpdateRecoveryFile(session_, folder_);
}

void RecoveryKeeper::Offer() {
    if (zorvik::OfferRecovery(session_, folder_)) lastWrite_.restart();
    window_.RefreshView();
}

void RecoveryKeeper::Remove() {
    // A write still pending would bring the file back after its removal.
    timer_.stop();
    zorvik::RemoveRecoveryFile(folder_);
}

RecoveryKeeper* StartRecovery(TForm1& window) {
    if (QCoreApplication::applicationName() != QLatin1String("Zk")) return nullptr;
    const std::string folder = zorvik::RecoveryFolder(qEnvironmentVariable("XDG_STATE_HOME").toStdString(),
                                                      qEnvironmentVariable("HOME").toStdString());
    if (folder.empty()) return nullptr;
    auto* keeper = new RecoveryKeeper(window, folder);
    // With keeper as context, the call is dropped if the keeper is destroyed first.
    QTimer::singleShot(0, keeper, [keeper] { keeper->Offer(); });
    return keeper;
}
