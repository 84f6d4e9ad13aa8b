#include "engine/assets/asset_files.h"

#include "engine/base/service_slot.h"

namespace zen {
namespace {

class NoFiles final : public AssetFiles {
public:
    Result<std::vector<std::uint8_t>> read(const std::string&, std::size_t) override {
        return fail("not found", ErrorKind::NotFound);
    }
    bool exists(const std::string&) override { return false; }
    std::string absolute(const std::string& path) override { return path; }
};

constinit ServiceSlot<AssetFiles, NoFiles> installedFiles;

}  // namespace

AssetFiles& assetFiles() {
    return installedFiles.get();
}

AssetFiles* installAssetFiles(AssetFiles* files) {
    return installedFiles.install(files);
}

}  // namespace zen
