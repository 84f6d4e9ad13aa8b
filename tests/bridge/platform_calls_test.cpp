// The platform call wrappers: the method and signature each one names, the
// arguments it sends, and its default when the platform cannot answer.

#include <gtest/gtest.h>

#include <functional>

#include "bridge/platform_calls.h"
#include "bridge_test_support.h"

namespace {

using bridge::CallArg;
using bridge::CallValue;
using bridge::NullableText;
using bridge_test::FakeChannel;
using Args = std::vector<CallArg>;

// What one wrapper should put on the channel, next to a call that makes it do so.
struct WrapperCase {
    const char* method;
    const char* signature;
    Args args;
    std::function<void()> call;
};

// The wrappers in the table below all target this class, so the class is not a column of
// WrapperCase.
const std::string kBridge(bridge::kPlatformBridgeClass);

// Each row pairs the expected Java method with a call using the same argument values. The six
// share arguments are all different, so two swapped parameters would fail the comparison. The
// names are compared letter for letter: changing the spelling of deleteFoderJNI here alone breaks
// its row. Results are cast to void because only the outgoing request is under test.
std::vector<WrapperCase> everyBridgeClassWrapper() {
    const char* text = "(Ljava/lang/String;)V";
    return {
        {"callNativeFunction",
         "(Ljava/lang/String;)Ljava/lang/String;",
         {"{}"},
         [] { callNativeFunctionJNI("{}"); }},
        {"openUrl", text, {"u"}, [] { openUrlJNI("u"); }},
        {"shareToFacebook",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
         "lang/"
         "String;)V",
         {"1", "2", "3", "4", "5", "6"},
         [] { shareToFacebookJNI("1", "2", "3", "4", "5", "6"); }},
        {"shareToTwitter", text, {"t"}, [] { shareToTwitterJNI("t"); }},
        {"sharePhotoToFacebook",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {"m", "p"},
         [] { sharePhotoToFacebookJNI("m", "p"); }},
        {"sharePhotoToTwitter",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {"m", "p"},
         [] { sharePhotoToTwitterJNI("m", "p"); }},
        {"vibrate", "(F)V", {1.5f}, [] { vibrateJNI(1.5f); }},
        {"getWritablePathNewJNI", "()Ljava/lang/String;", {}, [] { (void)getWritablePathNewJNI(); }},
        {"shareDialogJNI", text, {"s"}, [] { shareDialogJNI("s"); }},
        {"copyToClipboardJNI", text, {"c"}, [] { copyToClipboardJNI("c"); }},
        {"createDirectoryJNI", "(Ljava/lang/String;)Z", {"d"}, [] { (void)createDirectoryJNI("d"); }},
        {"isFileExistJNI", "(Ljava/lang/String;)Z", {"f"}, [] { (void)isFileExistJNI("f"); }},
        {"getFileCountInFolderJNI",
         "(Ljava/lang/String;)I",
         {"d"},
         [] { (void)getFileCountInFolderJNI("d"); }},
        {"deleteFoderJNI", "(Ljava/lang/String;)Z", {"d"}, [] { (void)deleteFoderJNI("d"); }},
        {"getAvailableDiskSpaceJNI", "()J", {}, [] { (void)getAvailableDiskSpaceJNI(); }},
    };
}

TEST(PlatformCalls, EachWrapperNamesItsMethodSignatureAndArguments) {
    FakeChannel channel;
    // Declared after the channel, so it is destroyed first, while the channel it was given is
    // still alive.
    bridge::ScopedPlatformChannel installed(&channel);
    for (const WrapperCase& c : everyBridgeClassWrapper()) {
        SCOPED_TRACE(c.method);
        // The channel outlives the loop, so without this the second wrapper would find two
        // recorded calls.
        channel.calls.clear();
        c.call();
        // Fatal on purpose: with no recorded call, the reads of calls[0] below would run past an
        // empty vector.
        ASSERT_EQ(channel.calls.size(), 1u);
        EXPECT_EQ(channel.calls[0].className, kBridge);
        EXPECT_EQ(channel.calls[0].method, c.method);
        EXPECT_EQ(channel.calls[0].signature, c.signature);
        EXPECT_EQ(channel.calls[0].args, c.args);
    }
}

TEST(PlatformCalls, CallerNamedWrappersUseTheirClassAndMethod) {
    FakeChannel channel;
    bridge::ScopedPlatformChannel installed(&channel);
    (void)getStringJNI("a/B", "s");
    (void)getIntegerJNI("a/B", "i");
    callVoidFunctionJNI("a/B", "v");
    (void)getStringWithParamJNI("a/B", "sp", "x");
    (void)getIntegerWithParamJNI("a/B", "ip", "y");
    // Calls pile up in one channel here, so these rows must stay in the order of the calls above.
    // The parameterless forms must send an empty argument list.
    const std::vector<std::tuple<std::string, std::string, Args>> expected = {
        {"s", "()Ljava/lang/String;", {}},
        {"i", "()I", {}},
        {"v", "()V", {}},
        {"sp", "(Ljava/lang/String;)Ljava/lang/String;", {"x"}},
        {"ip", "(Ljava/lang/String;)I", {"y"}},
    };
    // Stops before the loop indexes calls that were not made.
    ASSERT_EQ(channel.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(channel.calls[i].className, "a/B");
        EXPECT_EQ(channel.calls[i].method, std::get<0>(expected[i]));
        EXPECT_EQ(channel.calls[i].signature, std::get<1>(expected[i]));
        EXPECT_EQ(channel.calls[i].args, std::get<2>(expected[i]));
    }
}

// The channel (on a device, JNI) never sees a name JNI would cut short at a
// NUL byte or abort on; the wrapper answers with its default and one line.
TEST(PlatformCalls, NamesJniCannotTakeNeverReachTheChannel) {
    using namespace std::string_literals;
    // The s suffix on the NUL row matters: a plain literal would end at the NUL and become "a/B",
    // which is a usable name.
    const std::pair<std::string, bool> names[] = {
        {"a/B", true},
        {"a/\xC3\xA9t\xE5\xA5\xBD", true},  // two- and three-byte characters are modified UTF-8 too
        {"a/B\0junk"s, false},
        {"a/\xF0\x9F\x98\x80", false},  // four bytes: the JVM wants surrogate pairs here
        {"\xFF\xFE", false},
        {"a/\xED\xA0\x80", false},  // a surrogate in standard UTF-8
        {"a/\xC3", false},
        {"", false},
    };
    for (const auto& [name, usable] : names) {
        SCOPED_TRACE(name);
        // Each name is tried once as the class and once as the method, with a valid partner, so a
        // check on just one of the two would be noticed.
        for (const bool asClass : {true, false}) {
            FakeChannel channel;
            // 7 differs from the default 0, so the result alone tells a forwarded call from a
            // refused one.
            channel.answer = bridge::CallValue(std::int32_t{7});
            bridge::ScopedPlatformChannel installed(&channel);
            zen::LogCapture log;
            const int got = asClass ? getIntegerJNI(name, "m") : getIntegerJNI("a/B", name);
            // A usable name gives 7, one call and no log line; a refused one gives 0, no call and
            // one log line. Channel and log are new in each round, so the counts start at zero.
            EXPECT_EQ(got, usable ? 7 : 0);
            EXPECT_EQ(channel.calls.size(), usable ? 1u : 0u);
            EXPECT_EQ(log.lines().size(), usable ? 0u : 1u);
        }
    }
}

// Runs the value-returning wrappers against whatever channel is installed; the caller must first
// arrange for it to give no usable answer. Numbers fall back to 0 and booleans to false. Text
// falls back to nullopt, except for callNativeFunctionJNI, which gives an empty string.
void expectDefaults() {
    EXPECT_EQ(callNativeFunctionJNI("{}"), "");
    EXPECT_EQ(getWritablePathNewJNI(), std::nullopt);
    EXPECT_FALSE(createDirectoryJNI("d"));
    EXPECT_FALSE(isFileExistJNI("f"));
    EXPECT_EQ(getFileCountInFolderJNI("d"), 0);
    EXPECT_FALSE(deleteFoderJNI("d"));
    EXPECT_EQ(getAvailableDiskSpaceJNI(), 0);
    EXPECT_EQ(getStringJNI("a/B", "s"), std::nullopt);
    EXPECT_EQ(getIntegerJNI("a/B", "i"), 0);
    EXPECT_EQ(getStringWithParamJNI("a/B", "s", "p"), std::nullopt);
    EXPECT_EQ(getIntegerWithParamJNI("a/B", "i", "p"), 0);
}

// The later stages share one channel, and their order matters: "method missing" relies on no
// answer having been set yet.
TEST(PlatformCalls, UnreachableOrMistypedAnswersGiveTheDefaults) {
    {
        SCOPED_TRACE("no channel");
        // The enclosing braces end this scope before the real fake is installed.
        bridge::ScopedPlatformChannel none(nullptr);
        expectDefaults();
    }
    FakeChannel channel;
    bridge::ScopedPlatformChannel installed(&channel);
    {
        SCOPED_TRACE("method missing");
        expectDefaults();
    }
    {
        SCOPED_TRACE("answer of the wrong type");
        // monostate is neither text, number nor boolean, so one value is the wrong type for all
        // the wrappers.
        channel.answer = CallValue(std::monostate{});
        expectDefaults();
    }
    {
        SCOPED_TRACE("null text");
        // Here the type is right but there is no text. One wrapper turns that into an empty
        // string, the other passes it on as nullopt.
        channel.answer = CallValue(NullableText());
        EXPECT_EQ(callNativeFunctionJNI("{}"), "");
        EXPECT_EQ(getStringJNI("a/B", "s"), std::nullopt);
    }
}

TEST(PlatformCalls, DiskSpaceKeepsAll64Bits) {
    FakeChannel channel;
    bridge::ScopedPlatformChannel installed(&channel);
    // The value is above 2^32 (4,294,967,296). Cut to 32 bits it would come back as 705,032,704.
    channel.answer = CallValue(std::int64_t{5'000'000'000});
    EXPECT_EQ(getAvailableDiskSpaceJNI(), 5'000'000'000);
}

}  // namespace
