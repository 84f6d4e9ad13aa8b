/*
 * Lets a test watch both directions of the bridge without a platform underneath. A call going out
 * ends in the fake channel, which copies it into a list and returns the answer the test prepared.
 * An answer coming back ends in a delegate, which turns it into one line of text. Tests compare
 * whole lists, so the order and number of calls are checked along with their content.
 */
#pragma once
// Shared pieces of the bridge tests: an application object, delegates that
// write down what reached them, and a channel that records calls.

#include <optional>
#include <string>
#include <vector>

#include "bridge/bridge_application.h"
#include "bridge/platform_channel.h"
#include "engine/base/log.h"

namespace bridge_test {

class TestApplication : public BridgeApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// A social delegate has no second text and passes an empty one, which leaves two commas: message
// "x" with code 0 gives "socialFailed(x,,0)".
inline std::string describe(const char* what, const std::string& a, const std::string& b, int code) {
    return std::string(what) + "(" + a + "," + b + "," + std::to_string(code) + ")";
}

class RecordingSocial final : public SocialDelegate {
public:
    void socialSuccessed(std::string message, int code) override {
        calls.push_back(describe("socialSuccessed", message, "", code));
    }
    void socialFailed(std::string message, int code) override {
        calls.push_back(describe("socialFailed", message, "", code));
    }
    std::vector<std::string> calls;
};

class RecordingStandard final : public StandardDelegate {
public:
    void standardSuccessed(std::string first, std::string second, int code) override {
        calls.push_back(describe("standardSuccessed", first, second, code));
    }
    void standardFailed(std::string first, std::string second, int code) override {
        calls.push_back(describe("standardFailed", first, second, code));
    }
    std::vector<std::string> calls;
};

class RecordingDownload final : public FileDownloadDelegate {
public:
    void fileDownloadSuccessed(std::string first, std::string second, int code) override {
        calls.push_back(describe("fileDownloadSuccessed", first, second, code));
    }
    void fileDownloadFailed(std::string first, std::string second, int code) override {
        calls.push_back(describe("fileDownloadFailed", first, second, code));
    }
    std::vector<std::string> calls;
};

struct RecordedCall {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<bridge::CallArg> args;
};

// Answers every call with `answer` (empty: the method is missing).
class FakeChannel : public bridge::PlatformChannel {
public:
    std::optional<bridge::CallValue> call(const bridge::PlatformCall& call,
                                          std::span<const bridge::CallArg> args) override {
        // Names and arguments are copied because tests read them after the call has returned, when
        // the memory behind the span may be gone.
        calls.push_back({std::string(call.className), std::string(call.method), std::string(call.signature),
                         std::vector<bridge::CallArg>(args.begin(), args.end())});
        return answer;
    }
    std::vector<RecordedCall> calls;
    // Starts empty, so a test that sets nothing runs against a platform without methods.
    std::optional<bridge::CallValue> answer;
};

}  // namespace bridge_test
