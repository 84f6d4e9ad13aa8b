#pragma once
// A play column with a round target that fades in: touch anywhere in the
// column before it is solid. The sooner, the more points; 0.2 s after a
// touch the next target comes. A target that runs out ends the round.
//
// The layer's origin is its bottom-left corner; its content size is the
// column (236 × the window height). Touch input is on only between
// startGame and stopGame.

#include <cstdint>
#include <vector>

#include "game/kit/QEL_ParentLayer.h"
#include "game/play/ColumnCountdown.h"

namespace zen {
class LabelBMFont;
class ParticleSystem;
class LayerColor;
}  // namespace zen
class GameplayDelegate;
class QEL_ClickSprite;

class TapLayer : public QEL_ParentLayer, public ColumnCountdown {
public:
    TapLayer();
    const char* typeName() const override { return "TapLayer"; }

    // (Re)starts the column from its first target and turns touch input on.
    // The tutorial passes true: it never shows the hint.
    void startGame(bool tutorial);
    // Turns touch input off and freezes the column where it stands.
    void stopGame();
    void generateTimeAgain();
    void hideParticle();

    void update(float dt) override;
    void onTouchesBegan(const std::vector<zen::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<zen::Touch*>&) override {}
    void onTouchesEnded(const std::vector<zen::Touch*>&) override {}

    zen::LayerColor* warningFlash = nullptr;
    QEL_ClickSprite* tapCircle = nullptr;
    zen::ParticleSystem* tapParticle = nullptr;
    zen::LabelBMFont* hintLabel = nullptr;

    // timeLimit, timeLeft (0.8 before the first start), pauseTime, isWarned
    // and isFirstTarget come from ColumnCountdown.
    bool isTapped = false;
    std::int32_t startCount = 0;
    GameplayDelegate* delegate = nullptr;

protected:
    ~TapLayer() override = default;
};
