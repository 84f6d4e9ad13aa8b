// What the scene renderer puts in the draw list, read without pixels through
// the null renderer.

#include "engine/render/scene_renderer.h"

#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "tests/engine/assets/asset_fixture.h"

namespace zen {
namespace {

class SceneRendererTest : public test::AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        root_ = Ref<Scene>(autoreleased<Scene>());
        root_node = root_.get();
    }
    void TearDown() override {
        root_node = nullptr;
        root_.reset();
        AutoreleasePool::current().drain();
        AssetTest::TearDown();
    }
    // Fill colours of the untextured quads, in draw order.
    std::vector<Color4B> quadColors() {
        std::vector<Color4B> out;
        const DrawList& list = scene.build(*root_node);
        for (const DrawCommand& c : list.commands())
            for (std::uint32_t v = 0; v < c.vertexCount; v += 4)
                out.push_back(list.vertices()[c.firstVertex + v].color);
        return out;
    }
    LayerColor* layer(Node* parent, std::uint8_t r, int z = 0) {
        LayerColor* l = LayerColor::create({r, 0, 0, 255}, 10, 10);
        parent->addChild(l, z);
        return l;
    }

    // Declared before the scene renderer, which is built on it and must be destroyed first.
    NullRenderer renderer;
    SceneRenderer scene{renderer};
    // Hides the asset fixture's root_, which is a path: in these tests the name means the scene.
    Ref<Scene> root_;
    Scene* root_node = nullptr;
};

// Children with negative z come before their parent, the others after it. The layer at z −5
// therefore leads with 30, then the parent's group gives 1, 10, 2, 3. The children are added as 3,
// 1, 2, so insertion order alone would fail.
TEST_F(SceneRendererTest, DrawOrderFollowsZAndHiddenNodesHideTheirSubtree) {
    LayerColor* parent = layer(root_node, 10);
    layer(parent, 3, 1);
    layer(parent, 1, -1);  // below its parent
    layer(parent, 2, 0);
    LayerColor* hidden = layer(root_node, 20);
    layer(hidden, 21);
    hidden->setVisible(false);
    layer(root_node, 30, -5);
    std::vector<std::uint8_t> order;
    for (Color4B c : quadColors()) order.push_back(c.r);
    EXPECT_EQ(order, (std::vector<std::uint8_t>{30, 1, 10, 2, 3}));
}

TEST_F(SceneRendererTest, OpacityAndColourCascadeOnlyWhereAsked) {
    LayerColor* parent = LayerColor::create({255, 255, 255, 255}, 10, 10);
    root_node->addChild(parent);
    parent->setOpacity(128);
    parent->setColor({255, 128, 0});
    LayerColor* child = LayerColor::create({200, 200, 200, 200}, 10, 10);
    parent->addChild(child);

    // Quad 0 is the parent and quad 1 the child. Without the cascade flags the child keeps its own
    // values, whatever the parent is set to.
    EXPECT_EQ(quadColors()[1], (Color4B{200, 200, 200, 200}));
    parent->setCascadeOpacity(true);
    parent->setCascadeColor(true);
    const Color4B cascaded = quadColors()[1];
    // Each channel is the child's times the parent's over 255: red 200 × 255 / 255 = 200, green
    // and alpha 200 × 128 / 255 ≈ 100, blue 0.
    EXPECT_EQ(cascaded, (Color4B{200, 100, 0, 100}));
    // The same numbers the node reports for itself.
    EXPECT_EQ(cascaded.a, child->displayedOpacity());
    EXPECT_EQ(cascaded.g, child->displayedColor().g);
}

TEST_F(SceneRendererTest, SpritesArePlacedByWorldTransformsAndFlipsMirror) {
    writePng("a.png", 20, 10);
    Node* holder = autoreleased<Node>();
    holder->setPosition(100, 100);
    holder->setScale(2);
    root_node->addChild(holder);
    Sprite* s = Sprite::create("a.png");  // anchor in its centre
    s->setPosition(10, 0);
    s->setColor({10, 20, 30});
    s->setOpacity(40);
    holder->addChild(s);

    const DrawList& list = scene.build(*root_node);
    ASSERT_EQ(list.vertices().size(), 4u);
    const Vertex* v = list.vertices().data();
    EXPECT_EQ(v[0].position, Vec2(100, 90));  // (10 − 10, 0 − 5) × 2 + (100, 100)
    EXPECT_EQ(v[2].position, Vec2(140, 110));
    EXPECT_EQ(v[0].uv, Vec2(0, 1));
    EXPECT_EQ(v[0].color, (Color4B{10, 20, 30, 40}));

    s->setFlippedX(true);
    const Vertex* f = scene.build(*root_node).vertices().data();
    EXPECT_EQ(f[0].position, Vec2(140, 90));  // the image's left edge now on the right
    EXPECT_EQ(f[0].uv, Vec2(0, 1));
}

TEST_F(SceneRendererTest, TexturesUploadOnceShareABatchAndDieWithTheirTexture) {
    writePng("a.png", 4, 4);
    for (int i = 0; i < 3; ++i) root_node->addChild(Sprite::create("a.png"));
    scene.render(*root_node);
    // The second render must find the texture already uploaded, so the count of created textures
    // stays at one.
    scene.render(*root_node);
    EXPECT_EQ(renderer.stats().texturesCreated, 1u);
    EXPECT_EQ(renderer.lastList().commands().size(), 1u);
    EXPECT_EQ(renderer.stats().liveTextures, 1u);

    root_node->removeAllChildren();
    // The pool can still hold the removed sprites, and they hold the texture. Only after draining
    // does the cache see it as unused, and dropping it must also free the renderer's copy.
    AutoreleasePool::current().drain();
    TextureCache::instance().removeUnusedTextures();
    EXPECT_EQ(renderer.stats().liveTextures, 0u);
}

