// The page's game: the web host with the in-page platform side, settings in
// the page's persistent folder (IndexedDB under the file system, mounted and
// loaded by the page before this starts).

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "autoplay/column_view.h"
#include "bridge/in_process_channel.h"
#include "bridge/platform_channel.h"
#include "engine/assets/file_utils.h"
#include "engine/backend/web/web_host.h"
#include "engine/backend/web/web_system.h"
#include "engine/scene/director.h"
#include "engine/scene/host_services.h"
#include "engine/scene/scene.h"
#include "engine/storage/settings_store.h"
#include "game/app/AppDelegate.h"
#include "game/app/ScreenTable.h"
#include "input/input_mapper.h"
#include "runner/command_line.h"
#include "runner/launch_extras.h"
#include "runner/replay_run.h"
#include "runner/trace.h"
#include "runner/tree_dump.h"
#include "web/page_arguments.h"
#include "web/web_platform.h"
#include "web/web_replays.h"

namespace {

// page.js: copies the folder to IndexedDB.
// clang-format off
EM_JS(void, zintrel_persist, (), {
    if (Module.zintrelPersist) Module.zintrelPersist();
});
// clang-format on
// clang-format off
EM_JS(void, zintrel_ended, (), {
    if (window.zintrelPage && window.zintrelPage.ended) window.zintrelPage.ended();
});
// clang-format on
// clang-format off
EM_JS(void, zintrel_notice, (const char* text), {
    if (window.zintrelPage && window.zintrelPage.notice) window.zintrelPage.notice(UTF8ToString(text));
});
// clang-format on

// Everything the running game needs, alive until the page closes.
struct Game {
    // First: the settings are opened before the host starts.
    zen::WebSystem system{AppDelegate::kDataFolderName};
    zen::HostInstallation os{system.services()};
    LaunchOptions launch;
    web::WebPlatform platformSide;
    bridge::InProcessChannel channel{platformSide};
    AppDelegate app;
    // Keys and controllers play as two thumbs and work the menus.
    std::unique_ptr<input::InputMapper> devices;
    std::unique_ptr<runner::LaunchExtras> extras;
    std::unique_ptr<replay::InGameReplays> replays;
    std::unique_ptr<replay::LaunchWithReplays> withReplays;
    std::unique_ptr<runner::ExtendedLaunch> launched;
    bool flushed = false;
};
Game* g_game = nullptr;

// Saves what the frame stored and, when the file changed, copies it to
// IndexedDB: a value the game confirmed survives a reload.
void endOfFrame() {
    const bool changed = zen::settings().hasPendingChanges() || g_game->flushed;
    g_game->flushed = false;
    zen::saveSettingsAtFrameEnd();
    if (changed) zintrel_persist();
}

}  // namespace

