#include "engine/particles/particle_system.h"

#include <math.h>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/texture_cache.h"
#include "engine/particles/particle_cache.h"
#include "engine/render/draw_context.h"
#include "engine/render/quad_geometry.h"
#include "engine/scene/engine_random.h"

namespace zen {
namespace {

// Colours change linearly and may leave 0 to 1, so the clamp keeps the product within a byte. A
// particle value of 0.5 with a node value of 255 gives 127.5, rounded to 128.
std::uint8_t channel(float particle, std::uint8_t node) {
    const float v = std::clamp(particle, 0.0f, 1.0f) * static_cast<float>(node);
    return static_cast<std::uint8_t>(std::lround(v));
}

std::shared_ptr<const ParticleDescription> emptyDescription() {
    ParticleDescription d;
    d.maxParticles = 0;
    return std::make_shared<const ParticleDescription>(std::move(d));
}

}  // namespace

// The blend mode is read back through emitter_ because the parameter has been moved from; emitter_
// must therefore be declared before blend_.
ParticleSystem::ParticleSystem(std::shared_ptr<const ParticleDescription> description, Texture* texture)
    : emitter_(std::move(description)), texture_(texture), blend_(emitter_.description().blendMode()) {}

// Without an asset the caller still gets a node, one that emits nothing. Its emitter is stopped
// and empty, hence finished from the start, and with autoRemove_ set it leaves its parent at the
// first update.
ParticleSystem* ParticleSystem::create(const std::string& file) {
    const ParticleAsset* asset = ParticleCache::instance().asset(file);
    ParticleSystem* system = nullptr;
    if (!asset) {
        system = autoreleased<ParticleSystem>(emptyDescription(), nullptr);
        system->placeholder_ = true;
        system->emitter_.stop();
    } else {
        Texture* texture = asset->embeddedTexture.get();
        // An embedded texture wins over the path; with neither, the texture stays null.
        if (!texture && !asset->texturePath.empty())
            texture = TextureCache::instance().addImage(asset->texturePath);
        system = autoreleased<ParticleSystem>(asset->description, texture);
    }
    system->file_ = file;
    return system;
}

ParticleSystem* ParticleSystem::createWithDescription(ParticleDescription description, Texture* texture) {
    return autoreleased<ParticleSystem>(std::make_shared<const ParticleDescription>(std::move(description)),
                                        texture);
}

void ParticleSystem::resetSystem() {
    noteSceneChange();
    if (placeholder_) return;
    emitter_.reset();
}

void ParticleSystem::stopSystem() {
    noteSceneChange();
    emitter_.stop();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    // Particles move every step until the last one is gone.
    if (!emitter_.isFinished()) noteSceneChange();
    emitter_.updateWith(
        dt,
        [this] {
            return positionType_ == ParticlePositionType::Free ? nodeToWorldTransform().apply({0, 0})
                                                               : Vec2{};
        },
        engineRandom());
    // The scheduler holds a reference across this call, so removing ourselves
    // here cannot destroy the object mid-update.
    if (autoRemove_ && emitter_.isFinished() && parent()) removeFromParent(true);
}

void ParticleSystem::draw(DrawContext& context, const Affine& nodeToWorld) {
    using F = ParticleStore::Field;
    const Color4B tint = context.vertexColor();
    // What is not drawn is not worked out (particle_emitter.h).
    if (emitter_.particleCount() == 0 || tint.a == 0) return;
    const ParticleStore& particles = emitter_.store();

    const TextureId texture = context.texture(texture_.get());
    Vertex* out = context.list().appendQuads(texture, blend_, particles.size());
    const QuadUv uv;
    const bool free = positionType_ == ParticlePositionType::Free;
    constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
    const float* x = particles.field(F::PositionX);
    const float* y = particles.field(F::PositionY);
    const float* originX = particles.field(F::OriginX);
    const float* originY = particles.field(F::OriginY);
    const float* r = particles.field(F::ColorR);
    const float* g = particles.field(F::ColorG);
    const float* b = particles.field(F::ColorB);
    const float* a = particles.field(F::ColorA);
    const float* size = particles.field(F::Size);
    const float* rotation = particles.field(F::Rotation);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        // Free particles hang from the world point they were emitted at, but
        // still scale and turn with the system; relative ones follow it whole.
        Affine place = nodeToWorld;
        if (free) {
            place.tx = originX[i];
            place.ty = originY[i];
        }
        const Color4B color{channel(r[i], tint.r), channel(g[i], tint.g), channel(b[i], tint.b),
                            channel(a[i], tint.a)};
        const float half = size[i] * 0.5f;
        // Half-diagonals of the square turned clockwise by the rotation.
        float ux = half, uy = 0.0f, vx = 0.0f, vy = half;
        if (rotation[i] != 0.0f) {
            const float radians = rotation[i] * kRadiansPerDegree;
            float s = 0, c = 0;
            ::sincosf(radians, &s, &c);
            c *= half;
            s *= half;
            ux = c;
            uy = -s;
            vx = s;
            vy = c;
        }
        const Vec2 centre{x[i], y[i]};
        out[0] = {place.apply({centre.x - ux - vx, centre.y - uy - vy}), color, uv.bl};
        out[1] = {place.apply({centre.x + ux - vx, centre.y + uy - vy}), color, uv.br};
        out[2] = {place.apply({centre.x + ux + vx, centre.y + uy + vy}), color, uv.tr};
        out[3] = {place.apply({centre.x - ux + vx, centre.y - uy + vy}), color, uv.tl};
        out += 4;
    }
}

}  // namespace zen
