/*
 * Chooses the folder for the settings file by keeping the decision apart from the disk checks.
 * SettingsReadFolder and SettingsWriteFolder probe the folders afresh on each call, pass the
 * findings as plain booleans to SettingsReadPlace and SettingsWritePlace, and turn the answer into
 * a path. When Qt names no user folder, both fall back to the program folder.
 */
#include "ui/common/settings_location.h"

#include "config/core/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString& SettingsName() {
    static const QString name = QString::fromUtf8(zorvik::kSettingsFileName.data(),
                                                  static_cast<qsizetype>(zorvik::kSettingsFileName.size()));
    return name;
}

bool HasSettingsFile(const QString& folder) {
    return QFileInfo(QDir(folder).filePath(SettingsName())).isFile();
}

// A folder the program may keep its settings in: writable, and not an installed program's.
bool FolderWritable(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable() && !IsInstalledFolder(folder);
}

} // namespace

bool IsInstalledFolder(const QString& programFolder) {
    return QFileInfo::exists(QDir(programFolder).filePath(QString::fromLatin1(kInstalledMarker)));
}

SettingsPlace SettingsWritePlace(bool programFolderWritable) {
    return programFolderWritable ? SettingsPlace::ProgramFolder : SettingsPlace::UserFolder;
}

SettingsPlace SettingsReadPlace(bool programFolderWritable, bool programHasSett, bool userHasSett) {
    const SettingsPlace write = SettingsWritePlace(programFolderWritable);
    const bool writeHasSett = write == SettingsPlace::ProgramFolder ? programHasSett : userHasSett;
    if (writeHasSett) return write;
    // Reached when the write place holds no file. With an unwritable program folder that has the
    // only file, reading starts here; after the first save the user's file wins above. A user's
    // file is ignored while the program folder is writable.
    if (programHasSett) return SettingsPlace::ProgramFolder;
    return write;
}

QString UserSettingsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString SettingsReadFolder(const QString& programFolder) {
    const QString user = UserSettingsFolder();
    // The empty check must come first: QDir treats an empty path as the current directory, so the
    // probe would look there.
    const SettingsPlace place =
        SettingsReadPlace(FolderWritable(programFolder), HasSettingsFile(programFolder),
                          !user.isEmpty() && HasSettingsFile(user));
    return place == SettingsPlace::ProgramFolder || user.isEmpty() ? programFolder : user;
}

QString SettingsWriteFolder(const QString& programFolder) {
    const QString user = UserSettingsFolder();
    if (SettingsWritePlace(FolderWritable(programFolder)) == SettingsPlace::ProgramFolder || user.isEmpty())
        return programFolder;
    QDir().mkpath(user);
    return user;
}
