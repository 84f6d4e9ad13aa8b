#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/base/base64.h"
#include "tests/tools/assetgen/test_support.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/mp3_writer.h"
#include "tools/assetgen/output_file.h"
#include "tools/assetgen/particles.h"
#include "tools/assetgen/sounds.h"
#include "tools/assetgen/synth.h"

#include <stb_image.h>

namespace {

std::string tempPath(const std::string& name) {
    const char* root = std::getenv("ZINTREL_TEST_ROOT");
    const std::filesystem::path dir = std::filesystem::path(root ? root : ".") / "assetgen-encoders";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

TEST(PngWriter, RgbaAndIndexedRoundTripThroughStb) {
    const int w = 7, h = 5;  // odd sizes catch stride mistakes
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    // The cast wraps at 256, so the bytes keep changing along rows and between channels: i = 7
    // gives 270, stored as 14.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37 + 11);
    const auto png = assetgen::encodePngRgba(w, h, rgba);
    int dw = 0, dh = 0, ch = 0;
    // Asking for 4 channels makes stb return RGBA whatever the file holds, so the pixels can be
    // compared byte for byte, here and for the indexed image below.
    unsigned char* px = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &dw, &dh, &ch, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(dw, w);
    EXPECT_EQ(dh, h);
    EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), px));
    stbi_image_free(px);

    // The three alpha values differ, so the palette's transparency must survive as well as its
    // colours, even under alpha 0.
    const std::vector<std::array<std::uint8_t, 4>> palette = {
        {10, 20, 30, 255}, {200, 100, 0, 128}, {1, 2, 3, 0}};
    std::vector<std::uint8_t> idx(static_cast<std::size_t>(w * h));
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<std::uint8_t>(i % 3);
    const auto ipng = assetgen::encodePngIndexed(w, h, idx, palette);
    px = stbi_load_from_memory(ipng.data(), static_cast<int>(ipng.size()), &dw, &dh, &ch, 4);
    ASSERT_NE(px, nullptr);
    for (std::size_t i = 0; i < idx.size(); ++i)
        for (std::size_t c = 0; c < 4; ++c) EXPECT_EQ(px[i * 4 + c], palette[idx[i]][c]) << "pixel " << i;
    stbi_image_free(px);
}

TEST(ParticleTextureData, GzipRoundTripThroughBase64) {
    std::vector<std::uint8_t> data(5000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>((i * i) % 251);
    const zen::Result<std::vector<std::uint8_t>> packed =
        zen::decodeBase64(zen::encodeBase64(assetgen::gzip(data)));
    ASSERT_TRUE(packed) << packed.error();
    EXPECT_EQ(assetgen_test::gunzip(*packed), data);
}

TEST(Canvas, EdgesAreAntiAliasedAndInsideIsSolid) {
    assetgen::Canvas c(40, 40);
    const assetgen::Mask m = c.maskOf(assetgen::ellipse(20, 20, 10, 10), {10, 10, 30, 30});
    EXPECT_FLOAT_EQ(m.at(20, 20), 1.0f);
    // This point lies outside the box given to maskOf and must still read as no coverage.
    EXPECT_FLOAT_EQ(m.at(35, 20), 0.0f);
    const float rim = m.at(29, 20);  // pixel centre 29.5 lies 0.5 inside the edge at 30
    EXPECT_GT(rim, 0.0f);
    EXPECT_LT(rim, 1.0f + 1e-6f);
    EXPECT_FLOAT_EQ(m.at(30, 20), 0.0f);
}

TEST(Mp3Writer, DecodesToExactlyTheSamplesEncoded) {
    // None of these lengths is a multiple of the 1152 samples in an MP3 frame, so the encoder has
    // to pad and the decoder has to trim the padding away again.
    for (const std::size_t n : {std::size_t{1000}, std::size_t{44100}, std::size_t{12345}}) {
        std::vector<float> s(n);
        for (std::size_t i = 0; i < n; ++i) s[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
        const std::string path = tempPath("tone" + std::to_string(n) + ".mp3");
        assetgen::writeFile(path, assetgen::encodeMp3(s, 4));
        const auto d = assetgen_test::decodeMp3(path);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.rate, 44100);
        EXPECT_EQ(d.frames, n) << "gapless length for " << n << " samples";
    }
}

TEST(Synth, LoopTailsWrapIntoTheLoopStart) {
    assetgen::MusicDesc m;
    m.tempo = 120;
    m.steps = 4;
    // One long bell on the last step: its ring must continue at the loop's
    // start, or the loop would click and fall silent at the seam.
    m.notes.push_back({"bell", 1.0f, {assetgen::NoteEvent{3, 1, {69}}}});
    const std::vector<float> s = assetgen::renderMusic(m);
    ASSERT_EQ(s.size(), assetgen::musicFrameCount(m));
    EXPECT_EQ(s.size(), 22050u);  // four sixteenths at 120 beats a minute: half a second
    float head = 0;
    // The note starts on step 3, about sample 16537 of 22050, so any sound in the first 2000
    // samples can only be its tail wrapped round.
    for (std::size_t i = 0; i < 2000; ++i) head = std::max(head, std::abs(s[i]));
    EXPECT_GT(head, 0.05f);
}

}  // namespace
