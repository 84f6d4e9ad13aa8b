#include "engine/particles/particle_description.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/plist.h"
#include "engine/base/base64.h"
#include "engine/particles/embedded_image.h"

namespace zen {
namespace {

// Ranges: wide enough for any real effect, narrow enough that products of
// two of them (speed × time, acceleration × time²) stay finite in float.
constexpr float kMaxSeconds = 1.0e4f;
constexpr float kMaxDistance = 1.0e5f;  // points, points/s, points/s²
constexpr float kMaxDegrees = 1.0e5f;
constexpr float kMaxSize = 1.0e4f;

class Reader {
public:
    explicit Reader(const PlistValue& root) : root_(root) {}

    // The value at `key` (the first of `keys` present), or `fallback` when it
    // is absent, not a number or not finite; then clamped to [lo, hi].
    double real(std::initializer_list<std::string_view> keys, double fallback, double lo, double hi) const {
        double d = fallback;
        for (std::string_view key : keys) {
            const PlistValue* v = root_.find(key);
            if (!v) continue;
            const double read = v->asReal(std::numeric_limits<double>::quiet_NaN());
            if (std::isfinite(read)) d = read;
            break;
        }
        return std::clamp(d, lo, hi);
    }
    // As a float; one too small for a normal float reads as 0: a subnormal
    // divisor is how a quotient of two in-range numbers overflows.
    float number(std::initializer_list<std::string_view> keys, float fallback, float lo, float hi) const {
        const double d =
            real(keys, static_cast<double>(fallback), static_cast<double>(lo), static_cast<double>(hi));
        return std::fabs(d) < static_cast<double>(std::numeric_limits<float>::min()) ? 0.0f
                                                                                     : static_cast<float>(d);
    }
    float number(std::string_view key, float fallback, float lo, float hi) const {
        return number({key}, fallback, lo, hi);
    }

    // Integers in the file are sometimes written as reals ("50.0").
    int integer(std::string_view key, int fallback, int lo, int hi) const {
        return static_cast<int>(std::lround(real({key}, fallback, lo, hi)));
    }

    Color4F color(std::string_view prefix, Color4F fallback) const {
        const std::string p(prefix);
        return {number(p + "Red", fallback.r, 0, 1), number(p + "Green", fallback.g, 0, 1),
                number(p + "Blue", fallback.b, 0, 1), number(p + "Alpha", fallback.a, 0, 1)};
    }

