/*
 * Exercises the normal life of SettingsStore: typed values are set in memory, written as one JSON
 * file by flush, endFrame, a switch to another file or destruction, and read back by a later open.
 * Tests that care about the disk use a second store on the same path, since the first would answer
 * from memory. Others compare inode numbers to tell whether a write took place at all. The rest
 * cover the observer, merging on open, repair of invalid UTF-8, retry after a failed save and the
 * exact text of the file.
 */
#include "engine/storage/settings_store.h"

#include <sys/stat.h>

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/storage/settings_format.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

using zen::SettingEvent;
using zen::SettingsStore;
using zen::SettingType;
using zen::testing::readFile;
using zen::testing::TempDir;

// Every rename replaces the file, so a changed inode means a write happened.
ino_t inodeOf(const std::string& path) {
    // Zero stands for "no such file", which lets callers check for absence and for change with the
    // same function.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(SettingsStore, ValuesOfEveryKindSurviveAReopen) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    // Keys and strings that need escaping or are outside ASCII, the int32
    // limits, and an empty key.
    const std::string nul("a\0b", 3);
    {
        // The inner scope destroys the writer before the file is opened again.
        SettingsStore store;
        ASSERT_TRUE(store.open(path));
        store.setInt("hscore", 1200);
        store.setInt("min", INT32_MIN);
        store.setInt("max", INT32_MAX);
        store.setBool("islogin", true);
        store.setBool("sound", false);
        store.setString("Achievement", "0,3,5");
        store.setString("quote \"\\ /\n\t", "tab\there \"q\" \\ \x01");
        store.setString("\xF0\x9F\x98\x80 emoji", "\xE4\xB8\xAD\xE6\x96\x87 \xF4\x8F\xBF\xBF");
        // The length given above keeps the embedded NUL, so key and value are both three bytes;
        // handling them as C strings would cut them to "a".
        store.setString(nul, nul);
        store.setString("", "");
        store.flush();
    }
    SettingsStore reopened;
    zen::LogCapture log;
    ASSERT_TRUE(reopened.open(path));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(reopened.getInt("hscore"), 1200);
    EXPECT_EQ(reopened.getInt("min"), INT32_MIN);
    EXPECT_EQ(reopened.getInt("max"), INT32_MAX);
    EXPECT_TRUE(reopened.getBool("islogin"));
    // The fallback is the opposite of the stored value, so a lost entry would read as true and
    // fail.
    EXPECT_FALSE(reopened.getBool("sound", true));
    EXPECT_EQ(reopened.getString("Achievement"), "0,3,5");
    EXPECT_EQ(reopened.getString("quote \"\\ /\n\t"), "tab\there \"q\" \\ \x01");
    EXPECT_EQ(reopened.getString("\xF0\x9F\x98\x80 emoji"), "\xE4\xB8\xAD\xE6\x96\x87 \xF4\x8F\xBF\xBF");
    EXPECT_EQ(reopened.getString(nul), nul);
    // Reading this value would prove nothing, because a missing key could also give an empty
    // string; contains tells the two apart.
    EXPECT_TRUE(reopened.contains(""));
    // One entry for each set call above, so no two keys were merged and none was added.
    EXPECT_EQ(reopened.values().size(), 10u);
}

// Types are not converted into each other: true does not read as 1, the text "12" does not read as
// 12, and 7 does not read as true. Each fallback differs from what a conversion would give
// wherever that could hide a mistake. The store is never opened, so this also shows that it works
// without a file.
TEST(SettingsStore, AValueReadUnderAnotherTypeReadsAsTheFallback) {
    SettingsStore store;
    store.setInt("i", 7);
    store.setBool("b", true);
    store.setString("s", "12");
    EXPECT_EQ(store.getInt("b", -1), -1);
    EXPECT_EQ(store.getInt("s", -1), -1);
    EXPECT_FALSE(store.getBool("i", false));
    EXPECT_TRUE(store.getBool("s", true));
    EXPECT_EQ(store.getString("i", "fb"), "fb");
    EXPECT_EQ(store.getInt("missing", 42), 42);
    // Writing another type replaces the value and its type.
    store.setString("i", "now text");
    EXPECT_EQ(store.getInt("i", -1), -1);
    EXPECT_EQ(store.getString("i"), "now text");
}

