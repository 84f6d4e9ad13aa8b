#include "engine/particles/particle_description.h"

#include <cmath>
#include <memory>

#include "engine/particles/embedded_image.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/engine_random.h"
#include "tests/engine/particles/particle_fixture.h"

namespace zen {
namespace {

// Wraps bare key and value pairs in a complete document, so that a test states only the entries it
// is about.
std::string plist(const std::string& entries) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>)" +
           entries + "</dict></plist>";
}

// Every test that goes through here also checks that its input raises no warning, so clamped and
// ignored numbers are handled silently. The checks are EXPECT_ ones because the ASSERT_ macros
// return without a value and cannot be used in a function that returns one.
ParticleDescription read(const std::string& entries) {
    Result<ParticleDescriptionRead> r = parseParticleDescription(plist(entries));
    EXPECT_TRUE(r.ok()) << r.error();
    EXPECT_TRUE(r->warnings.empty());
    return r->description;
}

TEST(ParticleDescription, ReadsAGravityModeFile) {
    const ParticleDescription d = read(R"(
  <key>emitterType</key><real>0</real>
  <key>maxParticles</key><real>160.0</real>
  <key>duration</key><real>0.15</real>
  <key>particleLifespan</key><real>0.55</real><key>particleLifespanVariance</key><real>0.15</real>
  <key>angle</key><real>45</real><key>angleVariance</key><real>180</real>
  <key>speed</key><real>260</real><key>speedVariance</key><real>120</real>
  <key>gravityx</key><real>5</real><key>gravityy</key><real>-98</real>
  <key>radialAcceleration</key><real>-150</real><key>radialAccelVariance</key><real>7</real>
  <key>tangentialAcceleration</key><real>12</real><key>tangentialAccelVariance</key><real>3</real>
  <key>sourcePositionVariancex</key><real>10</real><key>sourcePositionVariancey</key><real>4</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.62</real>
  <key>startColorBlue</key><real>0.2</real><key>startColorAlpha</key><real>1</real>
  <key>startColorVarianceGreen</key><real>0.15</real>
  <key>finishColorRed</key><real>0.9</real><key>finishColorAlpha</key><real>0</real>
  <key>startParticleSize</key><real>46</real><key>startParticleSizeVariance</key><real>16</real>
  <key>finishParticleSize</key><real>8</real>
  <key>rotationStart</key><real>10</real><key>rotationEndVariance</key><real>30</real>
  <key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>spark.png</string>
)");
    EXPECT_EQ(d.mode, EmitterMode::Gravity);
    // The count is written as a real, 160.0, and still has to arrive as a whole number.
    EXPECT_EQ(d.maxParticles, 160);
    EXPECT_FLOAT_EQ(d.duration, 0.15f);
    EXPECT_FLOAT_EQ(d.lifespan, 0.55f);
    EXPECT_FLOAT_EQ(d.lifespanVariance, 0.15f);
    EXPECT_FLOAT_EQ(d.angle, 45.0f);
    EXPECT_FLOAT_EQ(d.gravity.speed, 260.0f);
    EXPECT_EQ(d.gravity.gravity, Vec2(5, -98));
    EXPECT_FLOAT_EQ(d.gravity.radialAcceleration, -150.0f);
    EXPECT_FLOAT_EQ(d.gravity.radialAccelerationVariance, 7.0f);
    EXPECT_FLOAT_EQ(d.gravity.tangentialAccelerationVariance, 3.0f);
    EXPECT_EQ(d.sourcePositionVariance, Vec2(10, 4));
    EXPECT_EQ(d.startColor, (Color4F{1, 0.62f, 0.2f, 1}));
    // Only the green variance is in the file; the components left out stay at zero.
    EXPECT_EQ(d.startColorVariance, (Color4F{0, 0.15f, 0, 0}));
    EXPECT_EQ(d.finishColor, (Color4F{0.9f, 1, 1, 0}));  // the keys left out keep the default
    EXPECT_FLOAT_EQ(d.startSize, 46.0f);
    EXPECT_FLOAT_EQ(d.finishSize, 8.0f);
    EXPECT_FLOAT_EQ(d.rotationStart, 10.0f);
    EXPECT_FLOAT_EQ(d.rotationEndVariance, 30.0f);
    EXPECT_EQ(d.blendMode(), BlendMode::Additive);
    EXPECT_EQ(d.textureFileName, "spark.png");
    EXPECT_TRUE(d.textureImageData.empty());
    // The rate is the count divided by the mean lifespan, 160 / 0.55, or about 291 particles a
    // second. The lifespan variance of 0.15 plays no part in it.
    EXPECT_FLOAT_EQ(d.emissionRate(), 160.0f / 0.55f);
}

