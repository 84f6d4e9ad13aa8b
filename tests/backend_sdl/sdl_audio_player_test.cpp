// The SDL_mixer player against SDL's dummy audio driver: a real mixer and
// real decoding, no sound card.

#include "engine/backend/sdl/sdl_audio_player.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/engine/storage/temp_dir.h"

namespace zen {
namespace {

// 16-bit mono PCM of `samples` samples at `rate`, sample i being sample(i).
template <class Sample>
std::string wavFile(std::uint32_t rate, std::uint32_t samples, Sample sample) {
    std::string w;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        w.push_back(static_cast<char>(v));
        w.push_back(static_cast<char>(v >> 8));
    };
    w += "RIFF";
    u32(36 + samples * 2);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    w += "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(sample(i)));
    return w;
}

// One second of a quiet square wave.
std::string wavFile() {
    return wavFile(22050, 22050, [](std::uint32_t i) { return (i / 50) % 2 ? 0x0400 : 0xfc00; });
}

// Music played, paused and resumed: the state follows each call.
void playPauseAndResume(SdlAudioPlayer& player) {
    player.playMusic("tone.wav", true);
    EXPECT_TRUE(player.isMusicPlaying());
    player.pauseMusic();
    EXPECT_FALSE(player.isMusicPlaying());
    player.resumeMusic();
    EXPECT_TRUE(player.isMusicPlaying());
}

class SdlAudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        testing::writeFile(dir_.file("tone.wav"), wavFile());
    }
    SdlAudioOptions options() {
        SdlAudioOptions o;
        o.resolvePath = [this](std::string_view p) { return dir_.file(p); };
        return o;
    }

    testing::TempDir dir_;
};

TEST_F(SdlAudioPlayerTest, MusicPlaysPausesResumesAndStops) {
    SdlAudioPlayer player(options());
    ASSERT_TRUE(player.audible());
    playPauseAndResume(player);
    player.stopMusic(false);
    EXPECT_FALSE(player.isMusicPlaying());
    player.resumeMusic();  // a stopped track stays stopped
    EXPECT_FALSE(player.isMusicPlaying());
    player.playMusic("tone.wav", true);  // kept, so this replays without loading
    EXPECT_TRUE(player.isMusicPlaying());
    player.stopMusic(true);
    EXPECT_FALSE(player.isMusicPlaying());
}

TEST_F(SdlAudioPlayerTest, VolumeIsHeldWithinRangeAndReachesTheMixer) {
    SdlAudioPlayer player(options());
    ASSERT_TRUE(player.audible());
    // The mixer gets the asked volume times the music's mix level (0.5).
    const struct {
        float asked, held;
        int mixer;
    } cases[] = {{0.5f, 0.5f, 32}, {2.0f, 1.0f, 64}, {-1.0f, 0.0f, 0}, {std::nanf(""), 0.0f, 0}};
    for (const auto& c : cases) {
        player.setMusicVolume(c.asked);
        EXPECT_EQ(player.musicVolume(), c.held);
        EXPECT_EQ(Mix_Volume(SdlAudioPlayer::kMusicChannel, -1), c.mixer);
    }
}

TEST_F(SdlAudioPlayerTest, EffectsAreDecodedOncePerPathAndStopTogether) {
    SdlAudioPlayer player(options());
    ASSERT_TRUE(player.audible());
    player.preloadEffect("tone.wav");
    player.playEffect("tone.wav", false);
    player.playEffect("tone.wav", true);
    EXPECT_EQ(player.cachedEffectCount(), 1u);
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_Volume(1, -1), 42);  // the effects' mix level, 0.33
    player.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioPlayerTest, AnEffectBeyondTheChannelsTakesTheOldestOnesPlace) {
    SdlAudioPlayer player(options());
    ASSERT_TRUE(player.audible());
    player.playEffect("tone.wav", true);
    SDL_Delay(20);  // the mixer knows the oldest by its start in milliseconds
    player.playEffect("tone.wav", true);
    Mix_HaltChannel(2);
    player.playEffect("tone.wav", false);  // channel 2 again: free
    player.playEffect("tone.wav", false);  // none free: takes channel 1, the oldest
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_Playing(1), 1);
    EXPECT_EQ(Mix_Playing(2), 1);
    player.stopAllEffects();
}

// The music has a channel of its own: effects never take it, stopping them
// leaves it playing, and a track started again after a pause plays.
TEST_F(SdlAudioPlayerTest, MusicKeepsItsChannelWhateverTheEffectsDo) {
    SdlAudioPlayer player(options());
    ASSERT_TRUE(player.audible());
    player.playMusic("tone.wav", true);
    for (int i = 0; i < 4; ++i) player.playEffect("tone.wav", true);
    EXPECT_EQ(Mix_Playing(-1), 3);  // the music and two effects
    EXPECT_TRUE(player.isMusicPlaying());
    player.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(player.isMusicPlaying());
    player.pauseMusic();
    player.stopMusic(false);
    player.playMusic("tone.wav", false);
    EXPECT_TRUE(player.isMusicPlaying());
    EXPECT_EQ(Mix_Volume(SdlAudioPlayer::kMusicChannel, -1), 64);  // the music's mix level, 0.5
}

