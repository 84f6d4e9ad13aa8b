// Every screen drawn both ways: by the software renderer that makes the
// headless screenshots and by the window's own renderer (OpenGL under a
// display). The two must show the same picture; only sampling and blending
// round a little differently. Needs an X server (the CI starts Xvfb).

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/backend/posix/png_file.h"
#include "engine/backend/sdl/offscreen_renderer.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/render/png_writer.h"
#include "engine/render/scene_renderer.h"
#include "game/state/Entity_Achievement.h"
#include "platform/desktop_views.h"
#include "tests/backend_sdl/in_child.h"
#include "tests/game/screens/screens_fixture.h"

namespace screens_test {
namespace {

// A pixel is off when a channel differs by more than this: linear and
// nearest sampling of the same texel edge, and 8-bit blending, stay well
// inside it; a piece taken from the wrong place of the atlas does not.
constexpr int kPixelTolerance = 20;
// Share of off pixels allowed: hard sprite edges sampled linearly in the
// window and nearest in software, and grid pictures that the software
// renderer draws back with straight alpha (docs/rendering.md).
constexpr double kOffShareLimit = 0.025;
// Mean difference per channel allowed over the whole frame: a tint or a
// brightness shift that no single pixel shows. SDL's software sampler maps
// texture coordinates onto size − 1 texels, so a label's picture lands up
// to a pixel off across its width there, and a screen full of text differs
// a little everywhere.
constexpr double kMeanLimit = 6.0;

struct Comparison {
    char screen[32] = {};
    bool drawn = false;
    double offShare = 0;
    double meanDifference = 0;
    // Pixels of the window's picture that its draw shortcuts (no blending
    // under opaque texels, nearest sampling of texel-exact sprites) change:
    // they must change none.
    long shortcutChanges = -1;
};

struct Stage {
    const char* name;
    std::function<void(Util_SceneController&)> show;
    float settleSeconds;
    std::function<void(zen::Scene&)> over = {};  // drawn over the settled screen
};

int channelDifference(const zen::PixelBuffer& a, std::size_t i, const zen::PixelBuffer& b, std::size_t j) {
    int worst = 0;
    for (std::size_t k = 0; k < 3; ++k)
        worst = std::max(worst, std::abs(a.rgba[i * 4 + k] - b.rgba[j * 4 + k]));
    return worst;
}

// The two rasterisers place an edge up to a pixel apart (the software one
// truncates positions, OpenGL covers pixel centres), so a pixel counts as
// off only when nothing within one pixel of it in the other frame is close.
bool offInBoth(const zen::PixelBuffer& a, const zen::PixelBuffer& b, int x, int y) {
    const auto index = [&](int px, int py) {
        return static_cast<std::size_t>(py) * static_cast<std::size_t>(a.width) +
               static_cast<std::size_t>(px);
    };
    for (const auto* from : {&a, &b}) {
        const zen::PixelBuffer& other = from == &a ? b : a;
        bool matched = false;
        for (int dy = -1; dy <= 1 && !matched; ++dy) {
            for (int dx = -1; dx <= 1 && !matched; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= a.width || ny >= a.height) continue;
                matched = channelDifference(*from, index(x, y), other, index(nx, ny)) <= kPixelTolerance;
            }
        }
        if (!matched) return true;
    }
    return false;
}

Comparison compare(const char* name, const zen::PixelBuffer& soft, const zen::PixelBuffer& window) {
    Comparison c;
    std::snprintf(c.screen, sizeof c.screen, "%s", name);
    if (soft.empty() || window.empty() || soft.width != window.width || soft.height != window.height)
        return c;
    c.drawn = true;
    std::size_t off = 0;
    double sum = 0;
    const std::size_t pixels = static_cast<std::size_t>(soft.width) * static_cast<std::size_t>(soft.height);
    for (int y = 0; y < soft.height; ++y) {
        for (int x = 0; x < soft.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(soft.width) +
                                  static_cast<std::size_t>(x);
            for (std::size_t k = 0; k < 3; ++k)
                sum += std::abs(soft.rgba[i * 4 + k] - window.rgba[i * 4 + k]);
            if (channelDifference(soft, i, window, i) > kPixelTolerance && offInBoth(soft, window, x, y))
                ++off;
        }
    }
    c.offShare = static_cast<double>(off) / static_cast<double>(pixels);
    c.meanDifference = sum / static_cast<double>(pixels * 3);
    if (c.offShare > kOffShareLimit || c.meanDifference > kMeanLimit) {
        const char* root = std::getenv("ZINTREL_TEST_ROOT");
        const std::string dir = root && *root ? root : std::filesystem::temp_directory_path().string();
        const std::string base = dir + "/render_paths_" + name;
        zen::writePng(base + "_software.png", soft);
        zen::writePng(base + "_window.png", window);
    }
    return c;
}

long differingPixels(const zen::PixelBuffer& a, const zen::PixelBuffer& b) {
    if (a.empty() || a.width != b.width || a.height != b.height) return -1;
    long n = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) n += std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0;
    return n;
}

