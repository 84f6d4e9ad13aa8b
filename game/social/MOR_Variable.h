#pragma once
// The framework's settings object: the Facebook application id, set at every
// launch and read by the friends panel's score request, and the names the
// panel looks up in its layout files. Not persisted.

#include <string>

class MOR_Variable {
public:
    // Made on first use, never destroyed.
    static MOR_Variable* getInstance();

    // Decimal digits; empty until the launch sets it.
    std::string facebookAppId;

    // The friends panel's layout files and the widgets and animations it
    // takes from them.
    std::string fbLayoutFile = "FacebookUi_1.ExportJson";
    std::string fbPanelName = "facebookPanel";
    std::string fbTabButtonName = "buttonFBLeaderboard";
    std::string fbInviteButtonName = "buttonInvite";
    std::string fbRefreshButtonName = "buttonRefresh";
    std::string fbListViewName = "listviewLeaderboard";
    std::string fbIdleAnimation = "facebook_idle";
    std::string fbOpenAnimation = "facebook_open";
    std::string fbCloseAnimation = "facebook_close";
    std::string fbLoadingAnimation = "facebook_loading";
    std::string fbLoadingFinishAnimation = "facebook_loading_finish";
    std::string fbItemLayoutFile = "FacebookUi_Item.ExportJson";
    std::string fbUserNameLabel = "bmUserName";
    std::string fbUserScoreLabel = "bmUserScore";

private:
    MOR_Variable() = default;
};
