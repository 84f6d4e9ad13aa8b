/*
 * Carries a platform call into a static Java method. The signature, arguments and names are
 * checked before any JNI work, then the thread's environment, the class and the method are looked
 * up in that order, the arguments are converted, and invoke runs the method and turns its result
 * into a CallValue. Each stage that fails ends the call with an empty optional.
 */
#include "bridge/jni/jni_channel.h"

#include <memory>
#include <vector>

#include "bridge/java_signature.h"
#include "bridge/jni/jni_natives.h"
#include "bridge/jni/jni_support.h"

namespace bridge::jni {
namespace {

// Detaches a thread that threadEnv attached when the thread ends; a thread
// that dies attached leaves the JVM waiting for it.
struct AttachedThread {
    // Stays null on threads that were already attached, so the destructor leaves those alone.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};
thread_local AttachedThread attachedThread;

// Both paths return a local reference, which the caller must release.
jclass findClass(JNIEnv* env, const std::string& name) {
    if (jclass registered = registeredClass(env, name)) {
        return registered;
    }
    jclass found = env->FindClass(name.c_str());
    if (clearException(env)) {
        return nullptr;
    }
    return found;
}

// Runs the static method; empty when it threw.
std::optional<CallValue> invoke(JNIEnv* env, jclass cls, jmethodID method, JavaType result,
                                const jvalue* args) {
    // Stays as constructed for a void method, which marks success without a value.
    CallValue value;
    switch (result) {
        case JavaType::Void:
            env->CallStaticVoidMethodA(cls, method, args);
            break;
        case JavaType::Boolean:
            // The comparison yields a real bool, so the variant takes its bool alternative and not
            // a numeric one.
            value = env->CallStaticBooleanMethodA(cls, method, args) == JNI_TRUE;
            break;
        case JavaType::Int:
            value = static_cast<std::int32_t>(env->CallStaticIntMethodA(cls, method, args));
            break;
        case JavaType::Long:
            value = static_cast<std::int64_t>(env->CallStaticLongMethodA(cls, method, args));
            break;
        case JavaType::String: {
            LocalRef<jstring> string(env,
                                     static_cast<jstring>(env->CallStaticObjectMethodA(cls, method, args)));
            // This check must come before readString, because its JNI string calls are not allowed
            // while an exception is pending.
            if (clearException(env)) {
                return std::nullopt;
            }
            // A null Java string is still a successful call: the CallValue then holds a null text.
            return CallValue(readString(env, string.get()));
        }
        case JavaType::Float:
            return std::nullopt;
    }
    // After an exception the returned value means nothing, so it is dropped.
    if (clearException(env)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

JNIEnv* threadEnv(JavaVM* vm) {
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    if (state != JNI_EDETACHED || vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        return nullptr;
    }
    // Set only after a successful attach. Later calls on this thread find it attached and return
    // through JNI_OK above.
    attachedThread.vm = vm;
    return static_cast<JNIEnv*>(env);
}

JniChannel::JniChannel(JavaVM* vm, std::string bridgeClass) : vm_(vm), bridgeClass_(std::move(bridgeClass)) {}

std::optional<CallValue> JniChannel::call(const PlatformCall& call, std::span<const CallArg> args) {
    const std::optional<JavaSignature> signature = parseJavaSignature(call.signature);
    if (!signature || !argumentsMatch(*signature, args)) {
        return std::nullopt;
    }
    // The wrappers refuse such names with a log line; a channel used
    // directly refuses them too, since FindClass would cut or abort on them.
    if (!isJniName(call.className) || !isJniName(call.method)) {
        return std::nullopt;
    }
    JNIEnv* env = threadEnv(vm_);
    if (env == nullptr) {
        return std::nullopt;
    }
    const std::string className =
        call.className == kPlatformBridgeClass ? bridgeClass_ : std::string(call.className);
    LocalRef<jclass> cls(env, findClass(env, className));
    if (!cls) {
        return std::nullopt;
    }
    // A string_view need not end in a NUL byte, so the C strings that JNI expects come from
    // copies.
    const std::string method(call.method);
    const std::string methodSignature(call.signature);
    // An unknown method raises NoSuchMethodError, which has to be cleared before further JNI
    // calls.
    jmethodID id = env->GetStaticMethodID(cls.get(), method.c_str(), methodSignature.c_str());
    if (clearException(env) || id == nullptr) {
        return std::nullopt;
    }

    // Each text argument is one local reference, released with the vector.
    std::vector<jvalue> values(args.size());
    // LocalRef can be neither copied nor moved, so the growing vector holds pointers to them. It
    // must live until invoke returns, since values keeps only the raw handles.
    std::vector<std::unique_ptr<LocalRef<jstring>>> strings;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const auto* text = std::get_if<std::string>(&args[i])) {
            strings.push_back(std::make_unique<LocalRef<jstring>>(env, newString(env, *text)));
            if (!*strings.back()) {
                return std::nullopt;
            }
            values[i].l = strings.back()->get();
        } else {
            values[i].f = std::get<float>(args[i]);
        }
    }
    return invoke(env, cls.get(), id, signature->result, values.data());
}

}  // namespace bridge::jni
