// The SDL renderer over the software rasteriser: where things land, how
// colours combine, render targets. Pixels are read back from the frame.

#include "engine/backend/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/backend/sdl/offscreen_renderer.h"
#include "engine/render/png_writer.h"

namespace zen {
namespace {

// As a tint, white leaves the texels' own colours as they are.
constexpr Color4B kWhite4{255, 255, 255, 255};

// Appends one quad, its corners going round from bottom left. Design y points up while texture row
// 0 is the top of the picture, so the bottom corners get v = 1 and the top ones v = 0; swapped,
// every textured quad would stand on its head.
void rect(DrawList& list, TextureId texture, BlendMode blend, Rect r, Color4B color) {
    Vertex* v = list.appendQuads(texture, blend, 1);
    v[0] = {{r.minX(), r.minY()}, color, {0, 1}};
    v[1] = {{r.maxX(), r.minY()}, color, {1, 1}};
    v[2] = {{r.maxX(), r.maxY()}, color, {1, 0}};
    v[3] = {{r.minX(), r.maxY()}, color, {0, 0}};
}

// Pixel at design point (x, y), y up.
// One quad over the whole 800 × 480 frame showing the texture's part
// u0 … u1 (left to right), v0 … v1 (top to bottom).
void fullFrameQuad(DrawList& list, TextureId texture, float u0, float u1, float v0, float v1) {
    Vertex* v = list.appendQuads(texture, BlendMode::Normal, 1);
    v[0] = {{0, 0}, kWhite4, {u0, v1}};
    v[1] = {{800, 0}, kWhite4, {u1, v1}};
    v[2] = {{800, 480}, kWhite4, {u1, v0}};
    v[3] = {{0, 480}, kWhite4, {u0, v0}};
}

// Pixel at design point (x, y), y up.
Color4B pixel(const PixelBuffer& frame, int x, int y) {
    // Rows of the buffer run from the top down, so y is turned over: in a frame 480 high, design y
    // 5 is row 474.
    return frame.at(x, frame.height - 1 - y);
}

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = OffscreenRenderer::create(800, 480);
        // A fatal failure here makes gtest skip the test body, so r() is not reached with a null
        // offscreen_.
        ASSERT_TRUE(made) << made.error();
        offscreen_ = std::move(*made);
    }
    Renderer& r() { return offscreen_->renderer(); }
    // One whole frame: clear, submit, present, then read back. Each call clears first, so nothing
    // drawn by an earlier call shows through.
    PixelBuffer draw(const DrawList& list, Color4B background = {0, 0, 0, 255}) {
        r().clear(background);
        r().submit(list);
        r().present();
        PixelBuffer frame;
        EXPECT_TRUE(r().readPixels(frame));
        return frame;
    }

    // A w × h target cleared to `clear` with `fill` drawn into it in `color`,
    // the list back on the frame afterwards.
    TextureId drawIntoTarget(DrawList& list, int w, int h, Color4B clear, Rect fill, Color4B color) {
        const TextureId target = r().createTarget(w, h);
        list.setTarget(target);
        list.clearTarget(clear);
        rect(list, kNoTexture, BlendMode::Normal, fill, color);
        list.setTarget(kNoTexture);
        return target;
    }

    std::unique_ptr<OffscreenRenderer> offscreen_;
};

