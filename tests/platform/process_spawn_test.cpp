// Helper programs start without a shell: each argument arrives whole.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/base/frame_queue.h"
#include "platform/process_spawn.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

// Waits for the child's work; the bound only keeps a broken run from hanging.
bool appears(const std::string& path) {
    for (int i = 0; i < 500; ++i) {
        if (std::filesystem::exists(path)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(ProcessSpawn, ArgumentsAreNeverReadByAShell) {
    zen::testing::TempDir dir;
    const std::string tricky = dir.file("a b; touch pwned $(touch pwned2)");
    ASSERT_TRUE(platform::spawnDetached({"touch", tricky}));
    EXPECT_TRUE(appears(tricky));
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
}

// qemu-user runs the C library's vfork-style clone as a plain fork, so
// posix_spawn cannot hand a failed exec back to the parent there: a missing
// program looks started.
#ifdef ZINTREL_TESTS_UNDER_EMULATOR
constexpr bool kSeesFailedExec = false;
#else
constexpr bool kSeesFailedExec = true;
#endif

TEST(ProcessSpawn, MissingProgramOrEmptyArgvFails) {
    if (!kSeesFailedExec) GTEST_SKIP() << "under qemu-user a missing program looks started";
    EXPECT_FALSE(platform::spawnDetached({"zintrel-no-such-program"}));
    EXPECT_FALSE(platform::spawnDetached({}));
}

// The exit code of a watched child arrives on the frame queue; one still
// running when the watch ends is left alone.
TEST(ProcessSpawn, AWatchedChildsExitCodeArrivesOnAFrame) {
    zen::FrameQueue::instance().clear();
    int code = -1;
    ASSERT_TRUE(platform::spawnWatched(
        {"sh", "-c", "exit 3"}, [&code](int c) { code = c; }, 500));
    for (int i = 0; i < 500 && code < 0; ++i) {
        zen::FrameQueue::instance().runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(code, 3);

    bool heard = false;
    ASSERT_TRUE(platform::spawnWatched(
        {"sleep", "1"}, [&heard](int) { heard = true; }, 2));
    for (int i = 0; i < 3; ++i) zen::FrameQueue::instance().runPending();
    EXPECT_FALSE(heard);
    EXPECT_TRUE(zen::FrameQueue::instance().empty());
    if (kSeesFailedExec) {
        EXPECT_FALSE(platform::spawnWatched({"no-such-program-zintrel"}, [](int) {}));
    }
}

}  // namespace
