#include "engine/render/png_writer.h"
#include "engine/backend/posix/png_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "tests/engine/render/support/png_reader.h"

namespace zen {
namespace {

// Every channel stays within a byte: the largest x * 7 is 252, the largest y * 50 is 200, and 255
// - x goes no lower than 219.
PixelBuffer pattern() {
    PixelBuffer image(37, 5);  // odd width: rows are not a multiple of any word size
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.set(x, y,
                      {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 50),
                       static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x)});
    return image;
}

TEST(PngWriter, RoundTripsEveryPixelAndIsAFunctionOfThePixels) {
    const PixelBuffer image = pattern();
    const std::vector<std::uint8_t> bytes = encodePng(image);
    EXPECT_EQ(bytes, encodePng(pattern()));

    PixelBuffer back;
    std::string error;
    ASSERT_TRUE(testing::decodePng(bytes, back, &error)) << error;
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.rgba, image.rgba);
}

TEST(PngWriter, IndexedImagesCarryTheirPaletteAndTransparency) {
    const std::array<std::uint8_t, 4> palette[] = {{10, 20, 30, 255}, {200, 100, 0, 128}, {1, 2, 3, 0}};
    std::vector<std::uint8_t> indices(7 * 5);
    // Rows are 7 wide and the indices repeat every 3, so each row starts one entry after the last
    // and a shifted row would show.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(i % 3);
    PixelBuffer back;
    std::string error;
    ASSERT_TRUE(testing::decodePng(encodePngIndexed(7, 5, indices, palette), back, &error)) << error;
    // Asserted before the loop, which reads four bytes per index from back.rgba.
    ASSERT_EQ(back.rgba.size(), indices.size() * 4);
    for (std::size_t i = 0; i < indices.size(); ++i)
        EXPECT_TRUE(std::equal(palette[indices[i]].begin(), palette[indices[i]].end(), &back.rgba[i * 4]))
            << i;
}

TEST(PngWriter, RefusesWhatItCannotEncode) {
    EXPECT_TRUE(encodePng(PixelBuffer()).empty());
    // Claims 4×4 pixels, which need 64 bytes, but holds 10.
    PixelBuffer shortBuffer(4, 4);
    shortBuffer.rgba.resize(10);
    EXPECT_TRUE(encodePng(shortBuffer).empty());
    const std::array<std::uint8_t, 4> two[] = {{0, 0, 0, 255}, {9, 9, 9, 255}};
    // Index 2 lies just past a palette of two entries.
    const std::vector<std::uint8_t> outside = {0, 1, 2, 1};
    EXPECT_TRUE(encodePngIndexed(2, 2, outside, two).empty());
    EXPECT_TRUE(encodePngIndexed(2, 2, std::vector<std::uint8_t>(4, 0), {}).empty());
    EXPECT_FALSE(writePng("no-such-dir/x/y.png", pattern()));
}

}  // namespace
}  // namespace zen
