#pragma once
// Small helpers for the JNI transport: a local reference that is always
// released, string conversion through UTF-16, and exception clearing.

#include <jni.h>

#include <string>
#include <string_view>

#include "bridge/platform_channel.h"

namespace bridge::jni {

// Owns one local reference and deletes it when it goes out of scope, so no
// early return can leak one into the caller's frame.
template <typename T>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_ != nullptr) {
            env_->DeleteLocalRef(ref_);
        }
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    T ref_;
};

// True when an exception was pending; it has been cleared. Every JNI call
// that can throw is followed by this, as -Xcheck:jni demands.
bool clearException(JNIEnv* env);

// A new Java string with the text (UTF-8 in, U+FFFD for malformed bytes);
// null, with the exception cleared, when the JVM cannot allocate it.
jstring newString(JNIEnv* env, std::string_view text);
// The text of a Java string; empty for a null reference.
NullableText readString(JNIEnv* env, jstring string);

}  // namespace bridge::jni
