#include "engine/assets/texture_cache.h"

#include <chrono>
#include <thread>

#include "engine/base/background_work.h"
#include "engine/base/log.h"
#include "engine/render/null_renderer.h"
#include "engine/render/texture_upload.h"
#include "engine/scene/host_services.h"
#include "tests/engine/assets/asset_fixture.h"

namespace zen {
namespace {

using test::AssetTest;
using TextureCacheTest = AssetTest;

// A renderer that keeps the pixels it was given last.
struct Keeping : NullRenderer {
    std::vector<std::uint8_t> got;
    TextureId createTexture(int w, int h, const std::uint8_t* rgba, TextureFilter filter) override {
        got.assign(rgba, rgba + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
        return NullRenderer::createTexture(w, h, rgba, filter);
    }
};

// Waits (bounded) until the loader has posted its completions.
bool waitForCompletions() {
    // Sleeps for 1 ms at most 2000 times, so a loader that posts nothing fails the test after a
    // few seconds instead of hanging it. One queued completion is enough to end the wait.
    for (int i = 0; i < 2000 && FrameQueue::instance().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !FrameQueue::instance().empty();
}

TEST_F(TextureCacheTest, DecodesStraightAlphaPixelsAndCachesByPath) {
    const auto pixels = gradient(3, 2, 128);
    writePng("img/a.png", 3, 2, pixels);
    // Earlier textures may still be live, so the checks below use differences.
    const std::size_t count0 = TextureCache::liveTextureCount();
    const std::size_t bytes0 = TextureCache::liveTextureBytes();

    Texture* t = TextureCache::instance().addImage("img/a.png");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->path(), "img/a.png");
    EXPECT_EQ(t->pixelsWide(), 3);
    EXPECT_EQ(t->pixelsHigh(), 2);
    EXPECT_EQ(std::vector<std::uint8_t>(t->pixels().begin(), t->pixels().end()),
              pixels);  // colour not premultiplied by the 128 alpha
    EXPECT_EQ(TextureCache::liveTextureCount(), count0 + 1);
    // 3 by 2 pixels at 4 bytes each make 24.
    EXPECT_EQ(TextureCache::liveTextureBytes(), bytes0 + 24);

    EXPECT_EQ(TextureCache::instance().addImage("img/a.png"), t);
    // Both spellings resolve to one full path, which is the cache key, while path() keeps the name
    // first asked for.
    EXPECT_EQ(TextureCache::instance().addImage(path("img/a.png")), t);  // same file, absolute
    EXPECT_EQ(TextureCache::instance().textureForKey("img/a.png"), t);
    EXPECT_EQ(TextureCache::instance().decodeCount(), 1u);

    // The cache held the last reference, so the texture is destroyed here and t must not be used
    // afterwards.
    TextureCache::instance().removeTextureForKey("img/a.png");
    EXPECT_EQ(TextureCache::instance().textureForKey("img/a.png"), nullptr);
    EXPECT_EQ(TextureCache::liveTextureCount(), count0);
    EXPECT_EQ(TextureCache::liveTextureBytes(), bytes0);
}

TEST_F(TextureCacheTest, MissingOrBrokenFileGivesPlaceholderAndOneLogLine) {
    // The file exists and starts like a PNG, so it gets past the lookup and fails in the decoder,
    // which is logged as bad and not as missing.
    writeText("broken.png", "\x89PNG but not really");
    struct Case {
        const char* file;
        const char* line;
    } cases[] = {
        {"nope.png", "missing texture \"nope.png\""},
        {"broken.png", "bad texture \"broken.png\""},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Texture* t = TextureCache::instance().addImage(c.file);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isPlaceholder());
        EXPECT_EQ(t->pixelsWide(), kPlaceholderTextureSize);
        EXPECT_EQ(t->pixelsHigh(), kPlaceholderTextureSize);
        // Checker: magenta at the origin, black one cell to the right.
        const auto& px = t->pixels();
        EXPECT_EQ((std::vector<std::uint8_t>(px.begin(), px.begin() + 4)),
                  (std::vector<std::uint8_t>{255, 0, 255, 255}));
        // Four bytes per pixel times the cell width gives the offset of the second cell's first
        // pixel in the top row.
        const std::size_t next = static_cast<std::size_t>(kPlaceholderCell) * 4;
        EXPECT_EQ(px[next], 0);
        EXPECT_EQ(px[next + 3], 255);

        // The placeholder is cached under the file's name, so asking again does not try the file a
        // second time.
        EXPECT_EQ(TextureCache::instance().addImage(c.file), t);
        // Even once dropped from the cache, the file is not reported again.
        TextureCache::instance().removeUnusedTextures();
        TextureCache::instance().addImage(c.file);
        ASSERT_EQ(log.lines().size(), 1u) << c.file;
        EXPECT_TRUE(log.contains(c.line)) << log.lines()[0];
    }
}

TEST_F(TextureCacheTest, AsyncCompletesOnFrameThreadOnlyWhenQueueRuns) {
    writePng("async.png", 4, 4);
    const std::size_t count0 = TextureCache::liveTextureCount();
    const auto frameThread = std::this_thread::get_id();
    std::vector<Texture*> got;
    // Two requests for one path share a single load, so waiting for one completion is enough to
    // have both callbacks ready.
    for (int i = 0; i < 2; ++i) {
        TextureCache::instance().addImageAsync("async.png", [&](Texture* t) {
            EXPECT_EQ(std::this_thread::get_id(), frameThread);
            got.push_back(t);
        });
    }
    // Holds even if the loader has already finished, because the texture is put in the cache by
    // runPending.
    EXPECT_EQ(TextureCache::instance().textureForKey("async.png"), nullptr);
    ASSERT_TRUE(waitForCompletions());
    // The completion is queued, yet no callback may run before the frame thread asks for it.
    EXPECT_TRUE(got.empty());

    FrameQueue::instance().runPending();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0]->pixelsWide(), 4);
    EXPECT_EQ(TextureCache::instance().textureForKey("async.png"), got[0]);
    EXPECT_EQ(TextureCache::instance().decodeCount(), 1u);
    EXPECT_EQ(TextureCache::liveTextureCount(), count0 + 1);

