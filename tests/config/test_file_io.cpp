// The file layer: reading plain files up to a bound, and replacing a file whole (links, modes, owners,
// temporary files of killed saves).
#include "config/core/file_errors.h"
#include "config/core/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using zorvik::testing_support::ReadAll;
using zorvik::testing_support::TempFolder;
using zorvik::testing_support::WriteAll;

// ---- Reading ----

TEST(ReadFileBounded, AFileBeyondTheBoundIsAReadError) {
    // The bound is inclusive: 5000 bytes pass under a bound of 5000 and fail under 4999.
    TempFolder folder;
    WriteAll(folder.Path("f"), std::string(5000, 'a'));
    const auto exact = zorvik::ReadFileBounded(folder.Path("f"), 5000);
    EXPECT_EQ(exact.error, 0);
    EXPECT_EQ(exact.bytes.size(), 5000u);
    const auto larger = zorvik::ReadFileBounded(folder.Path("f"), 4999);
    // The file still counts as existing, so a caller can tell "too large" from "not there", and
    // the empty bytes keep it from taking a cut part for the whole.
    EXPECT_TRUE(larger.exists);
    EXPECT_EQ(larger.error, zorvik::kErrRead);
    EXPECT_TRUE(larger.bytes.empty());
}

TEST(ReadFileBounded, AFileWithoutASizeIsReadToItsEnd) {
    // The kernel's files give no size in advance; they are plain files and are read whole.
    if (!fs::exists("/proc/self/status")) GTEST_SKIP() << "no /proc";
    const auto status = zorvik::ReadFileBounded("/proc/self/status", zorvik::kSmallFileBytes);
    EXPECT_EQ(status.error, 0);
    // The kernel reports a size of 0 for this file, so a reader that relied on the size would
    // return nothing and fail here.
    EXPECT_NE(status.bytes.find("Name:"), std::string::npos);
}

TEST(InputFile, ReadsAgainFromTheStart) {
    TempFolder folder;
    WriteAll(folder.Path("f"), "abc");
    zorvik::InputFile file(folder.Path("f"));
    ASSERT_TRUE(file.IsOpen());
    char buffer[8];
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 3u);
    // A read of 0 bytes marks the end of the file. It is not an error, and Error() is still 0 at
    // the end of the test.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    EXPECT_TRUE(file.Rewind());
    EXPECT_EQ(file.Read(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ab");
    EXPECT_EQ(file.Error(), 0);
}

TEST(InputFile, AMissingFileAndAMissingFolderAreMissing) {
    TempFolder folder;
    zorvik::InputFile none(folder.Path("none"));
    EXPECT_TRUE(none.Missing());
    EXPECT_EQ(none.Error(), zorvik::kErrFileNotFound);
    // Here the folder part "none" is absent as well. Both files count as missing, but the code
    // tells which part of the path was not found.
    zorvik::InputFile deeper(folder.Path("none/deeper"));
    EXPECT_TRUE(deeper.Missing());
    EXPECT_EQ(deeper.Error(), zorvik::kErrPathNotFound);
}

// ---- Writing ----

TEST(WriteFileAtomically, ReplacesTheFileAndLeavesNoTemporary) {
    TempFolder folder;
    WriteAll(folder.Path("data.txt"), "5;3;9");
    EXPECT_EQ(zorvik::WriteFileAtomically(folder.Path("data.txt"), "3;5;9;\n"), 0);
    EXPECT_EQ(ReadAll(folder.Path("data.txt")), "3;5;9;\n");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"data.txt"});
}

TEST(WriteFileAtomically, AChainOfLinksKeepsPointingAtTheRewrittenFile) {
    TempFolder folder;
    fs::create_directory(folder.Path("real"));
    WriteAll(folder.Path("real/data.txt"), "old");
    fs::create_symlink("real/data.txt", folder.Path("first")); // relative to the link's folder
    fs::create_symlink(folder.Path("first"), folder.Path("second"));
    // The save has to follow two links, second to first to real/data.txt, and replace the file at
    // the end. Replacing the path as given would put a plain file where the link "second" stood.
    EXPECT_EQ(zorvik::WriteFileAtomically(folder.Path("second"), "new"), 0);
    EXPECT_TRUE(fs::is_symlink(folder.Path("first")));
    EXPECT_TRUE(fs::is_symlink(folder.Path("second")));
    EXPECT_EQ(ReadAll(folder.Path("real/data.txt")), "new");
    EXPECT_EQ(fs::directory_iterator(folder.Path("real"))->path().filename(), "data.txt");
}

TEST(WriteFileAtomically, ALinkToNothingMakesTheFileItNames) {
    TempFolder folder;
    // The target does not exist yet and is named relative to the link's folder, so the new file
    // appears beside the link.
    fs::create_symlink("made.txt", folder.Path("link"));
    EXPECT_EQ(zorvik::WriteFileAtomically(folder.Path("link"), "new"), 0);
    EXPECT_TRUE(fs::is_symlink(folder.Path("link")));
    EXPECT_EQ(ReadAll(folder.Path("made.txt")), "new");
}

