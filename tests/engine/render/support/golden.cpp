#include "tests/engine/render/support/golden.h"

#include <gtest/gtest.h>

#include "engine/backend/sdl/offscreen_renderer.h"
#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/backend/posix/png_file.h"
#include "engine/render/png_writer.h"
#include "tests/engine/render/support/png_reader.h"

namespace zen::testing {
namespace {

// An unset or empty ZINTREL_TEST_ROOT falls back to the system's temporary directory. The folder
// is created on demand, so callers can write to the path at once.
std::string scratchPath(const std::string& file) {
    const char* root = std::getenv("ZINTREL_TEST_ROOT");
    const std::filesystem::path dir =
        std::filesystem::path(root && *root ? root : std::filesystem::temp_directory_path().string()) /
        "golden";
    std::filesystem::create_directories(dir);
    return (dir / file).string();
}

}  // namespace

std::string compareWithGolden(const std::string& name, const PixelBuffer& frame) {
    const std::string reference = std::string(ZINTREL_GOLDEN_DIR) + "/" + name + ".png";
    const char* update = std::getenv("ZINTREL_UPDATE_GOLDEN");
    // Unset, empty and "0" mean off; any other value, even "no", means on. Nothing is compared in
    // this mode.
    if (update && *update && std::string(update) != "0") {
        return writePng(reference, frame) ? std::string() : "cannot write " + reference;
    }
    PixelBuffer golden;
    std::string error;
    if (!readPng(reference, golden, &error))
        return "no reference image " + name + ".png (" + error +
               "); run with ZINTREL_UPDATE_GOLDEN=1 to make it";
    // Must come before the loop, which reads both images at the frame's coordinates.
    if (golden.width != frame.width || golden.height != frame.height)
        return "size " + std::to_string(frame.width) + "x" + std::to_string(frame.height) + ", reference " +
               std::to_string(golden.width) + "x" + std::to_string(golden.height);

    PixelBuffer diff(frame.width, frame.height);
    std::size_t bad = 0;
    int worst = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Color4B a = frame.at(x, y), b = golden.at(x, y);
            // The largest difference of the four channels counts: green 20 against 24 with the
            // rest equal gives 4, which is over a tolerance of 3.
            const int d = std::max(
                {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            worst = std::max(worst, d);
            const bool over = d > kGoldenTolerance;
            // Differing pixels are magenta; the rest show the frame faintly, for orientation.
            diff.set(x, y, over ? Color4B{255, 0, 255, 255} : Color4B{a.r, a.g, a.b, 60});
            // The count rises only for pixels over the tolerance, and testing its old value
            // records just the first position.
            if (over && bad++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (bad == 0) return {};
    writePng(scratchPath(name + ".actual.png"), frame);
    writePng(scratchPath(name + ".diff.png"), diff);
    return std::to_string(bad) + " pixels differ by more than " + std::to_string(kGoldenTolerance) +
           " (worst " + std::to_string(worst) + ", first at " + std::to_string(firstX) + "," +
           std::to_string(firstY) + " from the top-left); see " + scratchPath(name + ".diff.png");
}

PixelBuffer renderOffscreen(Node& root) {
    auto made = OffscreenRenderer::create(800, 480);
    EXPECT_TRUE(made) << made.error();
    // EXPECT_TRUE records the failure but does not stop, so the function has to leave before made
    // is used.
    if (!made) return {};
    std::unique_ptr<OffscreenRenderer> offscreen = std::move(*made);
    SceneRenderer scene(offscreen->renderer());
    scene.render(root);
    offscreen->renderer().present();
    PixelBuffer frame;
    EXPECT_TRUE(offscreen->renderer().readPixels(frame));
    return frame;
}

}  // namespace zen::testing
