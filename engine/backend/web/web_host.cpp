#include "engine/backend/web/web_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/backend/web/web_audio_player.h"
#include "engine/backend/web/webgl_renderer.h"
#include "engine/base/log.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/device_input.h"
#include "engine/scene/director.h"
#include "engine/scene/frame_step.h"
#include "engine/scene/host_services.h"
#include "engine/scene/scene.h"

namespace zen {
namespace {

// The page shows it (page.js); without the page, the browser's own dialog.
// clang-format off
EM_JS(void, zen_web_message_box, (const char* title, const char* text), {
    const t = UTF8ToString(title);
    const m = UTF8ToString(text);
    if (window.zintrelPage && window.zintrelPage.messageBox) window.zintrelPage.messageBox(t, m);
    else alert(t + "\n\n" + m);
});
// clang-format on

// clang-format off
EM_JS(void, zen_web_log, (const char* line), { console.log(UTF8ToString(line)); });
// clang-format on

// For the page's measurements: the first frame has been drawn.
// clang-format off
EM_JS(void, zen_web_first_frame, (), {
    if (window.performance && performance.mark) performance.mark("zintrel-first-frame");
});
// clang-format on

// Back from hidden, the game waits behind the page's pause notice (page.js)
// until the player presses something.
// clang-format off
EM_JS(void, zen_web_paused, (int shown), {
    if (window.zintrelPage && window.zintrelPage.paused) window.zintrelPage.paused(shown !== 0);
});
// clang-format on

// The engine's key from the browser's layout-independent KeyboardEvent.code
// (the key's place, as the desktop's scancodes); nothing for keys the game
// does not listen to here.
std::optional<Key> keyFromCode(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return code[5] == '0' ? Key::Digit0
                              : static_cast<Key>(static_cast<int>(Key::Digit1) + (code[5] - '1'));
    static constexpr std::pair<std::string_view, Key> kKeys[] = {
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"Enter", Key::Return},
        {"NumpadEnter", Key::KeypadEnter},
        {"Space", Key::Space},
        {"ShiftLeft", Key::LeftShift},
        {"ShiftRight", Key::RightShift},
        {"ControlLeft", Key::LeftCtrl},
        {"ControlRight", Key::RightCtrl},
        {"AltLeft", Key::LeftAlt},
        {"AltRight", Key::RightAlt},
        {"Tab", Key::Tab},
        {"Semicolon", Key::Semicolon},
        {"Comma", Key::Comma},
        {"Period", Key::Period},
        {"Slash", Key::Slash},
    };
    for (const auto& [browser, key] : kKeys)
        if (browser == code) return key;
    return std::nullopt;
}

// The browser's standard gamepad layout (buttons 6 and 7 are the triggers,
// read as axes).
// clang-format off
constexpr std::optional<PadButton> kPadButtons[] = {
    PadButton::A, PadButton::B, PadButton::X, PadButton::Y,
    PadButton::LeftShoulder, PadButton::RightShoulder, std::nullopt, std::nullopt,
    PadButton::Back, PadButton::Start, PadButton::LeftStick, PadButton::RightStick,
    PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft, PadButton::DpadRight,
    PadButton::Guide};
// clang-format on
constexpr PadAxis kPadAxes[] = {PadAxis::LeftX, PadAxis::LeftY, PadAxis::RightX, PadAxis::RightY};

// A display refreshes more often than the game's frame rate: a callback
// that comes this much before the next frame is due still waits for the
// next one, so that a 60 Hz display gives every second callback a frame.
constexpr double kEarlyMs = 4.0;

class WebHost {
public:
    WebHost(Application& app, const WebHostOptions& options) : app_(app), options_(options) {}
    ~WebHost() {
        // start() can fail before the scene renderer exists, and then there is nothing to detach.
        if (scene_) scene_->detach();
    }
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    Result<void> start();
    void backKey() {
        if (!inputHeld()) Director::instance().touchDispatcher().backKeyPressed();
    }
    void setCovered(bool covered) {
        covered_ = covered;
        goAway(pageHidden_ || covered_);
    }
    RendererStats rendererStats() const { return renderer_ ? renderer_->stats() : RendererStats{}; }

private:
    static EM_BOOL onFrame(double time, void* self) { return static_cast<WebHost*>(self)->frame(time); }
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
        return static_cast<WebHost*>(self)->touch(type, *e);
    }
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
        return static_cast<WebHost*>(self)->mouse(type, *e);
    }
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
        return static_cast<WebHost*>(self)->key(*e, type == EMSCRIPTEN_EVENT_KEYDOWN);
    }
    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        auto* host = static_cast<WebHost*>(self);
        host->pageHidden_ = e->hidden != 0;
        host->goAway(host->pageHidden_ || host->covered_);
        return EM_FALSE;
    }
    static EM_BOOL onContextLost(int, const void*, void*) {
        zen_web_message_box("Zintrel", "The graphics context was lost. Reload the page to go on playing.");
        return EM_TRUE;
    }

    bool frame(double time);
    bool touch(int type, const EmscriptenTouchEvent& e);
    bool mouse(int type, const EmscriptenMouseEvent& e);
    bool key(const EmscriptenKeyboardEvent& e, bool down);
    // Passes the controllers' changes on; while held it only notes them and
    // says whether a button went down.
    bool pollPads();
    void goAway(bool away);
    // A watched replay plays alone (WebHostOptions::inputHeld).
    bool inputHeld() const { return options_.inputHeld && options_.inputHeld(); }
    bool resumeOnPress();
    void fitCanvas();
    Vec2 toDesign(double x, double y) const;

    Application& app_;
    WebHostOptions options_;
    WebAudioPlayer audio_;
    std::unique_ptr<HostInstallation> installed_;
    std::unique_ptr<WebGlRenderer> renderer_;
    std::unique_ptr<SceneRenderer> scene_;
    double cssWidth_ = 800, cssHeight_ = 480;
    double lastFrame_ = -1;    // ms; −1: the next callback runs a frame at once
    bool hidden_ = false;      // in the background: the page hidden or the game covered
    bool pageHidden_ = false;  // the browser hides the page
    bool covered_ = false;     // the page covers the game (webHostSetCovered)
    // Back from the background, but still in its state until a press: a
    // round does not run on before the player is back.
    bool held_ = false;
    bool firstFrameDrawn_ = false;
    // Browser touch identifier → the engine's id; the mouse has an id of its own.
    std::unordered_map<long, int> touches_;
    int nextTouchId_ = 1;
    int mouseTouch_ = 0;                     // 0: the button is up
    double canvasLeft_ = 0, canvasTop_ = 0;  // the canvas's place in the page, CSS pixels
    // The controllers' last state, to pass on changes only.
    struct Pad {
        bool buttons[std::size(kPadButtons)] = {};
        float axes[std::size(kPadAxes) + 2] = {};  // and the two triggers
    };
    std::unordered_map<long, Pad> pads_;
};

