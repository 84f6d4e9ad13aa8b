#include "engine/backend/sdl/desktop.h"

#include <SDL2/SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <vector>

#include "engine/assets/texture.h"
#include "engine/backend/sdl/event_translator.h"
#include "engine/backend/sdl/frame_pacer.h"
#include "engine/backend/sdl/gamepads.h"
#include "engine/backend/sdl/mixer_library.h"
#include "engine/backend/sdl/resume_hold.h"
#include "engine/backend/sdl/sdl_audio_player.h"
#include "engine/base/log.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/application.h"
#include "engine/scene/device_input.h"
#include "engine/scene/director.h"
#include "engine/scene/frame_step.h"
#include "engine/scene/host_services.h"

namespace zen {
namespace {

// The desktop's services: SDL audio and real message boxes (to the log
// when no box can be shown).
HostServices desktopServices(AudioPlayer& player, SDL_Window* window) {
    HostServices services;
    services.audio = &player;
    services.messageBox = [window](std::string_view title, std::string_view text) {
        const std::string t(title), m(text);
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(), window) != 0)
            log("%s: %s", t.c_str(), m.c_str());
    };
    return services;
}

bool fromThePointer(DesktopEvent::Kind kind) {
    using Kind = DesktopEvent::Kind;
    return kind == Kind::TouchBegan || kind == Kind::TouchMoved || kind == Kind::TouchEnded ||
           kind == Kind::TouchCancelled || kind == Kind::BackKey;
}

void deliver(const DesktopEvent& e, Application& app, DesktopWindow& window, FramePacer& pacer,
             DeviceInput* devices, ResumeHold& hold, bool& quit) {
    switch (hold.filter(e)) {
        case ResumeHold::Verdict::Pass:
            break;
        case ResumeHold::Verdict::Drop:
            return;
        case ResumeHold::Verdict::Resume:
            app.applicationWillEnterForeground();
            pacer.restart();  // the time away is not a frame's dt
            return;
    }
    TouchDispatcher& touches = Director::instance().touchDispatcher();
    switch (e.kind) {
        case DesktopEvent::Kind::TouchBegan:
            if (devices) devices->pointerUsed(e.mouse ? PointerKind::Mouse : PointerKind::TouchScreen);
            touches.touchBegan(e.touchId, e.point);
            break;
        case DesktopEvent::Kind::TouchMoved:
            touches.touchMoved(e.touchId, e.point);
            break;
        case DesktopEvent::Kind::TouchEnded:
            touches.touchEnded(e.touchId, e.point);
            break;
        case DesktopEvent::Kind::TouchCancelled:
            touches.touchCancelled(e.touchId, e.point);
            break;
        case DesktopEvent::Kind::BackKey:
            touches.backKeyPressed();
            break;
        case DesktopEvent::Kind::ToggleFullscreen:
            window.toggleFullscreen();
            break;
        case DesktopEvent::Kind::EnterBackground:
            if (devices) devices->allReleased();
            app.applicationDidEnterBackground();
            break;
        case DesktopEvent::Kind::EnterForeground:
            // The game stays in its background state until the player
            // presses something (resume_hold.h).
            hold.hold();
            break;
        case DesktopEvent::Kind::Quit:
            quit = true;
            break;
        // Without a mapping, keys and pads have nothing to do.
        case DesktopEvent::Kind::Key:
            if (devices) devices->keyChanged(e.key, e.down);
            break;
        case DesktopEvent::Kind::PadButton:
            if (devices) devices->padButtonChanged(e.button, e.down);
            break;
        case DesktopEvent::Kind::PadAxis:
            if (devices) devices->padAxisChanged(e.axis, e.value);
            break;
    }
}

// glibc raises its mmap threshold each time a large block is freed, after
// which blocks of that size (decoded images, the driver's buffers) come from
// the heap and stay resident as holes once freed. A fixed threshold keeps
// them mapped on their own and given back on free: ~1.7 MiB less at the peak
// of the splash and menu. Set after the first frame is shown, because the
// start allocates many large blocks once, and mapping each on its own slows
// the first present.
void keepLargeBlocksMapped() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

