// Runs part of a test in a child process: for limits that must not touch the test program itself
// (a file size limit), and for what needs an ordinary user's rights when the tests run as the superuser
// (the child drops to "nobody", as setpriv --reuid/--regid --clear-groups does, before it runs).
//
// The body gives back what it saw as lines of text; the test compares them in the parent.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace zorvik::testing_support {

struct ChildResult {
    bool ran = false;               // the body ran to its end
    bool skip = false;              // the body could not run as asked (no ordinary user to drop to)
    std::string why;                // why it did not run or did not end
    std::vector<std::string> lines; // what the body returned
};

namespace child_detail {

inline void WriteAllTo(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0) return;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

inline void SendLines(int fd, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        const std::uint64_t size = line.size();
        WriteAllTo(fd, &size, sizeof size);
        WriteAllTo(fd, line.data(), line.size());
    }
}

inline std::vector<std::string> ReceiveLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at + sizeof(std::uint64_t) <= bytes.size()) {
        std::uint64_t size = 0;
        std::memcpy(&size, bytes.data() + at, sizeof size);
        at += sizeof size;
        if (at + size > bytes.size()) break;
        lines.push_back(bytes.substr(at, size));
        at += size;
    }
    return lines;
}

constexpr int kCannotDrop = 77;

} // namespace child_detail

// Whether a child would drop from the superuser to an ordinary user.
inline bool RunningAsSuperuser() {
    return ::geteuid() == 0;
}

// Runs body in a child. With asOrdinaryUser, a superuser's child first becomes "nobody"; `folder` (the
// test's temporary folder) is handed to that user beforehand so that the body can work in it.
inline ChildResult RunInChild(const std::function<std::vector<std::string>()>& body,
                              bool asOrdinaryUser = false, const std::string& folder = {}) {
    ChildResult result;
    uid_t uid = 0;
    gid_t gid = 0;
    const bool drop = asOrdinaryUser && RunningAsSuperuser();
    if (drop) {
        const passwd* user = ::getpwnam("nobody");
        if (!user) {
            result.why = "running as the superuser and there is no user \"nobody\" to drop to";
            result.skip = true;
            return result;
        }
        uid = user->pw_uid;
        gid = user->pw_gid;
        if (!folder.empty() && ::chown(folder.c_str(), uid, gid) != 0) {
            result.why = "cannot hand the test folder to \"nobody\"";
            result.skip = true;
            return result;
        }
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        result.why = "no pipe";
        return result;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        result.why = "no child process";
        return result;
    }
    if (pid == 0) {
        ::close(pipeFds[0]);
        if (drop && (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
                     ::setresuid(uid, uid, uid) != 0 || ::geteuid() != uid)) {
            ::_exit(child_detail::kCannotDrop);
        }
        int status = 0;
        try {
            child_detail::SendLines(pipeFds[1], body());
        } catch (const std::exception& e) {
            child_detail::SendLines(pipeFds[1], {std::string("exception: ") + e.what()});
            status = 3;
        }
        ::close(pipeFds[1]);
        ::_exit(status);
    }
    ::close(pipeFds[1]);
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.lines = child_detail::ReceiveLines(bytes);
    if (WIFEXITED(status) && WEXITSTATUS(status) == child_detail::kCannotDrop) {
        result.why = "running as the superuser and cannot drop to \"nobody\"";
        result.skip = true;
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result.why = "the child process failed (status " + std::to_string(status) + ")";
        for (const auto& line : result.lines)
            result.why += "\n" + line;
    } else {
        result.ran = true;
    }
    return result;
}

} // namespace zorvik::testing_support
