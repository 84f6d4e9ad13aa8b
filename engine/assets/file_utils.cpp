/*
 * Resolves asset names against one process-wide root folder and reads whole files from there.
 * setResourceRoot leaves the root either empty or ending in a slash, and fullPathFor relies on
 * that when it joins root and name by plain appending. resourceExists and readFile resolve their
 * argument through fullPathFor, and readTextFile is readFile with the bytes copied into a string.
 * The path helpers at the end work on the text alone and never touch the disk.
 */
#include "engine/assets/file_utils.h"

#include <sys/stat.h>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace zen {
namespace {

// root is read and written under mutex and handed out by copy, so no caller keeps a reference into
// it after the lock is gone.
struct RootState {
    std::mutex mutex;
    std::string root;
};

RootState& rootState() {
    static RootState s;
    return s;
}

}  // namespace

void setResourceRoot(std::string dir) {
    // Absolute from here on: a resolved path (a cache's key) resolves to
    // itself, and a later change of directory moves nothing.
    if (!dir.empty() && !isAbsolutePath(dir)) {
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
        // If the current directory cannot be had, the relative path is kept as given. Normalising
        // is textual: "/app/./x/../res" becomes "/app/res", with symbolic links left unresolved.
        if (!ec) dir = absolute.lexically_normal().string();
    }
    // An empty root must stay empty: a lone slash would turn relative names into paths from the
    // top of the filesystem.
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    std::lock_guard lock(rootState().mutex);
    rootState().root = std::move(dir);
}

std::string resourceRoot() {
    std::lock_guard lock(rootState().mutex);
    return rootState().root;
}

bool isAbsolutePath(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

std::string fullPathFor(std::string_view path) {
    if (isAbsolutePath(path)) return std::string(path);
    std::string full = resourceRoot();
    full.append(path);
    return full;
}

bool resourceExists(std::string_view path) {
    struct stat st {};
    return ::stat(fullPathFor(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<std::uint8_t>> readFile(std::string_view path, FileError* error,
                                                  std::size_t maxBytes) {
    FileError ignored = FileError::None;
    FileError& err = error ? *error : ignored;
    err = FileError::None;

    const std::string full = fullPathFor(path);
    struct stat st {};
    // Folders, pipes and devices are turned down before fopen, which could block on a pipe.
    if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        err = FileError::NotFound;
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        err = FileError::TooLarge;
        return std::nullopt;
    }
    std::FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) {
        err = FileError::ReadFailed;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    // The size from stat is a hint only: the file may change under us, so
    // read to the end and enforce the bound on what actually arrives.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[16384];
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
        // Zero means end of file or an error; ferror below tells them apart.
        if (n == 0) break;
        // Tested before the insert, so bytes never holds more than maxBytes; a file of exactly
        // maxBytes passes.
        if (bytes.size() + n > maxBytes) {
            std::fclose(f);
            err = FileError::TooLarge;
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        err = FileError::ReadFailed;
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> readTextFile(std::string_view path, FileError* error, std::size_t maxBytes) {
    auto bytes = readFile(path, error, maxBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

const char* describe(FileError error) {
    switch (error) {
        case FileError::None:
            return "ok";
        case FileError::NotFound:
            return "not found";
        case FileError::TooLarge:
            return "too large";
        case FileError::ReadFailed:
            return "unreadable";
    }
    return "unreadable";
}

std::string directoryOf(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    return std::string(path.substr(0, slash + 1));
}

std::string siblingPath(std::string_view base, std::string_view name) {
    if (isAbsolutePath(name)) return std::string(name);
    return directoryOf(base) + std::string(name);
}

std::string replaceExtension(std::string_view path, std::string_view newExtension) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    std::string out(path);
    // A dot counts only after the last slash: with ".png", "a/b.fnt" becomes "a/b.png", but
    // "a.b/c" becomes "a.b/c.png".
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) out.resize(dot);
    out.append(newExtension);
    return out;
}

}  // namespace zen