class RenderPathsTest : public ScreensTest {
protected:
    // Runs in a child process: the GL driver keeps allocations until the
    // process ends, which the leak checker would count against the test.
    int drawEveryScreen(std::array<Comparison, 12>& out) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
        SDL_Window* window = SDL_CreateWindow("render paths", 0, 0, 800, 480, SDL_WINDOW_HIDDEN);
        if (!window) return 2;
        SDL_Renderer* sdl =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!sdl) return 3;
        auto windowMade = zen::SdlRenderer::create(sdl, zen::SdlRenderer::Output::Window, 800, 480);
        auto offscreenMade = zen::OffscreenRenderer::create(800, 480);
        if (!windowMade || !offscreenMade) return 4;
        std::unique_ptr<zen::SdlRenderer> windowRenderer = std::move(*windowMade);
        std::unique_ptr<zen::OffscreenRenderer> offscreen = std::move(*offscreenMade);

        launch();
        const Stage stages[] = {
            {"splash_bumper", [](Util_SceneController&) {}, 1.0f},
            {"splash_logo", [](Util_SceneController&) {}, 3.5f},
            {"main", [](Util_SceneController& c) { c.show(Screen::Main); }, 1.0f},
            {"gameplay", [](Util_SceneController& c) { c.show(Screen::Gameplay); }, 2.0f},
            // 7 unlocks an achievement: its toast is on screen.
            {"gameover", [](Util_SceneController& c) { c.showGameOver(7); }, 1.5f},
            {"about", [](Util_SceneController& c) { c.show(Screen::About); }, 1.0f},
            {"tutorial", [](Util_SceneController& c) { c.show(Screen::Tutorial); }, 2.0f},
            // The desktop's own view over the menu.
            {"achievements_view", [](Util_SceneController& c) { c.show(Screen::Main); }, 0.5f,
             [](zen::Scene& scene) {
                 std::vector<platform::AchievementState> states;
                 for (const auto& a : GlobalVariable::getInstance()->achievements)
                     states.push_back({a->title, a->achieved});
                 states.at(6).unlocked = true;
                 platform::showAchievementsView(scene, states);
             }},
        };
        std::size_t n = 0;
        for (const Stage& stage : stages) {
            stage.show(*controller);
            host.wait(stage.settleSeconds);
            zen::Scene* scene = zen::Director::instance().runningScene();
            if (!scene) return 5;
            if (stage.over) {
                stage.over(*scene);
                host.frames(1);
            }
            zen::PixelBuffer soft, shown;
            {
                zen::SceneRenderer drawer(offscreen->renderer());
                drawer.render(*scene);
                offscreen->renderer().readPixels(soft);
            }
            {
                zen::SceneRenderer drawer(*windowRenderer);
                drawer.render(*scene);
                windowRenderer->readPixels(shown);
            }
            zen::PixelBuffer plain;
            {
                windowRenderer->setDrawShortcuts(false);
                zen::SceneRenderer drawer(*windowRenderer);
                drawer.render(*scene);
                windowRenderer->readPixels(plain);
                windowRenderer->setDrawShortcuts(true);
            }
            if (n == out.size()) return 6;
            out[n] = compare(stage.name, soft, shown);
            out[n++].shortcutChanges = differingPixels(shown, plain);
        }
        windowRenderer.reset();
        offscreen.reset();
        SDL_DestroyRenderer(sdl);
        SDL_DestroyWindow(window);
        return 0;
    }
};

TEST_F(RenderPathsTest, EveryScreenLooksTheSameInTheWindowAndInScreenshots) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: this test needs an X server (run it under Xvfb)";

    std::array<Comparison, 12> results{};
    const zen::testing::ChildOutput child = zen::testing::runInChild([&](std::string& out) {
        const int code = drawEveryScreen(results);
        out.assign(reinterpret_cast<const char*>(results.data()), sizeof results);
        return code;
    });
    ASSERT_TRUE(child.into(results)) << "the drawing process died";
    ASSERT_EQ(child.exitCode(), 0) << "no window renderer (1 video, 2 window, 3 renderer, 4 frame, 5 scene)";

    int screens = 0;
    for (const Comparison& c : results) {
        if (!c.screen[0]) continue;
        ++screens;
        SCOPED_TRACE(c.screen);
        EXPECT_TRUE(c.drawn);
        EXPECT_LE(c.offShare, kOffShareLimit);
        EXPECT_LE(c.meanDifference, kMeanLimit);
        EXPECT_EQ(c.shortcutChanges, 0);
        std::printf("%-14s off %.4f%%  mean %.3f  shortcut changes %ld\n", c.screen, c.offShare * 100,
                    c.meanDifference, c.shortcutChanges);
    }
    EXPECT_EQ(screens, 8);
}

}  // namespace
}  // namespace screens_test
