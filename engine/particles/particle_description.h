#pragma once
// What a particle effect looks like: the fields of the common particle-designer
// plist, typed, with defaults. docs/particles.md lists every key, its default
// and its range.
//
// Reading is lenient: a missing key keeps the default below, a value of the
// wrong kind or not finite counts as missing, and every number is clamped to a
// sane range, so any file gives a description that simulates and draws safely.
// Only a root that is not a dict is an error.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/result.h"
#include "engine/render/blend_mode.h"

namespace zen {

class PlistValue;

enum class EmitterMode : std::uint8_t {
    Gravity,  // particles fly off at an angle and speed, pulled by gravity and accelerations
    Radius,   // particles circle the emitter while their radius goes from maxRadius to minRadius
};

inline constexpr int kMaxParticlesLimit = 10000;
// Seconds; a shorter positive particleLifespan is read as this.
inline constexpr float kMinLifespan = 1.0e-3f;
// duration: the emitter never stops by itself.
inline constexpr float kDurationForever = -1.0f;
// finishParticleSize: particles keep their start size.
inline constexpr float kSizeSameAsStart = -1.0f;

struct GravityModeDescription {
    Vec2 gravity;  // points/s², y up
    float speed = 0.0f, speedVariance = 0.0f;
    // Along the line from the emitter to the particle (positive pushes away).
    float radialAcceleration = 0.0f, radialAccelerationVariance = 0.0f;
    // Across that line (positive turns counter-clockwise).
    float tangentialAcceleration = 0.0f, tangentialAccelerationVariance = 0.0f;
};

struct RadiusModeDescription {
    // Radii in points: a particle starts at maxRadius and reaches minRadius at
    // the end of its life (so minRadius > maxRadius spirals outwards).
    float maxRadius = 0.0f, maxRadiusVariance = 0.0f;
    float minRadius = 0.0f, minRadiusVariance = 0.0f;
    // Degrees per second, counter-clockwise.
    float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;
};

// Every "...Variance" spreads its value uniformly over value ± variance.
struct ParticleDescription {
    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 50;
    float duration = kDurationForever;  // seconds of emission
    float lifespan = 1.0f, lifespanVariance = 0.0f;
    // Direction of emission in degrees, counter-clockwise from +x (90 = up).
    // In radius mode, the particle's starting angle on its circle.
    float angle = 90.0f, angleVariance = 0.0f;
    // Half-extent of the box around the emitter that particles start in.
    Vec2 sourcePositionVariance;

    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
    float startSize = 16.0f, startSizeVariance = 0.0f;  // points, the side of the quad
    float finishSize = kSizeSameAsStart, finishSizeVariance = 0.0f;
    // Degrees, clockwise like node rotation.
    float rotationStart = 0.0f, rotationStartVariance = 0.0f;
    float rotationEnd = 0.0f, rotationEndVariance = 0.0f;

    GravityModeDescription gravity;
    RadiusModeDescription radius;

    // OpenGL blend factors as the file gives them; see blendMode().
    int blendSource = 0x0302;       // source alpha
    int blendDestination = 0x0303;  // one minus source alpha

    // Relative to the description file's folder.
    std::string textureFileName;
    // The embedded image file (PNG bytes, already inflated); empty when the
    // file has none or it could not be read.
    std::vector<std::uint8_t> textureImageData;

    // Particles per second: enough to keep maxParticles alive at the mean
    // lifespan. 0 when the lifespan is 0.
    float emissionRate() const;
    // What a straight-alpha renderer can do with the file's blend factors:
    // 770/771 normal, 770/1 (and x/1) additive, and 1/771 — meant for
    // premultiplied textures, which ours never are — normal as well.
    BlendMode blendMode() const;
};

struct ParticleDescriptionRead {
    ParticleDescription description;
    std::vector<std::string> warnings;  // things that were read but ignored
};

Result<ParticleDescriptionRead> readParticleDescription(const PlistValue& root);
// Parses the XML too; a malformed plist is an error.
Result<ParticleDescriptionRead> parseParticleDescription(std::string_view xml);

}  // namespace zen
