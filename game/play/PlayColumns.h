#pragma once
// Where the play columns are, for whoever looks at the round from outside
// the game (the bot, the key and pad mapping, the browser page): a node is
// a column or not, and which of its pictures a player reads. No state of
// the column's own is given out, only the nodes a player sees.

#include <optional>

namespace zen {
class Node;
class Sprite;
}  // namespace zen

struct PlayColumn {
    enum class Kind { Tap, Slide };
    Kind kind = Kind::Tap;
    const zen::Sprite* target = nullptr;  // tap: the round target
    const zen::Sprite* knob = nullptr;    // slide: the knob
    const zen::Sprite* arrow = nullptr;   // slide: the arrow over the knob
    const zen::Sprite* track = nullptr;   // slide: the track the knob runs on
};

// The column this node is, with its pictures; none when it is no column.
std::optional<PlayColumn> playColumnOf(const zen::Node& node);
