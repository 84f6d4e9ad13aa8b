#include "runner/command_line.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/scene/device_keys.h"
#include "runner/start_screen.h"

namespace {

constexpr const char* kVersion = "0.1.0";

// The window's size limits, in screen points.
constexpr int kMinWidth = 80, kMinHeight = 48, kMaxSide = 16384;

// A value as the messages quote it: control characters (a newline, a NUL
// the page passed on) written as escapes, so a message is one line.
std::string inQuotes(const std::string& text) {
    std::string quoted = "\"";
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\n') {
            quoted += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            constexpr char kHex[] = "0123456789abcdef";
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xf];
        } else {
            quoted += ch;
        }
    }
    return quoted + "\"";
}

// A whole number in decimal, all of `text` and nothing else: no sign but a
// minus, no blanks, no other base.
template <class T>
std::optional<T> decimal(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Each kind of option in one line. CLI11 is told the value's name for
// --help; our own checks word the errors (CLI11 prefixes the option).

// A file or folder: an empty name would quietly mean "none".
CLI::Option* path(CLI::App& app, const std::string& name, std::string& out, const char* typeName,
                  const std::string& help) {
    const std::string what = std::string_view(typeName) == "DIR" ? "folder" : "file";
    return app.add_option(name, out, help)
        ->type_name(typeName)
        ->check(CLI::Validator(
            [what](std::string& text) {
                return text.empty() ? "\"\" is not a " + what + " name" : std::string();
            },
            ""));
}

// A whole number from lo to hi.
template <class T, class Out>
CLI::Option* number(CLI::App& app, const std::string& name, Out& out, T lo, T hi, const std::string& help) {
    return app
        .add_option_function<std::string>(
            name,
            [name, &out, lo, hi](const std::string& text) {
                const std::optional<T> value = decimal<T>(text);
                if (!value || *value < lo || *value > hi)
                    throw CLI::ValidationError(name, inQuotes(text) + " is not a whole number from " +
                                                         std::to_string(lo) + " to " + std::to_string(hi));
                out = *value;
            },
            help)
        ->type_name("N");
}

// One of a few names.
CLI::Option* choice(CLI::App& app, const std::string& name, std::string& out, const char* typeName,
                    bool (*known)(std::string_view), const std::string& names, const std::string& help) {
    return app.add_option(name, out, help)
        ->type_name(typeName)
        ->check(CLI::Validator(
            [known, names](std::string& text) {
                return known(text) ? std::string() : inQuotes(text) + " is not one of " + names;
            },
            ""));
}

bool isBotInput(std::string_view name) {
    return name == "touch" || name == "keys" || name == "pad";
}

bool isDrawing(std::string_view name) {
    return name == "auto" || name == "software" || name == "gpu";
}

bool isBotStyle(std::string_view name) {
    return name == "steady" || name == "human";
}

// WIDTHxHEIGHT, each side a decimal number inside the window's limits.
void windowSize(const std::string& text, DesktopLaunch& window) {
    const auto x = text.find('x');
    const std::string_view all(text);
    const auto w = x == std::string::npos ? std::nullopt : decimal<int>(all.substr(0, x));
    const auto h = x == std::string::npos ? std::nullopt : decimal<int>(all.substr(x + 1));
    if (!w || !h || *w < kMinWidth || *w > kMaxSide || *h < kMinHeight || *h > kMaxSide)
        throw CLI::ValidationError(
            "--window", inQuotes(text) + " is not WIDTHxHEIGHT, WIDTH from " + std::to_string(kMinWidth) +
                            " to " + std::to_string(kMaxSide) + " and HEIGHT from " +
                            std::to_string(kMinHeight) + " to " + std::to_string(kMaxSide));
    window.width = *w;
    window.height = *h;
}

}  // namespace

