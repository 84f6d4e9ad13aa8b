#include "engine/render/png_writer.h"

#include <gtest/gtest.h>

#include "tests/engine/render/support/png_reader.h"

namespace zen {
namespace {

PixelBuffer pattern() {
    PixelBuffer image(37, 5);  // odd width: rows are not a multiple of any word size
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.set(x, y, {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 50),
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

TEST(PngWriter, RefusesEmptyOrShortImages) {
    EXPECT_TRUE(encodePng(PixelBuffer()).empty());
    PixelBuffer shortBuffer(4, 4);
    shortBuffer.rgba.resize(10);
    EXPECT_TRUE(encodePng(shortBuffer).empty());
    EXPECT_FALSE(writePng("no-such-dir/x/y.png", pattern()));
}

}  // namespace
}  // namespace zen
