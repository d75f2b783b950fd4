// Where the settings file "Sett" is read from and written to.
//
// A portable copy keeps "Sett" beside the program, as it always did. An installed program usually cannot
// write its own folder; it then keeps the user's "Sett" in the user's configuration folder
// (QStandardPaths::AppConfigLocation, on Linux ~/.config/Zk), and a "Sett" beside the program serves as
// the starting settings of every user until they save their own.
#pragma once

#include <QString>

enum class SettingsPlace { ProgramFolder, UserFolder };

// The decisions, from what the folders allow and hold. Settings are written beside the program when its
// folder is writable, else into the user's folder; they are read from where they are written when a
// "Sett" is there, else from beside the program when one is there, else (no file: the built-in settings)
// from where they are written.
SettingsPlace SettingsWritePlace(bool programFolderWritable);
SettingsPlace SettingsReadPlace(bool programFolderWritable, bool programHasSett, bool userHasSett);

// The user's configuration folder (it need not exist yet).
QString UserSettingsFolder();

// The folder to read "Sett" from, for the program in `programFolder`.
QString SettingsReadFolder(const QString& programFolder);
// The folder to write "Sett" into; the user's folder is created when it is the one and is missing.
QString SettingsWriteFolder(const QString& programFolder);
