// What the menu shows: every element in its place and drawing order, the best
// score and goal of the game state, the sparkle for unseen achievements.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "engine/particles/particle_system.h"
#include "game/kit/QEL_ToggleSprite.h"
#include "menu_fixture.h"

namespace menu_test {
namespace {

using Layout = MenuTest;

struct Placed {
    std::string type;
    std::string what;  // the sprite frame or the label's text
    float x, y;
    friend bool operator==(const Placed& a, const Placed& b) {
        return a.type == b.type && a.what == b.what && std::abs(a.x - b.x) < 0.01f &&
               std::abs(a.y - b.y) < 0.01f;
    }
    friend void PrintTo(const Placed& p, std::ostream* os) {
        *os << p.type << " " << p.what << " (" << p.x << "," << p.y << ")";
    }
};

std::vector<Placed> placed(const zen::Node* parent) {
    std::vector<Placed> out;
    for (zen::Node* child : parent->children()) {
        std::string what;
        if (auto* s = dynamic_cast<zen::Sprite*>(child)) what = s->spriteFrameName();
        if (auto* l = dynamic_cast<zen::LabelTTF*>(child)) what = l->getString();
        if (auto* l = dynamic_cast<zen::LabelBMFont*>(child)) what = l->getString();
        out.push_back({child->typeName(), what, child->position().x, child->position().y});
        EXPECT_EQ(child->localZOrder(), 0) << child->typeName() << " " << what;
    }
    return out;
}

TEST_F(Layout, EveryElementInItsPlaceAndOrder) {
    openMenu();
    // Sizes the design places by: the top buttons hang from the top edge.
    const zen::Size achievement = menu->achievementButton->contentSize();
    const zen::Size login = menu->loginButton->contentSize();
    EXPECT_EQ(placed(menu), (std::vector<Placed>{
                                {"Sprite", "menu_bg.png", 400, 240},
                                {"QEL_ClickSprite", "play_sliderarea.png", 402.39f, 156.8f},
                                {"QEL_ClickSprite", "button_achievement.png", achievement.width * 0.5f + 10,
                                 480 - achievement.height * 0.5f},
                                {"QEL_ClickSprite", "button_login.png", 400, 480 - login.height * 0.5f},
                                {"QEL_ClickSprite", "button_tutorial.png", 300, 27.5f},
                                {"QEL_OpenUrlButton", "button_moregames.png", 500, 27.5f},
                                {"QEL_ClickSprite", "button_leaderboard.png", 402.5f, 88},
                                {"QEL_ClickSprite", "button_about.png", 729.09f, 56.17f},
                                {"QEL_OpenUrlButton", "button_twitter_.png", 729.09f, 156.17f},
                                {"QEL_OpenUrlButton", "button_facebook_.png", 729.09f, 256.17f},
                                {"QEL_ToggleSprite", "", 68.16f, 56.17f},
                            }));
    // Fresh install: best score 0, and the goal rule's first goal.
    const zen::Node* background = menu->children().front();
    EXPECT_EQ(placed(background), (std::vector<Placed>{
                                      {"Sprite", "Logo.png", 402, 286},
                                      {"Sprite", "highscore_bg.png", 722.31f, 436.81f},
                                      {"LabelTTF", "0", 724.27f, 433.45f},
                                      {"LabelBMFont", "goal : 500", 724.27f, 393.45f},
                                  }));
    EXPECT_EQ(menu->goalLabel, background->children().back());
    EXPECT_FLOAT_EQ(menu->goalLabel->scaleX(), 0.7f);
    auto* best = dynamic_cast<zen::LabelTTF*>(background->children()[2]);
    ASSERT_NE(best, nullptr);
    EXPECT_FLOAT_EQ(best->fontSize(), 30.43f);
    EXPECT_EQ(best->fontName(), "fonts/HoboBT.ttf");

    const auto& images = menu->soundToggle->getSprites();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->spriteFrameName(), "SoundOn.png");
    EXPECT_EQ(images[1]->spriteFrameName(), "SoundOff.png");
    EXPECT_EQ(menu->soundToggle->getActiveIndex(), 0);
    EXPECT_TRUE(menu->loginButton->isVisible());
}

TEST_F(Layout, ShowsTheStoredBestScoreAndItsGoal) {
    GlobalVariable::getInstance()->bestScore = 1234;
    GlobalVariable::getInstance()->generateGoal();
    openMenu();
    const auto* best = dynamic_cast<const zen::LabelTTF*>(menu->children().front()->children()[2]);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->getString(), "1234");
    EXPECT_EQ(menu->goalLabel->getString(), "goal : 5000");
}

TEST_F(Layout, SparkleMarksUnseenAchievementsOverTheirButton) {
    openMenu();
    EXPECT_EQ(childOfType("ParticleSystem"), nullptr);

    GlobalVariable::getInstance()->achievements[7]->isNew = true;
    reopenMenu();
    const auto* sparkle = dynamic_cast<const zen::ParticleSystem*>(childOfType("ParticleSystem"));
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->file(), "particle/particle_achievement.plist");
    EXPECT_EQ(sparkle->position(), menu->achievementButton->position());
    // Drawn over the achievements button, under the buttons made after it.
    const auto& kids = menu->children();
    const auto at = [&](const zen::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    EXPECT_EQ(at(sparkle), at(menu->achievementButton) + 1);
}

}  // namespace
}  // namespace menu_test