// Every step that can report failure comes before the callbacks are registered. A failed start
// therefore leaves the browser without a pointer to this object, which startWebHost() then
// destroys.
Result<void> WebHost::start() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // the page never shows through the game
    // The renderer turns the depth test off and uses no stencil, so neither buffer is asked for.
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    // The renderer's shaders are written in the GLSL of WebGL 1.
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(options_.canvas, &attributes);
    // Emscripten returns zero or a negative result code when it cannot make a context.
    if (context <= 0) return fail("WebGL is not available");
    // GL calls go to the current context, so this has to precede the creation of the renderer.
    emscripten_webgl_make_context_current(context);
    // Draw lists index with 32 bits.
    if (!emscripten_webgl_enable_extension(context, "OES_element_index_uint"))
        return fail("WebGL lacks 32-bit element indices (OES_element_index_uint)");

    HostServices services;
    services.audio = &audio_;
    // A string_view need not end in a zero byte, but the JavaScript side reads C strings, hence
    // the copies here and in the log service.
    services.messageBox = [](std::string_view title, std::string_view text) {
        zen_web_message_box(std::string(title).c_str(), std::string(text).c_str());
    };
    services.log = [](std::string_view line) { zen_web_log(std::string(line).c_str()); };
    // Without a hook from the page, the default that HostServices carries stays in place.
    if (options_.endOfFrame) services.endOfFrame = options_.endOfFrame;
    installed_ = std::make_unique<HostInstallation>(std::move(services));

    Director& director = Director::instance();
    // The application launches with the services already installed. The design size is read after
    // the launch, so a size chosen during it is the one the renderer gets.
    if (!app_.applicationDidFinishLaunching()) return fail("the game did not start");
    const Size design = director.designSize();
    Result<std::unique_ptr<WebGlRenderer>> made =
        WebGlRenderer::create(static_cast<int>(design.width), static_cast<int>(design.height));
    if (!made) return fail(made.error());
    renderer_ = std::move(*made);
    scene_ = std::make_unique<SceneRenderer>(*renderer_);
    scene_->attach(director);

    const char* canvas = options_.canvas;
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, onMouse);
    // Moves and releases outside the canvas still belong to the finger.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_FALSE, onContextLost);
    // Needs renderer_, and gives it the real buffer size before the first frame.
    fitCanvas();
    emscripten_request_animation_frame_loop(onFrame, this);
    return {};
}

