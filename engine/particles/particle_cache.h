#pragma once
// Particle description files, each read once. The game makes several systems
// from one file (a pool of score sparks), and every one of them shares the
// parsed description and its embedded texture.
//
// A missing or unreadable file logs one line naming it, once per path, and
// gives no asset. Frame thread only.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/texture.h"
#include "engine/particles/particle_description.h"

namespace zen {

struct ParticleAsset {
    std::shared_ptr<const ParticleDescription> description;
    // The image of textureImageData (its bytes are dropped from the
    // description once decoded), or null: then the texture comes from
    // textureFileName through the texture cache.
    Ref<Texture> embeddedTexture;
    // Where textureFileName resolves: next to the description file, or as
    // written when only that exists.
    std::string texturePath;
};

class ParticleCache {
public:
    static ParticleCache& instance();

    // Null for a missing or bad file.
    const ParticleAsset* asset(const std::string& path);
    std::size_t cachedCount() const { return assets_.size(); }
    // Forgets every file, also the ones that failed (they are logged again).
    void clear() { assets_.clear(); }

private:
    std::unordered_map<std::string, std::unique_ptr<ParticleAsset>> assets_;  // null entry: failed
};

}  // namespace zen
