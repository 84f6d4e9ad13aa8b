#include "engine/assets/asset_files.h"

#include <atomic>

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

// Atomic: background decodes read it while a test may install another.
std::atomic<AssetFiles*>& installed() {
    static std::atomic<AssetFiles*> files{nullptr};
    return files;
}

}  // namespace

AssetFiles& assetFiles() {
    // Never destroyed: a decode may still ask during static destruction.
    static auto* none = new NoFiles;
    AssetFiles* files = installed().load();
    return files ? *files : *none;
}

AssetFiles* installAssetFiles(AssetFiles* files) {
    return installed().exchange(files);
}

}  // namespace zen
