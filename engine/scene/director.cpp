#include "engine/scene/director.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/base/autorelease_pool.h"
#include "engine/base/frame_queue.h"
#include "engine/base/log.h"
#include "engine/scene/engine_random.h"
#include "engine/scene/scene_changes.h"

namespace zen {

Director& Director::instance() {
    // Allocated once and never deleted, so it stays usable during static destruction.
    static Director* director = new Director();
    return *director;
}

Director::Director() = default;

void Director::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        log("setDesignResolution: %gx%g is not a size; keeping %gx%g", static_cast<double>(width),
            static_cast<double>(height), static_cast<double>(designSize_.width),
            static_cast<double>(designSize_.height));
        return;
    }
    designSize_ = {width, height};
    policy_ = policy;
}

// With an 800x480 design and a 1600x960 window, pixel (400, 240) becomes x = 400 * 800 / 1600 =
// 200 and y = (960 - 240) * 480 / 960 = 360. A window without a size returns the pixel unchanged,
// which avoids dividing by zero.
Vec2 Director::windowToDesign(Vec2 pixel, Size windowPixels) const {
    if (!(windowPixels.width > 0.0f) || !(windowPixels.height > 0.0f)) return pixel;
    // Exact fit: each axis is stretched on its own; the window's y runs down.
    return {pixel.x * designSize_.width / windowPixels.width,
            (windowPixels.height - pixel.y) * designSize_.height / windowPixels.height};
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0)) {
        log("setAnimationInterval: %g s ignored", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void Director::runWithScene(Scene* scene) {
    assert(scene && "runWithScene: null scene");
    if (!scene) return;
    if (running_ || pending_) {
        replaceScene(scene);
        return;
    }
    noteSceneChange();
    running_ = Ref<Scene>(scene);
    running_->onEnter();
    if (sceneListener_) sceneListener_(running_.get());
}

void Director::replaceScene(Scene* scene) {
    assert(scene && "replaceScene: null scene");
    if (!scene) return;
    // The last call before the switch wins; a scene that was pending until then never enters.
    pending_ = Ref<Scene>(scene);
}

void Director::switchToPendingScene() {
    if (!pending_) return;
    Ref<Scene> old = std::move(running_);
    noteSceneChange();
    running_ = std::move(pending_);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    running_->onEnter();
    if (sceneListener_) sceneListener_(running_.get());
    // `old` is released here, after the new scene has entered.
}

int Director::addEndOfFrameHook(FrameHook hook) {
    const int id = nextHookId_++;
    auto next = std::make_shared<HookList>(*frameHooks_);
    next->push_back({id, std::move(hook)});
    frameHooks_ = std::move(next);
    return id;
}

void Director::removeEndOfFrameHook(int id) {
    auto next = std::make_shared<HookList>(*frameHooks_);
    std::erase_if(*next, [id](const HookEntry& e) { return e.id == id; });
    frameHooks_ = std::move(next);
}

// Returns the previous hook so that the caller can put it back. This hook is kept apart from the
// list and survives reset().
Director::FrameHook Director::setHostFrameHook(FrameHook hook) {
    return std::exchange(hostFrameHook_, std::move(hook));
}

void Director::stepFrame(float dt) {
    if (!animating_) return;
    inFrame_ = true;
    actions_.beginFrame();

    if (inputObserver_) inputObserver_(dt, touches_);
    touches_.deliver(running_.get());
    scheduler_.update(dt);
    actions_.update(dt);
    FrameQueue::instance().runPending();
    if (drawHook_ && running_) {
        Ref<Scene> drawn = running_;
        drawHook_(*drawn);
    }

    switchToPendingScene();
    AutoreleasePool::current().drain();
    const std::shared_ptr<const HookList> hooks = frameHooks_;
    for (const HookEntry& e : *hooks) e.hook();
    if (hostFrameHook_) hostFrameHook_();
    ++frameCount_;
    inFrame_ = false;
}

void Director::reset() {
    pending_.reset();
    overlay_.reset();
    if (running_) {
        Ref<Scene> old = std::move(running_);
        old->onExit();
        old->cleanup();
    }
    scheduler_.clear();
    actions_.clear();
    touches_.reset();
    FrameQueue::instance().clear();
    AutoreleasePool::current().drain();
    sceneListener_ = nullptr;
    drawHook_ = nullptr;
    inputObserver_ = nullptr;
    frameHooks_ = std::make_shared<const HookList>();
    designSize_ = {800.0f, 480.0f};
    policy_ = ResolutionPolicy::ExactFit;
    animationInterval_ = 1.0 / 60.0;
    depthTest_ = false;
    animating_ = true;
    ended_ = false;
    inFrame_ = false;
    frameCount_ = 0;
    engineRandom().reseed(EngineRandom::kDefaultSeed);
}

}  // namespace zen
