#pragma once
// A scratch resource root, empty asset caches and a fresh director running an
// empty scene, stepped at the game's 1/30 s.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/base/base64.h"
#include "engine/particles/particle_cache.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/engine/assets/asset_fixture.h"

namespace zen::test {

inline constexpr float kDt = 1.0f / 30.0f;

// gzip (window bits 16 + 15) or zlib (15) wrapped deflate.
inline std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& bytes, bool gzipWrapper = true) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, gzipWrapper ? 16 + 15 : 15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(bytes.size())) + 32);
    zs.next_in = const_cast<Bytef*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

class ParticleTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        ParticleCache::instance().clear();
        director().reset();
        scene = autoreleased<Scene>();
        director().runWithScene(scene);
    }
    void TearDown() override {
        director().reset();
        AutoreleasePool::current().drain();
        ParticleCache::instance().clear();
        AssetTest::TearDown();
    }

    // The bytes of a w × h PNG (the fixture's gradient).
    std::vector<std::uint8_t> pngBytes(int w, int h) {
        writePng("scratch.png", w, h);
        Result<std::vector<std::uint8_t>> bytes = readFile("scratch.png");
        EXPECT_TRUE(bytes) << bytes.error();
        return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
    }

    static Director& director() { return Director::instance(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director().stepFrame(kDt);
    }

    // No variance anywhere: every particle of a step is like the others.
    static ParticleDescription plain(int maxParticles, float lifespan, float duration = kDurationForever) {
        ParticleDescription d;
        d.maxParticles = maxParticles;
        d.lifespan = lifespan;
        d.duration = duration;
        return d;
    }

    // Added to the running scene; it first updates in the next frame.
    ParticleSystem* add(ParticleDescription d) {
        ParticleSystem* s = ParticleSystem::createWithDescription(std::move(d));
        scene->addChild(s);
        return s;
    }

    Scene* scene = nullptr;
};

}  // namespace zen::test
