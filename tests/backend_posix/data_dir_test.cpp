#include "engine/backend/posix/data_dir.h"

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/engine/storage/temp_dir.h"

namespace {

using zen::testing::TempDir;

TEST(DataDir, XdgDataHomeCountsOnlyWhenSetNonEmptyAndAbsolute) {
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/zintrel"},
        {"/data/xdg/", "/home/p", "/data/xdg/zintrel"},
        {nullptr, "/home/p", "/home/p/.local/share/zintrel"},
        {"", "/home/p", "/home/p/.local/share/zintrel"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/zintrel"},
        {nullptr, "/home/p/", "/home/p/.local/share/zintrel"},
        {nullptr, "/", "/.local/share/zintrel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " | " + c.home);
        EXPECT_EQ(zen::dataDirFrom(c.xdg, c.home, "zintrel"), c.expected);
    }
}

TEST(DataDir, AnUnusableHomeFallsBackToAnAbsoluteFolder) {
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
        const std::string dir = zen::dataDirFrom(nullptr, home, "zintrel");
        EXPECT_TRUE(dir == "zintrel-data" || (dir.front() == '/' && dir.ends_with("/.local/share/zintrel")))
            << dir;
    }
}

TEST(DataDir, EnsureDirectoryCreatesParentsAndTheLastLevelPrivate) {
    TempDir tmp;
    const std::string target = tmp.file("a/b/zintrel/");
    const zen::Result<void> made = zen::ensureDirectory(target);
    ASSERT_TRUE(made) << made.error();
    struct stat st {};
    ASSERT_EQ(::stat(tmp.file("a/b/zintrel").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(zen::ensureDirectory(target)) << "an existing folder is fine";
}

TEST(DataDir, EnsureDirectoryReportsAFileInTheWay) {
    TempDir tmp;
    zen::testing::writeFile(tmp.file("file"), "x");
    const zen::Result<void> under = zen::ensureDirectory(tmp.file("file/zintrel"));
    EXPECT_FALSE(under);
    EXPECT_NE(under.error().find(tmp.file("file")), std::string::npos) << under.error();
    const zen::Result<void> over = zen::ensureDirectory(tmp.file("file"));
    EXPECT_FALSE(over);
    EXPECT_NE(over.error().find("in the way"), std::string::npos) << over.error();
    EXPECT_FALSE(zen::ensureDirectory(""));
}

}  // namespace
