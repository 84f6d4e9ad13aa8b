#pragma once
// The application object's bridge to the platform side: the requests it sends
// and the answer handlers the native entry points call. The game's start-up
// class derives from it; every caller reaches it through getInstance().

#include <string>

#include "bridge/bridge_delegates.h"
#include "bridge/delegate_slot.h"
#include "engine/scene/application.h"

class BridgeApplication : public zen::Application {
public:
    // The instance registered by the latest constructor still alive; null
    // before one exists.
    static BridgeApplication* getInstance();

    BridgeApplication();
    ~BridgeApplication() override;
    BridgeApplication(const BridgeApplication&) = delete;
    BridgeApplication& operator=(const BridgeApplication&) = delete;

    // Stores the delegate (null included) in the request slot, then sends the
    // action and returns the platform's immediate answer ("" when none).
    std::string callNativeFunction(const std::string& json, QELLib_Delegate* delegate);
    void openUrl(const std::string& url);
    void shareToFacebook(const std::string& message, const std::string& name, const std::string& caption,
                         const std::string& description, const std::string& url,
                         const std::string& pictureUrl, SocialDelegate* delegate);
    void shareToTwitter(const std::string& message, SocialDelegate* delegate);
    void sharePhotoToFacebook(const std::string& message, const std::string& path, SocialDelegate* delegate);
    void sharePhotoToTwitter(const std::string& message, const std::string& path, SocialDelegate* delegate);
    void vibrate(float seconds);
    void registerMultiplayerDelegate(StandardDelegate* delegate);

    // Answer handlers. A non-zero code means success. They leave the slots as
    // they are, so one delegate receives every answer until it is replaced.
    void socialResponse(int code, const std::string& message);
    void standardCallbackResponse(int code, const std::string& first, const std::string& second);
    void multiPlayerResponse(int code, const std::string& first, const std::string& second);

private:
    bridge::DelegateSlot socialSlot_;
    bridge::DelegateSlot requestSlot_;
    bridge::DelegateSlot multiplayerSlot_;
};
