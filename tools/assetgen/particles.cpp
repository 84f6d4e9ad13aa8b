#include "tools/assetgen/particles.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/base/base64.h"
#include "tools/assetgen/description.h"

namespace assetgen {
namespace {

// Keys written as <integer>; every other number is a <real>.
const std::set<std::string>& integerKeys() {
    static const std::set<std::string> keys = {"emitterType", "maxParticles", "blendFuncSource",
                                               "blendFuncDestination", "yCoordFlipped"};
    return keys;
}

// Six significant digits without trailing zeros: 0.5 stays 0.5, and 0.3333333 becomes 0.333333.
std::string formatReal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

}  // namespace

// Besides supplying values, the keys here are the list of accepted ones: readParticleDesc rejects
// a number whose key is missing from this map. A new numeric key therefore starts here, and also
// goes into integerKeys if it has to be written as an integer.
const std::map<std::string, double>& particleDefaults() {
    // A neutral, short-lived gravity emitter with normal alpha blending.
    static const std::map<std::string, double> d = {
        {"emitterType", 0},
        {"maxParticles", 50},
        {"duration", -1},
        {"particleLifespan", 1},
        {"particleLifespanVariance", 0},
        {"angle", 90},
        {"angleVariance", 0},
        {"speed", 0},
        {"speedVariance", 0},
        {"gravityx", 0},
        {"gravityy", 0},
        {"radialAcceleration", 0},
        {"radialAccelVariance", 0},
        {"tangentialAcceleration", 0},
        {"tangentialAccelVariance", 0},
        {"sourcePositionx", 0},
        {"sourcePositiony", 0},
        {"sourcePositionVariancex", 0},
        {"sourcePositionVariancey", 0},
        {"startColorRed", 1},
        {"startColorGreen", 1},
        {"startColorBlue", 1},
        {"startColorAlpha", 1},
        {"startColorVarianceRed", 0},
        {"startColorVarianceGreen", 0},
        {"startColorVarianceBlue", 0},
        {"startColorVarianceAlpha", 0},
        {"finishColorRed", 1},
        {"finishColorGreen", 1},
        {"finishColorBlue", 1},
        {"finishColorAlpha", 0},
        {"finishColorVarianceRed", 0},
        {"finishColorVarianceGreen", 0},
        {"finishColorVarianceBlue", 0},
        {"finishColorVarianceAlpha", 0},
        {"startParticleSize", 16},
        {"startParticleSizeVariance", 0},
        {"finishParticleSize", 16},
        {"finishParticleSizeVariance", 0},
        {"rotationStart", 0},
        {"rotationStartVariance", 0},
        {"rotationEnd", 0},
        {"rotationEndVariance", 0},
        {"maxRadius", 0},
        {"maxRadiusVariance", 0},
        {"minRadius", 0},
        {"minRadiusVariance", 0},
        {"rotatePerSecond", 0},
        {"rotatePerSecondVariance", 0},
        {"blendFuncSource", 770},
        {"blendFuncDestination", 771},
        {"yCoordFlipped", 1},
    };
    return d;
}

ParticleDesc readParticleDesc(const std::string& path) {
    ParticleDesc desc;
    // The file name without folder or extension becomes the name, so particle_tap.txt gives
    // particle_tap.
    desc.name = std::filesystem::path(path).stem().string();
    // A full copy, so overrides in one description do not reach the shared defaults.
    desc.values = particleDefaults();
    forEachDescriptionLine(path,
                           [&](const std::string& where, std::vector<std::string>& t, const std::string&) {
                               if (t.size() != 2) throw std::runtime_error(where + ": expected KEY VALUE");
                               // The two keys that are not numbers are handled before the lookup,
                               // since the map does not hold them. A key given twice keeps its
                               // last value.
                               if (t[0] == "texture")
                                   desc.texture = t[1];
                               else if (t[0] == "embedTexture")
                                   desc.embedTexture = t[1] == "yes";
                               else if (desc.values.count(t[0]))
                                   desc.values[t[0]] = std::stod(t[1]);
                               else
                                   throw std::runtime_error(where + ": unknown particle key " + t[0]);
                           });
    // The texture has no default, so it can only be checked once all lines are read.
    if (desc.texture.empty()) throw std::runtime_error(path + ": no texture");
    return desc;
}

// Compresses in a single deflate call, which works because the output buffer is sized for the
// worst case beforehand.
std::vector<std::uint8_t> gzip(const std::vector<std::uint8_t>& bytes) {
    z_stream zs{};
    // 16 + 15 window bits selects the gzip wrapper; zlib writes a zero time
    // stamp, so the output does not depend on when it was made.
    if (deflateInit2(&zs, 9, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib failed");
    std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32);
    // zlib's input pointer is not const by default; deflate only reads through it.
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    // Cuts the worst-case buffer down to the bytes really written.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    // Checked after deflateEnd, so the stream is released on failure too. Anything but
    // Z_STREAM_END means the output is incomplete.
    if (rc != Z_STREAM_END) throw std::runtime_error("zlib failed");
    return out;
}

std::string particlePlist(const ParticleDesc& desc, const std::vector<std::uint8_t>& texturePng) {
    std::map<std::string, std::string> entries;  // key -> element, sorted like the designer's output
    for (const auto& [key, v] : desc.values)
        entries[key] = integerKeys().count(key)
                           ? "<integer>" + std::to_string(static_cast<long>(v)) + "</integer>"
                           : "<real>" + formatReal(v) + "</real>";
    entries["configName"] = "<string>" + desc.name + "</string>";
    entries["textureFileName"] = "<string>" + desc.texture + "</string>";
    if (desc.embedTexture)
        entries["textureImageData"] = "<string>" + zen::encodeBase64(gzip(texturePng)) + "</string>";
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, element] : entries) o << "    <key>" << key << "</key>\n    " << element << "\n";
    o << "</dict>\n</plist>\n";
    return o.str();
}

}  // namespace assetgen
