/*
 * Joins paths, splits text into lines, and reads and writes whole text files on top of the file
 * layer. Reading and writing give failures back as a code; only WriteTextFile turns the code into
 * a message for the user.
 */
#include "config/core/text_file.h"

#include "config/core/file_errors.h"
#include "config/core/host.h"
#include "config/core/lang.h"

namespace zorvik {

std::string JoinPath(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string result = folder;
    if (result.back() != '/') result += '/';
    result += name;
    return result;
}

int WriteTextFileQuietly(const std::vector<std::string>& lines, const std::string& path) {
    FileReplacement replacement(path);
    for (const auto& line : lines)
        if (!replacement.Write(line)) break;
    // Commit runs even after a failed Write, because its result is the only error code the caller
    // gets.
    return replacement.Commit();
}

bool WriteTextFile(const std::vector<std::string>& lines, const std::string& path, Host& host,
                   const LangTexts& texts) {
    const int code = WriteTextFileQuietly(lines, path);
    if (code != 0) {
        ShowFileError(code, host, texts);
        return false;
    }
    host.ShowMessage(texts.Get("soob_data"));
    return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // CR LF is one line end: in "a\r\nb" i moves on to the LF and start becomes 3, so no
            // empty line appears between.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

TextFileContent ReadTextFile(const std::string& path, std::size_t maxBytes) {
    TextFileContent result;
    FileBytes file = ReadFileBounded(path, maxBytes);
    result.exists = file.exists;
    result.error = file.error;
    if (result.error != 0) {
        // Keep only the lines that were read completely.
        const std::size_t end = file.bytes.find_last_of("\r\n");
        // With "ab\rcd" read before the error, end is 2 and "cd" is dropped; without a line end
        // nothing is kept.
        file.bytes.resize(end == std::string::npos ? 0 : end + 1);
    }
    result.lines = SplitLines(file.bytes);
    return result;
}

} // namespace zorvik
