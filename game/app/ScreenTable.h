#pragma once
// The one table of the game's screens: for each, its navigation id (what
// the back key's stack keeps), the name a launch starts it by
// (`--screen gameplay`), the name traces and tree dumps give it (its
// class), and how it is built. Everything outside the game that needs to
// know which screen is on show asks here.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "game/state/Screen.h"

namespace zen {
class Layer;
class Node;
class Scene;
}  // namespace zen

struct ScreenEntry {
    Screen screen;
    std::int32_t id;             // -1: never kept on the back stack
    std::string_view startName;  // empty: a launch cannot start there
    std::string_view traceName;  // the screen's class
    // Builds the screen's layer (autoreleased: the scene takes it).
    zen::Layer* (*make)();
    // Whether this layer is one of these screens.
    bool (*is)(const zen::Node& layer);
};

std::span<const ScreenEntry> screenTable();
const ScreenEntry& screenEntry(Screen screen);
const ScreenEntry* screenWithId(std::int32_t id);
const ScreenEntry* screenWithStartName(std::string_view name);

// The screen a scene shows (a screen's scene holds its layer as its only
// child); none for a scene of something else.
std::optional<Screen> screenShownBy(const zen::Scene& scene);
// The same for the director's running scene.
std::optional<Screen> screenOnShow();
// How traces name what a scene shows: the screen's name, or for anything
// else the type of the scene's first child (the scene's own when empty).
std::string_view shownName(const zen::Scene& scene);
