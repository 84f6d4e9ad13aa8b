/*
 * Answers platform calls by running C++ directly. A call is first checked against its own
 * signature text, then matched against a table whose entries unpack the arguments and forward them
 * to the platform side. Whatever the table does not list, be it another class or another method,
 * goes to the side's callOther, and only that result needs a type check. An empty optional means
 * that the call failed.
 */
#include "bridge/in_process_channel.h"

#include <array>

#include "bridge/java_signature.h"

namespace bridge {
namespace {

using Args = std::span<const CallArg>;

// Checks neither the index nor its range; only a prior argumentsMatch makes it valid. The
// reference points into the caller's arguments, so nothing is copied here.
const std::string& text(Args args, std::size_t index) {
    return std::get<std::string>(args[index]);
}

// run is a plain function pointer, so the table's lambdas cannot capture anything and receive the
// side as a parameter.
struct Operation {
    std::string_view method;
    std::string_view signature;
    CallValue (*run)(PlatformSide& side, Args args);
};

constexpr std::string_view kTextToVoid = "(Ljava/lang/String;)V";
constexpr std::string_view kTwoTextsToVoid = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr std::string_view kTextToBool = "(Ljava/lang/String;)Z";

// The platform bridge class's methods, by the names and signatures that the
// call wrappers send. Arguments have been checked against the signature.
const std::array<Operation, 15> kOperations = {{
    {"callNativeFunction", "(Ljava/lang/String;)Ljava/lang/String;",
     [](PlatformSide& s, Args a) -> CallValue { return NullableText(s.callNativeFunction(text(a, 0))); }},
    {"openUrl", kTextToVoid,
     [](PlatformSide& s, Args a) -> CallValue {
         s.openUrl(text(a, 0));
         // An empty CallValue, not an empty optional: the call succeeded and had nothing to
         // return.
         return {};
     }},
    {"shareToFacebook",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
     "lang/String;)V",
     [](PlatformSide& s, Args a) -> CallValue {
         // All six parameters are texts, so the signature check would not notice two swapped
         // indexes; only the order written here keeps them apart.
         s.shareToFacebook(text(a, 0), text(a, 1), text(a, 2), text(a, 3), text(a, 4), text(a, 5));
         return {};
     }},
    {"shareToTwitter", kTextToVoid,
     [](PlatformSide& s, Args a) -> CallValue {
         s.shareToTwitter(text(a, 0));
         return {};
     }},
    {"sharePhotoToFacebook", kTwoTextsToVoid,
     [](PlatformSide& s, Args a) -> CallValue {
         s.sharePhotoToFacebook(text(a, 0), text(a, 1));
         return {};
     }},
    {"sharePhotoToTwitter", kTwoTextsToVoid,
     [](PlatformSide& s, Args a) -> CallValue {
         s.sharePhotoToTwitter(text(a, 0), text(a, 1));
         return {};
     }},
    {"vibrate", "(F)V",
     [](PlatformSide& s, Args a) -> CallValue {
         s.vibrate(std::get<float>(a[0]));
         return {};
     }},
    {"getWritablePathNewJNI", "()Ljava/lang/String;",
     [](PlatformSide& s, Args) -> CallValue { return s.getWritablePath(); }},
    {"shareDialogJNI", kTextToVoid,
     [](PlatformSide& s, Args a) -> CallValue {
         s.shareDialog(text(a, 0));
         return {};
     }},
    {"copyToClipboardJNI", kTextToVoid,
     [](PlatformSide& s, Args a) -> CallValue {
         s.copyToClipboard(text(a, 0));
         return {};
     }},
    {"createDirectoryJNI", kTextToBool,
     [](PlatformSide& s, Args a) -> CallValue { return s.createDirectory(text(a, 0)); }},
    {"isFileExistJNI", kTextToBool,
     [](PlatformSide& s, Args a) -> CallValue { return s.isFileExist(text(a, 0)); }},
    {"getFileCountInFolderJNI", "(Ljava/lang/String;)I",
     [](PlatformSide& s, Args a) -> CallValue { return s.getFileCountInFolder(text(a, 0)); }},
    {"deleteFoderJNI", kTextToBool,
     [](PlatformSide& s, Args a) -> CallValue { return s.deleteFolder(text(a, 0)); }},
    {"getAvailableDiskSpaceJNI", "()J",
     [](PlatformSide& s, Args) -> CallValue { return s.getAvailableDiskSpace(); }},
}};

}  // namespace

std::optional<CallValue> InProcessChannel::call(const PlatformCall& call, std::span<const CallArg> args) {
    const std::optional<JavaSignature> signature = parseJavaSignature(call.signature);
    if (!signature || !argumentsMatch(*signature, args)) {
        return std::nullopt;
    }
    if (call.className == kPlatformBridgeClass) {
        for (const Operation& operation : kOperations) {
            // Both must match, as Java methods can be overloaded: "openUrl" sent with "()V" finds
            // no entry and falls through to callOther.
            if (operation.method == call.method && operation.signature == call.signature) {
                return operation.run(side_, args);
            }
        }
    }
    std::optional<CallValue> result = side_.callOther(call, args);
    // An empty result passes through as a failure. A value of the wrong type becomes one too, for
    // example a bool returned for a signature that ends in "I".
    if (result && !resultMatches(signature->result, *result)) {
        return std::nullopt;
    }
    return result;
}

}  // namespace bridge
