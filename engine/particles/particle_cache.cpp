#include "engine/particles/particle_cache.h"

#include "engine/assets/file_utils.h"
#include "engine/assets/image_decoder.h"
#include "engine/base/log.h"

namespace zen {
namespace {

std::unique_ptr<ParticleAsset> load(const std::string& path) {
    const Result<std::string> text = readTextFile(path);
    if (!text) {
        if (text.errorKind() == ErrorKind::NotFound)
            log("missing particle file \"%s\"", path.c_str());
        else
            log("missing particle file \"%s\" (%s)", path.c_str(), text.error().c_str());
        return nullptr;
    }
    Result<ParticleDescriptionRead> read = parseParticleDescription(*text);
    if (!read) {
        log("bad particle file \"%s\" (%s)", path.c_str(), read.error().c_str());
        return nullptr;
    }
    for (const std::string& warning : read->warnings)
        log("particle file \"%s\": %s", path.c_str(), warning.c_str());

    auto asset = std::make_unique<ParticleAsset>();
    ParticleDescription& d = read->description;
    if (!d.textureImageData.empty()) {
        Result<DecodedImage> image = decodeImage(d.textureImageData);
        if (image)
            asset->embeddedTexture = Texture::create(path + "#textureImageData", image->width, image->height,
                                                     std::move(image->rgba));
        else
            log("particle file \"%s\": textureImageData is not an image (%s); using textureFileName",
                path.c_str(), image.error().c_str());
        d.textureImageData = {};
    }
    if (!asset->embeddedTexture && !d.textureFileName.empty()) {
        asset->texturePath = siblingPath(path, d.textureFileName);
        // Some files name the texture from the resource root rather than
        // from their own folder.
        if (!resourceExists(asset->texturePath) && resourceExists(d.textureFileName))
            asset->texturePath = d.textureFileName;
    }
    if (!asset->embeddedTexture && asset->texturePath.empty())
        log("particle file \"%s\": no texture; particles are drawn as plain squares", path.c_str());
    asset->description = std::make_shared<const ParticleDescription>(std::move(d));
    return asset;
}

}  // namespace

ParticleCache& ParticleCache::instance() {
    static ParticleCache cache;
    return cache;
}

// The map owns the asset through a unique_ptr, so the returned pointer survives later insertions
// but not clear().
const ParticleAsset* ParticleCache::asset(const std::string& path) {
    const std::string key = fullPathFor(path);
    auto it = assets_.find(key);
    if (it == assets_.end()) it = assets_.emplace(key, load(path)).first;
    return it->second.get();
}

}  // namespace zen
