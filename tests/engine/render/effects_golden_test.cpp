// Particles and the shaky grid, pixels included: a scene simulated a fixed
// number of frames from a fixed seed, drawn through the scene renderer into
// SDL's software renderer and compared with a reference image. Everything
// random comes from the engine's generator, so the same seed must give the
// same picture on every run and machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/posix/png_file.h"
#include "engine/backend/sdl/offscreen_renderer.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/nodes/sprite.h"
#include "engine/particles/particle_cache.h"
#include "engine/particles/particle_system.h"
#include "engine/render/png_writer.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/action_grid.h"
#include "engine/scene/director.h"
#include "engine/scene/engine_random.h"
#include "engine/scene/layer_color.h"
#include "tests/engine/assets/asset_fixture.h"
#include "tests/engine/render/support/golden.h"

namespace zen {
namespace {

constexpr float kDt = 1.0f / 30.0f;
constexpr int kFrames = 40;
// Not the engine's default, so a reset that forgot to reseed, or a seed taken
// from anywhere else, shows as a different picture.
constexpr std::uint64_t kSeed = 0x2d'e5'f0'77ULL;

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

// A white disc fading to transparent at its rim; the particles tint it.
PixelBuffer softDot() {
    PixelBuffer img(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
            const float fall = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) / 15.5f, 0.0f, 1.0f);
            img.set(x, y, {255, 255, 255, byte(fall * 320.0f)});
        }
    }
    return img;
}

// Diagonal stripes: any displacement of the grid bends them visibly.
PixelBuffer stripes() {
    PixelBuffer img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.set(x, y, ((x + y) / 8) % 2 ? Color4B{250, 240, 220, 255} : Color4B{40, 60, 160, 255});
    return img;
}

std::string plist(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) xml += "  <key>" + key + "</key>" + value + "\n";
    return xml + "</dict>\n</plist>\n";
}
std::string real(float v) {
    return "<real>" + std::to_string(v) + "</real>";
}
std::string integer(int v) {
    return "<integer>" + std::to_string(v) + "</integer>";
}
std::string text(const std::string& v) {
    return "<string>" + v + "</string>";
}

// Gravity mode, normal blending: a fountain thrown up and falling back.
const std::string kFountain = plist({
    {"emitterType", integer(0)},
    {"maxParticles", integer(60)},
    {"duration", real(-1)},
    {"particleLifespan", real(1.2f)},
    {"particleLifespanVariance", real(0.3f)},
    {"angle", real(90)},
    {"angleVariance", real(25)},
    {"speed", real(220)},
    {"speedVariance", real(40)},
    {"gravityx", real(0)},
    {"gravityy", real(-240)},
    {"sourcePositionVariancex", real(12)},
    {"sourcePositionVariancey", real(0)},
    {"startColorRed", real(1)},
    {"startColorGreen", real(0.8f)},
    {"startColorBlue", real(0.2f)},
    {"startColorAlpha", real(1)},
    {"finishColorRed", real(1)},
    {"finishColorGreen", real(0.2f)},
    {"finishColorBlue", real(0.1f)},
    {"finishColorAlpha", real(0.2f)},
    {"startParticleSize", real(20)},
    {"startParticleSizeVariance", real(6)},
    {"finishParticleSize", real(6)},
    {"blendFuncSource", integer(770)},
    {"blendFuncDestination", integer(771)},
    {"textureFileName", text("dot.png")},
});

// Radius mode, additive: a ring of glows spiralling inwards.
const std::string kVortex = plist({
    {"emitterType", integer(1)},
    {"maxParticles", integer(48)},
    {"duration", real(-1)},
    {"particleLifespan", real(1.6f)},
    {"angle", real(0)},
    {"angleVariance", real(180)},
    {"maxRadius", real(95)},
    {"maxRadiusVariance", real(10)},
    {"minRadius", real(15)},
    {"rotatePerSecond", real(140)},
    {"rotatePerSecondVariance", real(30)},
    {"startColorRed", real(0.2f)},
    {"startColorGreen", real(0.85f)},
    {"startColorBlue", real(0.8f)},
    {"startColorAlpha", real(0.9f)},
    {"startColorVarianceRed", real(0.2f)},
    {"finishColorRed", real(0.6f)},
    {"finishColorGreen", real(0.3f)},
    {"finishColorBlue", real(1)},
    {"finishColorAlpha", real(0.1f)},
    {"startParticleSize", real(26)},
    {"finishParticleSize", real(8)},
    {"blendFuncSource", integer(770)},
    {"blendFuncDestination", integer(1)},
    {"textureFileName", text("dot.png")},
});

