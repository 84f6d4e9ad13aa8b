#pragma once
// A play column with a vertical track and a knob: drag the knob to the end
// the arrow points at before the sweep runs out. The sooner, the more
// points; after each success the next target asks for the other direction.
// A target that runs out ends the round.
//
// The knob's limits follow from the track's and the knob's frame sizes. The
// layer's origin is its bottom-left corner; its content size is the column
// (236 × the window height). Touch input is on only between startGame and
// stopGame.

#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "game/kit/QEL_ParentLayer.h"
#include "game/play/ColumnCountdown.h"

namespace zen {
class LabelBMFont;
class ParticleSystem;
class LayerColor;
class Sprite;
}  // namespace zen
class GameplayDelegate;
class QEL_ClickSprite;

class SlideLayer : public QEL_ParentLayer, public ColumnCountdown {
public:
    // How close to the target end the knob must come, in points.
    static constexpr float kSuccessBand = 50.0f;
    // How far beside the knob a finger still catches it, in points.
    static constexpr float kCatchMargin = 100.0f;

    SlideLayer();
    const char* typeName() const override { return "SlideLayer"; }

    // (Re)starts the column with a random first direction and turns touch
    // input on. The tutorial passes true: it never shows the hint.
    void startGame(bool tutorial);
    // Turns touch input off and freezes the column where it stands.
    void stopGame();
    // A new target in the current direction.
    void generateTimeAgain();
    void setSliderToBottom();
    void setSliderToTop();
    float keepOnArea(float y) const;
    bool isSLiderPoinContain(zen::Point worldPoint) const;
    void hideParticle();

    void update(float dt) override;
    void onTouchesBegan(const std::vector<zen::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<zen::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<zen::Touch*>& touches) override;

    // The ends of the track, in the layer's coordinates.
    float trackBottom() const;
    float trackTop() const;

    zen::LayerColor* warningFlash = nullptr;
    zen::Sprite* slideArea = nullptr;
    zen::Sprite* sweepBar = nullptr;
    zen::Sprite* arrow = nullptr;
    QEL_ClickSprite* slider = nullptr;
    zen::ParticleSystem* slideParticle = nullptr;
    zen::ParticleSystem* successParticle = nullptr;
    zen::LabelBMFont* hintLabel = nullptr;

    float minY = 0.0f;
    float maxY = 0.0f;
    // timeLimit, timeLeft, pauseTime, isWarned and isFirstTarget come from
    // ColumnCountdown.
    // -1: drag up, from the bottom end to the top; +1: drag down.
    std::int32_t direction = -1;
    bool isSucceeded = false;
    bool isDragging = false;
    std::int32_t startCount = 0;
    GameplayDelegate* delegate = nullptr;

protected:
    ~SlideLayer() override = default;

private:
    void succeed();
};
