#pragma once
// Runs the real `zintrel --headless` on small scripts, each test in a folder
// of its own.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zen::testing {

namespace fs = std::filesystem;

class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("ZINTREL_TEST_ROOT");
        dir = fs::path(root ? root : fs::temp_directory_path().string()) /
              ("runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    // Runs the script; returns the exit code and keeps stderr in `errors`.
    int run(const std::string& script, const std::string& extra = "",
            const std::string& trace = "trace.jsonl") {
        const fs::path scriptPath = dir / "test.script";
        std::ofstream(scriptPath) << script;
        const std::string cmd = shellPrefix + std::string(ZINTREL_EXE) + " --headless --script " +
                                scriptPath.string() + " --trace " + (dir / trace).string() + " " + extra +
                                " 2>" + (dir / "stderr.txt").string();
        const int status = std::system(cmd.c_str());
        errors = read(dir / "stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Runs the executable with exactly these arguments; keeps stderr and stdout.
    int exec(const std::string& args) {
        const std::string cmd = std::string(ZINTREL_EXE) + " " + args + " >" + (dir / "stdout.txt").string() +
                                " 2>" + (dir / "stderr.txt").string();
        const int status = std::system(cmd.c_str());
        errors = read(dir / "stderr.txt");
        output = read(dir / "stdout.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string trace(const std::string& name = "trace.jsonl") const { return read(dir / name); }

    fs::path dir;
    // Shell commands run before the executable in run() (`ulimit -f 64; `).
    std::string shellPrefix;
    std::string errors;
    std::string output;
};

// Without the trace's tree dumps, which a recording adds.
inline std::string withoutDumps(const std::string& trace) {
    std::istringstream in(trace);
    std::string line, out;
    while (std::getline(in, line))
        if (line.find(R"("kind":"tree")") == std::string::npos) out += line + "\n";
    return out;
}

inline std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace zen::testing
