#include "engine/backend/posix/posix_data_folder.h"

#include <cstdio>

#include "engine/backend/posix/data_dir.h"
#include "engine/backend/posix/durable_file.h"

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
    std::remove(temporaryPathFor(path).c_str());
}

Result<std::string> PosixDataFolder::moveAside(const std::string& path, std::string_view suffix) {
    return zen::moveAside(path, suffix);
}

}  // namespace zen
