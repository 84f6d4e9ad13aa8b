#include "engine/assets/file_utils.h"

#include <mutex>

#include "engine/assets/asset_files.h"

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
    if (!dir.empty() && !isAbsolutePath(dir)) dir = assetFiles().absolute(dir);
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
    return assetFiles().exists(fullPathFor(path));
}

Result<std::vector<std::uint8_t>> readFile(std::string_view path, std::size_t maxBytes) {
    return assetFiles().read(fullPathFor(path), maxBytes);
}

Result<std::string> readTextFile(std::string_view path, std::size_t maxBytes) {
    Result<std::vector<std::uint8_t>> bytes = readFile(path, maxBytes);
    if (!bytes) return fail(bytes.error(), bytes.errorKind());
    return std::string(bytes->begin(), bytes->end());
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
