#include "config/core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "config/core/file_errors.h"
#include "config/core/lang.h"
#include "sheet/core/host.h"

namespace zorvik {

namespace {

// A file or folder without any write permission bit counts as read-only, also for the superuser (as the
// read-only attribute does on Windows).
int WritableCheck(const std::string& path) {
    if (::access(path.c_str(), W_OK) != 0) return errno;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    return 0;
}

std::string FolderOf(const std::string& path) {
    std::filesystem::path p(path);
    std::string folder = p.parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A device or pipe cannot be replaced by renaming; it is written directly.
int WriteInPlace(const std::vector<std::string>& lines, const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return FileErrorFromErrno(errno, IoDirection::Write, path);
    int code = 0;
    for (const auto& line : lines) {
        if (!WriteAll(fd, line)) {
            code = FileErrorFromErrno(errno, IoDirection::Write, path);
            break;
        }
    }
    if (::close(fd) != 0 && code == 0) code = FileErrorFromErrno(errno, IoDirection::Write, path);
    return code;
}

} // namespace

std::string JoinPath(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string result = folder;
    if (result.back() != '/') result += '/';
    result += name;
    return result;
}

int WriteTextFileQuietly(const std::vector<std::string>& lines, const std::string& rawPath) {
    std::string path = rawPath;
    // Writing through a symbolic link replaces the file it points to, not the link.
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        auto target = std::filesystem::weakly_canonical(path, ec);
        if (!ec) path = target.string();
    }
    const std::string folder = FolderOf(path);

    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode)) return kErrAccessDenied;
        if (int err = WritableCheck(path)) return FileErrorFromErrno(err, IoDirection::Write, path);
        if (!S_ISREG(old.st_mode)) return WriteInPlace(lines, path);
    } else if (errno != ENOENT) {
        return FileErrorFromErrno(errno, IoDirection::Write, path);
    }
    struct stat folderStat {};
    if (::stat(folder.c_str(), &folderStat) != 0) return FileErrorFromErrno(errno, IoDirection::Write, path);
    if (!S_ISDIR(folderStat.st_mode)) return kErrPathNotFound;
    if (int err = WritableCheck(folder)) return FileErrorFromErrno(err, IoDirection::Write, path);

    std::string temp = JoinPath(folder, "." + std::filesystem::path(path).filename().string() + ".XXXXXX");
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return FileErrorFromErrno(errno, IoDirection::Write, path);

    int code = 0;
    mode_t mode = 0666;
    if (exists) {
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    (void)::fchmod(fd, mode);
    if (exists) {
        // Keep the owner of the old file where the system lets us (only the superuser may change it).
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            (void)::fchown(fd, old.st_uid, old.st_gid);
    }
    for (const auto& line : lines) {
        if (!WriteAll(fd, line)) {
            code = FileErrorFromErrno(errno, IoDirection::Write, path);
            break;
        }
    }
    if (code == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        code = FileErrorFromErrno(errno, IoDirection::Write, path);
    }
    if (::close(fd) != 0 && code == 0) code = FileErrorFromErrno(errno, IoDirection::Write, path);
    if (code == 0 && ::rename(temp.c_str(), path.c_str()) != 0) {
        code = FileErrorFromErrno(errno, IoDirection::Write, path);
    }
    if (code != 0) ::unlink(temp.c_str());
    return code;
}

bool WriteTextFile(const std::vector<std::string>& lines, const std::string& path, Host& host,
                   const LangTexts& texts) {
    int code = WriteTextFileQuietly(lines, path);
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
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

TextFileContent ReadTextFile(const std::string& path) {
    TextFileContent result;
    // Non-blocking open, so that a pipe without a writer cannot stall the program.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.exists = true;
        result.error = FileErrorFromErrno(errno, IoDirection::Read, path);
        return result;
    }
    result.exists = true;
    // Only plain files are the program's files: a folder, device or pipe is refused (a device such as
    // /dev/zero would never end).
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.error = kErrAccessDenied;
        return result;
    }
    std::string data;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = FileErrorFromErrno(errno, IoDirection::Read, path);
            break;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (result.error != 0) {
        // Keep only the lines that were read completely.
        size_t end = data.find_last_of("\r\n");
        data.resize(end == std::string::npos ? 0 : end + 1);
    }
    result.lines = SplitLines(data);
    return result;
}

} // namespace zorvik
