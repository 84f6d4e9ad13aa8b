/*
 * Gives each test its own empty directory and makes it the engine's resource root, so files
 * written through the helpers can be loaded by relative path. The asset caches are process-wide
 * singletons and would otherwise hand one test the entries of another, so they are cleared on both
 * sides of a test. A derived fixture that overrides SetUp or TearDown must call the ones here.
 */
#pragma once
// A scratch resource root per test, with every asset cache emptied before
// and after, and helpers that write the small files the tests load.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/bitmap_font.h"
#include "engine/assets/file_utils.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/assets/ttf_font.h"
#include "engine/base/frame_queue.h"
#include "engine/render/png_writer.h"

namespace zen::test {

inline void clearAssetCaches() {
    SpriteFrameCache::instance().clear();
    TextureCache::instance().clear();
    BitmapFontCache::instance().clear();
    TrueTypeFontCache::instance().clear();
    FrameQueue::instance().clear();
}

class AssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* env = std::getenv("ZINTREL_TEST_ROOT");
        const std::filesystem::path base = env ? env : std::filesystem::temp_directory_path().string();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name form the directory name, so different tests do not share files.
        // TearDown leaves the directory in place, hence the removal of an earlier run's files
        // here.
        root_ = base / "assets" / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        setResourceRoot(root_.string());
        clearAssetCaches();
    }
    void TearDown() override {
        clearAssetCaches();
        setResourceRoot("");
    }

    std::string path(const std::string& relative) const { return (root_ / relative).string(); }

    void writeText(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root_ / relative).parent_path());
        // Binary mode keeps every byte as given; writePng relies on it to pass image data through
        // as a string.
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    // An RGBA image whose pixel (x, y) is {x*10, y*10, 7, alpha}.
    static std::vector<std::uint8_t> gradient(int w, int h, std::uint8_t alpha = 255) {
        // Filled row by row: gradient(2, 1) gives {0, 0, 7, 255, 10, 0, 7, 255}. Channel values
        // wrap from coordinate 26 on, where 260 becomes 4.
        std::vector<std::uint8_t> px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px.insert(px.end(),
                          {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 7, alpha});
        return px;
    }

    void writePng(const std::string& relative, int w, int h, const std::vector<std::uint8_t>& rgba) const {
        const std::vector<std::uint8_t> png = encodePngRgba(w, h, rgba);
        // A fatal failure leaves only this helper; the calling test carries on without the file.
        ASSERT_FALSE(png.empty());
        writeText(relative, std::string(png.begin(), png.end()));
    }
    void writePng(const std::string& relative, int w, int h) const {
        writePng(relative, w, h, gradient(w, h));
    }

    std::filesystem::path root_;
};

}  // namespace zen::test
