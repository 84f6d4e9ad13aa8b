#include "engine/particles/particle_store.h"

#include <algorithm>
#include <new>

namespace zen {
namespace {

// Rests on the enum's order: TimeToLive closes the common fields, and each mode owns four
// consecutive ones after it.
constexpr std::size_t kCommonFields = ParticleStore::TimeToLive + 1;
constexpr std::size_t kModeFields = 4;

}  // namespace

// A Field value doubles as an array index: the gravity fields are 17 to 20, the radius fields 21
// to 24.
std::size_t ParticleStore::modeFields() const {
    return mode_ == EmitterMode::Gravity ? VelocityX : Angle;
}

template <class Fn>
void ParticleStore::forEachField(Fn&& fn) const {
    for (std::size_t f = 0; f < kCommonFields; ++f) fn(f);
    const std::size_t first = modeFields();
    for (std::size_t f = first; f < first + kModeFields; ++f) fn(f);
}

constexpr std::align_val_t kLineAlignment{64};
static_assert(static_cast<std::size_t>(kLineAlignment) == ParticleStore::kLanes * 2 * sizeof(float));

// Memory from the aligned operator new[] must go back through the aligned delete; the default
// deleter would not match it.
void ParticleStore::AlignedDelete::operator()(float* p) const {
    ::operator delete[](p, kLineAlignment);
}

void ParticleStore::reserve(std::size_t count) {
    count = (count + kLineFloats - 1) / kLineFloats * kLineFloats;
    if (count <= capacity_) return;
    const std::size_t floats = count * kFieldCount;
    std::unique_ptr<float[], AlignedDelete> data(
        static_cast<float*>(::operator new[](floats * sizeof(float), kLineAlignment)));
    // Zeroed: the lanes past size() are computed on too.
    std::fill_n(data.get(), floats, 0.0f);
    forEachField(
        [&](std::size_t f) { std::copy_n(data_.get() + f * capacity_, size_, data.get() + f * count); });
    auto bornAt = std::make_unique<std::uint32_t[]>(count);
    auto seeds = std::make_unique<std::uint64_t[]>(count);
    if (size_ > 0) {
        std::copy_n(bornAt_.get(), size_, bornAt.get());
        std::copy_n(seeds_.get(), size_, seeds.get());
    }
    data_ = std::move(data);
    bornAt_ = std::move(bornAt);
    seeds_ = std::move(seeds);
    capacity_ = count;
}

// At least doubles when it grows: one more particle in a full store of 16 gives 32. Only `count`
// enters the size; `room` merely secures space.
std::size_t ParticleStore::append(std::size_t count, std::size_t room) {
    const std::size_t first = size_;
    if (first + room > capacity_) reserve(std::max(first + room, capacity_ * 2));
    size_ += count;
    return first;
}

void ParticleStore::push(const Particle& p) {
    const std::size_t i = append(1, 1);
    field(PositionX)[i] = p.position.x;
    field(PositionY)[i] = p.position.y;
    field(OriginX)[i] = p.origin.x;
    field(OriginY)[i] = p.origin.y;
    field(ColorR)[i] = p.color.r;
    field(ColorG)[i] = p.color.g;
    field(ColorB)[i] = p.color.b;
    field(ColorA)[i] = p.color.a;
    field(ColorRPerSecond)[i] = p.colorPerSecond.r;
    field(ColorGPerSecond)[i] = p.colorPerSecond.g;
    field(ColorBPerSecond)[i] = p.colorPerSecond.b;
    field(ColorAPerSecond)[i] = p.colorPerSecond.a;
    field(Size)[i] = p.size;
    field(SizePerSecond)[i] = p.sizePerSecond;
    field(Rotation)[i] = p.rotation;
    field(RotationPerSecond)[i] = p.rotationPerSecond;
    field(TimeToLive)[i] = p.timeToLive;
    bornAt_[i] = kWorkedOut;
    if (mode_ == EmitterMode::Gravity) {
        field(VelocityX)[i] = p.velocity.x;
        field(VelocityY)[i] = p.velocity.y;
        field(RadialAcceleration)[i] = p.radialAcceleration;
        field(TangentialAcceleration)[i] = p.tangentialAcceleration;
    } else {
        field(Angle)[i] = p.angle;
        field(AnglePerSecond)[i] = p.anglePerSecond;
        field(Radius)[i] = p.radius;
        field(RadiusPerSecond)[i] = p.radiusPerSecond;
    }
}

void ParticleStore::moveInto(std::size_t to, std::size_t from) {
    bornAt_[to] = bornAt_[from];
    if (bornAt_[from] != kWorkedOut) {
        // The rest is worked out from these when read.
        seeds_[to] = seeds_[from];
        for (const Field f : {TimeToLive, OriginX, OriginY}) field(f)[to] = field(f)[from];
        return;
    }
    float* values = data_.get() + to;
    const std::size_t distance = from - to;
    for (std::size_t f = 0; f < kCommonFields; ++f, values += capacity_) values[0] = values[distance];
    values = data_.get() + modeFields() * capacity_ + to;
    for (std::size_t f = 0; f < kModeFields; ++f, values += capacity_) values[0] = values[distance];
}

// With particles 0 to 4, of which 1 and 4 are dead, 4 is moved into 1, found dead there, and
// replaced by 3; the survivors are 0, 3, 2. Too high a `first` would leave dead particles behind.
void ParticleStore::removeExpired(float epsilon, std::size_t first, std::size_t expired) {
    const float* timeToLive = field(TimeToLive);
    std::size_t n = size_;
    // `expired` counts the dead in [i, n): past the last of them nothing moves.
    for (std::size_t i = first; expired > 0 && i < n;) {
        if (timeToLive[i] <= epsilon) {
            --n;
            --expired;
            // When the dead particle is itself the last, shrinking n is enough.
            if (i != n) moveInto(i, n);
        } else {
            ++i;
        }
    }
    size_ = n;
}

Particle ParticleStore::at(std::size_t i) const {
    Particle p;
    p.position = {field(PositionX)[i], field(PositionY)[i]};
    p.origin = {field(OriginX)[i], field(OriginY)[i]};
    p.color = {field(ColorR)[i], field(ColorG)[i], field(ColorB)[i], field(ColorA)[i]};
    p.colorPerSecond = {field(ColorRPerSecond)[i], field(ColorGPerSecond)[i], field(ColorBPerSecond)[i],
                        field(ColorAPerSecond)[i]};
    p.size = field(Size)[i];
    p.sizePerSecond = field(SizePerSecond)[i];
    p.rotation = field(Rotation)[i];
    p.rotationPerSecond = field(RotationPerSecond)[i];
    p.timeToLive = field(TimeToLive)[i];
    if (mode_ == EmitterMode::Gravity) {
        p.velocity = {field(VelocityX)[i], field(VelocityY)[i]};
        p.radialAcceleration = field(RadialAcceleration)[i];
        p.tangentialAcceleration = field(TangentialAcceleration)[i];
    } else {
        p.angle = field(Angle)[i];
        p.anglePerSecond = field(AnglePerSecond)[i];
        p.radius = field(Radius)[i];
        p.radiusPerSecond = field(RadiusPerSecond)[i];
    }
    return p;
}

}  // namespace zen
