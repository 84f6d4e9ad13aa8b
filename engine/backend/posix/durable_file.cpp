#include "engine/backend/posix/durable_file.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zen {
namespace {

std::string describe(int err) {
    return std::generic_category().message(err);
}

Error failure(std::string what, int err) {
    return fail(std::move(what) + ": " + describe(err));
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool fsyncRetrying(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// Without this the rename itself may be lost in a power cut even though the
// file's data was synced.
Result<void> syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failure("cannot open folder \"" + folder + "\"", errno);
    // Some file systems cannot sync a folder; their renames are durable anyway.
    const bool ok = fsyncRetrying(fd) || errno == EINVAL || errno == ENOTSUP;
    const int err = errno;
    ::close(fd);
    if (!ok) return failure("fsync of folder \"" + folder + "\" failed", err);
    return {};
}

}  // namespace

Result<std::string> linkTarget(const std::string& path) {
    std::string at = path;
    // As many links as the system itself follows in one path.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::string target(4096, '\0');
        const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
        if (n < 0) return failure("cannot read the link \"" + at + "\"", errno);
        if (static_cast<std::size_t>(n) >= target.size())
            return failure("cannot read the link \"" + at + "\"", ENAMETOOLONG);
        target.resize(static_cast<std::size_t>(n));
        at = target.front() == '/' ? target : folderOf(at) + "/" + target;
    }
    return failure("cannot follow \"" + path + "\"", ELOOP);
}

std::string temporaryPathFor(const std::string& path) {
    return path + ".tmp";
}

Result<std::string> readWholeFile(const std::string& path) {
    // Non-blocking so that a FIFO in the file's place cannot hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return fail("not found", ErrorKind::NotFound);
        return failure("cannot open", errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return failure("cannot stat", err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file", ErrorKind::NotAFile);
    }
    std::string out;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return failure("read failed", err);
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

Result<void> writeFileDurably(const std::string& link, std::string_view data) {
    // A link is written through: the file it leads to is replaced, the link
    // stays.
    const Result<std::string> target = linkTarget(link);
    if (!target) return fail(target.error());
    const std::string& path = *target;
    const std::string tmp = temporaryPathFor(path);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return failure("cannot create \"" + tmp + "\"", errno);
    auto abandon = [&](const char* step, int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return failure(std::string(step) + " \"" + tmp + "\" failed", err);
    };
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("write to", errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (!fsyncRetrying(fd)) return abandon("fsync of", errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return failure("close of \"" + tmp + "\" failed", err);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        return failure("rename to \"" + path + "\" failed", err);
    }
    return syncFolder(folderOf(path));
}

Result<std::string> moveAside(const std::string& path, std::string_view suffix) {
    // Not atomic against another process picking the same number at the same
    // moment; the store has one writer per file.
    for (unsigned n = 1;; ++n) {
        std::string candidate = path;
        candidate.append(suffix);
        candidate += std::to_string(n);
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) == 0) continue;
        if (errno != ENOENT) return failure("cannot check \"" + candidate + "\"", errno);
        if (::rename(path.c_str(), candidate.c_str()) != 0)
            return failure("rename to \"" + candidate + "\" failed", errno);
        // The file is aside either way; a lost rename only brings it back.
        (void)syncFolder(folderOf(path));
        return candidate;
    }
}

}  // namespace zen
