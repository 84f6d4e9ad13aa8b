// Every asset of the manifest, loaded from the build tree through the
// engine's own loaders, the way the game loads it. The plain-decoder tests
// next door show the files are well formed; this shows the engine reads them
// without falling back to a placeholder, which is what the player would see.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/assets/bitmap_font.h"
#include "engine/assets/file_utils.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/assets/ttf_font.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/frame_queue.h"
#include "engine/base/log.h"
#include "engine/particles/particle_cache.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_reader.h"
#include "tests/tools/assetgen/test_support.h"

namespace zen {
namespace {

using assetgen::AssetKind;
using assetgen::ManifestEntry;

// The path is matched in full against manifest entries in expectFile, so it must be spelled
// exactly as the manifest spells it.
constexpr const char* kSheet = "texture_zintrel.plist";
// Five steps of this length, as run in expectParticles, cover about 0.17 seconds of engine time.
constexpr float kDt = 1.0f / 30.0f;

// The size comparison must come first: with a shorter s the unsigned subtraction would wrap, and
// substr would throw instead of giving false.
bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Touching the far edge is allowed: x 200 with width 56 fits a 256-pixel texture, width 57 does
// not. An empty rectangle fails even when it lies inside.
bool insideTexture(const Rect& r, const Texture& t) {
    return r.origin.x >= 0 && r.origin.y >= 0 && r.size.width > 0 && r.size.height > 0 &&
           r.origin.x + r.size.width <= static_cast<float>(t.pixelsWide()) &&
           r.origin.y + r.size.height <= static_cast<float>(t.pixelsHigh());
}

// The caches are process-wide singletons, so whatever one test leaves behind could satisfy the
// next one without its file being read.
void clearCaches() {
    SpriteFrameCache::instance().clear();
    TextureCache::instance().clear();
    BitmapFontCache::instance().clear();
    TrueTypeFontCache::instance().clear();
    ParticleCache::instance().clear();
    FrameQueue::instance().clear();
}

class EngineLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        setResourceRoot(assetgen_test::generatedRoot());
        clearCaches();
        Director::instance().reset();
        scene_ = autoreleased<Scene>();
        Director::instance().runWithScene(scene_);
    }
    void TearDown() override {
        Director::instance().reset();
        AutoreleasePool::current().drain();
        clearCaches();
        setResourceRoot("");
    }

    // The pointer is used without a null check, because a failed load is expected to show up as a
    // placeholder texture and not as null.
    static void expectTexture(const std::string& path) {
        const Texture* t = TextureCache::instance().addImage(path);
        EXPECT_FALSE(t->isPlaceholder()) << "the engine shows a placeholder for " << path;
        EXPECT_GT(t->pixelsWide(), 0);
        EXPECT_GT(t->pixelsHigh(), 0);
    }

    static void expectFile(const ManifestEntry& e) {
        if (endsWith(e.path, ".png")) {
            expectTexture(e.path);
            // Keeps the bumper's 118 full-size frames from piling up.
            TextureCache::instance().removeTextureForKey(e.path);
        } else if (e.path == kSheet) {
            EXPECT_GT(SpriteFrameCache::instance().frameCount(), 0u);
        } else if (endsWith(e.path, ".txt")) {
            const auto bytes = readFile(e.path);
            ASSERT_TRUE(bytes) << "cannot read " << e.path << ": " << bytes.error();
            EXPECT_FALSE(bytes->empty());
        } else if (endsWith(e.path, ".ExportJson")) {
            EXPECT_NE(zen::ui::loadLayout(e.path), nullptr) << "the UI layout reader refuses " << e.path;
        } else {
            ADD_FAILURE() << "no engine loader is checked for this kind of file; add one here";
        }
    }

