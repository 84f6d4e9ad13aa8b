#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/posix/durable_file.h"
#include "engine/base/log.h"
#include "engine/storage/settings_format.h"
#include "engine/storage/settings_store.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

using zen::SettingsStore;
using zen::testing::readFile;
using zen::testing::TempDir;
using zen::testing::writeFile;

struct CorruptCase {
    const char* name;
    // A std::string rather than a C string, because one case holds a NUL byte in the middle.
    std::string contents;
    const char* reason;  // a fragment of the logged reason
};

std::vector<CorruptCase> corruptCases() {
    const std::string ok = R"({"version": 1, "values": {"hscore": 5}})";
    return {
        {"empty", "", "empty"},
        {"garbage", "\x89PNG\r\n\x1a\n binary junk", "Invalid value"},
        {"nul byte", std::string("{\"version\": 1, \"values\": {}}\0junk", 33), "NUL"},
        {"truncated", ok.substr(0, ok.size() - 1), "Missing a comma or '}'"},
        {"trailing data", ok + " {}", "must not be followed"},
        {"not an object", "[1, 2]", "expected an object"},
        {"deep nesting", std::string(200000, '['), "expected an object"},
        {"no version", R"({"values": {}})", "no \"version\""},
        {"no values", R"({"version": 1})", "no \"values\""},
        {"newer version", R"({"version": 2, "values": {}})", "unsupported version 2"},
        {"version as text", R"({"version": "1", "values": {}})", "\"version\" is a string"},
        {"unknown member", R"({"version": 1, "values": {}, "extra": 0})", "\"extra\""},
        {"values not object", R"({"version": 1, "values": []})", "\"values\" is an array"},
        {"fraction", R"({"version": 1, "values": {"hscore": 1.5}})", "not a 32-bit integer: 1.5"},
        {"exponent", R"({"version": 1, "values": {"h": 1e-2147483639}})", "not a 32-bit integer"},
        {"too big", R"({"version": 1, "values": {"h": 2147483648}})", "not a 32-bit integer"},
        {"null value", R"({"version": 1, "values": {"islogin": null}})", "\"islogin\" is null"},
        {"array value", R"({"version": 1, "values": {"a": [1]}})", "\"a\" is an array"},
        {"object value", R"({"version": 1, "values": {"a": {}}})", "\"a\" is an object"},
        {"repeated key", R"({"version": 1, "values": {"a": 1, "a": 2}})", "repeated key \"a\""},
        // Read piece by piece, this once gave "a" 0 and "hscore" -1.
        {"malformed number", R"({"version":1,"values":{"a":105e+-1,"hscore":7}})", "Miss exponent"},
        {"invalid utf-8", "{\"version\": 1, \"values\": {\"a\": \"\xC0\xAF\"}}", "Invalid encoding"},
        // The reason names the key without breaking the log line.
        {"awkward key", "{\"version\": 1, \"values\": {\"a\\nb" + std::string(100, 'k') + "\": null}}",
         "\"a\\x0abkkk"},
        {"surrogate", "{\"version\": 1, \"values\": {\"\xED\xA0\x80\": 1}}", "Invalid encoding"},
        // The last byte starts a four-byte sequence that the file cuts off.
        {"cut-off sequence", "{\"version\":1,\"values\":{\"hscore\":900,\"k\":\"\xF0", "Invalid encoding"},
    };
}

TEST(SettingsCorrupt, AnUnreadableFileIsMovedAsideReportedAndNeverOverwritten) {
    for (const CorruptCase& c : corruptCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("settings.json");
        const std::string aside = path + ".corrupt-1";
        writeFile(path, c.contents);

        zen::LogCapture log;
        SettingsStore store;
        EXPECT_FALSE(store.open(path));
        EXPECT_TRUE(store.values().empty()) << "starts from defaults";
        // One bad file gives one log line; the assertion also guards the index below.
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0];
        EXPECT_NE(line.find("\"" + path + "\""), std::string::npos) << line;
        EXPECT_NE(line.find("\"" + aside + "\""), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        // Keys are quoted in the reason, so a newline inside a key has to come out escaped, as
        // \x0a, for the report to stay on one line.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;

        // A failed open still leaves the store tied to the path, so this save creates a new file
        // there and must not touch the one set aside.
        store.setInt("hscore", 1);
        store.flush();
        EXPECT_EQ(readFile(aside), c.contents) << "the unreadable file is kept as it was";
        // A second store reads from disk, which proves the value was written and not merely
        // remembered.
        SettingsStore check;
        EXPECT_TRUE(check.open(path));
        EXPECT_EQ(check.getInt("hscore"), 1);
    }
}

// Numbers are tried upwards from 1: "-1" is taken, "-2" is free and gets the bad file, and "-3" is
// never reached. An existing aside file is not replaced, so earlier evidence survives.
TEST(SettingsCorrupt, AsideNamesTakeTheNextFreeNumber) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    writeFile(path + ".corrupt-1", "older");
    writeFile(path + ".corrupt-3", "gap is fine");
    writeFile(path, "bad one");
    zen::LogCapture log;
    SettingsStore store;
    EXPECT_FALSE(store.open(path));
    EXPECT_EQ(readFile(path + ".corrupt-1"), "older");
    EXPECT_EQ(readFile(path + ".corrupt-2"), "bad one");
    EXPECT_TRUE(log.contains(path + ".corrupt-2"));
}

