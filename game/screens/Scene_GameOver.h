#pragma once
// The screen at the end of a round: the final score (with a high-score
// effect when it is a new best), the achievement whose number it is, an
// advertisement request, the friends panel and the Facebook score for a
// logged-in player, and five buttons: try again, back to the menu, share on
// Facebook, share on Twitter and rate. The final score is the game state's
// lastScore, set by the scene controller just before the screen is built.

#include <string>

#include "bridge/bridge_delegates.h"
#include "game/kit/QEL_ClickSpriteDelegate.h"
#include "game/kit/QEL_ParentLayer.h"

namespace zen {
class LabelBMFont;
}

class QEL_RateMeButton;

class Scene_GameOver : public QEL_ParentLayer, public QEL_ClickSpriteDelegate, public SocialDelegate {
public:
    Scene_GameOver();
    ~Scene_GameOver() override;
    static constexpr const char* kTypeName = "Scene_GameOver";
    const char* typeName() const override { return kTypeName; }

    // The high-score effect, the achievement announcement and the timer
    // that turns touch handling on.
    void onEnter() override;
    void touchEnabled();
    void clickSpriteClicked(QEL_ClickSprite* sprite) override;
    // Leaves to the main menu with an empty history: the round that just
    // ended is not one to go back to.
    void onBackKey() override;
    void socialSuccessed(std::string message, int code) override;
    void socialFailed(std::string message, int code) override;

    QEL_ClickSprite* tryAgainButton = nullptr;
    QEL_ClickSprite* noButton = nullptr;
    QEL_ClickSprite* facebookButton = nullptr;
    QEL_ClickSprite* twitterButton = nullptr;
    QEL_RateMeButton* rateButton = nullptr;
    zen::LabelBMFont* scoreLabel = nullptr;
    bool isNewBest = false;
};
