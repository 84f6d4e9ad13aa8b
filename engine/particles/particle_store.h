#pragma once
// The live particles of one emitter, one array per field: each step runs a
// short loop per group of fields, which the compiler turns into vector code,
// and a dead particle's place is taken by the last one field by field.
//
// Only the fields of the emitter's mode are kept (gravity: velocity and the
// two accelerations; radius: angle and radius with their rates); the others
// read as zero.
//
// Every field has room for lanes() values: the particle count rounded up to
// whole vectors. Loops may run over all lanes, so they need no scalar tail;
// the lanes past size() hold leftovers (zero or a removed particle's values,
// moved on) that nobody reads.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/particles/particle.h"
#include "engine/particles/particle_description.h"

namespace zen {

class ParticleStore {
public:
    enum Field : std::size_t {
        PositionX,
        PositionY,
        OriginX,
        OriginY,
        ColorR,
        ColorG,
        ColorB,
        ColorA,
        ColorRPerSecond,
        ColorGPerSecond,
        ColorBPerSecond,
        ColorAPerSecond,
        Size,
        SizePerSecond,
        Rotation,
        RotationPerSecond,
        TimeToLive,
        // Gravity mode.
        VelocityX,
        VelocityY,
        RadialAcceleration,
        TangentialAcceleration,
        // Radius mode.
        Angle,
        AnglePerSecond,
        Radius,
        RadiusPerSecond,
        kFieldCount
    };

    explicit ParticleStore(EmitterMode mode) : mode_(mode) {}

    // A particle nobody has looked at yet may be kept as the seed it was
    // emitted from (ParticleEmitter): then only its time to live and its
    // origin hold its values, and the other fields are worked out from its
    // seed and the steps since its emission when someone reads them.
    // bornAt() is that step, or kWorkedOut for a particle whose fields hold
    // its values (as of the emitter's last worked-out step); seeds() the
    // generator state of its first draw.
    static constexpr std::uint32_t kWorkedOut = 0xffff'ffffu;
    std::uint32_t* bornAt() { return bornAt_.get(); }
    const std::uint32_t* bornAt() const { return bornAt_.get(); }
    std::uint64_t* seeds() { return seeds_.get(); }

    EmitterMode mode() const { return mode_; }
    // Values per vector the loops may assume (AVX2: 8 floats).
    static constexpr std::size_t kLanes = 8;

    std::size_t size() const { return size_; }
    std::size_t lanes() const { return (size_ + kLanes - 1) / kLanes * kLanes; }
    bool empty() const { return size_ == 0; }
    // Storage for at least `count` particles; what is stored stays.
    void reserve(std::size_t count);
    void clear() { size_ = 0; }

    // The field's values of particles 0 … size()−1. Only for the fields of
    // the store's mode (and the common ones).
    float* field(Field f) { return data_.get() + f * capacity_; }
    const float* field(Field f) const { return data_.get() + f * capacity_; }

    // Counts in `count` new particles after the live ones and returns the
    // index of the first; every field then has room for `room` (≥ count)
    // values from there. The caller writes the new particles' fields and
    // their bornAt().
    std::size_t append(std::size_t count, std::size_t room);
    // Appends one particle (tests and tools; emission writes whole batches).
    void push(const Particle& p);
    // Removes every particle with at most `epsilon` seconds to live, in
    // index order, a removed particle's place taken by the last one (which
    // is then looked at in its turn). `expired` is how many there are, and
    // `first` the index of the first of them.
    // A particle kept as its seed moves as its seed, time to live and origin.
    void removeExpired(float epsilon, std::size_t first, std::size_t expired);
    Particle at(std::size_t i) const;

private:
    // The first of the four fields of the store's mode.
    std::size_t modeFields() const;
    template <class Fn>
    void forEachField(Fn&& fn) const;
    void moveInto(std::size_t to, std::size_t from);

    EmitterMode mode_;
    // Every field starts on a cache line of its own, so that a loop over a
    // few particles touches as few lines as their floats need.
    static constexpr std::size_t kLineFloats = 16;
    struct AlignedDelete {
        void operator()(float* p) const;
    };
    std::unique_ptr<float[], AlignedDelete> data_;
    std::unique_ptr<std::uint32_t[]> bornAt_;
    std::unique_ptr<std::uint64_t[]> seeds_;
    std::size_t capacity_ = 0;  // particles per field
    std::size_t size_ = 0;
};

}  // namespace zen
