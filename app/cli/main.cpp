// zorvik-batch [--settings FILE] [SCRIPT]: runs a script of sheet commands and prints what the program
// shows and the sheet. Exit status 0; 2 for an unknown command, a bad argument or an unreadable file.
// --help and --version print to standard output and end with 0.
#include "app/cli/batch_commands.h"
#include "config/core/file_io.h"
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "zorvik_version.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kUsage = "usage: zorvik-batch [--settings FILE] [SCRIPT]\n";

constexpr const char* kHelp =
    "Runs a script of Zorvik sheet commands, one a line, and prints what the program shows and the sheet.\n"
    "\n"
    "  SCRIPT           the script to run; standard input when omitted or -\n"
    "  --settings FILE  read the settings from FILE, in the format of the settings file Sett\n"
    "  -h, --help       print this help and end\n"
    "  --version        print the version number and end\n"
    "\n"
    "Exit status: 0; 2 for an unknown command, a bad argument or an unreadable file.\n";

int Usage(const std::string& message) {
    std::cerr << "zorvik-batch: " << zorvik::ValidUtf8(message) << "\n" << kUsage;
    return 2;
}

bool ReadFile(const std::string& path, std::string& content) {
    // Read as the program reads its settings file: a plain file of a settings file's size.
    zorvik::FileBytes file = zorvik::ReadFileBounded(path, zorvik::kSmallFileBytes);
    if (!file.exists || file.error != 0) return false;
    content = std::move(file.bytes);
    return true;
}

// The lines of a "Sett" file, which end with CR (LF and CR LF are read too).
void ApplySettingsFile(zorvik::TSettings& settings, const std::string& content) {
    std::string line;
    for (char c : content) {
        if (c == '\r' || c == '\n') {
            if (!line.empty()) zorvik::ApplySettingsLine(settings, line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) zorvik::ApplySettingsLine(settings, line);
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    zorvik::TSettings settings;
    std::string scriptPath;
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << kHelp;
            return 0;
        } else if (arg == "--version") {
            std::cout << "zorvik-batch " << zorvik::kVersion << "\n";
            return 0;
        } else if (arg == "--settings") {
            if (i + 1 >= argc) return Usage("--settings needs a file");
            std::string content;
            if (!ReadFile(argv[++i], content))
                return Usage(std::string("cannot read settings file ") + argv[i]);
            ApplySettingsFile(settings, content);
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return Usage("unknown option " + arg);
        } else if (!haveScript) {
            scriptPath = arg;
            haveScript = true;
        } else {
            return Usage("only one script");
        }
    }

    std::ifstream file;
    std::istream* in = &std::cin;
    if (haveScript && scriptPath != "-") {
        file.open(scriptPath, std::ios::binary);
        if (!file) return Usage("cannot read script " + scriptPath);
        in = &file;
    }
    const std::string scriptName = haveScript ? scriptPath : std::string("<stdin>");

    zorvik::batch::Driver driver(std::cout, settings);
    std::string line;
    int number = 0;
    while (std::getline(*in, line)) {
        ++number;
        const zorvik::batch::CommandResult r = driver.Run(line);
        if (!r.ok) {
            std::cout.flush();
            std::cerr << zorvik::ValidUtf8("zorvik-batch: " + scriptName + ":" + std::to_string(number) +
                                           ": " + r.error)
                      << "\n";
            return 2;
        }
    }
    driver.PrintSheet();
    std::cout.flush();
    return 0;
}
