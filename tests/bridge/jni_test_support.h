#pragma once
// The one JVM of the JNI test program, started with -Xcheck:jni and a
// vfprintf hook that collects everything the JVM prints, so tests can insist
// on no JNI warnings.

#include <jni.h>

#include <string>
#include <string_view>

namespace jni_test {

JavaVM* vm();
JNIEnv* env();

// What the JVM has printed since the last call; clears it.
std::string takeJvmMessages();

// Calls into the Java test double (org.zintrel.PlatformBridge) directly
// through JNI, independent of the transport under test.
void setReply(const char16_t* text);  // null for a null reply
void setThrowing(bool on);
std::string takeCalls();
void callFire(const char* method, const char* signature, ...);

// A Java string made from UTF-16 units, again without the converter.
jstring javaString(std::u16string_view text);

}  // namespace jni_test