TEST(ParticleDescription, ReadsARadiusModeFile) {
    const ParticleDescription d = read(R"(
  <key>emitterType</key><integer>1</integer>
  <key>maxParticles</key><integer>48</integer>
  <key>particleLifespan</key><real>0.35</real>
  <key>maxRadius</key><real>12</real><key>maxRadiusVariance</key><real>4</real>
  <key>minRadius</key><real>100</real><key>minRadiusVariance</key><real>2</real>
  <key>rotatePerSecond</key><real>120</real><key>rotatePerSecondVariance</key><real>30</real>
  <key>blendFuncSource</key><integer>1</integer><key>blendFuncDestination</key><integer>771</integer>
)");
    // The mode follows emitterType: 1 here, and 0 in the gravity test. It is written as an integer
    // here and as a real there, and both forms are accepted.
    EXPECT_EQ(d.mode, EmitterMode::Radius);
    EXPECT_EQ(d.maxParticles, 48);
    EXPECT_FLOAT_EQ(d.radius.maxRadius, 12.0f);
    EXPECT_FLOAT_EQ(d.radius.maxRadiusVariance, 4.0f);
    // The minimum of 100 is larger than the maximum of 12, and both are kept as written: the
    // parser neither swaps them nor limits one by the other.
    EXPECT_FLOAT_EQ(d.radius.minRadius, 100.0f);
    EXPECT_FLOAT_EQ(d.radius.minRadiusVariance, 2.0f);
    EXPECT_FLOAT_EQ(d.radius.rotatePerSecond, 120.0f);
    EXPECT_FLOAT_EQ(d.radius.rotatePerSecondVariance, 30.0f);
    EXPECT_EQ(d.blendMode(), BlendMode::Normal);  // premultiplied factors on straight-alpha textures
}

TEST(ParticleDescription, AnEmptyDictGivesTheDefaults) {
    const ParticleDescription d = read("");
    // Comparing with a default-constructed description keeps this test valid when a default
    // changes. Only the values spelled out below are fixed here.
    const ParticleDescription defaults;
    EXPECT_EQ(d.mode, EmitterMode::Gravity);
    EXPECT_EQ(d.maxParticles, defaults.maxParticles);
    EXPECT_EQ(d.duration, kDurationForever);
    EXPECT_EQ(d.lifespan, defaults.lifespan);
    EXPECT_EQ(d.angle, 90.0f);
    EXPECT_EQ(d.startColor, defaults.startColor);
    EXPECT_EQ(d.finishColor, defaults.finishColor);
    EXPECT_EQ(d.startSize, defaults.startSize);
    // A marker rather than a real size: without the key, a particle ends at the size it started
    // with.
    EXPECT_EQ(d.finishSize, kSizeSameAsStart);
    EXPECT_EQ(d.blendMode(), BlendMode::Normal);
    EXPECT_TRUE(d.textureFileName.empty());
}