DesktopExit runWindow(Application& app, const DesktopOptions& options) {
    Result<std::unique_ptr<DesktopWindow>> opened = DesktopWindow::open(options.window);
    if (!opened) return {1, opened.error()};
    std::unique_ptr<DesktopWindow> window = std::move(*opened);

    // The window's renderer keeps every texture it draws; the game's copies
    // of image files are given back once uploaded (and read again should
    // anything need them).
    Texture::setReleasePixelsOnUpload(true);
    struct KeepPixelsAfter {
        ~KeepPixelsAfter() { Texture::setReleasePixelsOnUpload(false); }
    } keepPixelsAfter;

    SdlAudioOptions audioOptions;
    audioOptions.mute = options.mute;
    audioOptions.openOnFirstUse = true;
    SdlAudioPlayer player(audioOptions);
    const HostInstallation installed(desktopServices(player, window->sdlWindow()));

    Director& director = Director::instance();
    if (!app.applicationDidFinishLaunching()) return {};

    // The frame has the design size the game chose while launching.
    const Size design = director.designSize();
    if (const Result<SdlRenderer*> frame =
            window->createFrame(static_cast<int>(design.width), static_cast<int>(design.height));
        !frame)
        return {1, frame.error()};
    SceneRenderer scene(window->renderer());
    scene.setRendererKeepsFrame(true);
    scene.attach(director);

    Gamepads pads;
    if (options.devices) pads.start();
    EventTranslator translator(design);
    int w = 0, h = 0;
    window->size(w, h);
    translator.setWindowSize(w, h);
    FramePacer pacer(director.animationInterval(), options.maxFrameStep);
    std::vector<DesktopEvent> events;
    ResumeHold hold;
    bool quit = false;
    bool firstShown = false;
    // Shows the standing frame under the pause picture: drawn only, nothing
    // of the game moves.
    auto drawHeld = [&] {
        if (Scene* running = director.runningScene()) {
            scene.render(*running, hold.picture(design));
            window->renderer().present();
        }
    };

    while (!quit && !director.hasEnded()) {
        pads.update(FramePacer::Clock::now());
        SDL_Event e;
        bool polled = false;
        while (SDL_PollEvent(&e)) {
            polled = true;
            // A window uncovered or mapped again has lost its picture, and
            // an unchanged frame would not be drawn again.
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
                window->renderer().invalidate();
            pads.handle(e, events);
            translator.translate(e, events);
        }
        const bool held = options.pointerHeld && options.pointerHeld();
        for (const DesktopEvent& de : events) {
            if (!held || !fromThePointer(de.kind)) {
                deliver(de, app, *window, pacer, options.devices, hold, quit);
            } else if (de.kind == DesktopEvent::Kind::BackKey && options.heldBackKey) {
                options.heldBackKey();
            }
        }
        events.clear();
        // Touches map by the size the window has now, whatever way it got
        // there (fullscreen with or without a window manager, a resize that
        // sent no event).
        window->size(w, h);
        translator.setWindowSize(w, h);
        if (quit || director.hasEnded()) break;

        if (translator.inBackground() || hold.held() || !director.isAnimating()) {
            // Back in front but held: the picture, drawn again after any
            // event (a resize, an uncovered window).
            if (!translator.inBackground() && hold.held() && polled) drawHeld();
            // Nothing runs: wait for the event that brings the game back.
            SDL_WaitEventTimeout(nullptr, 100);
            pacer.restart();
            continue;
        }
        pacer.setInterval(director.animationInterval());
        const float measured =
            steadyFrameStep(pacer.frameStarted(FramePacer::Clock::now()), director.animationInterval());
        director.stepFrame(options.frameStep ? options.frameStep(measured) : measured);
        if (options.afterDraw) options.afterDraw(window->renderer());
        window->renderer().present();
        if (!firstShown) {
            firstShown = true;
            keepLargeBlocksMapped();
            // The first sound comes later; loading the mixer before the
            // first picture would only delay it.
            if (!options.mute) loadMixerInBackground();
        }
        FramePacer::waitUntil(pacer.deadline());
    }
    scene.detach();
    return {};
}

}  // namespace

DesktopExit runDesktop(Application& app, const DesktopOptions& options) {
    DesktopExit exit = runWindow(app, options);
    // Everything SDL made is gone by now; this also lets go of its D-Bus
    // connection and the rest of its global state.
    SDL_Quit();
    return exit;
}

}  // namespace zen