    // Already cached: the callback runs at once.
    Texture* again = nullptr;
    // There is nothing to wait for, so the callback runs before addImageAsync returns and no
    // runPending is needed.
    TextureCache::instance().addImageAsync("async.png", [&](Texture* t) { again = t; });
    EXPECT_EQ(again, got[0]);
}

TEST_F(TextureCacheTest, AsyncMissingFileLogsOnceOnFrameThread) {
    LogCapture log;
    Texture* got = nullptr;
    TextureCache::instance().addImageAsync("gone.png", [&](Texture* t) { got = t; });
    ASSERT_TRUE(waitForCompletions());
    // The loader has already failed by now, but the line is held back until the queue runs, which
    // keeps logging on the frame thread.
    EXPECT_TRUE(log.lines().empty());
    FrameQueue::instance().runPending();
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->isPlaceholder());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"missing texture \"gone.png\""});
}

TEST_F(TextureCacheTest, ClearDropsPendingCallbacks) {
    writePng("late.png", 2, 2);
    bool called = false;
    TextureCache::instance().addImageAsync("late.png", [&](Texture*) { called = true; });
    // The load may be running or finished at this point. Either way, running the queue afterwards
    // must not call the callback or put the texture back in the cache.
    TextureCache::instance().clear();
    FrameQueue::instance().runPending();
    EXPECT_FALSE(called);
    EXPECT_EQ(TextureCache::instance().textureForKey("late.png"), nullptr);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesHeldElsewhere) {
    writePng("held.png", 2, 2);
    writePng("free.png", 2, 2);
    const std::size_t count0 = TextureCache::liveTextureCount();
    // Ref adds an owner next to the cache. The plain pointer below does not, so "free.png" has the
    // cache as its sole owner and loose is invalid once unused textures are removed.
    Ref<Texture> held(TextureCache::instance().addImage("held.png"));
    Texture* loose = TextureCache::instance().addImage("free.png");
    EXPECT_EQ(TextureCache::liveTextureCount(), count0 + 2);

    TextureCache::instance().removeUnusedTextures();
    EXPECT_EQ(TextureCache::instance().textureForKey("held.png"), held.get());
    EXPECT_EQ(TextureCache::instance().textureForKey("free.png"), nullptr);
    EXPECT_EQ(TextureCache::liveTextureCount(), count0 + 1);

    // Out of the cache but still held: still live, and counted.
    TextureCache::instance().removeTexture(held.get());
    EXPECT_EQ(TextureCache::instance().textureForKey("held.png"), nullptr);
    EXPECT_EQ(TextureCache::liveTextureCount(), count0 + 1);
    held.reset();
    EXPECT_EQ(TextureCache::liveTextureCount(), count0);
    (void)loose;
}

