#include "jni_test_support.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "bridge/jni/jni_natives.h"
#include "bridge/platform_channel.h"
#include "engine/base/utf8.h"

namespace jni_test {
namespace {

JavaVM* theVm = nullptr;
JNIEnv* theEnv = nullptr;
std::mutex messagesMutex;
std::string messages;

// The JVM's own threads print too, hence the lock.
jint JNICALL captureJvmOutput(FILE*, const char* format, va_list args) {
    char buffer[2048];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n > 0) {
        std::lock_guard lock(messagesMutex);
        messages.append(buffer);
    }
    return n;
}

jclass bridgeClass() {
    jclass cls = theEnv->FindClass("org/zintrel/PlatformBridge");
    if (cls == nullptr) {
        theEnv->ExceptionDescribe();
        std::abort();
    }
    return cls;
}

jmethodID method(jclass cls, const char* name, const char* signature) {
    jmethodID id = theEnv->GetStaticMethodID(cls, name, signature);
    if (id == nullptr) {
        theEnv->ExceptionDescribe();
        std::abort();
    }
    return id;
}

std::u16string read(jstring string) {
    const jchar* chars = theEnv->GetStringChars(string, nullptr);
    std::u16string text(reinterpret_cast<const char16_t*>(chars),
                        static_cast<std::size_t>(theEnv->GetStringLength(string)));
    theEnv->ReleaseStringChars(string, chars);
    return text;
}

std::string callStringMethod(const char* name, const char* signature, jstring arg) {
    jclass cls = bridgeClass();
    auto result =
        static_cast<jstring>(theEnv->CallStaticObjectMethod(cls, method(cls, name, signature), arg));
    EXPECT_FALSE(theEnv->ExceptionCheck());
    std::string text = zen::utf16ToUtf8(read(result));
    theEnv->DeleteLocalRef(result);
    theEnv->DeleteLocalRef(cls);
    return text;
}

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string classPath = "-Djava.class.path=" ZINTREL_TEST_JAR;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureJvmOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&theVm, &env, &args), JNI_OK);
        theEnv = static_cast<JNIEnv*>(env);
        ASSERT_TRUE(bridge::jni::registerBridgeNatives(theEnv));
    }
    // The JVM is left to die with the process: HotSpot cannot be started
    // again in it anyway, and tearing it down races its own threads at exit.
};

[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

}  // namespace

JavaVM* vm() {
    return theVm;
}
JNIEnv* env() {
    return theEnv;
}

std::string takeJvmMessages() {
    std::lock_guard lock(messagesMutex);
    return std::exchange(messages, std::string());
}

jstring javaString(std::u16string_view text) {
    return theEnv->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

void setReply(const char16_t* text) {
    jclass cls = bridgeClass();
    jstring reply = text == nullptr ? nullptr : javaString(text);
    theEnv->CallStaticVoidMethod(cls, method(cls, "setReply", "(Ljava/lang/String;)V"), reply);
    EXPECT_FALSE(theEnv->ExceptionCheck());
    theEnv->DeleteLocalRef(reply);
    theEnv->DeleteLocalRef(cls);
}

void setThrowing(bool on) {
    jclass cls = bridgeClass();
    theEnv->CallStaticVoidMethod(cls, method(cls, "setThrowing", "(Z)V"), on ? JNI_TRUE : JNI_FALSE);
    EXPECT_FALSE(theEnv->ExceptionCheck());
    theEnv->DeleteLocalRef(cls);
}

std::string takeCalls() {
    return callStringMethod("takeCalls", "()Ljava/lang/String;", nullptr);
}

void callFire(const char* name, const char* signature, ...) {
    jclass cls = bridgeClass();
    va_list args;
    va_start(args, signature);
    theEnv->CallStaticVoidMethodV(cls, method(cls, name, signature), args);
    va_end(args);
    EXPECT_FALSE(theEnv->ExceptionCheck());
    theEnv->DeleteLocalRef(cls);
}

}  // namespace jni_test

// Sanitizer defaults of this program; ASAN_OPTIONS and LSAN_OPTIONS still
// override them flag by flag. HotSpot uses SIGSEGV itself (implicit null
// checks, safepoint polls), so the sanitizer must leave that signal alone.
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier): the runtime's name
    return "handle_segv=0:allow_user_segv_handler=1";
}

// The JVM keeps native allocations for the life of the process, some held
// only from the Java heap, where the leak checker cannot see them.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:libjvm.so\n"
           "leak:libjava.so\n"
           "leak:libjli.so\n"
           "leak:libzip.so\n"
           "leak:Java_java_util_zip_\n"
           "leak:inflateInit2_\n";
}
