#pragma once
// The platform bridge class's static methods as a C++ interface, for platform
// sides that run in the same process (the desktop game, the headless runner,
// tests). InProcessChannel maps each call by method name and signature onto
// these operations. Answers that come "later" must go through the native
// entry points (native_entry_points.h) on the frame thread, never from inside
// one of these calls.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "bridge/platform_channel.h"

namespace bridge {

class PlatformSide {
public:
    virtual ~PlatformSide() = default;

    // "callNativeFunction": one JSON action; returns the immediate answer.
    virtual std::string callNativeFunction(const std::string& json) = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual void shareToFacebook(const std::string& message, const std::string& name,
                                 const std::string& caption, const std::string& description,
                                 const std::string& url, const std::string& pictureUrl) = 0;
    virtual void shareToTwitter(const std::string& message) = 0;
    virtual void sharePhotoToFacebook(const std::string& message, const std::string& path) = 0;
    virtual void sharePhotoToTwitter(const std::string& message, const std::string& path) = 0;
    virtual void vibrate(float seconds) = 0;

    // The file helpers: "getWritablePathNewJNI", "shareDialogJNI",
    // "copyToClipboardJNI", "createDirectoryJNI", "isFileExistJNI",
    // "getFileCountInFolderJNI", "deleteFoderJNI", "getAvailableDiskSpaceJNI".
    virtual NullableText getWritablePath() = 0;
    virtual void shareDialog(const std::string& text) = 0;
    virtual void copyToClipboard(const std::string& text) = 0;
    virtual bool createDirectory(const std::string& path) = 0;
    virtual bool isFileExist(const std::string& path) = 0;
    virtual std::int32_t getFileCountInFolder(const std::string& path) = 0;
    virtual bool deleteFolder(const std::string& path) = 0;
    virtual std::int64_t getAvailableDiskSpace() = 0;

    // Any other static method, of any class; empty when there is none.
    virtual std::optional<CallValue> callOther(const PlatformCall& call, std::span<const CallArg> args) = 0;
};

}  // namespace bridge