TEST_F(TextureCacheTest, APreloadIsWaitedForOnceAndGivesWhatALoadWould) {
    const auto pixels = gradient(4, 3, 200);
    writePng("img/p.png", 4, 3, pixels);
    TextureCache& cache = TextureCache::instance();
    cache.preload("img/p.png");
    cache.preload("img/p.png");                            // already under way
    EXPECT_EQ(cache.textureForKey("img/p.png"), nullptr);  // not in the cache before it is asked for

    // Waits for the running preload if needed and takes its result, which is why the decode count
    // stays at 1 after two preloads and two loads.
    Texture* t = cache.addImage("img/p.png");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(std::vector<std::uint8_t>(t->pixels().begin(), t->pixels().end()), pixels);
    EXPECT_EQ(cache.addImage("img/p.png"), t);
    EXPECT_EQ(cache.decodeCount(), 1u);

    // A preload of a missing file ends in the usual placeholder and log line.
    LogCapture log;
    cache.preload("img/none.png");
    EXPECT_TRUE(cache.addImage("img/none.png")->isPlaceholder());
    // The failed preload and the load that picks it up give one line between them.
    EXPECT_EQ(log.lines().size(), 1u);
}

// A host without threads (the browser) runs the same requests on the frame
// thread: an asynchronous load still completes only when the queue runs, a
// preload is decoded by the load that asks for it, and a load that clearing
// overtook never completes.
TEST_F(TextureCacheTest, WithoutThreadsTheWorkIsDoneOnTheFrameThreadAtTheSameMoments) {
    InlineWork inlineWork;
    HostServices services;
    services.endOfFrame = nullptr;
    services.work = &inlineWork;
    const HostInstallation installed(std::move(services));
    writePng("img/a.png", 4, 4);
    writePng("img/p.png", 2, 2);
    TextureCache& cache = TextureCache::instance();

    Texture* got = nullptr;
    cache.addImageAsync("img/a.png", [&](Texture* t) { got = t; });
    cache.preload("img/p.png");
    EXPECT_EQ(cache.decodeCount(), 0u) << "nothing is decoded inside the calls";
    FrameQueue::instance().runPending();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->pixelsWide(), 4);
    EXPECT_EQ(cache.decodeCount(), 1u) << "the preload waits for its load";
    EXPECT_EQ(cache.addImage("img/p.png")->pixelsWide(), 2);
    EXPECT_EQ(cache.decodeCount(), 2u);

    bool called = false;
    cache.addImageAsync("img/late.png", [&](Texture*) { called = true; });
    cache.clear();
    FrameQueue::instance().runPending();
    EXPECT_FALSE(called);
    EXPECT_EQ(cache.decodeCount(), 0u) << "the dropped load decoded nothing";
}

TEST_F(TextureCacheTest, PixelsGivenBackAfterAnUploadAreReadAgainWhenNeeded) {
    const auto pixels = gradient(5, 2, 255);
    writePng("img/u.png", 5, 2, pixels);
    Texture* t = TextureCache::instance().addImage("img/u.png");
    // Taken after the load, so it includes this texture's 5 * 2 * 4 = 40 bytes.
    const std::size_t bytes = TextureCache::liveTextureBytes();
    auto asVector = [](std::span<const std::uint8_t> s) {
        return std::vector<std::uint8_t>(s.begin(), s.end());
    };

    // uploaded() tells the texture that a renderer has its pixels. With the switch off, that
    // changes nothing.
    t->uploaded();  // not allowed: kept
    EXPECT_EQ(asVector(t->pixels()), pixels);

    Texture::setReleasePixelsOnUpload(true);
    t->uploaded();
    EXPECT_TRUE(t->pixels().empty());
    // The total falls by 40, although the texture itself is still live.
    EXPECT_EQ(TextureCache::liveTextureBytes(), bytes - pixels.size());
    EXPECT_EQ(t->pixelsWide(), 5);  // sizes stay known
    // pixelsForUpload() reads the file again when the pixels are gone, whereas pixels() just shows
    // what is in memory. The bytes count as live again afterwards.
    EXPECT_EQ(asVector(t->pixelsForUpload()), pixels);
    EXPECT_EQ(TextureCache::liveTextureBytes(), bytes);

    // Textures made in memory have no file to be read from again: kept.
    const Ref<Texture> made = Texture::create("made", 1, 1, std::vector<std::uint8_t>{1, 2, 3, 4});
    made->uploaded();
    EXPECT_EQ(made->pixels().size(), 4u);
    // The switch outlives this test, so leaving it on would change what later tests see in
    // pixels().
    Texture::setReleasePixelsOnUpload(false);
}

