#include "exe/desktop_entry.h"

#include <cstdio>
#include <optional>

#include "bridge/in_process_channel.h"
#include "bridge/platform_channel.h"
#include "engine/assets/file_utils.h"
#include "engine/backend/sdl/desktop.h"
#include "engine/backend/sdl/startup_error.h"
#include "engine/base/frame_queue.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/settings_store.h"
#include "exe/desktop_replays.h"
#include "exe/desktop_views_wiring.h"
#include "game/app/AppDelegate.h"
#include "game/screens/Util_Dialog.h"
#include "input/input_mapper.h"
#include "platform/desktop_platform.h"
#include "runner/launch_extras.h"
#include "runner/replay_run.h"

namespace {

constexpr float kNoticeSeconds = 4.0f;
// The name of the menu entry and the icon (packaging/): the window's class
// ties the running game to its entry.
constexpr const char* kApplicationId = "org.zintrel.Zintrel";
// The icon theme lies beside the assets, in a build tree (build/resources,
// build/icons) as in an install (share/zintrel, share/icons).
constexpr const char* kIconBesideAssets = "/../icons/hicolor/128x128/apps/org.zintrel.Zintrel.png";

// A toast over whatever screen runs, as soon as one does and is not about to
// be replaced, and the toast's picture is loaded (a notice can come before
// the first screen, while the settings are opened, and the splash loads the
// sprite sheet only after its first frames).
void showWhenAScreenRuns(std::string text) {
    zen::postToFrameThread([text = std::move(text)]() mutable {
        const zen::Director& director = zen::Director::instance();
        if (director.runningScene() != nullptr && director.pendingScene() == nullptr &&
            Util_Dialog::canShowToast()) {
            Util_Dialog::showToast(text, kNoticeSeconds);
        } else {
            showWhenAScreenRuns(std::move(text));
        }
    });
}

}  // namespace

int runDesktopGame(const LaunchOptions& launch, const DesktopLaunch& window) {
    zen::setResourceRoot(launch.resourceRoot);
    // The log is the developer's; a player's terminal gets only failures and
    // notices (zen::notice writes those to stderr whatever the sink).
    // --verbose leaves the log on stderr.
    zen::LogSink previousLog;
    if (!launch.verbose) previousLog = zen::setLogSink([](std::string_view) {});
    // What the player must learn (progress that cannot be kept) is also shown
    // in the window, not only on stderr.
    zen::setNoticeListener([](std::string_view brief) { showWhenAScreenRuns(std::string(brief)); });

    // A round to watch plays with a profile in memory: the player's data
    // folder is not even opened.
    std::optional<replay::Replay> watched;
    if (!window.replay.empty()) {
        zen::Result<replay::Replay> read = runner::readReplay(window.replay);
        if (!read) {
            zen::reportStartupError(read.error());
            return 2;
        }
        watched = std::move(*read);
    }

    // The player's progress lives in the data folder; without one the game
    // still runs, but keeps nothing.
    zen::DataFolder& folder = zen::dataFolder();
    const std::string dataDir = launch.dataDir.empty() ? folder.defaultPath() : launch.dataDir;
    std::string keptIn;  // where the rounds are kept
    if (watched) {
        // Nothing of the player's is read or written.
    } else if (const zen::Result<void> made = folder.create(dataDir)) {
        zen::settings().open(dataDir + "/settings.json");
        keptIn = dataDir;
    } else {
        zen::notice("Your progress cannot be saved",
                    "zintrel: cannot use the data folder %s (%s); progress will not be saved",
                    dataDir.c_str(), made.error().c_str());
    }

    platform::DesktopPlatform platformSide({}, desktopGameViews());
    bridge::InProcessChannel channel(platformSide);
    bridge::ScopedPlatformChannel installed(&channel);

    zen::DesktopOptions options;
    options.window.width = window.width;
    options.window.height = window.height;
    options.window.fullscreen = window.fullscreen;
    options.window.appId = kApplicationId;
    options.window.iconFile = launch.resourceRoot + kIconBesideAssets;
    options.window.renderer =
        window.drawing == DesktopLaunch::Drawing::Software ? zen::RendererChoice::Software
        : window.drawing == DesktopLaunch::Drawing::Gpu    ? zen::RendererChoice::Gpu
                                                           : zen::RendererChoice::Automatic;
    options.mute = window.mute;
    options.afterDraw = window.afterDraw;

    // Keys and controllers play as two thumbs and work the menus.
    input::InputMapper devices(launch.input);
    devices.install();
    // Every round is recorded; the game-over screen offers to watch or keep it.
    DesktopReplays replays(devices, keptIn);
    if (watched) replays.watchAtStart(std::move(*watched));
    replays.attach(options);

    // --screen and --autoplay work in the window as they do headless (not
    // while a round is watched: it plays alone).
    LaunchOptions extrasWanted = launch;
    if (watched) {
        extrasWanted.startScreen.clear();
        extrasWanted.autoplay = false;
    }
    AppDelegate app;
    replay::LaunchWithReplays withReplays(app, replays.replays());
    runner::LaunchExtras extras(extrasWanted, launch.seed, &devices);
    runner::ExtendedLaunch launched(withReplays, extras);
    const zen::DesktopExit exit = zen::runDesktop(launched, options);
    replays.finish();
    extras.finish();
    devices.uninstall();
    zen::settings().flush();
    zen::setNoticeListener({});
    if (!launch.verbose) zen::setLogSink(std::move(previousLog));
    if (!exit.error.empty()) std::fprintf(stderr, "zintrel: %s\n", exit.error.c_str());
    if (const std::string& why = extras.recordingFailure(); !why.empty()) {
        std::fprintf(stderr, "%s: cannot write the recording (%s)\n", launch.autoplayRecord.c_str(),
                     why.c_str());
        return exit.code == 0 ? 1 : exit.code;
    }
    return exit.code;
}