// Where effects may wait the device takes the larger buffer: at once while
// nothing sounds, else at the next track, never under a sounding effect; the
// sounds decoded before play on.
TEST_F(SdlAudioPlayerTest, TheBufferFollowsTheHintWhereNothingIsCut) {
    SdlAudioOptions o = options();
    SdlAudioPlayer player(o);
    ASSERT_TRUE(player.audible());
    EXPECT_EQ(player.bufferFrames(), o.bufferFrames);
    player.setEffectsMayWait(true);  // silent: at once
    EXPECT_EQ(player.bufferFrames(), o.relaxedBufferFrames);

    player.playMusic("tone.wav", true);
    player.playEffect("tone.wav", true);
    player.setEffectsMayWait(false);  // sounding: not yet
    EXPECT_EQ(player.bufferFrames(), o.relaxedBufferFrames);
    player.playMusic("tone.wav", true);  // an effect still sounds: kept
    EXPECT_EQ(player.bufferFrames(), o.relaxedBufferFrames);
    EXPECT_EQ(Mix_Playing(-1), 2);

    player.stopAllEffects();
    player.playMusic("tone.wav", true);  // the next track
    EXPECT_EQ(player.bufferFrames(), o.bufferFrames);
    EXPECT_TRUE(player.isMusicPlaying());
    EXPECT_EQ(Mix_Volume(SdlAudioPlayer::kMusicChannel, -1), 64);
    player.playEffect("tone.wav", false);
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_Volume(1, -1), 42);
}

TEST_F(SdlAudioPlayerTest, MissingFilesAreLoggedOnceAndPlayNothing) {
    SdlAudioPlayer player(options());
    LogCapture capture;
    player.playMusic("missing.mp3", true);
    player.playMusic("missing.mp3", true);
    EXPECT_FALSE(player.isMusicPlaying());
    player.playEffect("nope.wav", false);
    player.playEffect("nope.wav", false);
    EXPECT_EQ(Mix_Playing(-1), 0);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(capture.contains("\"missing.mp3\""));
    EXPECT_TRUE(capture.contains("\"nope.wav\""));
}

TEST_F(SdlAudioPlayerTest, MutedPlayerOpensNoDeviceButKeepsTheMusicState) {
    SdlAudioOptions o = options();
    o.mute = true;
    SdlAudioPlayer player(o);
    EXPECT_FALSE(player.audible());
    int frequency = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, nullptr, nullptr), 0);  // no device open
    playPauseAndResume(player);
    player.playEffect("tone.wav", false);
    EXPECT_EQ(player.cachedEffectCount(), 0u);
    player.setMusicVolume(0.25f);
    EXPECT_EQ(player.musicVolume(), 0.25f);
}

// The desktop's player: nothing is loaded or opened until a sound is, and
// what was set before reaches the mixer then.
TEST_F(SdlAudioPlayerTest, OpenedOnFirstUseTheDeviceComesWithTheFirstSound) {
    SdlAudioOptions o = options();
    o.openOnFirstUse = true;
    SdlAudioPlayer player(o);
    player.setMusicVolume(0.5f);
    player.pauseMusic();
    player.stopAllEffects();
    EXPECT_FALSE(player.audible());
    EXPECT_FALSE(player.isMusicPlaying());
    int frequency = 0;
    EXPECT_EQ(Mix_QuerySpec(&frequency, nullptr, nullptr), 0);  // no device open yet
    player.playMusic("tone.wav", true);
    ASSERT_TRUE(player.audible());
    EXPECT_TRUE(player.isMusicPlaying());
    EXPECT_EQ(Mix_Volume(SdlAudioPlayer::kMusicChannel, -1), 32);  // 0.5 × the music's mix level 0.5, of 128
    player.stopMusic(true);
}

// A looped track through SDL's disk driver: from its first sample on, the
// recording is the track over and over at the music's level, both channels
// alike, with no gap or repeat at the seam. (Within one level: SDL's
// conversion to stereo rounds a track's last sample one level lower.)
TEST(SdlAudioPlayerMix, ALoopedTrackRepeatsSampleForSampleAtTheMusicLevel) {
    testing::TempDir dir;
    constexpr std::uint32_t kLength = 11025;  // a quarter of a second at the device rate
    // Never zero, so the recording's leading silence ends at the track's start.
    auto sample = [](std::uint32_t i) { return static_cast<int>(1000 + (i * 37) % 2000); };
    testing::writeFile(dir.file("loop.wav"), wavFile(44100, kLength, sample));
    const std::string recording = dir.file("mix.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    {
        SdlAudioOptions options;
        options.resolvePath = [&](std::string_view p) { return dir.file(p); };
        SdlAudioPlayer player(options);
        ASSERT_TRUE(player.audible());
        player.playMusic("loop.wav", true);
        SDL_Delay(1000);
    }
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream in(recording, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<int> mix(bytes.size() / 2);
    for (std::size_t i = 0; i < mix.size(); ++i)
        mix[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(
            static_cast<std::uint8_t>(bytes[2 * i]) | static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
    std::size_t start = 0;
    while (start < mix.size() && mix[start] == 0) ++start;
    const std::size_t frames = (mix.size() - start) / 2;
    ASSERT_GT(frames, 2 * kLength) << "less than two loops were mixed";
    int wrong = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        const int expected = sample(static_cast<std::uint32_t>(f % kLength)) * 64 / 128;  // level 0.5
        wrong +=
            (std::abs(mix[start + 2 * f] - expected) > 1) + (mix[start + 2 * f + 1] != mix[start + 2 * f]);
    }
    EXPECT_EQ(wrong, 0) << "of " << frames << " frames";
}

}  // namespace
}  // namespace zen
