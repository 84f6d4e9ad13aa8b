// Drawing only the changed parts over a back buffer of a given age: a model
// swap chain of one, two or three buffers, each a grid of pixels that the
// frames' opaque rectangles are filled into (whole, or cut to the parts
// TileHistory gives), must show every frame as drawing it whole would.

#include "engine/backend/sdl/tile_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace zen {
namespace {

constexpr int kW = 96, kH = 64;  // output pixels, one per design point

struct Box {
    int x, y, w, h;  // design points, y up
    std::uint8_t colour;
};

struct Frame {
    std::uint8_t clear;
    std::vector<Box> boxes;
};

RecordedFrame recorded(const Frame& f) {
    DrawList list;
    for (const Box& b : f.boxes) {
        const Color4B c{b.colour, 0, 0, 255};
        const auto x0 = static_cast<float>(b.x), y0 = static_cast<float>(b.y);
        const auto x1 = static_cast<float>(b.x + b.w), y1 = static_cast<float>(b.y + b.h);
        Vertex* v = list.appendQuads(kNoTexture, BlendMode::Normal, 1);
        v[0] = {{x0, y0}, c, {0, 1}};
        v[1] = {{x1, y0}, c, {1, 1}};
        v[2] = {{x1, y1}, c, {1, 0}};
        v[3] = {{x0, y1}, c, {0, 0}};
    }
    RecordedFrame out;
    out.reset({f.clear, 0, 0, 255});
    out.append(list);
    return out;
}

using Picture = std::vector<std::uint8_t>;  // one value a pixel, rows from the top

// The frame's pixels inside `part` (output pixels, y down) into `into`.
void draw(const Frame& f, const TileRect& part, Picture& into) {
    const auto fill = [&](int x0, int y0, int x1, int y1, std::uint8_t value) {
        for (int y = std::max(y0, part.y); y < std::min(y1, part.y + part.h); ++y)
            for (int x = std::max(x0, part.x); x < std::min(x1, part.x + part.w); ++x)
                into[static_cast<std::size_t>(y * kW + x)] = value;
    };
    fill(0, 0, kW, kH, f.clear);
    for (const Box& b : f.boxes) fill(b.x, kH - b.y - b.h, b.x + b.w, kH - b.y, b.colour);
}

Picture whole(const Frame& f) {
    Picture p(kW * kH, 0);
    draw(f, {0, 0, kW, kH}, p);
    return p;
}

// Boxes moving at different speeds, one dropped now and then, the clear
// colour changing once and a frame going back to an earlier one.
std::vector<Frame> frames() {
    std::vector<Frame> out;
    for (int step = 0; step < 12; ++step) {
        Frame f{static_cast<std::uint8_t>(step == 7 ? 9 : 1), {}};
        f.boxes.push_back({2 + 5 * step, 4, 10, 10, 50});
        f.boxes.push_back({60, 3 + 3 * step % 40, 20, 6, 60});
        if (step % 4 != 2) f.boxes.push_back({30, 40, 8, 8, static_cast<std::uint8_t>(70 + step)});
        out.push_back(f);
    }
    out.push_back(out[9]);
    out.push_back(out[9]);
    return out;
}

struct Redraws {
    int parts = 0, wholes = 0, same = 0;
};

// Presents every frame on a chain of `buffers` back buffers that the driver
// reports as `age(frame, true age)`; each shown picture must be the frame's.
Redraws present(int buffers, const std::function<int(int, int)>& age) {
    std::vector<Picture> chain(static_cast<std::size_t>(buffers), Picture(kW * kH, 0));
    std::vector<int> drawnAt(static_cast<std::size_t>(buffers), -1);  // the present that drew it
    TileHistory history;
    DirtyTiles next;
    std::vector<TileRect> parts;
    Redraws run;
    int presents = 0;
    const std::vector<Frame> all = frames();
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        const auto back = static_cast<std::size_t>(presents % buffers);
        const int trueAge = drawnAt[back] < 0 ? 0 : presents - drawnAt[back];
        next.build(recorded(all[i]), kH, 1, 1, kW, kH, [](TextureId) { return 0; });
        switch (history.compare(next, age(static_cast<int>(i), trueAge), parts)) {
            case TileHistory::Redraw::Same:
                ++run.same;
                EXPECT_EQ(chain[static_cast<std::size_t>((presents + buffers - 1) % buffers)], whole(all[i]));
                continue;
            case TileHistory::Redraw::Whole:
                ++run.wholes;
                draw(all[i], {0, 0, kW, kH}, chain[back]);
                break;
            case TileHistory::Redraw::Parts:
                ++run.parts;
                for (const TileRect& r : parts) draw(all[i], r, chain[back]);
                break;
        }
        history.presented(next);
        drawnAt[back] = presents++;
        EXPECT_EQ(chain[back], whole(all[i]));
    }
    return run;
}

TEST(TileHistory, PartsDrawnOverABackBufferOfAnyAgeGiveTheWholePicture) {
    const auto reported = [](int, int trueAge) { return trueAge; };
    for (int buffers = 1; buffers <= 3; ++buffers) {
        SCOPED_TRACE(buffers);
        const Redraws run = present(buffers, reported);
        EXPECT_EQ(run.wholes, buffers);  // each buffer's first picture
        EXPECT_EQ(run.same, 1);          // the repeated last frame
        EXPECT_GT(run.parts, 8);
    }
}

TEST(TileHistory, AnUnknownOrTooOldBufferIsDrawnWhole) {
    // Unknown now and then (a resize, a driver that cannot tell this time).
    const Redraws sometimes = present(2, [](int frame, int trueAge) { return frame % 3 == 0 ? 0 : trueAge; });
    EXPECT_GT(sometimes.parts, 4);
    EXPECT_GE(sometimes.wholes, 5);
    // Older than the pictures kept.
    const Redraws old = present(TileHistory::kFrames + 1, [](int, int trueAge) { return trueAge; });
    EXPECT_EQ(old.parts, 0);
    // A lost picture: drawn whole although the age is known.
    TileHistory history;
    DirtyTiles shown, next;
    std::vector<TileRect> parts;
    const std::vector<Frame> all = frames();
    shown.build(recorded(all[0]), kH, 1, 1, kW, kH, [](TextureId) { return 0; });
    history.presented(shown);
    next.build(recorded(all[1]), kH, 1, 1, kW, kH, [](TextureId) { return 0; });
    EXPECT_EQ(history.compare(next, 1, parts), TileHistory::Redraw::Parts);
    history.forget();
    EXPECT_EQ(history.compare(next, 1, parts), TileHistory::Redraw::Whole);
}

}  // namespace
}  // namespace zen
