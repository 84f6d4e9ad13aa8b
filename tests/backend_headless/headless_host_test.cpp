#include "engine/backend/headless/headless_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/message_box.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/touch.h"

namespace zen {
namespace {

// Writes each touch phase with its id and the frame it arrived in.
struct Journal : Layer {
    // The vector is borrowed and must outlive the layer; the tests declare it before the host, so
    // it is destroyed after it.
    explicit Journal(std::vector<std::string>* out) : out_(out) { setTouchEnabled(true); }
    // Touches arrive before the frame counter goes up, hence the + 1: with the count still at 0
    // the entry says frame 1. The frame callback runs after the increment and needs no correction.
    void note(const char* what, const std::vector<Touch*>& touches) {
        for (Touch* t : touches)
            out_->push_back(std::string(what) + " " + std::to_string(t->id()) + " in frame " +
                            std::to_string(Director::instance().frameCount() + 1));
    }
    void onTouchesBegan(const std::vector<Touch*>& t) override { note("began", t); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { note("ended", t); }
    std::vector<std::string>* out_;
};

void runJournal(std::vector<std::string>& journal) {
    Scene* scene = autoreleased<Scene>();
    auto* layer = autoreleased<Journal>(&journal);
    scene->addChild(layer);
    Director::instance().runWithScene(scene);
}

TEST(HeadlessHost, QueuedTapsArriveOverTwoFramesOnFreshIds) {
    std::vector<std::string> journal;
    HeadlessHost host;
    runJournal(journal);
    host.setFrameCallback(
        [&] { journal.push_back("after frame " + std::to_string(Director::instance().frameCount())); });
    host.queueTap({10, 10});
    EXPECT_EQ(host.frames(3), 3);
    // Unlike queueTap, tap runs the frames itself: down in frame 4, up in frame 5, under the next
    // id.
    host.tap({20, 20});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"began 1000 in frame 1", "after frame 1", "ended 1000 in frame 2",
                                        "after frame 2", "after frame 3", "began 1001 in frame 4",
                                        "after frame 4", "ended 1001 in frame 5", "after frame 5"}));
}

TEST(HeadlessHost, FramesStopWhenTheGameStopsOrEnds) {
    std::vector<std::string> journal;
    HeadlessHost host;
    runJournal(journal);
    Director& d = Director::instance();
    d.stopAnimation();
    host.queueTap({1, 1});
    // The result counts the frames really run, not those asked for. The tap stays queued
    // meanwhile.
    EXPECT_EQ(host.frames(5), 0);
    EXPECT_TRUE(journal.empty());
    d.startAnimation();
    // The up waits for the frame after the down, however late that comes.
    EXPECT_EQ(host.frames(1), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"began 1000 in frame 1"}));
    d.end();
    EXPECT_EQ(host.wait(1.0f), 0);
    EXPECT_TRUE(host.ended());
}

TEST(HeadlessHost, MessageBoxesAreRecordedAndPassedOnAndTheOldServicesComeBack) {
    LogCapture outer;
    std::vector<std::string> passedOn;
    {
        // The inner scope destroys the host, so the last check sees the restored services.
        HostServices services;
        services.messageBox = [&](std::string_view title, std::string_view) { passedOn.emplace_back(title); };
        HeadlessHost host(std::move(services));
        messageBox("text", "title");
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, "text");
        EXPECT_EQ(passedOn, (std::vector<std::string>{"title"}));
        audio().playEffect("a.mp3", false);
        EXPECT_EQ(host.audio().events().size(), 1u);
    }
    // Without a host a message box goes to the log again.
    messageBox("later", "box");
    EXPECT_TRUE(outer.contains("later"));
}

}  // namespace
}  // namespace zen
