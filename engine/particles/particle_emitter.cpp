#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/particles/particle_motion.h"
#include "engine/scene/engine_random.h"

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
    steps_.clear();
    behind_ = false;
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

namespace {

// Unread steps kept at most: beyond them (some 34 s at 30 a second) the
// particles are worked out, so that a hidden system holds little.
constexpr std::size_t kMostSteps = 1024;

}  // namespace

void ParticleEmitter::advance(float dt) {
    // After a read nothing is behind: the step goes in full.
    unread_ = !read_;
    read_ = false;
    if (!unread_) {
        advanceParticles(store_, *description_, dt);
        return;
    }
    if (store_.empty()) {
        steps_.clear();
        behind_ = false;
        return;
    }
    if (steps_.size() >= kMostSteps) workOut();
    behind_ = true;
    steps_.push_back(dt);
    ageParticles(store_, dt);
}

void ParticleEmitter::emit(std::size_t count, Vec2 origin, EngineRandom& random) {
    if (!unread_) {
        spawner_.spawn(store_, count, origin, random);
        return;
    }
    // Seeds of another generator: those kept so far are worked out while
    // their increment is known.
    const std::uint64_t increment = random.state().increment;
    if (increment != increment_) {
        workOut();
        increment_ = increment;
    }
    behind_ = true;
    spawner_.spawnSeeds(store_, count, origin, random, static_cast<std::uint32_t>(steps_.size()));
}

void ParticleEmitter::workOut() const {
    if (!behind_) return;
    behind_ = false;
    const ParticleDescription& d = *description_;
    std::uint32_t* bornAt = store_.bornAt();
    const std::size_t n = store_.size();
    // Those worked out before take every step, all lanes at once (the lanes
    // of seeds too: they are written over below).
    if (std::find(bornAt, bornAt + n, ParticleStore::kWorkedOut) != bornAt + n)
        for (const float dt : steps_) moveParticles(store_, d, dt, 0, store_.lanes());
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t born = bornAt[i];
        if (born == ParticleStore::kWorkedOut) continue;
        spawner_.spawnFromSeed(store_, i, increment_);
        for (std::size_t k = born; k < steps_.size(); ++k) moveParticles(store_, d, steps_[k], i, 1);
    }
    steps_.clear();
}

const std::vector<Particle>& ParticleEmitter::particles() const {
    workOut();
    read_ = true;
    if (gatheredStale_) {
        gathered_.clear();
        for (std::size_t i = 0; i < store_.size(); ++i) gathered_.push_back(store_.at(i));
        gatheredStale_ = false;
    }
    return gathered_;
}

}  // namespace zen
