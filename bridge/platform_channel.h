#pragma once
// The seam between the bridge and whatever plays the platform side: the JNI
// transport on a device, an in-process C++ platform on the desktop and in
// tests. A call names a static method of a platform class by class, method and
// type signature and passes typed arguments; the channel answers with a typed
// result, or with nothing when the method cannot be reached.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace bridge {

// The platform bridge class, in the slash form of the Java native interface.
inline constexpr std::string_view kPlatformBridgeClass = "org/zintrel/PlatformBridge";

// Argument types the bridge sends: text ("Ljava/lang/String;") and float ("F").
using CallArg = std::variant<std::string, float>;

// A text result may be null on the platform side; that is an empty optional.
using NullableText = std::optional<std::string>;
// Void ("V"), text, boolean ("Z"), int ("I"), long ("J").
using CallValue = std::variant<std::monostate, NullableText, bool, std::int32_t, std::int64_t>;

struct PlatformCall {
    std::string_view className;
    std::string_view method;
    std::string_view signature;
};

class PlatformChannel {
public:
    virtual ~PlatformChannel() = default;

    // Empty when the class or method does not exist or the call failed on
    // the platform side; the caller then uses its default result.
    virtual std::optional<CallValue> call(const PlatformCall& call, std::span<const CallArg> args) = 0;
};

// The channel the platform call wrappers use; null means no platform side, so
// every call gives its default. Not owned. Returns the previous channel.
PlatformChannel* setPlatformChannel(PlatformChannel* channel);
PlatformChannel* platformChannel();

// Installs a channel for the lifetime of the object.
class ScopedPlatformChannel {
public:
    explicit ScopedPlatformChannel(PlatformChannel* channel) : previous_(setPlatformChannel(channel)) {}
    ~ScopedPlatformChannel() { setPlatformChannel(previous_); }
    ScopedPlatformChannel(const ScopedPlatformChannel&) = delete;
    ScopedPlatformChannel& operator=(const ScopedPlatformChannel&) = delete;

private:
    PlatformChannel* previous_;
};

}  // namespace bridge
