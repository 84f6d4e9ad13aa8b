#pragma once
// Where asset files come from. The host reads them: from the file system on
// the desktop, from the app's package on a phone, from the page's packaged
// files in a browser. The engine asks by full path (the resource root
// already applied, file_utils.h).
//
// Called from the frame thread and from background work (the texture
// cache's decodes): an implementation is thread-safe.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace zen {

class AssetFiles {
public:
    virtual ~AssetFiles() = default;
    // The whole file, of at most maxBytes. Fails with "not found" (kind
    // NotFound: no regular file there), "too large" or "unreadable".
    virtual Result<std::vector<std::uint8_t>> read(const std::string& path, std::size_t maxBytes) = 0;
    // True when a regular file is there.
    virtual bool exists(const std::string& path) = 0;
    // A relative folder taken from where the program runs, where that means
    // something; an absolute one, or one the host cannot place, as it is.
    virtual std::string absolute(const std::string& path) = 0;
};

// The installed files. Never null: until a host installs its own, no file
// is found.
AssetFiles& assetFiles();
// The installer keeps ownership. Returns the files installed before (null
// for the default).
AssetFiles* installAssetFiles(AssetFiles* files);

}  // namespace zen
