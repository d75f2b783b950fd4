// Paths a careless user or script may hand the program, against every operation that reads or writes a
// file: opening and saving a calculation, the data-file maximum (with the sorted values written back),
// reading and saving the settings, reading a language file.
//
// Each case must end at once (these tests run under a time-out of a few seconds) with one clear message
// (or none, where the program says nothing of a file that is not there), and leave what was at the path
// as it was — or, where the save can be done, replace the file with exactly its new content and leave no
// other file behind. Cases that need an ordinary user's rights run as "nobody" when the tests run as
// the superuser.
#include "config/core/lang.h"
#include "config/core/settings.h"
#include "document/calc_file.h"
#include "sheet/core/data_file_minmax.h"
#include "support/test_calc_file_support.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using zorvik::testing_support::ReadAll;
using zorvik::testing_support::TempFolder;
using zorvik::testing_support::TestSession;
using zorvik::testing_support::WriteAll;

enum class Kind {
    Fifo,                         // a named pipe nobody writes into
    LinkToFifo,                   // a symbolic link to one
    ZeroDevice,                   // a link to /dev/zero (endless)
    RandomDevice,                 // a link to /dev/urandom (endless)
    NullDevice,                   // a link to /dev/null
    Socket,                       // a Unix-domain socket
    Folder,                       // a folder (with a file in it)
    LinkLoop,                     // a link to itself
    HugeFile,                     // a plain file of 128 MB, beyond every bound (sparse: no bytes on the disk)
    ThroughAFile,                 // a path whose folder is a plain file
    ReadOnlyFile,                 // a good file without write permission
    UnreadableFile,               // a good file without any permission
    WritableFileInReadOnlyFolder, // a good, writable file in a folder that takes no new file
};

enum class Op { Open, Save, DataFile, ReadSettings, SaveSettings, Language };

constexpr Kind kRefusedKinds[] = {Kind::Fifo,       Kind::LinkToFifo, Kind::ZeroDevice, Kind::RandomDevice,
                                  Kind::NullDevice, Kind::Socket,     Kind::Folder};
constexpr Op kOps[] = {Op::Open, Op::Save, Op::DataFile, Op::ReadSettings, Op::SaveSettings, Op::Language};

const char* KindName(Kind k) {
    switch (k) {
    case Kind::Fifo:
        return "Fifo";
    case Kind::LinkToFifo:
        return "LinkToFifo";
    case Kind::ZeroDevice:
        return "ZeroDevice";
    case Kind::RandomDevice:
        return "RandomDevice";
    case Kind::NullDevice:
        return "NullDevice";
    case Kind::Socket:
        return "Socket";
    case Kind::Folder:
        return "Folder";
    case Kind::LinkLoop:
        return "LinkLoop";
    case Kind::HugeFile:
        return "HugeFile";
    case Kind::ThroughAFile:
        return "ThroughAFile";
    case Kind::ReadOnlyFile:
        return "ReadOnlyFile";
    case Kind::UnreadableFile:
        return "UnreadableFile";
    case Kind::WritableFileInReadOnlyFolder:
        return "WritableFileInReadOnlyFolder";
    }
    return "?";
}

const char* OpName(Op op) {
    switch (op) {
    case Op::Open:
        return "Open";
    case Op::Save:
        return "Save";
    case Op::DataFile:
        return "DataFile";
    case Op::ReadSettings:
        return "ReadSettings";
    case Op::SaveSettings:
        return "SaveSettings";
    case Op::Language:
        return "Language";
    }
    return "?";
}

// The file name each operation works on, and a good content of that kind.
const char* FileName(Op op) {
    switch (op) {
    case Op::Open:
    case Op::Save:
        return "calc.txt";
    case Op::DataFile:
        return "data.txt";
    case Op::ReadSettings:
    case Op::SaveSettings:
        return "Sett";
    case Op::Language:
        return "lang.txt";
    }
    return "?";
}

std::string GoodContent(Op op) {
    switch (op) {
    case Op::Open:
    case Op::Save:
        return "cou->45\rstart->0\r";
    case Op::DataFile:
        return "5;3;9";
    case Op::ReadSettings:
    case Op::SaveSettings:
        return "num_edit|60|\r";
    case Op::Language:
        return "main_caption:=Calc\r";
    }
    return {};
}

const char* const kDenied = "Отказано в доступе.";
const char* const kPathNotFound = "Путь не найден!";
const char* const kReadError = "Ошибка при чтении диска!";
const char* const kSaved = "Данные сохранены!";
const char* const kAskSave = "asked: Сохранить данные?А?!";

