// End-to-end runs of `zintrel --headless`: script in, trace out.

#include <sstream>
#include <string>
#include <vector>

#include "tests/runner/runner_fixture.h"

namespace {

using zen::testing::Runner;
using zen::testing::withoutDumps;
namespace fs = std::filesystem;

// The bot with human reaction times, on the keys alone and on the pad alone:
// it finishes the tutorial, lasts five minutes in a round, and its presses,
// recorded as script lines, replay the same round.
TEST_F(Runner, TheBotPlaysThroughTheKeysAndThePadAndItsPressesReplay) {
    for (const char* mode : {"keys", "pad"}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(run("wait 90\ndump\n", std::string("--screen tutorial --seed 4 --autoplay-input ") + mode),
                  0)
            << errors;
        EXPECT_NE(trace().find(R"(Congratulation\nLet's Play)"), std::string::npos);

        const std::string record = (dir / "bot.script").string();
        ASSERT_EQ(run("wait 300\n", std::string("--screen gameplay --seed 4 --autoplay-input ") + mode +
                                        " --autoplay-record " + record),
                  0)
            << errors;
        const std::string played = trace();
        EXPECT_EQ(played.find("Scene_GameOver"), std::string::npos);
        const std::string script = read(record);
        EXPECT_NE(script.find(std::string(mode) == "keys" ? "key down F" : "pad axis lefty"),
                  std::string::npos);
        ASSERT_EQ(run(script, "--screen gameplay", "replay.jsonl"), 0) << errors;
        EXPECT_EQ(withoutDumps(trace("replay.jsonl")), withoutDumps(played));
    }
}

// The bot with the timing of real thumbs: it lands both thumbs in one frame
// in either order, flicks with moves in the frame of the down and several
// moves a frame, now and then lifts a thumb outside its column, and every
// touch counts: the round lasts. Its recording replays the same round.
TEST_F(Runner, TheHumanStyleBotPlaysWithRealThumbTimingAndItsTouchesReplay) {
    const std::string record = (dir / "human.script").string();
    ASSERT_EQ(
        run("wait 120\n", "--screen gameplay --seed 3 --autoplay-style human --autoplay-record " + record), 0)
        << errors;
    const std::string played = trace();
    EXPECT_EQ(played.find("Scene_GameOver"), std::string::npos);

    // What each frame of the recording holds.
    int pairsLeftFirst = 0, pairsRightFirst = 0, flicksWithDown = 0, framesWithTwoMoves = 0, strayLifts = 0;
    std::istringstream lines(read(record));
    std::vector<std::string> frame;
    const auto look = [&] {
        int movesOf[3] = {0, 0, 0};
        for (std::size_t i = 0; i < frame.size(); ++i) {
            std::istringstream words(frame[i]);
            std::string phase;
            int id = 0;
            float x = 0;
            words >> phase >> id >> x;
            if (id < 1 || id > 2) continue;
            if (phase == "move") ++movesOf[id];
            if (phase == "up" && (id == 1 ? x > 236 : x < 564)) ++strayLifts;
            if (phase != "down") continue;
            for (std::size_t j = i + 1; j < frame.size(); ++j) {
                if (frame[j].rfind("down " + std::to_string(3 - id) + " ", 0) == 0)
                    ++(id == 1 ? pairsLeftFirst : pairsRightFirst);
                if (frame[j].rfind("move " + std::to_string(id) + " ", 0) == 0) {
                    ++flicksWithDown;
                    break;
                }
            }
        }
        framesWithTwoMoves += movesOf[1] >= 2 || movesOf[2] >= 2;
        frame.clear();
    };
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("frames ", 0) == 0)
            look();
        else
            frame.push_back(line);
    }
    look();
    EXPECT_GT(pairsLeftFirst, 0);
    EXPECT_GT(pairsRightFirst, 0);
    EXPECT_GT(flicksWithDown, 0);
    EXPECT_GT(framesWithTwoMoves, 0);
    EXPECT_GT(strayLifts, 0);

    ASSERT_EQ(run(read(record), "--screen gameplay", "replay.jsonl"), 0) << errors;
    EXPECT_EQ(withoutDumps(trace("replay.jsonl")), withoutDumps(played));
}