TEST(SettingsStore, ChangesReachTheFileAtTheEndOfTheFrameAndOnlyThen) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    SettingsStore store;
    ASSERT_TRUE(store.open(path));
    // Opening a missing file must not count as a change, or every first start would create an
    // empty settings file.
    store.endFrame();
    EXPECT_EQ(inodeOf(path), 0u) << "nothing changed, so nothing may be written";

    // Two changes in one frame lead to one write, and the later value, 20, is the one that reaches
    // the file.
    store.setInt("hscore", 10);
    store.setInt("hscore", 20);
    EXPECT_EQ(inodeOf(path), 0u) << "writes are batched until the frame ends";
    store.endFrame();
    const ino_t first = inodeOf(path);
    ASSERT_NE(first, 0u);
    {
        SettingsStore other;
        ASSERT_TRUE(other.open(path));
        EXPECT_EQ(other.getInt("hscore"), 20);
    }

    store.endFrame();
    // Setting an equal value leaves nothing pending, so even an explicit flush has no reason to
    // write.
    store.setInt("hscore", 20);  // the value it already has
    store.flush();
    EXPECT_EQ(inodeOf(path), first) << "an unchanged value must not rewrite the file";

    store.setBool("sound", true);
    store.flush();
    // The new file exists beside the old one until the rename, so the two cannot share an inode
    // number.
    EXPECT_NE(inodeOf(path), first);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"settings.json"}) << "no temporary left";
}

// Observers follow the calls the game makes, not the disk activity: four sets and two flushes give
// six events, although one set changes nothing and the store has no file. The endFrame call adds
// none.
TEST(SettingsStore, ObserverHearsEveryWriteAndEveryFlush) {
    SettingsStore store;
    std::vector<SettingEvent> events;
    store.setObserver([&](const SettingEvent& e) { events.push_back(e); });
    store.setInt("hscore", 5);
    store.setInt("hscore", 5);  // unchanged, but still a write the game made
    store.setBool("sound", true);
    store.setString("Achievement", "1");
    store.flush();
    store.flush();
    store.endFrame();  // the frame loop's own write is not the game's flush

    // Has to stop the test on a mismatch, since the loop below runs over events and uses the same
    // index for the table.
    ASSERT_EQ(events.size(), 6u);
    using K = SettingEvent::Kind;
    const struct {
        K kind;
        const char* key;
        SettingType type;
        zen::SettingValue value;
    } expected[] = {
        {K::Write, "hscore", SettingType::Int, 5},
        {K::Write, "hscore", SettingType::Int, 5},
        {K::Write, "sound", SettingType::Bool, true},
        {K::Write, "Achievement", SettingType::String, std::string("1")},
        {K::Flush, "", SettingType::Int, 0},
        {K::Flush, "", SettingType::Int, 0},
    };
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].key, expected[i].key);
        // Type and value carry meaning only for writes; the ones in the flush rows just fill the
        // table and are not compared.
        if (expected[i].kind == K::Write) {
            EXPECT_EQ(events[i].type, expected[i].type);
            EXPECT_EQ(events[i].value, expected[i].value);
        }
    }
}

// Values set before any file is open take part in a merge: for a key on both sides memory wins, so
// 250 replaces the file's 100, and a key found only in the file, "sound", is taken from there.
TEST(SettingsStore, MemoryOnlyValuesAreKeptOverTheFileOnOpen) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    {
        SettingsStore earlier;
        ASSERT_TRUE(earlier.open(path));
        earlier.setInt("hscore", 100);
        earlier.setBool("sound", true);
        earlier.flush();
    }
    SettingsStore store;
    store.setInt("hscore", 250);
    store.flush();  // memory only: must not fail or create anything
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"settings.json"});

    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("hscore"), 250);
    EXPECT_TRUE(store.getBool("sound"));
    // The merged state differs from the file, so it must be marked for saving; otherwise the 250
    // would be lost unless something else changed.
    EXPECT_TRUE(store.hasPendingChanges());
    store.endFrame();

    SettingsStore check;
    ASSERT_TRUE(check.open(path));
    EXPECT_EQ(check.getInt("hscore"), 250);
}

// With a file already open, a second open first saves pending changes to the old file, without any
// flush, and then drops the old values. That differs from values set before the first open, which
// are carried over; here "x" must not leak into b.json.
TEST(SettingsStore, ReopeningOnAnotherFileSavesTheFirstAndLoadsTheSecond) {
    TempDir dir;
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.file("a.json")));
    store.setInt("x", 1);
    ASSERT_TRUE(store.open(dir.file("b.json")));
    EXPECT_FALSE(store.contains("x"));

    SettingsStore check;
    ASSERT_TRUE(check.open(dir.file("a.json")));
    EXPECT_EQ(check.getInt("x"), 1);
}

TEST(SettingsStore, ClearEmptiesTheFileAtTheEndOfTheFrame) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    SettingsStore store;
    ASSERT_TRUE(store.open(path));
    store.setInt("x", 1);
    store.endFrame();
    // Clearing counts as a change like any set, so the next frame end rewrites the file with no
    // values. If it did not, the old "x" would return on the next start.
    store.clear();
    EXPECT_FALSE(store.contains("x"));
    store.endFrame();
    SettingsStore check;
    ASSERT_TRUE(check.open(path));
    EXPECT_TRUE(check.values().empty());
}

