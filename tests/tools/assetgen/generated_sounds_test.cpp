/*
 * Decodes the generated MP3 files and checks their rate, loudness and length. The expected lengths
 * and tempos come from the sound descriptions in the source tree, so the two trees must belong to
 * the same build.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/tools/assetgen/test_support.h"
#include "tools/assetgen/sounds.h"

namespace {

using namespace assetgen_test;

TEST(GeneratedSounds, EverySoundDecodesAt44kAndIsAudible) {
    int count = 0;
    for (const auto& e : manifest()) {
        if (e.kind != assetgen::AssetKind::Sound) continue;
        ++count;
        const DecodedSound s = decodeMp3(generatedRoot() + "/" + e.path);
        ASSERT_TRUE(s.ok) << e.path;
        EXPECT_EQ(s.rate, 44100) << e.path;
        EXPECT_GT(s.frames, 0u) << e.path;
        EXPECT_GT(s.peak, 0.3) << e.path << " is nearly silent";
        EXPECT_LT(s.peak, 1.0) << e.path << " clips";
    }
    EXPECT_EQ(count, 11);
}

// A loop that decodes to more samples than it was made of plays a gap at
// every repeat.
TEST(GeneratedSounds, MusicDecodesToExactlyTheSamplesOfOneLoop) {
    for (const char* name : {"main", "loop_1", "loop_2", "loop_3", "loop_4", "loop_5"}) {
        const assetgen::MusicDesc m = assetgen::readMusic(sourceRoot() + "/sounds/" + name + ".txt");
        const DecodedSound s = decodeMp3(generatedRoot() + "/sfx/mp3/" + name + ".mp3");
        ASSERT_TRUE(s.ok) << name;
        EXPECT_EQ(s.frames, assetgen::musicFrameCount(m)) << name;
        // At 44100 samples a second, a loop must last more than 2 and less than 12 seconds.
        EXPECT_GT(s.frames, 2u * 44100u) << name << " is too short to loop pleasantly";
        EXPECT_LT(s.frames, 12u * 44100u) << name;
    }
}

TEST(GeneratedSounds, SpeedLoopsGetFasterFromOneToFive) {
    // Starting at 0 asks only for a positive tempo from loop_1; each later loop must be strictly
    // faster than the one before.
    double previous = 0;
    for (int i = 1; i <= 5; ++i) {
        const auto m = assetgen::readMusic(sourceRoot() + "/sounds/loop_" + std::to_string(i) + ".txt");
        EXPECT_GT(m.tempo, previous) << "loop_" << i;
        previous = m.tempo;
    }
}

TEST(GeneratedSounds, EffectsAreShortAndExact) {
    for (const auto& e : assetgen::readEffects(sourceRoot() + "/sounds/effects.txt")) {
        const DecodedSound s = decodeMp3(generatedRoot() + "/sfx/mp3/" + e.name + ".mp3");
        ASSERT_TRUE(s.ok) << e.name;
        // The product is a float that can fall just beside a whole number, so it is rounded, not
        // cut: 0.25 seconds gives 11025 samples.
        EXPECT_EQ(s.frames, static_cast<std::size_t>(std::lround(e.length * 44100.0f))) << e.name;
        // The limit is 66150 samples, one and a half seconds.
        EXPECT_LT(s.frames, 44100u * 3 / 2) << e.name;
    }
}

}  // namespace
