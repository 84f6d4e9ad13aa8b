#pragma once
// The main menu: logo, best score and goal, and the ways out of it: a round,
// the tutorial, the credits, the game service's leaderboard and achievement
// views, the Facebook login, the maker's pages and the sound switch. While
// the player is logged in to Facebook it carries the friends panel instead
// of the login button.

#include <string>

#include "bridge/bridge_delegates.h"
#include "game/kit/QEL_ClickSpriteDelegate.h"
#include "game/kit/QEL_ParentLayer.h"
#include "game/kit/QEL_ToggleSpriteDelegate.h"

namespace zen {
class LabelBMFont;
}

class QEL_OpenUrlButton;

class Scene_Main : public QEL_ParentLayer,
                   public QEL_ClickSpriteDelegate,
                   public QEL_ToggleSpriteDelegate,
                   public SocialDelegate {
public:
    Scene_Main();
    ~Scene_Main() override;
    static constexpr const char* kTypeName = "Scene_Main";
    const char* typeName() const override { return kTypeName; }

    void onBackKey() override;
    void clickSpriteClicked(QEL_ClickSprite* sprite) override;
    void toggleSpriteValueChange(QEL_ToggleSprite* toggle, int index) override;
    // The answers to the login request.
    void socialSuccessed(std::string message, int code) override;
    void socialFailed(std::string message, int code) override;

    void turnOnOffSound(bool on);
    void showGameplayScene();
    void showTutorialScene();
    void showAboutScene();

    QEL_ClickSprite* playButton = nullptr;
    QEL_ClickSprite* aboutButton = nullptr;
    QEL_ClickSprite* achievementButton = nullptr;
    QEL_ClickSprite* leaderboardButton = nullptr;
    QEL_ClickSprite* tutorialButton = nullptr;
    QEL_OpenUrlButton* moreGamesButton = nullptr;
    QEL_OpenUrlButton* facebookPageButton = nullptr;
    QEL_OpenUrlButton* twitterPageButton = nullptr;
    QEL_ClickSprite* loginButton = nullptr;
    QEL_ToggleSprite* soundToggle = nullptr;
    zen::LabelBMFont* goalLabel = nullptr;

private:
    void addFriendsPanel();
};
