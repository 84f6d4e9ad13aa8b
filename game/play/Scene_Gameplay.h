#pragma once
// The round: two play columns side by side and, between them, the logo, the
// score and a distraction text. Every few seconds both columns stop, a short
// swap animation plays and a new pair of mini-games is dealt; the first
// target missed in either column ends the round.

#include <array>
#include <cstdint>

#include "engine/base/geometry.h"
#include "game/kit/QEL_ClickSpriteDelegate.h"
#include "game/kit/QEL_ParentLayer.h"
#include "game/play/GameplayDelegate.h"

namespace zen {
class LabelBMFont;
class ParticleSystem;
class Node;
class Sprite;
}  // namespace zen
class SlideLayer;
class TapLayer;

class Scene_Gameplay : public QEL_ParentLayer, public QEL_ClickSpriteDelegate, public GameplayDelegate {
public:
    static constexpr int kScoreSparks = 5;

    Scene_Gameplay();
    static constexpr const char* kTypeName = "Scene_Gameplay";
    const char* typeName() const override { return kTypeName; }

    // 1: a slider and a tap target, 2: two sliders, 3: two tap targets;
    // other modes do nothing.
    void startGame(int mode);
    void stopGame();
    void swap();
    void swapAnimationStart();
    void swapAnimationFinish();
    void logo1Show();
    void logo1Finish();
    void logo2Show();
    void logo2Finish();
    void shockScene();
    void scoreAnimationStart();
    void fail();
    void failAnimationFinish();
    void removeParticle(zen::Node* node);

    void gameplayAddScore(zen::Point point, long points) override;
    void gameplayFailed() override;
    void clickSpriteClicked(QEL_ClickSprite*) override {}
    // The round cannot be left with the back key.
    void onBackKey() override {}
    void update(float dt) override;

    zen::Sprite* background = nullptr;
    zen::Sprite* boxSprite = nullptr;
    zen::Sprite* circle = nullptr;
    zen::Sprite* logoWord1 = nullptr;
    zen::Sprite* logoWord2 = nullptr;
    zen::LabelBMFont* roundScoreLabel = nullptr;
    zen::LabelBMFont* distractionLabel = nullptr;
    SlideLayer* slideLayer1 = nullptr;
    SlideLayer* slideLayer2 = nullptr;
    TapLayer* tapLayer1 = nullptr;
    TapLayer* tapLayer2 = nullptr;
    std::array<zen::ParticleSystem*, kScoreSparks> scoreParticles{};
    unsigned nextScoreParticle = 0;
    zen::ParticleSystem* scoreAddedParticle = nullptr;
    zen::ParticleSystem* swapParticleLeft = nullptr;
    zen::ParticleSystem* swapParticleRight = nullptr;

    long score = 0;
    std::int32_t displayedScore = 0;
    float countUpTime = 0.0f;
    bool isCounting = false;
    std::array<float, 5> levelIntervals{};
    std::int32_t level = 0;
    float swapTimer = 0.0f;
    float boxTimer = 0.0f;
    float textTimer = 0.0f;

protected:
    ~Scene_Gameplay() override = default;

private:
    void countUp(float dt);
    void runSwapClock(float dt);
    void climbBox(float dt);
    void changeDistraction(float dt);
    void hideColumns();
};
