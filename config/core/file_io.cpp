#include "config/core/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <utility>

#include "config/core/file_errors.h"

namespace zorvik {

namespace {

// Pieces of a replacement smaller than this are gathered before they are written.
constexpr std::size_t kWriteBufferBytes = std::size_t{64} << 10;
// A chain of symbolic links longer than this is taken as a loop.
constexpr int kMaxLinkHops = 40;
// The longest file name most file systems take.
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::string_view kTemporaryMark = ".zorvik-";
constexpr std::size_t kTemporaryRandomChars = 6;

int ReadError(int err, const std::string& path) {
    return FileErrorFromErrno(err, IoDirection::Read, path);
}
int WriteError(int err, const std::string& path) {
    return FileErrorFromErrno(err, IoDirection::Write, path);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file or folder without any write permission bit counts as read-only, also for the superuser (as the
// read-only attribute does on Windows).
int WritableCheck(const std::string& path) {
    if (::access(path.c_str(), W_OK) != 0) return errno;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    return 0;
}

// The file a path names once symbolic links in its last part are followed; a link to nothing names the
// file it would point to. 0 or the errno of the failure.
int FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode)) return 0;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0) return errno;
        if (static_cast<std::size_t>(n) >= link.size()) return ENAMETOOLONG;
        link.resize(static_cast<std::size_t>(n));
        if (link.empty()) return ENOENT;
        if (link.front() != '/') link.insert(0, FolderOf(target) + '/');
        target = std::move(link);
    }
    return ELOOP;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A lock on a whole file held by an open file (not by the process), so that another save, also one of
// the same process, sees that the file is in use.
bool LockWhole(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
#ifdef F_OFD_SETLK
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
#else
    return ::fcntl(fd, F_SETLK, &lock) == 0;
#endif
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary files of earlier saves of `name` in `folder` whose save is over (it was killed):
// files of ours, by their name and owner, that no save holds locked.
void RemoveLeftovers(const std::string& folder, const std::string& name) {
    const std::string prefix = TemporaryFilePrefix(name);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName(entry->d_name);
        if (entryName.size() != prefix.size() + kTemporaryRandomChars ||
            entryName.substr(0, prefix.size()) != prefix)
            continue;
        const std::string path = folder + "/" + std::string(entryName);
        const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            LockWhole(fd) && ::lstat(path.c_str(), &named) == 0 && SameFile(opened, named)) {
            ::unlink(path.c_str());
        }
        ::close(fd);
    }
    ::closedir(dir);
}

std::string RandomChars() {
    static constexpr std::string_view kChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string out;
    for (std::size_t k = 0; k < kTemporaryRandomChars; ++k)
        out += kChars[random() % kChars.size()];
    return out;
}

} // namespace

std::string TemporaryFilePrefix(std::string_view fileName) {
    const std::size_t room = kMaxNameBytes - 1 - kTemporaryMark.size() - kTemporaryRandomChars;
    std::string prefix = ".";
    prefix += fileName.substr(0, room);
    prefix += kTemporaryMark;
    return prefix;
}

// ---- Reading ----

InputFile::InputFile(const std::string& path) : path_(path) {
    // The kind is looked at before the file is opened: opening a device may do something of its own.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        missing_ = errno == ENOENT || errno == ENOTDIR;
        error_ = ReadError(errno, path);
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        error_ = kErrAccessDenied;
        return;
    }
    // Not blocking, in case the path was replaced by a pipe meanwhile; looked at once more when open.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        missing_ = errno == ENOENT;
        error_ = ReadError(errno, path);
        return;
    }
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        error_ = kErrAccessDenied;
        return;
    }
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    size_ = static_cast<std::size_t>(st.st_size);
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
    if (fd_ < 0 || error_ != 0 || size == 0) return 0;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        error_ = ReadError(errno, path_);
        return 0;
    }
}

std::size_t InputFile::ReadAt(char* buffer, std::size_t size, std::uint64_t offset) {
    if (fd_ < 0 || error_ != 0 || size == 0) return 0;
    for (;;) {
        const ssize_t n = ::pread(fd_, buffer, size, static_cast<off_t>(offset));
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINTR) continue;
        error_ = ReadError(errno, path_);
        return 0;
    }
}

bool InputFile::Rewind() {
    if (fd_ < 0 || error_ != 0) return false;
    if (::lseek(fd_, 0, SEEK_SET) == 0) return true;
    error_ = ReadError(errno, path_);
    return false;
}

FileBytes ReadFileBounded(const std::string& path, std::size_t maxBytes) {
    FileBytes result;
    InputFile file(path);
    if (file.Missing()) return result;
    result.exists = true;
    if (!file.IsOpen()) {
        result.error = file.Error();
        return result;
    }
    // A file larger than a file of its kind may be is not read at all.
    if (file.Size() > maxBytes) {
        result.error = kErrRead;
        return result;
    }
    result.bytes.resize(file.Size());
    std::size_t have = 0;
    for (;;) {
        if (have == result.bytes.size()) {
            if (have >= maxBytes) {
                // At the bound: one byte more means the file is larger than a file of its kind may be.
                char probe = 0;
                if (file.Read(&probe, 1) != 0) result.error = kErrRead;
                break;
            }
            result.bytes.resize(std::min(maxBytes, std::max<std::size_t>(have * 2, 4096)));
        }
        const std::size_t n = file.Read(result.bytes.data() + have, result.bytes.size() - have);
        if (n == 0) break;
        have += n;
    }
    result.bytes.resize(have);
    if (result.error == 0) result.error = file.Error();
    return result;
}

// ---- Writing ----

