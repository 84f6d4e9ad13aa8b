// The JNI transport against a real JVM and a Java test double of the platform
// bridge class, in both directions. Every test also insists that -Xcheck:jni
// found nothing to complain about.

#include <gtest/gtest.h>

#include "bridge/jni/jni_channel.h"
#include "bridge/platform_calls.h"
#include "bridge_test_support.h"
#include "engine/storage/settings_store.h"
#include "jni_counting_env.h"
#include "jni_test_support.h"
#include "tests/engine/storage/temp_dir.h"

namespace {

using bridge_test::RecordingSocial;
using bridge_test::RecordingStandard;
using bridge_test::TestApplication;
using Calls = std::vector<std::string>;

// Kept as a std::string so that the tests can append to it and pass it where a class name is
// expected.
const std::string kBridge(bridge::kPlatformBridgeClass);

class JniBridgeTest : public ::testing::Test {
protected:
    // The reply, the throwing switch and the list of calls live outside the fixture and would
    // carry over from one test to the next. Taking the messages and calls empties them, so a test
    // answers just for what it caused.
    void SetUp() override {
        jni_test::takeJvmMessages();
        jni_test::setReply(u"");
        jni_test::setThrowing(false);
        jni_test::takeCalls();
    }
    void TearDown() override {
        // A Java exception left pending makes most further JNI calls illegal, so it is looked for
        // before anything else.
        EXPECT_FALSE(jni_test::env()->ExceptionCheck());
        EXPECT_EQ(jni_test::takeJvmMessages(), "");
    }

