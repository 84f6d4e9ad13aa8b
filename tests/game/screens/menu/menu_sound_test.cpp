// The sound toggle: it starts on the stored switch, switches at the touch's
// end, stores the new value and starts or stops the menu music at once.

#include "game/kit/QEL_ToggleSprite.h"
#include "menu_fixture.h"

namespace menu_test {
namespace {

using Sound = MenuTest;

// Toggles switch on the touch's end, without a press animation.
std::vector<std::string> atUp(std::vector<std::string> events) {
    for (std::string& e : events) e = "1 " + e;
    return events;
}

TEST_F(Sound, ToggleStoresTheSwitchAndStopsOrStartsTheMusic) {
    openMenu();
    ASSERT_TRUE(host.audio().isMusicPlaying());
    const zen::Vec2 toggle = menu->soundToggle->position();

    pressAt(toggle);
    EXPECT_EQ(sincePress(),
              atUp({"audio playEffect sfx/mp3/click.mp3", "setting music true", "setting sound false",
                    "flush", "audio stopAllEffects", "audio stopMusic"}));
    EXPECT_FALSE(Util_SoundManager::getInstance()->soundOn);
    EXPECT_FALSE(host.audio().isMusicPlaying());
    EXPECT_EQ(menu->soundToggle->getActiveIndex(), 1);
    EXPECT_EQ(menu->soundToggle->getActiveSprite()->spriteFrameName(), "SoundOff.png");

    // The click of the switch-on falls in the silence before it.
    pressAt(toggle);
    EXPECT_EQ(sincePress(),
              atUp({"setting music true", "setting sound true", "flush", "audio stopMusic",
                    "audio preloadMusic sfx/mp3/main.mp3", "audio playMusic sfx/mp3/main.mp3"}));
    EXPECT_TRUE(Util_SoundManager::getInstance()->soundOn);
    EXPECT_TRUE(host.audio().isMusicPlaying());
    EXPECT_EQ(menu->soundToggle->getActiveSprite()->spriteFrameName(), "SoundOn.png");
}

TEST_F(Sound, SwitchedOffTheMenuStartsOnTheOffImageAndSilent) {
    Util_SoundManager::getInstance()->soundOn = false;
    openMenu();
    EXPECT_EQ(menu->soundToggle->getActiveIndex(), 1);
    EXPECT_EQ(menu->soundToggle->getActiveSprite()->spriteFrameName(), "SoundOff.png");
    EXPECT_FALSE(host.audio().isMusicPlaying());
    // Buttons stay silent too.
    press(menu->leaderboardButton);
    for (const std::string& e : sincePress()) EXPECT_EQ(e.find("playEffect"), std::string::npos) << e;
}

}  // namespace
}  // namespace menu_test
