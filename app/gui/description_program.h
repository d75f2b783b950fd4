// Opens the program's description: the reader program named in the settings, with the document as its
// one argument (never through a shell), waited for until it ends; without such a program, the user manual
// in HTML with the desktop's viewer.
#pragma once

#include <QString>

class QWidget;

namespace zorvik {
class LangTexts;
}

struct DescriptionRun {
    bool started = false;
    int errorNumber = 0; // the system's error number when the program could not be started
};

// Runs `program` with the single argument `document` and waits until it ends. While it runs, `window`
// (may be null) is disabled: it repaints but takes no input. An empty program runs nothing.
DescriptionRun RunDescriptionProgram(const QString& program, const QString& document, QWidget* window);

// The text shown when the program cannot be started: "Ошибка запуска " and the error number.
// The built-in text, or the one the language texts give (soob_run_error).
QString DescriptionStartError(int errorNumber);
QString DescriptionStartError(int errorNumber, const zorvik::LangTexts& texts);

// The user manual for the program in `programFolder`: "manual.html" (Russian) or "manual.en.html" beside
// the program (a build or portable folder), else in the installed documentation folder
// PREFIX/share/doc/zorvik/ of a program in PREFIX/lib/zorvik/. The other language serves when the one asked
// for is missing; empty when there is none.
QString ManualFile(const QString& programFolder, bool english);

// Hands the manual to the desktop's viewer (QDesktopServices::openUrl); false when it could not.
bool OpenManual(const QString& file);
