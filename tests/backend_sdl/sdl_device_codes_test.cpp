// SDL's codes as the engine's keys and pad controls: every key SDL names
// is the engine's key of that name (or the unnamed key), every engine key
// comes from some scancode, and the pad controls are SDL's by name.

#include <gtest/gtest.h>

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>

#include <bitset>
#include <string_view>

#include "engine/backend/sdl/sdl_device_codes.h"

namespace zen {
namespace {

TEST(SdlDeviceCodes, KeysAreSdlsScancodesByName) {
    std::bitset<kKeyCount> reached;
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const auto scancode = static_cast<SDL_Scancode>(code);
        const std::string_view sdlName = SDL_GetScancodeName(scancode);
        const std::optional<Key> key = keyFromScancode(scancode);
        SCOPED_TRACE(std::to_string(code) + " " + std::string(sdlName));
        if (sdlName.empty()) {
            EXPECT_EQ(key, std::nullopt);
            continue;
        }
        ASSERT_TRUE(key.has_value());
        if (*key == Key::Other) {
            for (std::size_t i = 0; i < kKeyCount; ++i) EXPECT_NE(keyName(static_cast<Key>(i)), sdlName);
            continue;
        }
        EXPECT_EQ(keyName(*key), sdlName);
        reached.set(static_cast<std::size_t>(*key));
    }
    EXPECT_TRUE(reached.all()) << reached;
}

TEST(SdlDeviceCodes, PadControlsAreSdlsByName) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const auto button = static_cast<SDL_GameControllerButton>(b);
        const std::optional<PadButton> ours = padButtonFromSdl(button);
        ASSERT_TRUE(ours.has_value()) << b;
        EXPECT_EQ(padButtonName(*ours), SDL_GameControllerGetStringForButton(button));
    }
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        const auto axis = static_cast<SDL_GameControllerAxis>(a);
        const std::optional<PadAxis> ours = padAxisFromSdl(axis);
        ASSERT_TRUE(ours.has_value()) << a;
        EXPECT_EQ(padAxisName(*ours), SDL_GameControllerGetStringForAxis(axis));
    }
    EXPECT_EQ(padButtonFromSdl(SDL_CONTROLLER_BUTTON_INVALID), std::nullopt);
    EXPECT_EQ(padAxisFromSdl(SDL_CONTROLLER_AXIS_INVALID), std::nullopt);
    // Every engine control is one of SDL's.
    EXPECT_EQ(static_cast<std::size_t>(SDL_CONTROLLER_BUTTON_MAX), kPadButtonCount);
    EXPECT_EQ(static_cast<std::size_t>(SDL_CONTROLLER_AXIS_MAX), kPadAxisCount);
}

}  // namespace
}  // namespace zen