// Runs before every drawn frame, so a resized page or a changed pixel ratio is picked up without a
// resize listener.
void WebHost::fitCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(options_.canvas, &w, &h);
    // A canvas without a layout size keeps the previous measures, which also keeps toDesign() from
    // dividing by zero.
    if (w <= 0 || h <= 0) return;
    cssWidth_ = w;
    cssHeight_ = h;
    // Device pixels: sharp on high-density screens.
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    // A canvas of 640×360 CSS pixels at a ratio of 1.5 gets a buffer of 960×540. Ratios below 1,
    // as when the page is zoomed out, count as 1.
    const int pw = static_cast<int>(std::lround(w * ratio));
    const int ph = static_cast<int>(std::lround(h * ratio));
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(options_.canvas, &cw, &ch);
    // Setting a canvas size clears its picture even if the size is the same. Doing so without need
    // would blank the canvas whenever present() then leaves the frame out.
    if (cw != pw || ch != ph) emscripten_set_canvas_element_size(options_.canvas, pw, ph);
    renderer_->setDrawingBufferSize(pw, ph);
}

bool WebHost::frame(double time) {
    Director& director = Director::instance();
    if (director.hasEnded()) {
        scene_->detach();
        if (options_.onEnded) options_.onEnded();
        return false;
    }
    if (held_ && !hidden_ && pollPads()) resumeOnPress();
    if (hidden_ || held_ || !director.isAnimating()) {
        lastFrame_ = -1;
        return true;
    }
    const double interval = director.animationInterval() * 1000.0;
    if (lastFrame_ >= 0 && time - lastFrame_ < interval - kEarlyMs) return true;
    const double dt = lastFrame_ < 0 ? interval : time - lastFrame_;
    lastFrame_ = time;
    pollPads();
    fitCanvas();
    const float measured = steadyFrameStep(std::min(dt / 1000.0, static_cast<double>(options_.maxFrameStep)),
                                           director.animationInterval());
    director.stepFrame(options_.frameStep ? options_.frameStep(measured) : measured);
    renderer_->present();
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        zen_web_first_frame();
    }
    return true;
}

// Flips y, since CSS counts down from the top and the design space up from the bottom. With a
// canvas of 1600×960 CSS pixels and a design of 800×480, the point (400, 240) becomes (200, 360).
Vec2 WebHost::toDesign(double x, double y) const {
    const Size design = Director::instance().designSize();
    const double px = x / cssWidth_ * static_cast<double>(design.width);
    const double py =
        static_cast<double>(design.height) - y / cssHeight_ * static_cast<double>(design.height);
    return {static_cast<float>(px), static_cast<float>(py)};
}

bool WebHost::touch(int type, const EmscriptenTouchEvent& e) {
    if (inputHeld()) {
        // Nothing reaches a watched replay, but a press still wakes the page.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) resumeOnPress();
        return EM_TRUE;
    }
    TouchDispatcher& dispatcher = Director::instance().touchDispatcher();
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        if (!t.isChanged) continue;
        const Vec2 at = toDesign(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (resumeOnPress()) continue;  // nor do its moves and end reach the game
            if (options_.devices) options_.devices->pointerUsed(PointerKind::TouchScreen);
            const int id = nextTouchId_++;
            touches_[t.identifier] = id;
            dispatcher.touchBegan(id, at);
            continue;
        }
        const auto it = touches_.find(t.identifier);
        if (it == touches_.end()) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            dispatcher.touchMoved(it->second, at);
        } else {
            if (type == EMSCRIPTEN_EVENT_TOUCHEND)
                dispatcher.touchEnded(it->second, at);
            else
                dispatcher.touchCancelled(it->second, at);
            touches_.erase(it);
        }
    }
    // Handled: no scrolling, zooming or mouse events made up from the touch.
    return EM_TRUE;
}

bool WebHost::mouse(int type, const EmscriptenMouseEvent& e) {
    if (inputHeld()) {
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e.button == 0) resumeOnPress();
        return EM_TRUE;
    }
    TouchDispatcher& dispatcher = Director::instance().touchDispatcher();
    // The press comes from the canvas, with its place on it; the window's
    // moves and releases with page coordinates, taken from where the
    // canvas stood at the press (it sits inside the safe area).
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        canvasLeft_ = static_cast<double>(e.clientX - e.targetX);
        canvasTop_ = static_cast<double>(e.clientY - e.targetY);
    }
    const Vec2 at =
        toDesign(static_cast<double>(e.clientX) - canvasLeft_, static_cast<double>(e.clientY) - canvasTop_);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (e.button != 0 || mouseTouch_ != 0) return EM_FALSE;
        if (resumeOnPress()) return EM_TRUE;
        if (options_.devices) options_.devices->pointerUsed(PointerKind::Mouse);
        mouseTouch_ = nextTouchId_++;
        dispatcher.touchBegan(mouseTouch_, at);
        return EM_TRUE;
    }
    if (mouseTouch_ == 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        dispatcher.touchMoved(mouseTouch_, at);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e.button == 0) {
        dispatcher.touchEnded(mouseTouch_, at);
        mouseTouch_ = 0;
    }
    return EM_FALSE;
}

