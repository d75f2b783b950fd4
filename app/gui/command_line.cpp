/*
 * Turns argv into a CommandLine and writes out the answer of a run that ends at once.
 * ParseCommandLine first drops Qt's own options and their values, because its parser knows only
 * help, version and FILE and would refuse them. What is left is parsed, and help is looked at
 * before version, version before the files. The answer is only stored in the result;
 * PrintCommandLineAnswer sends it to the stream that fits the action.
 */
#include "app/gui/command_line.h"

#include "zorvik_version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

const char kUsage[] = "usage: zorvik [FILE]\n"
                      "       zorvik --help | --version\n";
const char kHelp[] =
    "\n"
    "Zorvik, a calculation sheet in the manner of an adding machine.\n"
    "FILE, a calculation file, is loaded at start as the menu item \"Загрузить расчёт\" loads it.\n"
    "When Zorvik runs already, its window comes to the front and loads FILE there.\n"
    "\n"
    "options:\n"
    "  -h, --help       print this help and end\n"
    "  --version        print the version number and end\n"
    "\n"
    "Qt's own options (-style NAME, -platform NAME, -display NAME, ...) are taken too.\n";

// Qt's own options, read by the application object from argv: those that take a value (the next
// argument, or after "=") and those that stand alone. Qt takes them with one dash or two.
// clang-format off
constexpr std::array<std::string_view, 17> kQtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "session", "style", "stylesheet", "display",
    "name", "visual", "qmljsdebugger"};
constexpr std::array<std::string_view, 6> kQtFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync",
                                                      "testability"};
// clang-format on

template <std::size_t N> bool Among(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::string_view known : names)
        if (known == name) return true;
    return false;
}

// Joins the path as bytes, without passing through QString, so a name that is not valid in the
// locale survives. Nothing is normalised: "../a" in /home/u gives "/home/u/../a".
QByteArray Absolute(const QByteArray& path) {
    if (path.startsWith('/')) return path;
    std::vector<char> folder(4096);
    // A failure, whatever its cause, doubles the buffer: 4096, 8192 and so on. The last try is
    // made with 2 MiB.
    while (!::getcwd(folder.data(), folder.size())) {
        if (folder.size() > (1u << 20)) return path; // no current folder to speak of: left as it is
        folder.resize(folder.size() * 2);
    }
    QByteArray absolute(folder.data());
    // In the root folder getcwd already gives "/", and a second slash would make "//name".
    if (!absolute.endsWith('/')) absolute += '/';
    return absolute + path;
}

CommandLine Refused(const QString& problem) {
    CommandLine refused;
    refused.action = CommandLine::Action::Refused;
    refused.output = QStringLiteral("zorvik: ") + problem + QLatin1Char('\n') + QString::fromUtf8(kUsage);
    return refused;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    if (argc <= 1) return result;

    // The arguments for the parser, and for each the argv it came from (a file name is taken byte for
    // byte from there, whatever the locale makes of it).
    QStringList arguments{QStringLiteral("zorvik")};
    // Runs parallel to arguments: origin[k] is the argv index of arguments[k]. Both must grow
    // together, as the file lookup at the end relies on it.
    std::vector<int> origin{0};
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        // A lone "-" is too short to be an option here and goes on to the parser like a name.
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--") {
                // The "--" itself is still added below, so that the parser too takes a later
                // "-style" as a file name.
                optionsEnded = true;
            } else {
                std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
                const std::size_t equals = name.find('=');
                const bool inlineValue = equals != std::string_view::npos;
                // "--style=fusion" is cut to "style" and only this argument is dropped; "-style
                // fusion" has no "=", so the next argument is dropped with it.
                if (inlineValue) name = name.substr(0, equals);
                if (Among(kQtOptionsWithValue, name)) {
                    if (!inlineValue) ++i; // its value
                    continue;
                }
                if (Among(kQtFlags, name)) continue;
            }
        }
        arguments << QString::fromLocal8Bit(argv[i]);
        origin.push_back(i);
    }

    QCommandLineParser parser;
    // By default "-help" would be read as the single letters h, e, l and p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("FILE"), QString(), QStringLiteral("[FILE]"));
    // parse() reports a problem through its return value, whereas process() would print it and end
    // the program itself.
    if (!parser.parse(arguments)) return Refused(parser.errorText());
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        result.output = QString::fromUtf8(kUsage) + QString::fromUtf8(kHelp);
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.output = QStringLiteral("zorvik ") + QString::fromLatin1(zorvik::kVersion) + QLatin1Char('\n');
        return result;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return Refused(QStringLiteral("only one FILE"));
    if (files.isEmpty()) return result;
    // Absolute() would turn an empty name into the current folder.
    if (files.front().isEmpty()) return Refused(QStringLiteral("the FILE name is empty"));
    // The positional argument is the last argument that reads as it does (an option's value never does).
    for (qsizetype k = arguments.size() - 1; k > 0; --k) {
        if (arguments[k] != files.front()) continue;
        // For "zorvik -style fusion a.txt" arguments is {zorvik, a.txt} and origin is {0, 3}, so k
        // = 1 leads to argv[3].
        result.file = Absolute(QByteArray(argv[origin[static_cast<std::size_t>(k)]]));
        break;
    }
    return result;
}

int PrintCommandLineAnswer(const CommandLine& commandLine) {
    const QByteArray text = commandLine.output.toUtf8();
    const bool refused = commandLine.action == CommandLine::Action::Refused;
    std::FILE* stream = refused ? stderr : stdout;
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream);
    std::fflush(stream);
    return refused ? 2 : 0;
}
