// Kills a process that is saving settings at random moments and checks that
// the file always holds one complete saved state.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/storage/settings_store.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

using zen::SettingsStore;
using zen::testing::TempDir;

// Long enough that one save takes several write calls and pages, so that a
// write in place would be caught half done; its length varies with n so a
// torn file cannot pass for a whole one.
std::string stampFor(std::int32_t n) {
    std::string s = "state-" + std::to_string(n) + "-";
    s.append(static_cast<std::size_t>(20000 + n % 997), static_cast<char>('a' + n % 26));
    return s;
}

// The child: continues from whatever the file holds and saves state after
// state until it is killed, telling the parent once the first one is saved.
// Never returns; never runs the parent's exit code.
[[noreturn]] void saveUntilKilled(const std::string& path, int readyFd) {
    SettingsStore store;
    if (!store.open(path)) _exit(3);
    std::int32_t n = store.getInt("counter");
    for (int i = 0; i < 1000000; ++i) {
        ++n;
        store.setInt("counter", n);
        store.setString("stamp", stampFor(n));
        store.setInt("twice", 2 * n);
        store.setBool("odd", n % 2 != 0);
        store.flush();
        if (i == 0) {
            const char byte = 1;
            if (::write(readyFd, &byte, 1) != 1) _exit(4);
            ::close(readyFd);
        }
    }
    _exit(0);
}

TEST(SettingsCrash, AKilledWriterLeavesOneCompleteState) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    std::mt19937 rng(0x5e77);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    constexpr int kRounds = 60;

    std::int32_t last = 0;
    int roundsWithTemporary = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        std::fflush(nullptr);  // the child must not repeat buffered output
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            saveUntilKilled(path, ready[1]);
        }
        ::close(ready[1]);
        // Every round saves at least once, so progress does not depend on the
        // machine's speed; the kill then lands among the following saves.
        char byte = 0;
        const ssize_t got = ::read(ready[0], &byte, 1);
        ::close(ready[0]);

        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(got == 1 && (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)))
            << "child failed on its own, status " << status;

        if (::access((path + ".tmp").c_str(), F_OK) == 0) ++roundsWithTemporary;
        zen::LogCapture log;
        SettingsStore check;
        ASSERT_TRUE(check.open(path)) << log.lines().front();
        EXPECT_TRUE(log.lines().empty());
        const std::int32_t n = check.getInt("counter", -1);
        ASSERT_GT(n, last) << "lost a saved state";
        ASSERT_EQ(check.values().size(), 4u);
        ASSERT_EQ(check.getString("stamp"), stampFor(n)) << "state " << n << " is mixed";
        ASSERT_EQ(check.getInt("twice", -1), 2 * n);
        ASSERT_EQ(check.getBool("odd", n % 2 == 0), n % 2 != 0);
        last = n;
    }
    for (const std::string& name : dir.entries()) EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name;
    std::printf("%d saved states, %d of %d kills left a temporary file\n", last, roundsWithTemporary,
                kRounds);
}

}  // namespace
