#include "engine/backend/posix/posix_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

namespace zen {
namespace {

Error notFound() {
    return fail("not found", ErrorKind::NotFound);
}

}  // namespace

Result<std::vector<std::uint8_t>> PosixFiles::read(const std::string& path, std::size_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return notFound();
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) return fail("too large");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail("unreadable");
    std::vector<std::uint8_t> bytes;
    // The size from stat is a hint only: the file may change under us, so
    // read to the end and enforce the bound on what actually arrives.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[16384];
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
        if (n == 0) break;
        if (bytes.size() + n > maxBytes) {
            std::fclose(f);
            return fail("too large");
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return fail("unreadable");
    return bytes;
}

bool PosixFiles::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string PosixFiles::absolute(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

}  // namespace zen
