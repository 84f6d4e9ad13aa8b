#include "engine/backend/posix/posix_data_folder.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/backend/posix/data_dir.h"
#include "engine/backend/posix/durable_file.h"
#include "engine/base/log.h"

namespace zen {

std::string PosixDataFolder::defaultPath() {
    return defaultDataDir(app_);
}

Result<void> PosixDataFolder::create(const std::string& path) {
    return ensureDirectory(path);
}

Result<std::string> PosixDataFolder::read(const std::string& path) {
    return readWholeFile(path);
}

Result<void> PosixDataFolder::writeDurably(const std::string& path, std::string_view data) {
    return writeFileDurably(path, data);
}

void PosixDataFolder::discardUnfinishedWrite(const std::string& path) {
    const Result<std::string> target = linkTarget(path);
    const std::string tmp = temporaryPathFor(target ? *target : path);
    if (::unlink(tmp.c_str()) == 0 || errno == ENOENT) return;
    // A folder in its place would make every write fail: it is no leftover
    // of ours, so it is kept, but moved aside as a damaged file would be.
    struct stat st {};
    if (::lstat(tmp.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    if (const Result<std::string> aside = zen::moveAside(tmp, ".corrupt-"))
        log("\"%s\" is a folder in the way of saving \"%s\"; moved it to \"%s\"", tmp.c_str(), path.c_str(),
            aside->c_str());
    else
        log("\"%s\" is a folder in the way of saving \"%s\" and could not be moved aside (%s)", tmp.c_str(),
            path.c_str(), aside.error().c_str());
}

Result<std::string> PosixDataFolder::moveAside(const std::string& path, std::string_view suffix) {
    return zen::moveAside(path, suffix);
}

}  // namespace zen
