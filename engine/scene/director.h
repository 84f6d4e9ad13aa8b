#pragma once
// The frame loop's core: the running scene, the display settings and one
// frame at a time. Backends own the real loop and call `stepFrame(dt)`.
//
// One frame, in this order:
//   1. queued input: touch sets, then back-key presses (TouchDispatcher)
//   2. per-node updates, in order of scheduling, then timed callbacks
//   3. actions
//   4. main-thread tasks (FrameQueue)
//   5. the draw hook, with the running scene
//   6. end of frame: the pending scene switch, the autorelease pool drain,
//      the end-of-frame hooks in order of registration, then the host's own
//      end of frame (where the settings store writes; see host_services.h)
// Scene replacement is requested at once and takes effect in step 6; the new
// scene's updates and actions start in the next frame. docs/engine.md has the
// details.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/object.h"
#include "engine/scene/action_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/touch_dispatcher.h"

namespace zen {

enum class ResolutionPolicy {
    // The design rectangle is stretched over the window in x and y separately.
    ExactFit,
};

class Director {
public:
    using SceneListener = std::function<void(Scene* scene)>;
    using DrawHook = std::function<void(Scene& scene)>;
    using FrameHook = std::function<void()>;
    // Sees a frame's dt and the input it is about to deliver (a recorder).
    using FrameInputObserver = std::function<void(float dt, const TouchDispatcher& input)>;

    // Never destroyed, so nodes may outlive static destruction safely.
    static Director& instance();

    // --- Display ----------------------------------------------------------
    void setDesignResolution(float width, float height, ResolutionPolicy policy = ResolutionPolicy::ExactFit);
    Size designSize() const { return designSize_; }
    // What the game sees as the window: always the design size.
    Size winSize() const { return designSize_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }
    // Maps a window pixel (origin top-left, y down) to design points.
    Vec2 windowToDesign(Vec2 pixel, Size windowPixels) const;

    void setAnimationInterval(double seconds);
    double animationInterval() const { return animationInterval_; }
    void setDepthTest(bool on) { depthTest_ = on; }
    bool depthTest() const { return depthTest_; }

    // --- Scenes -----------------------------------------------------------
    // Runs the first scene at once. With a scene already running it behaves
    // like replaceScene.
    void runWithScene(Scene* scene);
    // Holds the scene now; it becomes the running one at the end of the
    // current (or next) frame. A later request in the same frame wins.
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return running_.get(); }
    Scene* pendingScene() const { return pending_.get(); }

    // --- Loop control -----------------------------------------------------
    // While stopped, stepFrame does nothing (input stays queued).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // A request to quit; backends leave their loop when they see it.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // One frame of dt seconds.
    void stepFrame(float dt);
    // Frames completed.
    std::uint64_t frameCount() const { return frameCount_; }
    bool isInFrame() const { return inFrame_; }

    // --- Hooks ------------------------------------------------------------
    // Called with the new running scene whenever one becomes running.
    void setSceneChangeListener(SceneListener listener) { sceneListener_ = std::move(listener); }
    // Called in the draw step when a scene is running.
    void setDrawHook(DrawHook hook) { drawHook_ = std::move(hook); }
    // Called at the very end of every frame. Returns an id for removal.
    int addEndOfFrameHook(FrameHook hook);
    void removeEndOfFrameHook(int id);
    // Called at the start of every frame, before its input is delivered.
    void setFrameInputObserver(FrameInputObserver observer) { inputObserver_ = std::move(observer); }
    // The host's step after those hooks; returns the previous one. It belongs
    // to the host, not the game, so reset() keeps it. HostInstallation sets it.
    FrameHook setHostFrameHook(FrameHook hook);

    // --- Overlay ----------------------------------------------------------
    // Drawn above the running scene but never part of it (focus marks, key
    // hints): it gets no touches, no updates, and no dump shows it. Null for
    // none.
    void setOverlay(Node* overlay) { overlay_ = Ref<Node>(overlay); }
    Node* overlay() const { return overlay_.get(); }

    // --- Subsystems -------------------------------------------------------
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    TouchDispatcher& touchDispatcher() { return touches_; }

    // Back to a fresh state, for tests: exits and drops the scenes, clears
    // every queue, hook (but the host's) and setting, drains the autorelease
    // pool, reseeds the engine's generator.
    void reset();

private:
    Director();
    void switchToPendingScene();

    Size designSize_{800.0f, 480.0f};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    double animationInterval_ = 1.0 / 60.0;
    bool depthTest_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool inFrame_ = false;
    std::uint64_t frameCount_ = 0;

    Ref<Scene> running_;
    Ref<Scene> pending_;
    Ref<Node> overlay_;

    SceneListener sceneListener_;
    DrawHook drawHook_;
    struct HookEntry {
        int id;
        FrameHook hook;
    };
    using HookList = std::vector<HookEntry>;
    // Replaced, never changed in place, when a hook comes or goes: a frame
    // runs the list it started with, whatever its hooks add or remove.
    std::shared_ptr<const HookList> frameHooks_ = std::make_shared<const HookList>();
    int nextHookId_ = 1;
    FrameHook hostFrameHook_;
    FrameInputObserver inputObserver_;

    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
};

}  // namespace zen
