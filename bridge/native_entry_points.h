#pragma once
// What the platform side's four native methods do, independent of the
// transport: the JNI natives and the in-process platforms both end here.
// Frame thread only: the answers run delegate code that changes scene objects.

#include <string>

namespace bridge {

// Forward to the answer handlers of the application object; dropped when
// there is none.
void onSocialResponse(int code, const std::string& message);
void onStandardDelegateResponse(int code, const std::string& first, const std::string& second);
void onMultiplayerDelegateResponse(int code, const std::string& first, const std::string& second);
// Stores the integer under the key in the settings store and flushes it.
void onSaveToUserDefaultInteger(const std::string& key, int value);

}  // namespace bridge
