#pragma once
// The platform side of the playable desktop build. It does what a desktop
// can: links open in the browser (http and https only, through xdg-open), and
// the two requests the game waits on, the Facebook login and the friends'
// scores, get a plausible answer a few frames later so both can be tried.
// Everything else is written to the log and answered with the default.

#include <functional>
#include <string>
#include <vector>

#include "bridge/platform_side.h"

namespace platform {

class DesktopPlatform : public bridge::PlatformSide {
public:
    // Starts a program from its argv; spawnDetached unless a test gives one.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // Frames between a request and its answer: half a second at 30 fps, so
    // the menu's and the panel's waiting states are seen.
    static constexpr int kAnswerDelayFrames = 15;
    static const char* const kLoginMessage;
    static const char* const kFriendsScores;

    explicit DesktopPlatform(Launcher launcher = {});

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

private:
    Launcher launcher_;
};

// True for an absolute http or https URL that is safe to hand to a browser
// as one argument (no control characters or spaces).
bool isBrowsableUrl(const std::string& url);

}  // namespace platform
