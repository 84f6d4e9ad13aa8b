#include "game/state/Util_SoundManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/storage/settings_store.h"

namespace {

using Op = zen::AudioEvent::Op;

// Events in a compact form: "play sfx/mp3/main.mp3 loop", "stop release", …
std::vector<std::string> describe(const std::vector<zen::AudioEvent>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) {
        std::string s = zen::audioOpName(e.op);
        if (!e.path.empty()) s += " " + e.path;
        if ((e.op == Op::PlayMusic || e.op == Op::PlayEffect) && e.loop) s += " loop";
        if (e.op == Op::StopMusic && e.release) s += " release";
        out.push_back(s);
    }
    return out;
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        zen::settings().clear();
        zen::installAudio(&player);
    }
    void TearDown() override {
        zen::installAudio(nullptr);
        zen::settings().clear();
    }
    std::vector<std::string> events() const { return describe(player.events()); }

    zen::RecordingAudioPlayer player;
};

}  // namespace

TEST_F(SoundManagerTest, ConstructionReadsTheSwitchesAndPreloadsEveryEffect) {
    zen::settings().setBool("sound", false);
    Util_SoundManager sound;
    EXPECT_FALSE(sound.soundOn);
    EXPECT_TRUE(sound.musicOn);
    EXPECT_EQ(sound.currentMusic, -1);
    EXPECT_EQ(sound.extension, "mp3");
    const std::string preload = zen::audioOpName(Op::PreloadEffect);
    EXPECT_EQ(events(),
              (std::vector<std::string>{preload + " sfx/mp3/gamestart.mp3", preload + " sfx/mp3/gameover.mp3",
                                        preload + " sfx/mp3/click.mp3", preload + " sfx/mp3/slide.mp3",
                                        preload + " sfx/mp3/zap.mp3"}));
}

TEST_F(SoundManagerTest, SoundOffPlaysNothing) {
    zen::settings().setBool("sound", false);
    Util_SoundManager sound;
    player.clearEvents();
    sound.playBackgroundMain();
    sound.playSpeedMusic(2);
    sound.playGameStartSound();
    sound.playGameOverSound();
    sound.playClickSound();
    sound.playSlideSound();
    sound.playZapSound();
    for (const auto& e : player.events()) {
        EXPECT_NE(e.op, Op::PlayMusic);
        EXPECT_NE(e.op, Op::PlayEffect);
    }
    EXPECT_EQ(sound.currentMusic, -1);
    EXPECT_FALSE(player.isMusicPlaying());
}

TEST_F(SoundManagerTest, MenuMusicStartsOnceUntilAllMusicStops) {
    Util_SoundManager sound;
    player.clearEvents();
    sound.playBackgroundMain();
    sound.playBackgroundMain();
    const std::string stop = zen::audioOpName(Op::StopMusic);
    const std::string preload = zen::audioOpName(Op::PreloadMusic);
    const std::string play = zen::audioOpName(Op::PlayMusic);
    const std::vector<std::string> start = {stop + " release", preload + " sfx/mp3/main.mp3",
                                            play + " sfx/mp3/main.mp3 loop"};
    EXPECT_EQ(events(), start);
    EXPECT_EQ(sound.currentMusic, 0);

    // A round: speed loops leave currentMusic at 0, and a failure stops all.
    player.clearEvents();
    sound.playSpeedMusic(0);
    EXPECT_EQ(sound.currentMusic, 0);
    sound.stopAllSoundAndMusic();
    EXPECT_EQ(sound.currentMusic, -1);
    EXPECT_EQ(events(), (std::vector<std::string>{stop, preload + " sfx/mp3/loop_1.mp3",
                                                  play + " sfx/mp3/loop_1.mp3 loop",
                                                  zen::audioOpName(Op::StopAllEffects), stop + " release"}));

    player.clearEvents();
    sound.playBackgroundMain();
    EXPECT_EQ(events(), start);
}

TEST_F(SoundManagerTest, SpeedLoopNames) {
    Util_SoundManager sound;
    const char* const names[] = {"sfx/mp3/loop_1.mp3", "sfx/mp3/loop_2.mp3", "sfx/mp3/loop_3.mp3",
                                 "sfx/mp3/loop_4.mp3", "sfx/mp3/loop_5.mp3"};
    for (int speed = 0; speed < 5; ++speed) {
        sound.playSpeedMusic(speed);
        EXPECT_EQ(player.currentMusic(), names[speed]);
        EXPECT_TRUE(player.isMusicPlaying());
    }
}

TEST_F(SoundManagerTest, EffectsPlayOnceEach) {
    Util_SoundManager sound;
    player.clearEvents();
    sound.playClickSound();
    sound.playZapSound();
    const std::string play = zen::audioOpName(Op::PlayEffect);
    EXPECT_EQ(events(), (std::vector<std::string>{play + " sfx/mp3/click.mp3", play + " sfx/mp3/zap.mp3"}));
}

TEST_F(SoundManagerTest, SaveWritesBothSwitchesAndFlushes) {
    Util_SoundManager sound;
    std::vector<std::string> writes;
    zen::settings().setObserver([&](const zen::SettingEvent& e) {
        writes.push_back(e.kind == zen::SettingEvent::Kind::Flush ? "flush" : e.key);
    });
    sound.soundOn = false;
    sound.save();
    zen::settings().setObserver({});
    EXPECT_EQ(writes, (std::vector<std::string>{"music", "sound", "flush"}));
    EXPECT_FALSE(zen::settings().getBool("sound", true));
    EXPECT_TRUE(zen::settings().getBool("music", false));
}
