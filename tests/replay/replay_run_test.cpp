// Recorded rounds through the real executable: the bot plays a round by
// touch, keys and pad; its kept replay verifies to its score and replays to
// the trace the round wrote; a changed input or claim does not verify; a bad
// file is refused; watching or verifying touches nothing of the player's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "replay/replay_file.h"
#include "tests/runner/runner_fixture.h"

namespace {

namespace fs = std::filesystem;

class ReplayRun : public zen::testing::Runner {
protected:
    // The bot plays one round (it overlooks a target now and then, so the
    // round ends) with its data folder in `data`: started at the round, or
    // from the menu's PLAY after the splash.
    void playRound(const std::string& input, const fs::path& data, const fs::path& trace,
                   bool fromMenu = false) {
        std::ofstream(dir / "round.script")
            << (fromMenu ? "wait 6.5\ntap 400 150\nframes 2\nwait 60\n" : "wait 60\n");
        ASSERT_EQ(exec(std::string("--headless --seed 6 --autoplay-misses --autoplay-input ") + input +
                       (fromMenu ? "" : " --screen gameplay") + " --data-dir " + data.string() +
                       " --script " + (dir / "round.script").string() + " --trace " + trace.string()),
                  0)
            << errors;
    }

    static void write(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

TEST_F(ReplayRun, ABotRoundVerifiesAndReplaysToItsTrace) {
    const struct {
        const char* name;
        const char* input;
        bool fromMenu;
    } rounds[] = {{"touch", "touch", false},
                  {"keys", "keys", false},
                  {"pad", "pad", false},
                  {"from-menu", "touch", true}};
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.name);
        const std::string input = r.name;
        const fs::path data = dir / input;
        const fs::path played = dir / (input + ".trace");
        playRound(r.input, data, played, r.fromMenu);
        const fs::path kept = data / "last-round.zrp";
        ASSERT_TRUE(fs::exists(kept));
        EXPECT_EQ(read(kept), read(data / "best-round.zrp"));
        const zen::Result<replay::Replay> round = replay::decodeReplay(read(kept));
        ASSERT_TRUE(round.ok()) << round.error();
        EXPECT_GT(round->claimedScore, 0);
        if (r.fromMenu) {
            EXPECT_GT(round->startFrame, 100u);  // after the splash and the menu
        }

        ASSERT_EQ(exec("--verify-replay " + kept.string()), 0) << output << errors;
        EXPECT_NE(output.find("score " + std::to_string(round->claimedScore) + "\n"), std::string::npos)
            << output;
        EXPECT_NE(output.find("verified"), std::string::npos);

        // The replay's trace is the original's from the round's build on, to
        // the frame that showed the game-over screen, line for line.
        const fs::path replayed = dir / (input + "-replayed.trace");
        ASSERT_EQ(exec("--headless --replay " + kept.string() + " --trace " + replayed.string()), 0)
            << errors;
        const std::vector<std::string> original = lines(read(played));
        const std::vector<std::string> again = lines(read(replayed));
        ASSERT_GT(again.size(), 20u);
        // (A line of the round may stand earlier too: the menu stops its
        // music before the round's screen stops it again.)
        const auto at = std::search(original.begin(), original.end(), again.begin(), again.end());
        EXPECT_NE(at, original.end()) << "the replay's trace is not a part of the original's";
        EXPECT_NE(again.back().find("Scene_GameOver"), std::string::npos) << again.back();
    }
}

TEST_F(ReplayRun, AChangedInputOrClaimDoesNotVerify) {
    playRound("touch", dir / "data", dir / "played.trace");
    const replay::Replay round = *replay::decodeReplay(read(dir / "data" / "last-round.zrp"));

    replay::Replay claimsMore = round;
    claimsMore.claimedScore += 1;
    write(dir / "claims-more.zrp", replay::encodeReplay(claimsMore));
    EXPECT_EQ(exec("--verify-replay " + (dir / "claims-more.zrp").string()), 1);
    EXPECT_NE(output.find("score " + std::to_string(round.claimedScore)), std::string::npos) << output;
    EXPECT_NE(output.find("not verified"), std::string::npos) << output;

    // The first touch of the round lands elsewhere: a miss, or another round.
    replay::Replay moved = round;
    bool changed = false;
    for (replay::Frame& f : moved.frames)
        for (replay::Input& in : f.inputs)
            if (!changed && in.kind == replay::Input::Kind::Began) {
                in.point = {400.0f, 470.0f};
                changed = true;
            }
    ASSERT_TRUE(changed);
    write(dir / "moved.zrp", replay::encodeReplay(moved));
    EXPECT_EQ(exec("--verify-replay " + (dir / "moved.zrp").string()), 1) << output;
    EXPECT_NE(output.find("not verified"), std::string::npos) << output;
}

TEST_F(ReplayRun, ABadFileIsRefusedByName) {
    const std::string good = replay::encodeReplay(replay::Replay{});
    write(dir / "foreign.zrp", "not a round at all");
    write(dir / "truncated.zrp", std::string(good.substr(0, good.size() / 2)));
    write(dir / "huge.zrp", std::string(replay::kMaxFileBytes + 1, 'Z'));
    fs::create_directories(dir / "folder.zrp");
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"foreign.zrp", "not a replay file"},   {"truncated.zrp", "truncated"},
        {"huge.zrp", "larger than any replay"}, {"folder.zrp", "not a file"},
        {"missing.zrp", "no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (dir / c.file).string();
        EXPECT_EQ(exec("--verify-replay " + path), 2);
        EXPECT_NE(errors.find(path + ": " + c.reason), std::string::npos) << errors;
        EXPECT_EQ(exec("--headless --replay " + path + " --trace " + (dir / "t").string()), 2);
        EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
    }
}

// A round recorded by the browser page plays the same natively.
TEST_F(ReplayRun, ABrowserRecordedRoundVerifiesNatively) {
    const fs::path sample = fs::path(ZINTREL_REPLAY_SAMPLES) / "browser-round.zrp";
    if (!fs::exists(sample)) GTEST_SKIP() << "no browser-recorded sample";
    const zen::Result<replay::Replay> round = replay::decodeReplay(read(sample));
    ASSERT_TRUE(round.ok()) << round.error();
    EXPECT_EQ(round->recorder, replay::Recorder::Browser);
    EXPECT_EQ(exec("--verify-replay " + sample.string()), 0) << output << errors;
}

// Verifying and watching use a profile in memory: the player's own data
// folder is left exactly as it was, though the replayed round (recorded with
// no best yet) sets a best.
TEST_F(ReplayRun, WatchingTouchesNothingOfThePlayers) {
    playRound("touch", dir / "data", dir / "played.trace");
    const fs::path kept = dir / "data" / "last-round.zrp";
    // The player's folder: progress with that round's best, and its replays.
    const fs::path player = dir / "data";
    const auto before = [&] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& e : fs::directory_iterator(player))
            files.emplace_back(e.path().filename().string(), read(e.path()));
        return files;
    };
    const auto snapshot = before();
    ASSERT_FALSE(snapshot.empty());
    EXPECT_EQ(exec("--verify-replay " + kept.string() + " --data-dir " + player.string()), 0) << output;
    EXPECT_EQ(exec("--headless --replay " + kept.string() + " --data-dir " + player.string() + " --trace " +
                   (dir / "t").string()),
              0);
    EXPECT_EQ(before(), snapshot);
    // The replayed round wrote its best into the profile in memory only.
    EXPECT_NE(read(dir / "t").find(R"("key":"hscore")"), std::string::npos);
}

}  // namespace
