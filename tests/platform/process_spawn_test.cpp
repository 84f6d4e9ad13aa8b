// Helper programs start without a shell: each argument arrives whole.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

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

TEST(ProcessSpawn, MissingProgramOrEmptyArgvFails) {
    EXPECT_FALSE(platform::spawnDetached({"zintrel-no-such-program"}));
    EXPECT_FALSE(platform::spawnDetached({}));
}

}  // namespace
