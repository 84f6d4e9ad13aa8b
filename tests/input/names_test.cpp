// The names keys and pad controls go by, against SDL's own tables, and the
// column keys a player may choose.

#include <gtest/gtest.h>

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>

#include "input/bindings.h"
#include "input/device_names.h"

namespace input_test {
namespace {

TEST(DeviceNames, AreSdlsOwnAndMatchWhateverTheCase) {
    for (std::string_view name : input::keyNames())
        EXPECT_NE(SDL_GetScancodeFromName(std::string(name).c_str()), SDL_SCANCODE_UNKNOWN) << name;
    for (std::string_view name : input::padButtonNames())
        EXPECT_NE(SDL_GameControllerGetButtonFromString(std::string(name).c_str()),
                  SDL_CONTROLLER_BUTTON_INVALID)
            << name;
    for (std::string_view name : input::padAxisNames())
        EXPECT_NE(SDL_GameControllerGetAxisFromString(std::string(name).c_str()), SDL_CONTROLLER_AXIS_INVALID)
            << name;
    EXPECT_EQ(input::canonicalKeyName("left shift"), "Left Shift");
    EXPECT_EQ(input::canonicalKeyName("f"), "F");
    EXPECT_EQ(input::canonicalPadButton("LeftShoulder"), "leftshoulder");
    EXPECT_EQ(input::canonicalKeyName("Shift"), std::nullopt);
    EXPECT_EQ(input::canonicalPadAxis("leftz"), std::nullopt);
}

TEST(Bindings, MainKeysCanBeChosenButNotTheMenuKeysNorOneKeyTwice) {
    struct Case {
        const char* left;
        const char* right;
        bool ok;
    };
    const Case cases[] = {{"a", "semicolon", false}, {"A", ";", true},  {"J", "F", true},
                          {"Space", "J", false},     {"F", "f", false}, {"Up", "K", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " " + c.right);
        input::Bindings b;
        std::string error;
        EXPECT_EQ(b.setMainKeys(c.left, c.right, &error), c.ok) << error;
        EXPECT_EQ(error.empty(), c.ok);
    }
    // Swapped hands: each key leaves the other side's list.
    input::Bindings b;
    ASSERT_TRUE(b.setMainKeys("J", "F", nullptr));
    EXPECT_EQ(b.sideOf("J"), 0);
    EXPECT_EQ(b.sideOf("F"), 1);
    EXPECT_EQ(b.sideOf("D"), 0);
    EXPECT_EQ(b.sideOf("K"), 1);
    EXPECT_EQ(b.left.front(), "J");
}

}  // namespace
}  // namespace input_test
