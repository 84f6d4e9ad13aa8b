#pragma once
// What keyboard and pad players see on top of the game: a ring around the
// focused button and a small key hint beside each play column. The nodes
// live in the director's overlay, outside the scene, so the game's tree, its
// touches and its dumps stay as they were.

#include <array>
#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/scene/node.h"

namespace zen {
class LabelBMFont;
class LayerColor;
}  // namespace zen

namespace input {

class InputOverlay {
public:
    InputOverlay();
    ~InputOverlay();
    InputOverlay(const InputOverlay&) = delete;
    InputOverlay& operator=(const InputOverlay&) = delete;

    zen::Node* root() const { return root_.get(); }

    // The ring around `box`, kept inside the screen; null hides it. `frame`
    // drives its pulse.
    void showFocus(const zen::Rect* box, std::uint64_t frame);
    // The hint beside a column (0 left, 1 right); no text hides it. `column`
    // is the column's box on screen.
    void showHint(int side, const std::string& text, zen::Rect column);
    void hideHint(int side);

    bool focusShown() const;
    bool hintShown(int side) const;
    std::string hintText(int side) const;

private:
    struct Hint {
        zen::LayerColor* plate = nullptr;
        zen::LabelBMFont* label = nullptr;
    };
    Hint& hint(int side);

    zen::Ref<zen::Node> root_;
    zen::Node* ring_ = nullptr;
    std::array<zen::LayerColor*, 4> edges_{};
    std::array<Hint, 2> hints_{};
};

}  // namespace input
