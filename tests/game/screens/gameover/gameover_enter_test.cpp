// What happens as the game-over screen is entered: the achievement whose
// number is the final score, and the second in which no button reacts.

#include <build_settings.h>

#include <cstddef>

#include "game/state/AchievementTable.h"
#include "gameover_fixture.h"
#include "tests/game/app/screen_printing.h"

namespace gameover_test {
namespace {

using Enter = GameOverTest;

std::string submitted(std::size_t index) {
    return R"({"action":"submit_achievement","acv_id":")" +
           std::string(zintrel::build::kAchievementIds.at(index)) + R"("})";
}

TEST_F(Enter, SevenAnnouncesItsAchievementOnceAndOnlyTheFirstTime) {
    endRound(7);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0]->text, "Agen Bond 007 achieved");
    EXPECT_FLOAT_EQ(toasts()[0]->duration, 2.0f);
    EXPECT_EQ(sent().back(), submitted(1));
    EXPECT_EQ(sent().size(), 2u);  // the advertisement, then the achievement
    EXPECT_EQ(zen::settings().getString(kAchievementKey, ""), "1,");
    ASSERT_FALSE(settingEvents.empty());
    EXPECT_EQ(settingEvents.back().kind, zen::SettingEvent::Kind::Flush);

    // The next round ends on 7 as well: the record is already unlocked.
    controller->show(Screen::Gameplay);
    host.frames(1);
    endRound(7);
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(sent().size(), 3u);  // only the new advertisement
    EXPECT_EQ(sent().back(), R"({"action":"show_chartboost","appid":"A1B2","appsignature":"C3D4"})");
}

// Every special number, each on a fresh table: exactly its own record.
TEST_F(Enter, EachSpecialNumberShowsItsToastAndSubmitsItsId) {
    GlobalVariable* state = GlobalVariable::getInstance();
    for (std::size_t i = 0; i < state->achievements.size(); ++i) {
        const Entity_Achievement& record = *state->achievements[i];
        if (record.unlockKind != 0) continue;
        SCOPED_TRACE(record.title);
        app_test::clearAchievements();
        const std::size_t before = sent().size();
        endRound(record.targetScore);
        ASSERT_EQ(toasts().size(), 1u);
        EXPECT_EQ(toasts()[0]->text, record.title + " achieved");
        ASSERT_EQ(sent().size(), before + 2);
        EXPECT_EQ(sent().back(), submitted(i));
        EXPECT_TRUE(record.achieved);
        EXPECT_TRUE(record.isNew);
    }
}

// A score level still locked at game over unlocks on its exact number too,
// but one record per game over: 1000 is first a special number, then a level.
TEST_F(Enter, AScoreLevelUnlocksOnItsExactNumberAfterTheSpecialOne) {
    endRound(1000);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0]->text, "Thousand Neurons achieved");
    EXPECT_EQ(sent().back(), submitted(12));
    endRound(1000);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0]->text, "Brain Resistance Level.3 achieved");
    EXPECT_EQ(sent().back(), submitted(23));
    endRound(1000);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(Enter, OtherNumbersShowNothing) {
    for (const std::int32_t score : {0, 338, 450, 1001}) {
        SCOPED_TRACE(score);
        const std::size_t before = sent().size();
        endRound(score);
        EXPECT_TRUE(toasts().empty());
        EXPECT_EQ(sent().size(), before + 1);
        EXPECT_FALSE(GlobalVariable::getInstance()->isGetNewAchievement());
    }
}

// The screen is entered at the end of frame 1 and takes touches from the
// end of frame 31: a tap must end in frame 32 or later to press a button.
TEST_F(Enter, ButtonsReactOnlyAfterTheFirstSecond) {
    Scene_GameOver* s = endRound(0);
    host.frames(28);
    host.tap(s->tryAgainButton->position());  // its up comes with frame 31
    EXPECT_TRUE(s->isTouchEnabled());
    host.frames(10);
    EXPECT_EQ(screenOnShow(), Screen::GameOver);
    EXPECT_EQ(effects("sfx/mp3/click.mp3"), 0);

    host.tap(s->tryAgainButton->position());
    host.frames(5);
    EXPECT_EQ(screenOnShow(), Screen::GameOver);
    host.frames(1);  // the press animation's 0.2 s are over
    EXPECT_EQ(screenOnShow(), Screen::Gameplay);
}

// A touch that began while the buttons were off does not press one when it
// ends after they came on.
TEST_F(Enter, ATouchBegunInTheFirstSecondPressesNothing) {
    Scene_GameOver* s = endRound(0);
    host.frames(29);
    host.tap(s->noButton->position());  // down with frame 31, up with frame 32
    host.frames(10);
    EXPECT_EQ(screenOnShow(), Screen::GameOver);
}

}  // namespace
}  // namespace gameover_test
