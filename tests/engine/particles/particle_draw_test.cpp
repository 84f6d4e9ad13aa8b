/*
 * Checks the draw commands and vertices that the scene renderer builds for particle systems. A
 * test adds systems to the running scene, steps the director so that particles are emitted, and
 * then calls draw() to build the list. Nearly all systems here emit 30 particles a second, so one
 * step of 1/30 s adds one particle and counts follow from the number of steps.
 */
#include "engine/render/null_renderer.h"
#include "engine/render/scene_renderer.h"
#include "tests/engine/particles/particle_fixture.h"

namespace zen {
namespace {

class ParticleDrawTest : public test::ParticleTest {
protected:
    void TearDown() override {
        // The renderer goes before the base fixture resets the director and the caches; draw()
        // makes a new one when next called.
        renderer_.reset();
        ParticleTest::TearDown();
    }

    const DrawList& draw() {
        if (!renderer_) renderer_ = std::make_unique<SceneRenderer>(backend_);
        return renderer_->build(*scene);
    }

    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre at any rotation.
    static Vec2 centre(const Vertex* quad) {
        return {(quad[0].position.x + quad[2].position.x) / 2, (quad[0].position.y + quad[2].position.y) / 2};
    }

    // One particle per frame, standing still, size 2.
    static ParticleDescription still() {
        ParticleDescription d = plain(30, 1.0f);
        d.startSize = 2.0f;
        return d;
    }

    NullRenderer backend_;
    std::unique_ptr<SceneRenderer> renderer_;
};

TEST_F(ParticleDrawTest, EachSystemIsOneBatchOfTintedTurnedQuads) {
    // 3 particles / 0.1 s is again 30 a second, one for each step.
    ParticleDescription d = plain(3, 0.1f);
    d.startSize = 10.0f;
    d.startColor = {1, 0.5f, 0, 0.5f};
    d.finishColor = d.startColor;
    d.rotationStart = d.rotationEnd = 90.0f;
    d.blendDestination = 1;
    const Ref<Texture> texture = Texture::create("t.png", 2, 2, std::vector<std::uint8_t>(16, 255));
    ParticleSystem* s = ParticleSystem::createWithDescription(d, texture.get());
    s->setPosition(100, 50);
    s->setOpacity(128);
    scene->addChild(s);
    ParticleSystem* other = add(plain(30, 1.0f));
    step(3);
    ASSERT_EQ(s->particleCount(), 3u);
    ASSERT_EQ(other->particleCount(), 3u);

    const DrawList& list = draw();
    ASSERT_EQ(list.commands().size(), 2u);
    const DrawCommand& c = list.commands()[0];
    EXPECT_EQ(c.blend, BlendMode::Additive);
    EXPECT_NE(c.texture, kNoTexture);
    // Three quads in one command: 3 x 4 = 12 vertices and 3 x 6 = 18 indices.
    EXPECT_EQ(c.vertexCount, 12u);
    EXPECT_EQ(c.indexCount, 18u);
    EXPECT_EQ(list.commands()[1].blend, BlendMode::Normal);
    EXPECT_EQ(list.commands()[1].texture, kNoTexture);
    EXPECT_EQ(list.commands()[1].vertexCount, 12u);

    const Vertex* q = &list.vertices()[c.firstVertex];
    // The particle's colour times the node's: alpha 0.5 × 128.
    EXPECT_EQ(q[0].color, (Color4B{255, 128, 0, 64}));
    // Turned 90° clockwise: the image's bottom-left corner is at the top left.
    EXPECT_NEAR(q[0].position.x, 95.0f, 1e-4f);
    EXPECT_NEAR(q[0].position.y, 55.0f, 1e-4f);
    EXPECT_EQ(q[0].uv, Vec2(0, 1));
    EXPECT_NEAR(q[2].position.x, 105.0f, 1e-4f);
    EXPECT_NEAR(q[2].position.y, 45.0f, 1e-4f);
}

TEST_F(ParticleDrawTest, FreeParticlesStayWhereTheyWereEmittedRelativeOnesFollow) {
    for (const ParticlePositionType type : {ParticlePositionType::Free, ParticlePositionType::Relative}) {
        const bool free = type == ParticlePositionType::Free;
        SCOPED_TRACE(free ? "free" : "relative");
        // Each round sets up and tears down the fixture itself, so the second starts with an empty
        // scene and four vertices mean one particle.
        SetUp();
        ParticleSystem* s = add(still());
        EXPECT_EQ(s->positionType(), ParticlePositionType::Free);  // the default
        s->setPositionType(type);
        s->setPosition(100, 100);
        step(1);
        // The node moves after the particle was emitted and no step follows, so only drawing can
        // account for the difference.
        s->setPosition(300, 200);
        s->setScale(3.0f);

        const DrawList& list = draw();
        ASSERT_EQ(list.vertices().size(), 4u);
        const Vertex* q = list.vertices().data();
        EXPECT_EQ(centre(q), free ? Vec2(100, 100) : Vec2(300, 200));
        // The particle's size of 2 times the node's scale of 3.
        EXPECT_FLOAT_EQ(q[1].position.x - q[0].position.x, 6.0f);  // both scale with the node
        TearDown();
    }
}

TEST_F(ParticleDrawTest, NothingIsDrawnWhenHiddenTransparentOrEmpty) {
    ParticleSystem* s = add(still());
    EXPECT_TRUE(draw().empty());  // no particle yet
    step(2);
    EXPECT_EQ(draw().commands().size(), 1u);
    s->setVisible(false);
    EXPECT_TRUE(draw().empty());
    step(1);
    // Two steps while visible and one while hidden make three.
    EXPECT_EQ(s->particleCount(), 3u);  // hidden systems keep simulating
    s->setVisible(true);
    s->setOpacity(0);
    EXPECT_TRUE(draw().empty());
}

}  // namespace
}  // namespace zen
