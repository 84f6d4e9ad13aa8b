#pragma once
// The part of Java's method type signatures that the bridge speaks: text and
// float parameters; void, boolean, int, long and text results. Both channels
// check a call against its signature, so a wrapper that passes the wrong
// arguments fails the same way on the desktop as on a device.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "bridge/platform_channel.h"

namespace bridge {

enum class JavaType { Void, Boolean, Int, Long, Float, String };

struct JavaSignature {
    std::vector<JavaType> params;
    JavaType result = JavaType::Void;
};

// Empty for a malformed signature or one with types the bridge cannot carry.
std::optional<JavaSignature> parseJavaSignature(std::string_view signature);

// True when the arguments have the parameter types, in order.
bool argumentsMatch(const JavaSignature& signature, std::span<const CallArg> args);

// True when the value has the type of the result (text results may be null).
bool resultMatches(JavaType result, const CallValue& value);

// True when the text can be handed to JNI as a class or method name: not
// empty, no NUL byte (the name would be cut short there and could name
// another method), and UTF-8 that is also valid modified UTF-8, that is no
// four-byte sequence (the JVM aborts on a name that is not, under
// -Xcheck:jni).
bool isJniName(std::string_view name);

}  // namespace bridge