TEST(WriteFileAtomically, AFailureLeavesWhatWasThere) {
    TempFolder folder;
    EXPECT_EQ(zorvik::WriteFileAtomically(folder.Path("missing-folder/data.txt"), "x"),
              zorvik::kErrPathNotFound);
    // A folder holding another folder stands under the target name. The save must fail, and the
    // list of entries below shows that its temporary is gone too.
    fs::create_directories(folder.Path("taken/inside"));
    EXPECT_EQ(zorvik::WriteFileAtomically(folder.Path("taken"), "x"), zorvik::kErrAccessDenied);
    EXPECT_TRUE(fs::is_directory(folder.Path("taken/inside")));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"taken"});
}

TEST(WriteFileAtomically, AVeryLongNameStillFindsRoomForItsTemporary) {
    TempFolder folder;
    // Common Linux file systems allow 255 bytes in a name, so 250 leave only 5 to add: a temporary
    // named by the full name plus a longer ending could not be created.
    const std::string name(250, 'n');
    WriteAll(folder.Path(name), "old");
    EXPECT_EQ(zorvik::WriteFileAtomically(folder.Path(name), "new"), 0);
    EXPECT_EQ(ReadAll(folder.Path(name)), "new");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{name});
}

TEST(WriteFileAtomically, TheSuperuserKeepsTheOwnerOfTheOldFile) {
    if (!zorvik::testing_support::RunningAsSuperuser())
        GTEST_SKIP() << "only the superuser can keep another's owner";
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user \"nobody\"";
    TempFolder folder;
    WriteAll(folder.Path("data.txt"), "old");
    // The save puts a new file in place of the old one, and a new file belongs to whoever writes
    // it. The owner and group must therefore be carried over from the old file.
    ASSERT_EQ(::chown(folder.Path("data.txt").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    EXPECT_EQ(zorvik::WriteFileAtomically(folder.Path("data.txt"), "new"), 0);
    struct stat st {};
    ASSERT_EQ(::stat(folder.Path("data.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody->pw_uid);
    EXPECT_EQ(st.st_gid, nobody->pw_gid);
}

// A save killed half-way leaves its temporary file; the next save of the same file removes it, and
// nothing else: not another file's temporary, not a file of the user's that looks alike, not the
// temporary of a save still at work.
TEST(WriteFileAtomically, TheNextSaveRemovesTheTemporaryOfAKilledSave) {
    TempFolder folder;
    WriteAll(folder.Path("calc.txt"), "old");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child dies after Write and before Commit. SIGKILL cannot be caught, so no destructor
        // runs and the temporary stays in the folder.
        zorvik::FileReplacement replacement(folder.Path("calc.txt"));
        replacement.Write(std::string(200000, 'x'));
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Confirms that the signal ended the child; a normal exit would mean that the kill had not
    // worked.
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string prefix = zorvik::TemporaryFilePrefix("calc.txt");
    const auto left = folder.Entries();
    ASSERT_EQ(left.size(), 2u);
    // Index 0 relies on Entries() listing the temporary ahead of calc.txt, as the expected lists
    // below do too.
    EXPECT_EQ(left[0].substr(0, prefix.size()), prefix);
    EXPECT_EQ(ReadAll(folder.Path("calc.txt")), "old");

    WriteAll(folder.Path(prefix + "user"), "the user's own"); // not a name of ours
    // Built from the prefix of other.txt, so a save of calc.txt has no claim to it.
    const std::string otherTemporary = zorvik::TemporaryFilePrefix("other.txt") + "AbCdEf";
    WriteAll(folder.Path(otherTemporary), "another file's");

    EXPECT_EQ(zorvik::WriteFileAtomically(folder.Path("calc.txt"), "new"), 0);
    EXPECT_EQ(ReadAll(folder.Path("calc.txt")), "new");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{prefix + "user", otherTemporary, "calc.txt"}));

    // A save of the same file still at work holds its temporary: another save leaves it be.
    zorvik::FileReplacement atWork(folder.Path("calc.txt"));
    ASSERT_EQ(atWork.Error(), 0);
    atWork.Write("at work");
    EXPECT_EQ(zorvik::WriteFileAtomically(folder.Path("calc.txt"), "newer"), 0);
    // Four entries: the user's file, the other file's temporary, calc.txt and the temporary that
    // atWork still holds.
    EXPECT_EQ(folder.Entries().size(), 4u);
    // The last commit wins: "at work" replaces "newer", although that save began later.
    EXPECT_EQ(atWork.Commit(), 0);
    EXPECT_EQ(ReadAll(folder.Path("calc.txt")), "at work");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{prefix + "user", otherTemporary, "calc.txt"}));
}

} // namespace
