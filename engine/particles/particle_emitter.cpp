#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_motion.h"

namespace zen {

ParticleEmitter::ParticleEmitter(std::shared_ptr<const ParticleDescription> description)
    : description_(description ? std::move(description) : std::make_shared<const ParticleDescription>()),
      spawner_(*description_),
      emissionRate_(static_cast<double>(description_->emissionRate())),
      store_(description_->mode) {
    // A batch of new particles writes whole vectors: up to a vector's worth
    // past the last one.
    store_.reserve(static_cast<std::size_t>(description_->maxParticles) + ParticleStore::kLanes);
}

void ParticleEmitter::reset() {
    store_.clear();
    gatheredStale_ = true;
    elapsed_ = 0.0;
    owed_ = 0.0;
    active_ = true;
}

std::size_t ParticleEmitter::schedule(float dt) {
    const ParticleDescription& d = *description_;
    const auto step = static_cast<double>(dt);
    double emitting = step;
    if (d.duration >= 0.0f) emitting = std::clamp(static_cast<double>(d.duration) - elapsed_, 0.0, step);
    owed_ += emitting * emissionRate_;
    const auto capacity = static_cast<std::size_t>(d.maxParticles);
    const std::size_t room = capacity > store_.size() ? capacity - store_.size() : 0;
    const double due = std::floor(owed_ + kParticleEpsilon);
    const std::size_t count = due >= static_cast<double>(room) ? room : static_cast<std::size_t>(due);
    // What did not fit is dropped; only the fraction carries over.
    owed_ = std::max(0.0, owed_ - due);

    elapsed_ += step;
    if (d.duration >= 0.0f && elapsed_ + kParticleEpsilon >= static_cast<double>(d.duration)) active_ = false;
    return count;
}

void ParticleEmitter::advance(float dt) {
    advanceParticles(store_, *description_, dt);
}

void ParticleEmitter::emit(std::size_t count, Vec2 origin, EngineRandom& random) {
    spawner_.spawn(store_, count, origin, random);
}

const std::vector<Particle>& ParticleEmitter::particles() const {
    if (gatheredStale_) {
        gathered_.clear();
        for (std::size_t i = 0; i < store_.size(); ++i) gathered_.push_back(store_.at(i));
        gatheredStale_ = false;
    }
    return gathered_;
}

}  // namespace zen
