#pragma once
// A count of the changes to what a frame is drawn from. Every setter that can
// change the picture adds one: a node's geometry, visibility, opacity,
// colour, children and grid; a sprite's texture and frame; a label's text
// and font; a colour layer's fill; a particle system's step. The scene
// renderer keeps the count of the frame it built last, and while the count
// stands (with the same root, overlay, clear colour, frame size and textures)
// the frame would come out the same and is not built again. A node's
// visibility, opacity, colour, anchor, size and rotation setters given the
// value they already have note nothing, so a screen that sets the same state
// every frame (a hidden focus ring) leaves a resting picture at rest;
// position and scale, the action pass's hot path, note every call.
//
// A node that draws itself (Node::draw) calls noteSceneChange() whenever what
// it draws changes other than through these setters.

#include <cstdint>

namespace zen {

namespace detail {
// One frame thread changes the scene and draws it. A setter only stores a
// flag, which no later setter has to read first (a count bumped by every
// setter would chain an action pass's steps through memory); reading the
// count folds the flag into it, so every reader sees a change noted since
// its last look. Not a bool: a store through a character type may alias
// anything, and the compiler would read the node's fields again after it.
inline std::uint32_t sceneChanged = 0;
inline std::uint64_t sceneChanges = 0;
}  // namespace detail

inline void noteSceneChange() {
    detail::sceneChanged = 1;
}
inline std::uint64_t sceneChangeCount() {
    if (detail::sceneChanged != 0) {
        ++detail::sceneChanges;
        detail::sceneChanged = 0;
    }
    return detail::sceneChanges;
}

}  // namespace zen
