#pragma once
// The native wrappers of the platform bridge class's static methods. Each
// names its method and Java type signature and goes through the installed
// platform channel (platform_channel.h). A method that cannot be reached, or
// that fails on the platform side, gives the default result: nothing, "",
// false, 0, or an empty optional for the nullable text results.

#include <cstdint>
#include <optional>
#include <string>

std::string callNativeFunctionJNI(const std::string& json);
void openUrlJNI(const std::string& url);
void shareToFacebookJNI(const std::string& message, const std::string& name, const std::string& caption,
                        const std::string& description, const std::string& url,
                        const std::string& pictureUrl);
void shareToTwitterJNI(const std::string& message);
void sharePhotoToFacebookJNI(const std::string& message, const std::string& path);
void sharePhotoToTwitterJNI(const std::string& message, const std::string& path);
void vibrateJNI(float seconds);

std::optional<std::string> getWritablePathNewJNI();
void shareDialogJNI(const std::string& text);
void copyToClipboardJNI(const std::string& text);
bool createDirectoryJNI(const std::string& path);
bool isFileExistJNI(const std::string& path);
int getFileCountInFolderJNI(const std::string& path);
bool deleteFoderJNI(const std::string& path);
// The full 64-bit count of bytes.
std::int64_t getAvailableDiskSpaceJNI();

// Static methods of a class named by the caller (slash form, e.g.
// "org/zintrel/PlatformBridge").
std::optional<std::string> getStringJNI(const std::string& classPath, const std::string& method);
int getIntegerJNI(const std::string& classPath, const std::string& method);
void callVoidFunctionJNI(const std::string& classPath, const std::string& method);
std::optional<std::string> getStringWithParamJNI(const std::string& classPath, const std::string& method,
                                                 const std::string& param);
int getIntegerWithParamJNI(const std::string& classPath, const std::string& method, const std::string& param);
