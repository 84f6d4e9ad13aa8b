#pragma once
// The scripted platform side as the runner uses it: installed as the bridge's
// channel for the run, every call reported to a listener as method + texts.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace runner {

class ScriptPlatform {
public:
    using Listener = std::function<void(const std::string& method, const std::vector<std::string>& args)>;

    ScriptPlatform();
    ~ScriptPlatform();

    // Installs the platform as the bridge's channel and starts reporting.
    void attach(Listener listener);
    void detach();

    void setReply(const std::string& text);
    // Delivered through the native entry points at the next frame.
    void answerStandard(int code, const std::string& first, const std::string& second);
    void answerSocial(int code, const std::string& message);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Setting values that must never appear in a trace (the ad network's
// signature); empty ones are left out.
std::vector<std::string> secretSettingValues();

}  // namespace runner