struct Row {
    Kind kind;
    Op op;
    std::vector<std::string> shown; // message boxes and questions, in order
    bool writes = false;            // the save goes through
};

std::string RowName(const Row& row) {
    return std::string(KindName(row.kind)) + "_" + OpName(row.op);
}

bool NeedsOrdinaryUser(Kind k) {
    return k == Kind::ReadOnlyFile || k == Kind::UnreadableFile || k == Kind::WritableFileInReadOnlyFolder;
}

std::vector<Row> Rows() {
    std::vector<Row> rows;
    // Anything but a plain file: refused at once by every operation.
    for (Kind k : kRefusedKinds)
        for (Op op : kOps)
            rows.push_back({k, op, {kDenied}});
    for (Op op : kOps)
        rows.push_back({Kind::LinkLoop, op, {kPathNotFound}});

    // Beyond the bound of a calculation, the settings or a language file: a read error; a data file of
    // any size is read, and one without the separator has no values; the file is replaced by a save.
    rows.push_back({Kind::HugeFile, Op::Open, {kReadError}});
    rows.push_back({Kind::HugeFile, Op::Save, {kSaved}, true});
    rows.push_back({Kind::HugeFile, Op::DataFile, {}});
    rows.push_back({Kind::HugeFile, Op::ReadSettings, {kReadError}});
    rows.push_back({Kind::HugeFile, Op::SaveSettings, {kSaved}, true});
    rows.push_back({Kind::HugeFile, Op::Language, {kReadError}});

    // A folder that is a file: for reading there is no such file; a save cannot find its folder.
    rows.push_back({Kind::ThroughAFile, Op::Open, {}});
    rows.push_back({Kind::ThroughAFile, Op::Save, {kPathNotFound}});
    rows.push_back({Kind::ThroughAFile, Op::DataFile, {kPathNotFound}});
    rows.push_back({Kind::ThroughAFile, Op::ReadSettings, {}});
    rows.push_back({Kind::ThroughAFile, Op::SaveSettings, {kPathNotFound}});
    rows.push_back({Kind::ThroughAFile, Op::Language, {}});

    rows.push_back({Kind::ReadOnlyFile, Op::Open, {}});
    rows.push_back({Kind::ReadOnlyFile, Op::Save, {kDenied}});
    rows.push_back({Kind::ReadOnlyFile, Op::DataFile, {kAskSave, kDenied}});
    rows.push_back({Kind::ReadOnlyFile, Op::ReadSettings, {}});
    rows.push_back({Kind::ReadOnlyFile, Op::SaveSettings, {kDenied}});
    rows.push_back({Kind::ReadOnlyFile, Op::Language, {}});

    for (Op op : kOps)
        rows.push_back({Kind::UnreadableFile, op, {kDenied}});

    // Written in place, without a word beyond the usual one.
    rows.push_back({Kind::WritableFileInReadOnlyFolder, Op::Open, {}});
    rows.push_back({Kind::WritableFileInReadOnlyFolder, Op::Save, {kSaved}, true});
    rows.push_back({Kind::WritableFileInReadOnlyFolder, Op::DataFile, {kAskSave}, true});
    rows.push_back({Kind::WritableFileInReadOnlyFolder, Op::ReadSettings, {}});
    rows.push_back({Kind::WritableFileInReadOnlyFolder, Op::SaveSettings, {kSaved}, true});
    rows.push_back({Kind::WritableFileInReadOnlyFolder, Op::Language, {}});
    return rows;
}

// Everything under a folder: names, kinds, link targets and the bytes of small files.
std::vector<std::string> Snapshot(const fs::path& root) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::none, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) continue;
        std::string line = p.string().substr(root.string().size()) + " mode " + std::to_string(st.st_mode);
        if (S_ISLNK(st.st_mode)) line += " -> " + fs::read_symlink(p, ec).string();
        if (S_ISREG(st.st_mode)) {
            line += " size " + std::to_string(st.st_size);
            if (st.st_size <= (1 << 20) && (st.st_mode & S_IRUSR)) line += " " + ReadAll(p.string());
        }
        out.push_back(line);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Names(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        out.push_back(e.path().string().substr(root.string().size()));
    std::sort(out.begin(), out.end());
    return out;
}

