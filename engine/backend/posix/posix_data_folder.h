#pragma once
// The player's data folder on a POSIX system: the XDG folder named after the
// program (data_dir.h) and durable writes by write, fsync, rename and a
// folder fsync (durable_file.h).

#include <string>

#include "engine/storage/data_folder.h"

namespace zen {

class PosixDataFolder final : public DataFolder {
public:
    // `app`: the folder's name under the XDG data home.
    explicit PosixDataFolder(std::string app) : app_(std::move(app)) {}

    std::string defaultPath() override;
    Result<void> create(const std::string& path) override;
    Result<std::string> read(const std::string& path) override;
    Result<void> writeDurably(const std::string& path, std::string_view data) override;
    void discardUnfinishedWrite(const std::string& path) override;
    Result<std::string> moveAside(const std::string& path, std::string_view suffix) override;

private:
    std::string app_;
};

}  // namespace zen
