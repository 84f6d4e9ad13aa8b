#include "engine/backend/sdl/event_translator.h"

#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <optional>

#include "engine/backend/sdl/sdl_device_codes.h"

namespace zen {

// At least 1 in each direction, because windowToDesign divides by these.
void EventTranslator::setWindowSize(int width, int height) {
    windowWidth_ = static_cast<float>(std::max(width, 1));
    windowHeight_ = static_cast<float>(std::max(height, 1));
}

// With an 800x480 design in a 1600x960 window, (400, 240) becomes x = 400 * 800 / 1600 = 200 and y
// = 480 - 240 * 480 / 960 = 360.
Point EventTranslator::windowToDesign(float x, float y) const {
    const float dx = x * design_.width / windowWidth_;
    const float dy = design_.height - y * design_.height / windowHeight_;
    return {std::clamp(dx, 0.0f, design_.width), std::clamp(dy, 0.0f, design_.height)};
}

// SDL gives finger positions as fractions of the window, so its size plays no part: (0.25, 0.25)
// in an 800x480 design is (200, 360).
Point EventTranslator::fingerToDesign(float nx, float ny) const {
    return {std::clamp(nx, 0.0f, 1.0f) * design_.width, (1.0f - std::clamp(ny, 0.0f, 1.0f)) * design_.height};
}

// There is one mouse entry at most, so device and finger count only for touch screens. The pointer
// leads into active_ and holds only until that vector next changes.
EventTranslator::Active* EventTranslator::find(bool mouse, SDL_TouchID device, SDL_FingerID finger) {
    for (Active& a : active_)
        if (a.mouse == mouse && (mouse || (a.device == device && a.finger == finger))) return &a;
    return nullptr;
}

void EventTranslator::begin(bool mouse, SDL_TouchID device, SDL_FingerID finger, Point p,
                            std::vector<DesktopEvent>& out) {
    if (background_) return;
    // Ending the old touch first keeps began and ended events paired and frees its id, which the
    // search below may hand out again.
    if (Active* stale = find(mouse, device, finger)) end(stale, p, out);  // a lost release
    // With ids 0 and 2 in use the new touch gets 1.
    int id = 0;
    while (std::any_of(active_.begin(), active_.end(), [&](const Active& a) { return a.id == id; })) ++id;
    active_.push_back({mouse, device, finger, id, p});
    out.push_back({DesktopEvent::Kind::TouchBegan, id, p, mouse});
}

// A null entry is normal here: the mouse moves with no button held, or the touch was cancelled by
// going to the background. Points are compared after clamping, so a drag further out past an edge
// reports nothing until the clamped point changes.
void EventTranslator::move(Active* a, Point p, std::vector<DesktopEvent>& out) {
    if (!a || a->last == p) return;
    a->last = p;
    out.push_back({DesktopEvent::Kind::TouchMoved, a->id, p});
}

void EventTranslator::end(Active* a, Point p, std::vector<DesktopEvent>& out) {
    if (!a) return;
    // The event must be made before the erase, since a points into the vector being changed.
    out.push_back({DesktopEvent::Kind::TouchEnded, a->id, p});
    active_.erase(active_.begin() + (a - active_.data()));
}

// Any one flag is enough for the background, and all three must clear to leave it. Losing focus
// and then being minimised reports one EnterBackground; restoring the window without focus reports
// nothing yet.
void EventTranslator::updateBackground(std::vector<DesktopEvent>& out) {
    const bool background = !focused_ || minimized_ || osBackground_;
    if (background == background_) return;
    background_ = background;
    if (background) {
        // Cancels go out before EnterBackground, each at the last point reported. With the list
        // cleared, a release that arrives later finds no touch and is dropped.
        for (const Active& a : active_) out.push_back({DesktopEvent::Kind::TouchCancelled, a.id, a.last});
        active_.clear();
        out.push_back({DesktopEvent::Kind::EnterBackground});
    } else {
        out.push_back({DesktopEvent::Kind::EnterForeground});
    }
}

void EventTranslator::windowEvent(const SDL_WindowEvent& w, std::vector<DesktopEvent>& out) {
    switch (w.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A new size affects only later mouse points, so the background check is skipped.
            setWindowSize(w.data1, w.data2);
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back maximised, so this clears the flag as well.
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            break;
        default:
            return;
    }
    updateBackground(out);
}

void EventTranslator::translate(const SDL_Event& e, std::vector<DesktopEvent>& out) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            begin(true, 0, 0, windowToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                  out);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            move(find(true, 0, 0),
                 windowToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), out);
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            end(find(true, 0, 0),
                windowToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), out);
            return;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            begin(false, e.tfinger.touchId, e.tfinger.fingerId, fingerToDesign(e.tfinger.x, e.tfinger.y),
                  out);
            return;
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            move(find(false, e.tfinger.touchId, e.tfinger.fingerId), fingerToDesign(e.tfinger.x, e.tfinger.y),
                 out);
            return;
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            end(find(false, e.tfinger.touchId, e.tfinger.fingerId), fingerToDesign(e.tfinger.x, e.tfinger.y),
                out);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            const bool down = e.type == SDL_KEYDOWN;
            switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_ESCAPE:
                case SDL_SCANCODE_BACKSPACE:
                case SDL_SCANCODE_AC_BACK:
                    if (down) out.push_back({DesktopEvent::Kind::BackKey});
                    return;
                case SDL_SCANCODE_F11:
                    if (down) out.push_back({DesktopEvent::Kind::ToggleFullscreen});
                    return;
                default:
                    break;
            }
            const std::optional<Key> key = keyFromScancode(e.key.keysym.scancode);
            if (!key) return;
            DesktopEvent k{DesktopEvent::Kind::Key};
            k.key = *key;
            k.down = down;
            out.push_back(k);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const std::optional<PadButton> button =
                padButtonFromSdl(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            if (!button) return;
            DesktopEvent b{DesktopEvent::Kind::PadButton};
            b.button = *button;
            b.down = e.type == SDL_CONTROLLERBUTTONDOWN;
            out.push_back(b);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const std::optional<PadAxis> axis =
                padAxisFromSdl(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
            if (!axis) return;
            DesktopEvent a{DesktopEvent::Kind::PadAxis};
            a.axis = *axis;
            // -32768…32767: both ends reach exactly 1.
            a.value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            out.push_back(a);
            return;
        }
        case SDL_WINDOWEVENT:
            windowEvent(e.window, out);
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            osBackground_ = true;
            updateBackground(out);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            osBackground_ = false;
            updateBackground(out);
            return;
        case SDL_QUIT:
            out.push_back({DesktopEvent::Kind::Quit});
            return;
        default:
            return;
    }
}

}  // namespace zen
