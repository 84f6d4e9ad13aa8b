// The scripted platform: what it records and traces, and when its queued
// answers arrive.

#include <gtest/gtest.h>

#include <utility>

#include "bridge/in_process_channel.h"
#include "bridge/platform_calls.h"
#include "engine/base/frame_queue.h"
#include "platform/scripted_platform.h"
#include "tests/bridge/bridge_test_support.h"

namespace {

using bridge::CallArg;
using bridge_test::RecordingSocial;
using bridge_test::TestApplication;
using platform::PlatformCallRecord;
using platform::ScriptedPlatform;
using Calls = std::vector<std::string>;

// Members are destroyed in reverse order, so `installed`, which holds the channel's address, goes
// before `channel`, and `channel` before the platform it was built on. Keep the declarations in
// this order when adding members.
class ScriptedPlatformTest : public ::testing::Test {
protected:
    // The frame queue is one instance shared by the whole process. An answer left in it by another
    // test would run at this test's runPending(), so it is emptied on both sides of each test.
    void SetUp() override { zen::FrameQueue::instance().clear(); }
    void TearDown() override { zen::FrameQueue::instance().clear(); }

    ScriptedPlatform platform;
    bridge::InProcessChannel channel{platform};
    bridge::ScopedPlatformChannel installed{&channel};
    TestApplication app;
};

TEST_F(ScriptedPlatformTest, RecordsEveryCallAsSentAndTellsTheListener) {
    std::vector<PlatformCallRecord> heard;
    // `heard` fills through the listener while each call is made, separately from the list the
    // platform keeps itself. The loop below holds both to the same expectation.
    platform.setListener([&](const PlatformCallRecord& call) { heard.push_back(call); });
    app.callNativeFunction("{\"action\":\"rate\"}", nullptr);
    app.vibrate(0.5f);
    app.shareToFacebook("m", "n", "c", "d", "u", "p", nullptr);
    (void)isFileExistJNI("f");
    (void)getStringJNI("org/other/Helper", "name");
    const std::string bridgeClass(bridge::kPlatformBridgeClass);
    // Delegates stay on the game's side: shareToFacebook takes seven arguments but only its six
    // texts are recorded, and callNativeFunction only its message. getStringJNI is recorded under
    // the class and method it was given, with no arguments.
    const std::vector<PlatformCallRecord> expected = {
        {bridgeClass, "callNativeFunction", {std::string("{\"action\":\"rate\"}")}},
        {bridgeClass, "vibrate", {0.5f}},
        {bridgeClass,
         "shareToFacebook",
         {std::string("m"), std::string("n"), std::string("c"), std::string("d"), std::string("u"),
          std::string("p")}},
        {bridgeClass, "isFileExistJNI", {std::string("f")}},
        {"org/other/Helper", "name", {}},
    };
    // A braced list needs one element type, so as_const turns the address of `heard` into a
    // pointer to const, like that of platform.calls().
    for (const std::vector<PlatformCallRecord>* calls : {&std::as_const(heard), &platform.calls()}) {
        // ASSERT rather than EXPECT, because the loop below indexes `calls` by the expected size
        // and would read past the end of a shorter list.
        ASSERT_EQ(calls->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].method);
            EXPECT_EQ((*calls)[i].className, expected[i].className);
            EXPECT_EQ((*calls)[i].method, expected[i].method);
            EXPECT_EQ((*calls)[i].args, expected[i].args);
        }
    }
}

TEST_F(ScriptedPlatformTest, RepliesWithTheSetText) {
    // Before any setReply() the reply is empty text. Once set, it is returned by the next call.
    EXPECT_EQ(app.callNativeFunction("{}", nullptr), "");
    platform.setReply("true");
    EXPECT_EQ(app.callNativeFunction("{}", nullptr), "true");
}

