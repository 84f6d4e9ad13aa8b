/*
 * Writes sprite sheets and their PNGs, then checks the frames that SpriteFrameCache builds from
 * them. Adding a sheet parses the property list, works out the texture's path, gets the texture
 * through TextureCache and stores the frames by name. Both caches are singletons, and the exact
 * counts here need them empty when a test starts. Frames share ownership of their texture, which
 * decides when it can be unloaded.
 */
#include "engine/assets/sprite_frame_cache.h"

#include "engine/assets/atlas.h"
#include "engine/base/log.h"
#include "tests/engine/assets/asset_fixture.h"

namespace zen {
namespace {

using test::AssetTest;
using SpriteFrameCacheTest = AssetTest;

// Two readable frames and a third whose rect has only its first pair, so loading has to skip that
// one and keep the others. The texture name is relative to the folder of the plist.
const char* kFormat2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>button.png</key><dict>
      <key>frame</key><string>{{2,4},{20,10}}</string>
      <key>offset</key><string>{1,-2}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{0,0},{20,10}}</string>
      <key>sourceSize</key><string>{24,16}</string>
    </dict>
    <key>turned.png</key><dict>
      <key>frame</key><string>{{30,0},{12,6}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{12,6}</string>
    </dict>
    <key>broken.png</key><dict><key>frame</key><string>{{1,2}}</string></dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>pages/sheet.png</string>
    <key>size</key><string>{64,32}</string>
  </dict>
</dict></plist>)";

// The same facts under other key names, such as textureRect for frame and spriteOffset for offset.
// The metadata names two texture files, of which the test creates just the PNG.
const char* kFormat3 = R"(<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>logo.png</key><dict>
      <key>aliases</key><array/>
      <key>spriteOffset</key><string>{-3,4}</string>
      <key>spriteSize</key><string>{16,8}</string>
      <key>spriteSourceSize</key><string>{22,18}</string>
      <key>textureRect</key><string>{{5,6},{16,8}}</string>
      <key>textureRotated</key><true/>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>3</integer>
    <key>realTextureFileName</key><string>atlas3.png</string>
    <key>textureFileName</key><string>atlas3.pvr.ccz</string>
  </dict>
</dict></plist>)";

TEST_F(SpriteFrameCacheTest, ReadsFormat2WithTextureRelativeToThePlist) {
    writeText("ui/sheet.plist", kFormat2);
    writePng("ui/pages/sheet.png", 64, 32);
    // Has to exist before the sheet is added, because the skipped frame is reported during that
    // call.
    LogCapture log;
    auto& cache = SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile("ui/sheet.plist");
    EXPECT_EQ(cache.frameCount(), 2u);
    EXPECT_TRUE(log.contains("skipped 1 unreadable frames"));

    SpriteFrame* b = cache.spriteFrameByName("button.png");
    EXPECT_FALSE(b->isPlaceholder());
    EXPECT_EQ(b->name(), "button.png");
    // The string "{{2,4},{20,10}}" holds the origin first and then the size.
    EXPECT_EQ(b->rect(), Rect(2, 4, 20, 10));
    EXPECT_FALSE(b->rotated());
    EXPECT_EQ(b->offset(), Vec2(1, -2));
    // Larger than the 20 by 10 rect: this is the size of the picture before its empty border was
    // trimmed.
    EXPECT_EQ(b->originalSize(), Size(24, 16));
    // "pages/sheet.png" from the metadata is joined to "ui", the folder of the plist.
    EXPECT_EQ(b->texture()->path(), "ui/pages/sheet.png");
    EXPECT_FALSE(b->texture()->isPlaceholder());

    SpriteFrame* t = cache.spriteFrameByName("turned.png");
    EXPECT_TRUE(t->rotated());
    EXPECT_EQ(t->rect().size, Size(12, 6));
    // The rect keeps the upright size of 12 by 6, but the picture lies turned in the sheet. The
    // area it covers in the texture therefore has width and height swapped, 6 by 12, from the same
    // origin.
    EXPECT_EQ(t->textureRegion(), Rect(30, 0, 6, 12));
    EXPECT_EQ(t->texture(), b->texture());  // one texture per sheet
}

TEST_F(SpriteFrameCacheTest, ReadsFormat3AndPrefersATextureFileThatExists) {
    writeText("atlas3.plist", kFormat3);
    writePng("atlas3.png", 32, 32);
    LogCapture log;
    SpriteFrameCache::instance().addSpriteFramesWithFile("atlas3.plist");
    SpriteFrame* f = SpriteFrameCache::instance().spriteFrameByName("logo.png");
    EXPECT_EQ(f->rect(), Rect(5, 6, 16, 8));
    EXPECT_TRUE(f->rotated());
    EXPECT_EQ(f->offset(), Vec2(-3, 4));
    EXPECT_EQ(f->originalSize(), Size(22, 18));
    EXPECT_EQ(f->texture()->path(), "atlas3.png");  // the .pvr.ccz is not there
    // Passing over the candidate that does not exist is not reported as a missing texture.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SpriteFrameCacheTest, APreloadedSheetIsReadOnceAndTakesItsPreloadedTexture) {
    writeText("ui/sheet.plist", kFormat2);
    writePng("ui/pages/sheet.png", 64, 32);
    auto& cache = SpriteFrameCache::instance();
    cache.preloadSpriteFramesFile("ui/sheet.plist");
    // What the preload read is what is added: the file is not read again.
    writeText("ui/sheet.plist", "not a plist");
    LogCapture log;
    cache.addSpriteFramesWithFile("ui/sheet.plist");
    EXPECT_EQ(cache.frameCount(), 2u);
    EXPECT_TRUE(log.contains("skipped 1 unreadable frames"));  // reported when added, as without a preload
    EXPECT_FALSE(log.contains("bad sprite sheet"));
    EXPECT_EQ(cache.spriteFrameByName("button.png")->texture()->path(), "ui/pages/sheet.png");
    // The add takes the texture that was decoded for the preload; a second decode would make this
    // 2.
    EXPECT_EQ(TextureCache::instance().decodeCount(), 1u);
}

