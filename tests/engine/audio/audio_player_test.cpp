#include "engine/audio/audio_player.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Op = zen::AudioEvent::Op;
using zen::RecordingAudioPlayer;

// The path argument does double duty: play and preload take it as a file, while stop looks only at
// its first character. An empty string is fine there, since path[0] is then the terminator, but
// null is not. FAIL() returns from this helper alone, which is why it must return void; the
// calling test runs on.
void apply(RecordingAudioPlayer& p, Op op, const char* path = "") {
    switch (op) {
        case Op::PlayMusic:
            p.playMusic(path, true);
            break;
        case Op::StopMusic:
            p.stopMusic(path[0] == 'r');
            break;  // "r" = release
        case Op::PauseMusic:
            p.pauseMusic();
            break;
        case Op::ResumeMusic:
            p.resumeMusic();
            break;
        case Op::PreloadMusic:
            p.preloadMusic(path);
            break;
        default:
            FAIL() << "not a music request";
    }
}

TEST(RecordingAudioPlayer, MusicStateFollowsWhatARealPlayerWouldDo) {
    const struct {
        const char* name;
        // Each step makes exactly one player call, so the number of steps is also the expected
        // number of recorded events, even for requests that change nothing, such as a resume with
        // no pause before it.
        std::vector<std::pair<Op, const char*>> steps;
        bool playing;
        const char* current;
    } cases[] = {
        {"nothing yet", {}, false, ""},
        {"preload only loads", {{Op::PreloadMusic, "menu.mp3"}}, false, ""},
        {"play", {{Op::PlayMusic, "menu.mp3"}}, true, "menu.mp3"},
        {"play replaces", {{Op::PlayMusic, "a.mp3"}, {Op::PlayMusic, "b.mp3"}}, true, "b.mp3"},
        {"stop keeps the track", {{Op::PlayMusic, "a.mp3"}, {Op::StopMusic, ""}}, false, "a.mp3"},
        {"stop with release drops it", {{Op::PlayMusic, "a.mp3"}, {Op::StopMusic, "r"}}, false, ""},
        {"pause", {{Op::PlayMusic, "a.mp3"}, {Op::PauseMusic, ""}}, false, "a.mp3"},
        {"pause then resume",
         {{Op::PlayMusic, "a.mp3"}, {Op::PauseMusic, ""}, {Op::ResumeMusic, ""}},
         true,
         "a.mp3"},
        {"resume without pause does not start", {{Op::ResumeMusic, ""}}, false, ""},
        {"resume after stop does not restart",
         {{Op::PlayMusic, "a.mp3"}, {Op::StopMusic, ""}, {Op::ResumeMusic, ""}},
         false,
         "a.mp3"},
        {"pause when stopped, then resume",
         {{Op::PlayMusic, "a.mp3"}, {Op::StopMusic, ""}, {Op::PauseMusic, ""}, {Op::ResumeMusic, ""}},
         false,
         "a.mp3"},
        {"stop while paused forgets the pause",
         {{Op::PlayMusic, "a.mp3"}, {Op::PauseMusic, ""}, {Op::StopMusic, ""}, {Op::ResumeMusic, ""}},
         false,
         "a.mp3"},
        {"double pause, one resume",
         {{Op::PlayMusic, "a.mp3"}, {Op::PauseMusic, ""}, {Op::PauseMusic, ""}, {Op::ResumeMusic, ""}},
         true,
         "a.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAudioPlayer player;
        for (const auto& [op, path] : c.steps) apply(player, op, path);
        // In the row "stop while paused forgets the pause", play sets the track, pause halts it,
        // stop discards the pending pause, and so the final resume finds nothing to continue: not
        // playing, track still a.mp3.
        EXPECT_EQ(player.isMusicPlaying(), c.playing);
        EXPECT_EQ(player.currentMusic(), c.current);
        EXPECT_EQ(player.events().size(), c.steps.size()) << "every request is recorded";
    }
}

TEST(RecordingAudioPlayer, RecordsEveryRequestInOrderAndTellsTheListener) {
    RecordingAudioPlayer player;
    std::vector<std::string> heard;
    // The lambda holds heard by reference, so requests may only be made while that vector is
    // alive.
    player.onEvent = [&](const zen::AudioEvent& e) { heard.push_back(zen::audioOpName(e.op)); };

    player.preloadMusic("m.mp3");
    player.playMusic("m.mp3", true);
    player.preloadEffect("tap.mp3");
    player.playEffect("tap.mp3", false);
    player.stopAllEffects();
    player.setMusicVolume(0.25f);
    player.pauseMusic();
    player.resumeMusic();
    player.stopMusic(true);

    const std::vector<std::string> names{"preloadMusic", "playMusic",      "preloadEffect",
                                         "playEffect",   "stopAllEffects", "setMusicVolume",
                                         "pauseMusic",   "resumeMusic",    "stopMusic"};
    EXPECT_EQ(heard, names);
    const auto& e = player.events();
    // An assertion that ends the test, because the checks below index up to e[8] and would read
    // past the end of a shorter list.
    ASSERT_EQ(e.size(), names.size());
    EXPECT_EQ(e[1].path, "m.mp3");
    EXPECT_TRUE(e[1].loop);
    EXPECT_EQ(e[3].path, "tap.mp3");
    EXPECT_FALSE(e[3].loop);
    // stopAllEffects takes no path, so the event must carry an empty one and not the "tap.mp3" of
    // the request before it.
    EXPECT_EQ(e[4].path, "");
    EXPECT_FLOAT_EQ(e[5].volume, 0.25f);
    EXPECT_TRUE(e[8].release);
    player.clearEvents();
    EXPECT_TRUE(player.events().empty());
}

TEST(RecordingAudioPlayer, VolumeIsHeldInRangeButRecordedAsAsked) {
    RecordingAudioPlayer player;
    EXPECT_FLOAT_EQ(player.musicVolume(), 1.0f);
    const struct {
        // NaN needs its own row: comparisons with it are false, so a plain pair of range checks
        // could let it through. It has to end as 0.
        float asked, held;
    } cases[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {__builtin_nanf(""), 0.0f}};
    for (const auto& c : cases) {
        player.setMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(player.musicVolume(), c.held) << c.asked;
    }
    // One event per row on a new player makes index 1 the second row: 1.5 was asked for and
    // recorded, though 1.0 was held.
    EXPECT_FLOAT_EQ(player.events()[1].volume, 1.5f);
}

// What a device's part of a player is told: after the state has changed,
// whether a pause or resume took, and the track a stop lets go of.
class DevicePart : public zen::StatefulAudioPlayer {
public:
    void preloadMusic(std::string_view) override {}
    void preloadEffect(std::string_view) override {}
    void playEffect(std::string_view, bool) override {}
    void stopAllEffects() override {}
    std::vector<std::string> told;

private:
    void musicChanged(const zen::MusicChange& c) override {
        using Kind = zen::MusicChange::Kind;
        switch (c.kind) {
            case Kind::Played:
                note("play " + currentMusic() + (c.loop ? " loop" : ""));
                break;
            case Kind::Stopped:
                note("stop " + currentMusic() + (c.releaseData ? " release" : ""));
                break;
            case Kind::Paused:
                note(c.changed ? "pause" : "pause (unchanged)");
                break;
            case Kind::Resumed:
                note(c.changed ? "resume" : "resume (unchanged)");
                break;
            case Kind::VolumeSet:
                note("volume " + std::to_string(c.asked) + " -> " + std::to_string(musicVolume()));
                break;
        }
    }
    void note(std::string s) { told.push_back(s + (isMusicPlaying() ? " [playing]" : "")); }
};

TEST(StatefulAudioPlayer, TheDevicePartHearsEachCallAfterTheStateChanged) {
    DevicePart p;
    p.pauseMusic();
    p.playMusic("a.mp3", true);
    p.resumeMusic();
    p.pauseMusic();
    p.pauseMusic();
    p.resumeMusic();
    p.setMusicVolume(2.0f);
    p.stopMusic(true);
    p.resumeMusic();
    EXPECT_EQ(p.told, (std::vector<std::string>{"pause (unchanged)", "play a.mp3 loop [playing]",
                                                "resume (unchanged) [playing]", "pause", "pause (unchanged)",
                                                "resume [playing]", "volume 2.000000 -> 1.000000 [playing]",
                                                "stop a.mp3 release", "resume (unchanged)"}));
    EXPECT_EQ(p.currentMusic(), "");
}

TEST(Audio, IsNeverNullAndInstallNullRestoresTheRecordingPlayer) {
    zen::AudioPlayer& fallback = zen::audio();
    ASSERT_NE(dynamic_cast<RecordingAudioPlayer*>(&fallback), nullptr);
    RecordingAudioPlayer backend;
    // The installed player is a local object, so it must be uninstalled before this scope ends.
    // The count below is checked with EXPECT, not ASSERT, so that a failure still reaches the
    // installAudio(nullptr) call.
    zen::installAudio(&backend);
    zen::audio().playEffect("x.mp3");
    EXPECT_EQ(backend.events().size(), 1u);
    zen::installAudio(nullptr);
    EXPECT_EQ(&zen::audio(), &fallback);
}

}  // namespace
