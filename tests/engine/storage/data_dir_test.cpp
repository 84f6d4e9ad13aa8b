#include "engine/storage/data_dir.h"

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
        // A null pointer must not reach the std::string constructor, so an unset value is traced
        // as "(unset)".
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " | " + c.home);
        EXPECT_EQ(zen::dataDirFrom(c.xdg, c.home), c.expected);
    }
}

TEST(DataDir, AnUnusableHomeFallsBackToAnAbsoluteFolder) {
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
        const std::string dir = zen::dataDirFrom(nullptr, home);
        EXPECT_TRUE(dir == "zintrel-data" ||
                    (dir.front() == '/' && dir.ends_with("/.local/share/zintrel")))
            << dir;
    }
}

TEST(DataDir, EnsureDirectoryCreatesParentsAndTheLastLevelPrivate) {
    TempDir tmp;
    const std::string target = tmp.file("a/b/zintrel/");
    std::string error;
    ASSERT_TRUE(zen::ensureDirectory(target, &error)) << error;
    struct stat st {};
    ASSERT_EQ(::stat(tmp.file("a/b/zintrel").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(zen::ensureDirectory(target, &error)) << "an existing folder is fine";
}

TEST(DataDir, EnsureDirectoryReportsAFileInTheWay) {
    TempDir tmp;
    zen::testing::writeFile(tmp.file("file"), "x");
    std::string error;
    EXPECT_FALSE(zen::ensureDirectory(tmp.file("file/zintrel"), &error));
    EXPECT_NE(error.find(tmp.file("file")), std::string::npos) << error;
    EXPECT_FALSE(zen::ensureDirectory(tmp.file("file"), &error));
    EXPECT_NE(error.find("in the way"), std::string::npos) << error;
    EXPECT_FALSE(zen::ensureDirectory("", nullptr));
}

}  // namespace
