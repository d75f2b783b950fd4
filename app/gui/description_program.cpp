/*
 * Runs an outside reader on a document, holding the caller in a nested event loop until it ends,
 * and finds and opens the HTML manual. A failed start is reported as an error number worked out
 * afterwards from the program file, which DescriptionStartError makes into a message. ManualFile
 * gives an empty path when nothing is found, and OpenManual answers that with false.
 */
#include "app/gui/description_program.h"

#include "app/gui/environment.h"
#include "config/core/lang.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QWidget>

#include <cerrno>

namespace {

// QProcess does not hand out errno; the usual causes are told apart from the file itself.
int StartErrorNumber(const QString& program) {
    const QFileInfo info(program);
    if (info.isAbsolute() || program.contains('/')) {
        if (!info.exists()) return ENOENT;
        if (info.isDir() || !info.isExecutable()) return EACCES;
        return ENOEXEC;
    }
    return ENOENT; // a bare name not found on the search path
}

} // namespace

QString DescriptionStartError(int errorNumber) {
    return DescriptionStartError(errorNumber, zorvik::LangTexts());
}

QString DescriptionStartError(int errorNumber, const zorvik::LangTexts& texts) {
    return QString::fromStdString(texts.Get("soob_run_error")) + QString::number(errorNumber);
}

DescriptionRun RunDescriptionProgram(const QString& program, const QString& document, QWidget* window) {
    DescriptionRun run;
    if (program.isEmpty()) return run;

    QProcess process;
    // The reader must not inherit the variables PrepareEnvironment set for this process alone.
    process.setProcessEnvironment(OriginalEnvironment());
    process.setProgram(program);
    process.setArguments(QStringList{document});
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    // -1 waits without a time limit.
    if (!process.waitForStarted(-1)) {
        run.errorNumber = StartErrorNumber(program);
        return run;
    }
    run.started = true;

    const bool wasEnabled = window && window->isEnabled();
    if (window) window->setEnabled(false);
    // A short-lived program may have ended already, its finished signal sent before anyone was
    // connected; the loop would then never quit.
    if (process.state() != QProcess::NotRunning) {
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // A window that was disabled before the call stays so.
    if (window && wasEnabled) window->setEnabled(true);
    return run;
}

QString ManualFile(const QString& programFolder, bool english) {
    const QDir program(programFolder);
    const QStringList folders{program.path(), program.filePath(QStringLiteral("../../share/doc/zorvik"))};
    const QStringList names =
        english ? QStringList{"manual.en.html", "manual.html"} : QStringList{"manual.html", "manual.en.html"};
    // Names go before folders: the language asked for wins even from the documentation folder over
    // the other language beside the program.
    for (const QString& name : names)
        for (const QString& folder : folders) {
            const QFileInfo file(QDir(folder).filePath(name));
            if (file.isFile()) return file.canonicalFilePath();
        }
    return QString();
}

bool OpenManual(const QString& file) {
    return !file.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}
