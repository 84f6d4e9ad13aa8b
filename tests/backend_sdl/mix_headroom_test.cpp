// The game's own sounds at their loudest moment, mixed by SDL_mixer into
// SDL's disk audio driver: the music and as many of the loudest effects as
// can sound at once must never reach full scale, and still be heard.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/backend/sdl/sdl_audio_player.h"
#include "tests/engine/storage/temp_dir.h"

namespace zen {
namespace {

TEST(MixHeadroom, MusicWithTheLoudestEffectsNeverClips) {
    testing::TempDir dir;
    const std::string recording = dir.file("mix.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    {
        SdlAudioOptions options;
        options.resolvePath = [](std::string_view p) {
            return std::string(ZINTREL_RESOURCES_OUT "/") + std::string(p);
        };
        SdlAudioPlayer player(options);
        ASSERT_TRUE(player.audible());
        player.setMusicVolume(1.0f);
        player.playMusic("sfx/mp3/loop_3.mp3", true);  // the music that peaks highest
        // The two effects that peak highest, together, then again over them.
        for (int round = 0; round < 3; ++round) {
            player.playEffect("sfx/mp3/gamestart.mp3", false);
            player.playEffect("sfx/mp3/gameover.mp3", false);
            player.playEffect("sfx/mp3/zap.mp3", false);
            SDL_Delay(400);
        }
    }
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream in(recording, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t count = bytes.size() / 2;
    ASSERT_GT(count, 44100u) << "less than half a second was mixed";
    int clipped = 0, peak = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto lo = static_cast<std::uint8_t>(bytes[2 * i]);
        const auto hi = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        const int sample = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
        if (sample >= 32767 || sample <= -32767) ++clipped;
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_EQ(clipped, 0);
    const double peakDb = 20.0 * std::log10(peak / 32768.0);
    EXPECT_GT(peakDb, -9.0) << "the mix is far too quiet";
    std::printf("peak %.2f dBFS over %zu samples\n", peakDb, count);
}

}  // namespace
}  // namespace zen
