#pragma once
// Which keys serve which column. Defaults on the home row, where the index
// fingers rest: F for the left column and J for the right, with D, S and
// Left Shift for the left hand and K, L and Right Shift for the right. The
// main key of each side can be changed (the command line's --left-key and
// --right-key); the menu keys cannot serve a column.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/device_keys.h"

namespace input {

struct Bindings {
    Bindings();  // the defaults above

    std::vector<zen::Key> left;
    std::vector<zen::Key> right;

    // Makes the keys of these names (any case) the main keys (first of each
    // list); a key taken from the other side's alternates leaves them. False,
    // with the reason, for an unknown key, a menu key, or the same key twice.
    bool setMainKeys(std::string_view leftKey, std::string_view rightKey, std::string* error);

    // 0 left, 1 right, -1 neither.
    int sideOf(zen::Key key) const;
};

// Keys that work the menus and the back key, whatever the bindings.
bool isMenuKey(zen::Key key);

}  // namespace input
