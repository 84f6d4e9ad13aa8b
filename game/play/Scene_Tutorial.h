#pragma once
// Teaches the round with its real columns, in three steps: the tap target
// alone, the slider alone, then both at once. A caption announces each step
// and a counter shows the successes still needed; a miss shows "Failed" with
// a retry of that step and a way out. Nothing here is scored, stored or sent.

#include <sstream>

#include "engine/base/geometry.h"
#include "game/kit/QEL_ClickSpriteDelegate.h"
#include "game/kit/QEL_ParentLayer.h"
#include "game/play/GameplayDelegate.h"

namespace zen {
class LabelBMFont;
class LayerColor;
}  // namespace zen
class QEL_ClickSprite;
class SlideLayer;
class TapLayer;

class Scene_Tutorial : public QEL_ParentLayer, public QEL_ClickSpriteDelegate, public GameplayDelegate {
public:
    static constexpr int kTapSuccesses = 10;
    static constexpr int kSlideSuccesses = 10;
    static constexpr int kBothSuccesses = 20;

    Scene_Tutorial();
    static constexpr const char* kTypeName = "Scene_Tutorial";
    const char* typeName() const override { return kTypeName; }

    // Step 0: the tap target alone.
    void tutorialTap();
    // Step 1: the slider alone.
    void tutorialSlide();
    // Step 2: both at once.
    void tutorialGame();

    // The point and the points are not used: only the number of successes.
    void gameplayAddScore(zen::Point point, long score) override;
    void gameplayFailed() override;
    void clickSpriteClicked(QEL_ClickSprite* sprite) override;
    void onBackKey() override;

    zen::Size screenSize;
    int remaining = kTapSuccesses;
    // 0 = tap, 1 = slide, 2 = both.
    int step = 0;
    zen::LabelBMFont* messageLabel = nullptr;
    zen::LabelBMFont* counterLabel = nullptr;
    zen::LayerColor* dimLayer = nullptr;
    QEL_ClickSprite* tryAgainButton = nullptr;
    QEL_ClickSprite* noButton = nullptr;
    QEL_ClickSprite* backButton = nullptr;
    SlideLayer* slideLayer = nullptr;
    TapLayer* tapLayer = nullptr;
    std::ostringstream textBuilder;
    bool inputLocked = true;
    bool failed = false;

protected:
    ~Scene_Tutorial() override = default;

private:
    void finishStep();
    // Fades the caption in over 1 s and out over 2 s, then calls `next`
    // when there is one.
    void showCaption(const char* text, void (Scene_Tutorial::*next)());
    void showRemaining();
};
