#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/in_process_channel.h"
#include "bridge/platform_channel.h"
#include "engine/assets/file_utils.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/backend/headless/headless_host.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/frame_queue.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/list_view.h"
#include "game/kit/QEL_ClickSprite.h"
#include "game/kit/QEL_ParentLayer.h"
#include "game/kit/QEL_ToggleSprite.h"
#include "game/screens/Toast.h"
#include "game/social/MOR_FacebookLeaderboard.h"
#include "game/social/MOR_Variable.h"
#include "game/state/GlobalVariable.h"
#include "platform/scripted_platform.h"
#include "tests/bridge/bridge_test_support.h"
#include "tests/platform/native_messages.h"

namespace {

constexpr zen::Vec2 kTab{770, 240};      // closed: the tab at the right edge
constexpr zen::Vec2 kOpenTab{350, 240};  // open: the panel starts at x 380
constexpr zen::Vec2 kInvite{490, 44};
constexpr zen::Vec2 kRefresh{690, 44};
constexpr int kSlideFrames = 12;  // 0.4 s

const std::string kRequest = R"({"action":"fb_leaderboard","fbappid":"123456789012345"})";

std::string friends(const std::vector<std::pair<std::string, int>>& rows) {
    std::string out = R"({"data":[)";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i) out += ",";
        out += R"({"user":{"name":")" + rows[i].first + R"(","id":"7"},"score":)" +
               std::to_string(rows[i].second) + "}";
    }
    return out + "]}";
}

class FriendsPanel : public ::testing::Test {
protected:
    void SetUp() override {
        zen::FrameQueue::instance().clear();
        zen::setResourceRoot(ZINTREL_RESOURCES_OUT);
        zen::SpriteFrameCache::instance().addSpriteFramesWithFile("texture_zintrel.plist");
        MOR_Variable::getInstance()->facebookAppId = "123456789012345";
        previousSink = zen::setLogSink([this](std::string_view line) { logs.emplace_back(line); });
        auto scene = zen::make<zen::Scene>();
        screen = zen::autoreleased<QEL_ParentLayer>();
        scene->addChild(screen);
        panel = zen::autoreleased<MOR_FacebookLeaderboard>();
        panel->addToLayer(screen, 1000);
        zen::Director::instance().runWithScene(scene.get());
        host.frames(1);
    }
    void TearDown() override {
        zen::Director::instance().reset();
        zen::FrameQueue::instance().clear();
        zen::SpriteFrameCache::instance().clear();
        zen::setResourceRoot("");
        zen::setLogSink(previousSink);
    }
    std::vector<std::string> sent() const { return platform_test::nativeMessages(side); }
    void tap(zen::Vec2 at) {
        host.tap(at);
        host.frames(1);
    }
    void openPanel() {
        tap(kTab);
        host.frames(kSlideFrames);
        ASSERT_TRUE(panel->isOpen());
        ASSERT_FALSE(panel->isBusy());
    }
    void answer(int code, const std::string& text) {
        platform::ScriptedPlatform::answerStandard(code, text, "");
        host.frames(1);
    }
    std::vector<std::string> shownRows() const {
        std::vector<std::string> out;
        for (zen::ui::Widget* item : panel->listView()->items()) {
            auto* name = dynamic_cast<zen::ui::Label*>(item->findWidget("bmUserName"));
            auto* score = dynamic_cast<zen::ui::Label*>(item->findWidget("bmUserScore"));
            out.push_back(name && score ? name->getText() + "=" + score->getText() : "?");
        }
        return out;
    }

    zen::HeadlessHost host;
    platform::ScriptedPlatform side;
    bridge::InProcessChannel channel{side};
    bridge::ScopedPlatformChannel installed{&channel};
    bridge_test::TestApplication app;
    zen::LogSink previousSink;
    std::vector<std::string> logs;
    QEL_ParentLayer* screen = nullptr;
    MOR_FacebookLeaderboard* panel = nullptr;
};

TEST_F(FriendsPanel, FindsEveryWidgetOfItsLayout) {
    EXPECT_NE(panel->tabButton(), nullptr);
    EXPECT_NE(panel->inviteButton(), nullptr);
    EXPECT_NE(panel->refreshButton(), nullptr);
    EXPECT_NE(panel->listView(), nullptr);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(panel->isBusy());
}

TEST_F(FriendsPanel, OpeningSlidesThenAsksForTheScoresAndLocksTheScreen) {
    tap(kTab);
    EXPECT_TRUE(panel->isOpen());
    EXPECT_TRUE(panel->isBusy());
    // Input comes first in a frame, so the slide's first step is in the
    // tap's own frame and its twelfth eleven frames later.
    host.frames(kSlideFrames - 2);
    EXPECT_TRUE(panel->isBusy());
    EXPECT_TRUE(sent().empty());
    host.frames(1);
    EXPECT_FALSE(panel->isBusy());
    EXPECT_FALSE(screen->isTouchEnabled());
    EXPECT_EQ(sent(), std::vector<std::string>{kRequest});

    tap(kOpenTab);
    host.frames(kSlideFrames);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(FriendsPanel, AnswersFillTheListInAnswerOrderAndReplaceEarlierRows) {
    openPanel();
    answer(1, friends({{"Cleo", 30}, {"Ana", 10}, {"Bo", 20}}));
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"Cleo=30", "Ana=10", "Bo=20"}));
    EXPECT_EQ(logs.back(), "size users : 3");

    tap(kRefresh);
    EXPECT_EQ(sent(), (std::vector<std::string>{kRequest, kRequest}));
    answer(1, friends({{"Dee", 5}}));
    EXPECT_EQ(shownRows(), std::vector<std::string>{"Dee=5"});
    ASSERT_EQ(panel->rows().size(), 1u);
    EXPECT_EQ(panel->rows()[0]->referenceCount(), 1u);
}

