// The credits screen: the slide show's cards in order, each 3 s with its two
// lines fading together, the loop back to the logo, and the ways out.

#include "game/app/ScreenTable.h"
#include "game/screens/Scene_About.h"

#include <algorithm>

#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "game/kit/QEL_ClickSprite.h"
#include "screens_fixture.h"
#include "tests/game/app/screen_printing.h"

namespace screens_test {
namespace {

constexpr int kCard = 90;  // frames: fade in 15, stay 60, fade out 15

class About : public ScreensTest {
protected:
    // Opens the credits from the menu: the history holds the menu.
    void SetUp() override {
        ScreensTest::SetUp();
        launch();
        controller->currentSceneId = screenEntry(Screen::Main).id;
        controller->show(Screen::About);
        host.frames(1);
        about = running<Scene_About>();
        ASSERT_NE(about, nullptr);
        start = frame();
    }
    // Runs to frame `n` of the slide show (1 = its first frame).
    void runTo(int n) { host.frames(static_cast<int>(start + static_cast<std::uint64_t>(n) - frame())); }

    zen::Sprite* visibleLogo() const {
        for (zen::Node* child : about->children()) {
            auto* sprite = dynamic_cast<zen::Sprite*>(child);
            if (sprite && sprite->spriteFrameName() == "MORLogo.png" && sprite->opacity() > 0) return sprite;
        }
        return nullptr;
    }

    Scene_About* about = nullptr;
    std::uint64_t start = 0;
};

TEST_F(About, CardsComeInOrderFadeTogetherAndLoopBackToTheLogo) {
    EXPECT_EQ(about->screenSize, zen::Size(800, 480));
    struct Card {
        const char* title;  // null: the logo card
        const char* sub;    // null: names, `lines` of them
        std::size_t lines;
    };
    const Card cards[] = {{nullptr, nullptr, 0},          {"the Vantro Games", "Present", 1},
                          {"Zintrel", "1.2.0.0", 1},      {"Producer", nullptr, 1},
                          {"Programmer", nullptr, 2},     {"Artist", nullptr, 1},
                          {"Sound Engineer", nullptr, 1}, {"Other", nullptr, 5}};
    // Two passes and the start of a third.
    for (int k = 0; k < 18; ++k) {
        SCOPED_TRACE(k);
        const Card& card = cards[k % 8];
        const int first = k * kCard + 1;
        const auto opacities = [&] {
            const zen::Sprite* logo = visibleLogo();
            if (!card.title)
                return std::pair<int, int>(logo ? logo->opacity() : 0, logo ? logo->opacity() : 0);
            return std::pair<int, int>(about->titleLabel->opacity(), about->subLabel->opacity());
        };

        runTo(first);
        const auto rising = opacities();
        EXPECT_GT(rising.first, 0);
        EXPECT_LT(rising.first, 255);
        EXPECT_EQ(rising.first, rising.second);

        runTo(first + 14);
        EXPECT_EQ(opacities(), std::pair(255, 255));
        if (!card.title) {
            const zen::Sprite* logo = visibleLogo();
            ASSERT_NE(logo, nullptr);
            EXPECT_EQ(logo->position(), zen::Vec2(400, 180));
            EXPECT_EQ(logo->scale(), 0.5f);
            if (about->titleLabel) {
                EXPECT_EQ(about->titleLabel->opacity(), 0);
                EXPECT_EQ(about->subLabel->opacity(), 0);
            }
        } else {
            EXPECT_EQ(visibleLogo(), nullptr);
            EXPECT_EQ(about->titleLabel->getString(), card.title);
            if (card.sub) {
                EXPECT_EQ(about->subLabel->getString(), card.sub);
            }
            EXPECT_EQ(about->subLabel->lines().size(), card.lines);
        }

        runTo(first + 74);
        EXPECT_EQ(opacities(), std::pair(255, 255));
        runTo(first + 89);
        EXPECT_EQ(opacities(), std::pair(0, 0));
    }

    const zen::LabelTTF* title = about->titleLabel;
    EXPECT_EQ(title->position(), zen::Vec2(400, 230));
    EXPECT_EQ(about->subLabel->position(), zen::Vec2(400, 180));
    EXPECT_EQ(title->fontSize(), 30.0f);
    EXPECT_EQ(about->subLabel->fontSize(), 20.0f);
    EXPECT_EQ(title->color(), (zen::Color3B{32, 32, 53}));
    EXPECT_EQ(title->fontName(), "fonts/HoboBT.ttf");
}

TEST_F(About, TheOtherCardHangsBelowAndPassesLeaveNothingBehind) {
    runTo(7 * kCard + 30);
    EXPECT_EQ(about->subLabel->anchorPoint(), zen::Vec2(0.5f, 0.8f));
    // Background, back button, this pass's logo and labels at most.
    runTo(3 * 8 * kCard + 2 * kCard);
    EXPECT_LE(about->childCount(), 5u);
}

TEST_F(About, BackButtonClicksAfterItsPressAndTheBackKeyLeavesAtOnce) {
    QEL_ClickSprite* button = about->backButton;
    EXPECT_EQ(button->position(), zen::Vec2(800 - button->contentSize().width * 0.5f, 440));
    const auto clicks = [&] {
        return std::count_if(
            host.audio().events().begin(), host.audio().events().end(), [](const zen::AudioEvent& e) {
                return e.op == zen::AudioEvent::Op::PlayEffect && e.path == "sfx/mp3/click.mp3";
            });
    };
    host.tap(button->position());  // down, then up in the frame after
    // The press animation takes 0.2 s (6 frames) from the lift.
    host.frames(5);
    EXPECT_EQ(screenOnShow(), Screen::About);
    EXPECT_EQ(clicks(), 0);
    host.frames(1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(screenOnShow(), Screen::Main);
    EXPECT_EQ(controller->currentSceneId, screenEntry(Screen::Main).id);
    EXPECT_TRUE(controller->sceneStack.empty());

    controller->show(Screen::About);
    host.frames(1);
    host.back();
    host.frames(1);
    EXPECT_EQ(screenOnShow(), Screen::Main);
    EXPECT_EQ(clicks(), 1);
}

}  // namespace
}  // namespace screens_test
