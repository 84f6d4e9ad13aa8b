// A frame is built again only when something it is drawn from changed: every
// change shows in the next frame, an unchanged one is handed on without a
// build, and the checking mode stops a program whose picture changed
// unnoticed.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/autorelease_pool.h"
#include "engine/nodes/sprite.h"
#include "engine/render/draw_context.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/null_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "tests/engine/assets/asset_fixture.h"

namespace zen {
namespace {

// Draws a triangle of its own size, counting its draws; `silentSize` changes
// the picture without noting it, as a careless custom node would.
class CountingTriangle : public Node {
public:
    void draw(DrawContext& context, const Affine& world) override {
        ++draws;
        const Vertex v[3] = {{world.apply({0, 0}), context.vertexColor(), {}},
                             {world.apply({silentSize, 0}), context.vertexColor(), {}},
                             {world.apply({0, silentSize}), context.vertexColor(), {}}};
        const std::int32_t i[3] = {0, 1, 2};
        context.list().addTriangles(kNoTexture, BlendMode::Normal, v, i);
    }
    int draws = 0;
    float silentSize = 4;
};

bool sameList(const DrawList& a, const DrawList& b) {
    RecordedFrame x, y;
    x.append(a);
    y.append(b);
    return x.sameAs(y);
}

class UnchangedFrameTest : public test::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        writePng("a.png", 20, 10);
        root = Ref<Scene>(autoreleased<Scene>());
        parent = LayerColor::create({10, 20, 30, 255}, 50, 40);
        root->addChild(parent);
        sprite = Sprite::create("a.png");
        sprite->setPosition(30, 30);
        parent->addChild(sprite);
        triangle = autoreleased<CountingTriangle>();
        root->addChild(triangle, 2);
    }
    void TearDown() override {
        SceneRenderer::setCheckingUnchangedFrames(checkingBefore_);
        root.reset();
        AutoreleasePool::current().drain();
        AssetTest::TearDown();
    }

public:  // for the cases' changes
    NullRenderer renderer;
    Ref<Scene> root;
    LayerColor* parent = nullptr;
    Sprite* sprite = nullptr;
    CountingTriangle* triangle = nullptr;

private:
    bool checkingBefore_ = SceneRenderer::checkingUnchangedFrames();
};

TEST_F(UnchangedFrameTest, EveryChangeShowsInTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(UnchangedFrameTest&)> change;
    };
    const Case cases[] = {
        {"position", [](auto& t) { t.sprite->setPosition(31, 30); }},
        {"scale", [](auto& t) { t.parent->setScale(1.5f); }},
        {"rotation", [](auto& t) { t.sprite->setRotation(10); }},
        {"anchor",
         [](auto& t) {
             t.sprite->setAnchorPoint({0, 0});
         }},
        {"content size",
         [](auto& t) {
             t.parent->setContentSize({60, 40});
         }},
        {"visibility", [](auto& t) { t.sprite->setVisible(false); }},
        {"opacity", [](auto& t) { t.sprite->setOpacity(100); }},
        {"colour",
         [](auto& t) {
             t.sprite->setColor({1, 2, 3});
         }},
        {"fill colour",
         [](auto& t) {
             t.parent->setFillColor({40, 50, 60, 200});
         }},
        {"cascade", [](auto& t) { t.parent->setCascadeColor(true); }},
        {"z order", [](auto& t) { t.triangle->setLocalZOrder(-1); }},
        {"child added",
         [](auto& t) {
             t.root->addChild(LayerColor::create({1, 1, 1, 255}, 5, 5));
         }},
        {"child removed", [](auto& t) { t.sprite->removeFromParent(); }},
        {"texture rect",
         [](auto& t) {
             t.sprite->setTextureRect({0, 0, 10, 10});
         }},
        {"flip", [](auto& t) { t.sprite->setFlippedX(true); }},
        {"grid", [](auto& t) { t.parent->ensureGrid(2, 2).offsets[4].x = 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SceneRenderer scene(renderer);
        scene.render(*root);
        const DrawList before = renderer.lastList();
        c.change(*this);
        scene.render(*root);
        const DrawList& expected = scene.build(*root);  // built whatever was judged
        EXPECT_FALSE(sameList(expected, before)) << "the change should alter the picture";
        EXPECT_TRUE(sameList(renderer.lastList(), expected));
    }
}

TEST_F(UnchangedFrameTest, AnUnchangedFrameIsHandedOnWithoutABuild) {
    SceneRenderer::setCheckingUnchangedFrames(false);
    SceneRenderer scene(renderer);
    scene.render(*root);
    const DrawList first = renderer.lastList();
    renderer.clear({});
    scene.render(*root);
    EXPECT_EQ(triangle->draws, 1);
    EXPECT_TRUE(sameList(renderer.lastList(), first));

    // The clear colour, the overlay and the root are part of the frame too.
    scene.setClearColor({9, 9, 9, 255});
    scene.render(*root);
    EXPECT_EQ(triangle->draws, 2);
    Ref<Node> overlay(LayerColor::create({1, 2, 3, 255}, 4, 4));
    scene.render(*root, overlay.get());
    EXPECT_EQ(triangle->draws, 3);
    scene.render(*root);
    EXPECT_EQ(triangle->draws, 4);

    // A list built for another caller is not taken for the frame's.
    Ref<Scene> other(autoreleased<Scene>());
    scene.build(*other);
    scene.render(*root);
    EXPECT_EQ(triangle->draws, 5);
    EXPECT_TRUE(sameList(renderer.lastList(), first));
}

TEST_F(UnchangedFrameTest, ARendererThatKeepsItsFrameIsHandedNothing) {
    SceneRenderer::setCheckingUnchangedFrames(false);
    SceneRenderer scene(renderer);
    scene.setRendererKeepsFrame(true);
    scene.render(*root);
    const std::uint64_t drawCalls = renderer.stats().drawCalls;
    scene.render(*root);
    EXPECT_EQ(renderer.stats().drawCalls, drawCalls);
    sprite->setOpacity(7);
    scene.render(*root);
    EXPECT_GT(renderer.stats().drawCalls, drawCalls);
}

TEST_F(UnchangedFrameTest, CheckingStopsOnAChangeNobodyNoted) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SceneRenderer::setCheckingUnchangedFrames(true);
    SceneRenderer scene(renderer);
    scene.render(*root);
    scene.render(*root);  // the same picture: checked and passed
    EXPECT_EQ(triangle->draws, 2);
    triangle->silentSize = 8;
    EXPECT_DEATH(scene.render(*root), "judged unchanged");
}

}  // namespace
}  // namespace zen
