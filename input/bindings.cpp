#include "input/bindings.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace input {
namespace {

using zen::Key;

constexpr Key kMenuKeys[] = {Key::Up,          Key::Down,  Key::Left,   Key::Right,     Key::Return,
                             Key::KeypadEnter, Key::Space, Key::Escape, Key::Backspace, Key::F11};

void makeMain(std::vector<Key>& own, std::vector<Key>& other, Key key) {
    std::erase(own, key);
    std::erase(other, key);
    own.insert(own.begin(), key);
}

}  // namespace

// Out of line: GCC 12 inlining the lists' copies warns of bytes it thinks
// uninitialised.
Bindings::Bindings()
    : left{Key::F, Key::D, Key::S, Key::LeftShift}, right{Key::J, Key::K, Key::L, Key::RightShift} {}

bool isMenuKey(Key key) {
    return std::find(std::begin(kMenuKeys), std::end(kMenuKeys), key) != std::end(kMenuKeys);
}

bool Bindings::setMainKeys(std::string_view leftKey, std::string_view rightKey, std::string* error) {
    auto check = [&](std::string_view name, const char* side) -> std::optional<Key> {
        const std::optional<Key> key = zen::parseKey(name);
        if (!key) {
            if (error) *error = "unknown key \"" + std::string(name) + "\" for the " + side + " column";
            return std::nullopt;
        }
        if (isMenuKey(*key)) {
            if (error)
                *error = "\"" + std::string(zen::keyName(*key)) + "\" works the menus and cannot serve the " +
                         side + " column";
            return std::nullopt;
        }
        return key;
    };
    const std::optional<Key> l = check(leftKey, "left");
    if (!l) return false;
    const std::optional<Key> r = check(rightKey, "right");
    if (!r) return false;
    if (*l == *r) {
        if (error) *error = "the left and right columns need different keys";
        return false;
    }
    makeMain(left, right, *l);
    makeMain(right, left, *r);
    return true;
}

int Bindings::sideOf(Key key) const {
    if (std::find(left.begin(), left.end(), key) != left.end()) return 0;
    if (std::find(right.begin(), right.end(), key) != right.end()) return 1;
    return -1;
}

}  // namespace input
