#include "runner/script_platform.h"

#include <cstdio>

#include "bridge/in_process_channel.h"
#include "bridge/platform_channel.h"
#include "build_settings.h"
#include "platform/scripted_platform.h"
#include "runner/trace.h"

namespace runner {

struct ScriptPlatform::Impl {
    platform::ScriptedPlatform side;
    bridge::InProcessChannel channel{side};
    bridge::PlatformChannel* previous = nullptr;
    bool attached = false;
};

ScriptPlatform::ScriptPlatform() : impl_(std::make_unique<Impl>()) {}

ScriptPlatform::~ScriptPlatform() {
    detach();
}

void ScriptPlatform::attach(Listener listener) {
    impl_->side.setListener([listener = std::move(listener)](const platform::PlatformCallRecord& r) {
        std::vector<std::string> args;
        args.reserve(r.args.size());
        for (const auto& a : r.args) {
            if (const auto* text = std::get_if<std::string>(&a))
                args.push_back(*text);
            else
                args.push_back(formatFloat(std::get<float>(a)));
        }
        listener(r.method, args);
    });
    if (!impl_->attached) {
        impl_->previous = bridge::setPlatformChannel(&impl_->channel);
        impl_->attached = true;
    }
}

void ScriptPlatform::detach() {
    if (!impl_->attached) return;
    bridge::setPlatformChannel(impl_->previous);
    impl_->side.setListener({});
    impl_->attached = false;
}

void ScriptPlatform::setReply(const std::string& text) {
    impl_->side.setReply(text);
}

void ScriptPlatform::answerStandard(int code, const std::string& first, const std::string& second) {
    platform::ScriptedPlatform::answerStandard(code, first, second);
}

void ScriptPlatform::answerSocial(int code, const std::string& message) {
    platform::ScriptedPlatform::answerSocial(code, message);
}

std::vector<std::string> secretSettingValues() {
    std::vector<std::string> out;
    if (std::string s = zintrel::build::adAppSignature(); !s.empty()) out.push_back(std::move(s));
    return out;
}

}  // namespace runner
