#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/particles/particle_motion.h"

namespace zen {

ParticleEmitter::ParticleEmitter(std::shared_ptr<const ParticleDescription> description)
    : description_(description ? std::move(description) : std::make_shared<const ParticleDescription>()),
      spawner_(*description_),
      emissionRate_(static_cast<double>(description_->emissionRate())),
      duration_(static_cast<double>(description_->duration)),
      capacity_(static_cast<std::size_t>(description_->maxParticles)),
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

namespace {

// std::floor for the counts of emission (never negative). The baseline
// x86-64 build has no rounding instruction and calls or emulates floor; a
// cast truncates, which is the floor of a count below 2^52.
double floorOfCount(double v) {
    constexpr double kExact = 4503599627370496.0;  // 2^52
    if (v >= 0.0 && v < kExact) return static_cast<double>(static_cast<std::int64_t>(v));
    return std::floor(v);
}

}  // namespace

std::size_t ParticleEmitter::schedule(float dt) {
    const auto step = static_cast<double>(dt);
    double emitting = step;
    if (duration_ >= 0.0) emitting = std::clamp(duration_ - elapsed_, 0.0, step);
    owed_ += emitting * emissionRate_;
    const std::size_t room = capacity_ > store_.size() ? capacity_ - store_.size() : 0;
    const double due = floorOfCount(owed_ + kParticleEpsilon);
    const std::size_t count = due >= static_cast<double>(room) ? room : static_cast<std::size_t>(due);
    // What did not fit is dropped; only the fraction carries over.
    owed_ = std::max(0.0, owed_ - due);

    elapsed_ += step;
    if (duration_ >= 0.0 && elapsed_ + kParticleEpsilon >= duration_) active_ = false;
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
