// The column keys a player may choose.

#include <gtest/gtest.h>

#include "input/bindings.h"

namespace input_test {
namespace {

using zen::Key;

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
    EXPECT_EQ(b.sideOf(Key::J), 0);
    EXPECT_EQ(b.sideOf(Key::F), 1);
    EXPECT_EQ(b.sideOf(Key::D), 0);
    EXPECT_EQ(b.sideOf(Key::K), 1);
    EXPECT_EQ(b.left.front(), Key::J);
    // The reasons name the key as written canonically.
    std::string error;
    EXPECT_FALSE(b.setMainKeys("return", "K", &error));
    EXPECT_EQ(error, "\"Return\" works the menus and cannot serve the left column");
    EXPECT_FALSE(b.setMainKeys("F", "Shift", &error));
    EXPECT_EQ(error, "unknown key \"Shift\" for the right column");
}

}  // namespace
}  // namespace input_test
