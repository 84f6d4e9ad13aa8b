#include "engine/assets/file_utils.h"

#include <filesystem>
#include <string>

#include "tests/engine/assets/asset_fixture.h"

namespace zen {
namespace {

using test::AssetTest;

TEST(ResourcePaths, ResolveAgainstTheRoot) {
    setResourceRoot("/res");
    EXPECT_EQ(fullPathFor("fonts/a.fnt"), "/res/fonts/a.fnt");
    EXPECT_EQ(fullPathFor("/abs/b.png"), "/abs/b.png");
    setResourceRoot("/res/");
    EXPECT_EQ(fullPathFor("c.png"), "/res/c.png");
    // A relative root is the folder below the current one, and a resolved
    // path (what the caches keep) resolves to itself.
    const std::string here = std::filesystem::current_path().string();
    // The "." drops out and "fonts/.." cancels itself, which leaves "res" under the current
    // folder.
    setResourceRoot("res/./fonts/..");
    EXPECT_EQ(fullPathFor("c.png"), here + "/res/c.png");
    EXPECT_EQ(fullPathFor(fullPathFor("c.png")), here + "/res/c.png");
    setResourceRoot("");
    EXPECT_EQ(fullPathFor("c.png"), "c.png");
}

TEST(ResourcePaths, NameHelpers) {
    struct Case {
        const char* base;
        const char* name;
        const char* sibling;
    } cases[] = {
        {"sheet.plist", "sheet.png", "sheet.png"},
        {"ui/sheet.plist", "sheet.png", "ui/sheet.png"},
        {"ui/sheet.plist", "/abs/x.png", "/abs/x.png"},
        {"a/b/c.fnt", "p/c_0.png", "a/b/p/c_0.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(siblingPath(c.base, c.name), c.sibling) << c.base;
    EXPECT_EQ(replaceExtension("ui/sheet.plist", ".png"), "ui/sheet.png");
    // The dot belongs to the folder name, so the extension is appended instead of cutting the path
    // at "dir".
    EXPECT_EQ(replaceExtension("dir.v2/noext", ".png"), "dir.v2/noext.png");
    EXPECT_EQ(directoryOf("plain"), "");
}

TEST_F(AssetTest, ReadFileReportsWhyItFailed) {
    writeText("data.bin", std::string("ab\0c", 4));
    const Result<std::vector<std::uint8_t>> bytes = readFile("data.bin");
    ASSERT_TRUE(bytes) << bytes.error();
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{'a', 'b', 0, 'c'}));
    EXPECT_TRUE(readFile(path("data.bin")));  // absolute path

    const struct {
        const char* path;
        std::size_t maxBytes;
        const char* error;
        ErrorKind kind;
    } failures[] = {
        {"absent.bin", kMaxResourceFileBytes, "not found", ErrorKind::NotFound},
        {"data.bin", 3, "too large", ErrorKind::Other},
        {".", kMaxResourceFileBytes, "not found", ErrorKind::NotFound},  // a folder is not a file
    };
    for (const auto& f : failures) {
        const Result<std::string> read = readTextFile(f.path, f.maxBytes);
        EXPECT_FALSE(read) << f.path;
        EXPECT_EQ(read.error(), f.error) << f.path;
        EXPECT_EQ(read.errorKind(), f.kind) << f.path;
    }
}

}  // namespace
}  // namespace zen
