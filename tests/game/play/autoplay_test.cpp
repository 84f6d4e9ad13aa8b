#include "autoplay/autoplay.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "autoplay/column_view.h"
#include "game/play/Scene_Gameplay.h"
#include "gameplay_fixture.h"
#include "tests/game/app/screen_printing.h"

namespace gameplay_test {
namespace {

constexpr int kMinute = 60 * 30;

class Autoplay : public GameplayTest {
protected:
    Scene_Gameplay* startRound() {
        Util_SceneController::getInstance()->show(Screen::Gameplay);
        host.frames(1);
        return dynamic_cast<Scene_Gameplay*>(zen::Director::instance().runningScene()->children().front());
    }
    // Plays until the game-over screen or the limit; the frames played.
    int play(int limit) {
        int frames = 0;
        while (frames < limit && screenOnShow() == Screen::Gameplay) frames += host.frames(1);
        return frames;
    }
    static std::string tempFile(const char* name) {
        const char* root = std::getenv("ZINTREL_TEST_ROOT");
        std::filesystem::path dir = root ? root : std::filesystem::temp_directory_path().string();
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(Autoplay, SeesBothColumnsOfTheFirstPair) {
    startRound();
    host.frames(30);
    const auto views = autoplay::seeColumns(*zen::Director::instance().runningScene());
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].kind, autoplay::ColumnView::Kind::Slide);
    EXPECT_EQ(views[1].kind, autoplay::ColumnView::Kind::Tap);
    EXPECT_TRUE(views[0].targetShown && views[1].targetShown);
    EXPECT_EQ(views[1].area, zen::Rect(564, 0, 236, 480));
    EXPECT_TRUE(views[1].target.x > 564 && views[1].target.x < 800);
    // The knob rests on the bottom or the top end, and the arrow points away.
    EXPECT_EQ(views[0].arrowUp, views[0].knob.y < 160);
    EXPECT_LT(views[0].trackBottom, views[0].knob.y);
    EXPECT_GT(views[0].trackTop, views[0].knob.y);
}

TEST_F(Autoplay, PlaysSeveralMinutesWithoutAMiss) {
    autoplay::Options options;
    options.seed = 11;
    autoplay::Bot bot(options);
    bot.install();
    Scene_Gameplay* round = startRound();
    EXPECT_EQ(play(4 * kMinute), 4 * kMinute);
    EXPECT_EQ(screenOnShow(), Screen::Gameplay);
    // Roughly three targets a second, most of them worth 4 to 6 points.
    EXPECT_GT(round->score, 3000);
    EXPECT_EQ(bot.targetsOverlooked(), 0u);
}

TEST_F(Autoplay, WithMissesTheRoundEndsInTheGameOverScreen) {
    autoplay::Options options;
    options.seed = 3;
    options.misses = true;
    autoplay::Bot bot(options);
    bot.install();
    startRound();
    EXPECT_LT(play(5 * kMinute), 5 * kMinute);
    EXPECT_EQ(screens, (std::vector<std::string>{"Scene_Gameplay", "Scene_GameOver"}));
    EXPECT_GE(bot.targetsOverlooked(), 1u);
}

TEST_F(Autoplay, TheSameSeedPlaysTheSameRound) {
    std::vector<std::string> recordings;
    for (int run = 0; run < 2; ++run) {
        zen::Director::instance().reset();
        srand48(7);
        autoplay::Options options;
        options.seed = 5;
        options.misses = true;
        options.recordPath = tempFile("autoplay_same_seed.script");
        {
            autoplay::Bot bot(options);
            bot.install();
            startRound();
            play(kMinute);
        }
        recordings.push_back(read(options.recordPath));
    }
    EXPECT_EQ(recordings[0], recordings[1]);
    EXPECT_NE(recordings[0].find("down 1 "), std::string::npos);
    EXPECT_NE(recordings[0].find("down 2 "), std::string::npos);
}

}  // namespace
}  // namespace gameplay_test
