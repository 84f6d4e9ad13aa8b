// End-to-end runs whose output or saved progress cannot be kept: each is a
// failed run (exit 1) that says why, and what the store says is in the trace.

#include <string>

#include "tests/runner/runner_fixture.h"

namespace {

using zen::testing::count;
using zen::testing::Runner;
using zen::testing::withoutDumps;
namespace fs = std::filesystem;

TEST_F(Runner, OutputThatCannotBeWrittenFailsTheRun) {
    struct Case {
        const char* what;
        std::string extra;
        std::string trace;
        std::string message;
    };
    const std::string bot = "--screen gameplay --seed 1 --autoplay-record ";
    const std::string missing = (dir / "missing" / "r.script").string();
    const std::string longName = (dir / std::string(100000, 'r')).string();
    const Case cases[] = {
        {"full trace", "", "/dev/full", "/dev/full: cannot write the trace file (No space left on device)"},
        {"recording into a missing folder", bot + missing, "trace.jsonl",
         missing + ": cannot write the recording (cannot create it: No such file or directory)"},
        {"full recording", bot + "/dev/full", "trace.jsonl",
         "/dev/full: cannot write the recording (write failed: No space left on device)"},
        {"recording name too long", bot + longName, "trace.jsonl", "(cannot create it: File name too long)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run("frames 3\n", c.extra, c.trace), 1);
        EXPECT_EQ(count(errors, c.message), 1u) << errors;
    }
}

// A file-size limit would end the process at the write that reaches it,
// without a word: the write fails instead, and is reported.
TEST_F(Runner, AFileSizeLimitIsAFailedWriteNotTheEndOfTheProcess) {
    shellPrefix = "ulimit -f 64; ";
    const std::string data = (dir / "data").string();
    EXPECT_EQ(run("set string pad " + std::string(200000, 'p') + "\nframes 3\n", "--data-dir " + data), 1)
        << errors;
    EXPECT_EQ(count(errors, "settings: could not save"), 1u) << errors;
    EXPECT_NE(errors.find("File too large"), std::string::npos) << errors;
    EXPECT_NE(errors.find("cannot write the trace file (File too large)"), std::string::npos) << errors;
}

TEST_F(Runner, ProgressThatCannotBeKeptIsSaidOnceAndFailsTheRun) {
    // A data folder so deep that the temporary file's path is one the system
    // refuses (settings.json itself still fits): every save fails, even as
    // root.
    fs::path data = dir / "data";
    constexpr std::size_t kDepth = 4080;  // + "/settings.json" < 4096 <= + "/settings.json.tmp"
    while (data.string().size() < kDepth)
        data /= std::string(std::min<std::size_t>(200, kDepth - data.string().size() - 1), 'd');
    fs::create_directories(data);
    EXPECT_EQ(run("set int hscore 5\nframes 6\n", "--data-dir " + data.string()), 1);
    EXPECT_EQ(count(errors, "settings: could not save"), 1u) << errors;
    EXPECT_NE(trace().find("settings: could not save"), std::string::npos);

    // A settings file that cannot be opened is left alone; the run's values
    // were never saved.
    data = dir / "loop";
    fs::create_directories(data);
    fs::create_symlink("settings.json", data / "settings.json");
    EXPECT_EQ(run("set int hscore 5\nframes 3\n", "--data-dir " + data.string()), 1) << errors;
    EXPECT_EQ(count(errors, "settings: cannot read"), 1u) << errors;
    EXPECT_NE(errors.find("kept in memory only"), std::string::npos) << errors;
    EXPECT_NE(trace().find("settings: cannot read"), std::string::npos) << trace();
    EXPECT_TRUE(fs::is_symlink(data / "settings.json"));
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
}

// A damaged file, or a folder where the temporary file goes, is moved aside;
// the run then saves as usual, and its trace says what was moved.
TEST_F(Runner, WhatIsMovedAsideIsInTheTraceAndTheRunSaves) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& data);
        const char* aside;
        const char* line;
    };
    const Case cases[] = {
        {"damaged file", [](const fs::path& data) { std::ofstream(data / "settings.json") << "garbage"; },
         "settings.json.corrupt-1", "is unreadable (Invalid value. at byte 0); moved it to"},
        {"folder in the way",
         [](const fs::path& data) { fs::create_directories(data / "settings.json.tmp" / "in-the-way"); },
         "settings.json.tmp.corrupt-1", "is a folder in the way of saving"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = dir / ("data" + std::to_string(&c - cases));
        fs::create_directories(data);
        c.make(data);
        EXPECT_EQ(run("set int hscore 5\nframes 2\n", "--data-dir " + data.string()), 0) << errors;
        EXPECT_EQ(count(trace(), c.line), 1u) << trace();
        EXPECT_TRUE(fs::exists(data / c.aside));
        EXPECT_NE(read(data / "settings.json").find("\"hscore\": 5"), std::string::npos);
    }
}

// `#` starts a comment in a script: recorded bare, the key would not replay.
TEST_F(Runner, ARecordedKeyWhoseNameIsScriptSyntaxReplays) {
    const std::string record = (dir / "bot.script").string();
    const std::string keys = "--screen gameplay --seed 4 --left-key '#'";
    ASSERT_EQ(run("wait 30\n", keys + " --autoplay-input keys --autoplay-record " + record), 0) << errors;
    const std::string played = trace();
    const std::string script = read(record);
    EXPECT_NE(script.find("key down \"#\"\n"), std::string::npos) << script;
    ASSERT_EQ(run(script, "--screen gameplay --left-key '#'", "replay.jsonl"), 0) << errors;
    EXPECT_EQ(withoutDumps(trace("replay.jsonl")), withoutDumps(played));
}

}  // namespace
