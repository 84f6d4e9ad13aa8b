// A delegate that dies while a slot holds it is never called afterwards, in
// each of the three slots, however it dies.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>

#include "bridge_test_support.h"

namespace {

using bridge_test::FakeChannel;
using bridge_test::RecordingSocial;
using bridge_test::RecordingStandard;
using bridge_test::TestApplication;

// The application outlives the delegates, which are locals of the test bodies, so their
// destructors run while the slots still exist.
class DelegateSafetyTest : public ::testing::Test {
protected:
    FakeChannel channel;
    bridge::ScopedPlatformChannel installed{&channel};
    TestApplication app;
};

// Counts calls in a counter that outlives it, so a call after death is seen
// even where ASan is not running.
class CountingSocial final : public SocialDelegate {
public:
    // The hook receives the delegate itself, so a test can delete it or send a new request from
    // inside the callback.
    explicit CountingSocial(int& counter, std::function<void(CountingSocial*)> onCall = {})
        : counter_(counter), onCall_(std::move(onCall)) {}
    void socialSuccessed(std::string, int) override { called(); }
    void socialFailed(std::string, int) override { called(); }

private:
    void called() {
        // Counting comes before the hook because the hook may delete this object. No member is
        // read once the hook has returned.
        ++counter_;
        if (onCall_) {
            onCall_(this);
        }
    }
    int& counter_;
    std::function<void(CountingSocial*)> onCall_;
};

// Success and failure count alike, since the tests ask whether a call arrived and not which one.
class CountingStandard final : public StandardDelegate {
public:
    explicit CountingStandard(int& counter) : counter_(counter) {}
    void standardSuccessed(std::string, std::string, int) override { ++counter_; }
    void standardFailed(std::string, std::string, int) override { ++counter_; }

private:
    int& counter_;
};

// The inner block ends all three lifetimes while the slots are filled. One shared counter is
// enough: a call through whichever slot would lift it above 0.
TEST_F(DelegateSafetyTest, DestroyedBeforeTheAnswerIsNeverCalled) {
    int calls = 0;
    {
        CountingSocial request(calls);
        CountingSocial share(calls);
        CountingStandard multiplayer(calls);
        app.callNativeFunction("{}", &request);
        app.shareToTwitter("t", &share);
        app.registerMultiplayerDelegate(&multiplayer);
    }
    app.standardCallbackResponse(1, "a", "b");
    app.socialResponse(1, "a");
    app.multiPlayerResponse(1, "a", "b");
    EXPECT_EQ(calls, 0);
}

// The same object sits in the request slot and the share slot. Its destructor has to empty both,
// not just the one filled last.
TEST_F(DelegateSafetyTest, OneDelegateInSeveralSlotsLeavesThemAll) {
    int calls = 0;
    auto social = std::make_unique<CountingSocial>(calls);
    app.callNativeFunction("{}", social.get());
    app.shareToFacebook("", "", "", "", "", "", social.get());
    social.reset();
    app.standardCallbackResponse(1, "", "");
    app.socialResponse(1, "");
    EXPECT_EQ(calls, 0);
}

TEST_F(DelegateSafetyTest, DestroyedInsideItsOwnCallbackGetsNoLaterAnswer) {
    int calls = 0;
    // The object must come from the heap because its own callback deletes it.
    auto* social = new CountingSocial(calls, [](CountingSocial* self) { delete self; });
    app.callNativeFunction("{}", social);
    app.shareToTwitter("t", social);
    // The first answer raises the counter to 1 and destroys the delegate in mid-delivery. The next
    // two try the request slot and the share slot again, so the counter stays at 1 only if both
    // were emptied.
    app.standardCallbackResponse(1, "a", "");
    app.standardCallbackResponse(1, "b", "");
    app.socialResponse(1, "c");
    EXPECT_EQ(calls, 1);
}

// Comparing addresses is not enough to know whether a delegate still lives. The new object was
// never registered, so it must not inherit the answer meant for the one destroyed before it.
TEST_F(DelegateSafetyTest, NewObjectAtTheSameAddressIsNotTheWaitingDelegate) {
    int oldCalls = 0;
    int newCalls = 0;
    alignas(CountingSocial) unsigned char storage[sizeof(CountingSocial)];
    auto* old = new (storage) CountingSocial(oldCalls);
    app.callNativeFunction("{}", old);
    old->~CountingSocial();
    auto* fresh = new (storage) CountingSocial(newCalls);
    // Without equal addresses the test would pass and prove nothing.
    ASSERT_EQ(static_cast<void*>(fresh), static_cast<void*>(old));
    app.standardCallbackResponse(1, "a", "");
    EXPECT_EQ(oldCalls + newCalls, 0);
    // Placement new has no matching delete, so the destructor is called by hand while the storage
    // still exists.
    fresh->~CountingSocial();
}

// The delegate replaces itself in its callback: the new request wins.
TEST_F(DelegateSafetyTest, CallbackMaySendTheNextRequest) {
    RecordingSocial next;
    int calls = 0;
    // The hook fills the slot while the handler is still delivering from it. If the handler
    // cleared or restored the slot afterwards, answer "b" would be lost or would go to the first
    // delegate again.
    CountingSocial first(calls, [&](CountingSocial*) { app.callNativeFunction("{}", &next); });
    app.callNativeFunction("{}", &first);
    app.standardCallbackResponse(1, "a", "");
    app.standardCallbackResponse(1, "b", "");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(next.calls, (std::vector<std::string>{"socialSuccessed(b,,0)"}));
}

// A plain test without the fixture, whose application would live longer than a local delegate.
// Here the delegate's destructor runs after the application is gone and must not reach back into
// it. The instance pointer has to be null by then too.
TEST(DelegateSafety, DelegateMayOutliveTheApplication) {
    int calls = 0;
    CountingSocial social(calls);
    {
        TestApplication app;
        app.callNativeFunction("{}", &social);
    }
    EXPECT_EQ(BridgeApplication::getInstance(), nullptr);
}

}  // namespace
