/*
 * Wraps the engine's PNG encoders so that an empty result becomes an exception, and writes bytes
 * or text to disk. Both encoders pass their result through one check, and both writers end in the
 * byte version.
 */
#include "tools/assetgen/output_file.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/render/png_writer.h"

namespace assetgen {
namespace {

// The engine's encoders are taken to signal failure by an empty vector, which would otherwise end
// up as an empty file.
std::vector<std::uint8_t> checked(std::vector<std::uint8_t> png, int width, int height) {
    if (png.empty())
        throw std::runtime_error("cannot encode a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " PNG");
    return png;
}

}  // namespace

std::vector<std::uint8_t> encodePngRgba(int width, int height, const std::vector<std::uint8_t>& rgba) {
    return checked(zen::encodePngRgba(width, height, rgba), width, height);
}

std::vector<std::uint8_t> encodePngIndexed(int width, int height, const std::vector<std::uint8_t>& indices,
                                           const std::vector<std::array<std::uint8_t, 4>>& palette) {
    return checked(zen::encodePngIndexed(width, height, indices, palette), width, height);
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path p(path);
    // A bare file name has no parent, and there is then no folder to create.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open is caught here too, since writing to an unopened stream leaves it failed.
    if (!f) throw std::runtime_error("cannot write " + path);
}

void writeFile(const std::string& path, const std::string& text) {
    // Going through the binary writer keeps line endings the same on every platform.
    writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace assetgen
