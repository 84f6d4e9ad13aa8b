/*
 * Builds a second JavaVM and JNIEnv from function tables filled by hand. Code that asks the VM
 * from countingVm() for its environment gets countingEnv, whose functions ignore the JNIEnv they
 * receive and call their namesake on the real one. Functions that return a new local reference
 * pass it through counted(), and deleteLocalRef takes one off the same counter. The counter is not
 * reset, so a leak shows as the difference between two readings of liveLocalRefs().
 */
#include "jni_counting_env.h"

#include "jni_test_support.h"

namespace jni_test {
namespace {

// HotSpot finds the thread from the address of its JNIEnv, so every function
// reached through the counting table must be given the real one.
JNIEnv* real() {
    return env();
}

// Neither atomic nor locked, so the count holds only while a single thread uses the environment.
int live = 0;

// Null comes from a failed call or a null Java result. It needs no delete, so it is not counted.
template <typename T>
T counted(T ref) {
    if (ref != nullptr) {
        ++live;
    }
    return ref;
}

jclass JNICALL findClass(JNIEnv*, const char* name) {
    return counted(real()->FindClass(name));
}
jboolean JNICALL exceptionCheck(JNIEnv*) {
    return real()->ExceptionCheck();
}
void JNICALL exceptionClear(JNIEnv*) {
    real()->ExceptionClear();
}
jobject JNICALL newLocalRef(JNIEnv*, jobject ref) {
    return counted(real()->NewLocalRef(ref));
}
// JNI lets callers delete null. Skipping it mirrors counted(), or the count would drop below the
// true number.
void JNICALL deleteLocalRef(JNIEnv*, jobject ref) {
    if (ref != nullptr) {
        --live;
    }
    real()->DeleteLocalRef(ref);
}
jmethodID JNICALL getStaticMethodID(JNIEnv*, jclass cls, const char* name, const char* signature) {
    return real()->GetStaticMethodID(cls, name, signature);
}
jstring JNICALL newString(JNIEnv*, const jchar* chars, jsize length) {
    return counted(real()->NewString(chars, length));
}
jsize JNICALL getStringLength(JNIEnv*, jstring string) {
    return real()->GetStringLength(string);
}
// The characters are not a local reference, so a forgotten release does not show in the count.
const jchar* JNICALL getStringChars(JNIEnv*, jstring string, jboolean* isCopy) {
    return real()->GetStringChars(string, isCopy);
}
void JNICALL releaseStringChars(JNIEnv*, jstring string, const jchar* chars) {
    real()->ReleaseStringChars(string, chars);
}
void JNICALL callVoid(JNIEnv*, jclass cls, jmethodID id, const jvalue* args) {
    real()->CallStaticVoidMethodA(cls, id, args);
}
jboolean JNICALL callBoolean(JNIEnv*, jclass cls, jmethodID id, const jvalue* args) {
    return real()->CallStaticBooleanMethodA(cls, id, args);
}
jint JNICALL callInt(JNIEnv*, jclass cls, jmethodID id, const jvalue* args) {
    return real()->CallStaticIntMethodA(cls, id, args);
}
jlong JNICALL callLong(JNIEnv*, jclass cls, jmethodID id, const jvalue* args) {
    return real()->CallStaticLongMethodA(cls, id, args);
}
jobject JNICALL callObject(JNIEnv*, jclass cls, jmethodID id, const jvalue* args) {
    return counted(real()->CallStaticObjectMethodA(cls, id, args));
}

// Entries not set here stay null, so calling one crashes: a transport that starts using another
// JNI function needs a forwarder here. The variadic C++ calls such as CallStaticVoidMethod go
// through the V entries, which are null; only the A forms work.
JNINativeInterface_ makeTable() {
    JNINativeInterface_ table{};
    table.FindClass = findClass;
    table.ExceptionCheck = exceptionCheck;
    table.ExceptionClear = exceptionClear;
    table.NewLocalRef = newLocalRef;
    table.DeleteLocalRef = deleteLocalRef;
    table.GetStaticMethodID = getStaticMethodID;
    table.NewString = newString;
    table.GetStringLength = getStringLength;
    table.GetStringChars = getStringChars;
    table.ReleaseStringChars = releaseStringChars;
    table.CallStaticVoidMethodA = callVoid;
    table.CallStaticBooleanMethodA = callBoolean;
    table.CallStaticIntMethodA = callInt;
    table.CallStaticLongMethodA = callLong;
    table.CallStaticObjectMethodA = callObject;
    return table;
}

const JNINativeInterface_ table = makeTable();
JNIEnv countingEnv{&table};

// Ignores the requested version and reports the thread as attached, so callers have no reason to
// attach, an entry the invoke table leaves null.
jint JNICALL getEnv(JavaVM*, void** out, jint) {
    *out = &countingEnv;
    return JNI_OK;
}

JNIInvokeInterface_ makeInvoke() {
    JNIInvokeInterface_ invoke{};
    invoke.GetEnv = getEnv;
    return invoke;
}

const JNIInvokeInterface_ invokeTable = makeInvoke();
JavaVM vmObject{&invokeTable};

}  // namespace

JavaVM* countingVm() {
    return &vmObject;
}
int liveLocalRefs() {
    return live;
}

}  // namespace jni_test