TEST_F(SdlRendererTest, DesignSpaceIsYUpWithTheOriginBottomLeft) {
    DrawList list;
    rect(list, kNoTexture, BlendMode::Normal, {0, 0, 100, 50}, {255, 0, 0, 255});
    const PixelBuffer frame = draw(list);
    ASSERT_EQ(frame.width, 800);
    ASSERT_EQ(frame.height, 480);
    EXPECT_EQ(pixel(frame, 5, 5), (Color4B{255, 0, 0, 255}));
    // The last pixel inside: the quad covers x 0 to 99 and y 0 to 49, so its far edges at 100 and
    // 50 are not drawn.
    EXPECT_EQ(pixel(frame, 99, 49), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixel(frame, 5, 60), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixel(frame, 110, 5), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(frame.at(5, 5), (Color4B{0, 0, 0, 255}));  // the top row of the image is the top of the design
}

TEST_F(SdlRendererTest, TexturesAreTintedByVertexColourAndSampledTopRowFirst) {
    // 8×8 texture: white on top, grey below. (SDL's software sampler maps
    // texture coordinates onto size − 1 texels, so tiny textures would
    // sample mostly their first row.)
    std::vector<std::uint8_t> pixels(8 * 8 * 4);
    // The first 32 texels are the top four rows of eight.
    for (std::size_t i = 0; i < 64; ++i) {
        const std::uint8_t grey = i < 32 ? 255 : 128;
        pixels[i * 4 + 0] = pixels[i * 4 + 1] = pixels[i * 4 + 2] = grey;
        pixels[i * 4 + 3] = 255;
    }
    const TextureId t = r().createTexture(8, 8, pixels.data(), TextureFilter::Nearest);
    ASSERT_NE(t, kNoTexture);
    DrawList list;
    rect(list, t, BlendMode::Normal, {100, 100, 40, 40}, {255, 0, 255, 255});
    const PixelBuffer frame = draw(list);
    // Five below the quad's top edge at 140, so v is about 0.11 and a white row is read: white
    // times magenta is magenta.
    EXPECT_EQ(pixel(frame, 120, 135), (Color4B{255, 0, 255, 255}));
    const Color4B lower = pixel(frame, 120, 105);
    // Near the bottom v is about 0.86, a grey row: 128 × 255 / 255 stays 128, give or take one for
    // rounding. Green is multiplied by 0.
    EXPECT_NEAR(lower.r, 128, 1);
    EXPECT_EQ(lower.g, 0);
    EXPECT_NEAR(lower.b, 128, 1);
}

TEST_F(SdlRendererTest, AFullFrameSpriteFromDeepInALargeAtlasShowsItsOwnFrame) {
    // An atlas as the game's: 2048 × 2048, the frame at (806, 486), red all
    // round it. SDL's software filler sampled outside the frame in one half
    // of such a quad (and some placements read past the texture).
    constexpr int kSize = 2048, kX = 806, kY = 486;
    std::vector<std::uint8_t> atlas(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool inside = x >= kX && x < kX + 800 && y >= kY && y < kY + 480;
            std::uint8_t* p =
                atlas.data() + (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
            p[0] = inside ? 0 : 255;
            p[1] = inside ? 255 : 0;
            p[2] = 0;
            p[3] = 255;
        }
    }
    const TextureId t = r().createTexture(kSize, kSize, atlas.data(), TextureFilter::Linear);
    ASSERT_NE(t, kNoTexture);
    const float u0 = static_cast<float>(kX) / kSize, u1 = static_cast<float>(kX + 800) / kSize;
    const float v0 = static_cast<float>(kY) / kSize, v1 = static_cast<float>(kY + 480) / kSize;
    DrawList list;
    fullFrameQuad(list, t, u0, u1, v0, v1);
    const PixelBuffer frame = draw(list);
    int wrong = 0;
    for (int y = 2; y < 478; y += 4)
        for (int x = 2; x < 798; x += 4)
            if (pixel(frame, x, y).r > 64) ++wrong;
    EXPECT_EQ(wrong, 0);
}

TEST_F(SdlRendererTest, BlendModesOverAGreyBackground) {
    struct Case {
        BlendMode blend;
        Color4B source;
        Color4B expected;
    };
    // Background (100, 100, 100). Within ±2 for the rasteriser's rounding.
    const Case cases[] = {
        {BlendMode::Normal, {200, 0, 0, 128}, {150, 50, 50, 255}},
        {BlendMode::Additive, {100, 50, 0, 255}, {200, 150, 100, 255}},
        {BlendMode::Additive, {100, 50, 0, 128}, {150, 125, 100, 255}},
        {BlendMode::Opaque, {10, 20, 30, 255}, {10, 20, 30, 255}},
        {BlendMode::Multiply, {255, 128, 0, 255}, {100, 50, 0, 255}},
        // The colour added as it is, the background weighed by 1 − alpha
        // (in two passes: the software renderer has no such blending).
        {BlendMode::Premultiplied, {200, 0, 0, 128}, {250, 50, 50, 255}},
    };
    EXPECT_TRUE(r().supportsBlendMode(BlendMode::Premultiplied));
    for (const Case& c : cases) {
        DrawList list;
        rect(list, kNoTexture, c.blend, {0, 0, 10, 10}, c.source);
        const Color4B got = pixel(draw(list, {100, 100, 100, 255}), 5, 5);
        SCOPED_TRACE(blendModeName(c.blend));
        EXPECT_NEAR(got.r, c.expected.r, 2);
        EXPECT_NEAR(got.g, c.expected.g, 2);
        EXPECT_NEAR(got.b, c.expected.b, 2);
    }
}

TEST_F(SdlRendererTest, RenderTargetIsDrawnIntoThenSampled) {
    DrawList list;
    // Blue, the lower half green.
    const TextureId target = drawIntoTarget(list, 64, 32, {0, 0, 255, 255}, {0, 0, 64, 16}, {0, 255, 0, 255});
    ASSERT_NE(target, kNoTexture);
    rect(list, target, BlendMode::Normal, {200, 200, 64, 32}, kWhite4);
    const PixelBuffer frame = draw(list);
    EXPECT_EQ(pixel(frame, 230, 205), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixel(frame, 230, 227), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(pixel(frame, 100, 100), (Color4B{0, 0, 0, 255}));  // the target's clear stayed in the target
}

TEST_F(SdlRendererTest, ATargetDrawnBackPremultipliedLooksLikeItsContentDrawnStraight) {
    // Half-transparent colour drawn into a transparent target is held there
    // premultiplied; drawn back Premultiplied over grey it must look like
    // the colour drawn straight onto the grey (Normal would darken it), also
    // with a translucent tint, and again after the target was drawn anew.
    struct Case {
        const char* name;
        Color4B content, tint;
    } cases[] = {{"red", {200, 0, 0, 128}, kWhite4},
                 {"drawn anew in green", {0, 180, 40, 90}, kWhite4},
                 {"faded", {200, 0, 0, 128}, {255, 255, 255, 128}}};
    const TextureId target = r().createTarget(32, 32);
    ASSERT_NE(target, kNoTexture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.setTarget(target);
        list.clearTarget({0, 0, 0, 0});
        rect(list, kNoTexture, BlendMode::Normal, {0, 0, 32, 32}, c.content);
        list.setTarget(kNoTexture);
        rect(list, target, BlendMode::Premultiplied, {100, 100, 32, 32}, c.tint);
        const PixelBuffer frame = draw(list, {100, 100, 100, 255});
        // Premultiplied: the target's colour (content × its alpha) times the
        // tint, over the grey times 1 − the target's alpha times the tint's.
        const double alpha = c.content.a / 255.0 * c.tint.a / 255.0;
        const auto expected = [&](std::uint8_t channel, std::uint8_t tint) {
            return channel * (c.content.a / 255.0) * (tint / 255.0) + 100 * (1 - alpha);
        };
        const Color4B shown = pixel(frame, 116, 116);
        EXPECT_NEAR(shown.r, expected(c.content.r, c.tint.r), 2.5);
        EXPECT_NEAR(shown.g, expected(c.content.g, c.tint.g), 2.5);
        EXPECT_NEAR(shown.b, expected(c.content.b, c.tint.b), 2.5);
    }
}

TEST_F(SdlRendererTest, QuadsShowEveryTexelWhetherCopiedOrRasterised) {
    // An 8 × 8 texture of four coloured 4 × 4 blocks. An upright quad is
    // copied; a mirrored or upturned one is copied from a flipped part (also
    // scaled); one with a colour per corner stays triangles. Each block must
    // cover its quarter of the quad, mirrored as asked.
    const Color4B blocks[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    std::vector<std::uint8_t> pixels(8 * 8 * 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const Color4B c = blocks[(y / 4) * 2 + x / 4];  // top-left, top-right, bottom-left, bottom-right
            std::memcpy(&pixels[static_cast<std::size_t>(y * 8 + x) * 4], &c, 4);
        }
    }
    const TextureId t = r().createTexture(8, 8, pixels.data(), TextureFilter::Nearest);
    ASSERT_NE(t, kNoTexture);
    struct Case {
        const char* name;
        bool flipX, flipY;
        bool cornerColours;
        float size;
    } cases[] = {
        {"upright", false, false, false, 80},           {"mirrored", true, false, false, 80},
        {"upside down", false, true, false, 80},        {"turned half round", true, true, false, 80},
        {"mirrored and scaled", true, false, false, 8}, {"a colour per corner", false, false, true, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        const float u0 = c.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
        const float vTop = c.flipY ? 1.0f : 0.0f, vBottom = 1.0f - vTop;
        const float x0 = 100, y0 = 100, x1 = x0 + c.size, y1 = y0 + c.size;
        Vertex* v = list.appendQuads(t, BlendMode::Normal, 1);
        v[0] = {{x0, y0}, kWhite4, {u0, vBottom}};
        v[1] = {{x1, y0}, kWhite4, {u1, vBottom}};
        v[2] = {{x1, y1}, kWhite4, {u1, vTop}};
        v[3] = {{x0, y1}, kWhite4, {u0, vTop}};
        if (c.cornerColours) v[2].color = {255, 255, 255, 254};
        const PixelBuffer frame = draw(list);
        // Quarter centres, design y up: the texture's top row is on top
        // unless upturned.
        const auto at = [&](bool right, bool top) {
            const float q = c.size / 4;
            return pixel(frame, static_cast<int>(right != c.flipX ? x1 - q : x0 + q),
                         static_cast<int>(top != c.flipY ? y1 - q : y0 + q));
        };
        const Color4B topLeft = at(false, true);
        const Color4B bottomRight = at(true, false);
        // (A corner alpha of 254 lets a little of the black through.)
        EXPECT_NEAR(topLeft.r, 255, 2);
        EXPECT_EQ(topLeft.g, 0);
        EXPECT_NEAR(bottomRight.r, 255, 2);
        EXPECT_NEAR(bottomRight.g, 255, 2);
        EXPECT_EQ(bottomRight.b, 0);
    }
}

TEST_F(SdlRendererTest, TextureIdsAreCountedAndReusedAndStaleOnesAreSkipped) {
    const std::uint8_t white[] = {255, 255, 255, 255};
    const TextureId a = r().createTexture(1, 1, white, TextureFilter::Linear);
    const TextureId b = r().createTexture(1, 1, white, TextureFilter::Linear);
    EXPECT_EQ(r().stats().liveTextures, 2u);
    r().destroyTexture(a);
    r().destroyTexture(a);  // twice is harmless
    EXPECT_EQ(r().stats().liveTextures, 1u);
    // A texture without width is refused.
    EXPECT_EQ(r().createTexture(0, 5, white, TextureFilter::Linear), kNoTexture);
    // The id of a destroyed texture is refused, while the one still alive can be updated.
    EXPECT_FALSE(r().updateTexture(a, 0, 0, 1, 1, white));
    EXPECT_TRUE(r().updateTexture(b, 0, 0, 1, 1, white));

    DrawList list;
    rect(list, a, BlendMode::Normal, {0, 0, 10, 10}, kWhite4);  // destroyed: nothing drawn
    // Taken before the frame, because the pixel alone would not show a draw call that happened to
    // leave no trace. A quad drawn without its texture would be white here.
    const std::uint64_t callsBefore = r().stats().drawCalls;
    EXPECT_EQ(pixel(draw(list), 5, 5), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(r().stats().drawCalls, callsBefore);
}

TEST_F(SdlRendererTest, SameFrameGivesTheSameScreenshotBytes) {
    // Makes and destroys its own texture, so the second run starts with as many live textures as
    // the first.
    auto render = [&] {
        const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 0, 0};
        const TextureId t = r().createTexture(2, 2, pixels, TextureFilter::Linear);
        DrawList list;
        for (int i = 0; i < 50; ++i) {
            const float f = static_cast<float>(i);
            // Fractional places and sizes bring in the rasteriser's rounding, and the overlapping
            // pieces make the result depend on draw order. The last one, i = 49, starts at (651.7,
            // 347.9), still inside the frame; its red of 245 and alpha of 149 fit a byte.
            rect(list, t, i % 3 == 0 ? BlendMode::Additive : BlendMode::Normal,
                 {f * 13.3f, f * 7.1f, 37.5f, 21.25f},
                 {static_cast<std::uint8_t>(i * 5), 200, 100, static_cast<std::uint8_t>(100 + i)});
        }
        std::vector<std::uint8_t> png = encodePng(draw(list, {20, 30, 40, 255}));
        r().destroyTexture(t);
        return png;
    };
    const std::vector<std::uint8_t> first = render();
    // Two empty results would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, render());
}

TEST_F(SdlRendererTest, AFullScreenPieceFarIntoABigAtlasSamplesItsOwnTexels) {
    // Every texel names its own place: r, g the low bytes of x and y, b their
    // high bits. A frame-sized piece at (806, 486) of a 2048 atlas is where
    // the software blitter's arithmetic used to overflow.
    constexpr int kSide = 2048;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::uint8_t* p =
                &pixels[(static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)) * 4];
            p[0] = static_cast<std::uint8_t>(x & 255);
            p[1] = static_cast<std::uint8_t>(y & 255);
            p[2] = static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4));
            p[3] = 255;
        }
    }
    const TextureId t = r().createTexture(kSide, kSide, pixels.data(), TextureFilter::Nearest);
    ASSERT_NE(t, kNoTexture);
    constexpr float kLeft = 806, kTop = 486;
    DrawList list;
    fullFrameQuad(list, t, kLeft / kSide, (kLeft + 800) / kSide, kTop / kSide, (kTop + 480) / kSide);
    const PixelBuffer frame = draw(list);

    int wrong = 0;
    for (int y = 0; y < 480; y += 7) {
        for (int x = 0; x < 800; x += 7) {
            const Color4B c = frame.at(x, y);
            const int tx = c.r | ((c.b & 15) << 8), ty = c.g | ((c.b >> 4) << 8);
            if (std::abs(tx - (static_cast<int>(kLeft) + x)) > 2 ||
                std::abs(ty - (static_cast<int>(kTop) + y)) > 2) {
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Rows of a known picture, optionally failing from one row on.
class TestRows final : public ImageRows {
public:
    // Rows count from 0. A failAt equal to the height lets the whole picture be read.
    TestRows(int w, int h, int failAt) : w_(w), h_(h), failAt_(failAt) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    // Goes on from where the last call stopped, as next_ is kept between calls. On failure the
    // rows before the bad one are already in out, and next_ stays put, so later calls fail too.
    // The caller provides count × stride() bytes.
    bool readRows(std::uint8_t* out, int count) override {
        for (int i = 0; i < count; ++i, ++next_) {
            if (next_ >= failAt_) return false;
            // The picture is built anew for each row; the temporary lives until the end of this
            // statement, long enough for the copy.
            std::memcpy(out + static_cast<std::size_t>(i) * stride(),
                        &picture()[static_cast<std::size_t>(next_) * stride()], stride());
        }
        return true;
    }
    const char* error() const override { return next_ >= failAt_ ? "damaged" : ""; }

    std::size_t stride() const { return static_cast<std::size_t>(w_) * 4u; }
    std::vector<std::uint8_t> picture() const {
        std::vector<std::uint8_t> px(stride() * static_cast<std::size_t>(h_));
        // A row of 100 texels is 400 bytes, and 400 × 7 leaves 39 when divided by 251, so
        // neighbouring rows differ and a shifted or repeated one would show.
        for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 7 % 251);
        // Opaque throughout, so a transparent texel in the frame can only come from a row that was
        // not filled.
        for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        return px;
    }

private:
    int w_, h_, failAt_;
    int next_ = 0;
};

TEST_F(SdlRendererTest, ATextureFilledRowByRowInStripsShowsTheWholePicture) {
    // 70 rows: two full strips and a short one; a failure in the second strip
    // leaves it and everything after transparent.
    constexpr int kW = 100, kH = 70;
    // Strips hold 32 rows: 0 to 31, 32 to 63 and 64 to 69. Row 40 is in the second, so only 32
    // rows count as good, although rows 32 to 39 were still read.
    struct Case {
        const char* name;
        int failAt;
        std::size_t goodRows;
    } cases[] = {{"whole", kH, kH}, {"damaged in row 40", 40, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestRows rows(kW, kH, c.failAt);
        std::vector<std::uint8_t> expected = rows.picture();
        // Clears colour and alpha from the first bad row on: byte 32 × 400 = 12800 in the damaged
        // case, the very end and so nothing in the whole one.
        std::fill(expected.begin() + static_cast<std::ptrdiff_t>(c.goodRows * rows.stride()), expected.end(),
                  std::uint8_t{0});
        const TextureId streamed = r().createTextureFromRows(rows, TextureFilter::Nearest);
        const TextureId whole = r().createTexture(kW, kH, expected.data(), TextureFilter::Nearest);
        // Damaged rows still give a texture, not kNoTexture.
        ASSERT_NE(streamed, kNoTexture);
        DrawList a, b;
        rect(a, streamed, BlendMode::Normal, {10, 10, kW, kH}, kWhite4);
        rect(b, whole, BlendMode::Normal, {10, 10, kW, kH}, kWhite4);
        // Over opaque blue, transparent rows show as background. Both textures go to the same
        // place in separate frames, so the frames can be compared byte for byte.
        const PixelBuffer fromRows = draw(a, {0, 0, 255, 255});
        const PixelBuffer fromWhole = draw(b, {0, 0, 255, 255});
        EXPECT_TRUE(fromRows.rgba == fromWhole.rgba);
        // Guards against two equally empty frames. The quad ends at y 80, so y 75 shows row 4,
        // good in both cases.
        EXPECT_NE(pixel(fromRows, 50, 75), (Color4B{0, 0, 255, 255}));  // its top rows are there
        r().destroyTexture(streamed);
        r().destroyTexture(whole);
    }
}

}  // namespace
}  // namespace zen
