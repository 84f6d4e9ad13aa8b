/*
 * Passes the program's requests to the platform's JNI calls and brings the answers back to
 * delegates. A request that expects an answer first puts its delegate in a slot and then makes the
 * call; a response method later reads that slot and reports success for a nonzero code, failure
 * for zero. Answers carry no request identifier, so each goes to whatever delegate its slot yields
 * at that moment. General requests, social sharing and multiplayer have separate slots.
 */
#include "bridge/bridge_application.h"

#include "bridge/platform_calls.h"
#include "engine/base/log.h"

namespace {

// Points to the instance constructed last, without owning it; null before the first one exists and
// after that one is destroyed.
BridgeApplication* currentInstance = nullptr;

// Delivers a two-text answer to whichever interface the slot's delegate has.
// The delegate may destroy itself (or be destroyed) inside the call; nothing
// touches it afterwards.
void deliverStandard(QELLib_Delegate* delegate, int code, const std::string& first,
                     const std::string& second) {
    // A slot without a delegate yields null, and the answer is then dropped silently.
    if (delegate == nullptr) {
        return;
    }
    const bool success = code != 0;
    // The casts below are unchecked, so delegateKind() must agree with the object's real class; a
    // wrong kind would be undefined behaviour.
    switch (delegate->delegateKind()) {
        case DelegateKind::Standard: {
            auto* standard = static_cast<StandardDelegate*>(delegate);
            if (success) {
                // Success hands on the original code, so a 7 arrives as 7, while failure passes a
                // literal 0.
                standard->standardSuccessed(first, second, code);
            } else {
                standard->standardFailed(first, second, 0);
            }
            break;
        }
        case DelegateKind::Social: {
            auto* social = static_cast<SocialDelegate*>(delegate);
            if (success) {
                // The social interface takes one text, so the second is dropped here, and its
                // number is 0 on success as well as on failure.
                social->socialSuccessed(first, 0);
            } else {
                social->socialFailed(first, 0);
            }
            break;
        }
        case DelegateKind::FileDownload: {
            auto* download = static_cast<FileDownloadDelegate*>(delegate);
            if (success) {
                download->fileDownloadSuccessed(first, second, code);
            } else {
                download->fileDownloadFailed(first, second, 0);
            }
            break;
        }
    }
}

}  // namespace

BridgeApplication* BridgeApplication::getInstance() {
    return currentInstance;
}

BridgeApplication::BridgeApplication() {
    currentInstance = this;
}

BridgeApplication::~BridgeApplication() {
    // With two instances A and then B, destroying A must leave B registered; only the registered
    // instance clears the pointer.
    if (currentInstance == this) {
        currentInstance = nullptr;
    }
}

std::string BridgeApplication::callNativeFunction(const std::string& json, QELLib_Delegate* delegate) {
    // The delegate is stored before the native call so that an answer arriving during the call
    // already finds it. The returned string is the call's immediate result, separate from that
    // answer.
    requestSlot_.set(delegate);
    return callNativeFunctionJNI(json);
}

void BridgeApplication::openUrl(const std::string& url) {
    openUrlJNI(url);
}

void BridgeApplication::shareToFacebook(const std::string& message, const std::string& name,
                                        const std::string& caption, const std::string& description,
                                        const std::string& url, const std::string& pictureUrl,
                                        SocialDelegate* delegate) {
    // All four share methods use this one slot, so an answer does not tell which network or which
    // request it belongs to.
    socialSlot_.set(delegate);
    shareToFacebookJNI(message, name, caption, description, url, pictureUrl);
}

void BridgeApplication::shareToTwitter(const std::string& message, SocialDelegate* delegate) {
    socialSlot_.set(delegate);
    shareToTwitterJNI(message);
}

void BridgeApplication::sharePhotoToFacebook(const std::string& message, const std::string& path,
                                             SocialDelegate* delegate) {
    socialSlot_.set(delegate);
    sharePhotoToFacebookJNI(message, path);
}

void BridgeApplication::sharePhotoToTwitter(const std::string& message, const std::string& path,
                                            SocialDelegate* delegate) {
    socialSlot_.set(delegate);
    sharePhotoToTwitterJNI(message, path);
}

void BridgeApplication::vibrate(float seconds) {
    vibrateJNI(seconds);
}

void BridgeApplication::registerMultiplayerDelegate(StandardDelegate* delegate) {
    // Only stores the delegate; no native call is made, and answers come in through
    // multiPlayerResponse.
    multiplayerSlot_.set(delegate);
}

void BridgeApplication::socialResponse(int code, const std::string& message) {
    zen::log("socialResponse");
    // The cast relies on the share methods being the ones that fill this slot, each with a
    // SocialDelegate. Storing another kind here would break it.
    auto* delegate = static_cast<SocialDelegate*>(socialSlot_.get());
    if (delegate == nullptr) {
        return;
    }
    if (code != 0) {
        delegate->socialSuccessed(message, 0);
    } else {
        delegate->socialFailed(message, 0);
    }
}

void BridgeApplication::standardCallbackResponse(int code, const std::string& first,
                                                 const std::string& second) {
    // This slot accepts any delegate kind, so the answer goes through the dispatch on
    // delegateKind() instead of a fixed cast.
    deliverStandard(requestSlot_.get(), code, first, second);
}

void BridgeApplication::multiPlayerResponse(int code, const std::string& first, const std::string& second) {
    deliverStandard(multiplayerSlot_.get(), code, first, second);
}
