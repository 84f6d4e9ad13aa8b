#include "engine/scene/host_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/file_utils.h"
#include "engine/storage/settings_store.h"
#include "scene_fixture.h"
#include "tests/engine/storage/temp_dir.h"

namespace zen {
namespace {

using testing::SceneTest;

TEST_F(SceneTest, AHostInstallsItsServicesAndPutsTheOldOnesBack) {
    std::vector<std::string> outer;
    // An outer sink of the test's own, so that the restored state can be observed. The earlier
    // sink is kept and put back at the end, because this one refers to a local vector.
    const LogSink previousLog =
        setLogSink([&](std::string_view l) { outer.push_back("log " + std::string(l)); });
    // Declared outside the block: the services take its address, and its events are read after the
    // installation has gone.
    RecordingAudioPlayer player;
    std::vector<std::string> seen;
    {
        HostServices services;
        services.audio = &player;
        services.log = [&](std::string_view l) { seen.push_back("log " + std::string(l)); };
        // The handler receives the title first, while messageBox() is called with the text first,
        // so ("text", "title") arrives as "box title/text".
        services.messageBox = [&](std::string_view t, std::string_view m) {
            seen.push_back("box " + std::string(t) + "/" + std::string(m));
        };
        const HostInstallation installed(std::move(services));
        log("inside");
        messageBox("text", "title");
        audio().playEffect("a.mp3", false);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"log inside", "box title/text"}));
    ASSERT_EQ(player.events().size(), 1u);
    // After it: the test's own sink again, and the engine's default player.
    log("after");
    audio().playEffect("b.mp3", false);
    // Still one event: b.mp3 did not reach the host's player.
    EXPECT_EQ(player.events().size(), 1u);
    EXPECT_EQ(outer, (std::vector<std::string>{"log after"}));
    {
        // An empty field leaves what is installed in place.
        const HostInstallation installed(HostServices{});
        log("untouched");
    }
    EXPECT_EQ(outer, (std::vector<std::string>{"log after", "log untouched"}));
    setLogSink(previousLog);
}

// The operating system's part: the engine asks the installed services, and
// after the installation the ones from before (here the test program's) again.
TEST_F(SceneTest, TheSystemsServicesAreTheHostsWhileItIsInstalled) {
    struct OneFile final : AssetFiles {
        Result<std::vector<std::uint8_t>> read(const std::string& path, std::size_t) override {
            if (path != "/pack/a.txt") return fail("not found", ErrorKind::NotFound);
            return std::vector<std::uint8_t>{'h', 'i'};
        }
        bool exists(const std::string& path) override { return path == "/pack/a.txt"; }
        std::string absolute(const std::string& path) override { return "/pack/" + path; }
    } files;
    InlineWork work;
    AssetFiles* const outerFiles = &assetFiles();
    BackgroundWork* const outerWork = &backgroundWork();
    const std::string outerFont = findDefaultFontFile();
    const std::string outerRoot = resourceRoot();
    {
        HostServices services;
        services.endOfFrame = nullptr;
        services.files = &files;
        services.defaultFont = [] { return std::string("/fonts/own.ttf"); };
        services.work = &work;
        const HostInstallation installed(std::move(services));
        setResourceRoot("pack");
        EXPECT_EQ(resourceRoot(), "/pack/pack/") << "the host makes a relative root absolute";
        setResourceRoot("/pack");
        const Result<std::string> text = readTextFile("a.txt");
        ASSERT_TRUE(text) << text.error();
        EXPECT_EQ(*text, "hi");
        EXPECT_FALSE(resourceExists("b.txt"));
        EXPECT_EQ(readFile("b.txt").errorKind(), ErrorKind::NotFound);
        EXPECT_EQ(findDefaultFontFile(), "/fonts/own.ttf");
        EXPECT_EQ(&backgroundWork(), &work);
    }
    setResourceRoot(outerRoot);
    EXPECT_EQ(&assetFiles(), outerFiles);
    EXPECT_EQ(&backgroundWork(), outerWork);
    EXPECT_EQ(findDefaultFontFile(), outerFont);
}

// The host's callback was installed before the game's hook and still runs after it. The reset
// drops the game's hook but keeps the host's.
TEST_F(SceneTest, TheHostsEndOfFrameComesLastAndOutlivesAReset) {
    std::vector<std::string> journal;
    HostServices services;
    services.endOfFrame = [&] { journal.push_back("host"); };
    const HostInstallation installed(std::move(services));
    director().addEndOfFrameHook([&] { journal.push_back("game"); });
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"game", "host"}));
    director().reset();
    journal.clear();
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"host"}));
}

// A HostServices with no endOfFrame of its own makes the frame write pending settings; without an
// installation they stay pending.
TEST_F(SceneTest, ByDefaultAHostsFramesSaveTheSettings) {
    testing::TempDir dir;
    const std::string path = dir.file("settings.json");
    SettingsStore& store = settings();
    ASSERT_TRUE(store.open(path));
    store.setInt("hscore", 7);
    step();  // no host: nothing reaches the file
    EXPECT_TRUE(store.hasPendingChanges());
    {
        const HostInstallation installed(HostServices{});
        step();
        EXPECT_FALSE(store.hasPendingChanges());
        EXPECT_NE(testing::readFile(path).find("hscore"), std::string::npos);
    }
    // The installation ended with the block, so this change is not saved by the next frame.
    store.setInt("hscore", 8);
    step();
    EXPECT_TRUE(store.hasPendingChanges());
    // The process-wide store stays bound to the file: leave it clean.
    store.clear();
    // Installs a host once more so that the final step writes out the clear. The directory was
    // declared first and is therefore destroyed last, so it still exists for that write.
    const HostInstallation installed(HostServices{});
    step();
}

}  // namespace
}  // namespace zen
