#pragma once
// A count of the changes to what a frame is drawn from. Every setter that can
// change the picture adds one: a node's geometry, visibility, opacity,
// colour, children and grid; a sprite's texture and frame; a label's text
// and font; a colour layer's fill; a particle system's step. The scene
// renderer keeps the count of the frame it built last, and while the count
// stands (with the same root, overlay, clear colour, frame size and textures)
// the frame would come out the same and is not built again. A node's setter
// given the value it already has adds nothing: screens that set the same
// state every frame leave a resting picture at rest.
//
// A node that draws itself (Node::draw) calls noteSceneChange() whenever what
// it draws changes other than through these setters.

#include <cstdint>

namespace zen {

namespace detail {
// One frame thread changes the scene and draws it: a plain counter.
inline std::uint64_t sceneChanges = 0;
}  // namespace detail

inline void noteSceneChange() {
    ++detail::sceneChanges;
}
inline std::uint64_t sceneChangeCount() {
    return detail::sceneChanges;
}

}  // namespace zen
