// The replay file: what is written reads back the same, and every damaged,
// truncated, oversized or foreign file is refused with a reason.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "replay/replay_file.h"

namespace {

using replay::Frame;
using replay::Input;
using replay::Replay;

Replay sampleRound() {
    Replay r;
    r.recorder = replay::Recorder::Desktop;
    r.claimedScore = 431;
    r.startFrame = 212;
    r.start.gameRandomAtBuild = {0x330e, 0x1234, 0xabcd};
    r.start.gameRandomAtStart = {1, 2, 3};
    r.start.engineRandomAtBuild = {0x0123456789abcdefULL, 0x55u};
    r.start.engineRandomAtStart = {42u, 0x77u};
    r.start.bestScore = 1200;
    r.start.goal = 5000;
    r.start.soundOn = false;
    r.start.musicOn = true;
    r.start.achievements = "1,0,1,0,0,1";
    // Runs of the same duration, a measured one, every kind of input.
    for (int i = 0; i < 90; ++i) r.frames.push_back({1.0f / 30.0f, {}});
    r.frames.push_back({0.0347f,
                        {{Input::Kind::Began, 500, {118.0f, 240.5f}},
                         {Input::Kind::Moved, 500, {118.0f, 270.6f}},
                         {Input::Kind::Ended, 500, {118.0f, 270.6f}},
                         {Input::Kind::Cancelled, -7, {-0.0f, 480.0f}},
                         {Input::Kind::Back, 0, {}}}});
    r.frames.push_back({1.0f / 30.0f, {{Input::Kind::Began, 1000, {682.0f, 240.0f}}}});
    return r;
}

TEST(ReplayFile, ReadsBackWhatWasWritten) {
    const Replay r = sampleRound();
    const std::string bytes = replay::encodeReplay(r);
    const zen::Result<Replay> back = replay::decodeReplay(bytes);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->recorder, r.recorder);
    EXPECT_EQ(back->claimedScore, r.claimedScore);
    EXPECT_EQ(back->startFrame, r.startFrame);
    EXPECT_EQ(back->start.gameRandomAtBuild, r.start.gameRandomAtBuild);
    EXPECT_EQ(back->start.gameRandomAtStart, r.start.gameRandomAtStart);
    EXPECT_EQ(back->start.engineRandomAtBuild.state, r.start.engineRandomAtBuild.state);
    EXPECT_EQ(back->start.engineRandomAtStart.increment, r.start.engineRandomAtStart.increment);
    EXPECT_EQ(back->start.bestScore, 1200);
    EXPECT_EQ(back->start.goal, 5000);
    EXPECT_FALSE(back->start.soundOn);
    EXPECT_TRUE(back->start.musicOn);
    EXPECT_EQ(back->start.achievements, r.start.achievements);
    EXPECT_EQ(back->frames, r.frames);
    // Bit for bit: -0 stays -0, a measured duration is not rounded.
    EXPECT_TRUE(std::signbit(back->frames[90].inputs[3].point.x));
    // The same round writes the same bytes.
    EXPECT_EQ(replay::encodeReplay(*back), bytes);
}

TEST(ReplayFile, QuietFramesCostAlmostNothing) {
    Replay r = sampleRound();
    r.frames.assign(30 * 60, Frame{1.0f / 30.0f, {}});
    EXPECT_LT(replay::encodeReplay(r).size(), 200u);
}

struct BadFile {
    const char* name;
    std::string bytes;
    const char* reason;  // part of the message
};

std::vector<BadFile> badFiles() {
    const std::string good = replay::encodeReplay(sampleRound());
    std::vector<BadFile> cases = {
        {"empty", "", "not a replay file"},
        {"foreign", std::string("PK\x03\x04", 4) + std::string(200, 'x'), "not a replay file"},
        {"text", "{\"frames\": []}", "not a replay file"},
        {"magic only", good.substr(0, 4), "truncated"},
        {"header cut", good.substr(0, 40), "truncated"},
        {"frames cut", good.substr(0, good.size() - 10), "truncated"},
        {"checksum cut", good.substr(0, good.size() - 2), "truncated"},
        {"bytes after the end", good + "x", "damaged"},
        {"oversized", good + std::string(replay::kMaxFileBytes, '\0'), "larger than any replay"},
    };
    // A flipped bit anywhere after the magic and the version.
    for (std::size_t at : {6u, 9u, 30u, 60u, 85u}) {
        std::string b = good;
        b[at] = static_cast<char>(b[at] ^ 0x10);
        cases.push_back({"flipped bit", b, "damaged"});
    }
    std::string b = good;
    b[b.size() - 20] = static_cast<char>(b[b.size() - 20] ^ 0x01);
    cases.push_back({"flipped bit in the frames", b, "damaged"});
    std::string newer = good;
    newer[4] = 2;
    cases.push_back({"another version", newer, "format 2"});
    return cases;
}

TEST(ReplayFile, RefusesBadFiles) {
    for (const BadFile& c : badFiles()) {
        const zen::Result<Replay> read = replay::decodeReplay(c.bytes);
        ASSERT_FALSE(read.ok()) << c.name;
        EXPECT_NE(read.error().find(c.reason), std::string::npos) << c.name << ": " << read.error();
        EXPECT_EQ(read.error().find('\n'), std::string::npos) << c.name;
    }
}

// Well-formed files, sound checksum, holding what no recording can.
TEST(ReplayFile, RefusesImpossibleRounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        void (*spoil)(Replay&, float nan, float inf);
        const char* reason;
    };
    const Case cases[] = {
        {"no frames", [](Replay& r, float, float) { r.frames.clear(); }, "frames"},
        {"a frame of no time", [](Replay& r, float, float) { r.frames[3].dt = 0.0f; }, "no time"},
        {"a frame of negative time", [](Replay& r, float, float) { r.frames[0].dt = -0.03f; }, "no time"},
        {"a frame of NaN", [](Replay& r, float n, float) { r.frames[5].dt = n; }, "no time"},
        {"a frame of a minute", [](Replay& r, float, float) { r.frames[5].dt = 60.0f; }, "no time"},
        {"a touch at infinity", [](Replay& r, float, float i) { r.frames[90].inputs[0].point.y = i; },
         "off any screen"},
        {"a touch far off", [](Replay& r, float, float) { r.frames[91].inputs[0].point.x = 3.0e7f; },
         "off any screen"},
        {"an unknown input", [](Replay& r, float, float) { r.frames[90].inputs[1].kind = Input::Kind{7}; },
         "unknown kind"},
        {"too many inputs",
         [](Replay& r, float, float) {
             r.frames[2].inputs.assign(replay::kMaxEventsPerFrame + 1, {Input::Kind::Back, 0, {}});
         },
         "more inputs"},
    };
    for (const Case& c : cases) {
        Replay r = sampleRound();
        c.spoil(r, nan, inf);
        const zen::Result<Replay> read = replay::decodeReplay(replay::encodeReplay(r));
        ASSERT_FALSE(read.ok()) << c.name;
        EXPECT_NE(read.error().find(c.reason), std::string::npos) << c.name << ": " << read.error();
    }
}

}  // namespace