TEST(ParticleDescription, ClampsOutOfRangeValuesAndIgnoresGarbage) {
    struct Case {
        const char* entry;
        // A plain function pointer is enough because the lambdas below capture nothing. It lets
        // one table reach fields of different types, all compared as float.
        float (*field)(const ParticleDescription&);
        float expected;
    };
    const auto maxParticles = [](const ParticleDescription& d) { return static_cast<float>(d.maxParticles); };
    const auto lifespan = [](const ParticleDescription& d) { return d.lifespan; };
    const auto duration = [](const ParticleDescription& d) { return d.duration; };
    const auto red = [](const ParticleDescription& d) { return d.startColor.r; };
    const auto alphaVariance = [](const ParticleDescription& d) { return d.finishColorVariance.a; };
    const auto startSize = [](const ParticleDescription& d) { return d.startSize; };
    const auto finishSize = [](const ParticleDescription& d) { return d.finishSize; };
    const auto speed = [](const ParticleDescription& d) { return d.gravity.speed; };
    // Numbers beyond a limit are moved to that limit: a count of 1e300 becomes 10000 and -5
    // becomes 0. Entries that are no usable number, such as "lots", a dict or "nan", leave the
    // default, while " 2.5 " is read in spite of its spaces. A negative duration means forever,
    // and a negative finish size means the same as the start. A lifespan of -3 becomes 0, but a
    // tiny positive one is raised to kMinLifespan.
    const Case cases[] = {
        {"<key>maxParticles</key><integer>1000000000</integer>", maxParticles, 10000},
        {"<key>maxParticles</key><real>1e300</real>", maxParticles, 10000},
        {"<key>maxParticles</key><integer>-5</integer>", maxParticles, 0},
        {"<key>maxParticles</key><string>lots</string>", maxParticles, 50},
        {"<key>maxParticles</key><dict/>", maxParticles, 50},
        {"<key>particleLifespan</key><string>nan</string>", lifespan, 1},
        {"<key>particleLifespan</key><real>-3</real>", lifespan, 0},
        {"<key>particleLifespan</key><string> 2.5 </string>", lifespan, 2.5f},
        {"<key>duration</key><real>-7</real>", duration, kDurationForever},
        {"<key>duration</key><string>inf</string>", duration, kDurationForever},
        {"<key>startColorRed</key><real>7</real>", red, 1},
        {"<key>startColorRed</key><real>-1</real>", red, 0},
        {"<key>finishColorVarianceAlpha</key><real>3</real>", alphaVariance, 1},
        {"<key>startParticleSize</key><real>1e30</real>", startSize, 1e4f},
        {"<key>finishParticleSize</key><real>-3</real>", finishSize, kSizeSameAsStart},
        {"<key>speed</key><real>-1e38</real>", speed, -1e5f},
        // Subnormal in float: the emission rate maxParticles / lifespan was infinite.
        {"<key>particleLifespan</key><real>1e-41</real>", lifespan, kMinLifespan},
        {"<key>particleLifespan</key><real>1e-300</real>", lifespan, kMinLifespan},
        {"<key>particleLifespan</key><real>0.0004</real>", lifespan, kMinLifespan},
        {"<key>speed</key><real>-1e-41</real>", speed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The comparison is exact, which works because the expected values are limits, defaults or
        // numbers that float holds exactly, like 2.5.
        EXPECT_EQ(c.field(read(c.entry)), c.expected);
    }
}

// Every field at the edge of its range, or subnormal, in both modes: nothing in
// the simulation may become infinite or NaN over a long life.
TEST(ParticleDescription, NoValueInAFileMakesTheSimulationNonFinite) {
    // 1e-41 lies below the smallest normal float, about 1.2e-38, and 1e300 lies above the largest,
    // about 3.4e38, though a double holds both. Each is tried with either sign.
    const char* const numbers[] = {"1e-41", "-1e-41", "1e300", "-1e300"};
    const char* const keys[] = {"particleLifespan",
                                "particleLifespanVariance",
                                "angle",
                                "angleVariance",
                                "sourcePositionVariancex",
                                "startParticleSize",
                                "startParticleSizeVariance",
                                "finishParticleSize",
                                "finishParticleSizeVariance",
                                "rotationStart",
                                "rotationStartVariance",
                                "rotationEnd",
                                "rotationEndVariance",
                                "gravityx",
                                "gravityy",
                                "speed",
                                "speedVariance",
                                "radialAcceleration",
                                "radialAccelVariance",
                                "tangentialAcceleration",
                                "tangentialAccelVariance",
                                "maxRadius",
                                "maxRadiusVariance",
                                "minRadius",
                                "minRadiusVariance",
                                "rotatePerSecond",
                                "rotatePerSecondVariance"};
    // Takes a list so that all the values of one particle can be checked in a single assertion; a
    // single infinity or NaN makes it false.
    const auto finite = [](std::initializer_list<float> values) {
        for (float v : values)
            if (!std::isfinite(v)) return false;
        return true;
    };
    // Two modes times four numbers make eight runs. Each run sets the keys of both modes,
    // whichever mode is active.
    for (const char* mode : {"0", "1"}) {
        for (const char* number : numbers) {
            SCOPED_TRACE(std::string("emitterType ") + mode + ", every field " + number);
            // The count is fixed at 200 and kept out of the key list. With an extreme value it
            // could be clamped to 0, and a run without particles would check nothing.
            std::string entries = std::string("<key>emitterType</key><integer>") + mode +
                                  "</integer><key>maxParticles</key><integer>200</integer>";
            for (const char* key : keys)
                entries += std::string("<key>") + key + "</key><real>" + number + "</real>";
            const ParticleDescription d = read(entries);
            // Checked before the emitter starts: the rate divides by the lifespan, so a lifespan
            // close to zero is the first thing that could make it infinite.
            ASSERT_TRUE(std::isfinite(d.emissionRate()));
            ParticleEmitter emitter(std::make_shared<const ParticleDescription>(d));
            EngineRandom random;
            // 300 steps of 1/30 s are ten seconds, long enough for repeated additions to build up.
            for (int frame = 0; frame < 300; ++frame) {
                emitter.update(1.0f / 30.0f, {400, 240}, random);
                for (const Particle& p : emitter.particles()) {
                    // An ASSERT_ ends the test at the first bad particle. With EXPECT_, one
                    // infinity could be reported again for every particle and frame that follows.
                    ASSERT_TRUE(
                        finite({p.position.x, p.position.y, p.velocity.x, p.velocity.y, p.size,
                                p.sizePerSecond, p.rotation, p.rotationPerSecond, p.angle, p.anglePerSecond,
                                p.radius, p.radiusPerSecond, p.color.a, p.colorPerSecond.a, p.timeToLive}))
                        << "frame " << frame;
                }
            }
        }
    }
}

TEST(ParticleDescription, MapsGlBlendFactorsToStraightAlphaModes) {
    struct Case {
        int source, destination;
        BlendMode expected;
    };
    // Different pairs may share a mode: 770/771 and 1/771 are both Normal, 770/1 and 1/1 both
    // Additive. The last pair matches no known combination and falls back to Normal instead of
    // failing.
    const Case cases[] = {
        {770, 771, BlendMode::Normal},   {770, 1, BlendMode::Additive}, {1, 1, BlendMode::Additive},
        {1, 771, BlendMode::Normal},     {1, 0, BlendMode::Opaque},     {774, 0, BlendMode::Multiply},
        {12345, 678, BlendMode::Normal},
    };
    for (const Case& c : cases) {
        // The factors are set directly, without the parser, so this covers only the mapping.
        ParticleDescription d;
        d.blendSource = c.source;
        d.blendDestination = c.destination;
        EXPECT_EQ(d.blendMode(), c.expected) << c.source << "/" << c.destination;
    }
}

// Three ways to fail: a well-formed list whose root is an array, a document that breaks off, and
// no text at all. A dict without entries is different: it is accepted and gives the defaults.
TEST(ParticleDescription, RejectsWhatIsNotADescription) {
    EXPECT_FALSE(parseParticleDescription("<plist><array/></plist>").ok());
    EXPECT_FALSE(parseParticleDescription("<plist><dict><key>a</key>").ok());
    EXPECT_FALSE(parseParticleDescription("").ok());
}

// Uses the particle fixture because pngBytes() writes a real PNG below the scratch resource root
// and reads it back.
class EmbeddedImageTest : public test::ParticleTest {};

TEST_F(EmbeddedImageTest, InflatesGzipAndZlibAndPassesRawDataThrough) {
    const std::vector<std::uint8_t> png = pngBytes(4, 2);
    for (const std::vector<std::uint8_t>& packed :
         {test::compress(png, true), test::compress(png, false), png}) {
        const Result<ParticleDescriptionRead> r = parseParticleDescription(
            plist("<key>textureImageData</key><string>" + zen::encodeBase64(packed) + "</string>"));
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(r->warnings.empty());
        EXPECT_EQ(r->description.textureImageData, png);
    }
}

TEST_F(EmbeddedImageTest, CorruptOrOversizedDataIsDroppedWithAWarning) {
    std::vector<std::uint8_t> truncated = test::compress(pngBytes(4, 2));
    truncated.resize(truncated.size() / 2);
    const Result<ParticleDescriptionRead> r = parseParticleDescription(
        plist("<key>textureImageData</key><string>" + zen::encodeBase64(truncated) + "</string>"));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->description.textureImageData.empty());
    EXPECT_EQ(r->warnings.size(), 1u);

    // A few kilobytes that inflate past the limit.
    const std::vector<std::uint8_t> zeros(kMaxEmbeddedImageBytes + 1, 0);
    EXPECT_FALSE(inflateEmbeddedImage(test::compress(zeros)).has_value());
}

}  // namespace
}  // namespace zen
