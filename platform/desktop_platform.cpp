/*
 * Turns the game's platform calls into what a desktop can do. JSON messages enter through
 * callNativeFunction, which reads them into an Action and branches on its name; direct calls such
 * as shareToTwitter come in beside it. Links from both ways meet in openUrl, which checks them
 * before openInBrowser tries the programs. Login and score requests return at once and get their
 * reply later through the frame queue, by callback and not as a return value.
 */
#include "platform/desktop_platform.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "bridge/native_entry_points.h"
#include "engine/base/frame_queue.h"
#include "engine/base/json_read.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "platform/desktop_views.h"
#include "platform/process_spawn.h"
#include "platform/share_links.h"

namespace platform {
namespace {

// Counts frames on the frame queue itself: each run re-posts until the last.
void deliverAfterFrames(int frames, std::function<void()> deliver) {
    // The lambda is mutable so that the callback can be moved on instead of copied. Even a count
    // of 1 passes through the queue once; with 15, fourteen runs re-post and the fifteenth
    // delivers.
    zen::postToFrameThread([frames, deliver = std::move(deliver)]() mutable {
        if (frames <= 1) {
            deliver();
        } else {
            deliverAfterFrames(frames - 1, std::move(deliver));
        }
    });
}

// The closure owns the text until the answer is due, long after the caller has returned.
void answerStandardLater(int code, std::string first) {
    deliverAfterFrames(DesktopPlatform::kAnswerDelayFrames, [code, first = std::move(first)] {
        bridge::onStandardDelegateResponse(code, first, "");
    });
}

// A member that is absent from the message, or is not a string, stays empty here.
struct Action {
    std::string name;
    std::string url;
    std::string message;
};

// The game's messages are small flat objects. Numbers stay text: nothing
// here reads them, and the number reader is the risky part of the parser.
// The DOM is enough here: only two string members are read.
Action readAction(const std::string& json) {
    rapidjson::Document document;
    // Parse(text, length) reads through a stream bounded by the length.
    document.Parse<zen::kJsonReadFlags>(json.data(), json.size());
    Action action;
    if (document.HasParseError() || !document.IsObject()) {
        // All three texts are empty here, so callNativeFunction matches no name and merely logs
        // the message as not available.
        return action;
    }
    const auto text = [&document](const char* key) {
        // Not FindMember: comparing its iterators is ambiguous to clang in C++20.
        if (!document.HasMember(key) || !document[key].IsString()) {
            return std::string();
        }
        // Built with its length, so a zero byte inside does not cut the text, and copied because
        // the document dies with this function.
        const rapidjson::Value& value = document[key];
        return std::string(value.GetString(), value.GetStringLength());
    };
    action.name = text("action");
    action.url = text("url");
    action.message = text("message");
    return action;
}

bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Serves as launcher_ when the constructor is given none.
bool spawnWithDefault(const std::vector<std::string>& argv, std::function<void(int)> ended) {
    return spawnWatched(argv, std::move(ended));
}

zen::Scene* runningScene() {
    return zen::Director::instance().runningScene();
}

void drawnNotice(const std::string& message) {
    // With no running scene there is nothing to draw over and the notice is dropped; browserFailed
    // has already written to stderr by then.
    if (zen::Scene* scene = runningScene()) showDesktopNotice(*scene, message);
}

}  // namespace

const char* const DesktopPlatform::kNoBrowserNotice = "No web browser could be started to open the page";

// The order counts: openInBrowser goes from the front and stops at the first program that starts.
const std::vector<std::string>& DesktopPlatform::browsers() {
    // xdg-open follows the desktop's choice; the others are Debian's
    // alternatives for machines without it.
    static const std::vector<std::string> programs{"xdg-open", "x-www-browser", "sensible-browser"};
    return programs;
}

const char* const DesktopPlatform::kLoginMessage = "Logged in on the desktop";
// A sample reply of four rows, highest score first, sent as the text of the fb_leaderboard answer.
const char* const DesktopPlatform::kFriendsScores =
    "{\"data\":["
    "{\"user\":{\"name\":\"Mira\"},\"score\":412},"
    "{\"user\":{\"name\":\"Tomas\"},\"score\":268},"
    "{\"user\":{\"name\":\"Ines\"},\"score\":151},"
    "{\"user\":{\"name\":\"Kenji\"},\"score\":37}]}";

bool isBrowsableUrl(const std::string& url) {
    const bool web = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
    if (!web) {
        return false;
    }
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test against
        // 0x20. The cast lets UTF-8 text in a link pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

// An empty launcher or notice is replaced here, so openInBrowser and browserFailed call them
// unchecked. The other three views may stay empty and are tested before use.
DesktopPlatform::DesktopPlatform(Launcher launcher, Views views)
    : launcher_(launcher ? std::move(launcher) : Launcher(spawnWithDefault)), views_(std::move(views)) {
    if (!views_.notice) views_.notice = drawnNotice;
}

// Returns an empty text in every branch, known action or not.
std::string DesktopPlatform::callNativeFunction(const std::string& json) {
    const Action action = readAction(json);
    if (action.name == "open_url") {
        openUrl(action.url);
    } else if (action.name == "login_fb") {
        zen::log("platform: desktop login, answered in %d frames", kAnswerDelayFrames);
        answerStandardLater(1, kLoginMessage);
    } else if (action.name == "fb_leaderboard") {
        zen::log("platform: desktop friends' scores, answered in %d frames", kAnswerDelayFrames);
        answerStandardLater(1, kFriendsScores);
    } else if (action.name == "share_facebook") {
        openUrl(facebookShareUrl(action.url, action.message));
    } else if (action.name == "share_twitter") {
        openUrl(twitterShareUrl(action.message));
    } else if (action.name == "fb_invite") {
        // The invitation carries no link: the game's store page is what
        // friends are invited to.
        openUrl(facebookShareUrl(views_.inviteLink ? views_.inviteLink() : std::string(), action.message));
    } else if (action.name == "show_leaderboard" && views_.leaderboard) {
        // Without its callback the condition fails, and the action ends in the log line of the
        // last branch.
        zen::log("platform: showing the local leaderboard");
        views_.leaderboard();
    } else if (action.name == "show_achievement" && views_.achievements) {
        zen::log("platform: showing the local achievements");
        views_.achievements();
    } else {
        // The action name only: some messages carry account secrets.
        zen::log("platform: action \"%s\" is not available on the desktop", action.name.c_str());
    }
    return std::string();
}

// Every link this class opens passes this check, from messages and direct calls alike. A refused
// one is only logged; the player sees no notice.
void DesktopPlatform::openUrl(const std::string& url) {
    if (!isBrowsableUrl(url)) {
        zen::log("platform: not opening \"%s\": only http and https links open", url.c_str());
        return;
    }
    zen::log("platform: opening %s", url.c_str());
    openInBrowser(url);
}

void DesktopPlatform::openInBrowser(const std::string& url) {
    for (const std::string& program : browsers()) {
        // The exit report may come after this object is gone, so the closure holds a weak pointer
        // instead of a bare this; lock() then gives null and the report is dropped. The link and
        // the program name are copied, since the caller's string may be gone too.
        const std::weak_ptr<DesktopPlatform*> alive = self_;
        const auto ended = [alive, url, program](int code) {
            const auto self = alive.lock();
            if (self && code != 0)
                (*self)->browserFailed(url, program + " ended with code " + std::to_string(code));
        };
        // A program that starts ends the search. If it later reports a nonzero code, browserFailed
        // runs; the next program is not tried.
        if (launcher_({program, url}, ended)) return;
    }
    browserFailed(url, "none of xdg-open, x-www-browser, sensible-browser could be started");
}

// Reached at once when no program starts, or later from an exit report. The reason goes to the log
// and stderr, while the player gets a fixed text.
void DesktopPlatform::browserFailed(const std::string& url, const std::string& why) {
    zen::log("platform: no web browser for %s (%s)", url.c_str(), why.c_str());
    std::fprintf(stderr, "zintrel: no web browser could be started for %s (%s)\n", url.c_str(), why.c_str());
    views_.notice(kNoBrowserNotice);
}

void DesktopPlatform::shareToFacebook(const std::string& message, const std::string&, const std::string&,
                                      const std::string&, const std::string& url, const std::string&) {
    // Only the link and the message are used; name, caption, description and picture are dropped.
    openUrl(facebookShareUrl(url, message));
}

// There is no parameter for a link, so one has to be in the message already, as
// QEL_TwitterShareButton arranges.
void DesktopPlatform::shareToTwitter(const std::string& message) {
    openUrl(twitterShareUrl(message));
}

void DesktopPlatform::sharePhotoToFacebook(const std::string&, const std::string&) {
    zen::log("platform: sharing to Facebook is not available on the desktop");
}

void DesktopPlatform::sharePhotoToTwitter(const std::string&, const std::string&) {
    zen::log("platform: sharing to Twitter is not available on the desktop");
}

void DesktopPlatform::vibrate(float seconds) {
    zen::log("platform: vibrate %.2f s (not available on the desktop)", static_cast<double>(seconds));
}

bridge::NullableText DesktopPlatform::getWritablePath() {
    // Null, as distinct from an empty path.
    return std::nullopt;
}

void DesktopPlatform::shareDialog(const std::string&) {
    zen::log("platform: the share dialog is not available on the desktop");
}

void DesktopPlatform::copyToClipboard(const std::string&) {
    zen::log("platform: the clipboard is not available on the desktop");
}

// The file helpers have no caller in the game; the desktop answers the ones
// that only look, and refuses the ones that would change files.
bool DesktopPlatform::createDirectory(const std::string& path) {
    zen::log("platform: not creating folder \"%s\" on the desktop", path.c_str());
    return false;
}

bool DesktopPlatform::isFileExist(const std::string& path) {
    std::error_code error;
    // With an error code exists() does not throw, and a path that cannot be examined counts as
    // absent. Folders count as existing too.
    return std::filesystem::exists(path, error);
}

std::int32_t DesktopPlatform::getFileCountInFolder(const std::string& path) {
    std::error_code error;
    std::int32_t count = 0;
    // Counts direct entries, subfolders included, without going down into them. A folder that
    // cannot be opened gives 0; an error midway ends the loop with the count so far.
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        ++count;
    }
    return count;
}

bool DesktopPlatform::deleteFolder(const std::string& path) {
    zen::log("platform: not deleting folder \"%s\" on the desktop", path.c_str());
    return false;
}

std::int64_t DesktopPlatform::getAvailableDiskSpace() {
    std::error_code error;
    // Measured on the file system that holds the working directory.
    const std::filesystem::space_info space = std::filesystem::space(".", error);
    return error ? 0 : static_cast<std::int64_t>(space.available);
}

std::optional<bridge::CallValue> DesktopPlatform::callOther(const bridge::PlatformCall& call,
                                                            std::span<const bridge::CallArg>) {
    // The temporary strings live until the log call has returned, so their c_str() pointers hold
    // that long.
    zen::log("platform: no method %s of %s on the desktop", std::string(call.method).c_str(),
             std::string(call.className).c_str());
    return std::nullopt;
}

}  // namespace platform
