/*
 * Runs the asset generator again into an emptied folder and compares the result with the build's
 * own output. The command is read from a file with one argument per line, each quoted for the
 * shell, and --out is added at the end to name the new folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/tools/assetgen/test_support.h"

namespace {

std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and reopens it: it's becomes 'it'\''s'.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A second generation, into a fresh folder, must give the build's assets
// byte for byte.
TEST(AssetGenerator, IsDeterministic) {
    const char* root = std::getenv("ZINTREL_TEST_ROOT");
    const std::filesystem::path out = std::filesystem::path(root ? root : ".") / "assetgen-determinism";
    std::filesystem::remove_all(out);
    std::ifstream args(ZINTREL_ASSETGEN_COMMAND);
    std::string line, command;
    while (std::getline(args, line))
        if (!line.empty()) command += shellQuoted(line) + " ";
    command += "--out " + shellQuoted(out.string());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int compared = 0;
    for (const auto& e : assetgen_test::manifest()) {
        if (e.kind == assetgen::AssetKind::Frame) continue;
        const auto again = assetgen_test::readBytes((out / e.path).string());
        const auto built = assetgen_test::readBytes(assetgen_test::generatedRoot() + "/" + e.path);
        EXPECT_FALSE(again.empty()) << e.path;
        EXPECT_TRUE(again == built) << e.path << " differs between two generations";
        ++compared;
    }
    // Without a lower bound, a manifest that listed almost nothing would pass.
    EXPECT_GT(compared, 150);
    std::filesystem::remove_all(out);
}

}  // namespace
