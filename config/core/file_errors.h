// File input/output errors: the classic run-time error codes, their messages, and the mapping of the
// operating system's errno onto them. Each file operation reports its first failure once.
#pragma once

#include <string>

namespace zorvik {

class Host;
class LangTexts;

// The codes of the table. Any other code shows "Не распознанная ошибка".
enum FileErrorCode : int {
    kErrFileNotFound = 2,
    kErrPathNotFound = 3,
    kErrTooManyOpenFiles = 4,
    kErrAccessDenied = 5,
    kErrInvalidAccessMode = 12,
    kErrInvalidDrive = 15,
    kErrCannotRemoveCurrentDir = 16,
    kErrRead = 100,
    kErrWrite = 101,
    kErrNotAssigned = 102,
    kErrNotOpen = 103,
    kErrNotOpenForInput = 104,
    kErrNotOpenForOutput = 105,
    kErrInvalidNumber = 106,
    kErrWriteProtected = 150,
};

// Codes for errors the table does not know start here (kErrUnrecognisedBase + errno).
constexpr int kErrUnrecognisedBase = 1000;

// Whether the failing operation read or wrote; decides between 100 and 101 for a device error.
enum class IoDirection { Read, Write };

// The message of a code ("Файл не найден!"); "Не распознанная ошибка" for a code outside the table.
const std::string& FileErrorMessage(int code);

// Maps an errno value onto a code of the table. `path` is the file the operation was on: ENOENT gives
// 2 when the file's folder exists and 3 when it does not. An errno of 0 gives kErrRead or kErrWrite.
int FileErrorFromErrno(int errnoValue, IoDirection direction, const std::string& path);

// The same message as the language texts give it (the keys soob_err2 ... and soob_err_other).
const std::string& FileErrorMessage(int code, const LangTexts& texts);

// Shows the message of the code through the host's message box: the built-in text, or the one the
// language texts give.
void ShowFileError(int code, Host& host);
void ShowFileError(int code, Host& host, const LangTexts& texts);

} // namespace zorvik
