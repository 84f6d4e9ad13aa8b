#pragma once
// Particle-designer plists from resources/particles/*.txt: each line is
// "KEY VALUE" with the plist's own key names; what a file leaves out keeps
// the default of particleDefaults().
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct ParticleDesc {
    std::string name;           // e.g. particle_tap (the plist is particle/particle_tap.plist)
    std::string texture;        // textureFileName, a file next to the plist
    bool embedTexture = false;  // also carry the PNG inline as textureImageData
    std::map<std::string, double> values;
};

const std::map<std::string, double>& particleDefaults();

// Throws std::runtime_error naming file and line on an unknown key.
ParticleDesc readParticleDesc(const std::string& path);

// texturePng: the bytes of the texture file, embedded gzip+base64 when asked.
std::string particlePlist(const ParticleDesc& desc, const std::vector<std::uint8_t>& texturePng);

std::vector<std::uint8_t> gzip(const std::vector<std::uint8_t>& bytes);

}  // namespace assetgen
