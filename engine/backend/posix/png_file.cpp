#include "engine/backend/posix/png_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/png_writer.h"

namespace zen {

bool writePng(const std::string& path, const PixelBuffer& image) {
    const std::vector<std::uint8_t> bytes = encodePng(image);
    if (bytes.empty()) {
        log("cannot encode a %dx%d image as PNG", image.width, image.height);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        log("cannot write screenshot \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed) {
        log("cannot write screenshot \"%s\": write failed", path.c_str());
        return false;
    }
    return true;
}

}  // namespace zen
