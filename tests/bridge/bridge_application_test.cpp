// The bridge members of the application object: which slot a request fills,
// and how each answer handler turns a code into a delegate call.

#include <gtest/gtest.h>

#include "bridge_test_support.h"

namespace {

using bridge_test::FakeChannel;
using bridge_test::RecordingDownload;
using bridge_test::RecordingSocial;
using bridge_test::RecordingStandard;
using bridge_test::TestApplication;
using Calls = std::vector<std::string>;

// Members are built in the order written and destroyed in reverse. The channel has to come first
// because the guard keeps its address, and the application goes last so that it dies while a
// channel is still installed.
class BridgeApplicationTest : public ::testing::Test {
protected:
    FakeChannel channel;
    bridge::ScopedPlatformChannel installed{&channel};
    TestApplication app;
};

// Constructing the fixture's member is enough to register it; no start-up call comes before the
// check.
TEST_F(BridgeApplicationTest, RegistersItselfAsTheInstance) {
    EXPECT_EQ(BridgeApplication::getInstance(), &app);
}

// One answer code with the full list of lines expected from a social and from a standard delegate
// for it.
struct StandardCase {
    int code;
    Calls social;
    Calls standard;
};

// Any non-zero code is success; a social delegate gets the first text and 0,
// a standard one both texts and the code as received (0 on failure).
TEST_F(BridgeApplicationTest, StandardAnswerReachesTheRequestDelegateByItsInterface) {
    // The row for -7 pins the test against zero: a check for positive codes would turn it into a
    // failure. The rows for 2 and -7 also show that the social side loses the number, since both
    // arrive there as 0.
    const StandardCase cases[] = {
        {1, {"socialSuccessed(first,,0)"}, {"standardSuccessed(first,second,1)"}},
        {2, {"socialSuccessed(first,,0)"}, {"standardSuccessed(first,second,2)"}},
        {-7, {"socialSuccessed(first,,0)"}, {"standardSuccessed(first,second,-7)"}},
        {0, {"socialFailed(first,,0)"}, {"standardFailed(first,second,0)"}},
    };
    for (const StandardCase& c : cases) {
        SCOPED_TRACE(c.code);
        // A new recorder in each round starts with an empty list, so the comparison covers one
        // answer and not the sum of earlier rounds.
        RecordingSocial social;
        app.callNativeFunction("{}", &social);
        app.standardCallbackResponse(c.code, "first", "second");
        EXPECT_EQ(social.calls, c.social);

        // This request takes over the slot from the social delegate above, so the second answer
        // with the same code lands here and the social list stays at one line.
        RecordingStandard standard;
        app.callNativeFunction("{}", &standard);
        app.standardCallbackResponse(c.code, "first", "second");
        EXPECT_EQ(standard.calls, c.standard);
    }
}

// One request is followed by two answers, which also shows that the slot keeps its delegate after
// a success. Code 3 comes through as 3, not reduced to 1 or 0.
TEST_F(BridgeApplicationTest, FileDownloadDelegateGetsTheStandardShape) {
    RecordingDownload download;
    app.callNativeFunction("{}", &download);
    app.standardCallbackResponse(3, "a", "b");
    app.standardCallbackResponse(0, "c", "d");
    EXPECT_EQ(download.calls, (Calls{"fileDownloadSuccessed(a,b,3)", "fileDownloadFailed(c,d,0)"}));
}

// A class answering two interfaces is told apart by the subobject it hands over.
TEST_F(BridgeApplicationTest, DelegateWithTwoInterfacesIsCalledThroughTheOneHandedOver) {
    // The object implements both interfaces, so asking its full type at run time would find a
    // social delegate in both rounds and give "social" twice. The choice has to be made from the
    // pointer type at the moment of the request.
    struct Both final : SocialDelegate, StandardDelegate {
        void socialSuccessed(std::string, int) override { calls.push_back("social"); }
        void socialFailed(std::string, int) override { calls.push_back("social"); }
        void standardSuccessed(std::string, std::string, int) override { calls.push_back("standard"); }
        void standardFailed(std::string, std::string, int) override { calls.push_back("standard"); }
        Calls calls;
    } both;
    // The cast selects the base subobject, and with it the interface that the following answer
    // must use.
    app.callNativeFunction("{}", static_cast<StandardDelegate*>(&both));
    app.standardCallbackResponse(1, "", "");
    app.callNativeFunction("{}", static_cast<SocialDelegate*>(&both));
    app.standardCallbackResponse(1, "", "");
    EXPECT_EQ(both.calls, (Calls{"standard", "social"}));
}

// A null delegate replaces the waiting one instead of leaving it in place. Otherwise the answer to
// the "rate" request would reach the delegate of the earlier leaderboard request. The answer then
// finds an empty slot and has to be dropped quietly.
TEST_F(BridgeApplicationTest, RequestWithoutDelegateEmptiesTheRequestSlot) {
    RecordingSocial social;
    app.callNativeFunction("{\"action\":\"fb_leaderboard\"}", &social);
    app.callNativeFunction("{\"action\":\"rate\"}", nullptr);
    app.standardCallbackResponse(1, "late", "");
    EXPECT_TRUE(social.calls.empty());
}

// Delivering an answer does not clear the slot. Answers "a" and "b" both go to the first delegate,
// although the second of them is a failure, and "c" goes to its successor.
TEST_F(BridgeApplicationTest, EveryAnswerReachesTheSameDelegateUntilReplaced) {
    RecordingSocial first;
    RecordingSocial second;
    app.callNativeFunction("{}", &first);
    app.standardCallbackResponse(1, "a", "");
    app.standardCallbackResponse(0, "b", "");
    app.callNativeFunction("{}", &second);
    app.standardCallbackResponse(1, "c", "");
    EXPECT_EQ(first.calls, (Calls{"socialSuccessed(a,,0)", "socialFailed(b,,0)"}));
    EXPECT_EQ(second.calls, (Calls{"socialSuccessed(c,,0)"}));
}

TEST_F(BridgeApplicationTest, CallNativeFunctionSendsTheJsonAndReturnsTheAnswerUnchanged) {
    // The leading space and the unclosed brace show that the text is neither trimmed nor parsed on
    // its way back to the caller.
    channel.answer = bridge::CallValue(bridge::NullableText(" not json {"));
    EXPECT_EQ(app.callNativeFunction("{\"action\":\"rate\"}", nullptr), " not json {");
    ASSERT_EQ(channel.calls.size(), 1u);
    EXPECT_EQ(channel.calls[0].className, bridge::kPlatformBridgeClass);
    EXPECT_EQ(channel.calls[0].method, "callNativeFunction");
    // In JNI notation this is a method that takes one String and returns a String. The lookup
    // needs an exact match, so a change here must go together with one on the Java side.
    EXPECT_EQ(channel.calls[0].signature, "(Ljava/lang/String;)Ljava/lang/String;");
    EXPECT_EQ(channel.calls[0].args, (std::vector<bridge::CallArg>{"{\"action\":\"rate\"}"}));
}

// An empty answer from the channel does not undo the registration. The delegate is stored even
// though the call returned nothing, so an answer that arrives later still finds it.
TEST_F(BridgeApplicationTest, UnreachablePlatformGivesEmptyAnswerAndKeepsTheDelegateWaiting) {
    channel.answer.reset();
    RecordingSocial social;
    EXPECT_EQ(app.callNativeFunction("{\"action\":\"login_fb\"}", &social), "");
    app.standardCallbackResponse(1, "welcome", "");
    EXPECT_EQ(social.calls, (Calls{"socialSuccessed(welcome,,0)"}));
}

// Both share calls use one slot. Facebook is answered before the Twitter share replaces it, so
// each delegate ends with exactly one line; the other order would send both answers to Twitter.
TEST_F(BridgeApplicationTest, SocialAnswerGoesToTheLatestShareDelegateAndLogsOneLine) {
    RecordingSocial facebook;
    RecordingSocial twitter;
    zen::LogCapture log;
    app.shareToFacebook("m", "n", "c", "d", "u", "p", &facebook);
    app.socialResponse(1, "posted");
    app.shareToTwitter("tweet", &twitter);
    app.socialResponse(0, "denied");
    EXPECT_EQ(facebook.calls, (Calls{"socialSuccessed(posted,,0)"}));
    EXPECT_EQ(twitter.calls, (Calls{"socialFailed(denied,,0)"}));
    // The logged line is the bare handler name, without the code or the message.
    EXPECT_EQ(log.lines(), (Calls{"socialResponse", "socialResponse"}));
}

// The request slot is filled on purpose: a share answer with no share delegate must not fall back
// to the delegate waiting for a request.
TEST_F(BridgeApplicationTest, SocialAnswerWithNothingSharedOnlyLogs) {
    RecordingSocial waiting;
    app.callNativeFunction("{}", &waiting);
    zen::LogCapture log;
    app.socialResponse(1, "x");
    EXPECT_EQ(log.lines(), (Calls{"socialResponse"}));
    EXPECT_TRUE(waiting.calls.empty());
}

// All three slots are filled with different delegates and one of them is answered, so a handler
// reading the wrong slot would leave a line in the wrong list.
TEST_F(BridgeApplicationTest, SlotsAreIndependent) {
    RecordingSocial request;
    RecordingSocial share;
    RecordingStandard multiplayer;
    app.callNativeFunction("{}", &request);
    app.sharePhotoToFacebook("m", "p", &share);
    app.registerMultiplayerDelegate(&multiplayer);
    // Capture starts after the calls that fill the slots, so the empty log at the end speaks for
    // the multiplayer answers alone: unlike a share answer, they write no line.
    zen::LogCapture log;
    app.multiPlayerResponse(5, "room", "data");
    app.multiPlayerResponse(0, "room", "gone");
    EXPECT_EQ(multiplayer.calls, (Calls{"standardSuccessed(room,data,5)", "standardFailed(room,gone,0)"}));
    EXPECT_TRUE(request.calls.empty());
    EXPECT_TRUE(share.calls.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(BridgeApplicationTest, DirectCallsSendTheirArgumentsInOrder) {
    RecordingSocial social;
    // Six different one-letter texts make a swapped pair visible. The delegate itself is not among
    // the arguments sent to the platform.
    app.shareToFacebook("m", "n", "c", "d", "u", "p", &social);
    app.shareToTwitter("t", &social);
    app.sharePhotoToFacebook("fm", "fp", &social);
    app.sharePhotoToTwitter("tm", "tp", &social);
    app.openUrl("https://example.org");
    // 0.25 has an exact binary form, so the recorded float can be compared for equality.
    app.vibrate(0.25f);
    using Args = std::vector<bridge::CallArg>;
    const std::vector<std::pair<std::string, Args>> expected = {
        {"shareToFacebook", Args{"m", "n", "c", "d", "u", "p"}},
        {"shareToTwitter", Args{"t"}},
        {"sharePhotoToFacebook", Args{"fm", "fp"}},
        {"sharePhotoToTwitter", Args{"tm", "tp"}},
        {"openUrl", Args{"https://example.org"}},
        {"vibrate", Args{0.25f}},
    };
    // The size must be asserted first, because the loop indexes the recorded calls by the length
    // of the expected list.
    ASSERT_EQ(channel.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(channel.calls[i].method, expected[i].first);
        EXPECT_EQ(channel.calls[i].args, expected[i].second);
    }
}

}  // namespace