FileReplacement::FileReplacement(const std::string& path) {
    if (int err = FollowLinks(path, target_)) {
        error_ = WriteError(err, path);
        return;
    }
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        error_ = WriteError(errno, target_);
        return;
    }
    const std::string name = NameOf(target_);
    if (exists) {
        // Only a plain file is replaced: a folder, a pipe, a device or a socket is none of ours.
        if (!S_ISREG(old.st_mode)) {
            error_ = kErrAccessDenied;
            return;
        }
        if (int err = WritableCheck(target_)) {
            error_ = WriteError(err, target_);
            return;
        }
        device_ = old.st_dev;
        inode_ = old.st_ino;
    } else if (name.empty()) {
        error_ = kErrPathNotFound;
        return;
    }
    const std::string folder = FolderOf(target_);
    struct stat folderStat {};
    if (::stat(folder.c_str(), &folderStat) != 0) {
        error_ = WriteError(errno, target_);
        return;
    }
    if (!S_ISDIR(folderStat.st_mode)) {
        error_ = kErrPathNotFound;
        return;
    }
    if (int err = WritableCheck(folder)) {
        // A writable file in a folder that takes no new file is written in place.
        if (exists) {
            inPlace_ = true;
            return;
        }
        error_ = WriteError(err, target_);
        return;
    }

    RemoveLeftovers(folder, name);
    const std::string prefix = folder + "/" + TemporaryFilePrefix(name);
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        std::string candidate = prefix + RandomChars();
        // The usual mode of a new file (0666 less the umask) comes from the system.
        const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            if ((errno == EACCES || errno == EPERM) && exists) {
                inPlace_ = true;
                return;
            }
            error_ = WriteError(errno, target_);
            return;
        }
        // Locked at once; a cleaner of another save that removed it before the lock took: next name.
        struct stat made {};
        if (!LockWhole(fd) || ::fstat(fd, &made) != 0 || made.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        temporary_ = std::move(candidate);
    }
    if (fd_ < 0) {
        error_ = kErrAccessDenied;
        return;
    }
    if (exists) {
        (void)::fchmod(fd_, old.st_mode & 07777);
        // Keep the owner of the old file where the system lets us (only the superuser may change it).
        // Where it may not, the new file keeps ours.
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
            ::fchown(fd_, old.st_uid, old.st_gid) != 0) {
        }
    }
}

FileReplacement::~FileReplacement() {
    if (!done_) Discard();
}

void FileReplacement::Discard() {
    if (fd_ >= 0) {
        if (!temporary_.empty()) ::unlink(temporary_.c_str());
        ::close(fd_);
        fd_ = -1;
    }
    pending_.clear();
    done_ = true;
}

bool FileReplacement::Flush() {
    if (pending_.empty()) return true;
    if (!WriteAll(fd_, pending_)) {
        error_ = WriteError(errno, target_);
        return false;
    }
    pending_.clear();
    return true;
}

bool FileReplacement::Write(std::string_view piece) {
    if (error_ != 0 || done_) return false;
    if (inPlace_ || pending_.size() + piece.size() < kWriteBufferBytes) {
        pending_.append(piece);
        return true;
    }
    if (!Flush()) return false;
    if (piece.size() < kWriteBufferBytes) {
        pending_.append(piece);
        return true;
    }
    if (!WriteAll(fd_, piece)) {
        error_ = WriteError(errno, target_);
        return false;
    }
    return true;
}

int FileReplacement::WriteInPlace() {
    // The whole new content is in memory; a failure before the first byte is written leaves the file
    // as it was.
    const int fd = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return WriteError(errno, target_);
    int code = 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != device_ || st.st_ino != inode_) {
        code = kErrAccessDenied;
    }
    if (code == 0) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        // Room for a longer content is taken first, so that a full disk refuses before anything changed.
        const auto size = static_cast<off_t>(pending_.size());
        if (size > st.st_size) {
            const int err = ::posix_fallocate(fd, 0, size);
            if (err != 0 && err != EINVAL && err != EOPNOTSUPP && err != ENOSYS)
                code = WriteError(err, target_);
        }
    }
    if (code == 0 && !WriteAll(fd, pending_)) code = WriteError(errno, target_);
    if (code == 0 && ::ftruncate(fd, static_cast<off_t>(pending_.size())) != 0)
        code = WriteError(errno, target_);
    if (code == 0 && ::fsync(fd) != 0 && errno != EINVAL) code = WriteError(errno, target_);
    if (::close(fd) != 0 && code == 0) code = WriteError(errno, target_);
    return code;
}

int FileReplacement::Commit() {
    if (error_ != 0 || done_) {
        Discard();
        return error_ != 0 ? error_ : kErrNotOpenForOutput;
    }
    if (inPlace_) {
        error_ = WriteInPlace();
        Discard();
        return error_;
    }
    if (Flush() && ::fsync(fd_) != 0 && errno != EINVAL) error_ = WriteError(errno, target_);
    // The temporary stays locked until it has its new name, so that no other save takes it for a leftover.
    if (error_ == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0)
        error_ = WriteError(errno, target_);
    if (error_ != 0) {
        Discard();
        return error_;
    }
    // The new name itself is flushed too, as far as the system allows.
    const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    ::close(fd_);
    fd_ = -1;
    done_ = true;
    return 0;
}

int WriteFileAtomically(const std::string& path, std::string_view content) {
    FileReplacement replacement(path);
    replacement.Write(content);
    return replacement.Commit();
}

bool SaveFileReporting(const std::string& path, std::string_view content, Host& host) {
    const int code = WriteFileAtomically(path, content);
    if (code != 0) ShowFileError(code, host);
    return code == 0;
}

} // namespace zorvik