std::variant<CommandLine, CommandLineExit> parseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    LaunchOptions& launch = c.launch;

    CLI::App app(
        "Plays the game in a window. Mouse = one finger, Escape or Backspace = back,\n"
        "F11 = full screen.\n"
        "\n"
        "Two thumbs on a keyboard or a game controller:\n"
        "  left column    F (also D, S, Left Shift); pad: left shoulder, left trigger,\n"
        "                 left stick\n"
        "  right column   J (also K, L, Right Shift); pad: right shoulder, right trigger,\n"
        "                 right stick\n"
        "  A key taps a target; held, it drags a slider's knob to the other end;\n"
        "  a stick moves the knob along its track.\n"
        "  menus          arrow keys or D-pad move the focus, Return/Space or A press,\n"
        "                 Escape/Backspace or B = back",
        "zintrel");
    // A repeated option counts with its last value.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_version_flag("--version", std::string("zintrel ") + kVersion);
    app.get_formatter()->column_width(30);

    // The window.
    app.add_option_function<std::string>(
           "--window", [&](const std::string& v) { windowSize(v, c.window); },
           "window size in pixels (default 800x480)")
        ->type_name("WxH");
    app.add_flag("--fullscreen", c.window.fullscreen, "start in full screen");
    app.add_flag("--mute", c.window.mute, "play no sound");
    std::string drawing;
    choice(app, "--renderer", drawing, "auto|software|gpu", isDrawing, "auto, software, gpu",
           "who draws the window: auto (default: the GPU,\nor the CPU where OpenGL runs on it anyway),\n"
           "software or gpu; wins over SDL_RENDER_DRIVER");
    path(app, "--data-dir", launch.dataDir, "DIR",
         "where the saved progress lives\n(default: $XDG_DATA_HOME/zintrel or ~/.local/share/zintrel)");

    // The headless runner.
    app.add_flag("--headless", c.headless, "run without window or sound, following --script");
    path(app, "--script", c.scriptPath, "FILE", "the headless script (see docs/runner.md)");
    path(app, "--trace", c.tracePath, "FILE", "write the headless trace (JSON lines) here");
    path(app, "--replay", c.replayPath, "FILE",
         "watch a recorded round (docs/replays.md);\nwith --headless, write its --trace");
    path(app, "--verify-replay", c.verifyPath, "FILE",
         "replay a recorded round headless and check\nits claimed score (exit 0 when it holds)");
    number(app, "--seed", launch.seed, std::numeric_limits<std::int64_t>::min(),
           std::numeric_limits<std::int64_t>::max(),
           "seed of the random generator (headless)\nand of the bot");

    // Both.
    path(app, "--resources", launch.resourceRoot, "DIR", "folder of the game's assets");
    choice(app, "--screen", launch.startScreen, "NAME", runner::isStartScreen, runner::startScreenNames(),
           "start at a screen instead of the splash:\n" + runner::startScreenNames());
    app.add_flag("--verbose", launch.verbose, "the game's log on stderr");
    app.add_flag("--autoplay", launch.autoplay, "a bot plays the round (docs/autoplay.md)");
    app.add_flag("--autoplay-misses", launch.autoplayMisses, "... and now and then overlooks a target");
    path(app, "--autoplay-record", launch.autoplayRecord, "FILE",
         "writes the bot's touches as a headless script");
    std::string botInput;
    choice(app, "--autoplay-input", botInput, "touch|keys|pad", isBotInput, "touch, keys, pad",
           "the bot plays by touch (default) or through\nthe key or pad controls");
    std::string botStyle;
    choice(app, "--autoplay-style", botStyle, "steady|human", isBotStyle, "steady, human",
           "steady (default) or with the timing of real\nthumbs on a touch screen (by touch only)");

    // The controls.
    std::string leftKey, rightKey;
    const CLI::Option* leftKeyOption =
        app.add_option("--left-key", leftKey, "main key of the left column (default F)")->type_name("NAME");
    const CLI::Option* rightKeyOption =
        app.add_option("--right-key", rightKey,
                       "main key of the right column (default J);\nSDL key names, e.g. A, G, \"Left Ctrl\"")
            ->type_name("NAME");

    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return CommandLineExit{0, app.help()};
    } catch (const CLI::CallForVersion& e) {
        return CommandLineExit{0, std::string(e.what()) + "\n"};
    } catch (const CLI::ParseError& e) {
        return CommandLineExit{2, std::string("zintrel: ") + e.what() + " (see --help)\n"};
    }

    if (drawing == "software") c.window.drawing = DesktopLaunch::Drawing::Software;
    if (drawing == "gpu") c.window.drawing = DesktopLaunch::Drawing::Gpu;
    if (!botInput.empty()) {
        launch.autoplay = true;
        launch.autoplayInput = botInput == "keys"  ? LaunchOptions::BotInput::Keys
                               : botInput == "pad" ? LaunchOptions::BotInput::Pad
                                                   : LaunchOptions::BotInput::Touch;
    }
    if (!botStyle.empty()) {
        launch.autoplay = true;
        launch.autoplayStyle =
            botStyle == "human" ? LaunchOptions::BotStyle::Human : LaunchOptions::BotStyle::Steady;
        if (launch.autoplayStyle == LaunchOptions::BotStyle::Human &&
            launch.autoplayInput != LaunchOptions::BotInput::Touch)
            return CommandLineExit{2,
                                   "zintrel: --autoplay-style human plays by touch; it cannot be combined "
                                   "with --autoplay-input " +
                                       botInput + " (see --help)\n"};
    }
    for (const CLI::Option* key : {leftKeyOption, rightKeyOption})
        if (key->count() > 0 && (key == leftKeyOption ? leftKey : rightKey).empty())
            return CommandLineExit{2,
                                   "zintrel: " + key->get_name() + ": \"\" is not a key name (see --help)\n"};
    if (!leftKey.empty() || !rightKey.empty()) {
        input::Bindings& keys = launch.input.bindings;
        std::string error;
        if (!keys.setMainKeys(
                leftKey.empty() ? zen::keyName(keys.left.front()) : std::string_view(leftKey),
                rightKey.empty() ? zen::keyName(keys.right.front()) : std::string_view(rightKey), &error))
            return CommandLineExit{2, "zintrel: " + error + " (see --help)\n"};
    }
    if (launch.autoplayMisses || !launch.autoplayRecord.empty()) launch.autoplay = true;
    if (!c.replayPath.empty() && !c.scriptPath.empty())
        return CommandLineExit{2, "zintrel: --replay plays a recorded round, not a --script (see --help)\n"};
    if (!c.headless && (!c.scriptPath.empty() || !c.tracePath.empty()))
        return CommandLineExit{2, std::string("zintrel: ") + (c.scriptPath.empty() ? "--trace" : "--script") +
                                      " needs --headless (see --help)\n"};
    if (c.headless && c.scriptPath.empty() && c.replayPath.empty())
        return CommandLineExit{2, "zintrel: --headless needs --script FILE (see --help)\n"};
    return c;
}
