#include "input/bindings.h"

#include <algorithm>
#include <optional>

#include "input/device_names.h"

namespace input {
namespace {

constexpr std::string_view kMenuKeys[] = {"Up",           "Down",  "Left",   "Right",     "Return",
                                          "Keypad Enter", "Space", "Escape", "Backspace", "F11"};

void makeMain(std::vector<std::string>& own, std::vector<std::string>& other, const std::string& key) {
    std::erase(own, key);
    std::erase(other, key);
    own.insert(own.begin(), key);
}

}  // namespace

bool isMenuKey(std::string_view key) {
    return std::find(std::begin(kMenuKeys), std::end(kMenuKeys), key) != std::end(kMenuKeys);
}

bool Bindings::setMainKeys(std::string_view leftKey, std::string_view rightKey, std::string* error) {
    auto check = [&](std::string_view name, const char* side) -> std::optional<std::string> {
        std::optional<std::string> key = canonicalKeyName(name);
        if (!key) {
            if (error) *error = "unknown key \"" + std::string(name) + "\" for the " + side + " column";
            return std::nullopt;
        }
        if (isMenuKey(*key)) {
            if (error) *error = "\"" + *key + "\" works the menus and cannot serve the " + side + " column";
            return std::nullopt;
        }
        return key;
    };
    const std::optional<std::string> l = check(leftKey, "left");
    if (!l) return false;
    const std::optional<std::string> r = check(rightKey, "right");
    if (!r) return false;
    if (*l == *r) {
        if (error) *error = "the left and right columns need different keys";
        return false;
    }
    makeMain(left, right, *l);
    makeMain(right, left, *r);
    return true;
}

int Bindings::sideOf(std::string_view key) const {
    if (std::find(left.begin(), left.end(), key) != left.end()) return 0;
    if (std::find(right.begin(), right.end(), key) != right.end()) return 1;
    return -1;
}

}  // namespace input
