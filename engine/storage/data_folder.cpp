#include "engine/storage/data_folder.h"

#include "engine/base/service_slot.h"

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

// The settings store may write during static destruction: the slot's
// fallback outlives it.
constinit ServiceSlot<DataFolder, NoDataFolder> installedFolder;

}  // namespace

DataFolder& dataFolder() {
    return installedFolder.get();
}

DataFolder* installDataFolder(DataFolder* folder) {
    return installedFolder.install(folder);
}

}  // namespace zen
