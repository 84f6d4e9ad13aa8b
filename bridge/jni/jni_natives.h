#pragma once
// The native methods of the platform bridge class: socialResponse,
// standardDelegateResponse, multiplayerDelegateResponse and
// nativeSaveToUserDefaultInteger. JNI_OnLoad and the tests both register them
// through registerBridgeNatives.

#include <jni.h>

#include <string_view>

#include "bridge/platform_channel.h"

namespace bridge::jni {

// Registers the four natives on the class and keeps a global reference to it
// for the channel: on an attached native thread FindClass sees only the
// system class loader, not the app's. False (exception cleared) when the
// class or one of its native methods is missing.
bool registerBridgeNatives(JNIEnv* env, std::string_view className = kPlatformBridgeClass);

// The class registered under that name, as a new local reference; null if
// none was registered.
jclass registeredClass(JNIEnv* env, std::string_view className);

}  // namespace bridge::jni
