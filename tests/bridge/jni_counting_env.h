#pragma once
// A JavaVM whose JNIEnv forwards to the real one and counts the local
// references handed out and deleted, so a test can see a leak exactly.
// HotSpot's -Xcheck:jni does not report local-reference overflow on these
// threads, so this count is the leak check.

#include <jni.h>

namespace jni_test {

// A VM for a channel under test; every JNI function the transport uses is
// forwarded to the real VM's environment of the calling (main) thread.
JavaVM* countingVm();
// Local references created through the counting environment and not deleted.
int liveLocalRefs();

}  // namespace jni_test
