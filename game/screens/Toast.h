#pragma once
// A short message in a box that slides up from below the screen, rests for
// its duration and slides away, then removes itself. It takes no touches and
// belongs to the running scene, so it leaves with that scene. Open one with
// Util_Dialog::showToast.

#include <string>

#include "engine/scene/layer.h"

namespace zen {
class LabelTTF;
class Sprite;
}  // namespace zen

class Toast : public zen::Layer {
public:
    friend struct zen::Construct;
    // Autoreleased.
    static Toast* create(const std::string& text, float duration);

    const char* typeName() const override { return "Toast"; }

    // Whether its box can be drawn: its sprite frame comes with the game's
    // sprite sheet, which the splash loads.
    static bool canShow();

    // Slide in (0.5 s), rest for the duration, then hideToast.
    void showToast();
    // Slide out (0.5 s), then hideToastFinish.
    void hideToast();
    void hideToastFinish();

    std::string text;
    float duration;
    zen::Sprite* box = nullptr;
    zen::LabelTTF* label = nullptr;

protected:
    Toast(const std::string& text, float duration);
    ~Toast() override;
};
