/*
 * Settles which language file to read, loads its texts and then matches Qt's own texts to them.
 * The shorter LoadProgramLanguage supplies the desktop's languages to the longer one, which
 * completes name_lang, fills session.texts and hands their lang_code to InstallToolkitTranslation.
 * That order matters, because lang_code is known only once the texts are loaded.
 */
#include "ui/common/language_setup.h"

#include "config/core/lang.h"
#include "config/core/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

#include <string>
#include <vector>

namespace {

std::vector<std::string> StdFolders(const QStringList& folders) {
    std::vector<std::string> out;
    for (const QString& folder : folders)
        out.push_back(folder.toStdString());
    return out;
}

// The object name by which a later call finds the installed translator among the application's
// children, so no pointer to it is kept here.
constexpr const char* kTranslatorName = "ZorvikToolkitTranslation";

} // namespace

QString UserLanguageFolder() {
    // GenericDataLocation is $XDG_DATA_HOME, or ~/.local/share when it is not set.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("zorvik");
}

QStringList LanguageFolders(const QString& programFolder) {
    return {UserLanguageFolder(), programFolder};
}

void LoadProgramLanguage(zorvik::Session& session, const QString& programFolder) {
    std::string& name = session.settings.name_lang;
    // The desktop's languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) are asked only when needed.
    LoadProgramLanguage(session, programFolder,
                        name.empty() ? QLocale::system().uiLanguages() : QStringList());
}

void LoadProgramLanguage(zorvik::Session& session, const QString& programFolder,
                         const QStringList& desktopLanguages) {
    const std::vector<std::string> folders = StdFolders(LanguageFolders(programFolder));
    std::string& name = session.settings.name_lang;
    // name refers to the settings' own field, so the file chosen here is also the one LoadLanguage
    // reads next; a name already set is never overridden.
    if (name.empty()) name = zorvik::DesktopLanguageFile(folders, StdFolders(desktopLanguages));
    zorvik::LoadLanguage(session.texts, folders, name, session.host);
    InstallToolkitTranslation(QString::fromStdString(session.texts.Get("lang_code")));
}

bool InstallToolkitTranslation(const QString& languageCode) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    // The old translator goes first, so with an empty code or a missing file Qt falls back to its
    // built-in texts instead of keeping the previous language.
    if (auto* previous = app->findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    if (languageCode.isEmpty()) return false;
    auto* translator = new QTranslator(app);
    translator->setObjectName(kTranslatorName);
    // "en_US" finds qtbase_en_US.qm, else qtbase_en.qm.
    const QString code = QString(languageCode).replace('-', '_');
    // By default load shortens the name at "_" or "." only, which is why a dash in the code was
    // replaced.
    if (!translator->load("qtbase_" + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
