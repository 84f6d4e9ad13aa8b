#pragma once
// The main menu running on the launched game, headless, with the scripted
// platform side behind the bridge. One event list records, with the frame
// each happened in, what leaves the game: bridge calls, audio requests,
// settings writes and screen switches, so a test can check their order as
// well as their text.

#include <string>
#include <vector>

#include "bridge/in_process_channel.h"
#include "bridge/platform_channel.h"
#include "engine/audio/audio_player.h"
#include "engine/base/frame_queue.h"
#include "game/kit/QEL_ClickSprite.h"
#include "game/screens/Scene_Main.h"
#include "platform/scripted_platform.h"
#include "tests/game/screens/screens_fixture.h"

namespace menu_test {

// The click comes this many frames after the frame of the down: the up
// arrives with the next frame, then the 0.2 s press animation runs.
constexpr int kClickOffset = 1 + 6;

class MenuTest : public screens_test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        zen::FrameQueue::instance().clear();
        GlobalVariable* state = GlobalVariable::getInstance();
        state->bestScore = 0;
        state->generateGoal();
        state->isLogin = false;
        // A menu of an earlier test leaves its music marked as running, and
        // the next menu would then not start it.
        Util_SoundManager::getInstance()->currentMusic = -1;
    }
    void TearDown() override {
        zen::settings().setObserver({});
        zen::FrameQueue::instance().clear();
        ScreensTest::TearDown();
    }

    // Launches the game and opens the menu the way the splash does; from the
    // next frame on every event is recorded.
    void openMenu() {
        launch();
        controller->show(Screen::Main);
        host.frames(1);
        menu = running<Scene_Main>();
        ASSERT_NE(menu, nullptr);
        startRecording();
    }

    // A new visit of the menu, built from the state as it is now.
    void reopenMenu() {
        controller->show(Screen::Main);
        host.frames(1);
        menu = running<Scene_Main>();
        ASSERT_NE(menu, nullptr);
        startRecording();
    }

    void startRecording() {
        events.clear();
        side.setListener([this](const platform::PlatformCallRecord& call) {
            std::string text = call.method;
            if (!call.args.empty())
                if (const auto* s = std::get_if<std::string>(&call.args.front())) text += " " + *s;
            note("bridge " + text);
        });
        host.audio().onEvent = [this](const zen::AudioEvent& e) { note("audio " + describe(e)); };
        zen::settings().setObserver([this](const zen::SettingEvent& e) {
            if (e.kind == zen::SettingEvent::Kind::Flush) return note("flush");
            std::string value;
            if (const auto* b = std::get_if<bool>(&e.value)) value = *b ? "true" : "false";
            if (const auto* i = std::get_if<std::int32_t>(&e.value)) value = std::to_string(*i);
            if (const auto* t = std::get_if<std::string>(&e.value)) value = *t;
            note("setting " + e.key + " " + value);
        });
        zen::Director::instance().setSceneChangeListener([this](zen::Scene* scene) {
            note("scene " +
                 std::string(scene->children().empty() ? "" : scene->children().front()->typeName()));
        });
    }

    static std::string describe(const zen::AudioEvent& e) {
        using Op = zen::AudioEvent::Op;
        switch (e.op) {
            case Op::PlayMusic:
                return "playMusic " + e.path;
            case Op::StopMusic:
                return "stopMusic";
            case Op::PlayEffect:
                return "playEffect " + e.path;
            case Op::StopAllEffects:
                return "stopAllEffects";
            case Op::PreloadMusic:
                return "preloadMusic " + e.path;
            default:
                return "other";
        }
    }

    // Taps the node's middle and runs until its click has been handled.
    void press(const zen::Node* node) { pressAt(node->convertToWorldSpace(centre(node))); }
    void pressAt(zen::Vec2 at) {
        pressFrame = frame() + 1;
        host.tap(at);
        host.frames(kClickOffset - 1);
    }
    static zen::Vec2 centre(const zen::Node* node) {
        return {node->contentSize().width * 0.5f, node->contentSize().height * 0.5f};
    }

    // The events of the frames since the press, each "frame-offset text"
    // where offset 0 is the frame of the down.
    std::vector<std::string> sincePress() const {
        std::vector<std::string> out;
        for (const Event& e : events)
            if (e.frame >= pressFrame) out.push_back(std::to_string(e.frame - pressFrame) + " " + e.text);
        return out;
    }

    // The first child of the menu whose type is `type`, if any.
    zen::Node* childOfType(const std::string& type) const {
        for (zen::Node* child : menu->children())
            if (type == child->typeName()) return child;
        return nullptr;
    }

    struct Event {
        std::uint64_t frame;
        std::string text;
    };
    void note(std::string text) {
        const zen::Director& d = zen::Director::instance();
        events.push_back({d.isInFrame() ? d.frameCount() + 1 : d.frameCount(), std::move(text)});
    }

    platform::ScriptedPlatform side;
    bridge::InProcessChannel channel{side};
    bridge::ScopedPlatformChannel installed{&channel};
    Scene_Main* menu = nullptr;
    std::vector<Event> events;
    std::uint64_t pressFrame = 0;
};

}  // namespace menu_test
