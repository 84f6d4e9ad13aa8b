#pragma once
// The messages the game handed the scripted platform side, in order.

#include <string>
#include <variant>
#include <vector>

#include "platform/scripted_platform.h"

namespace platform_test {

inline std::vector<std::string> nativeMessages(const platform::ScriptedPlatform& side) {
    std::vector<std::string> out;
    for (const auto& c : side.calls())
        if (c.method == "callNativeFunction") out.push_back(std::get<std::string>(c.args.at(0)));
    return out;
}

}  // namespace platform_test
