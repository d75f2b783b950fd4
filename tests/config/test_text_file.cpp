/*
 * Checks whole-file writing and line reading against real files in a temporary folder made anew
 * for each test. Writing is judged from three sides: the messages the recording host received, the
 * bytes on disk, and the folder's entries, which reveal a leftover temporary file. Reading is
 * judged by the triple of existence, error code and lines. Cases that set process-wide limits or
 * need a folder closed to new files run in a child process, which hands its findings back as a
 * list of strings.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/core/host.h"
#include "config/core/lang.h"
#include "config/core/text_file.h"
#include "support/child_process.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace {

using zorvik::testing_support::ReadAll;
using zorvik::testing_support::TempFolder;
using zorvik::testing_support::WriteAll;

namespace fs = std::filesystem;

using zorvik::testing_support::RecordingHost;

// Each string carries its own CR, because the writer only strings them together; the reader later
// gives the same lines without it.
const std::vector<std::string> kLines = {"cou->3\r", "Строка|с|юникодом|\r", "last\r"};
const std::string kJoined = "cou->3\rСтрока|с|юникодом|\rlast\r";

// ---- Writing ----

TEST(WriteTextFile, WritesTheStringsUnchangedAndSaysSoOnce) {
    TempFolder folder;
    RecordingHost host;
    zorvik::LangTexts texts;
    EXPECT_TRUE(zorvik::WriteTextFile(kLines, folder.Path("calc.txt"), host, texts));
    EXPECT_EQ(ReadAll(folder.Path("calc.txt")), kJoined); // no BOM, no added line ends
    EXPECT_EQ(host.messages, std::vector<std::string>{"Данные сохранены!"});
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"calc.txt"}); // no temporary file left
}

TEST(WriteTextFile, SuccessMessageComesFromTheTexts) {
    TempFolder folder;
    RecordingHost host;
    zorvik::LangTexts texts;
    texts.Set("soob_data", "Saved!");
    // An empty list is a valid text: it makes a file of no bytes and still counts as a success
    // with its message.
    EXPECT_TRUE(zorvik::WriteTextFile({}, folder.Path("empty"), host, texts));
    EXPECT_EQ(ReadAll(folder.Path("empty")), "");
    EXPECT_EQ(host.messages, std::vector<std::string>{"Saved!"});
}

TEST(WriteTextFile, ReplacesALongerOldFileWhole) {
    TempFolder folder;
    // Longer than kJoined, so a write that failed to cut the file would leave a tail of 'o'
    // behind.
    WriteAll(folder.Path("calc.txt"), std::string(10000, 'o'));
    RecordingHost host;
    EXPECT_TRUE(zorvik::WriteTextFile(kLines, folder.Path("calc.txt"), host, zorvik::LangTexts{}));
    EXPECT_EQ(ReadAll(folder.Path("calc.txt")), kJoined);
}

TEST(WriteTextFile, KeepsThePermissionsOfTheOldFile) {
    TempFolder folder;
    // The mode 0640 set next differs from the 0644 a new file gets under the usual mask, so it can
    // only survive if the writer carries it over.
    WriteAll(folder.Path("calc.txt"), "old");
    ::chmod(folder.Path("calc.txt").c_str(), 0640);
    RecordingHost host;
    EXPECT_TRUE(zorvik::WriteTextFile(kLines, folder.Path("calc.txt"), host, zorvik::LangTexts{}));
    struct stat st {};
    ASSERT_EQ(::stat(folder.Path("calc.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(WriteTextFile, NewFileGetsTheUsualPermissions) {
    TempFolder folder;
    RecordingHost host;
    // The mask belongs to the whole process, so it is pinned for this one call and put back before
    // the first ASSERT, which could leave the test early. With 022 a requested 0666 becomes 0644.
    const mode_t mask = ::umask(022);
    EXPECT_TRUE(zorvik::WriteTextFile(kLines, folder.Path("new.txt"), host, zorvik::LangTexts{}));
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(folder.Path("new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(WriteTextFile, ThroughASymbolicLinkReplacesTheFileItPointsTo) {
    TempFolder folder;
    WriteAll(folder.Path("real.txt"), "old");
    fs::create_symlink(folder.Path("real.txt"), folder.Path("link.txt"));
    RecordingHost host;
    EXPECT_TRUE(zorvik::WriteTextFile(kLines, folder.Path("link.txt"), host, zorvik::LangTexts{}));
    // Renaming a new file onto the link's own path would turn the link into a plain file and leave
    // real.txt old, so both are checked.
    EXPECT_TRUE(fs::is_symlink(folder.Path("link.txt")));
    EXPECT_EQ(ReadAll(folder.Path("real.txt")), kJoined);
}

// Each failure: one error message, no success message, the old file (if any) unchanged, no temporary
// file left behind.
struct FailureCase {
    // Becomes the end of the test's name, so it may hold letters and digits only.
    const char* name;
    const char* target; // relative to the temporary folder
    const char* message;
    // Runs once calc.txt exists. The lambdas below capture nothing, which is what lets them
    // convert to this plain function pointer.
    void (*prepare)(const TempFolder&);
};

class WriteTextFileFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WriteTextFileFailure, ReportsOnceAndLeavesTheOldFileWhole) {
    TempFolder folder;
    WriteAll(folder.Path("calc.txt"), "old content\r");
    GetParam().prepare(folder);
    // Taken after prepare, since that step may add an entry of its own, such as the folder "sub".
    const auto before = folder.Entries();
    RecordingHost host;
    EXPECT_FALSE(zorvik::WriteTextFile(kLines, folder.Path(GetParam().target), host, zorvik::LangTexts{}));
    EXPECT_EQ(host.messages, std::vector<std::string>{GetParam().message});
    EXPECT_EQ(ReadAll(folder.Path("calc.txt")), "old content\r");
    // Entries cannot be removed from a folder without write permission, so the owner's rights
    // return before the test ends.
    fs::permissions(folder.Root(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(folder.Entries(), before);
}

// A read-only file in a writable folder could still be replaced by a rename, so the first case
// demands that the old file's own permission counts. The two path cases differ in what blocks the
// way: a folder that is absent, or a file standing where a folder is needed.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteTextFileFailure,
    ::testing::Values(
        FailureCase{"ReadOnlyFile", "calc.txt", "Отказано в доступе.",
                    [](const TempFolder& f) { ::chmod(f.Path("calc.txt").c_str(), 0444); }},
        FailureCase{"ReadOnlyFileInReadOnlyFolder", "calc.txt", "Отказано в доступе.",
                    [](const TempFolder& f) {
                        ::chmod(f.Path("calc.txt").c_str(), 0444);
                        ::chmod(f.Root().c_str(), 0555);
                    }},
        FailureCase{"NewFileInReadOnlyFolder", "other.txt", "Отказано в доступе.",
                    [](const TempFolder& f) { ::chmod(f.Root().c_str(), 0555); }},
        FailureCase{"FolderNoLongerExists", "gone/calc.txt", "Путь не найден!", [](const TempFolder&) {}},
        FailureCase{"FolderIsAFile", "calc.txt/inner.txt", "Путь не найден!", [](const TempFolder&) {}},
        FailureCase{"TargetIsAFolder", "sub", "Отказано в доступе.",
                    [](const TempFolder& f) { fs::create_directory(f.Path("sub")); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A write that fails half-way (here at a file size limit, as on a full disk) is reported once, without
// success, and leaves the old file whole and no temporary file. The limit is set in a child process.
TEST(WriteTextFile, AWriteErrorIsReportedOnceWithoutSuccess) {
    TempFolder folder;
    // The first pass leaves the folder open to new files, the second closes it so that the target
    // itself must be written. Each pass writes the old content afresh.
    for (const bool inPlace : {false, true}) {
        const auto result = zorvik::testing_support::RunInChild(
            [&] {
                WriteAll(folder.Path("calc.txt"), "old content\r");
                if (inPlace) ::chmod(folder.Root().c_str(), 0555);
                ::signal(SIGXFSZ, SIG_IGN);
                // With SIGXFSZ ignored, a write past 4096 bytes fails with an error instead of
                // ending the process, and the 70000 bytes below are sure to reach that point. The
                // 12 old bytes fit under the limit, so they can still be put back in place.
                const rlimit limit{4096, 4096};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                RecordingHost host;
                zorvik::WriteTextFile({std::string(70000, 'x')}, folder.Path("calc.txt"), host,
                                      zorvik::LangTexts{});
                ::chmod(folder.Root().c_str(), 0755);
                // Messages, then content, then entries: the comparison after the child ends relies
                // on this order. A second message or a leftover file would lengthen the list.
                std::vector<std::string> seen = host.messages;
                seen.push_back(ReadAll(folder.Path("calc.txt")));
                for (const auto& entry : folder.Entries())
                    seen.push_back(entry);
                return seen;
            },
            true, folder.Folder());
        // A child that could not be given the needed conditions skips the test, while one that
        // failed to run is an error.
        if (result.skip) GTEST_SKIP() << result.why;
        ASSERT_TRUE(result.ran) << result.why;
        EXPECT_EQ(result.lines,
                  (std::vector<std::string>{"Ошибка при записи на диск!", "old content\r", "calc.txt"}))
            << (inPlace ? "in place" : "beside");
    }
}

// A folder that takes no new file: a writable file in it is written in place, with the usual message.
TEST(WriteTextFile, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
    TempFolder folder;
    const auto result = zorvik::testing_support::RunInChild(
        [&] {
            // Writing in place must also cut the file to its new length, which the 10000 old bytes
            // would show.
            WriteAll(folder.Path("calc.txt"), std::string(10000, 'o'));
            ::chmod(folder.Root().c_str(), 0555);
            RecordingHost host;
            zorvik::WriteTextFile(kLines, folder.Path("calc.txt"), host, zorvik::LangTexts{});
            std::vector<std::string> seen = host.messages;
            seen.push_back(ReadAll(folder.Path("calc.txt")));
            for (const auto& entry : folder.Entries())
                seen.push_back(entry);
            return seen;
        },
        true, folder.Folder());
    if (result.skip) GTEST_SKIP() << result.why;
    ASSERT_TRUE(result.ran) << result.why;
    EXPECT_EQ(result.lines, (std::vector<std::string>{"Данные сохранены!", kJoined, "calc.txt"}));
}

TEST(WriteTextFileQuietly, GivesTheCodeWithoutAMessage) {
    TempFolder folder;
    EXPECT_EQ(zorvik::WriteTextFileQuietly(kLines, folder.Path("a.txt")), 0);
    // A missing folder gives 3, the situation for which WriteTextFile shows "Путь не найден!".
    EXPECT_EQ(zorvik::WriteTextFileQuietly(kLines, folder.Path("no/a.txt")), 3);
}

// ---- Reading ----

struct SplitCase {
    const char* name;
    // Held as std::string and not as a C string, so that a case can contain NUL bytes.
    std::string text;
    std::vector<std::string> lines;
};

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, EndsALineAtCrLfOrCrLf) {
    // The qualification is needed: inside the test the bare name means the fixture class.
    EXPECT_EQ(zorvik::SplitLines(GetParam().text), GetParam().lines);
}

// A final line end closes the last line without opening an empty one. In "\r\r\n\n" the ends are
// CR, CR LF and LF, hence three empty lines, whereas LF CR is no pair and leaves an empty line
// between its halves. The NUL case passes its length, as a plain literal would stop at the first
// NUL.
INSTANTIATE_TEST_SUITE_P(Texts, SplitLines,
                         ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"NoLineEnd", "a", {"a"}},
                                           SplitCase{"Cr", "a\rb\r", {"a", "b"}},
                                           SplitCase{"Lf", "a\nb\n", {"a", "b"}},
                                           SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                                           SplitCase{"Mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                                           SplitCase{"LfCrIsTwoLineEnds", "a\n\rb", {"a", "", "b"}},
                                           SplitCase{"EmptyLinesKept", "\r\r\n\n", {"", "", ""}},
                                           SplitCase{"NulBytesStayInTheLine",
                                                     std::string("a\0b\rc", 5),
                                                     {std::string("a\0b", 3), "c"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadTextFile, MissingFileIsNoError) {
    TempFolder folder;
    // A caller learns of a missing file from exists alone, as the error stays 0; a missing folder
    // on the way counts the same.
    const auto content = zorvik::ReadTextFile(folder.Path("none"));
    EXPECT_FALSE(content.exists);
    EXPECT_EQ(content.error, 0);
    EXPECT_TRUE(content.lines.empty());
    EXPECT_FALSE(zorvik::ReadTextFile(folder.Path("none/deeper")).exists);
}

TEST(ReadTextFile, ReadsWhatTheWriterWrote) {
    TempFolder folder;
    RecordingHost host;
    ASSERT_TRUE(zorvik::WriteTextFile(kLines, folder.Path("calc.txt"), host, zorvik::LangTexts{}));
    const auto content = zorvik::ReadTextFile(folder.Path("calc.txt"));
    EXPECT_TRUE(content.exists);
    EXPECT_EQ(content.error, 0);
    EXPECT_EQ(content.lines, (std::vector<std::string>{"cou->3", "Строка|с|юникодом|", "last"}));
}

TEST(ReadTextFile, AFolderCannotBeReadAsAFile) {
    TempFolder folder;
    fs::create_directory(folder.Path("sub"));
    const auto content = zorvik::ReadTextFile(folder.Path("sub"));
    EXPECT_TRUE(content.exists);
    EXPECT_EQ(content.error, 5);
}

TEST(ReadTextFile, LargeFileInOnePiece) {
    TempFolder folder;
    std::string big;
    // Makes about 209,000 bytes with lines of varying length, so lines lost or split while reading
    // would change the count or the last text.
    for (int i = 0; i < 20000; ++i)
        big += "line " + std::to_string(i) + "\r";
    WriteAll(folder.Path("big"), big);
    const auto content = zorvik::ReadTextFile(folder.Path("big"));
    ASSERT_EQ(content.lines.size(), 20000u);
    EXPECT_EQ(content.lines.back(), "line 19999");
}

TEST(JoinPath, AddsOneSlash) {
    EXPECT_EQ(zorvik::JoinPath("/a/b", "Sett"), "/a/b/Sett");
    EXPECT_EQ(zorvik::JoinPath("/a/b/", "Sett"), "/a/b/Sett");
    // An empty folder gets no slash, otherwise the relative name would turn into one at the root.
    EXPECT_EQ(zorvik::JoinPath("", "Sett"), "Sett");
}

} // namespace

namespace {

struct SpecialFileCase {
    const char* name;
    // Returns false where the system does not allow such a file, and the test is then skipped.
    bool (*make)(const std::string& path);
};

class ReadSpecialFile : public ::testing::TestWithParam<SpecialFileCase> {};

TEST_P(ReadSpecialFile, IsRefusedAtOnceAsAccessDenied) {
    TempFolder folder;
    const std::string path = folder.Path("Sett");
    if (!GetParam().make(path)) GTEST_SKIP() << "cannot make the file";
    // Opening a pipe for reading normally waits for a writer, and /dev/zero has no end, so the
    // kind of file must be found out before reading or this call would hang.
    const auto content = zorvik::ReadTextFile(path);
    EXPECT_TRUE(content.exists);
    EXPECT_EQ(content.error, 5);
    EXPECT_TRUE(content.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadSpecialFile,
    ::testing::Values(SpecialFileCase{"PipeWithoutWriter",
                                      [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
                      SpecialFileCase{"EndlessDevice",
                                      [](const std::string& p) {
                                          // The error_code form reports a failure without
                                          // throwing. The device is reached through a link, so the
                                          // reader has to judge the link's target.
                                          std::error_code ec;
                                          fs::create_symlink("/dev/zero", p, ec);
                                          return !ec && fs::exists("/dev/zero");
                                      }},
                      SpecialFileCase{"Folder",
                                      [](const std::string& p) { return fs::create_directory(p); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
