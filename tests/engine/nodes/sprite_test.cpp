/*
 * Checks what a sprite takes from its image: content size, texture rectangle, and the positions
 * and texture coordinates of its quad. The image comes from a file, from a frame in a small sheet
 * that the fixture writes, or from nowhere. Quad corners run bottom-left, bottom-right, top-left,
 * top-right; positions count y up, texture coordinates count v down. The remaining tests cover
 * placeholders, flipping and how long a texture lives.
 */
#include "engine/nodes/sprite.h"

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "tests/engine/assets/asset_fixture.h"

namespace zen {
namespace {

using test::AssetTest;

class SpriteTest : public AssetTest {
protected:
    void TearDown() override {
        AutoreleasePool::current().drain();
        AssetTest::TearDown();
    }

    // A 64 x 32 sheet: "plain.png" untrimmed at (2,4) 20x10; "turned.png"
    // stored rotated at (30,0), shown 12 wide and 6 tall, trimmed out of 16x10.
    void writeSheet() {
        // The sheet's size is the divisor in every expected texture coordinate of the frame test,
        // so changing 64 x 32 means changing those as well.
        writePng("sheet.png", 64, 32);
        writeText("sheet.plist", R"(<plist><dict><key>frames</key><dict>
  <key>plain.png</key><dict><key>frame</key><string>{{2,4},{20,10}}</string></dict>
  <key>turned.png</key><dict><key>frame</key><string>{{30,0},{12,6}}</string>
    <key>rotated</key><true/><key>offset</key><string>{1,-1}</string>
    <key>sourceSize</key><string>{16,10}</string></dict>
</dict></dict></plist>)");
        SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist");
    }
};

TEST_F(SpriteTest, FromFileShowsTheWholeTexture) {
    writePng("bg.png", 8, 4);
    Sprite* s = Sprite::create("bg.png");
    EXPECT_STREQ(s->typeName(), "Sprite");
    EXPECT_EQ(s->spriteFrameName(), "bg.png");
    EXPECT_EQ(s->contentSize(), Size(8, 4));
    EXPECT_EQ(s->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->texture(), TextureCache::instance().textureForKey("bg.png"));
    EXPECT_EQ(s->textureRect(), Rect(0, 0, 8, 4));
    const SpriteQuad q = s->quad();
    EXPECT_EQ(q.position[0], Vec2(0, 0));
    EXPECT_EQ(q.position[3], Vec2(8, 4));
    EXPECT_EQ(q.uv[0], Vec2(0, 1));  // bottom-left of the node is the image's bottom row
    EXPECT_EQ(q.uv[3], Vec2(1, 0));
}

TEST_F(SpriteTest, FromFrameNameUsesRectOffsetAndRotation) {
    writeSheet();
    Sprite* s = Sprite::createWithSpriteFrameName("plain.png");
    EXPECT_EQ(s->contentSize(), Size(20, 10));
    // The frame's origin (2,4) divided by the sheet's size; a v counted down makes this the top
    // edge.
    EXPECT_EQ(s->quad().uv[2], Vec2(2.0f / 64, 4.0f / 32));  // top-left corner

    s->setDisplayFrame("turned.png");
    EXPECT_EQ(s->spriteFrameName(), "turned.png");
    // The content size is the untrimmed 16 x 10, not the 12 x 6 that is left in the sheet.
    EXPECT_EQ(s->contentSize(), Size(16, 10));
    EXPECT_TRUE(s->isTextureRectRotated());
    // Centred in 16x10 is (2,2); the offset moves it by (1,-1).
    EXPECT_EQ(s->offsetPosition(), Vec2(3, 1));
    const SpriteQuad q = s->quad();
    EXPECT_EQ(q.position[0], Vec2(3, 1));
    // The quad covers only the trimmed pixels: 3 + 12 = 15 and 1 + 6 = 7.
    EXPECT_EQ(q.position[3], Vec2(15, 7));
    // Stored region is (30,0) 6 wide, 12 tall; the sprite's bottom-left is
    // its top-left, the sprite's top-right its bottom-right.
    EXPECT_EQ(q.uv[0], Vec2(30.0f / 64, 0));
    EXPECT_EQ(q.uv[1], Vec2(30.0f / 64, 12.0f / 32));
    EXPECT_EQ(q.uv[2], Vec2(36.0f / 64, 0));
    EXPECT_EQ(q.uv[3], Vec2(36.0f / 64, 12.0f / 32));
}

TEST_F(SpriteTest, MissingAssetsGivePlaceholdersAndOneLogLineEach) {
    LogCapture log;
    Sprite* a = Sprite::createWithSpriteFrameName("nothing.png");
    Sprite* b = Sprite::createWithSpriteFrameName("nothing.png");
    Sprite* c = Sprite::create("nofile.png");
    for (Sprite* s : {a, b, c}) {
        EXPECT_TRUE(s->isPlaceholder());
        EXPECT_EQ(s->contentSize(), Size(kPlaceholderTextureSize, kPlaceholderTextureSize));
    }
    EXPECT_EQ(a->spriteFrameName(), "nothing.png");
    // Three sprites give two lines, because the second request for the same missing frame is not
    // logged again.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"missing sprite frame \"nothing.png\"",
                                                     "missing texture \"nofile.png\""}));
}

TEST_F(SpriteTest, FlipsAreNegativeScale) {
    Sprite* s = Sprite::create();
    s->setScale(2.0f);
    s->setFlippedX(true);
    // Setting the same flip twice must not turn the sprite back: the scale stays at -2 and keeps
    // its magnitude of 2.
    s->setFlippedX(true);
    EXPECT_EQ(s->scaleX(), -2.0f);
    EXPECT_TRUE(s->isFlippedX());
    EXPECT_FALSE(s->isFlippedY());
    s->setFlippedX(false);
    EXPECT_EQ(s->scaleX(), 2.0f);
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(s->contentSize(), Size());
}

TEST_F(SpriteTest, HoldsItsTextureAgainstCacheRemoval) {
    writePng("held.png", 2, 2);
    Ref<Sprite> s(Sprite::create("held.png"));
    // Counted while the sprite holds the texture, so any later drop means that the texture itself
    // was destroyed.
    const std::size_t live = TextureCache::liveTextureCount();
    TextureCache::instance().removeUnusedTextures();
    TextureCache::instance().removeTextureForKey("held.png");
    EXPECT_EQ(TextureCache::liveTextureCount(), live);
    EXPECT_EQ(s->texture()->pixelsWide(), 2);
    // The pool's own hold on the sprite has to go first. Otherwise the reset would not release the
    // last reference and the live count would not fall by one.
    AutoreleasePool::current().drain();
    s.reset();
    EXPECT_EQ(TextureCache::liveTextureCount(), live - 1);
}

}  // namespace
}  // namespace zen
