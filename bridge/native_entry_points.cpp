/*
 * Passes answers from the platform on to the application object and writes integers it sends to
 * the settings store. The instance is looked up anew for each answer and no pointer is kept in
 * between. Saving an integer does not need the application object.
 */
#include "bridge/native_entry_points.h"

#include "bridge/bridge_application.h"
#include "engine/storage/settings_store.h"

namespace bridge {

void onSocialResponse(int code, const std::string& message) {
    if (BridgeApplication* app = BridgeApplication::getInstance()) {
        app->socialResponse(code, message);
    }
}

void onStandardDelegateResponse(int code, const std::string& first, const std::string& second) {
    if (BridgeApplication* app = BridgeApplication::getInstance()) {
        app->standardCallbackResponse(code, first, second);
    }
}

void onMultiplayerDelegateResponse(int code, const std::string& first, const std::string& second) {
    if (BridgeApplication* app = BridgeApplication::getInstance()) {
        app->multiPlayerResponse(code, first, second);
    }
}

void onSaveToUserDefaultInteger(const std::string& key, int value) {
    zen::SettingsStore& store = zen::settings();
    store.setInt(key, value);
    // Flushed with each stored integer, not left for a later flush.
    store.flush();
}

}  // namespace bridge
