#include "web/web_platform.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

#include "bridge/native_entry_points.h"
#include "engine/base/frame_queue.h"
#include "engine/base/json_text.h"
#include "engine/base/log.h"

namespace web {
namespace {

// Calls zintrelPlatform[name](...args) on the page with text arguments;
// returns its text answer (malloc'ed, owned by the caller), "" for none.
// clang-format off
EM_JS(char*, zintrel_platform_call, (const char* name, const char* argsJson), {
    const platform = window.zintrelPlatform;
    const method = UTF8ToString(name);
    let answer = "";
    try {
        if (platform && typeof platform[method] === "function") {
            const result = platform[method].apply(platform, JSON.parse(UTF8ToString(argsJson)));
            if (result !== undefined && result !== null) answer = String(result);
        } else {
            console.warn("platform: no operation " + method + " on this page");
        }
    } catch (e) {
        console.warn("platform: " + method + " failed: " + e);
    }
    const size = lengthBytesUTF8(answer) + 1;
    const copy = _malloc(size);
    stringToUTF8(answer, copy, size);
    return copy;
});
// clang-format on

// clang-format off
EM_JS(int, zintrel_file_exists, (const char* path), { return FS.analyzePath(UTF8ToString(path)).exists ? 1 : 0; });
// clang-format on
// clang-format off
EM_JS(int, zintrel_file_count, (const char* path), {
    try {
        return FS.readdir(UTF8ToString(path)).filter((n) => n !== "." && n !== "..").length;
    } catch (e) {
        return 0;
    }
});
// clang-format on

std::string call(const char* name, std::initializer_list<std::string> args) {
    std::string json = "[";
    bool first = true;
    for (const std::string& a : args) {
        if (!first) json.push_back(',');
        first = false;
        zen::appendJsonString(json, a);
    }
    json.push_back(']');
    char* answer = zintrel_platform_call(name, json.c_str());
    std::string out(answer ? answer : "");
    std::free(answer);
    return out;
}

}  // namespace

std::string WebPlatform::callNativeFunction(const std::string& json) {
    return call("callNativeFunction", {json});
}
void WebPlatform::openUrl(const std::string& url) {
    call("openUrl", {url});
}
void WebPlatform::shareToFacebook(const std::string& message, const std::string& name,
                                  const std::string& caption, const std::string& description,
                                  const std::string& url, const std::string& pictureUrl) {
    call("shareToFacebook", {message, name, caption, description, url, pictureUrl});
}
void WebPlatform::shareToTwitter(const std::string& message) {
    call("shareToTwitter", {message});
}
void WebPlatform::sharePhotoToFacebook(const std::string& message, const std::string& path) {
    call("sharePhotoToFacebook", {message, path});
}
void WebPlatform::sharePhotoToTwitter(const std::string& message, const std::string& path) {
    call("sharePhotoToTwitter", {message, path});
}
void WebPlatform::vibrate(float seconds) {
    call("vibrate", {std::to_string(seconds)});
}
// Files the game writes live in the page's persistent folder.
bridge::NullableText WebPlatform::getWritablePath() {
    return std::string("/data/");
}
void WebPlatform::shareDialog(const std::string& text) {
    call("shareDialog", {text});
}
void WebPlatform::copyToClipboard(const std::string& text) {
    call("copyToClipboard", {text});
}

// The file helpers have no caller in the game; like the desktop's, the page
// answers the ones that only look and refuses the ones that would change files.
bool WebPlatform::createDirectory(const std::string& path) {
    zen::log("platform: not creating folder \"%s\" in the browser", path.c_str());
    return false;
}
bool WebPlatform::isFileExist(const std::string& path) {
    return zintrel_file_exists(path.c_str()) != 0;
}
std::int32_t WebPlatform::getFileCountInFolder(const std::string& path) {
    return zintrel_file_count(path.c_str());
}
bool WebPlatform::deleteFolder(const std::string& path) {
    zen::log("platform: not deleting folder \"%s\" in the browser", path.c_str());
    return false;
}
std::int64_t WebPlatform::getAvailableDiskSpace() {
    return 0;
}

std::optional<bridge::CallValue> WebPlatform::callOther(const bridge::PlatformCall& c,
                                                        std::span<const bridge::CallArg>) {
    zen::log("platform: no method %s of %s in the browser", std::string(c.method).c_str(),
             std::string(c.className).c_str());
    return std::nullopt;
}

}  // namespace web

// The native entry points as the page calls them. The answer reaches the
// game on the frame thread at the next frame, never inside a platform call.
extern "C" {
EMSCRIPTEN_KEEPALIVE void zintrel_answer_standard(int code, const char* first, const char* second) {
    zen::postToFrameThread([code, a = std::string(first), b = std::string(second)] {
        bridge::onStandardDelegateResponse(code, a, b);
    });
}
EMSCRIPTEN_KEEPALIVE void zintrel_answer_social(int code, const char* message) {
    zen::postToFrameThread([code, m = std::string(message)] { bridge::onSocialResponse(code, m); });
}
EMSCRIPTEN_KEEPALIVE void zintrel_save_integer(const char* key, int value) {
    zen::postToFrameThread([k = std::string(key), value] { bridge::onSaveToUserDefaultInteger(k, value); });
}
}
