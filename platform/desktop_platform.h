#pragma once
// The platform side of the playable desktop build. It does what a desktop
// can: links open in the browser (http and https only, through xdg-open or
// the system's default browser), Facebook and Twitter shares and the
// Facebook invitation open the sites' public share pages with the text
// filled in, the leaderboard and achievement buttons show local views (the
// best score, the achievements with their unlocked state), and the two
// requests the game waits on, the Facebook login and the friends' scores,
// get a plausible answer a few frames later so both can be tried. When no
// browser can be started the game says so on screen and on stderr.
// Everything else is written to the log and answered with the default.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/platform_side.h"

namespace platform {

class DesktopPlatform : public bridge::PlatformSide {
public:
    // Starts a program from its argv (spawnWatched unless a test gives one):
    // false when it cannot start; `ended` hears its exit code if it ends soon.
    using Launcher =
        std::function<bool(const std::vector<std::string>& argv, std::function<void(int exitCode)> ended)>;

    // What the player is shown, and what only the game knows. The notice is
    // drawn over the running scene unless given (desktop_views.h); the
    // game's executable fills in the rest (without them the two buttons are
    // only logged).
    struct Views {
        std::function<void(const std::string& message)> notice;
        std::function<void()> leaderboard;
        std::function<void()> achievements;
        // The page an invitation links to (the game's store page).
        std::function<std::string()> inviteLink;
    };

    // The programs tried in turn for a link.
    static const std::vector<std::string>& browsers();
    static const char* const kNoBrowserNotice;

    // Frames between a request and its answer: half a second at 30 fps, so
    // the menu's and the panel's waiting states are seen.
    static constexpr int kAnswerDelayFrames = 15;
    static const char* const kLoginMessage;
    static const char* const kFriendsScores;

    explicit DesktopPlatform(Launcher launcher = {}, Views views = {});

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
    void openInBrowser(const std::string& url);
    void browserFailed(const std::string& url, const std::string& why);

    Launcher launcher_;
    Views views_;
    // Lets a late exit report know whether this side still exists.
    std::shared_ptr<DesktopPlatform*> self_ = std::make_shared<DesktopPlatform*>(this);
};

// True for an absolute http or https URL that is safe to hand to a browser
// as one argument (no control characters or spaces).
bool isBrowsableUrl(const std::string& url);

}  // namespace platform
