#include "runner/command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

CommandLine parsed(const Args& args) {
    auto r = parseCommandLine(args);
    if (const auto* exit = std::get_if<CommandLineExit>(&r)) {
        ADD_FAILURE() << "refused: " << exit->text;
        return {};
    }
    return std::get<CommandLine>(r);
}

CommandLineExit refused(const Args& args) {
    auto r = parseCommandLine(args);
    if (!std::holds_alternative<CommandLineExit>(r)) {
        ADD_FAILURE() << "accepted";
        return {};
    }
    return std::get<CommandLineExit>(r);
}

TEST(CommandLine, ValuesLandWhereTheRunNeedsThem) {
    const CommandLine c =
        parsed({"--headless", "--script", "s.txt", "--trace=t.jsonl", "--seed", "-5", "--data-dir", "d",
                "--screen", "gameplay", "--autoplay-record", "r.txt", "--mute"});
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.scriptPath, "s.txt");
    EXPECT_EQ(c.tracePath, "t.jsonl");
    EXPECT_EQ(c.launch.seed, -5);
    EXPECT_EQ(c.launch.dataDir, "d");
    EXPECT_EQ(c.launch.startScreen, "gameplay");
    EXPECT_EQ(c.launch.autoplayRecord, "r.txt");
    EXPECT_TRUE(c.launch.autoplay);  // recording implies the bot
    EXPECT_TRUE(c.window.mute);
    EXPECT_TRUE(c.launch.resourceRoot.empty());

    // Seeds are 64-bit wherever the game runs.
    EXPECT_EQ(parsed({"--seed", "4294967298"}).launch.seed, 4294967298LL);
    EXPECT_EQ(parsed({"--seed", "-9223372036854775808"}).launch.seed, INT64_MIN);
    const CommandLine replay = parsed({"--headless", "--replay", "r.zrp", "--trace", "t"});
    EXPECT_EQ(replay.replayPath, "r.zrp");
    EXPECT_EQ(parsed({"--verify-replay=v.zrp"}).verifyPath, "v.zrp");

    const CommandLine none = parsed({});
    EXPECT_FALSE(none.headless);
    EXPECT_FALSE(none.launch.seed.has_value());
    EXPECT_EQ(none.window.width, 800);
    EXPECT_EQ(none.window.height, 480);
    EXPECT_EQ(none.window.drawing, DesktopLaunch::Drawing::Automatic);
    EXPECT_EQ(parsed({"--renderer", "software"}).window.drawing, DesktopLaunch::Drawing::Software);
    EXPECT_EQ(parsed({"--renderer=gpu"}).window.drawing, DesktopLaunch::Drawing::Gpu);
    EXPECT_EQ(parsed({"--renderer", "auto"}).window.drawing, DesktopLaunch::Drawing::Automatic);
}

TEST(CommandLine, TheColumnKeysAndHowTheBotPlays) {
    const CommandLine c = parsed({"--left-key", "a", "--right-key=Right Ctrl", "--autoplay-input", "pad"});
    EXPECT_EQ(c.launch.input.bindings.left.front(), zen::Key::A);
    EXPECT_EQ(c.launch.input.bindings.right.front(), zen::Key::RightCtrl);
    EXPECT_EQ(c.launch.input.bindings.sideOf(zen::Key::F), 0);  // the alternates stay
    EXPECT_TRUE(c.launch.autoplay);
    EXPECT_EQ(c.launch.autoplayInput, LaunchOptions::BotInput::Pad);
    EXPECT_EQ(c.launch.autoplayStyle, LaunchOptions::BotStyle::Steady);

    const CommandLine human = parsed({"--autoplay-style", "human"});
    EXPECT_TRUE(human.launch.autoplay);
    EXPECT_EQ(human.launch.autoplayStyle, LaunchOptions::BotStyle::Human);

    for (const Args& bad :
         {Args{"--left-key", "Space"}, Args{"--right-key", "Shift"},
          Args{"--left-key", "J", "--right-key", "J"}, Args{"--autoplay-input", "mouse"},
          Args{"--autoplay-style", "fast"}, Args{"--autoplay-style", "human", "--autoplay-input", "keys"}}) {
        SCOPED_TRACE(bad[1]);
        EXPECT_EQ(refused(bad).code, 2);
    }
}

