/*
 * Stands in for a real platform by logging calls instead of carrying them out. Each override
 * passes its method name and arguments to record(), which stores them and tells the listener, and
 * then returns a fixed or preset result. The static answer functions work the other way: they
 * queue a task that calls a native entry point later, and touch no recorded state.
 */
#include "platform/scripted_platform.h"

#include "bridge/native_entry_points.h"
#include "engine/base/frame_queue.h"

namespace platform {

void ScriptedPlatform::answerStandard(int code, std::string first, std::string second) {
    // The task owns its strings by move, since the caller's are gone by the time it runs.
    zen::postToFrameThread([code, first = std::move(first), second = std::move(second)] {
        bridge::onStandardDelegateResponse(code, first, second);
    });
}

void ScriptedPlatform::answerSocial(int code, std::string message) {
    zen::postToFrameThread([code, message = std::move(message)] { bridge::onSocialResponse(code, message); });
}

void ScriptedPlatform::answerMultiplayer(int code, std::string first, std::string second) {
    zen::postToFrameThread([code, first = std::move(first), second = std::move(second)] {
        bridge::onMultiplayerDelegateResponse(code, first, second);
    });
}

void ScriptedPlatform::record(std::string method, std::vector<bridge::CallArg> args, std::string className) {
    // The overrides for the platform bridge leave the class name out; callOther passes the one it
    // was given.
    if (className.empty()) {
        className = bridge::kPlatformBridgeClass;
    }
    calls_.push_back({std::move(className), std::move(method), std::move(args)});
    if (listener_) {
        // A copy: the listener may queue answers or send further calls.
        const PlatformCallRecord call = calls_.back();
        listener_(call);
    }
}

std::string ScriptedPlatform::callNativeFunction(const std::string& json) {
    // The reply is read after the listener has run, so a listener that calls setReply changes the
    // answer to this very call.
    record("callNativeFunction", {json});
    return reply_;
}

void ScriptedPlatform::openUrl(const std::string& url) {
    record("openUrl", {url});
}

void ScriptedPlatform::shareToFacebook(const std::string& message, const std::string& name,
                                       const std::string& caption, const std::string& description,
                                       const std::string& url, const std::string& pictureUrl) {
    record("shareToFacebook", {message, name, caption, description, url, pictureUrl});
}

void ScriptedPlatform::shareToTwitter(const std::string& message) {
    record("shareToTwitter", {message});
}

void ScriptedPlatform::sharePhotoToFacebook(const std::string& message, const std::string& path) {
    record("sharePhotoToFacebook", {message, path});
}

void ScriptedPlatform::sharePhotoToTwitter(const std::string& message, const std::string& path) {
    record("sharePhotoToTwitter", {message, path});
}

void ScriptedPlatform::vibrate(float seconds) {
    record("vibrate", {seconds});
}

bridge::NullableText ScriptedPlatform::getWritablePath() {
    // The recorded names are not always those of the C++ methods, so anything that searches
    // calls() must use the strings given here.
    record("getWritablePathNewJNI", {});
    return std::nullopt;
}

void ScriptedPlatform::shareDialog(const std::string& text) {
    record("shareDialogJNI", {text});
}

void ScriptedPlatform::copyToClipboard(const std::string& text) {
    record("copyToClipboardJNI", {text});
}

bool ScriptedPlatform::createDirectory(const std::string& path) {
    // The call is logged but no directory is made, and the caller is told so with false.
    record("createDirectoryJNI", {path});
    return false;
}

bool ScriptedPlatform::isFileExist(const std::string& path) {
    record("isFileExistJNI", {path});
    return false;
}

std::int32_t ScriptedPlatform::getFileCountInFolder(const std::string& path) {
    record("getFileCountInFolderJNI", {path});
    return 0;
}

bool ScriptedPlatform::deleteFolder(const std::string& path) {
    // Match this exact spelling when looking for the call in the log.
    record("deleteFoderJNI", {path});
    return false;
}

std::int64_t ScriptedPlatform::getAvailableDiskSpace() {
    record("getAvailableDiskSpaceJNI", {});
    return 0;
}

std::optional<bridge::CallValue> ScriptedPlatform::callOther(const bridge::PlatformCall& call,
                                                             std::span<const bridge::CallArg> args) {
    // The method, class name and arguments are copied into owned storage, because the record stays
    // in calls_ after the caller's span has ended.
    record(std::string(call.method), std::vector<bridge::CallArg>(args.begin(), args.end()),
           std::string(call.className));
    return std::nullopt;
}

}  // namespace platform
