// The window program's command line: zorvik [FILE], zorvik --help, zorvik --version.
//
// It is read before anything else is made, with no application object and no display: --help and
// --version answer on standard output, a bad command line is refused on standard error (status 2). Qt's
// own options (-style, -platform, -display, ...) are left to the application object, which reads them
// from argv as before.
#pragma once

#include <QByteArray>
#include <QString>

struct CommandLine {
    enum class Action { Run, Help, Version, Refused };
    Action action = Action::Run;
    // The calculation file to load, as an absolute path, byte for byte as the command line gave it
    // (relative names are taken from the current folder); empty: none.
    QByteArray file;
    // What Help and Version print on standard output, and Refused on standard error.
    QString output;
};

// argv as main() has it. Without arguments nothing is parsed.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The exit status of an action that ends the program at once (Help, Version: 0; Refused: 2).
int PrintCommandLineAnswer(const CommandLine& commandLine);
