/*
 * Turns each wrapper call into a class name, a method name and a JNI type signature and sends them
 * with the arguments through the installed channel. Every wrapper goes through send(); those with
 * a result hand its answer to textResult() or resultOr(), which pick out the expected type or give
 * the default. The channel is looked up for each call, so a newly installed one is used from the
 * next call on. A caller cannot tell a missing channel from a refused name or a failed call.
 */
#include "bridge/platform_calls.h"

#include <initializer_list>
#include <vector>

#include "bridge/java_signature.h"
#include "bridge/platform_channel.h"
#include "engine/base/log.h"
#include "engine/storage/settings_format.h"

namespace {

using bridge::CallArg;
using bridge::CallValue;
using bridge::kPlatformBridgeClass;
using bridge::NullableText;

constexpr std::string_view kText1 = "(Ljava/lang/String;)V";
constexpr std::string_view kText2 = "(Ljava/lang/String;Ljava/lang/String;)V";

// The signatures are literals of this file, so just the two names are checked, before the channel
// sees them. The call struct holds views: the strings behind them must live until call() returns,
// which the callers' arguments do.
std::optional<CallValue> send(std::string_view className, std::string_view method, std::string_view signature,
                              std::initializer_list<CallArg> args = {}) {
    bridge::PlatformChannel* channel = bridge::platformChannel();
    if (channel == nullptr) {
        return std::nullopt;
    }
    // Names come from callers; one that JNI cannot take must not reach it.
    for (const std::string_view name : {className, method}) {
        if (!bridge::isJniName(name)) {
            zen::log("platform call: \"%s\" is not a valid class or method name; the call gives its default",
                     zen::printableText(name).c_str());
            return std::nullopt;
        }
    }
    // The channel takes a span, which borrows its elements, so the arguments are held in a local
    // vector for the length of the call.
    const std::vector<CallArg> list(args);
    return channel->call({className, method, signature}, list);
}

// A result of another type than the signature promises is a broken channel;
// it is treated like an unreachable method.
template <typename T>
T resultOr(const std::optional<CallValue>& result, T fallback) {
    if (result) {
        // get_if matches the exact alternative and converts nothing: an int32 result asked for as
        // int64 counts as a miss and gives the fallback.
        if (const T* value = std::get_if<T>(&*result)) {
            return *value;
        }
    }
    return fallback;
}

// Two kinds of empty become one here: no result at all, and a result that holds a null text.
NullableText textResult(const std::optional<CallValue>& result) {
    return resultOr<NullableText>(result, std::nullopt);
}

}  // namespace

// A null text and a failed call both become "", so they look the same as an empty answer.
std::string callNativeFunctionJNI(const std::string& json) {
    return textResult(send(kPlatformBridgeClass, "callNativeFunction",
                           "(Ljava/lang/String;)Ljava/lang/String;", {json}))
        .value_or(std::string());
}

void openUrlJNI(const std::string& url) {
    send(kPlatformBridgeClass, "openUrl", kText1, {url});
}

void shareToFacebookJNI(const std::string& message, const std::string& name, const std::string& caption,
                        const std::string& description, const std::string& url,
                        const std::string& pictureUrl) {
    // The two adjacent literals join into one signature with six String parameters. The arguments
    // are told apart by position alone, so their order here must stay that of the Java method.
    send(kPlatformBridgeClass, "shareToFacebook",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
         "String;Ljava/lang/String;)V",
         {message, name, caption, description, url, pictureUrl});
}

void shareToTwitterJNI(const std::string& message) {
    send(kPlatformBridgeClass, "shareToTwitter", kText1, {message});
}

void sharePhotoToFacebookJNI(const std::string& message, const std::string& path) {
    send(kPlatformBridgeClass, "sharePhotoToFacebook", kText2, {message, path});
}

void sharePhotoToTwitterJNI(const std::string& message, const std::string& path) {
    send(kPlatformBridgeClass, "sharePhotoToTwitter", kText2, {message, path});
}

void vibrateJNI(float seconds) {
    send(kPlatformBridgeClass, "vibrate", "(F)V", {seconds});
}

std::optional<std::string> getWritablePathNewJNI() {
    return textResult(send(kPlatformBridgeClass, "getWritablePathNewJNI", "()Ljava/lang/String;"));
}

void shareDialogJNI(const std::string& text) {
    send(kPlatformBridgeClass, "shareDialogJNI", kText1, {text});
}

void copyToClipboardJNI(const std::string& text) {
    send(kPlatformBridgeClass, "copyToClipboardJNI", kText1, {text});
}

bool createDirectoryJNI(const std::string& path) {
    return resultOr(send(kPlatformBridgeClass, "createDirectoryJNI", "(Ljava/lang/String;)Z", {path}), false);
}

// False also stands for a call that did not get through, so it does not prove that the file is
// absent.
bool isFileExistJNI(const std::string& path) {
    return resultOr(send(kPlatformBridgeClass, "isFileExistJNI", "(Ljava/lang/String;)Z", {path}), false);
}

int getFileCountInFolderJNI(const std::string& path) {
    return resultOr<std::int32_t>(
        send(kPlatformBridgeClass, "getFileCountInFolderJNI", "(Ljava/lang/String;)I", {path}), 0);
}

// The method is found by this exact spelling, which platform_side.h lists too; both sides have to
// change together.
bool deleteFoderJNI(const std::string& path) {
    return resultOr(send(kPlatformBridgeClass, "deleteFoderJNI", "(Ljava/lang/String;)Z", {path}), false);
}

std::int64_t getAvailableDiskSpaceJNI() {
    // The type is spelled out because a plain 0 would make T an int: the lookup would then miss
    // the long alternative, and 5000000000 bytes would be reported as 0.
    return resultOr<std::int64_t>(send(kPlatformBridgeClass, "getAvailableDiskSpaceJNI", "()J"), 0);
}

std::optional<std::string> getStringJNI(const std::string& classPath, const std::string& method) {
    return textResult(send(classPath, method, "()Ljava/lang/String;"));
}

int getIntegerJNI(const std::string& classPath, const std::string& method) {
    return resultOr<std::int32_t>(send(classPath, method, "()I"), 0);
}

void callVoidFunctionJNI(const std::string& classPath, const std::string& method) {
    send(classPath, method, "()V");
}

std::optional<std::string> getStringWithParamJNI(const std::string& classPath, const std::string& method,
                                                 const std::string& param) {
    return textResult(send(classPath, method, "(Ljava/lang/String;)Ljava/lang/String;", {param}));
}

int getIntegerWithParamJNI(const std::string& classPath, const std::string& method,
                           const std::string& param) {
    return resultOr<std::int32_t>(send(classPath, method, "(Ljava/lang/String;)I", {param}), 0);
}