    // Looks the frame up by its manifest path, which serves as the frame name. It works only after
    // kSheet has been added to the sprite frame cache.
    static void expectFrame(const ManifestEntry& e) {
        const SpriteFrame* frame = SpriteFrameCache::instance().findSpriteFrame(e.path);
        ASSERT_NE(frame, nullptr) << "not in " << kSheet;
        EXPECT_FALSE(frame->isPlaceholder());
        ASSERT_NE(frame->texture(), nullptr);
        EXPECT_FALSE(frame->texture()->isPlaceholder());
        // The bounds test uses textureRegion(), while the message prints rect() and the rotation
        // flag, so that a failure can be compared with the numbers in the plist.
        EXPECT_TRUE(insideTexture(frame->textureRegion(), *frame->texture()))
            << "rect " << frame->rect().origin.x << "," << frame->rect().origin.y << " "
            << frame->rect().size.width << "x" << frame->rect().size.height
            << (frame->rotated() ? " (rotated)" : "") << " in a " << frame->texture()->pixelsWide() << "x"
            << frame->texture()->pixelsHigh() << " texture";
        // The packed rectangle may be a trimmed part of the original picture but never larger.
        // Untrimmed frames, such as those atlasPlist describes, have equal sizes and pass.
        EXPECT_GE(frame->originalSize().width, frame->rect().size.width);
        EXPECT_GE(frame->originalSize().height, frame->rect().size.height);
    }

    // Checks the font in two stages: first that each printable character has a glyph, then that a
    // laid-out sample refers to real pages and to areas inside them.
    static void expectBitmapFont(const ManifestEntry& e) {
        const BitmapFont* font = BitmapFontCache::instance().fontForFile(e.path);
        ASSERT_FALSE(font->isPlaceholder());
        ASSERT_FALSE(font->pageFiles().empty());
        EXPECT_GT(font->lineHeight(), 0.0f);
        // Scores, names and every label the game writes stay within printable ASCII.
        for (char32_t c = 32; c <= 126; ++c)
            EXPECT_NE(font->glyph(c), nullptr) << "no glyph for '" << static_cast<char>(c) << "'";

        // The sample has 25 characters, two of them spaces. It mixes letters, digits and
        // punctuation on one line.
        const std::string sample = "Score 0123456789 Zintrel!";
        const BitmapTextLayout layout = layoutBitmapText(*font, sample);
        EXPECT_EQ(layout.lineCount, 1u);
        // Spaces move the pen but yield no quad, so 23 quads are expected for the 25 characters.
        EXPECT_EQ(layout.quads.size(), static_cast<std::size_t>(std::count_if(
                                           sample.begin(), sample.end(), [](char c) { return c != ' '; })));
        EXPECT_GT(layout.size.width, 0.0f);
        // The comparison is exact: one line of text must be precisely one line height tall.
        EXPECT_EQ(layout.size.height, font->lineHeight());
        for (const GlyphQuad& q : layout.quads) {
            // Both bounds are asserted because the page number indexes pageFiles() right after.
            // The sign is checked before the cast to an unsigned type.
            ASSERT_GE(q.page, 0);
            ASSERT_LT(static_cast<std::size_t>(q.page), font->pageFiles().size());
            const Texture* page =
                TextureCache::instance().addImage(font->pageFiles()[static_cast<std::size_t>(q.page)]);
            EXPECT_FALSE(page->isPlaceholder()) << "page " << q.page;
            EXPECT_TRUE(insideTexture(q.source, *page)) << "glyph '" << static_cast<char>(q.codepoint) << "'";
        }
    }

    // The descender is negative, below the baseline, so ascender minus descender is the full
    // extent: 25 and -7 give 32, and the line height may not be less.
    static void expectTrueTypeFont(const ManifestEntry& e) {
        const TrueTypeFont* font = TrueTypeFontCache::instance().font(e.path, 32.0f);
        ASSERT_FALSE(font->isPlaceholder());
        EXPECT_GT(font->ascender(), 0.0f);
        EXPECT_LT(font->descender(), 0.0f);
        EXPECT_GE(font->lineHeight(), font->ascender() - font->descender());
        const AlphaBitmap line = font->rasterizeLine("Zintrel 42");
        EXPECT_GT(line.width, 0);
        // One pixel above half coverage is enough to prove that ink was drawn; a bitmap of the
        // right size with only faint values fails.
        EXPECT_TRUE(std::any_of(line.alpha.begin(), line.alpha.end(), [](std::uint8_t a) { return a > 128; }))
            << "the text rasterises to nothing";
    }