    Vec2 vec(std::string_view prefix, Vec2 fallback, float limit) const {
        const std::string p(prefix);
        return {number(p + "x", fallback.x, -limit, limit), number(p + "y", fallback.y, -limit, limit)};
    }

private:
    const PlistValue& root_;
};

}  // namespace

float ParticleDescription::emissionRate() const {
    if (!(lifespan > 0.0f)) return 0.0f;
    return static_cast<float>(maxParticles) / std::max(lifespan, kMinLifespan);
}

BlendMode ParticleDescription::blendMode() const {
    const BlendMode blend = blendModeFromGl(blendSource, blendDestination);
    // Our textures and vertex colours are straight alpha, so a file that asks
    // for premultiplied blending gets what it meant: ordinary alpha blending.
    return blend == BlendMode::Premultiplied ? BlendMode::Normal : blend;
}

Result<ParticleDescriptionRead> readParticleDescription(const PlistValue& root) {
    if (!root.isDict()) return fail("not a particle description (the root is not a dict)");
    ParticleDescriptionRead result;
    const Reader r(root);
    const ParticleDescription defaults;
    ParticleDescription& d = result.description;

    d.mode = r.integer("emitterType", 0, 0, 1) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    d.maxParticles = r.integer("maxParticles", defaults.maxParticles, 0, kMaxParticlesLimit);
    d.duration = r.number("duration", defaults.duration, -kMaxSeconds, kMaxSeconds);
    // Any negative duration means "forever"; the format writes -1.
    if (d.duration < 0.0f) d.duration = kDurationForever;
    // 0 means no particles; any shorter positive life lasts a frame either
    // way, and the minimum keeps the emission rate (maxParticles / lifespan) sane.
    const double lifespan = r.real({"particleLifespan"}, static_cast<double>(defaults.lifespan), 0.0,
                                   static_cast<double>(kMaxSeconds));
    d.lifespan = lifespan > 0.0 ? std::max(static_cast<float>(lifespan), kMinLifespan) : 0.0f;
    d.lifespanVariance = r.number("particleLifespanVariance", 0, -kMaxSeconds, kMaxSeconds);
    d.angle = r.number("angle", defaults.angle, -kMaxDegrees, kMaxDegrees);
    d.angleVariance = r.number("angleVariance", 0, -kMaxDegrees, kMaxDegrees);
    d.sourcePositionVariance = r.vec("sourcePositionVariance", {}, kMaxDistance);

    d.startColor = r.color("startColor", defaults.startColor);
    d.startColorVariance = r.color("startColorVariance", defaults.startColorVariance);
    d.finishColor = r.color("finishColor", defaults.finishColor);
    d.finishColorVariance = r.color("finishColorVariance", defaults.finishColorVariance);

    d.startSize = r.number("startParticleSize", defaults.startSize, 0, kMaxSize);
    d.startSizeVariance = r.number("startParticleSizeVariance", 0, -kMaxSize, kMaxSize);
    d.finishSize = r.number("finishParticleSize", defaults.finishSize, -kMaxSize, kMaxSize);
    if (d.finishSize < 0.0f) d.finishSize = kSizeSameAsStart;
    d.finishSizeVariance = r.number("finishParticleSizeVariance", 0, -kMaxSize, kMaxSize);
    d.rotationStart = r.number("rotationStart", 0, -kMaxDegrees, kMaxDegrees);
    d.rotationStartVariance = r.number("rotationStartVariance", 0, -kMaxDegrees, kMaxDegrees);
    d.rotationEnd = r.number("rotationEnd", 0, -kMaxDegrees, kMaxDegrees);
    d.rotationEndVariance = r.number("rotationEndVariance", 0, -kMaxDegrees, kMaxDegrees);

    // Designer files abbreviate some variance keys; both spellings are read.
    GravityModeDescription& g = d.gravity;
    g.gravity = r.vec("gravity", {}, kMaxDistance);
    g.speed = r.number("speed", 0, -kMaxDistance, kMaxDistance);
    g.speedVariance = r.number("speedVariance", 0, -kMaxDistance, kMaxDistance);
    g.radialAcceleration = r.number("radialAcceleration", 0, -kMaxDistance, kMaxDistance);
    g.radialAccelerationVariance =
        r.number({"radialAccelVariance", "radialAccelerationVariance"}, 0, -kMaxDistance, kMaxDistance);
    g.tangentialAcceleration = r.number("tangentialAcceleration", 0, -kMaxDistance, kMaxDistance);
    g.tangentialAccelerationVariance = r.number({"tangentialAccelVariance", "tangentialAccelerationVariance"},
                                                0, -kMaxDistance, kMaxDistance);

    RadiusModeDescription& rm = d.radius;
    rm.maxRadius = r.number("maxRadius", 0, -kMaxDistance, kMaxDistance);
    rm.maxRadiusVariance = r.number("maxRadiusVariance", 0, -kMaxDistance, kMaxDistance);
    rm.minRadius = r.number("minRadius", 0, -kMaxDistance, kMaxDistance);
    rm.minRadiusVariance = r.number("minRadiusVariance", 0, -kMaxDistance, kMaxDistance);
    rm.rotatePerSecond = r.number("rotatePerSecond", 0, -kMaxDegrees, kMaxDegrees);
    rm.rotatePerSecondVariance = r.number("rotatePerSecondVariance", 0, -kMaxDegrees, kMaxDegrees);

    constexpr int kIntMax = std::numeric_limits<int>::max();
    d.blendSource = r.integer("blendFuncSource", defaults.blendSource, 0, kIntMax);
    d.blendDestination = r.integer("blendFuncDestination", defaults.blendDestination, 0, kIntMax);

    d.textureFileName = root["textureFileName"].asString();
    const PlistValue& data = root["textureImageData"];
    // Designer files write the data as a base64 <string>; a <data> element
    // arrives already decoded.
    std::vector<std::uint8_t> packed;
    if (data.type() == PlistValue::Type::Data)
        packed = data.bytes();
    else if (data.isString()) {
        if (Result<std::vector<std::uint8_t>> decoded = decodeBase64(data.asString()))
            packed = std::move(*decoded);
        else
            result.warnings.push_back("textureImageData is not Base64 (" + decoded.error() + "); ignored");
    }
    if (!packed.empty()) {
        if (auto image = inflateEmbeddedImage(packed))
            d.textureImageData = std::move(*image);
        else
            result.warnings.push_back("textureImageData is corrupt or too large; ignored");
    }
    return result;
}

Result<ParticleDescriptionRead> parseParticleDescription(std::string_view xml) {
    const Result<PlistValue> plist = parsePlist(xml);
    if (!plist) return fail(plist.error());
    return readParticleDescription(*plist);
}

}  // namespace zen