// Makes the path of the kind; returns the folder the operation works in.
std::string Make(Kind kind, Op op, const TempFolder& root) {
    std::string folder = root.Folder();
    if (kind == Kind::ThroughAFile) {
        WriteAll(root.Path("plain"), "a plain file");
        return root.Path("plain");
    }
    const std::string path = folder + "/" + FileName(op);
    switch (kind) {
    case Kind::Fifo:
        ::mkfifo(path.c_str(), 0600);
        break;
    case Kind::LinkToFifo:
        ::mkfifo((path + ".fifo").c_str(), 0600);
        fs::create_symlink(path + ".fifo", path);
        break;
    case Kind::ZeroDevice:
        fs::create_symlink("/dev/zero", path);
        break;
    case Kind::RandomDevice:
        fs::create_symlink("/dev/urandom", path);
        break;
    case Kind::NullDevice:
        fs::create_symlink("/dev/null", path);
        break;
    case Kind::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::close(fd);
        break;
    }
    case Kind::Folder:
        fs::create_directory(path);
        WriteAll(path + "/inside.txt", "inside");
        break;
    case Kind::LinkLoop:
        fs::create_symlink(path, path);
        break;
    case Kind::HugeFile:
        WriteAll(path, "");
        fs::resize_file(path, std::uintmax_t{128} << 20);
        break;
    case Kind::ThroughAFile:
        break;
    case Kind::ReadOnlyFile:
        WriteAll(path, GoodContent(op));
        ::chmod(path.c_str(), 0444);
        break;
    case Kind::UnreadableFile:
        WriteAll(path, GoodContent(op));
        ::chmod(path.c_str(), 0);
        break;
    case Kind::WritableFileInReadOnlyFolder:
        WriteAll(path, GoodContent(op));
        ::chmod(folder.c_str(), 0555);
        break;
    }
    return folder;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l;
    return out;
}

// Runs the operation; returns what it showed and the content it meant to write (empty when none).
std::vector<std::string> RunOp(Op op, const std::string& folder, std::string& meant) {
    TestSession t;
    const std::string path = folder + "/" + FileName(op);
    switch (op) {
    case Op::Open:
        zorvik::ReadCalculation(t.s, path);
        break;
    case Op::Save:
        t.sheet.InputLines[0].ValueEdit.text = "12.5";
        t.sheet.InputLines[0].OpCode = "<#10>";
        t.sheet.CalcFileName = FileName(op);
        zorvik::SetDataFolder(t.s, folder + "/");
        meant = Joined(zorvik::CalculationLines(t.s));
        zorvik::SaveCalculation(t.s, false);
        break;
    case Op::DataFile:
        t.settings.razd_data = ";";
        t.settings.yes_zapros = true;
        t.host.answers.push_back(zorvik::Answer::Yes);
        meant = "3;5;9;\n";
        zorvik::DataFileMinMax({path, "#fdata", "<#10>"}, true, t.settings, t.host);
        break;
    case Op::ReadSettings:
        zorvik::LoadSettings(t.settings, folder, t.host, t.texts);
        break;
    case Op::SaveSettings:
        meant = Joined(zorvik::SettingsFileLines(t.settings));
        zorvik::SaveSettings(t.settings, folder, t.host, t.texts);
        break;
    case Op::Language:
        zorvik::LoadLanguage(t.texts, folder, FileName(op), t.host);
        break;
    }
    std::vector<std::string> shown = t.host.messages;
    for (const auto& q : t.host.questions)
        shown.insert(shown.begin(), "asked: " + q); // only the data file asks, before its one message
    return shown;
}

class HostilePath : public testing::TestWithParam<Row> {};

TEST_P(HostilePath, EndsAtOnceWithOneClearMessageAndLeavesThePath) {
    const Row& row = GetParam();
    TempFolder root("zorvik-hostile");
    const auto result = zorvik::testing_support::RunInChild(
        [&] {
            const std::string folder = Make(row.kind, row.op, root);
            const auto before = Snapshot(root.Root());
            const auto namesBefore = Names(root.Root());
            std::string meant;
            std::vector<std::string> seen = RunOp(row.op, folder, meant);
            fs::permissions(root.Root(), fs::perms::owner_all, fs::perm_options::add);
            if (row.writes) {
                seen.push_back(Names(root.Root()) == namesBefore ? "no other file" : "files changed");
                seen.push_back(ReadAll(folder + "/" + FileName(row.op)) == meant ? "written as meant"
                                                                                 : "written otherwise");
            } else {
                seen.push_back(Snapshot(root.Root()) == before ? "left as it was" : "changed");
            }
            return seen;
        },
        NeedsOrdinaryUser(row.kind), root.Folder());
    if (result.skip) GTEST_SKIP() << result.why;
    ASSERT_TRUE(result.ran) << result.why;
    std::vector<std::string> expected = row.shown;
    if (row.writes) {
        expected.push_back("no other file");
        expected.push_back("written as meant");
    } else {
        expected.push_back("left as it was");
    }
    EXPECT_EQ(result.lines, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, HostilePath, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& info) { return RowName(info.param); });

} // namespace
