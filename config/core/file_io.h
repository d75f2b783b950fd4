// The one way the program reads and writes its files (calculations, the settings, language files, data
// files and whatever else it saves).
//
// Only plain files are read or written. A pipe, a device, a socket or a folder is refused at once with a
// file error, before anything could block or run without end: the kind of a path is looked at before it
// is opened, it is opened without blocking, and what was opened is looked at again.
//
// Writing replaces a file whole: the new content goes to a temporary file beside it, is flushed to the
// disk and renamed over the old file, so a failure or a crash leaves the old file as it was. A symbolic
// link is followed (the file it names is replaced, the link stays); the old file's mode (and, where the
// system allows it, its owner) stays. When the folder cannot take a temporary file but the file itself
// may be written, the complete new content is written into the file in place. A temporary file left by
// a save that was killed is removed by the next save of the same file.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zorvik {

class Host;

// Bounds on what is read of a file of each kind; what lies beyond is a read error.
inline constexpr std::size_t kSmallFileBytes = std::size_t{1} << 20; // the settings, a language file, lists
inline constexpr std::size_t kCalcFileBytes = std::size_t{64} << 20; // a calculation
// Data files are read piece by piece, this many bytes at a time, however large they are.
inline constexpr std::size_t kDataFilePieceBytes = std::size_t{1} << 20;

// A plain file opened for reading.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // There is no such file (nor a folder for it): the path names nothing.
    bool Missing() const { return missing_; }
    // 0, or the file error code of the first failure (opening, reading).
    int Error() const { return error_; }
    // The file's size when it was opened.
    std::size_t Size() const { return size_; }

    // Reads up to `size` bytes; 0 at the end of the file or after a failure (see Error()).
    std::size_t Read(char* buffer, std::size_t size);
    // Back to the start, for reading the file once more.
    bool Rewind();
    // Reads up to `size` bytes from `offset` on, without moving the place Read reads from; 0 at the end of
    // the file or after a failure (see Error()).
    std::size_t ReadAt(char* buffer, std::size_t size, std::uint64_t offset);

private:
    std::string path_;
    int fd_ = -1;
    int error_ = 0;
    bool missing_ = false;
    std::size_t size_ = 0;
};

// A whole file, read up to a bound: a file larger than the bound is not read (kErrRead); one that grows
// beyond it while it is read gives what was read up to the bound, and kErrRead.
struct FileBytes {
    bool exists = false; // false: there is no such file (no error is reported for it)
    int error = 0;       // 0, or the code of the first failure
    std::string bytes;   // what was read (at most the bound)
};
FileBytes ReadFileBounded(const std::string& path, std::size_t maxBytes);

// The new content of a file, given piece by piece and put in the file's place by Commit. Nothing of the
// old file changes before Commit; a replacement that is dropped without Commit leaves no trace.
class FileReplacement {
public:
    explicit FileReplacement(const std::string& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // 0, or the code of the first failure (then Write and Commit do nothing).
    int Error() const { return error_; }
    // Appends a piece of the new content; false after a failure.
    bool Write(std::string_view piece);
    // Puts the new content in place; 0 or the code of the failure.
    int Commit();

private:
    bool Flush();
    int WriteInPlace();
    void Discard();

    std::string target_;    // the file to replace (a link followed)
    std::string temporary_; // empty when writing in place
    std::string pending_;   // written but not yet handed to the system; the whole content when in place
    int fd_ = -1;
    int error_ = 0;
    bool inPlace_ = false;
    bool done_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// Writes `content` as the new content of `path` (see FileReplacement). Returns 0 or the file error code.
int WriteFileAtomically(const std::string& path, std::string_view content);

// The same, and a failure is reported once through ShowFileError; nothing is shown on success. Returns
// whether the file was written.
bool SaveFileReporting(const std::string& path, std::string_view content, Host& host);

// The temporary files a save of `fileName` makes beside it start with this ("." + name + ".zorvik-").
std::string TemporaryFilePrefix(std::string_view fileName);

} // namespace zorvik