TEST_F(TextureCacheTest, ALargeImageGoesToTheRendererRowByRowWhenPixelsAreGivenBack) {
    // Rows go through the default gathering into createTexture.
    constexpr int kSide = 512;  // 1 MiB decoded: row by row
    static_assert(std::size_t{kSide} * kSide * 4 >= kRowByRowImageBytes);
    const auto big = gradient(kSide, kSide, 99);
    writePng("img/big.png", kSide, kSide, big);
    writePng("img/small.png", 8, 8);
    TextureCache& cache = TextureCache::instance();

    Texture::setReleasePixelsOnUpload(true);
    const std::size_t bytes0 = TextureCache::liveTextureBytes();
    cache.preload("img/big.png");
    Texture* t = cache.addImage("img/big.png");
    Texture* small = cache.addImage("img/small.png");
    EXPECT_EQ(t->pixelsWide(), kSide);
    EXPECT_TRUE(t->pixels().empty());            // never decoded whole
    EXPECT_EQ(small->byteSize(), 8u * 8u * 4u);  // small ones are
    EXPECT_EQ(TextureCache::liveTextureBytes(), bytes0 + small->byteSize());

    Keeping first, second;
    ASSERT_NE(uploadTexture(first, *t), kNoTexture);
    EXPECT_EQ(first.got, big);
    EXPECT_EQ(t->encodedRows(), nullptr);  // the file's bytes are given back too
    // Another renderer gets the same pixels, read again from the file.
    ASSERT_NE(uploadTexture(second, *t), kNoTexture);
    EXPECT_EQ(second.got, big);
    Texture::setReleasePixelsOnUpload(false);

    // Where pixels are kept, the same file is decoded whole as always.
    cache.clear();
    EXPECT_EQ(cache.addImage("img/big.png")->byteSize(), big.size());
}

TEST_F(TextureCacheTest, DecodedWhenDrawnAnImageKeepsItsSizeAndDecodesOnlyForARenderer) {
    const auto pixels = gradient(6, 3, 77);
    writePng("img/later.png", 6, 3, pixels);
    // A header that promises 6 × 3 pixels and a body that is not there.
    const std::vector<std::uint8_t> png = encodePngRgba(6, 3, pixels);
    writeText("img/cut.png", std::string(png.begin(), png.begin() + 40));
    TextureCache& cache = TextureCache::instance();
    TextureCache::setDecodeWhenDrawn(true);
    Texture* t = cache.addImage("img/later.png");
    Texture* cut = cache.addImage("img/cut.png");
    TextureCache::setDecodeWhenDrawn(false);

    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->pixelsWide(), 6);
    EXPECT_EQ(t->pixelsHigh(), 3);
    EXPECT_TRUE(t->pixels().empty());  // nothing decoded yet
    Keeping renderer;
    ASSERT_NE(uploadTexture(renderer, *t), kNoTexture);
    EXPECT_EQ(renderer.got, pixels);

    // Found damaged when drawn: named once, drawn transparent at its size.
    LogCapture log;
    EXPECT_EQ(cut->pixelsWide(), 6);
    ASSERT_NE(uploadTexture(renderer, *cut), kNoTexture);
    EXPECT_EQ(renderer.got, std::vector<std::uint8_t>(6 * 3 * 4, 0));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("bad texture \"img/cut.png\""));
    cache.clear();  // while the renderer lives
}

TEST(Texture, BackendSlotDiesWithTheTextureOrOnRequest) {
    // Counts its own destruction through a reference, so the counter has to be declared before the
    // textures that own slots.
    struct Slot : TextureBackendSlot {
        explicit Slot(int& n) : released(n) {}
        ~Slot() override { ++released; }
        int& released;
    };
    int released = 0;
    {
        Ref<Texture> t = Texture::createPlaceholder("x");
        // The texture takes ownership of the slot, and leaving this block destroys both.
        t->setBackendSlot(std::make_unique<Slot>(released));
        EXPECT_NE(t->backendSlot(), nullptr);
    }
    EXPECT_EQ(released, 1);

    Ref<Texture> kept = Texture::createPlaceholder("y");
    kept->setBackendSlot(std::make_unique<Slot>(released));
    // Destroys the slots of textures that are still live, as is needed before a renderer goes
    // away. The texture stays usable with an empty slot, and the slot is not released again when
    // the texture dies.
    Texture::releaseAllBackendSlots();
    EXPECT_EQ(released, 2);
    EXPECT_EQ(kept->backendSlot(), nullptr);
}

}  // namespace
}  // namespace zen
