/*
 * Connects both directions of the bridge to the JVM. Java's calls arrive in the native functions,
 * which convert their texts and pass them to the entry points. Registration binds those functions
 * to a class and keeps a global reference to it, which registeredClass later hands out. On
 * loading, registration must succeed before the JNI channel is installed.
 */
#include "bridge/jni/jni_natives.h"

#include <map>
#include <string>

#include "bridge/jni/jni_channel.h"
#include "bridge/jni/jni_support.h"
#include "bridge/native_entry_points.h"

namespace bridge::jni {
namespace {

// Allocated once and not destroyed, so lookups while the process exits still find a live map.
// std::less<> lets find take a string_view without building a string.
std::map<std::string, jclass, std::less<>>& registeredClasses() {
    static auto* classes = new std::map<std::string, jclass, std::less<>>();
    return *classes;
}

// Entry points that use this cannot tell a null Java string from an empty one.
std::string text(JNIEnv* env, jstring string) {
    return readString(env, string).value_or(std::string());
}

void JNICALL socialResponse(JNIEnv* env, jclass, jint code, jstring message) {
    onSocialResponse(code, text(env, message));
}

void JNICALL standardDelegateResponse(JNIEnv* env, jclass, jint code, jstring first, jstring second) {
    onStandardDelegateResponse(code, text(env, first), text(env, second));
}

void JNICALL multiplayerDelegateResponse(JNIEnv* env, jclass, jint code, jstring first, jstring second) {
    onMultiplayerDelegateResponse(code, text(env, first), text(env, second));
}

// A null key has nothing to be stored under; it is ignored.
void JNICALL nativeSaveToUserDefaultInteger(JNIEnv* env, jclass, jstring key, jint value) {
    // The test is for null, not for emptiness: the key "" is still passed on.
    if (const NullableText name = readString(env, key)) {
        onSaveToUserDefaultInteger(*name, value);
    }
}

// The cast to void* drops the function's type, so the compiler cannot check that its parameters
// agree with the signature text; they must be kept in step by hand.
template <typename F>
JNINativeMethod native(const char* name, const char* signature, F* function) {
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature),
                           reinterpret_cast<void*>(function)};
}

}  // namespace

bool registerBridgeNatives(JNIEnv* env, std::string_view className) {
    const std::string name(className);
    LocalRef<jclass> cls(env, env->FindClass(name.c_str()));
    if (clearException(env) || !cls) {
        return false;
    }
    const JNINativeMethod methods[] = {
        native("socialResponse", "(ILjava/lang/String;)V", &socialResponse),
        native("standardDelegateResponse", "(ILjava/lang/String;Ljava/lang/String;)V",
               &standardDelegateResponse),
        native("multiplayerDelegateResponse", "(ILjava/lang/String;Ljava/lang/String;)V",
               &multiplayerDelegateResponse),
        native("nativeSaveToUserDefaultInteger", "(Ljava/lang/String;I)V", &nativeSaveToUserDefaultInteger),
    };
    if (env->RegisterNatives(cls.get(), methods, static_cast<jint>(std::size(methods))) != JNI_OK) {
        clearException(env);
        return false;
    }
    // The local reference ends with this function; the global one stays valid across calls and
    // threads.
    auto global = static_cast<jclass>(env->NewGlobalRef(cls.get()));
    if (global == nullptr) {
        clearException(env);
        return false;
    }
    auto& classes = registeredClasses();
    // Registering a name again swaps the reference. The new one already exists at this point, so a
    // failure above leaves the old entry usable.
    if (auto it = classes.find(name); it != classes.end()) {
        env->DeleteGlobalRef(it->second);
        it->second = global;
    } else {
        classes.emplace(name, global);
    }
    return true;
}

jclass registeredClass(JNIEnv* env, std::string_view className) {
    const auto& classes = registeredClasses();
    const auto it = classes.find(className);
    if (it == classes.end()) {
        return nullptr;
    }
    // A fresh local reference lets the caller delete its own without touching the stored global
    // one.
    return static_cast<jclass>(env->NewLocalRef(it->second));
}

}  // namespace bridge::jni

// The library's entry when the platform side loads it: registers the natives
// and routes the bridge's calls through JNI.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = bridge::jni::threadEnv(vm);
    if (env == nullptr || !bridge::jni::registerBridgeNatives(env)) {
        return JNI_ERR;
    }
    // Static because the bridge is given a pointer to it that is used after this function returns.
    static bridge::jni::JniChannel channel(vm);
    bridge::setPlatformChannel(&channel);
    return JNI_VERSION_1_6;
}