TEST_F(FriendsPanel, FaultyAnswersKeepOrEmptyTheRowsButNeverCrash) {
    struct Case {
        const char* what;
        int code;
        std::string text;
        std::vector<std::string> rows;
    };
    const std::vector<std::string> kept{"Ana=1"};
    const std::vector<Case> cases = {
        {"not JSON", 1, "{\"data\":[", kept},
        {"invalid UTF-8", 1, "{\"data\":[\"\xff\"]}", kept},
        {"failure answer", 0, friends({{"X", 2}}), kept},
        {"no data", 1, "{}", {}},
        {"empty data", 1, R"({"data":[]})", {}},
        {"root is an array", 1, "[1,2]", {}},
        {"odd elements",
         1,
         R"({"data":[3,{"user":"x"},{"user":{"name":5},"score":"9"},{"user":{"name":"Z"},"score":99999999999}]})",
         {"=0", "Z=0"}},
        {"huge exponent", 1, R"({"data":[{"user":{"name":"E"},"score":1e-2147483639}]})", {"E=0"}},
        // Beyond what a double holds: one such score must not cost the other rows.
        {"out of double range",
         1,
         R"({"data":[{"user":{"name":"A"},"score":1e999},{"user":{"name":"B"},"score":)" +
             std::string(400, '7') +
             R"(},{"user":{"name":"C"},"score":-1e999},{"user":{"name":"D"},"score":5}]})",
         {"A=0", "B=0", "C=0", "D=5"}},
        // Not JSON: no part of the bad number may become B's score.
        {"malformed number", 1,
         R"({"data":[{"user":{"name":"A"},"score":105e+-1},{"user":{"name":"B"},"score":412}]})", kept},
    };
    openPanel();
    for (const Case& c : cases) {
        answer(1, friends({{"Ana", 1}}));
        ASSERT_EQ(shownRows(), kept);
        tap(kRefresh);
        answer(c.code, c.text);
        EXPECT_EQ(shownRows(), c.rows) << c.what;
    }
    answer(1, R"({"data":[]})");
    EXPECT_EQ(logs.back(), "size users : 0");
}

TEST_F(FriendsPanel, InviteSendsTheChallengeTextWheneverThePanelIsAtRest) {
    // The text carries the player's best score, the number the menu shows.
    GlobalVariable* state = GlobalVariable::getInstance();
    const std::int32_t kept = state->bestScore;
    state->bestScore = 457;
    // Closed, the button is off screen, but only the busy flag counts.
    panel->buttonClicked(panel->inviteButton(), zen::ui::TouchEventType::Ended);
    panel->buttonClicked(panel->inviteButton(), zen::ui::TouchEventType::Began);
    openPanel();
    tap(kInvite);
    const std::vector<std::string> calls = sent();
    ASSERT_EQ(calls.size(), 3u);
    for (std::size_t i : {0u, 2u}) {
        EXPECT_NE(calls[i].find(R"("action":"fb_invite")"), std::string::npos) << calls[i];
        EXPECT_NE(calls[i].find(R"("message":"I beat 457 scores. Can you ?")"), std::string::npos)
            << calls[i];
    }
    EXPECT_EQ(calls[1], kRequest);
    state->bestScore = kept;
}

TEST_F(FriendsPanel, ButtonsIgnoreTapsWhileSlidingButTheBackKeyReverses) {
    tap(kTab);
    host.frames(3);
    tap(kInvite);
    EXPECT_TRUE(sent().empty());
    host.back();
    host.frames(1);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(panel->isBusy());
    host.frames(2 * kSlideFrames);
    EXPECT_FALSE(panel->isBusy());
    EXPECT_TRUE(screen->isTouchEnabled());

    host.back();  // closed: the back key opens
    host.frames(1 + kSlideFrames);
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(sent(), std::vector<std::string>{kRequest});
}

TEST_F(FriendsPanel, APanelDestroyedWhileItsRequestWaitsIsNotCalled) {
    openPanel();
    panel->removeFromParent();
    host.frames(1);
    answer(1, friends({{"Late", 1}}));
    host.frames(1);
    SUCCEED();  // the sanitizer build turns a call into freed memory into a failure
}

// A game object made with zen::make is owned by its handle alone: had its
// constructor handed a reference to the pool as well, the drain would take
// the handle's reference away.
TEST_F(FriendsPanel, GameObjectsMadeWithMakeAreOwnedOnlyByTheirHandle) {
    zen::AutoreleasePool::current().drain();
    const std::vector<std::pair<const char*, zen::Ref<zen::Object>>> made = {
        {"QEL_ClickSprite", zen::make<QEL_ClickSprite>()},
        {"QEL_ToggleSprite", zen::make<QEL_ToggleSprite>()},
        {"Toast", zen::make<Toast>("hello", 1.0f)},
        {"MOR_FacebookLeaderboard", zen::make<MOR_FacebookLeaderboard>()},
    };
    zen::AutoreleasePool::current().drain();
    for (const auto& [name, object] : made) EXPECT_EQ(object->referenceCount(), 1u) << name;
}

}  // namespace
