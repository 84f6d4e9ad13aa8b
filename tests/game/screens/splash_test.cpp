// The splash sequence, frame by frame: 118 bumper images, one per frame,
// then the logo (zoom 0.5 s, shake 0.5 s, rest 1 s) and the menu.

#include "game/app/ScreenTable.h"
#include "game/screens/Scene_Splash.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/assets/texture_cache.h"
#include "engine/nodes/sprite.h"
#include "screens_fixture.h"
#include "tests/game/app/screen_printing.h"

namespace screens_test {
namespace {

using Splash = ScreensTest;

// Frames 1–118 show the bumper, 119 brings the logo in at scale 10, 120–134
// zoom it, 135–149 shake the layer, 150–179 rest; the menu takes over at the
// end of frame 179.
constexpr int kLogoFrame = 119;
constexpr int kZoomEnd = 134;
constexpr int kShakeEnd = 149;
constexpr int kHandOver = 179;

std::string bumperFile(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "bumper/pict%03d.png", n);
    return name;
}

zen::Sprite* logoOf(Scene_Splash* splash) {
    for (zen::Node* child : splash->children()) {
        auto* sprite = dynamic_cast<zen::Sprite*>(child);
        if (sprite && sprite->spriteFrameName() == "Zintrel.png") return sprite;
    }
    return nullptr;
}

TEST_F(Splash, EveryBumperImageShowsForOneFrameInOrderHoldingOneTexture) {
    launch();
    auto* splash = running<Scene_Splash>();
    ASSERT_NE(splash, nullptr);
    zen::TextureCache& cache = zen::TextureCache::instance();
    std::size_t liveAtFirst = 0;
    for (int n = 1; n <= 118; ++n) {
        host.frames(1);
        ASSERT_NE(splash->bumperSprite, nullptr);
        ASSERT_EQ(splash->bumperSprite->spriteFrameName(), bumperFile(n)) << "frame " << n;
        EXPECT_TRUE(splash->bumperSprite->isVisible());
        EXPECT_FALSE(splash->bumperSprite->isPlaceholder());
        EXPECT_EQ(splash->bumperSprite->scale(), 2.0f);
        EXPECT_EQ(splash->bumperSprite->position(), zen::Vec2(400, 240));
        // The cache keeps the image on screen only; the one before it dies
        // with its sprite.
        EXPECT_NE(cache.textureForKey(bumperFile(n)), nullptr);
        if (n > 1) {
            EXPECT_EQ(cache.textureForKey(bumperFile(n - 1)), nullptr) << "frame " << n;
        }
        // The sprite sheet comes in with the second frame; from then on the
        // count of textures stays put.
        if (n == 2) liveAtFirst = zen::TextureCache::liveTextureCount();
        if (n >= 2) {
            EXPECT_EQ(zen::TextureCache::liveTextureCount(), liveAtFirst) << "frame " << n;
        }
        EXPECT_EQ(logoOf(splash), nullptr);
    }

    host.frames(1);  // kLogoFrame
    EXPECT_FALSE(splash->bumperSprite->isVisible());
    EXPECT_EQ(cache.textureForKey(bumperFile(118)), nullptr);
    zen::Sprite* logo = logoOf(splash);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->scale(), 10.0f);
    EXPECT_EQ(logo->position(), zen::Vec2(400, 240));
}

TEST_F(Splash, LogoZoomsShakesRestsAndHandsOverAtTheFrameTheTimingsGive) {
    launch();
    auto* splash = running<Scene_Splash>();
    host.frames(kZoomEnd - 1);
    zen::Sprite* logo = logoOf(splash);
    ASSERT_NE(logo, nullptr);
    EXPECT_GT(logo->scale(), 1.0f);
    EXPECT_EQ(splash->grid(), nullptr);
    host.frames(1);
    EXPECT_FLOAT_EQ(logo->scale(), 1.0f);

    host.frames(1);  // the shake's first frame
    ASSERT_NE(splash->grid(), nullptr);
    host.frames(kShakeEnd - kZoomEnd - 2);
    EXPECT_NE(splash->grid(), nullptr);
    host.frames(1);
    EXPECT_EQ(splash->grid(), nullptr);

    // The rest: the logo stays put and the pictures keep their opacity.
    // A texture nothing uses goes when the splash does.
    zen::TextureCache::instance().addImage(bumperFile(7));
    host.frames(kHandOver - kShakeEnd - 1);
    EXPECT_EQ(screenOnShow(), Screen::Splash);
    EXPECT_EQ(logo->displayedOpacity(), 255);
    EXPECT_FLOAT_EQ(logo->scale(), 1.0f);
    host.frames(1);
    ASSERT_EQ(screenOnShow(), Screen::Main);
    EXPECT_EQ(switches, (std::vector<Switch>{{"Scene_Splash", 0}, {"Scene_Main", kHandOver}}));
    EXPECT_EQ(controller->currentSceneId, screenEntry(Screen::Main).id);
    EXPECT_TRUE(controller->sceneStack.empty());
    host.frames(1);
    EXPECT_EQ(zen::TextureCache::instance().textureForKey(bumperFile(7)), nullptr);
    EXPECT_NE(zen::TextureCache::instance().textureForKey("texture_zintrel.png"), nullptr);
}

