#include "engine/base/log.h"
#include "engine/render/null_renderer.h"
#include "engine/render/scene_renderer.h"
#include "tests/engine/particles/particle_fixture.h"

namespace zen {
namespace {

class ParticleFileTest : public test::ParticleTest {
protected:
    void writeDescription(const std::string& path, const std::string& entries) {
        writeText(path,
                  "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>30</integer>"
                  "<key>particleLifespan</key><real>1</real>" +
                      entries + "</dict></plist>");
    }
    static std::string texture(const std::string& name) {
        return "<key>textureFileName</key><string>" + name + "</string>";
    }
    std::string embedded(const std::vector<std::uint8_t>& image) {
        return "<key>textureImageData</key><string>" + zen::encodeBase64(test::compress(image)) + "</string>";
    }
};

TEST_F(ParticleFileTest, TextureIsFoundNextToTheFileOrFromTheRoot) {
    writePng("particle/spark.png", 8, 8);
    writePng("images/star.png", 4, 4);
    writeDescription("particle/a.plist", texture("spark.png"));
    writeDescription("particle/b.plist", texture("images/star.png"));
    LogCapture log;
    ParticleSystem* a = ParticleSystem::create("particle/a.plist");
    ParticleSystem* b = ParticleSystem::create("particle/b.plist");
    // The cache key shows which path was chosen: the first name was found beside the description,
    // the second from the root.
    EXPECT_EQ(a->texture(), TextureCache::instance().textureForKey("particle/spark.png"));
    EXPECT_EQ(b->texture(), TextureCache::instance().textureForKey("images/star.png"));
    ASSERT_NE(a->texture(), nullptr);
    EXPECT_FALSE(a->texture()->isPlaceholder());
    EXPECT_FALSE(a->isPlaceholder());
    EXPECT_EQ(a->file(), "particle/a.plist");
    EXPECT_EQ(a->description().maxParticles, 30);
    // Having to look in a second place is not reported as a missing file.
    EXPECT_TRUE(log.lines().empty());

    scene->addChild(a);
    step(4);
    EXPECT_EQ(a->particleCount(), 4u);
}

TEST_F(ParticleFileTest, EmbeddedImageIsDecodedOnceAndShared) {
    // The named file does not exist: the embedded image is what is used.
    writeDescription("particle/boom.plist", texture("absent.png") + embedded(pngBytes(4, 2)));
    LogCapture log;
    ParticleSystem* a = ParticleSystem::create("particle/boom.plist");
    ParticleSystem* b = ParticleSystem::create("particle/boom.plist");
    ASSERT_NE(a->texture(), nullptr);
    EXPECT_EQ(a->texture()->pixelsWide(), 4);
    EXPECT_EQ(a->texture()->pixelsHigh(), 2);
    const auto px = a->texture()->pixels();
    EXPECT_EQ(std::vector<std::uint8_t>(px.begin(), px.end()), gradient(4, 2));
    // The second system shares both the texture and the description object, so the file is not
    // decoded again.
    EXPECT_EQ(b->texture(), a->texture());
    EXPECT_EQ(&b->description(), &a->description());
    // The embedded texture is kept outside TextureCache. A count of zero also shows that the
    // absent file left no entry there.
    EXPECT_EQ(TextureCache::instance().cachedCount(), 0u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ParticleFileTest, EmbeddedDataThatIsNoImageFallsBackToTheFile) {
    writePng("particle/spark.png", 8, 8);
    // These bytes are compressed correctly and inflate without error; they fail only when decoded
    // as an image.
    writeDescription("particle/odd.plist", texture("spark.png") + embedded({'n', 'o', 't', 'p', 'n', 'g'}));
    LogCapture log;
    ParticleSystem* s = ParticleSystem::create("particle/odd.plist");
    EXPECT_EQ(s->texture(), TextureCache::instance().textureForKey("particle/spark.png"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("particle/odd.plist")) << log.lines()[0];
}

TEST_F(ParticleFileTest, MissingTextureGivesThePlaceholderTexture) {
    writeDescription("particle/x.plist", texture("gone.png"));
    LogCapture log;
    ParticleSystem* s = ParticleSystem::create("particle/x.plist");
    ASSERT_NE(s->texture(), nullptr);
    EXPECT_TRUE(s->texture()->isPlaceholder());
    // Only the texture is a placeholder. The description was read, so the system itself is a
    // normal one.
    EXPECT_FALSE(s->isPlaceholder());
    // The path reported is the one beside the description, not the bare name from the file.
    EXPECT_TRUE(log.contains("missing texture \"particle/gone.png\""));
}

TEST_F(ParticleFileTest, UnreadableFileGivesAnEmptyInactiveSystemAndOneLogLine) {
    struct Case {
        const char* path;
        const char* content;  // null: no file
        const char* line;
    };
    const Case cases[] = {
        {"particle/none.plist", nullptr, "missing particle file \"particle/none.plist\""},
        {"particle/array.plist", "<plist><array/></plist>", "bad particle file \"particle/array.plist\""},
        {"particle/cut.plist", "<plist><dict><key>a", "bad particle file \"particle/cut.plist\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A fresh fixture for each case empties the particle cache and gives the loop a new scene.
        SetUp();
        if (c.content) writeText(c.path, c.content);
        LogCapture log;
        ParticleSystem* s = ParticleSystem::create(c.path);
        // A second attempt at the same path must add no line, which the count of one below checks.
        ParticleSystem::create(c.path);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.line)) << log.lines()[0];

        EXPECT_TRUE(s->isPlaceholder());
        EXPECT_FALSE(s->isActive());
        scene->addChild(s);
        step(5);
        // Resetting must not wake a placeholder system: after five more steps it is still inactive
        // and has no particles.
        s->resetSystem();
        step(5);
        EXPECT_FALSE(s->isActive());
        EXPECT_EQ(s->particleCount(), 0u);
        NullRenderer backend;
        SceneRenderer renderer(backend);
        EXPECT_TRUE(renderer.build(*scene).empty());
        TearDown();
    }
}

}  // namespace
}  // namespace zen