class EffectsGoldenTest : public test::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        ParticleCache::instance().clear();
        zen::writePng(path("stripes.png"), stripes());
        writeText("fx/fountain.plist", kFountain);
        writeText("fx/vortex.plist", kVortex);
        // The particles' texture is named relative to the plists' folder.
        zen::writePng(path("fx/dot.png"), softDot());
    }
    void TearDown() override {
        Director::instance().reset();
        AutoreleasePool::current().drain();
        ParticleCache::instance().clear();
        AssetTest::TearDown();
    }

    struct Effects {
        Ref<Scene> scene;
        ParticleSystem* fountain = nullptr;
        ParticleSystem* vortex = nullptr;
        LayerColor* panel = nullptr;
    };

    // Builds the scene from scratch and runs it kFrames frames from kSeed.
    static Effects simulate() {
        Director& director = Director::instance();
        director.reset();
        ParticleCache::instance().clear();
        engineRandom().reseed(kSeed);

        Effects fx;
        fx.scene = Ref<Scene>(autoreleased<Scene>());
        fx.scene->addChild(LayerColor::create({24, 26, 48, 255}), -10);

        // The panel under the vortex's left edge, so the additive glows show
        // over both the dark background and the bent stripes.
        fx.panel = LayerColor::create({90, 30, 60, 255}, 300, 200);
        fx.panel->setPosition(440, 150);
        fx.scene->addChild(fx.panel);
        Sprite* pattern = Sprite::create("stripes.png");
        pattern->setPosition(150, 100);
        pattern->setScale(2.5f);
        fx.panel->addChild(pattern);
        // Long enough to be still shaking when the frame is caught.
        fx.panel->runAction(Shaky3D::create(10.0f, 12, 8, 6, true));

        fx.fountain = ParticleSystem::create("fx/fountain.plist");
        fx.fountain->setPosition(200, 90);
        fx.scene->addChild(fx.fountain);
        fx.vortex = ParticleSystem::create("fx/vortex.plist");
        fx.vortex->setPosition(440, 300);
        fx.scene->addChild(fx.vortex, 2);

        director.runWithScene(fx.scene.get());
        for (int i = 0; i < kFrames; ++i) director.stepFrame(kDt);
        return fx;
    }

    static PixelBuffer render(Node& root) { return testing::renderOffscreen(root); }
};

TEST_F(EffectsGoldenTest, EffectsSceneMatchesItsReference) {
    LogCapture log;
    const Effects fx = simulate();
    // What the picture is meant to show, before comparing it.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    ASSERT_FALSE(fx.fountain->isPlaceholder());
    ASSERT_FALSE(fx.vortex->isPlaceholder());
    EXPECT_EQ(fx.fountain->blendMode(), BlendMode::Normal);
    EXPECT_EQ(fx.vortex->blendMode(), BlendMode::Additive);
    EXPECT_GT(fx.fountain->particleCount(), 20u);
    EXPECT_GT(fx.vortex->particleCount(), 20u);
    ASSERT_NE(fx.panel->grid(), nullptr);

    const std::string problem = testing::compareWithGolden("effects_scene", render(*fx.scene));
    EXPECT_TRUE(problem.empty()) << problem;
}

TEST_F(EffectsGoldenTest, SameSeedGivesTheSameScreenshotBytes) {
    const Effects first = simulate();
    const std::vector<std::uint8_t> once = encodePng(render(*first.scene));
    ASSERT_FALSE(once.empty());
    // The same state drawn again, then the whole run repeated.
    EXPECT_EQ(once, encodePng(render(*first.scene)));
    const Effects second = simulate();
    EXPECT_EQ(once, encodePng(render(*second.scene)));
}

}  // namespace
}  // namespace zen