// An answer queued while the request is still being sent arrives only at the
// frame loop's task stage, after the request has returned.
TEST_F(ScriptedPlatformTest, AnswersArriveAtTheNextTaskStageNeverInsideTheCall) {
    RecordingSocial menu;
    // The listener runs while callNativeFunction is still sending, so the answer is queued inside
    // the request. The empty `menu.calls` afterwards shows that queueing alone delivers nothing;
    // runPending() does.
    platform.setListener([](const PlatformCallRecord& call) {
        if (call.method == "callNativeFunction") {
            ScriptedPlatform::answerStandard(1, "welcome", "");
        }
    });
    app.callNativeFunction("{\"action\":\"login_fb\"}", &menu);
    EXPECT_TRUE(menu.calls.empty());
    zen::FrameQueue::instance().runPending();
    EXPECT_EQ(menu.calls, (Calls{"socialSuccessed(welcome,,0)"}));
}

TEST_F(ScriptedPlatformTest, SocialAnswerGoesThroughTheShareSlot) {
    RecordingSocial share;
    app.shareToTwitter("t", &share);
    // The first argument picks the outcome: 0 ends in socialFailed here, while the 1 given to
    // answerStandard in the test above ends in socialSuccessed.
    ScriptedPlatform::answerSocial(0, "cancelled");
    // The capture starts after the answer is queued and before the queue runs, so the
    // "socialResponse" line it finds was logged during delivery.
    zen::LogCapture log;
    zen::FrameQueue::instance().runPending();
    EXPECT_EQ(share.calls, (Calls{"socialFailed(cancelled,,0)"}));
    EXPECT_TRUE(log.contains("socialResponse"));
}

// Only what waits in the slot when the answer arrives counts.
TEST_F(ScriptedPlatformTest, AnswerQueuedBeforeALaterRequestReachesTheLaterDelegate) {
    RecordingSocial panel;
    app.callNativeFunction("{\"action\":\"fb_leaderboard\"}", &panel);
    ScriptedPlatform::answerStandard(1, "{\"data\":[]}", "");
    // This request passes no delegate, and that replaces `panel` in the slot. The answer queued
    // one line earlier therefore finds nobody to tell, although it was meant for the first
    // request.
    app.callNativeFunction("{\"action\":\"submit_achievement\"}", nullptr);
    zen::FrameQueue::instance().runPending();
    EXPECT_TRUE(panel.calls.empty());
}

// The in-process channel is as strict as JNI: a call must fit its signature.
TEST_F(ScriptedPlatformTest, CallThatDoesNotFitItsSignatureIsNotFound) {
    const std::string_view bridgeClass = bridge::kPlatformBridgeClass;
    const std::vector<CallArg> floatArg{1.0f};
    const std::vector<CallArg> textArg{std::string("u")};
    // Four misfits in turn: a float where the signature wants text, no argument at all, a
    // parameter type other than String, and a signature without its return type. Each gives
    // nullopt, and none may leave a record on the platform.
    EXPECT_EQ(channel.call({bridgeClass, "openUrl", "(Ljava/lang/String;)V"}, floatArg), std::nullopt);
    EXPECT_EQ(channel.call({bridgeClass, "openUrl", "(Ljava/lang/String;)V"}, {}), std::nullopt);
    EXPECT_EQ(channel.call({bridgeClass, "openUrl", "(Ljava/lang/Object;)V"}, textArg), std::nullopt);
    EXPECT_EQ(channel.call({bridgeClass, "openUrl", "(Ljava/lang/String;)"}, textArg), std::nullopt);
    EXPECT_TRUE(platform.calls().empty());
    // A void call that was found returns a CallValue holding monostate, which is not the same as
    // nullopt. Callers can thus tell "done, no result" from "not found".
    EXPECT_EQ(channel.call({bridgeClass, "openUrl", "(Ljava/lang/String;)V"}, textArg),
              bridge::CallValue(std::monostate{}));
    EXPECT_EQ(platform.calls().size(), 1u);
}

}  // namespace
