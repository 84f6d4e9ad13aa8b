#pragma once
// Asset files straight from the file system (also the browser's, which
// emscripten offers through the same calls).

#include "engine/assets/asset_files.h"

namespace zen {

class PosixFiles final : public AssetFiles {
public:
    Result<std::vector<std::uint8_t>> read(const std::string& path, std::size_t maxBytes) override;
    bool exists(const std::string& path) override;
    // From the working folder, normalised.
    std::string absolute(const std::string& path) override;
};

}  // namespace zen