extern "C" {

// The game's command line as the page's argument list
// (web/page_arguments.h): --data-dir and what its address asks for. Returns
// 0 when the game runs.
EMSCRIPTEN_KEEPALIVE int zintrel_start_game(const char* bytes, const std::int32_t* lengths, int count) {
    if (g_game) return 0;
    auto parsed = parseCommandLine(web::pageArguments(bytes, lengths, count));
    if (const auto* exit = std::get_if<CommandLineExit>(&parsed)) {
        std::fputs(exit->text.c_str(), stderr);
        return exit->code == 0 ? 2 : exit->code;
    }
    g_game = new Game;
    g_game->launch = std::get<CommandLine>(parsed).launch;
    const LaunchOptions& launch = g_game->launch;
    zen::setResourceRoot(launch.resourceRoot);

    // A #replay= link: the round plays with a profile in memory, alone.
    std::optional<replay::Replay> linked;
    if (const std::string& path = std::get<CommandLine>(parsed).replayPath; !path.empty()) {
        if (zen::Result<replay::Replay> read = runner::readReplay(path)) {
            linked = std::move(*read);
            g_game->launch.startScreen.clear();
            g_game->launch.autoplay = false;
        } else {
            std::fprintf(stderr, "zintrel: %s\n", read.error().c_str());
            zintrel_notice("This replay link is damaged; the game starts as always.");
        }
    }
    g_game->replays =
        std::make_unique<replay::InGameReplays>(replay::Recorder::Browser, linked ? "" : launch.dataDir);
    g_game->replays->setOnKept([] { zintrel_persist(); });
    if (linked) g_game->replays->watchAtStart(std::move(*linked));

    if (!launch.dataDir.empty() && !linked) {
        // A damaged store was moved aside and the game starts from defaults;
        // the player is told, and the page goes on.
        if (!zen::settings().open(launch.dataDir + "/settings.json"))
            zintrel_notice(
                "Your saved progress could not be read and was set aside; the game starts afresh.");
        zen::settings().setObserver([](const zen::SettingEvent& e) {
            if (e.kind == zen::SettingEvent::Kind::Flush) g_game->flushed = true;
        });
    }
    bridge::setPlatformChannel(&g_game->channel);
    // ?seed= makes the game's draws repeat, as the runner's --seed does.
    AppDelegate::setSeedOverride(launch.seed);

    g_game->devices = std::make_unique<input::InputMapper>(launch.input);
    g_game->devices->install();
    g_game->extras = std::make_unique<runner::LaunchExtras>(launch, launch.seed, g_game->devices.get());
    g_game->withReplays = std::make_unique<replay::LaunchWithReplays>(g_game->app, *g_game->replays);
    g_game->launched = std::make_unique<runner::ExtendedLaunch>(*g_game->withReplays, *g_game->extras);
    zen::WebHostOptions options;
    options.endOfFrame = endOfFrame;
    options.devices = g_game->devices.get();
    web::attachReplays(*g_game->replays, options);
    options.onHidden = [] {
        zen::settings().flush();
        zintrel_persist();
    };
    options.onEnded = [] {
        g_game->replays->finish();
        g_game->extras->finish();
        zen::settings().flush();
        zintrel_persist();
        zintrel_ended();
    };
    if (const zen::Result<void> started = zen::startWebHost(*g_game->launched, options); !started) {
        std::fprintf(stderr, "zintrel: %s\n", started.error().c_str());
        return 1;
    }
    return 0;
}

// The page's history-back gesture.
EMSCRIPTEN_KEEPALIVE void zintrel_back_key() {
    zen::webHostBackKey();
}

// The page's prompt to turn the phone covers the game (1) or has gone (0).
EMSCRIPTEN_KEEPALIVE void zintrel_set_covered(int covered) {
    zen::webHostSetCovered(covered != 0);
}

// What the page's tests look at: the screen on show (its layer's class, as
// in the runner's trace), the frames run so far, and how many of them the
// canvas drew or left out as unchanged. The text lives until
// the next call.
EMSCRIPTEN_KEEPALIVE const char* zintrel_debug_state() {
    static std::string text;
    const zen::Director& director = zen::Director::instance();
    std::string screen;
    if (const zen::Scene* scene = director.runningScene()) screen = shownName(*scene);
    const zen::RendererStats drawn = zen::webHostRendererStats();
    text = runner::JsonLine()
               .field("screen", screen)
               .field("frame", static_cast<std::int64_t>(director.frameCount()))
               .field("framesPresented", static_cast<std::int64_t>(drawn.framesPresented))
               .field("framesSkipped", static_cast<std::int64_t>(drawn.framesSkipped))
               .str();
    return text.c_str();
}

// The running scene's node tree, as the runner's `dump` writes it.
EMSCRIPTEN_KEEPALIVE const char* zintrel_debug_tree() {
    static std::string text;
    zen::Scene* scene = zen::Director::instance().runningScene();
    text = runner::JsonLine::list(scene ? runner::dumpTree(*scene) : std::vector<runner::JsonLine>());
    return text.c_str();
}

// The play columns on show, left to right, as a player sees them
// (autoplay::seeColumns): a JSON list, empty when there are none. Each has
// `kind` ("tap" or "slide"), `id` (the same for a column as long as it
// lives), its box on screen (`x`, `y`, `width`, `height`, design points,
// origin bottom-left) and `targetShown`; a tap column the target's centre
// (`targetX`, `targetY`); a slider the knob's centre and size (`knobX`,
// `knobY`, `knobWidth`, `knobHeight`), the track's ends (`trackBottom`,
// `trackTop`) and `arrowUp`. The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* zintrel_debug_columns() {
    static std::string text;
    std::vector<runner::JsonLine> columns;
    if (const zen::Scene* scene = zen::Director::instance().runningScene()) {
        for (const autoplay::ColumnView& c : autoplay::seeColumns(*scene)) {
            runner::JsonLine line;
            const bool tap = c.kind == autoplay::ColumnView::Kind::Tap;
            line.field("kind", tap ? "tap" : "slide")
                .field("id", static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(c.layer)))
                .field("x", c.area.origin.x)
                .field("y", c.area.origin.y)
                .field("width", c.area.size.width)
                .field("height", c.area.size.height)
                .field("targetShown", c.targetShown);
            if (tap) {
                line.field("targetX", c.target.x).field("targetY", c.target.y);
            } else {
                line.field("knobX", c.knob.x)
                    .field("knobY", c.knob.y)
                    .field("knobWidth", c.knobSize.width)
                    .field("knobHeight", c.knobSize.height)
                    .field("trackBottom", c.trackBottom)
                    .field("trackTop", c.trackTop)
                    .field("arrowUp", c.arrowUp);
            }
            columns.push_back(std::move(line));
        }
    }
    text = runner::JsonLine::list(columns);
    return text.c_str();
}
}
