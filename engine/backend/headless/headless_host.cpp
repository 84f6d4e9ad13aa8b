#include "engine/backend/headless/headless_host.h"

#include <algorithm>
#include <cmath>

#include "engine/base/message_box.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"

namespace zen {

HeadlessHost::HeadlessHost() {
    Director::instance().reset();
    installAudio(&audio_);
    setMessageBoxHandler([this](std::string_view title, std::string_view text) {
        boxes_.push_back({std::string(title), std::string(text)});
    });
}

HeadlessHost::~HeadlessHost() {
    Director::instance().reset();
    setMessageBoxHandler({});
    installAudio(nullptr);
}

bool HeadlessHost::launch(Application& app) { return app.applicationDidFinishLaunching(); }

int HeadlessHost::frames(int n) {
    Director& d = Director::instance();
    int run = 0;
    for (; run < n; ++run) {
        if (d.hasEnded() || !d.isAnimating()) break;
        d.stepFrame(kFrameSeconds);
    }
    return run;
}

int HeadlessHost::wait(float seconds) {
    return frames(std::max(1, static_cast<int>(std::lround(seconds * 30.0f))));
}

void HeadlessHost::down(int id, Vec2 at) { Director::instance().touchDispatcher().touchBegan(id, at); }
void HeadlessHost::move(int id, Vec2 at) { Director::instance().touchDispatcher().touchMoved(id, at); }
void HeadlessHost::up(int id, Vec2 at) { Director::instance().touchDispatcher().touchEnded(id, at); }

void HeadlessHost::tap(Vec2 at) {
    const int id = nextTapId_++;
    down(id, at);
    frames(1);
    up(id, at);
    frames(1);
}

void HeadlessHost::back() { Director::instance().touchDispatcher().backKeyPressed(); }

bool HeadlessHost::ended() const { return Director::instance().hasEnded(); }

}  // namespace zen