// Adding ".corrupt-1" to 250 characters gives 260, above the usual limit of 255 bytes for a file
// name, while the file itself can still be created. With the rename impossible, saving would
// destroy the only copy, so the store has to give up persistence.
TEST(SettingsCorrupt, AFileThatCannotBeMovedAsideIsLeftAloneAndTheStoreStaysInMemory) {
    TempDir dir;
    // A name so long that no aside name fits in the file system's limit.
    const std::string path = dir.file(std::string(250, 's'));
    writeFile(path, "garbage");

    zen::LogCapture log;
    SettingsStore store;
    EXPECT_FALSE(store.open(path));
    EXPECT_FALSE(store.persistent());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("could not be moved aside"));
    EXPECT_TRUE(log.contains("\"" + path + "\""));

    store.setInt("hscore", 3);
    // Must do nothing to the disk, as the checks below confirm: the old bytes are intact and the
    // folder still has one entry.
    store.flush();
    EXPECT_EQ(store.getInt("hscore"), 3);
    EXPECT_EQ(readFile(path), "garbage");
    EXPECT_EQ(dir.entries().size(), 1u);
}

// A file the system will not let us open may hold good progress: it is never
// moved or replaced, and the player hears of it once.
TEST(SettingsCorrupt, AFileThatCannotBeOpenedIsLeftAloneAndTheStoreRunsInMemory) {
    struct Setup {
        const char* what;
        // Returns false when the condition could not be set up on this system, and the loop then
        // skips the case.
        bool (*make)(const std::string& path);
    };
    const Setup setups[] = {
        {"symlink loop",
         [](const std::string& path) { return ::symlink("settings.json", path.c_str()) == 0; }},
        // Root reads anything, so this one only counts for other users.
        {"no read permission",
         [](const std::string& path) {
             // Holds valid settings on purpose: the content is fine and only access is denied, so
             // replacing the file would lose a real score.
             writeFile(path, zen::serializeSettings({{"hscore", 900}}));
             return ::chmod(path.c_str(), 0) == 0 && ::geteuid() != 0;
         }},
    };
    for (const Setup& s : setups) {
        SCOPED_TRACE(s.what);
        TempDir dir;
        const std::string path = dir.file("settings.json");
        if (!s.make(path)) continue;
        // Taken after the setup, so the final comparison shows only what the store itself did to
        // the folder.
        const std::vector<std::string> before = dir.entries();

        zen::LogCapture log;
        std::vector<std::string> shown;
        // The listener is global and refers to a local vector, so it is cleared before the vector
        // goes out of scope.
        zen::setNoticeListener([&](std::string_view brief) { shown.emplace_back(brief); });
        ::testing::internal::CaptureStderr();
        SettingsStore store;
        EXPECT_FALSE(store.open(path));
        // Change, flush and frame end each offer a chance to write or to complain again; neither
        // may happen after the first report.
        store.setInt("hscore", 3);
        store.flush();
        store.endFrame();
        const std::string stderrText = ::testing::internal::GetCapturedStderr();
        zen::setNoticeListener({});

        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.getInt("hscore"), 3) << "the game runs on in memory";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("cannot read \"" + path + "\""), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("kept in memory only"), std::string::npos);
        // The player's copy on stderr is the log line itself plus a newline.
        EXPECT_EQ(stderrText, log.lines()[0] + "\n");
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_EQ(dir.entries(), before) << "nothing moved aside, nothing written";
    }
}

// A leftover temporary holds a save that never took effect, so the main file still counts. Opening
// therefore succeeds with 7, logs nothing and deletes the partial file, leaving a single entry.
TEST(SettingsCorrupt, ALeftoverTemporaryFileIsIgnoredAndRemoved) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    writeFile(path, zen::serializeSettings({{"hscore", 7}}));
    // What a crash between creating and renaming the temporary leaves behind.
    writeFile(zen::temporaryPathFor(path), "{\"version\": 1, \"val");

    zen::LogCapture log;
    SettingsStore store;
    EXPECT_TRUE(store.open(path));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store.getInt("hscore"), 7);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"settings.json"});
}

// A folder in the temporary file's place is no leftover of ours and would
// make every save fail: it is moved aside, contents and all.
TEST(SettingsCorrupt, AFolderWhereTheTemporaryFileGoesIsMovedAside) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    const std::string tmp = zen::temporaryPathFor(path);
    ASSERT_EQ(::mkdir(tmp.c_str(), 0700), 0);
    writeFile(tmp + "/kept", "x");

    zen::LogCapture log;
    SettingsStore store;
    EXPECT_TRUE(store.open(path));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("moved it to \"" + tmp + ".corrupt-1\""));
    store.setInt("hscore", 3);
    store.flush();
    EXPECT_FALSE(store.saveFailing());
    EXPECT_EQ(readFile(tmp + ".corrupt-1/kept"), "x");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"settings.json", "settings.json.tmp.corrupt-1"}));
}

// A settings file that is a symbolic link is read and written through it:
// the link stays, the file it leads to holds the progress.
TEST(SettingsCorrupt, ASymbolicLinkIsWrittenThroughAndKept) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    ASSERT_EQ(::mkdir(dir.file("elsewhere").c_str(), 0700), 0);
    writeFile(dir.file("elsewhere/progress.json"), zen::serializeSettings({{"hscore", 7}}));
    ASSERT_EQ(::symlink("elsewhere/progress.json", path.c_str()), 0);
    // A leftover beside the file the link leads to.
    writeFile(dir.file("elsewhere/progress.json.tmp"), "{");

    SettingsStore store;
    EXPECT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("hscore"), 7);
    store.setInt("hscore", 9);
    store.flush();
    EXPECT_FALSE(store.saveFailing());

    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readFile(dir.file("elsewhere/progress.json")), zen::serializeSettings({{"hscore", 9}}));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"elsewhere", "settings.json"}));
    SettingsStore check;
    EXPECT_TRUE(check.open(path));
    EXPECT_EQ(check.getInt("hscore"), 9);
    EXPECT_FALSE(zen::readWholeFile(dir.file("elsewhere/progress.json.tmp")).ok());
}

}  // namespace
