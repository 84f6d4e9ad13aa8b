#include "exe/desktop_views_wiring.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/kit/QEL_ApplicationVariable.h"
#include "game/state/Entity_Achievement.h"
#include "game/state/GlobalVariable.h"
#include "platform/desktop_views.h"

platform::DesktopPlatform::Views desktopGameViews() {
    platform::DesktopPlatform::Views views;
    views.leaderboard = [] {
        if (zen::Scene* scene = zen::Director::instance().runningScene())
            platform::showLeaderboardView(*scene, GlobalVariable::getInstance()->bestScore);
    };
    views.achievements = [] {
        zen::Scene* scene = zen::Director::instance().runningScene();
        // The view is put over a scene, so without a running one the request is dropped.
        if (!scene) return;
        // The unlocked set as the splash loaded it from the settings store,
        // with whatever this session unlocked (and stored) since.
        std::vector<platform::AchievementState> states;
        for (const auto& a : GlobalVariable::getInstance()->achievements)
            states.push_back({a->title, a->achieved});
        platform::showAchievementsView(*scene, states);
    };
    views.inviteLink = [] { return QEL_ApplicationVariable::getInstance()->getDownloadUrl(); };
    return views;
}