TEST(CommandLine, WindowSizeInBothSpellingsAndTheLastOneWins) {
    for (const Args& args : {Args{"--window", "1280x720"}, Args{"--window=1280x720"},
                             Args{"--window", "80x48", "--window=1280x720"}}) {
        const CommandLine c = parsed(args);
        EXPECT_EQ(c.window.width, 1280) << args.back();
        EXPECT_EQ(c.window.height, 720) << args.back();
    }
    const CommandLine edge = parsed({"--window", "16384x48", "--fullscreen"});
    EXPECT_EQ(edge.window.width, 16384);
    EXPECT_EQ(edge.window.height, 48);
    EXPECT_TRUE(edge.window.fullscreen);
}

TEST(CommandLine, BadValuesNameTheValueAndWhatIsAllowed) {
    const std::string seedRange = "from -9223372036854775808 to 9223372036854775807";
    const std::string windowRange = "WIDTH from 80 to 16384 and HEIGHT from 48 to 16384";
    struct Case {
        Args args;
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {{"--seed", "99999999999999999999999"}, {"--seed", "\"99999999999999999999999\"", seedRange}},
        {{"--seed", "12x"}, {"\"12x\"", seedRange}},
        {{"--seed", "0x10"}, {"\"0x10\""}},
        {{"--seed", "+5"}, {"\"+5\""}},
        {{"--seed", " 5"}, {"\" 5\""}},
        // One argument whatever it holds: what follows a newline or a NUL
        // is no option of its own, and the message stays one line.
        {{"--seed", "2\n--autoplay"}, {"\"2\\n--autoplay\" is not a whole number", seedRange}},
        {{"--seed", std::string("1\0", 2), "--screen", "main"}, {"\"1\\x00\"", seedRange}},
        {{"--screen", "gameplay\n--data-dir\n/tmp"}, {"\"gameplay\\n--data-dir\\n/tmp\" is not one of"}},
        {{"--window", "800x480junk"}, {"--window", "\"800x480junk\"", windowRange}},
        {{"--window=800x"}, {"\"800x\"", windowRange}},
        {{"--window", "x480"}, {"\"x480\""}},
        {{"--window", "800x480x2"}, {"\"800x480x2\""}},
        {{"--window", "79x480"}, {"\"79x480\""}},
        {{"--window", "800x47"}, {"\"800x47\""}},
        {{"--window", "16385x480"}, {"\"16385x480\""}},
        {{"--window", "-800x480"}, {"--window"}},
        {{"--data-dir", ""}, {"--data-dir", "\"\" is not a folder name"}},
        {{"--headless", "--script", ""}, {"--script", "\"\" is not a file name"}},
        {{"--trace", ""}, {"--trace", "\"\""}},
        {{"--screen", "credits"}, {"\"credits\"", "main, gameplay, gameover, about, tutorial"}},
        {{"--seed"}, {"--seed"}},
        {{"--fly"}, {"--fly"}},
        {{"--renderer", "vulkan"}, {"--renderer", "\"vulkan\"", "auto, software, gpu"}},
        {{"--headless"}, {"--headless needs --script"}},
        {{"--left-key", ""}, {"--left-key", "\"\" is not a key name"}},
        {{"--headless", "--script", "s.txt", "--right-key", ""}, {"--right-key", "\"\" is not a key name"}},
        {{"--script", "s.txt"}, {"--script needs --headless"}},
        {{"--trace", "t.jsonl", "--autoplay"}, {"--trace needs --headless"}},
        {{"--replay", "r.zrp", "--script", "s"}, {"--replay", "not a --script"}},
        {{"--verify-replay", ""}, {"--verify-replay", "\"\" is not a file name"}},
    };
    for (const Case& c : cases) {
        const CommandLineExit exit = refused(c.args);
        EXPECT_EQ(exit.code, 2) << exit.text;
        EXPECT_EQ(exit.text.find('\n'), exit.text.size() - 1) << exit.text;  // one line
        for (const std::string& f : c.fragments) EXPECT_NE(exit.text.find(f), std::string::npos) << exit.text;
    }
}

TEST(CommandLine, HelpListsEveryOptionAndVersionSaysWhichBuild) {
    const CommandLineExit help = refused({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* option :
         {"--window WxH", "--fullscreen", "--mute", "--data-dir DIR", "--headless", "--script FILE",
          "--trace FILE", "--seed N", "--resources DIR", "--renderer auto|software|gpu", "--screen NAME",
          "--autoplay", "--autoplay-misses", "--autoplay-record FILE", "--replay FILE",
          "--verify-replay FILE", "--version"})
        EXPECT_NE(help.text.find(option), std::string::npos) << option << "\n" << help.text;
    EXPECT_EQ(refused({"-h"}).text, help.text);

    const CommandLineExit version = refused({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.text.rfind("zintrel ", 0), 0u) << version.text;
}

}  // namespace