    // The order matters for destruction: application first, then the guard, then the channel whose
    // address the guard holds.
    bridge::jni::JniChannel channel{jni_test::vm()};
    bridge::ScopedPlatformChannel installed{&channel};
    TestApplication app;
};

// Checks both halves of each wrapper: the converted return value here, and at the end the one list
// in which the Java side wrote down methods and arguments in the order they came.
TEST_F(JniBridgeTest, EveryWrapperReachesItsMethodAndReturnsItsAnswer) {
    jni_test::setReply(u"pong");
    EXPECT_EQ(callNativeFunctionJNI("{\"action\":\"rate\"}"), "pong");
    openUrlJNI("https://example.org/a?b=c");
    shareToFacebookJNI("m", "n", "c", "d", "u", "p");
    shareToTwitterJNI("t");
    sharePhotoToFacebookJNI("fm", "fp");
    sharePhotoToTwitterJNI("tm", "tp");
    vibrateJNI(1.5f);
    EXPECT_EQ(getWritablePathNewJNI(), "files/writable");
    shareDialogJNI("s");
    copyToClipboardJNI("c");
    EXPECT_TRUE(createDirectoryJNI("d1"));
    EXPECT_TRUE(isFileExistJNI("f"));
    EXPECT_EQ(getFileCountInFolderJNI("d2"), 42);
    EXPECT_TRUE(deleteFoderJNI("d3"));
    // The value does not fit in 32 bits; cut down to them it would read 705032704.
    EXPECT_EQ(getAvailableDiskSpaceJNI(), 5'000'000'000);
    EXPECT_EQ(getStringJNI(kBridge, "greeting"), "hello");
    // This method does exist, as its entry in the list below shows, but it yields no text. A
    // missing method looks the same to the caller.
    EXPECT_EQ(getStringJNI(kBridge, "nothing"), std::nullopt);
    EXPECT_EQ(getIntegerJNI(kBridge, "answer"), -17);
    callVoidFunctionJNI(kBridge, "poke");
    EXPECT_EQ(getStringWithParamJNI(kBridge, "echo", "x"), "x");
    EXPECT_EQ(getIntegerWithParamJNI(kBridge, "length", "abcd"), 4);
    EXPECT_EQ(jni_test::takeCalls(),
              "callNativeFunction({\"action\":\"rate\"})\n"
              "openUrl(https://example.org/a?b=c)\n"
              "shareToFacebook(m,n,c,d,u,p)\n"
              "shareToTwitter(t)\n"
              "sharePhotoToFacebook(fm,fp)\n"
              "sharePhotoToTwitter(tm,tp)\n"
              "vibrate(1.5)\n"
              "getWritablePathNewJNI()\n"
              "shareDialogJNI(s)\n"
              "copyToClipboardJNI(c)\n"
              "createDirectoryJNI(d1)\n"
              "isFileExistJNI(f)\n"
              "getFileCountInFolderJNI(d2)\n"
              "deleteFoderJNI(d3)\n"
              "getAvailableDiskSpaceJNI()\n"
              "greeting()\nnothing()\nanswer()\npoke()\necho()\nlength(abcd)");
}

// The application's function returns a plain string, which has no way to tell a null answer from
// an empty one.
TEST_F(JniBridgeTest, NullAnswerReadsAsEmpty) {
    jni_test::setReply(nullptr);
    EXPECT_EQ(app.callNativeFunction("{}", nullptr), "");
}

// Shared by the tests for missing methods, a missing class and throwing methods, so the three
// failures must look alike to a caller. Text that may be absent gives nullopt, while the answer to
// a native request gives an empty string. Wrappers without a result just have to return; the
// fixture's teardown finds what they leave pending.
void expectEveryDefault() {
    EXPECT_EQ(callNativeFunctionJNI("{}"), "");
    openUrlJNI("u");
    shareToFacebookJNI("", "", "", "", "", "");
    shareToTwitterJNI("");
    sharePhotoToFacebookJNI("", "");
    sharePhotoToTwitterJNI("", "");
    vibrateJNI(1.0f);
    EXPECT_EQ(getWritablePathNewJNI(), std::nullopt);
    shareDialogJNI("");
    copyToClipboardJNI("");
    EXPECT_FALSE(createDirectoryJNI("d"));
    EXPECT_FALSE(isFileExistJNI("f"));
    EXPECT_EQ(getFileCountInFolderJNI("d"), 0);
    EXPECT_FALSE(deleteFoderJNI("d"));
    EXPECT_EQ(getAvailableDiskSpaceJNI(), 0);
}

// A platform class without the methods: defaults, and a request's delegate
// keeps waiting for the answer that may still come.
TEST_F(JniBridgeTest, MissingMethodsGiveDefaultsAndTheDelegateWaits) {
    bridge::jni::JniChannel empty(jni_test::vm(), "org/zintrel/EmptyBridge");
    // Takes over from the channel the fixture installed. It is declared after its own channel so
    // that it is destroyed before it.
    bridge::ScopedPlatformChannel useEmpty(&empty);
    expectEveryDefault();
    // The class is named in the call, so this looks in the full bridge class and not in the empty
    // one the channel was given.
    EXPECT_EQ(getStringJNI(kBridge, "noSuchMethod"), std::nullopt);
    // JNI finds a method by name and signature together, so a different return type counts as
    // missing.
    EXPECT_EQ(getIntegerJNI(kBridge, "greeting"), 0);  // exists, but returns a String

    RecordingSocial social;
    EXPECT_EQ(app.callNativeFunction("{\"action\":\"login_fb\"}", &social), "");
    // The answer comes in from Java through the native entry point, which does not depend on the
    // channel that failed to send the request.
    jni_test::callFire("fireStandard", "(ILjava/lang/String;Ljava/lang/String;)V", 1,
                       jni_test::javaString(u"later"), nullptr);
    EXPECT_EQ(social.calls, (Calls{"socialSuccessed(later,,0)"}));
}

TEST_F(JniBridgeTest, MissingClassGivesDefaults) {
    bridge::jni::JniChannel missing(jni_test::vm(), "org/zintrel/NoSuchBridge");
    bridge::ScopedPlatformChannel useMissing(&missing);
    expectEveryDefault();
    // The class named in the argument is missing as well, so the failure is tested for a class
    // chosen by the caller and not just for the channel's own.
    EXPECT_EQ(getStringWithParamJNI("org/zintrel/Nowhere", "echo", "x"), std::nullopt);
    EXPECT_EQ(getIntegerWithParamJNI("org/zintrel/Nowhere", "length", "x"), 0);
    callVoidFunctionJNI("not a class name", "poke");
}

// An exception from one wrapper would spoil the JNI calls of the next, so running them all in a
// row shows that each clears what it caught.
TEST_F(JniBridgeTest, ThrowingMethodIsClearedAndGivesTheDefault) {
    jni_test::setThrowing(true);
    expectEveryDefault();
    EXPECT_EQ(getStringJNI(kBridge, "greeting"), std::nullopt);
    EXPECT_FALSE(jni_test::env()->ExceptionCheck());
    // The methods were reached; they threw after writing themselves down.
    EXPECT_EQ(jni_test::takeCalls().substr(0, 23), "callNativeFunction({})\n");
    // The same method works again at once: a failed call must not leave the channel unusable.
    jni_test::setThrowing(false);
    EXPECT_EQ(getStringJNI(kBridge, "greeting"), "hello");
}

// A name with a NUL byte would be cut short and reach another class or
// method; one that is not modified UTF-8 makes the JVM abort under
// -Xcheck:jni. Neither may reach JNI.
TEST_F(JniBridgeTest, NamesJniCannotTakeGiveTheDefaultAndOneLogLine) {
    using namespace std::string_literals;
    // The first member labels the case in a failure message, since the names themselves may not be
    // printable.
    struct NameCase {
        const char* what;
        std::string className;
        std::string method;
    };
    // The s suffix keeps the bytes after the NUL; a plain literal would end there and test an
    // ordinary name. Cut at the NUL, the second case becomes "greeting", which exists and would
    // answer "hello". The four-byte case is valid UTF-8, but modified UTF-8 writes such a
    // character as two surrogates of three bytes each. The cut-off case lacks the last byte of a
    // three-byte character.
    const NameCase cases[] = {
        {"NUL in the class", kBridge + "\0junk"s, "greeting"},
        {"NUL in the method", kBridge, "greeting\0junk"s},
        {"four-byte UTF-8", "org/zintrel/\xF0\x9F\x98\x80", "greeting"},
        {"invalid bytes", kBridge, "\xFF\xFE"},
        {"cut-off sequence", "org/zintrel/Platform\xE2\x82", "greeting"},
        {"empty method", kBridge, ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps the count at the five calls made below.
        zen::LogCapture log;
        EXPECT_EQ(getStringJNI(c.className, c.method), std::nullopt);
        EXPECT_EQ(getIntegerJNI(c.className, c.method), 0);
        callVoidFunctionJNI(c.className, c.method);
        EXPECT_EQ(getStringWithParamJNI(c.className, c.method, "x"), std::nullopt);
        EXPECT_EQ(getIntegerWithParamJNI(c.className, c.method, "x"), 0);
        // Asserted rather than expected because the next line reads the first entry.
        ASSERT_EQ(log.lines().size(), 5u) << "one line per call";
        EXPECT_NE(log.lines()[0].find("is not a valid class or method name"), std::string::npos);
        // An empty list shows that the name was refused before a Java method ran.
        EXPECT_EQ(jni_test::takeCalls(), "");
    }
    // Three-byte characters are modified UTF-8 as they are: a missing class, not a refusal.
    zen::LogCapture log;
    EXPECT_EQ(getStringJNI("org/zintrel/\xE5\xA5\xBD", "greeting"), std::nullopt);
    // A class that cannot be found is not logged here, which tells this outcome apart from a
    // refused name.
    EXPECT_TRUE(log.lines().empty());
}

struct TextCase {
    const char* name;
    std::string utf8;
    // Null skips the check of the code units for that case.
    const char* units;  // UTF-16 code units as the Java side sees them
};

TEST_F(JniBridgeTest, StringsSurviveTheRoundTrip) {
    using namespace std::string_literals;
    // The emoji literal is split because a hex escape takes in all hex digits that follow, and "B"
    // is one. On the Java side U+1F600 becomes a pair: less 0x10000 it is 0xF600, whose upper ten
    // bits give D83D and lower ten DE00. The NUL case needs the s suffix to keep its third
    // character.
    const TextCase cases[] = {
        {"ascii", "plain {\"json\":1}", nullptr},
        {"accented", "caf\xC3\xA9", "0063 0061 0066 00E9"},
        {"cjk", "\xE5\xA5\xBD", "597D"},
        {"emoji",
         "A\xF0\x9F\x98\x80"
         "B",
         "0041 D83D DE00 0042"},
        {"zwj", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9", "D83D DC68 200D D83D DC69"},
        {"nul", "a\0b"s, "0061 0000 0062"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An echo alone could hide two conversion errors that cancel out, so the units seen by
        // Java are compared as well.
        EXPECT_EQ(getStringWithParamJNI(kBridge, "echo", c.utf8), c.utf8);
        if (c.units != nullptr) {
            EXPECT_EQ(getStringWithParamJNI(kBridge, "codeUnits", c.utf8), c.units);
        }
    }
    // The two bytes of a broken four-byte sequence become one replacement character, not two, and
    // the "y" after them survives.
    EXPECT_EQ(getStringWithParamJNI(kBridge, "codeUnits",
                                    "x\xF0\x9F"
                                    "y"),
              "0078 FFFD 0079");
}

// Follows answers from Java through the native entry points to the three slots, with the text
// conversion running from UTF-16 to UTF-8 this time.
TEST_F(JniBridgeTest, EntryPointsFromJavaReachTheSlots) {
    RecordingSocial request;
    RecordingSocial share;
    RecordingStandard multiplayer;
    app.callNativeFunction("{}", &request);
    app.shareToTwitter("t", &share);
    app.registerMultiplayerDelegate(&multiplayer);
    const char* twoTexts = "(ILjava/lang/String;Ljava/lang/String;)V";

    // The surrogate pair must arrive as a single four-byte character. The second text is dropped
    // because a social delegate takes one.
    jni_test::callFire("fireStandard", twoTexts, 1, jni_test::javaString(u"hi \U0001F600"),
                       jni_test::javaString(u"ignored"));
    // Null texts reach the delegate as empty strings, hence "socialFailed(,,0)".
    jni_test::callFire("fireStandard", twoTexts, 0, nullptr, nullptr);
    // A lone surrogate from the platform arrives as U+FFFD.
    jni_test::callFire("fireSocial", "(ILjava/lang/String;)V", 2, jni_test::javaString(u"x\xD800"));
    jni_test::callFire("fireMultiplayer", twoTexts, -3, jni_test::javaString(u"room"),
                       jni_test::javaString(u"\u00E9"));

    EXPECT_EQ(request.calls, (Calls{"socialSuccessed(hi \xF0\x9F\x98\x80,,0)", "socialFailed(,,0)"}));
    EXPECT_EQ(share.calls, (Calls{"socialSuccessed(x\xEF\xBF\xBD,,0)"}));
    EXPECT_EQ(multiplayer.calls, (Calls{"standardSuccessed(room,\xC3\xA9,-3)"}));
}

// Each wrapper and each way a call can end (answer, null answer, missing
// method, missing class, exception) gives back every local reference it made.
TEST_F(JniBridgeTest, CallsLeaveNoLocalReferencesBehind) {
    // A native thread keeps its local references until they are deleted or it detaches, so a leak
    // in one wrapper would add up over a long session. This channel goes through a VM that counts
    // them.
    bridge::jni::JniChannel counting(jni_test::countingVm());
    bridge::ScopedPlatformChannel useCounting(&counting);
    jni_test::setReply(u"r");
    // The string calls at the end cover the outcomes that differ in clean-up: a method yielding no
    // text, a missing method and a missing class.
    const auto everyWrapper = [] {
        callNativeFunctionJNI("{}");
        openUrlJNI("u");
        shareToFacebookJNI("1", "2", "3", "4", "5", "6");
        shareToTwitterJNI("t");
        sharePhotoToFacebookJNI("m", "p");
        sharePhotoToTwitterJNI("m", "p");
        vibrateJNI(1.0f);
        (void)getWritablePathNewJNI();
        shareDialogJNI("s");
        copyToClipboardJNI("c");
        (void)createDirectoryJNI("d");
        (void)isFileExistJNI("f");
        (void)getFileCountInFolderJNI("d");
        (void)deleteFoderJNI("d");
        (void)getAvailableDiskSpaceJNI();
        (void)getStringJNI(kBridge, "nothing");
        (void)getStringJNI(kBridge, "noSuchMethod");
        (void)getStringWithParamJNI("org/zintrel/Nowhere", "echo", "x");
        (void)getIntegerWithParamJNI(kBridge, "length", "abc");
    };
    everyWrapper();
    EXPECT_EQ(jni_test::liveLocalRefs(), 0);
    // The second round leaves through the exception path, where references made before the throw
    // still have to be released.
    jni_test::setThrowing(true);
    everyWrapper();
    EXPECT_EQ(jni_test::liveLocalRefs(), 0);
    jni_test::setThrowing(false);
    // "callNativeFunction({})" and its line break are 23 characters. Finding them first shows that
    // Java was reached; a count of zero would mean little if no call had got through.
    EXPECT_EQ(jni_test::takeCalls().substr(0, 23), "callNativeFunction({})\n");
}

TEST_F(JniBridgeTest, SavedIntegerIsOnDiskWhenTheCallReturns) {
    zen::testing::TempDir dir;
    const std::string file = dir.file("settings");
    ASSERT_TRUE(zen::settings().open(file));
    const char* signature = "(Ljava/lang/String;I)V";
    // Opens the file with a separate store, so a value held just in memory cannot pass for a saved
    // one. The default -1 differs from both saved numbers, 7 and -2, and so marks a missing key.
    const auto stored = [&file] {
        zen::SettingsStore reader;
        reader.open(file);
        return reader.getInt("level\xF0\x9F\x98\x80", -1);
    };

    // The key ends in a character outside the basic plane, so the saved name also depends on
    // correct conversion from Java.
    jni_test::callFire("fireSaveInteger", signature, jni_test::javaString(u"level\U0001F600"), 7);
    EXPECT_EQ(zen::settings().getInt("level\xF0\x9F\x98\x80"), 7);
    EXPECT_EQ(stored(), 7);
    // Saving again under the same key replaces 7 with -2, and the file must follow at once.
    jni_test::callFire("fireSaveInteger", signature, jni_test::javaString(u"level\U0001F600"), -2);
    EXPECT_EQ(stored(), -2);
    // A null key stores nothing: the count stays at one entry, the key saved twice above.
    jni_test::callFire("fireSaveInteger", signature, nullptr, 5);
    EXPECT_EQ(zen::settings().values().size(), 1u);
}

}  // namespace
