// The particle description reader on arbitrary bytes, then a few steps of the
// simulation with what it read: whatever the file says, the description must
// be in range and the particles must stay finite.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/image_decoder.h"
#include "engine/particles/embedded_image.h"
#include "engine/particles/particle_description.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/engine_random.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

bool finite(zen::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool finite(zen::Color4F c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zen::Result<zen::ParticleDescriptionRead> r =
        zen::parseParticleDescription(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!r) return 0;
    const zen::ParticleDescription& d = r->description;
    check(d.maxParticles >= 0 && d.maxParticles <= zen::kMaxParticlesLimit);
    // A NaN lifespan fails too, since it compares false with 0. The emission rate is a method's
    // result, so finite fields alone would not vouch for it.
    check(d.lifespan >= 0 && std::isfinite(d.lifespanVariance) && std::isfinite(d.emissionRate()));
    // The forever value is let through by name, as it need not lie in the ordinary range.
    check(d.duration == zen::kDurationForever || d.duration >= 0);
    check(d.startColor.r >= 0 && d.startColor.r <= 1 && d.finishColorVariance.a >= 0 &&
          d.finishColorVariance.a <= 1);
    check(d.textureImageData.size() <= zen::kMaxEmbeddedImageBytes);
    // Arbitrary bytes may fail to decode, so the result is dropped; the call is there to run the
    // decoder on whatever the description embeds.
    if (!d.textureImageData.empty()) (void)zen::decodeImage(d.textureImageData);

    // The emitter gets its own shared copy of the description, while d still refers to the one
    // inside r for the check after the steps.
    zen::ParticleEmitter emitter(std::make_shared<const zen::ParticleDescription>(d));
    zen::EngineRandom random;
    for (int i = 0; i < 4; ++i) emitter.update(1.0f / 30.0f, {400, 240}, random);
    // The cast relies on the earlier check that maxParticles is not negative: a negative count
    // would become a huge limit and this comparison would pass.
    check(emitter.particleCount() <= static_cast<std::size_t>(d.maxParticles));
    for (const zen::Particle& p : emitter.particles())
        check(finite(p.position) && finite(p.velocity) && finite(p.color) && finite(p.colorPerSecond) &&
              std::isfinite(p.size) && std::isfinite(p.sizePerSecond) && std::isfinite(p.rotation) &&
              std::isfinite(p.rotationPerSecond) && std::isfinite(p.angle) &&
              std::isfinite(p.anglePerSecond) && std::isfinite(p.radius) &&
              std::isfinite(p.radiusPerSecond) && std::isfinite(p.timeToLive));
    return 0;
}
