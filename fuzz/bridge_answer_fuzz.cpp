// Platform answers as the bridge reads them, on arbitrary bytes: Java text
// arrives as UTF-16 and is turned into UTF-8, answers go through the native
// entry points to the delegates in the slots, the integer saved for the
// platform reaches the settings store, and typed results come back to the
// call wrappers. The input is a list of records; each begins with a byte
// that picks what it is.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bridge/bridge_application.h"
#include "bridge/java_signature.h"
#include "bridge/native_entry_points.h"
#include "bridge/platform_calls.h"
#include "bridge/platform_channel.h"
#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "engine/storage/settings_format.h"
#include "engine/storage/settings_store.h"

namespace {

void check(bool ok) {
    // The trap ends the process, which the fuzzer records as a crash together with the input that
    // caused it.
    if (!ok) __builtin_trap();
}

// Hands out the fuzz input from front to back. Reading past the end gives zeros instead of
// failing, so a record cut short still decodes to something and the caller needs no checks.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::int32_t int32() {
        std::uint32_t v = 0;
        // The first byte is the highest: 00 00 01 02 gives 258. Missing bytes count as zero, so a
        // lone last byte 01 gives 16777216.
        for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
        return static_cast<std::int32_t>(v);
    }
    // A Java string: a length in code units, then the units.
    std::u16string utf16() {
        // One byte of length allows at most 255 units, and the loop stops early when the input
        // runs out.
        const std::size_t n = byte();
        std::u16string s;
        for (std::size_t i = 0; i < n && !empty(); ++i) {
            // Read into its own variable because the operands of | have no fixed order of
            // evaluation. Units are not checked for pairing, so lone surrogates such as 0xD800 do
            // reach the converter.
            const auto hi = static_cast<unsigned>(byte());
            s.push_back(static_cast<char16_t>((hi << 8) | byte()));
        }
        return s;
    }
    // Raw bytes in no particular encoding, used for the class and method names.
    std::string bytes() {
        const std::size_t n = byte();
        std::string s;
        for (std::size_t i = 0; i < n && !empty(); ++i) s.push_back(static_cast<char>(byte()));
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// What the JNI natives do with every jstring they receive.
std::string javaText(Input& in) {
    std::string text = zen::utf16ToUtf8(in.utf16());
    check(zen::isValidUtf8(text));
    // The round trip starts from the converted text, not from the input: a lone surrogate has no
    // valid UTF-8 form, so the original units need not come back.
    check(zen::utf16ToUtf8(zen::utf8ToUtf16(text)) == text);
    return text;
}

// The lifecycle hooks are empty; the object is here to take the delegates.
class App : public BridgeApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Success and failure are checked alike, because the text comes from the platform in both cases;
// the code is ignored.
class Social final : public SocialDelegate {
public:
    void socialSuccessed(std::string message, int) override { check(zen::isValidUtf8(message)); }
    void socialFailed(std::string message, int) override { check(zen::isValidUtf8(message)); }
};

class Standard final : public StandardDelegate {
public:
    void standardSuccessed(std::string a, std::string b, int) override {
        check(zen::isValidUtf8(a) && zen::isValidUtf8(b));
    }
    void standardFailed(std::string a, std::string b, int) override {
        check(zen::isValidUtf8(a) && zen::isValidUtf8(b));
    }
};

// Answers with whatever the input says, of any type.
class FuzzChannel final : public bridge::PlatformChannel {
public:
    // Stays in force until it is replaced, so every call a wrapper makes gets the same answer.
    std::optional<bridge::CallValue> answer;
    std::optional<bridge::CallValue> call(const bridge::PlatformCall& call,
                                          std::span<const bridge::CallArg>) override {
        // wrapperCall() passes arbitrary bytes as names, so this holds only if the wrappers stop
        // bad names before they reach a channel.
        check(bridge::isJniName(call.className) && bridge::isJniName(call.method));
        return answer;
    }
};

std::optional<bridge::CallValue> answerFrom(Input& in) {
    // The type is picked without regard to the wrapper that will receive it, so a wrapper that
    // wants an integer may get text, a null text, a bool or nothing. Exhausted input picks 0, no
    // answer.
    switch (in.byte() % 7) {
        case 0:
            return std::nullopt;
        case 1:
            return bridge::CallValue{};
        case 2:
            return bridge::CallValue(bridge::NullableText{});
        case 3:
            return bridge::CallValue(bridge::NullableText(javaText(in)));
        case 4:
            return bridge::CallValue(in.byte() % 2 == 1);
        case 5:
            return bridge::CallValue(in.int32());
        default: {
            // Each half goes through uint32 first, or a negative low half would fill the high bits
            // with ones. High 1 and low -1 give 8589934591. Named variables also fix which half is
            // read first.
            const auto hi = static_cast<std::uint64_t>(static_cast<std::uint32_t>(in.int32()));
            const auto lo = static_cast<std::uint64_t>(static_cast<std::uint32_t>(in.int32()));
            return bridge::CallValue(static_cast<std::int64_t>((hi << 32) | lo));
        }
    }
}

void wrapperCall(Input& in, FuzzChannel& channel) {
    // The answer comes first in the record, then the two names, then the wrapper's number;
    // changing this order changes what stored inputs mean.
    channel.answer = answerFrom(in);
    const std::string cls = in.bytes();
    const std::string method = in.bytes();
    switch (in.byte() % 8) {
        case 0:
            // The returned text must be valid UTF-8 whatever type the channel answered with. The
            // other wrappers only have to return.
            check(zen::isValidUtf8(callNativeFunctionJNI("{}")));
            break;
        case 1:
            (void)getStringJNI(cls, method);
            break;
        case 2:
            (void)getIntegerJNI(cls, method);
            break;
        case 3:
            callVoidFunctionJNI(cls, method);
            break;
        case 4:
            (void)getStringWithParamJNI(cls, method, "p");
            break;
        case 5:
            (void)getIntegerWithParamJNI(cls, method, "p");
            break;
        case 6:
            (void)getAvailableDiskSpaceJNI();
            break;
        default:
            (void)isFileExistJNI("f");
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The fuzzer calls this function many times in one process, so these objects are built once
    // and shared by all inputs. Whatever an input could leave behind in them has to be reset
    // below.
    static App* app = new App;
    static Social social;
    static Standard standard;
    static Standard multiplayer;
    static FuzzChannel channel;
    zen::setLogSink([](std::string_view) {});
    bridge::ScopedPlatformChannel installed(&channel);
    // The channel still holds the last answer of the previous input; without this the calls below
    // would depend on it.
    channel.answer = std::nullopt;
    // These three calls hand over the delegates before the first record is read, so that answers
    // have somewhere to go.
    app->callNativeFunction("{}", &standard);
    app->shareToTwitter("", &social);
    app->registerMultiplayerDelegate(&multiplayer);

    Input in(data, size);
    // Each record uses at least its first byte, so the loop would end anyway; the limit keeps long
    // inputs fast.
    for (int records = 0; records < 64 && !in.empty(); ++records) {
        switch (in.byte() % 5) {
            case 0: {
                const std::int32_t code = in.int32();
                bridge::onSocialResponse(code, javaText(in));
                break;
            }
            case 1: {
                const std::int32_t code = in.int32();
                // Read before the call because function arguments have no fixed order of
                // evaluation, and the two texts could otherwise swap places in the input.
                const std::string first = javaText(in);
                bridge::onStandardDelegateResponse(code, first, javaText(in));
                break;
            }
            case 2: {
                const std::int32_t code = in.int32();
                const std::string first = javaText(in);
                bridge::onMultiplayerDelegateResponse(code, first, javaText(in));
                break;
            }
            case 3: {
                const std::int32_t value = in.int32();
                // The key is arbitrary text too, which is what puts the settings format's escaping
                // to the test below.
                bridge::onSaveToUserDefaultInteger(javaText(in), value);
                break;
            }
            default:
                wrapperCall(in, channel);
                break;
        }
    }
    // Whatever the platform saved, the file written from it must read back.
    const zen::Result<zen::SettingValues> back = zen::parseSettings(zen::serializeSettings(zen::settings().values()));
    // Compared with the store itself, so a key lost or altered on the way through the file format
    // traps. An input that saved nothing checks the empty store.
    check(back.ok() && *back == zen::settings().values());
    // Values must not carry over to the next input, or a crash could not be repeated from its
    // input alone.
    zen::settings().clear();
    zen::setLogSink({});
    return 0;
}