    // Not static like the other helpers, because the system has to hang in the running scene to be
    // updated by the director. The ASSERTs come before addChild, so an early return leaves nothing
    // in the scene.
    void expectParticles(const ManifestEntry& e) {
        ParticleSystem* system = ParticleSystem::create(e.path);
        ASSERT_FALSE(system->isPlaceholder());
        ASSERT_NE(system->texture(), nullptr) << "drawn as plain squares";
        EXPECT_FALSE(system->texture()->isPlaceholder());
        scene_->addChild(system);
        // Bursts may be short-lived: any frame of the first few counts.
        std::size_t most = 0;
        for (int frame = 0; frame < 5; ++frame) {
            Director::instance().stepFrame(kDt);
            // The peak is kept, not the last count, since a short burst may already have died out
            // by the fifth frame.
            most = std::max(most, system->particleCount());
        }
        EXPECT_GT(most, 0u) << "emits nothing";
        // Taken out again so that the systems of later entries run without this one beside them.
        system->removeFromParent(true);
    }

    // Sound is checked with the test support's MP3 decoder. fullPathFor turns the manifest path
    // into a real file path under the resource root set in SetUp.
    static void expectSound(const ManifestEntry& e) {
        const assetgen_test::DecodedSound sound = assetgen_test::decodeMp3(fullPathFor(e.path));
        ASSERT_TRUE(sound.ok) << "mpg123 cannot decode it";
        EXPECT_GT(sound.rate, 0);
        EXPECT_GT(sound.frames, 0u);
    }

    // Replaced by SetUp for each test and not cleared by TearDown, so it is meant for use within a
    // test body only.
    Scene* scene_ = nullptr;
};

TEST_F(EngineLoadingTest, EveryManifestEntryLoadsThroughTheEngine) {
    {
        // This capture lives in its own block, so it ends before the per-entry captures start and
        // its messages are reported against the sheet.
        LogCapture log;
        SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
        for (const std::string& line : log.lines()) ADD_FAILURE() << kSheet << ": " << line;
    }
    const std::vector<ManifestEntry> entries = assetgen_test::manifest();
    // Without this an empty manifest would pass, as the loop below would check nothing.
    ASSERT_FALSE(entries.empty());
    for (const ManifestEntry& e : entries) {
        // Adds the manifest line, kind and path to each failure raised in this iteration,
        // including those inside the helpers.
        SCOPED_TRACE("manifest line " + std::to_string(e.line) + ": " + assetgen::kindName(e.kind) + " " +
                     e.path);
        // A new capture for each entry ties a logged line to the asset that caused it.
        LogCapture log;
        switch (e.kind) {
            case AssetKind::File:
                expectFile(e);
                break;
            case AssetKind::Frame:
                expectFrame(e);
                break;
            case AssetKind::Font:
                // Both font formats share one kind in the manifest, so the suffix decides: .fnt is
                // a bitmap font, and the rest go to the TrueType check.
                if (endsWith(e.path, ".fnt"))
                    expectBitmapFont(e);
                else
                    expectTrueTypeFont(e);
                break;
            case AssetKind::Particle:
                expectParticles(e);
                break;
            case AssetKind::Sound:
                expectSound(e);
                break;
        }
        // Every loader logs only when something is wrong (missing, bad,
        // skipped, no texture): a single line is a fault in the asset.
        for (const std::string& line : log.lines()) ADD_FAILURE() << "log: " << line;
    }
}

}  // namespace
}  // namespace zen