TEST(SettingsStore, InvalidUtf8IsReplacedSoTheFileStaysReadable) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    zen::LogCapture log;
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(path));
        // The literal is split because B is a hex digit: written together, "\xFFB" would be read
        // as one escape.
        store.setString("name",
                        "A\xFF"
                        "B\xC0\xAF");
        // Each invalid byte becomes its own U+FFFD, so the three bytes here turn into three
        // replacement characters, and the two bytes \xC0\xAF above into two.
        store.setInt("bad\xED\xA0\x80key", 3);
        store.flush();
        // Memory holds the repaired text as well, so the running game and the next start see the
        // same string.
        EXPECT_EQ(store.getString("name"),
                  "A\xEF\xBF\xBD"
                  "B\xEF\xBF\xBD\xEF\xBF\xBD");
    }
    // One line for the bad value and one for the bad key; reopening below finds only valid text.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("value of \"name\" is not valid UTF-8"));
    SettingsStore check;
    ASSERT_TRUE(check.open(path));
    EXPECT_EQ(check.getString("name"),
              "A\xEF\xBF\xBD"
              "B\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(check.getInt("bad\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDkey"), 3);
}

// A lone surrogate escape has no UTF-8 form; copied into the next write as
// its raw three bytes it made the whole file unreadable on the start after.
TEST(SettingsStore, LoneSurrogateEscapesInTheFileSurviveTheNextWriteAndStart) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    zen::testing::writeFile(path, R"({"version":1,"values":{"hscore":900,"k":"\udc00"}})");
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_EQ(store.getString("k"), "\xEF\xBF\xBD");
        // Changing an unrelated key forces a write of the whole file, "k" included, which is the
        // step that has to produce readable output.
        store.setBool("music", true);
        store.flush();
    }
    SettingsStore second;
    zen::LogCapture log;
    ASSERT_TRUE(second.open(path));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(second.getInt("hscore"), 900);
    EXPECT_EQ(second.getString("k"), "\xEF\xBF\xBD");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"settings.json"});
}

// The parent folder does not exist, so opening succeeds as for a new file but every save fails
// until the folder is made. The store does not create the folder itself.
TEST(SettingsStore, AFailingWriteIsReportedOnceKeptPendingAndRetried) {
    TempDir dir;
    const std::string folder = dir.file("later");
    const std::string path = folder + "/settings.json";
    SettingsStore store;
    zen::LogCapture log;
    std::vector<std::string> shown;
    zen::setNoticeListener([&](std::string_view brief) { shown.emplace_back(brief); });
    ASSERT_TRUE(store.open(path));  // a missing file is an empty store
    store.setInt("hscore", 9);
    ::testing::internal::CaptureStderr();
    // Five frames mean repeated attempts with the same failure, yet only the first may be
    // reported; otherwise the log would gain a line per frame.
    for (int frame = 0; frame < 5; ++frame) store.endFrame();
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    zen::setNoticeListener({});
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("could not save \"" + path + "\""));
    EXPECT_EQ(stderrText, log.lines()[0] + "\n") << "the player hears of it once, on stderr too";
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(store.hasPendingChanges());
    // Separate from the pending flag: pending says that changes wait to be written, this says that
    // the last attempt did not work.
    EXPECT_TRUE(store.saveFailing());
    EXPECT_EQ(store.getInt("hscore"), 9);

    // Once the folder exists, the next frame end must succeed with no new set call, because the
    // change from before is still pending.
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    store.endFrame();
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_FALSE(store.saveFailing());
    SettingsStore check;
    ASSERT_TRUE(check.open(path));
    EXPECT_EQ(check.getInt("hscore"), 9);
}

// Neither flush nor endFrame is called, so the destructor is the only thing that can have written
// the value.
TEST(SettingsStore, DestructionSavesPendingChanges) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(path));
        store.setString("Achievement", "2");
    }
    SettingsStore check;
    ASSERT_TRUE(check.open(path));
    EXPECT_EQ(check.getString("Achievement"), "2");
}

// Pins the text byte for byte, including the two-space indent and the final newline. Keys come out
// sorted and not in the order given: "Achievement" is listed last here but written first, as
// capitals sort before lower-case letters. Numbers and booleans stand without quotes, which is how
// their types can be told from text when the file is loaded.
TEST(SettingsStore, TheFileIsTheDocumentedFormat) {
    zen::SettingValues values{{"hscore", 1200}, {"islogin", true}, {"Achievement", std::string("0,3")}};
    EXPECT_EQ(zen::serializeSettings(values),
              "{\n"
              "  \"version\": 1,\n"
              "  \"values\": {\n"
              "    \"Achievement\": \"0,3\",\n"
              "    \"hscore\": 1200,\n"
              "    \"islogin\": true\n"
              "  }\n"
              "}\n");
}

}  // namespace
