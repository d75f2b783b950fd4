// Where the settings file "Sett" is read from and written to.
//
// A portable copy (a build folder, or such a folder copied anywhere) keeps "Sett" beside the program, as it
// always did. An installed program never writes its own folder, whoever runs it (root included): the
// installation puts the marker file "installed" beside it. Such a program, and one whose folder cannot be
// written, keeps the user's "Sett" in the user's configuration folder (QStandardPaths::AppConfigLocation,
// on Linux ~/.config/Zk), and a "Sett" beside the program serves as the starting settings of every user
// until they save their own.
#pragma once

#include <QString>

enum class SettingsPlace { ProgramFolder, UserFolder };

// The marker file an installation leaves beside the program.
inline constexpr const char* kInstalledMarker = "installed";

// Whether the program in `programFolder` is an installed one (the marker is there).
bool IsInstalledFolder(const QString& programFolder);

// The decisions, from what the folders allow and hold. Settings are written beside the program when its
// folder is writable and not an installed one (`programFolderWritable`), else into the user's folder; they
// are read from where they are written when a "Sett" is there, else from beside the program when one is
// there, else (no file: the built-in settings) from where they are written.
SettingsPlace SettingsWritePlace(bool programFolderWritable);
SettingsPlace SettingsReadPlace(bool programFolderWritable, bool programHasSett, bool userHasSett);

// The user's configuration folder (it need not exist yet).
QString UserSettingsFolder();

// The folder to read "Sett" from, for the program in `programFolder`.
QString SettingsReadFolder(const QString& programFolder);
// The folder to write "Sett" into; the user's folder is created when it is the one and is missing.
QString SettingsWriteFolder(const QString& programFolder);
