#include "engine/storage/data_folder.h"

#include <utility>

namespace zen {
namespace {

class NoDataFolder final : public DataFolder {
public:
    std::string defaultPath() override { return {}; }
    Result<void> create(const std::string& path) override { return refuse(path); }
    Result<std::string> read(const std::string&) override { return fail("not found", ErrorKind::NotFound); }
    Result<void> writeDurably(const std::string& path, std::string_view) override { return refuse(path); }
    void discardUnfinishedWrite(const std::string&) override {}
    Result<std::string> moveAside(const std::string& path, std::string_view) override { return refuse(path); }

private:
    static Error refuse(const std::string& path) {
        return fail("no data folder on this host for \"" + path + "\"");
    }
};

DataFolder*& installed() {
    static DataFolder* folder = nullptr;
    return folder;
}

}  // namespace

DataFolder& dataFolder() {
    // Never destroyed: the settings store writes during static destruction.
    static auto* none = new NoDataFolder;
    DataFolder* folder = installed();
    return folder ? *folder : *none;
}

DataFolder* installDataFolder(DataFolder* folder) {
    return std::exchange(installed(), folder);
}

}  // namespace zen
