// Which tiles of the shown picture a new frame changes.

#include "engine/render/dirty_tiles.h"

#include <gtest/gtest.h>

namespace zen {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255};

void quad(DrawList& list, TextureId texture, Rect r, Color4B color = kWhite) {
    Vertex* v = list.appendQuads(texture, BlendMode::Normal, 1);
    v[0] = {{r.minX(), r.minY()}, color, {0, 1}};
    v[1] = {{r.maxX(), r.minY()}, color, {1, 1}};
    v[2] = {{r.maxX(), r.maxY()}, color, {1, 0}};
    v[3] = {{r.minX(), r.maxY()}, color, {0, 0}};
}

// A frame of a full-screen background (texture 1) and one sprite (texture 2).
RecordedFrame frameWith(Rect sprite, Color4B tint = kWhite) {
    DrawList list;
    quad(list, 1, {0, 0, 800, 480});
    quad(list, 2, sprite, tint);
    RecordedFrame frame;
    frame.reset({0, 0, 0, 255});
    frame.append(list);
    return frame;
}

struct Tiles {
    std::uint64_t spriteGeneration = 1;
    DirtyTiles of(const RecordedFrame& frame, int w = 800, int h = 480) const {
        DirtyTiles t;
        t.build(frame, 480, static_cast<float>(w) / 800, static_cast<float>(h) / 480, w, h,
                [this](TextureId id) { return id == 2 ? spriteGeneration : 1; });
        return t;
    }
};

long area(const std::vector<TileRect>& rects) {
    long a = 0;
    for (const TileRect& r : rects) a += static_cast<long>(r.w) * r.h;
    return a;
}

bool covers(const std::vector<TileRect>& rects, int x, int y) {
    for (const TileRect& r : rects)
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    return false;
}

TEST(DirtyTiles, OnlyWhatChangedIsDrawnAgain) {
    Tiles tiles;
    const DirtyTiles shown = tiles.of(frameWith({100, 100, 40, 40}));
    std::vector<TileRect> rects;

    ASSERT_TRUE(tiles.of(frameWith({100, 100, 40, 40})).changedSince(shown, rects));
    EXPECT_TRUE(rects.empty());  // the same picture

    // Moved: where it was and where it is (output y down: design y 100–140
    // is output rows 340–380), and little else.
    ASSERT_TRUE(tiles.of(frameWith({300, 100, 40, 40})).changedSince(shown, rects));
    EXPECT_TRUE(covers(rects, 120, 360));
    EXPECT_TRUE(covers(rects, 320, 360));
    EXPECT_FALSE(covers(rects, 600, 100));
    EXPECT_LT(area(rects), 2 * 5 * 5 * 16 * 16);

    // Tinted, or its texture's pixels changed: its own tiles.
    ASSERT_TRUE(tiles.of(frameWith({100, 100, 40, 40}, {255, 0, 0, 255})).changedSince(shown, rects));
    EXPECT_TRUE(covers(rects, 120, 360));
    EXPECT_LT(area(rects), 5 * 5 * 16 * 16);
    tiles.spriteGeneration = 2;
    ASSERT_TRUE(tiles.of(frameWith({100, 100, 40, 40})).changedSince(shown, rects));
    EXPECT_TRUE(covers(rects, 120, 360));
    EXPECT_FALSE(covers(rects, 600, 100));
}

TEST(DirtyTiles, WhatCannotBeToldByTilesIsDrawnWhole) {
    Tiles tiles;
    const DirtyTiles shown = tiles.of(frameWith({100, 100, 40, 40}));
    std::vector<TileRect> rects;

    // Another output size.
    EXPECT_FALSE(tiles.of(frameWith({100, 100, 40, 40}), 1600, 960).changedSince(shown, rects));
    // A render target drawn into after the frame sampled it.
    RecordedFrame sampledFirst = frameWith({100, 100, 40, 40});
    DrawList late;
    quad(late, 3, {500, 100, 40, 40});
    late.setTarget(3);
    late.clearTarget({0, 0, 0, 0});
    late.setTarget(kNoTexture);
    sampledFirst.append(late);
    EXPECT_FALSE(tiles.of(sampledFirst).changedSince(shown, rects));
    // A clear of the frame mid-list.
    RecordedFrame cleared = frameWith({100, 100, 40, 40});
    DrawList again;
    again.clearTarget({0, 0, 0, 255});
    cleared.append(again);
    EXPECT_FALSE(tiles.of(cleared).changedSince(shown, rects));
    // A picture forgotten (uncovered, mapped again).
    DirtyTiles lost = shown;
    lost.forget();
    EXPECT_FALSE(tiles.of(frameWith({100, 100, 40, 40})).changedSince(lost, rects));
}

// The frame with a picture drawn into target 3 (a sprite at `inside` on a
// clear target), then the target drawn back over `shownAt`.
RecordedFrame frameWithTarget(Rect inside, Rect shownAt) {
    RecordedFrame frame = frameWith({100, 100, 40, 40});
    DrawList list;
    list.setTarget(3);
    list.clearTarget({0, 0, 0, 0});
    quad(list, 2, inside);
    list.setTarget(kNoTexture);
    quad(list, 3, shownAt);
    frame.append(list);
    return frame;
}

TEST(DirtyTiles, ATargetCountsAsWhatWasDrawnIntoItWhereItIsShown) {
    Tiles tiles;
    const DirtyTiles shown = tiles.of(frameWithTarget({0, 0, 40, 40}, {500, 200, 100, 100}));
    std::vector<TileRect> rects;
    // Nothing drawn into it reaches the frame's tiles by itself.
    ASSERT_TRUE(tiles.of(frameWithTarget({0, 0, 40, 40}, {500, 200, 100, 100})).changedSince(shown, rects));
    EXPECT_TRUE(rects.empty());
    // Other content: the tiles where the target is shown, only.
    ASSERT_TRUE(tiles.of(frameWithTarget({10, 0, 40, 40}, {500, 200, 100, 100})).changedSince(shown, rects));
    EXPECT_TRUE(covers(rects, 550, 230));
    EXPECT_FALSE(covers(rects, 20, 460));
    EXPECT_FALSE(covers(rects, 120, 360));
    EXPECT_LE(area(rects), 8 * 8 * 16 * 16);
    // The same content with a texture drawn into it changed.
    tiles.spriteGeneration = 2;
    ASSERT_TRUE(tiles.of(frameWithTarget({0, 0, 40, 40}, {500, 200, 100, 100})).changedSince(shown, rects));
    EXPECT_TRUE(covers(rects, 550, 230));
}

TEST(DirtyTiles, ManyScatteredChangesAreMergedIntoFewRectangles) {
    Tiles tiles;
    DrawList before, after;
    for (int i = 0; i < 60; ++i) {
        const int column = i % 10, row = i / 10;
        const auto x = static_cast<float>(column * 80), y = static_cast<float>(row * 80);
        quad(before, 2, {x, y, 8, 8});
        quad(after, 2, {x + 3, y, 8, 8});
    }
    RecordedFrame a, b;
    a.reset({0, 0, 0, 255});
    a.append(before);
    b.reset({0, 0, 0, 255});
    b.append(after);
    std::vector<TileRect> rects;
    ASSERT_TRUE(tiles.of(b).changedSince(tiles.of(a), rects));
    EXPECT_LE(rects.size(), DirtyTiles::kMaxRects);
    for (int i = 0; i < 60; ++i) EXPECT_TRUE(covers(rects, (i % 10) * 80 + 4, 480 - (i / 10) * 80 - 4)) << i;
}

}  // namespace
}  // namespace zen
