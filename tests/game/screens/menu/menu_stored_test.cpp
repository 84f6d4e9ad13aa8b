// What the menu changes outlives the run: the real game, run twice on one
// data folder, switches sound off and logs in on the first run, and the
// second run's menu opens silent, on the off image, with the friends panel
// and without the login button.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class StoredMenu : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("ZINTREL_TEST_ROOT");
        dir = fs::path(root ? root : fs::temp_directory_path().string()) / "menu-stored";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    // Runs the script on the menu with the shared data folder; the trace.
    std::string run(const std::string& script) {
        std::ofstream(dir / "test.script") << script;
        const std::string cmd = std::string(ZINTREL_EXE) + " --headless --screen main --data-dir " +
                                (dir / "data").string() + " --script " + (dir / "test.script").string() +
                                " --trace " + (dir / "trace.jsonl").string();
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream in(dir / "trace.jsonl");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

bool has(const std::string& trace, const std::string& fragment) {
    return trace.find(fragment) != std::string::npos;
}

TEST_F(StoredMenu, SoundSwitchAndLoginCarryOverToTheNextRun) {
    // The sound toggle, then the login button and the platform's answer.
    const std::string first =
        run("set int hscore 1234\nframes 2\ntap 68 56\nframes 3\ntap 400 454\nframes 8\n"
            "answer standard 1 ok\nframes 2\n");
    ASSERT_TRUE(has(first, R"("key":"sound","type":"bool","value":false)")) << first;
    ASSERT_TRUE(has(first, R"("key":"islogin","type":"bool","value":true)")) << first;

    const std::string second = run("frames 2\ndump\n");
    EXPECT_FALSE(has(second, R"("op":"playMusic")")) << second;
    EXPECT_TRUE(has(second, R"("visible":false,"x":68.16,"y":56.17,"frame":"SoundOn.png")")) << second;
    EXPECT_TRUE(has(second, R"("visible":true,"x":68.16,"y":56.17,"frame":"SoundOff.png")")) << second;
    EXPECT_TRUE(has(second, R"("visible":false,"x":400,"y":454,"frame":"button_login.png")")) << second;
    EXPECT_TRUE(has(second, R"("type":"MOR_FacebookLeaderboard","visible":true)")) << second;
    EXPECT_TRUE(has(second, R"("text":"1234")")) << second;
    EXPECT_TRUE(has(second, R"("text":"goal : 5000")")) << second;
}

}  // namespace
