#include "engine/scene/director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/frame_queue.h"
#include "engine/scene/actions.h"
#include "engine/scene/layer.h"
#include "scene_fixture.h"

namespace zen {
namespace {

using testing::SceneTest;

// A layer that writes every phase of the frame it takes part in.
struct Probe : Layer {
    // The journal is borrowed, not owned: it must outlive the layer.
    explicit Probe(std::vector<std::string>* journal) : log_(journal) {
        setTouchEnabled(true);
        scheduleUpdate();
    }
    void update(float) override { log_->push_back("update"); }
    void onTouchesBegan(const std::vector<Touch*>&) override { log_->push_back("touch"); }
    std::vector<std::string>* log_;
};

// Sources are registered in a different order from the expected one (the touch comes last), so the
// result proves the frame's own order and not that of registration.
TEST_F(SceneTest, OneFrameRunsItsPhasesInOrder) {
    std::vector<std::string> journal;
    auto* probe = autoreleased<Probe>(&journal);
    scene->addChild(probe);
    probe->runAction(CallFunc::create([&] { journal.push_back("action"); }));
    // The inner post is made while the frame's tasks are already running. It must wait for the
    // next frame; otherwise a task that reposts itself would keep one frame going for ever.
    postToFrameThread([&] {
        journal.push_back("task");
        postToFrameThread([&] { journal.push_back("task (next frame)"); });
    });
    director().setDrawHook([&](Scene&) { journal.push_back("draw"); });
    director().addEndOfFrameHook([&] { journal.push_back("end"); });
    // Queues the touch; the layer hears of it inside step().
    director().touchDispatcher().touchBegan(0, {1, 1});
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"touch", "update", "action", "task", "draw", "end"}));
    journal.clear();
    step();
    // The touch, the CallFunc and the first task were one-shot and are gone, while the update, the
    // draw hook and the end hook run again.
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "task (next frame)", "draw", "end"}));
    EXPECT_EQ(director().frameCount(), 2u);
}

// A scene whose layer records the frames it updates in and the scene it saw.
struct Screen : Layer {
    Screen(const char* name, std::vector<std::string>* journal) : name_(name), log_(journal) {
        scheduleUpdate();
    }
    void update(float) override {
        // frameCount() counts finished frames, so it is still 0 during the first one; adding 1
        // gives the number of the frame being run, as in "old@1".
        log_->push_back(std::string(name_) + "@" + std::to_string(Director::instance().frameCount() + 1));
        // Runs after the entry is logged, so a hook that switches scenes cannot hide the update
        // that triggered it. Calling an empty std::function would throw, hence the test.
        if (onUpdate) onUpdate();
    }
    // Keeps the pointer without copying the text; the tests pass string literals, which live long
    // enough.
    const char* name_;
    std::vector<std::string>* log_;
    std::function<void()> onUpdate;
};

TEST_F(SceneTest, ReplaceSceneTakesEffectAtTheEndOfTheFrame) {
    std::vector<std::string> journal;
    std::vector<Scene*> announced;
    director().setSceneChangeListener([&](Scene* s) { announced.push_back(s); });

    auto* oldScreen = autoreleased<Screen>("old", &journal);
    scene->addChild(oldScreen);
    auto* later = autoreleased<Screen>("later", &journal);  // scheduled after the switch request
    scene->addChild(later);
    Scene* next = nullptr;
    // Runs in frame 1's action phase, after the request.
    bool oldSceneSeenByAction = false;
    oldScreen->runAction(CallFunc::create(
        [&] { oldSceneSeenByAction = director().runningScene() == scene && next != nullptr; }));
    oldScreen->onUpdate = [&] {
        if (next) return;
        next = autoreleased<Scene>();
        auto* screen = autoreleased<Screen>("new", &journal);
        next->addChild(screen);
        screen->runAction(CallFunc::create([&journal] { journal.push_back("new action"); }));
        director().replaceScene(next);
    };
    Ref<Screen> watchOld(oldScreen);

    step();  // frame 1: the request
    EXPECT_EQ(journal, (std::vector<std::string>{"old@1", "later@1"}));
    EXPECT_TRUE(oldSceneSeenByAction);
    EXPECT_EQ(director().runningScene(), next);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], next);
    // The old scene left the stage and was cleaned up.
    EXPECT_FALSE(watchOld->isRunning());
    EXPECT_FALSE(watchOld->isUpdateScheduled());

    journal.clear();
    step();  // frame 2: the new scene's first update and action
    EXPECT_EQ(journal, (std::vector<std::string>{"new@2", "new action"}));
}

TEST_F(SceneTest, TheLastReplaceRequestOfAFrameWins) {
    Ref<Scene> a(autoreleased<Scene>());
    Scene* b = autoreleased<Scene>();
    director().replaceScene(a.get());
    director().replaceScene(b);
    EXPECT_EQ(director().runningScene(), scene);
    step();
    EXPECT_EQ(director().runningScene(), b);
    EXPECT_FALSE(a->isRunning());
}

TEST_F(SceneTest, StoppedAnimationDeliversNoFrame) {
    int updates = 0;
    Node* n = autoreleased<Node>();
    scene->addChild(n);
    n->schedule("u", [&](float) { ++updates; });
    director().stopAnimation();
    step(3);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(director().frameCount(), 0u);
    director().startAnimation();
    step();
    EXPECT_EQ(updates, 1);
}

// No parent or Ref holds the object, so the end of the frame releases its last reference. The flag
// lives outside the object and can be read after the destructor has cleared it.
TEST_F(SceneTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
    struct Mortal : Node {
        explicit Mortal(bool* alive) : alive_(alive) { *alive_ = true; }
        ~Mortal() override { *alive_ = false; }
        bool* alive_;
    };
    bool alive = false;
    autoreleased<Mortal>(&alive);
    EXPECT_TRUE(alive);
    step();
    EXPECT_FALSE(alive);
}

TEST_F(SceneTest, HooksAndSettings) {
    int ends = 0;
    const int id = director().addEndOfFrameHook([&] { ++ends; });
    step(2);
    director().removeEndOfFrameHook(id);
    step();
    // Two frames ran with the hook and one after its removal, so the count stays at 2.
    EXPECT_EQ(ends, 2);

    director().setAnimationInterval(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(director().animationInterval(), 1.0 / 30.0);
    director().setAnimationInterval(-1.0);  // refused
    EXPECT_DOUBLE_EQ(director().animationInterval(), 1.0 / 30.0);
    EXPECT_EQ(director().winSize(), (Size{800, 480}));

    // Exact fit: a 1600×600 window maps its corners onto the design corners.
    const Vec2 topLeft = director().windowToDesign({0, 0}, {1600, 600});
    // x scales by 800/1600 = 0.5 and y by 480/600 = 0.8. Window y grows downwards and design y
    // upwards, so window y 0 becomes 480 and window y 600 becomes 480 - 600 * 0.8 = 0.
    const Vec2 bottomRight = director().windowToDesign({1600, 600}, {1600, 600});
    EXPECT_EQ(topLeft, (Vec2{0, 480}));
    EXPECT_EQ(bottomRight, (Vec2{800, 0}));

    director().end();
    EXPECT_TRUE(director().hasEnded());
    // A reset clears the ended flag and also leaves no running scene.
    director().reset();
    EXPECT_FALSE(director().hasEnded());
    EXPECT_EQ(director().runningScene(), nullptr);
}

}  // namespace
}  // namespace zen
