#include "platform/desktop_platform.h"

#include <rapidjson/document.h>

#include <filesystem>
#include <system_error>

#include "bridge/native_entry_points.h"
#include "engine/base/frame_queue.h"
#include "engine/base/log.h"
#include "platform/process_spawn.h"

namespace platform {
namespace {

// Counts frames on the frame queue itself: each run re-posts until the last.
void deliverAfterFrames(int frames, std::function<void()> deliver) {
    zen::postToFrameThread([frames, deliver = std::move(deliver)]() mutable {
        if (frames <= 1) {
            deliver();
        } else {
            deliverAfterFrames(frames - 1, std::move(deliver));
        }
    });
}

void answerStandardLater(int code, std::string first) {
    deliverAfterFrames(DesktopPlatform::kAnswerDelayFrames, [code, first = std::move(first)] {
        bridge::onStandardDelegateResponse(code, first, "");
    });
}

struct Action {
    std::string name;
    std::string url;
};

// The game's messages are small flat objects. Numbers stay text: nothing
// here reads them, and the number reader is the risky part of the parser.
Action readAction(const std::string& json) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag>(json.c_str(),
                                                                                         json.size());
    Action action;
    if (document.HasParseError() || !document.IsObject()) {
        return action;
    }
    const auto text = [&document](const char* key) {
        if (!document.HasMember(key) || !document[key].IsString()) {
            return std::string();
        }
        const rapidjson::Value& value = document[key];
        return std::string(value.GetString(), value.GetStringLength());
    };
    action.name = text("action");
    action.url = text("url");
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

bool spawnWithDefault(const std::vector<std::string>& argv) { return spawnDetached(argv); }

}  // namespace

const char* const DesktopPlatform::kLoginMessage = "Logged in on the desktop";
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
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

DesktopPlatform::DesktopPlatform(Launcher launcher)
    : launcher_(launcher ? std::move(launcher) : Launcher(spawnWithDefault)) {}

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
    } else {
        // The action name only: some messages carry account secrets.
        zen::log("platform: action \"%s\" is not available on the desktop", action.name.c_str());
    }
    return std::string();
}

void DesktopPlatform::openUrl(const std::string& url) {
    if (!isBrowsableUrl(url)) {
        zen::log("platform: not opening \"%s\": only http and https links open", url.c_str());
        return;
    }
    zen::log("platform: opening %s", url.c_str());
    if (!launcher_({"xdg-open", url})) {
        zen::log("platform: could not start xdg-open");
    }
}

void DesktopPlatform::shareToFacebook(const std::string&, const std::string&, const std::string&,
                                      const std::string&, const std::string&, const std::string&) {
    zen::log("platform: sharing to Facebook is not available on the desktop");
}

void DesktopPlatform::shareToTwitter(const std::string&) {
    zen::log("platform: sharing to Twitter is not available on the desktop");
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

bridge::NullableText DesktopPlatform::getWritablePath() { return std::nullopt; }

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
    return std::filesystem::exists(path, error);
}

std::int32_t DesktopPlatform::getFileCountInFolder(const std::string& path) {
    std::error_code error;
    std::int32_t count = 0;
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
    const std::filesystem::space_info space = std::filesystem::space(".", error);
    return error ? 0 : static_cast<std::int64_t>(space.available);
}

std::optional<bridge::CallValue> DesktopPlatform::callOther(const bridge::PlatformCall& call,
                                                            std::span<const bridge::CallArg>) {
    zen::log("platform: no method %s of %s on the desktop", std::string(call.method).c_str(),
             std::string(call.className).c_str());
    return std::nullopt;
}

}  // namespace platform
