// The language of the program: which language file is read (the one the settings name, or, for a user
// who has named none, the one that fits the desktop's language), from which folder, and the toolkit's
// own translation for the language in use.
#pragma once

#include "sheet/core/session.h"

#include <QString>
#include <QStringList>

// The user's own language folder: $XDG_DATA_HOME/zorvik (~/.local/share/zorvik by default).
QString UserLanguageFolder();
// The folders language files are looked up in: the user's first, then the program's.
QStringList LanguageFolders(const QString& programFolder);

// Reads the language file the settings name (a name_lang of "X" keeps the built-in texts); when they
// name none, the listed file whose lang_code fits the desktop's first language is read and becomes the
// settings' name_lang for this run. Then loads the toolkit's translation of the language in use
// (lang_code; "ru" for the built-in texts).
void LoadProgramLanguage(zorvik::Session& session, const QString& programFolder);
// The same with the desktop's languages given, most preferred first ("en-US", "en").
void LoadProgramLanguage(zorvik::Session& session, const QString& programFolder,
                         const QStringList& desktopLanguages);

// Installs Qt's own translation (qtbase_<code>.qm from Qt's translations folder) for the language code,
// in place of the one installed before. Returns whether a translation was found.
bool InstallToolkitTranslation(const QString& languageCode);