bool WebHost::key(const EmscriptenKeyboardEvent& e, bool down) {
    const std::string_view code(e.code);
    if (held_) {
        // Any key goes on; its release then finds nothing held. The
        // browser's own keys keep their meaning.
        if (down && !e.repeat) resumeOnPress();
        return code == "Escape" || code == "Backspace" || keyFromCode(code) ? EM_TRUE : EM_FALSE;
    }
    if (code == "Escape" || code == "Backspace") {
        if (down && !e.repeat) backKey();
        return EM_TRUE;
    }
    if (!options_.devices || e.repeat || inputHeld()) return EM_FALSE;
    const std::optional<Key> key = keyFromCode(code);
    if (!key) return EM_FALSE;
    options_.devices->keyChanged(*key, down);
    // The page must not scroll or press its own buttons with these.
    return EM_TRUE;
}

bool WebHost::pollPads() {
    bool pressed = false;
    if (!options_.devices || inputHeld() || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS)
        return pressed;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent state;
        if (emscripten_get_gamepad_status(i, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected)
            continue;
        if (std::string_view(state.mapping) != "standard") continue;  // unknown layouts mean nothing here
        Pad& pad = pads_[state.index];
        for (std::size_t b = 0; b < std::size(kPadButtons); ++b) {
            if (!kPadButtons[b] || static_cast<int>(b) >= state.numButtons) continue;
            const bool down = state.digitalButton[b] != 0;
            if (down != pad.buttons[b]) {
                pressed = pressed || down;
                if (!held_) options_.devices->padButtonChanged(*kPadButtons[b], down);
            }
            pad.buttons[b] = down;
        }
        for (std::size_t a = 0; a < std::size(kPadAxes) && static_cast<int>(a) < state.numAxes; ++a) {
            const auto value = static_cast<float>(state.axis[a]);
            if (value != pad.axes[a] && !held_) options_.devices->padAxisChanged(kPadAxes[a], value);
            pad.axes[a] = value;
        }
        // The triggers are analog buttons 6 and 7 in the standard layout.
        const PadAxis triggers[] = {PadAxis::LeftTrigger, PadAxis::RightTrigger};
        for (int t = 0; t < 2; ++t) {
            if (6 + t >= state.numButtons) continue;
            const auto value = static_cast<float>(state.analogButton[6 + t]);
            float& last = pad.axes[std::size(kPadAxes) + static_cast<std::size_t>(t)];
            if (value != last && !held_) options_.devices->padAxisChanged(triggers[t], value);
            last = value;
        }
    }
    return pressed;
}

// The page hidden and the game covered are one background state: the frame
// loop runs no frame and the music pauses until neither holds and the
// player has pressed something.
void WebHost::goAway(bool away) {
    if (away == hidden_) return;
    hidden_ = away;
    if (away) {
        if (options_.onHidden) options_.onHidden();
        if (held_) return;  // the game is in its background state already
        // Releases of what is held may never arrive.
        if (options_.devices) options_.devices->allReleased();
        app_.applicationDidEnterBackground();
        audio_.suspend();
        return;
    }
    // The standing frame, drawn again (what the page kept of the canvas
    // while hidden is not relied on), under the page's pause notice.
    held_ = true;
    renderer_->invalidate();
    fitCanvas();
    if (Scene* running = Director::instance().runningScene()) {
        scene_->render(*running);
        renderer_->present();
    }
    zen_web_paused(1);
}

// A press while held only brings the game back.
bool WebHost::resumeOnPress() {
    if (!held_) return false;
    held_ = false;
    zen_web_paused(0);
    audio_.resume();
    app_.applicationWillEnterForeground();
    lastFrame_ = -1;  // the time away is not a frame's dt
    return true;
}

WebHost* g_host = nullptr;  // lives as long as the page

}  // namespace

Result<void> startWebHost(Application& app, const WebHostOptions& options) {
    // A second host would listen to the same canvas and step the same director.
    if (g_host) return fail("the game is running already");
    auto host = std::make_unique<WebHost>(app, options);
    // On failure the unique_ptr destroys the host and g_host stays null, so a later call may try
    // again.
    if (Result<void> started = host->start(); !started) return started;
    // Ownership is given up on purpose: the browser's callbacks keep using the raw pointer after
    // this function returns.
    g_host = host.release();
    return {};
}

void webHostBackKey() {
    // Does nothing until startWebHost() has succeeded.
    if (g_host) g_host->backKey();
}

void webHostSetCovered(bool covered) {
    if (g_host) g_host->setCovered(covered);
}

RendererStats webHostRendererStats() {
    return g_host ? g_host->rendererStats() : RendererStats{};
}

}  // namespace zen
