/*
 * Turns a failed system call into a message for the user in two steps. FileErrorFromErrno reduces
 * the errno to a code, and FileErrorMessage looks that code up in one fixed table, which
 * ShowFileError then passes to the host. The table also decides which codes have their own
 * language key, so both message variants recognise the same codes.
 */
#include "config/core/file_errors.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "config/core/host.h"
#include "config/core/lang.h"

namespace zorvik {

namespace {

struct ErrorText {
    int code;
    std::string text;
};

// A code added here also needs a soob_err text with its number in the language texts.
const ErrorText kErrorTexts[] = {
    {kErrFileNotFound, "Файл не найден!"},
    {kErrPathNotFound, "Путь не найден!"},
    {kErrTooManyOpenFiles, "Много открытых файлов!"},
    {kErrAccessDenied, "Отказано в доступе."},
    {kErrInvalidAccessMode, "Неверный режим доступа."},
    {kErrInvalidDrive, "Неправильный номер диска."},
    {kErrCannotRemoveCurrentDir, "Нельзя удалять тек. директорию."},
    {kErrRead, "Ошибка при чтении диска!"},
    {kErrWrite, "Ошибка при записи на диск!"},
    {kErrNotAssigned, "Не применена процедура Assign."},
    {kErrNotOpen, "Файл не открыт."},
    {kErrNotOpenForInput, "Файл не открыт для ввода."},
    {kErrNotOpenForOutput, "Файл не открыт для вывода."},
    {kErrInvalidNumber, "Неверный номер"},
    {kErrWriteProtected, "Диск защищён от записи."},
};

const std::string kUnrecognised = "Не распознанная ошибка";

bool FolderExists(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p(path);
    std::filesystem::path folder = p.parent_path();
    // A bare name such as "data.txt" has an empty parent, which means the current directory.
    if (folder.empty()) folder = ".";
    // With ec nothing is thrown; a folder that cannot be examined counts as absent.
    return std::filesystem::is_directory(folder, ec);
}

} // namespace

const std::string& FileErrorMessage(int code) {
    for (const auto& entry : kErrorTexts) {
        if (entry.code == code) return entry.text;
    }
    return kUnrecognised;
}

int FileErrorFromErrno(int errnoValue, IoDirection direction, const std::string& path) {
    const int deviceError = direction == IoDirection::Read ? kErrRead : kErrWrite;
    switch (errnoValue) {
    case 0:
        return deviceError;
    case ENOENT:
        return FolderExists(path) ? kErrFileNotFound : kErrPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
    case EEXIST:
        return kErrAccessDenied;
    case EMFILE:
    case ENFILE:
        return kErrTooManyOpenFiles;
    case EROFS:
        return kErrWriteProtected;
    case ENXIO:
    case ENODEV:
        return kErrInvalidDrive;
    case EBADF:
        return direction == IoDirection::Read ? kErrNotOpenForInput : kErrNotOpenForOutput;
    case EIO:
        return deviceError;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        // A full disk, quota or size limit is a write error whatever the direction.
        return kErrWrite;
    default:
        // Stays clear of the table's codes, the highest being 150: errno 22 becomes 1022 and shows
        // the unrecognised text.
        return kErrUnrecognisedBase + errnoValue;
    }
}

void ShowFileError(int code, Host& host) {
    host.ShowFileErrorMessage(FileErrorMessage(code));
}

const std::string& FileErrorMessage(int code, const LangTexts& texts) {
    for (const auto& entry : kErrorTexts) {
        // The table serves only as a membership test here; code 5 asks for "soob_err5".
        if (entry.code == code) return texts.Get("soob_err" + std::to_string(code));
    }
    return texts.Get("soob_err_other");
}

void ShowFileError(int code, Host& host, const LangTexts& texts) {
    host.ShowFileErrorMessage(FileErrorMessage(code, texts));
}

} // namespace zorvik
