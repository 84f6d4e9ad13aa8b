#pragma once
// What the desktop platform side draws itself, over the running scene: the
// local stand-ins for the game service's leaderboard and achievement views,
// and short notices (a link that found no browser).
//
// A view covers the screen until it is tapped or the back key is pressed;
// while it shows, the screen under it takes no touches and no back key.

#include <string>
#include <vector>

#include "engine/scene/layer.h"

namespace zen {
class Scene;
}

namespace platform {

struct ViewEntry {
    std::string text;
    bool highlighted = false;  // an unlocked achievement
};

class DesktopView : public zen::Layer {
public:
    // Drawn above everything the game puts into a scene.
    static constexpr int kZOrder = 100000;

    // Autoreleased; added to `scene` at once. Entries fill `columns` columns
    // top to bottom.
    static DesktopView* show(zen::Scene& scene, const std::string& title,
                             const std::vector<ViewEntry>& entries, int columns);

    const char* typeName() const override { return "DesktopView"; }
    const std::string& title() const { return title_; }
    void close();

    void onEnter() override;
    void onExit() override;
    void onTouchesEnded(const std::vector<zen::Touch*>& touches) override;
    void onBackKey() override { close(); }
    bool takesBackKeyAlone() const override { return true; }

private:
    friend struct zen::Construct;
    DesktopView(const std::string& title, const std::vector<ViewEntry>& entries, int columns);
    void silenceOthers(zen::Node& node);

    std::string title_;
    std::vector<zen::Ref<zen::Layer>> silenced_;  // layers whose touches this view switched off
    bool closing_ = false;
};

struct AchievementState {
    std::string title;
    bool unlocked = false;
};

// The best score kept on this computer.
DesktopView* showLeaderboardView(zen::Scene& scene, int bestScore);
// Every achievement, the unlocked ones highlighted.
DesktopView* showAchievementsView(zen::Scene& scene, const std::vector<AchievementState>& achievements);
// A line of text at the top of the screen for a few seconds.
void showDesktopNotice(zen::Scene& scene, const std::string& text);

}  // namespace platform
