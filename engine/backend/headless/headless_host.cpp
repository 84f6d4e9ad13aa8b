#include "engine/backend/headless/headless_host.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/texture_cache.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"

namespace zen {

HeadlessHost::DecodeWhenDrawn::DecodeWhenDrawn() : before(TextureCache::decodesWhenDrawn()) {
    TextureCache::setDecodeWhenDrawn(true);
}
HeadlessHost::DecodeWhenDrawn::~DecodeWhenDrawn() {
    TextureCache::setDecodeWhenDrawn(before);
}

HeadlessHost::DirectorReset::DirectorReset() {
    Director::instance().reset();
}
HeadlessHost::DirectorReset::~DirectorReset() {
    Director::instance().reset();
}

// Relies on member order: audio_ and boxes_ are built before installed_, which points at them, and
// outlive it on destruction. The title and text are copied because a string_view may not outlast
// the call.
HeadlessHost::HeadlessHost(HostServices services)
    : installed_([&] {
          HostServices s = std::move(services);
          if (!s.audio) s.audio = &audio_;
          s.messageBox = [this, forward = std::move(s.messageBox)](std::string_view title,
                                                                   std::string_view text) {
              boxes_.push_back({std::string(title), std::string(text)});
              if (forward) forward(title, text);
          };
          return s;
      }()) {}

bool HeadlessHost::launch(Application& app) {
    return app.applicationDidFinishLaunching();
}

int HeadlessHost::frames(int n) {
    int run = 0;
    for (; run < n; ++run)
        if (!step(kFrameSeconds)) break;
    return run;
}

bool HeadlessHost::step(float dt) {
    Director& d = Director::instance();
    if (d.hasEnded() || !d.isAnimating()) return false;
    d.stepFrame(dt);
    for (const auto& [id, at] : deferredUps_) d.touchDispatcher().touchEnded(id, at);
    deferredUps_.clear();
    if (afterFrame_) afterFrame_();
    return true;
}

int HeadlessHost::wait(float seconds) {
    // 0.5 s gives 15 frames; 0.01 s rounds to 0 and is raised to 1.
    return frames(std::max(1, static_cast<int>(std::lround(seconds * 30.0f))));
}

void HeadlessHost::down(int id, Vec2 at) {
    Director::instance().touchDispatcher().touchBegan(id, at);
}
void HeadlessHost::move(int id, Vec2 at) {
    Director::instance().touchDispatcher().touchMoved(id, at);
}
void HeadlessHost::up(int id, Vec2 at) {
    Director::instance().touchDispatcher().touchEnded(id, at);
}

void HeadlessHost::queueTap(Vec2 at) {
    const int id = nextTapId_++;
    down(id, at);
    deferredUps_.emplace_back(id, at);
}

void HeadlessHost::tap(Vec2 at) {
    queueTap(at);
    frames(2);
}

void HeadlessHost::back() {
    Director::instance().touchDispatcher().backKeyPressed();
}

bool HeadlessHost::ended() const {
    return Director::instance().hasEnded();
}

}  // namespace zen
