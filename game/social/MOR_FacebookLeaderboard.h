#pragma once
// The slide-in panel that lists the scores of the player's Facebook friends.
// It sits at a screen edge as a tab; opening it asks the platform side for the
// scores, and the answer rebuilds its list. Its look and its slide and
// loading animations come from the two layout files named in MOR_Variable.

#include <string>
#include <vector>

#include "bridge/bridge_delegates.h"
#include "engine/base/object.h"
#include "game/kit/QEL_ParentLayer.h"
#include "game/social/MOR_FBUserLeaderboard.h"

namespace zen {
class Layer;
namespace ui {
class Widget;
class Button;
class ListView;
class Animation;
enum class TouchEventType;
}  // namespace ui
}  // namespace zen

class MOR_FacebookLeaderboard : public QEL_ParentLayer, public SocialDelegate {
public:
    // Loads the panel layout and starts the idle animation. Screens create it
    // with zen::autoreleased; addToLayer hands it to the screen.
    MOR_FacebookLeaderboard();
    ~MOR_FacebookLeaderboard() override;

    const char* typeName() const override { return "MOR_FacebookLeaderboard"; }

    // The screens call it right after construction with themselves and 1000.
    void addToLayer(zen::Layer* layer, int z);

    // Tab and back key: starts the slide the other way.
    void showOrHideFacebook();
    // The end of either slide.
    void stopAnimating();
    // Sends "fb_leaderboard" with the panel waiting for the answer.
    void loadLeaderboardData();
    void refreshListView();

    void onBackKey() override;
    // Open or sliding, the panel is what the back key acts on: the screen
    // under it must not also leave or quit on the same press.
    bool takesBackKeyAlone() const override { return isOpen_ || isBusy_; }
    virtual void buttonClicked(zen::ui::Widget* sender, zen::ui::TouchEventType type);
    void socialSuccessed(std::string message, int code) override;
    void socialFailed(std::string message, int code) override;

    bool isOpen() const { return isOpen_; }
    bool isBusy() const { return isBusy_; }
    const std::vector<zen::Ref<MOR_FBUserLeaderboard>>& rows() const { return rows_; }
    zen::ui::Button* tabButton() const { return buttonFBLeaderboard_; }
    zen::ui::Button* refreshButton() const { return buttonRefresh_; }
    zen::ui::Button* inviteButton() const { return buttonInvite_; }
    zen::ui::ListView* listView() const { return listView_; }

private:
    void releaseRows();
    void finishLoading();

    zen::ui::Button* buttonFBLeaderboard_ = nullptr;
    zen::ui::Button* buttonRefresh_ = nullptr;
    zen::ui::Button* buttonInvite_ = nullptr;
    zen::ui::ListView* listView_ = nullptr;
    zen::Layer* parentLayer_ = nullptr;
    zen::ui::Animation* idleAnimation_ = nullptr;
    zen::ui::Animation* loadingAnimation_ = nullptr;
    zen::ui::Animation* loadingFinishAnimation_ = nullptr;
    zen::ui::Animation* openAnimation_ = nullptr;
    zen::ui::Animation* closeAnimation_ = nullptr;
    // One reference held per row, in answer order.
    std::vector<zen::Ref<MOR_FBUserLeaderboard>> rows_;
    bool isOpen_ = false;
    bool isBusy_ = false;
};
