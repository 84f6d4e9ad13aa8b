// The names of the engine's keys and pad controls: one spelling each, found
// in any case.

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "engine/scene/device_keys.h"

namespace zen {
namespace {

TEST(DeviceKeys, EveryNameIsDistinctAndParsesBackInAnyCase) {
    auto roundTrip = [](std::size_t count, auto name, auto parse) {
        std::set<std::string> seen;
        for (std::size_t i = 0; i < count; ++i) {
            using E = typename decltype(parse(std::string_view()))::value_type;
            const auto value = static_cast<E>(i);
            const std::string n(name(value));
            ASSERT_FALSE(n.empty()) << i;
            std::string lower = n, upper = n;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_TRUE(seen.insert(lower).second) << n;
            EXPECT_EQ(parse(n), value) << n;
            EXPECT_EQ(parse(lower), value) << n;
            EXPECT_EQ(parse(upper), value) << n;
        }
    };
    roundTrip(kKeyCount, keyName, parseKey);
    roundTrip(kPadButtonCount, padButtonName, parsePadButton);
    roundTrip(kPadAxisCount, padAxisName, parsePadAxis);
}

TEST(DeviceKeys, SpellingsAsScriptsAndTracesWriteThem) {
    EXPECT_EQ(parseKey("left shift"), Key::LeftShift);
    EXPECT_EQ(keyName(Key::LeftShift), "Left Shift");
    EXPECT_EQ(keyName(Key::Digit0), "0");
    EXPECT_EQ(keyName(Key::Hash), "#");
    EXPECT_EQ(keyName(Key::NumLock), "Numlock");
    EXPECT_EQ(keyName(Key::KeypadPeriod), "Keypad .");
    EXPECT_EQ(keyName(Key::RightGui), "Right GUI");
    EXPECT_EQ(padButtonName(PadButton::DpadLeft), "dpleft");
    EXPECT_EQ(parsePadButton("LeftShoulder"), PadButton::LeftShoulder);
    EXPECT_EQ(padAxisName(PadAxis::RightTrigger), "righttrigger");
    // Not names: a key without a side, the unnamed key's empty name, a
    // name with blanks around it.
    EXPECT_EQ(parseKey("Shift"), std::nullopt);
    EXPECT_EQ(keyName(Key::Other), "");
    EXPECT_EQ(parseKey(""), std::nullopt);
    EXPECT_EQ(parseKey(" F"), std::nullopt);
    EXPECT_EQ(parsePadAxis("leftz"), std::nullopt);
}

}  // namespace
}  // namespace zen
