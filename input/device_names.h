#pragma once
// The names keys and pad controls go by: SDL's names for the keys (the name
// of the key at that place on a US keyboard: "F", "Left Shift", "Return")
// and for the game controller's buttons and axes ("a", "leftshoulder",
// "lefty"). Matching ignores case; the canonical spelling comes back.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace input {

std::optional<std::string> canonicalKeyName(std::string_view name);
std::optional<std::string> canonicalPadButton(std::string_view name);
std::optional<std::string> canonicalPadAxis(std::string_view name);

// Every name known, for messages and for checking the table against SDL.
const std::vector<std::string_view>& keyNames();
const std::vector<std::string_view>& padButtonNames();
const std::vector<std::string_view>& padAxisNames();

}  // namespace input
