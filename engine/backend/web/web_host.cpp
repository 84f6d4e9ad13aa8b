#include "engine/backend/web/web_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/backend/web/web_audio_player.h"
#include "engine/backend/web/webgl_renderer.h"
#include "engine/base/log.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/host_services.h"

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

// A display refreshes more often than the game's frame rate: a callback
// that comes this much before the next frame is due still waits for the
// next one, so that a 60 Hz display gives every second callback a frame.
constexpr double kEarlyMs = 4.0;

class WebHost {
public:
    WebHost(Application& app, const WebHostOptions& options) : app_(app), options_(options) {}
    ~WebHost() {
        if (scene_) scene_->detach();
    }
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    bool start(std::string* error);
    void backKey() { Director::instance().touchDispatcher().backKeyPressed(); }

private:
    static EM_BOOL onFrame(double time, void* self) { return static_cast<WebHost*>(self)->frame(time); }
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
        return static_cast<WebHost*>(self)->touch(type, *e);
    }
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
        return static_cast<WebHost*>(self)->mouse(type, *e);
    }
    static EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void* self) {
        return static_cast<WebHost*>(self)->key(*e);
    }
    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        static_cast<WebHost*>(self)->visibility(e->hidden != 0);
        return EM_FALSE;
    }
    static EM_BOOL onContextLost(int, const void*, void*) {
        zen_web_message_box("Zintrel", "The graphics context was lost. Reload the page to go on playing.");
        return EM_TRUE;
    }

    bool frame(double time);
    bool touch(int type, const EmscriptenTouchEvent& e);
    bool mouse(int type, const EmscriptenMouseEvent& e);
    bool key(const EmscriptenKeyboardEvent& e);
    void visibility(bool hidden);
    void fitCanvas();
    Vec2 toDesign(double x, double y) const;

    Application& app_;
    WebHostOptions options_;
    WebAudioPlayer audio_;
    std::unique_ptr<HostInstallation> installed_;
    std::unique_ptr<WebGlRenderer> renderer_;
    std::unique_ptr<SceneRenderer> scene_;
    double cssWidth_ = 800, cssHeight_ = 480;
    double lastFrame_ = -1;  // ms; −1: the next callback runs a frame at once
    bool hidden_ = false;
    bool firstFrameDrawn_ = false;
    // Browser touch identifier → the engine's id; the mouse has an id of its own.
    std::unordered_map<long, int> touches_;
    int nextTouchId_ = 1;
    int mouseTouch_ = 0;  // 0: the button is up
};

bool WebHost::start(std::string* error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // the page never shows through the game
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(options_.canvas, &attributes);
    if (context <= 0) {
        if (error) *error = "WebGL is not available";
        return false;
    }
    emscripten_webgl_make_context_current(context);
    // Draw lists index with 32 bits.
    if (!emscripten_webgl_enable_extension(context, "OES_element_index_uint")) {
        if (error) *error = "WebGL lacks 32-bit element indices (OES_element_index_uint)";
        return false;
    }

    HostServices services;
    services.audio = &audio_;
    services.messageBox = [](std::string_view title, std::string_view text) {
        zen_web_message_box(std::string(title).c_str(), std::string(text).c_str());
    };
    services.log = [](std::string_view line) { zen_web_log(std::string(line).c_str()); };
    if (options_.endOfFrame) services.endOfFrame = options_.endOfFrame;
    installed_ = std::make_unique<HostInstallation>(std::move(services));

    Director& director = Director::instance();
    if (!app_.applicationDidFinishLaunching()) {
        if (error) *error = "the game did not start";
        return false;
    }
    const Size design = director.designSize();
    renderer_ = WebGlRenderer::create(static_cast<int>(design.width), static_cast<int>(design.height), error);
    if (!renderer_) return false;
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
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_FALSE, onContextLost);
    fitCanvas();
    emscripten_request_animation_frame_loop(onFrame, this);
    return true;
}

void WebHost::fitCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(options_.canvas, &w, &h);
    if (w <= 0 || h <= 0) return;
    cssWidth_ = w;
    cssHeight_ = h;
    // Device pixels: sharp on high-density screens.
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    const int pw = static_cast<int>(std::lround(w * ratio));
    const int ph = static_cast<int>(std::lround(h * ratio));
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(options_.canvas, &cw, &ch);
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
    if (hidden_ || !director.isAnimating()) {
        lastFrame_ = -1;
        return true;
    }
    const double interval = director.animationInterval() * 1000.0;
    if (lastFrame_ >= 0 && time - lastFrame_ < interval - kEarlyMs) return true;
    const double dt = lastFrame_ < 0 ? interval : time - lastFrame_;
    lastFrame_ = time;
    fitCanvas();
    director.stepFrame(static_cast<float>(std::min(dt / 1000.0, static_cast<double>(options_.maxFrameStep))));
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        zen_web_first_frame();
    }
    return true;
}

Vec2 WebHost::toDesign(double x, double y) const {
    const Size design = Director::instance().designSize();
    const double px = x / cssWidth_ * static_cast<double>(design.width);
    const double py =
        static_cast<double>(design.height) - y / cssHeight_ * static_cast<double>(design.height);
    return {static_cast<float>(px), static_cast<float>(py)};
}

bool WebHost::touch(int type, const EmscriptenTouchEvent& e) {
    TouchDispatcher& dispatcher = Director::instance().touchDispatcher();
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        if (!t.isChanged) continue;
        const Vec2 at = toDesign(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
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
    TouchDispatcher& dispatcher = Director::instance().touchDispatcher();
    // The window's listeners get page coordinates; the canvas fills the page.
    const Vec2 at = toDesign(static_cast<double>(e.clientX), static_cast<double>(e.clientY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (e.button != 0 || mouseTouch_ != 0) return EM_FALSE;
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

bool WebHost::key(const EmscriptenKeyboardEvent& e) {
    const std::string_view name(e.key);
    if ((name == "Escape" || name == "Backspace") && !e.repeat) {
        backKey();
        return EM_TRUE;
    }
    return EM_FALSE;
}

void WebHost::visibility(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        app_.applicationDidEnterBackground();
        audio_.suspend();
        if (options_.onHidden) options_.onHidden();
    } else {
        audio_.resume();
        app_.applicationWillEnterForeground();
        lastFrame_ = -1;  // the time away is not a frame's dt
    }
}

WebHost* g_host = nullptr;  // lives as long as the page

}  // namespace

bool startWebHost(Application& app, const WebHostOptions& options, std::string* error) {
    if (g_host) {
        if (error) *error = "the game is running already";
        return false;
    }
    auto host = std::make_unique<WebHost>(app, options);
    if (!host->start(error)) return false;
    g_host = host.release();
    return true;
}

void webHostBackKey() {
    if (g_host) g_host->backKey();
}

}  // namespace zen