// A key pressed and let go, and the frames the press animation of a button
// needs before its click.
std::string press(const std::string& key) {
    return "key down " + key + "\nframes 1\nkey up " + key + "\nwait 0.5\n";
}

// The screens of the trace in the order they showed.
std::string screensOf(const std::string& trace) {
    std::istringstream in(trace);
    std::string line, out;
    const std::string tag = R"("kind":"scene","screen":")";
    while (std::getline(in, line))
        if (const auto at = line.find(tag); at != std::string::npos)
            out += (out.empty() ? "" : " ") +
                   line.substr(at + tag.size(), line.find('"', at + tag.size()) - at - tag.size());
    return out;
}

// The menu keys act only on what the player sees, on the screen as it is:
// never on a focus left over from the press that opened the screen, never
// on a button behind an overlay, always on a screen's main action first.
TEST_F(Runner, MenuKeysActOnlyOnWhatThePlayerSeesNow) {
    struct Case {
        const char* what;
        const char* screen;
        std::string script;
        const char* screens;  // the screens shown, in order
        const char* absent;   // never in the trace
        const char* present;  // in the trace; empty: no check
    };
    const Case cases[] = {
        // The friends tab answers before the screen takes touches; once it
        // does, try again is the first focus.
        {"logged in, Return on game over tries again", "gameplay",
         "set bool islogin true\nwait 4.5\n" + press("Return"),
         "Scene_Splash Scene_Gameplay Scene_GameOver Scene_Gameplay", "fb_leaderboard", ""},
        // Down, Down, Left: the first arrow shows the focus on PLAY, then the
        // leaderboard, then the tutorial.
        {"into the tutorial by keys, the next Return only shows the focus", "main",
         "wait 1\n" + press("Down") + press("Down") + press("Left") + press("Return") + "wait 1\n" +
             press("Return"),
         "Scene_Splash Scene_Main Scene_Tutorial", "", ""},
        {"... and the one after that leaves", "main",
         "wait 1\n" + press("Down") + press("Down") + press("Left") + press("Return") + "wait 1\n" +
             press("Return") + press("Return"),
         "Scene_Splash Scene_Main Scene_Tutorial Scene_Main", "", ""},
        // The tap step's first target is missed: "Failed" over the dimmed
        // screen. Its try again takes the focus, not the dimmed back button.
        {"tutorial failed, Return twice tries again", "tutorial",
         "wait 6\n" + press("Return") + press("Return") + "wait 0.5\ndump\n", "Scene_Splash Scene_Tutorial",
         "", R"("text":"10x")"},
        // The first arrow shows the focus, the second reaches "no", which
        // leaves (here, with nothing to go back to, the game).
        {"tutorial failed, Right reaches no", "tutorial",
         "wait 6\n" + press("Right") + press("Right") + press("Return"), "Scene_Splash Scene_Tutorial", "",
         R"("kind":"quit")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(run("seed 4\n" + c.script, std::string("--screen ") + c.screen), 0) << errors;
        const std::string t = trace();
        EXPECT_EQ(screensOf(t), c.screens);
        if (*c.absent) {
            EXPECT_EQ(t.find(c.absent), std::string::npos);
        }
        if (*c.present) {
            EXPECT_NE(t.find(c.present), std::string::npos);
        }
    }
}

TEST_F(Runner, BackOnTheMenuQuitsAndTheTraceSaysSo) {
    ASSERT_EQ(run("seed 5\nwait 6\nback\nwait 1\ndump\n"), 0) << errors;
    const std::string t = trace();
    EXPECT_NE(t.find(R"({"frame":0,"kind":"scene","screen":"Scene_Splash"})"), std::string::npos) << t;
    EXPECT_NE(t.find(R"("kind":"scene","screen":"Scene_Main"})"), std::string::npos) << t;
    EXPECT_NE(t.find(R"({"frame":181,"kind":"quit"})"), std::string::npos) << t;
    // Nothing runs after the quit: the dump never happens.
    EXPECT_EQ(t.find(R"("kind":"tree")"), std::string::npos) << t;
}

TEST_F(Runner, SameScriptAndSeedGiveTheSameBytes) {
    const std::string script = "seed 9\nset int hscore 12\nwait 6.5\ntap 400 240\nframes 2\ndump\nwait 0.5\n";
    ASSERT_EQ(run(script, "", "a.jsonl"), 0) << errors;
    ASSERT_EQ(run(script, "", "b.jsonl"), 0) << errors;
    EXPECT_FALSE(trace("a.jsonl").empty());
    EXPECT_EQ(trace("a.jsonl"), trace("b.jsonl"));
}

TEST_F(Runner, SettingsAreTracedAndPersistInTheDataFolder) {
    const std::string data = (dir / "data").string();
    ASSERT_EQ(run("set int hscore 120\nset string name \"a b\"\nframes 1\n", "--data-dir " + data), 0)
        << errors;
    const std::string t = trace();
    EXPECT_NE(t.find(R"({"frame":0,"kind":"setting","key":"hscore","type":"int","value":120})"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find(R"("key":"name","type":"string","value":"a b"})"), std::string::npos) << t;
    EXPECT_NE(read(fs::path(data) / "settings.json").find("hscore"), std::string::npos);
}

TEST_F(Runner, BackgroundStopsTheFrames) {
    ASSERT_EQ(run("frames 3\nbackground\nwait 5\nforeground\nframes 2\ndump\n"), 0) << errors;
    EXPECT_NE(trace().find(R"({"frame":5,"kind":"tree")"), std::string::npos) << trace();
}

TEST_F(Runner, ScreenshotsAreDeterministicPngs) {
    const std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
    ASSERT_EQ(run("seed 3\nwait 2\nscreenshot " + a + "\nscreenshot " + b + "\n", "--screen gameplay"), 0)
        << errors;
    const std::string pa = read(a);
    ASSERT_GT(pa.size(), 1000u);
    EXPECT_EQ(pa.substr(1, 3), "PNG");
    EXPECT_EQ(pa, read(b));
    EXPECT_EQ(run("frames 1\nscreenshot " + (dir / "missing-folder" / "x.png").string() + "\n"), 1);
}

TEST_F(Runner, BadLinesStopBeforeTheFirstFrame) {
    EXPECT_EQ(run("wait 1\nfly away\n"), 2);
    EXPECT_NE(errors.find("test.script:2: unknown command: fly"), std::string::npos) << errors;
    EXPECT_TRUE(trace().empty());
}

TEST_F(Runner, AScriptThatCannotBeReadEndsWithOneWhateverItIs) {
    for (const fs::path& script : {dir / "missing.script", dir}) {
        EXPECT_EQ(exec("--headless --script " + script.string()), 1) << script;
        EXPECT_NE(errors.find(script.string() + ": cannot read the script"), std::string::npos) << errors;
    }
    // Endless: read up to a size far above any real script.
    EXPECT_EQ(exec("--headless --script /dev/zero"), 1);
    EXPECT_NE(errors.find("/dev/zero: the script is larger than 64 MiB"), std::string::npos) << errors;
}

TEST_F(Runner, ABadCommandLineEndsWithTwoAndHelpWithZero) {
    EXPECT_EQ(exec("--headless --script x --seed 99999999999999999999999"), 2);
    EXPECT_NE(errors.find("--seed: \"99999999999999999999999\" is not a whole number from"),
              std::string::npos)
        << errors;
    EXPECT_EQ(exec("--data-dir \"\" --headless --script x"), 2);
    EXPECT_NE(errors.find("--data-dir"), std::string::npos) << errors;
    EXPECT_EQ(exec("--help"), 0);
    EXPECT_NE(output.find("--autoplay-record FILE"), std::string::npos) << output;
    EXPECT_TRUE(errors.empty()) << errors;
}

}  // namespace
