#include "runner/script.h"

#include <gtest/gtest.h>

namespace {

using namespace runner;

TEST(ScriptTokens, QuotesEscapesAndComments) {
    auto r = tokenizeLine(R"(reply "a \"b\" \u00e9\ud83d\ude00 c"  x # comment "ignored)");
    ASSERT_TRUE(r) << r.error();
    const auto& args = *r;
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0], "reply");
    EXPECT_EQ(args[1], "a \"b\" \xC3\xA9\xF0\x9F\x98\x80 c");
    EXPECT_EQ(args[2], "x");
}

TEST(ScriptTokens, Errors) {
    for (const char* bad : {R"(reply "open)", R"(reply "a\q")", R"(reply "a"b)", R"(reply a"b")"}) {
        EXPECT_FALSE(tokenizeLine(bad)) << bad;
    }
}

TEST(Script, ParsesEveryCommand) {
    const char* text =
        "# demo\n"
        "seed 42\n"
        "set int hscore 120\n"
        "set bool islogin true\n"
        "set string Achievement \"1,2\"\n"
        "reply \"{\\\"ok\\\":1}\"\n"
        "wait 0.5\n"
        "wait 0.001\n"
        "frames 3\n"
        "down 1 100 200.5\n"
        "move 1 110 210\n"
        "up 1 120 220\n"
        "tap 400 240\n"
        "back\nbackground\nforeground\n"
        "answer standard 1 first\n"
        "answer standard 0 first second\n"
        "answer social 1 \"hello there\"\n"
        "screenshot shot.png\n"
        "dump\n";
    auto r = parseScript(text);
    ASSERT_TRUE(r) << r.error();
    const auto& lines = r->lines;
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(std::get<SeedCmd>(lines[0].command).seed, 42);
    EXPECT_EQ(lines[0].line, 2);
    EXPECT_EQ(std::get<SetCmd>(lines[1].command).intValue, 120);
    EXPECT_TRUE(std::get<SetCmd>(lines[2].command).boolValue);
    EXPECT_EQ(std::get<SetCmd>(lines[3].command).stringValue, "1,2");
    EXPECT_EQ(std::get<ReplyCmd>(lines[4].command).text, "{\"ok\":1}");
    EXPECT_EQ(std::get<FramesCmd>(lines[5].command).frames, 15);
    EXPECT_EQ(std::get<FramesCmd>(lines[6].command).frames, 1);  // at least one frame
    EXPECT_EQ(std::get<FramesCmd>(lines[7].command).frames, 3);
    EXPECT_FLOAT_EQ(std::get<TouchCmd>(lines[8].command).y, 200.5f);
    EXPECT_EQ(std::get<AnswerStandardCmd>(lines[15].command).second, "");
    EXPECT_EQ(std::get<AnswerStandardCmd>(lines[16].command).second, "second");
    EXPECT_EQ(std::get<AnswerSocialCmd>(lines[17].command).message, "hello there");
}

TEST(Script, KeysAndPadControlsByTheirNamesInAnyCase) {
    auto r =
        parseScript("key down \"left shift\"\nkey up f\npad button down LeftShoulder\npad axis righty -1\n");
    ASSERT_TRUE(r) << r.error();
    const auto& lines = r->lines;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(std::get<KeyCmd>(lines[0].command).key, zen::Key::LeftShift);
    EXPECT_TRUE(std::get<KeyCmd>(lines[0].command).down);
    EXPECT_EQ(std::get<KeyCmd>(lines[1].command).key, zen::Key::F);
    EXPECT_FALSE(std::get<KeyCmd>(lines[1].command).down);
    EXPECT_EQ(std::get<PadButtonCmd>(lines[2].command).button, zen::PadButton::LeftShoulder);
    EXPECT_EQ(std::get<PadAxisCmd>(lines[3].command).axis, zen::PadAxis::RightY);
    EXPECT_FLOAT_EQ(std::get<PadAxisCmd>(lines[3].command).value, -1.0f);
}

TEST(Script, BadLinesNameTheLine) {
    struct Case {
        std::string text;
        int line;
        const char* fragment;
    };
    const Case cases[] = {
        {"wait 1\nseed 3\n", 2, "before the first frame"},
        // The bytes the command really has, escaped: a byte-order mark, a NUL.
        {"\xEF\xBB\xBFseed 1\n", 1, "unknown command: \\xef\\xbb\\xbfseed"},
        {std::string("wait 1\nfra\0mes 1\n", 17), 2, "unknown command: fra\\x00mes"},
        // Beyond a float: converting would be undefined.
        {"tap 1e39 1e39\n", 1, "tap X Y: 1e39 is out of range (X and Y from -3.4e38 to 3.4e38)"},
        {"move 1 -1e39 3e38\n", 1, "-1e39 is out of range"},
        {"down 1 5 -3.5e38\n", 1, "-3.5e38 is out of range"},
        {"wait 1e-400\n", 1, "wait 1e-400: too close to 0 or too large"},
        {"wait 1e400\n", 1, "too close to 0 or too large"},
        {"frames 1\nset int a 1\n", 2, "before the first frame"},
        {"\n\njump 1\n", 3, "unknown command"},
        {"set int a 99999999999\n", 1, "32-bit"},
        {"set float a 1\n", 1, "setting type"},
        {"set bool a maybe\n", 1, "bool"},
        {"wait -1\n", 1, "wait -1: SECONDS must not be negative"},
        {"wait soon\n", 1, "usage: wait SECONDS"},
        {"wait 3333334\n", 1, "at most 100000000 frames"},
        {"frames 2147483647\n", 1, "from 0 to 100000000"},
        {"frames -1\n", 1, "from 0 to 100000000"},
        {"seed 99999999999999999999999\n", 1, "to 9223372036854775807"},
        {"down 1 2\n", 1, "usage"},
        {"tap x 2\n", 1, "usage"},
        {"answer loud 1 x\n", 1, "answer kind"},
        {"back now\n", 1, "no arguments"},
        {"reply \"open\n", 1, "quote"},
        {"key press F\n", 1, "usage"},
        {"key down Shift\n", 1, "unknown key"},
        {"pad button down z\n", 1, "unknown pad button"},
        {"pad axis lefty 1.5\n", 1, "between -1 and 1"},
        {"pad axis leftz 0\n", 1, "unknown pad axis"},
        {"pad stick 0\n", 1, "usage"},
    };
    for (const auto& c : cases) {
        auto r = parseScript(c.text);
        ASSERT_FALSE(r) << c.text;
        const std::string& e = r.error();
        EXPECT_EQ(e.substr(0, e.find(": ")), std::to_string(c.line)) << c.text << " -> " << e;
        EXPECT_NE(e.find(c.fragment), std::string::npos) << c.text << " -> " << e;
    }
}

}  // namespace
