// Calculation files that come from outside the window: a name on the command line or from a later start,
// and a file dropped on the window.
#include "app/gui/main_window.h"

#include "document/calc_file.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {

// The path of the one local file a drag carries, byte for byte; empty for anything else (text, several
// files, a remote address).
std::string DraggedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    const QString path = urls.front().toLocalFile();
    if (path.isEmpty()) return {};
    return QFile::encodeName(path).toStdString();
}

} // namespace

void TForm1::OpenCalculationFile(const std::string& path) {
    if (loadingFile_) {
        waitingFile_ = path;
        return;
    }
    loadingFile_ = true;
    std::string next = path;
    for (;;) {
        zorvik::OpenCalculationFile(session_, next);
        RefreshView();
        FocusLine(session_.sheet.CurLineIndex);
        if (waitingFile_.empty()) break;
        next = std::exchange(waitingFile_, std::string());
    }
    loadingFile_ = false;
}

void TForm1::AcceptFileDrops() {
    // The window is the drop target; the application's filter sees a drag before any field of the window
    // does, so a file dropped on a value field loads it too instead of pasting its name.
    setAcceptDrops(true);
    qApp->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    auto* drag = static_cast<QDropEvent*>(event);
    std::string path = DraggedFile(drag->mimeData());
    if (path.empty()) return false;
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    if (type == QEvent::Drop) {
        // After the drop has ended: the load may ask its question, and the program the file came from
        // waits for the end of the drop.
        QTimer::singleShot(0, this, [this, path = std::move(path)] { OpenCalculationFile(path); });
    }
    return true;
}
