#pragma once
// A platform channel that calls a C++ platform side directly.

#include "bridge/platform_channel.h"
#include "bridge/platform_side.h"

namespace bridge {

class InProcessChannel : public PlatformChannel {
public:
    // The side is not owned and must outlive the channel.
    explicit InProcessChannel(PlatformSide& side) : side_(side) {}

    std::optional<CallValue> call(const PlatformCall& call, std::span<const CallArg> args) override;

private:
    PlatformSide& side_;
};

}  // namespace bridge
