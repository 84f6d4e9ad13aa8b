#pragma once
// The platform side of the browser page: every operation of the platform
// bridge class goes to the page's JavaScript (platform.js), which answers
// immediately through the return value and later through the native entry
// points (zintrel_answer_* below, delivered on a later frame).

#include "bridge/platform_side.h"

namespace web {

class WebPlatform : public bridge::PlatformSide {
public:
    std::string callNativeFunction(const std::string& json) override;
    void openUrl(const std::string& url) override;
    void shareToFacebook(const std::string& message, const std::string& name, const std::string& caption,
                         const std::string& description, const std::string& url,
                         const std::string& pictureUrl) override;
    void shareToTwitter(const std::string& message) override;
    void sharePhotoToFacebook(const std::string& message, const std::string& path) override;
    void sharePhotoToTwitter(const std::string& message, const std::string& path) override;
    void vibrate(float seconds) override;
    bridge::NullableText getWritablePath() override;
    void shareDialog(const std::string& text) override;
    void copyToClipboard(const std::string& text) override;
    bool createDirectory(const std::string& path) override;
    bool isFileExist(const std::string& path) override;
    std::int32_t getFileCountInFolder(const std::string& path) override;
    bool deleteFolder(const std::string& path) override;
    std::int64_t getAvailableDiskSpace() override;
    std::optional<bridge::CallValue> callOther(const bridge::PlatformCall& call,
                                               std::span<const bridge::CallArg> args) override;
};

}  // namespace web
