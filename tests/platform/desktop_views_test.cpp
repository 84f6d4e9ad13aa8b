// The desktop's own views over the running game: what they show, and that
// the screen under them hears neither taps nor the back key meanwhile.

#include "platform/desktop_views.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/nodes/label_ttf.h"
#include "game/screens/Scene_Main.h"
#include "game/state/Entity_Achievement.h"
#include "tests/game/app/screen_printing.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

class DesktopViews : public screens_test::ScreensTest {
protected:
    void openMenu() {
        launch();
        controller->show(Screen::Main);
        host.frames(2);
        ASSERT_EQ(screenOnShow(), Screen::Main);
    }
    zen::Scene& scene() {
        zen::Scene* s = zen::Director::instance().runningScene();
        if (!s) throw std::runtime_error("no running scene");
        return *s;
    }
    platform::DesktopView* view() {
        zen::Scene* s = zen::Director::instance().runningScene();
        if (!s) return nullptr;
        for (zen::Node* n : s->children())
            if (auto* v = dynamic_cast<platform::DesktopView*>(n)) return v;
        return nullptr;
    }
    // The game's table as the desktop executable hands it over.
    static std::vector<platform::AchievementState> states() {
        std::vector<platform::AchievementState> out;
        for (const auto& a : GlobalVariable::getInstance()->achievements)
            out.push_back({a->title, a->achieved});
        return out;
    }
    static std::vector<std::pair<std::string, zen::Color3B>> texts(const zen::Node& node) {
        std::vector<std::pair<std::string, zen::Color3B>> out;
        for (const zen::Node* child : node.children())
            if (auto* label = dynamic_cast<const zen::LabelTTF*>(child))
                out.emplace_back(label->getString(), label->color());
        return out;
    }
};

TEST_F(DesktopViews, AchievementsShowEveryOneWithItsUnlockedState) {
    openMenu();
    auto& table = GlobalVariable::getInstance()->achievements;
    ASSERT_EQ(table.size(), 36u);
    // Set before states() is called, since that copies the flags. Two unlocked entries out of 36
    // give the "2 of 36" in the title.
    table[0]->achieved = true;
    table[5]->achieved = true;
    platform::showAchievementsView(scene(), states());
    host.frames(1);
    const zen::Ref<platform::DesktopView> shownView(view());
    ASSERT_TRUE(shownView);
    EXPECT_EQ(shownView->title(), "Achievements: 2 of 36 unlocked");
    const auto shown = texts(*shownView);
    ASSERT_EQ(shown.size(), 1 + 36 + 1u);  // title, entries, hint
    EXPECT_EQ(shown[1].first, "\u2714 " + table[0]->title);
    EXPECT_EQ(shown[2].first, "\u00b7 " + table[1]->title);
    EXPECT_NE(shown[1].second, shown[2].second);  // unlocked ones stand out
    // The title takes index 0, so entry 5 of the table is label 6; it must have the colour of the
    // other unlocked entry.
    EXPECT_EQ(shown[6].second, shown[1].second);
}

TEST_F(DesktopViews, TheLeaderboardShowsTheBestScoreAndATapClosesIt) {
    openMenu();
    platform::showLeaderboardView(scene(), 338);
    host.frames(1);
    const zen::Ref<platform::DesktopView> shownView(view());
    ASSERT_TRUE(shownView);
    EXPECT_EQ(texts(*shownView).at(1).first, "Best score on this computer: 338");
    auto* menu = running<Scene_Main>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isTouchEnabled());  // the tap below is the view's alone

    host.tap({400, 150});  // where PLAY is
    host.frames(3);
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(screenOnShow(), Screen::Main);
    EXPECT_TRUE(menu->isTouchEnabled());
}

// The first back press must close the view without ending the program. The second one, with the
// view gone, reaches the menu and ends it, which shows that the key works there again.
TEST_F(DesktopViews, TheBackKeyClosesTheViewAndNothingElse) {
    openMenu();  // back on the menu with nothing behind it would quit
    platform::showAchievementsView(scene(), states());
    host.frames(1);
    host.back();
    host.frames(2);
    EXPECT_EQ(view(), nullptr);
    EXPECT_FALSE(host.ended());
    host.back();
    host.frames(1);
    EXPECT_TRUE(host.ended());
}

}  // namespace
