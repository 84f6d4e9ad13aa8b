/*
 * Moves text between UTF-8 and Java strings by way of UTF-16, since JNI's own UTF functions use
 * modified UTF-8, which encodes NUL and characters above U+FFFF differently.
 */
#include "bridge/jni/jni_support.h"

#include <limits>

#include "engine/base/utf8.h"

namespace bridge::jni {

bool clearException(JNIEnv* env) {
    if (env->ExceptionCheck() == JNI_FALSE) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

jstring newString(JNIEnv* env, std::string_view text) {
    const std::u16string units = zen::utf8ToUtf16(text);
    // jsize is a signed 32-bit type, so a greater length would not survive the cast below.
    if (units.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) {
        return nullptr;
    }
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring string =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (clearException(env)) {
        return nullptr;
    }
    return string;
}

NullableText readString(JNIEnv* env, jstring string) {
    if (string == nullptr) {
        return std::nullopt;
    }
    const jsize length = env->GetStringLength(string);
    const jchar* chars = env->GetStringChars(string, nullptr);
    if (chars == nullptr) {
        clearException(env);
        return std::nullopt;
    }
    // The characters need not end in a NUL, so the length bounds the view; the text is copied out
    // before the buffer is released.
    std::string text = zen::utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length)));
    env->ReleaseStringChars(string, chars);
    return text;
}

}  // namespace bridge::jni