TEST_F(SpriteFrameCacheTest, WithoutMetadataTheTextureIsNamedAfterThePlist) {
    // With no metadata the texture path is the plist path with its extension changed, so
    // "bare.plist" leads to "bare.png". The entry has nothing but a rect, so the other frame
    // values come from defaults.
    writeText("bare.plist",
              "<plist><dict><key>frames</key><dict><key>a.png</key><dict>"
              "<key>frame</key><string>{{0,0},{4,4}}</string></dict></dict></dict></plist>");
    writePng("bare.png", 8, 8);
    SpriteFrameCache::instance().addSpriteFramesWithFile("bare.plist");
    SpriteFrame* f = SpriteFrameCache::instance().spriteFrameByName("a.png");
    EXPECT_EQ(f->texture()->path(), "bare.png");
    EXPECT_EQ(f->originalSize(), Size(4, 4));  // defaults to the rect
}

TEST_F(SpriteFrameCacheTest, MissingThingsLogOnceAndGivePlaceholders) {
    LogCapture log;
    auto& cache = SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile("nowhere.plist");
    cache.addSpriteFramesWithFile("nowhere.plist");
    SpriteFrame* a = cache.spriteFrameByName("ghost.png");
    SpriteFrame* b = cache.spriteFrameByName("ghost.png");
    // A missing name gets one placeholder frame that is kept, so repeated lookups return the same
    // pointer.
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_EQ(a->name(), "ghost.png");
    // The frame covers the whole placeholder texture.
    EXPECT_EQ(a->rect(), Rect(0, 0, kPlaceholderTextureSize, kPlaceholderTextureSize));
    // Four calls give two lines, as a sheet or frame already reported missing is not reported
    // again.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"missing sprite sheet \"nowhere.plist\"",
                                                     "missing sprite frame \"ghost.png\""}));

    // A sheet whose texture is missing still gives its frames, on the placeholder.
    log.clear();
    writeText("notex.plist", kFormat2);
    cache.addSpriteFramesWithFile("notex.plist");
    EXPECT_TRUE(cache.spriteFrameByName("button.png")->texture()->isPlaceholder());
    // The skipped frame is logged here as well, so the test looks for one line and does not
    // compare the full list.
    EXPECT_TRUE(log.contains("missing texture \"pages/sheet.png\""));
}

TEST_F(SpriteFrameCacheTest, RemovingFramesLetsTheTextureGo) {
    writeText("sheet.plist", kFormat2);
    writePng("pages/sheet.png", 64, 32);
    auto& cache = SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile("sheet.plist");
    // Drops textures that nothing besides the cache holds. The frames still refer to this one, so
    // it stays.
    TextureCache::instance().removeUnusedTextures();
    EXPECT_NE(TextureCache::instance().textureForKey("pages/sheet.png"), nullptr);  // frames hold it

    // This releases the frames' hold, but the texture stays in its cache until the next
    // removeUnusedTextures call.
    cache.removeSpriteFrames();
    EXPECT_FALSE(cache.hasSpriteFrame("button.png"));
    TextureCache::instance().removeUnusedTextures();
    EXPECT_EQ(TextureCache::instance().textureForKey("pages/sheet.png"), nullptr);

    cache.addSpriteFramesWithFile("sheet.plist");  // loads again after a removal
    EXPECT_TRUE(cache.hasSpriteFrame("button.png"));
}

// A number too large for a float, such as 1e99, is read as 0 and the string still counts as good.
// A missing pair or letters in place of numbers make the parse fail.
TEST(AtlasStrings, NumbersAreReadLeniently) {
    struct Case {
        const char* text;
        bool ok;
        Rect rect;
    } cases[] = {
        {"{{1,2},{3,4}}", true, {1, 2, 3, 4}},
        {"{{ 1 , 2 } , { 3.5 , 4 }}", true, {1, 2, 3.5f, 4}},
        {"{{-1.5,+2},{3,4}}", true, {-1.5f, 2, 3, 4}},
        {"{{1e99,2},{3,4}}", true, {0, 2, 3, 4}},
        {"{1,2}", false, {}},
        {"", false, {}},
        {"{{a,b},{c,d}}", false, {}},
    };
    for (const Case& c : cases) {
        Rect r;
        EXPECT_EQ(parseRectString(c.text, r), c.ok) << c.text;
        // After a failed parse the contents of r are not checked, so callers should go by the
        // returned flag.
        if (c.ok) {
            EXPECT_EQ(r, c.rect) << c.text;
        }
    }
}

}  // namespace
}  // namespace zen
