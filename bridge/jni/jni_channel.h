#pragma once
// The platform channel of a device: static methods of Java classes, reached
// through the Java native interface. Every call looks its method up afresh by
// name and signature, releases every local reference it made, and clears any
// exception the lookup or the method raised (the call then counts as failed
// and the wrapper returns its default).

#include <jni.h>

#include <string>

#include "bridge/platform_channel.h"

namespace bridge::jni {

class JniChannel : public PlatformChannel {
public:
    // Calls addressed to the platform bridge class go to bridgeClass; other
    // class names are used as given.
    explicit JniChannel(JavaVM* vm, std::string bridgeClass = std::string(kPlatformBridgeClass));

    std::optional<CallValue> call(const PlatformCall& call, std::span<const CallArg> args) override;

private:
    JavaVM* vm_;
    std::string bridgeClass_;
};

// The calling thread's environment; a thread the JVM does not know yet is
// attached, and detached again when it ends. Null when that fails.
JNIEnv* threadEnv(JavaVM* vm);

}  // namespace bridge::jni