TEST_F(Splash, BackKeyGoesStraightToTheMenuWhateverTheStep) {
    // Pressed in: the bumper, the zoom, the shake, the rest, and the very
    // frame the sequence hands over by itself.
    for (int pressedIn : {1, 60, kLogoFrame + 5, kZoomEnd + 5, kShakeEnd + 10, kHandOver}) {
        SCOPED_TRACE(pressedIn);
        zen::Director::instance().reset();
        freshCaches();
        switches.clear();
        controller->sceneStack.clear();
        controller->currentSceneId = Util_SceneController::kNone;
        launch();
        host.frames(pressedIn - 1);
        host.back();
        host.frames(1);
        EXPECT_EQ(switches,
                  (std::vector<Switch>{{"Scene_Splash", 0}, {"Scene_Main", std::uint64_t(pressedIn)}}));
        // Nothing of the splash acts later, and the menu was not recorded as
        // left: the back key there quits.
        host.frames(kHandOver + 10);
        EXPECT_EQ(switches.size(), 2u);
        EXPECT_EQ(controller->currentSceneId, screenEntry(Screen::Main).id);
        EXPECT_TRUE(controller->sceneStack.empty());
        host.back();
        host.frames(1);
        EXPECT_TRUE(host.ended());
    }
}

// Runs frames until the loader thread's completion has put the main texture
// into the cache on the frame thread.
void runUntilLoaded(zen::HeadlessHost& host) {
    const auto done = [] {
        return zen::TextureCache::instance().textureForKey("texture_zintrel.png") != nullptr;
    };
    for (int i = 0; i < 5000 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        host.frames(1);
    }
    ASSERT_TRUE(done());
}

TEST_F(Splash, AMainTextureNotYetLoadedIsWaitedForAndALateOneAfterBackIsIgnored) {
    for (bool backWhileLoading : {false, true}) {
        SCOPED_TRACE(backWhileLoading);
        zen::Director::instance().reset();
        freshCaches();
        switches.clear();
        controller->currentSceneId = Util_SceneController::kNone;
        launch();
        // Held, so that its leaving does not drop the texture the test waits for.
        zen::Ref<Scene_Splash> splash(running<Scene_Splash>());
        host.frames(kHandOver - 1);
        // As if the sprite sheet had not brought the texture in.
        zen::TextureCache::instance().removeTextureForKey("texture_zintrel.png");
        host.frames(1);  // asks for it
        if (backWhileLoading) {
            host.back();
            host.frames(1);
            EXPECT_EQ(screenOnShow(), Screen::Main);
        }
        runUntilLoaded(host);
        host.frames(1);
        EXPECT_EQ(screenOnShow(), Screen::Main);
        EXPECT_EQ(switches.size(), 2u);
        EXPECT_TRUE(controller->sceneStack.empty());
    }
}

TEST_F(Splash, StoredAchievementsAreKnownOnceTheSplashIsBuilt) {
    zen::settings().setString("Achievement", "0,3,35,");
    launch();
    const auto& table = GlobalVariable::getInstance()->achievements;
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i]->achieved, i == 0 || i == 3 || i == 35) << i;
        EXPECT_FALSE(table[i]->isNew) << i;
    }
    // Loaded once: what is stored later is not read again on the way to the menu.
    zen::settings().setString("Achievement", "5,");
    host.frames(kHandOver);
    ASSERT_EQ(screenOnShow(), Screen::Main);
    EXPECT_FALSE(table[5]->achieved);
    EXPECT_FALSE(GlobalVariable::getInstance()->isGetNewAchievement());
}

}  // namespace
}  // namespace screens_test
