/*
 * Checks the two steps that turn a failed file operation into words for the user: an errno value,
 * a direction and a path give a code, and the code gives a message text. Two tables of cases drive
 * most of it. Single tests cover the folder on disk that decides between codes 2 and 3, the errno
 * values that have no code of their own, and the message as a recording host receives it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "config/core/file_errors.h"
#include "config/core/host.h"
#include "config/core/lang.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"

namespace {

using zorvik::testing_support::TempFolder;

using zorvik::IoDirection;

struct MessageCase {
    int code;
    const char* text;
};

class FileErrorText : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FileErrorText, IsTheBuiltInMessage) {
    EXPECT_EQ(zorvik::FileErrorMessage(GetParam().code), GetParam().text);
    // The bound counts bytes, and a Cyrillic letter takes two in UTF-8: "Нельзя удалять тек.
    // директорию." has 31 characters but 57 bytes.
    EXPECT_LE(zorvik::FileErrorMessage(GetParam().code).size(), 100u);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FileErrorText,
    ::testing::Values(
        MessageCase{2, "Файл не найден!"}, MessageCase{3, "Путь не найден!"},
        MessageCase{4, "Много открытых файлов!"}, MessageCase{5, "Отказано в доступе."},
        MessageCase{12, "Неверный режим доступа."}, MessageCase{15, "Неправильный номер диска."},
        MessageCase{16, "Нельзя удалять тек. директорию."}, MessageCase{100, "Ошибка при чтении диска!"},
        MessageCase{101, "Ошибка при записи на диск!"}, MessageCase{102, "Не применена процедура Assign."},
        MessageCase{103, "Файл не открыт."}, MessageCase{104, "Файл не открыт для ввода."},
        MessageCase{105, "Файл не открыт для вывода."}, MessageCase{106, "Неверный номер"},
        MessageCase{150, "Диск защищён от записи."}, MessageCase{0, "Не распознанная ошибка"},
        MessageCase{1, "Не распознанная ошибка"}, MessageCase{-5, "Не распознанная ошибка"},
        MessageCase{151, "Не распознанная ошибка"}, MessageCase{1005, "Не распознанная ошибка"}),
    [](const auto& info) {
        // A test name may hold only letters, digits and underscores, so the sign becomes a word:
        // -5 gives CodeMinus5, 2 gives Code2.
        return "Code" + std::string(info.param.code < 0 ? "Minus" : "") +
               std::to_string(std::abs(info.param.code));
    });

struct ErrnoCase {
    const char* name;
    int err;
    // Matters where one errno has two codes: EIO gives 100 when reading and 101 when writing,
    // EBADF gives 104 or 105.
    IoDirection direction;
    int code;
};

class ErrnoMapping : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoMapping, GivesTheTableCode) {
    // The folder has to exist while file.txt does not: ENOENT gives 2 only when the folder part of
    // the path is there.
    TempFolder folder;
    EXPECT_EQ(zorvik::FileErrorFromErrno(GetParam().err, GetParam().direction, folder.Path("file.txt")),
              GetParam().code);
}

// An errno outside the mapping keeps its number, moved up by 1000, so it cannot meet a code of the
// table: EDOM, 33 on Linux, gives 1033.
INSTANTIATE_TEST_SUITE_P(
    Errors, ErrnoMapping,
    ::testing::Values(ErrnoCase{"NoSuchFileInExistingFolder", ENOENT, IoDirection::Read, 2},
                      ErrnoCase{"NotADirectory", ENOTDIR, IoDirection::Write, 3},
                      ErrnoCase{"NameTooLong", ENAMETOOLONG, IoDirection::Write, 3},
                      ErrnoCase{"AccessDenied", EACCES, IoDirection::Write, 5},
                      ErrnoCase{"NotPermitted", EPERM, IoDirection::Read, 5},
                      ErrnoCase{"IsADirectory", EISDIR, IoDirection::Read, 5},
                      ErrnoCase{"TooManyOpenFilesInProcess", EMFILE, IoDirection::Read, 4},
                      ErrnoCase{"TooManyOpenFilesInSystem", ENFILE, IoDirection::Write, 4},
                      ErrnoCase{"ReadOnlyFileSystem", EROFS, IoDirection::Write, 150},
                      ErrnoCase{"DeviceErrorReading", EIO, IoDirection::Read, 100},
                      ErrnoCase{"DeviceErrorWriting", EIO, IoDirection::Write, 101},
                      ErrnoCase{"DiskFull", ENOSPC, IoDirection::Write, 101},
                      ErrnoCase{"FileTooLarge", EFBIG, IoDirection::Write, 101},
                      ErrnoCase{"BadDescriptorReading", EBADF, IoDirection::Read, 104},
                      ErrnoCase{"BadDescriptorWriting", EBADF, IoDirection::Write, 105},
                      ErrnoCase{"NoErrnoReading", 0, IoDirection::Read, 100},
                      ErrnoCase{"NoErrnoWriting", 0, IoDirection::Write, 101},
                      ErrnoCase{"UnmappedIsOutsideTheTable", EDOM, IoDirection::Read, 1000 + EDOM}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ErrnoMapping, MissingFileInAMissingFolderIsPathNotFound) {
    TempFolder folder;
    // Same errno and same direction as the next call; only the missing folder "gone" turns 2 into
    // 3.
    EXPECT_EQ(zorvik::FileErrorFromErrno(ENOENT, IoDirection::Write, folder.Path("gone/file.txt")), 3);
    EXPECT_EQ(zorvik::FileErrorFromErrno(ENOENT, IoDirection::Write, folder.Path("file.txt")), 2);
}

TEST(ErrnoMapping, UnmappedCodesShowTheUnrecognisedMessage) {
    for (int err : {EDOM, ERANGE, EINVAL, EAGAIN}) {
        const int code = zorvik::FileErrorFromErrno(err, IoDirection::Read, "x");
        EXPECT_EQ(zorvik::FileErrorMessage(code), "Не распознанная ошибка") << err;
        // The file layer returns 0 for success, so an errno without a mapping must not end up as
        // 0.
        EXPECT_NE(code, 0);
    }
}

TEST(ShowFileError, ShowsOneMessageBoxWithTheText) {
    zorvik::testing_support::RecordingHost host;
    zorvik::LangTexts texts;
    zorvik::ShowFileError(150, host, texts);
    // Called without texts, the function still finds the built-in message; 9999 is not in the
    // table and takes the unrecognised one.
    zorvik::ShowFileError(9999, host);
    EXPECT_EQ(host.events, (std::vector<std::string>{"file error: Диск защищён от записи.",
                                                     "file error: Не распознанная ошибка"}));
}

} // namespace
