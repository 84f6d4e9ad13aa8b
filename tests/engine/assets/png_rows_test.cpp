/*
 * Builds PNG files in memory with libpng and checks that PngRows hands out the same RGBA pixels as
 * decodeImage, whatever the colour type and depth in the table. A reader keeps its place between
 * readRows calls, so rows are taken from top to bottom and a failed read leaves it stopped. Files
 * that cannot be read in row order are refused when opened.
 */
#include "engine/assets/png_rows.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

#include "engine/assets/image_decoder.h"

namespace zen {
namespace {

// A PNG of any colour type and depth, from packed rows as libpng takes them.
std::vector<std::uint8_t> encode(int w, int h, int colour, int depth, const std::vector<std::uint8_t>& packed,
                                 bool interlaced = false, const std::vector<png_color>& palette = {},
                                 const std::vector<png_byte>& trns = {}) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands over the file in chunks, and the callback appends them to the vector passed as
    // its io pointer. The last argument is the flush callback, which a vector does not need.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), depth, colour,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency have to be set before png_write_info, which writes the chunks that
    // come ahead of the pixels.
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // The list may be shorter than the palette: with {0, 128} index 0 is clear, index 1 about half
    // opaque, and the later entries stay opaque.
    if (!trns.empty()) png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
    png_write_info(png, info);
    // The row size follows from the data, so packed must hold exactly h equal rows. For "grey2", 7
    // pixels of 2 bits take 14 bits, rounded up to 2 bytes; 18 bytes over 9 rows give 2 again.
    const std::size_t stride = packed.size() / static_cast<std::size_t>(h);
    std::vector<png_bytep> rows;
    for (int y = 0; y < h; ++y)
        rows.push_back(const_cast<png_bytep>(packed.data() + stride * static_cast<std::size_t>(y)));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Repeatable test bytes that wrap at 256: 11, 48, 85 and so on up to 233, then 270 becomes 14. An
// odd step runs through 256 different values before it repeats.
std::vector<std::uint8_t> ramp(std::size_t n, int step = 37) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint8_t>(i * static_cast<std::size_t>(step) + 11);
    return v;
}

// Expects a reader from which no row has been taken yet. With 9 rows the loop takes 1, 2 and 3,
// and the last call takes the remaining 3.
std::vector<std::uint8_t> allRows(PngRows& rows) {
    const std::size_t stride = static_cast<std::size_t>(rows.width()) * 4u;
    std::vector<std::uint8_t> out(stride * static_cast<std::size_t>(rows.height()));
    // Unequal pieces, as a renderer's strips end wherever the image does.
    int y = 0;
    for (int n : {1, 2, 3}) {
        // An image too short for the next piece leaves the loop early and the final call takes
        // what remains.
        if (y + n > rows.height()) break;
        EXPECT_TRUE(rows.readRows(out.data() + static_cast<std::size_t>(y) * stride, n)) << rows.error();
        y += n;
    }
    EXPECT_TRUE(rows.readRows(out.data() + static_cast<std::size_t>(y) * stride, rows.height() - y));
    return out;
}

// A width of 7 makes the rows of 2 and 4 bits per pixel end inside a byte, so the unused bits must
// not turn into an eighth pixel.
TEST(PngRows, GiveTheImageDecodersPixelsForEveryColourTypeAndDepth) {
    constexpr int w = 7, h = 9;
    const std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 99, 199}};
    struct Case {
        const char* name;
        int colour;
        int depth;
        std::size_t bytesPerRow;
        std::vector<png_byte> trns;
    } cases[] = {
        {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, w * 4, {}},
        {"rgb8", PNG_COLOR_TYPE_RGB, 8, w * 3, {}},
        {"grey8", PNG_COLOR_TYPE_GRAY, 8, w, {}},
        {"grey+alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, w * 2, {}},
        {"grey2", PNG_COLOR_TYPE_GRAY, 2, (w * 2 + 7) / 8, {}},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, w, {}},
        {"palette+tRNS", PNG_COLOR_TYPE_PALETTE, 8, w, {0, 128}},
        {"palette4", PNG_COLOR_TYPE_PALETTE, 4, (w * 4 + 7) / 8, {}},
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, w * 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> packed = ramp(c.bytesPerRow * h);
        // The palette has four colours, so indexes must stay within 0 to 3. A mask of 3 does that
        // for whole bytes and 0x33 for both halves of a byte: 0x55 becomes 0x11, two pixels of
        // index 1.
        if (c.colour == PNG_COLOR_TYPE_PALETTE)
            for (auto& b : packed) b = static_cast<std::uint8_t>(b & (c.depth == 8 ? 3 : 0x33));
        const bool paletted = c.colour == PNG_COLOR_TYPE_PALETTE;
        const auto file = encode(w, h, c.colour, c.depth, packed, false,
                                 paletted ? palette : std::vector<png_color>{}, c.trns);
        // The whole-image decoder is the reference; both readers get the same file bytes.
        const Result<DecodedImage> whole = decodeImage(file);
        ASSERT_TRUE(whole) << whole.error();
        auto rows = PngRows::open(file);
        ASSERT_TRUE(rows) << rows.error();
        EXPECT_EQ((*rows)->width(), w);
        EXPECT_EQ((*rows)->height(), h);
        const auto expected =
            std::vector<std::uint8_t>(whole->rgba.bytes().begin(), whole->rgba.bytes().end());
        EXPECT_EQ(allRows(**rows), expected);
    }
}

TEST(PngRows, RefuseWhatCannotBeReadInRowOrderAndStopAtDamage) {
    constexpr int w = 16, h = 16;
    const auto packed = ramp(static_cast<std::size_t>(w) * h * 4);
    // Adam7 spreads the picture over seven passes, so finished rows do not arrive from top to
    // bottom.
    EXPECT_FALSE(PngRows::open(encode(w, h, PNG_COLOR_TYPE_RGB_ALPHA, 8, packed, true)));  // interlaced
    const std::vector<std::uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    EXPECT_FALSE(PngRows::open(notPng));

    // Cut in the pixel data: the header reads, the rows stop with a reason.
    auto file = encode(w, h, PNG_COLOR_TYPE_RGB_ALPHA, 8, ramp(static_cast<std::size_t>(w) * h * 4, 1));
    // Half of the bytes still contain the header at the front, so opening succeeds and the damage
    // shows up once rows are read.
    file.resize(file.size() / 2);
    auto rows = PngRows::open(file);
    ASSERT_TRUE(rows) << rows.error();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    EXPECT_FALSE((*rows)->readRows(out.data(), h));
    EXPECT_STRNE((*rows)->error(), "");
    EXPECT_FALSE((*rows)->readRows(out.data(), 1));  // and stay stopped

    // Asking for more rows than are left is refused, not read past the end.
    const auto intact = encode(w, h, PNG_COLOR_TYPE_RGB_ALPHA, 8, packed);
    auto whole = PngRows::open(intact);
    ASSERT_TRUE(whole);
    // Takes 15 of the 16 rows. One is left, so asking for two must fail.
    EXPECT_TRUE((*whole)->readRows(out.data(), h - 1));
    EXPECT_FALSE((*whole)->readRows(out.data(), 2));
}

}  // namespace
}  // namespace zen