TEST_F(SceneRendererTest, TrueTypeLabelIsRasterisedOnceUntilItsTextChanges) {
    if (std::string(ZINTREL_TEST_TTF).empty())
        GTEST_SKIP() << "no DejaVuSans.ttf (fonts-dejavu-core) installed";
    LabelTTF* label = LabelTTF::create("Score 10", ZINTREL_TEST_TTF, 20);
    root_node->addChild(label);
    for (int i = 0; i < 3; ++i) scene.render(*root_node);
    EXPECT_EQ(scene.labelTextures().rasterisations(), 1u);
    label->setString("Score 11");
    scene.render(*root_node);
    // A second render with the same text must not rasterise again, so the total grows by one, not
    // two.
    scene.render(*root_node);
    EXPECT_EQ(scene.labelTextures().rasterisations(), 2u);
    EXPECT_EQ(renderer.stats().liveTextures, 1u);  // the old text's texture is gone

    // White, with the coverage as alpha: the label's colour is the tint.
    label->setColor({0, 255, 0});
    const DrawList& list = scene.build(*root_node);
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_EQ(list.vertices()[0].color, (Color4B{0, 255, 0, 255}));
}

// The gridded layer and its child are drawn into a cleared target, the target is switched back,
// and the picture is drawn as a mesh. The later sibling follows in a batch of its own, because the
// mesh uses another texture and blend mode.
TEST_F(SceneRendererTest, GridNodeIsDrawnIntoATargetThenAsAMesh) {
    LayerColor* shaken = layer(root_node, 50);
    layer(shaken, 51);
    GridState& grid = shaken->ensureGrid(4, 2);
    grid.at(1, 1) = {3, -2, 0};
    layer(root_node, 60);

    const DrawList& list = scene.build(*root_node);
    using K = DrawCommand::Kind;
    std::vector<K> kinds;
    for (const DrawCommand& c : list.commands()) kinds.push_back(c.kind);
    ASSERT_EQ(kinds, (std::vector<K>{K::SetTarget, K::Clear, K::Triangles, K::SetTarget, K::Triangles,
                                     K::Triangles}));
    const TextureId target = list.commands()[0].texture;
    EXPECT_NE(target, kNoTexture);
    // Two quads of six indices each, in one batch.
    EXPECT_EQ(list.commands()[2].indexCount, 12u);  // both layers, inside the target
    const DrawCommand& mesh = list.commands()[4];
    EXPECT_EQ(mesh.texture, target);
    EXPECT_EQ(mesh.blend, BlendMode::Premultiplied);
    // A grid of 4 × 2 cells has 5 × 3 points.
    EXPECT_EQ(mesh.vertexCount, 15u);
    // Points run row by row, five to a row, so (1, 1) is number 1 × 5 + 1 = 6. Cells of the 10×10
    // layer measure 2.5 × 5, which puts it at (2.5, 5) before its offset.
    EXPECT_EQ(list.vertices()[mesh.firstVertex + 6].position, Vec2(2.5f + 3, 5 - 2));  // point (1, 1) moved

    shaken->dropGrid();
    EXPECT_EQ(scene.build(*root_node).commands().size(), 1u);  // back to one batch
    EXPECT_EQ(renderer.stats().liveTextures, 1u);              // the target is kept for next time
}

// Node kinds the renderer does not know draw themselves: the place for
// particle systems and the like.
class Triangle : public Node {
public:
    // Corners go through the world transform here, since the list takes finished positions. The
    // colour comes from the context, which carries the node's displayed colour and opacity.
    void draw(DrawContext& context, const Affine& world) override {
        const Vertex v[3] = {{world.apply({0, 0}), context.vertexColor(), {}},
                             {world.apply({1, 0}), context.vertexColor(), {}},
                             {world.apply({0, 1}), context.vertexColor(), {}}};
        // Indices count from the start of v.
        const std::int32_t i[3] = {0, 1, 2};
        context.list().addTriangles(kNoTexture, BlendMode::Additive, v, i);
    }
};

TEST_F(SceneRendererTest, OtherNodeKindsDrawThemselvesWithTheirDisplayedColour) {
    auto* t = zen::autoreleased<Triangle>();
    t->setPosition(5, 6);
    t->setOpacity(77);
    root_node->addChild(t);
    const DrawList& list = scene.build(*root_node);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].blend, BlendMode::Additive);
    EXPECT_EQ(list.vertices()[1].position, Vec2(6, 6));
    EXPECT_EQ(list.vertices()[1].color.a, 77);
}

TEST_F(SceneRendererTest, DrawsTheDirectorsSceneWhileAttached) {
    Director& director = Director::instance();
    director.reset();
    Scene* s = autoreleased<Scene>();
    s->addChild(LayerColor::create({1, 2, 3, 255}));
    director.runWithScene(s);
    scene.attach(director);
    director.stepFrame(1.0f / 30);
    EXPECT_EQ(renderer.lastList().triangleCount(), 2u);
    scene.detach();
    renderer.clear({});
    director.stepFrame(1.0f / 30);
    EXPECT_TRUE(renderer.lastList().empty());
    director.reset();
}

}  // namespace
}  // namespace zen
