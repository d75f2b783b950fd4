// The program's own text files: the shared writer (settings file, calculation file) and a reader that
// splits a file into lines. Both go through the file layer (config/core/file_io.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/core/file_io.h"

namespace zorvik {

class Host;
class LangTexts;

// Writes the strings one after another, unchanged (each string carries its own line end), as the new
// content of `path`; UTF-8 is whatever the strings hold, no byte-order mark is added.
//
// The file is replaced whole (WriteFileAtomically): a failure leaves the old file as it was; it is
// reported once through ShowFileError with its code and no success message follows. On success the host
// shows `soob_data` ("Данные сохранены!"). Returns whether it succeeded.
bool WriteTextFile(const std::vector<std::string>& lines, const std::string& path, Host& host,
                   const LangTexts& texts);

// The same write without any message; returns 0 on success or the file error code of the first failure.
int WriteTextFileQuietly(const std::vector<std::string>& lines, const std::string& path);

// The result of reading a text file.
struct TextFileContent {
    bool exists = false;            // false: there is no such file (no error is reported for it)
    int error = 0;                  // 0, or the file error code of the first failure
    std::vector<std::string> lines; // the lines read; after an error, the complete lines read before it
};

// Reads a plain file of at most maxBytes and splits it into lines. Missing file: exists false, error 0.
// A pipe, device or folder: error 5 at once. A larger file: error 100 and no lines (a file that grows
// beyond the bound while it is read: the complete lines within the bound).
TextFileContent ReadTextFile(const std::string& path, std::size_t maxBytes = kSmallFileBytes);

// Splits a text at CR, LF or CR LF. A line end at the very end gives no extra empty line; the text
// "a\r\rb" gives "a", "", "b".
std::vector<std::string> SplitLines(std::string_view text);

// Joins a folder and a file name ("/x/y" + "Sett"); an empty folder means the current folder.
std::string JoinPath(const std::string& folder, std::string_view name);

} // namespace zorvik
