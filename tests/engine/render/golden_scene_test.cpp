// The whole drawing path, pixels included: the test scene through the scene
// renderer into SDL's software renderer, compared with reference images.

#include <gtest/gtest.h>

#include "engine/backend/sdl/offscreen_renderer.h"
#include "engine/base/autorelease_pool.h"
#include "engine/nodes/sprite.h"
#include "engine/render/png_writer.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/action_grid.h"
#include "engine/scene/director.h"
#include "engine/scene/layer_color.h"
#include "tests/engine/assets/asset_fixture.h"
#include "tests/engine/render/support/golden.h"
#include "tests/engine/render/support/test_scene.h"

namespace zen {
namespace {

// Each test starts with the scene's image and font files freshly written under root_, and ends
// with the shared director holding no scene.
class GoldenSceneTest : public test::AssetTest {
protected:
    // The base set-up goes first, because the assets are then written under its root_.
    void SetUp() override {
        AssetTest::SetUp();
        testing::writeTestSceneAssets(root_.string());
    }
    // The director lets go of its scene before the pool is drained, so autoreleased nodes go while
    // the asset fixture is still up.
    void TearDown() override {
        Director::instance().reset();
        AutoreleasePool::current().drain();
        AssetTest::TearDown();
    }
    static PixelBuffer renderOnce(Node& root) { return testing::renderOffscreen(root); }
    static std::string font() { return ZINTREL_TEST_TTF; }
};

TEST_F(GoldenSceneTest, TestSceneMatchesItsReference) {
    if (font().empty()) GTEST_SKIP() << "no DejaVuSans.ttf (fonts-dejavu-core): the reference shows its text";
    Ref<Scene> scene = testing::buildTestScene(font());
    const std::string problem = testing::compareWithGolden("test_scene", renderOnce(*scene));
    EXPECT_TRUE(problem.empty()) << problem;
}

// Needs no skip without a font: buildTestScene then leaves the TrueType label out, and the two
// renders are compared only with each other. Each has its own renderer.
TEST_F(GoldenSceneTest, SameSceneGivesTheSameScreenshotBytes) {
    Ref<Scene> scene = testing::buildTestScene(font());
    const std::vector<std::uint8_t> first = encodePng(renderOnce(*scene));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, encodePng(renderOnce(*scene)));
}

TEST_F(GoldenSceneTest, ShakyGridMovesThePictureAndLeavesItAsItWas) {
    auto made = OffscreenRenderer::create();
    ASSERT_TRUE(made) << made.error();
    std::unique_ptr<OffscreenRenderer> offscreen = std::move(*made);
    Director& director = Director::instance();
    director.reset();
    Scene* s = autoreleased<Scene>();
    LayerColor* panel = LayerColor::create({200, 60, 60, 255}, 300, 200);
    panel->setPosition(250, 140);
    s->addChild(panel);
    panel->addChild(Sprite::create("ball.png"));
    director.runWithScene(s);
    SceneRenderer scene(offscreen->renderer());
    scene.attach(director);
    auto frame = [&] {
        director.stepFrame(1.0f / 30);
        PixelBuffer f;
        offscreen->renderer().readPixels(f);
        return f;
    };

    const PixelBuffer still = frame();
    panel->runAction(Shaky3D::create(0.3f, 10, 6, 6, false));
    frame();  // the action starts advancing with the next frame
    const PixelBuffer shaken = frame();
    EXPECT_NE(shaken.rgba, still.rgba);
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(panel->grid(), nullptr);
    EXPECT_EQ(frame().rgba, still.rgba);
}

}  // namespace
}  // namespace zen
