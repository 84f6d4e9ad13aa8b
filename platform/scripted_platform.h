#pragma once
// The platform side of the headless runner and the tests: it writes down
// every call exactly as it was sent, tells a listener (the runner traces
// each call), answers "callNativeFunction" with a settable reply, and sends
// the later answers a script asks for through the native entry points on the
// frame thread: never from inside the call that asked.

#include <functional>
#include <string>
#include <vector>

#include "bridge/platform_side.h"

namespace platform {

struct PlatformCallRecord {
    std::string className;  // the platform bridge class unless a caller named another
    std::string method;
    std::vector<bridge::CallArg> args;
};

class ScriptedPlatform : public bridge::PlatformSide {
public:
    using Listener = std::function<void(const PlatformCallRecord&)>;

    void setListener(Listener listener) { listener_ = std::move(listener); }
    // The immediate answer of every "callNativeFunction" (default "").
    void setReply(std::string reply) { reply_ = std::move(reply); }
    const std::string& reply() const { return reply_; }

    const std::vector<PlatformCallRecord>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    // Queue an answer for the frame loop's task stage (zen::FrameQueue); it
    // reaches whichever delegate waits in the slot at that moment.
    static void answerStandard(int code, std::string first, std::string second);
    static void answerSocial(int code, std::string message);
    static void answerMultiplayer(int code, std::string first, std::string second);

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
    // Writes the call down; no other class has any method here.
    std::optional<bridge::CallValue> callOther(const bridge::PlatformCall& call,
                                               std::span<const bridge::CallArg> args) override;

private:
    void record(std::string method, std::vector<bridge::CallArg> args, std::string className = {});

    std::vector<PlatformCallRecord> calls_;
    Listener listener_;
    std::string reply_;
};

}  // namespace platform
