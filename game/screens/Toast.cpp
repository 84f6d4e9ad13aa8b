#include "game/screens/Toast.h"

#include "engine/assets/sprite_frame_cache.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/actions.h"
#include "engine/scene/director.h"

namespace {
constexpr float kHiddenY = -100.0f;
constexpr float kShownY = 50.0f;
constexpr float kSlideSeconds = 0.5f;
constexpr std::uint8_t kBoxOpacity = 200;
constexpr float kFontSize = 16.0f;
constexpr const char* kBoxFrame = "toast_box.png";
}  // namespace

bool Toast::canShow() {
    return zen::SpriteFrameCache::instance().hasSpriteFrame(kBoxFrame);
}

Toast* Toast::create(const std::string& text, float duration) {
    return zen::autoreleased<Toast>(text, duration);
}

Toast::Toast(const std::string& message, float seconds) : text(message), duration(seconds) {
    const zen::Size win = zen::Director::instance().winSize();
    box = zen::Sprite::createWithSpriteFrameName(kBoxFrame);
    box->setPosition({win.width * 0.5f, kHiddenY});
    box->setOpacity(kBoxOpacity);
    addChild(box);

    // An empty font name is the platform's default font.
    label = zen::LabelTTF::create(text, "", kFontSize);
    const zen::Size size = box->contentSize();
    label->setPosition({size.width * 0.5f, size.height * 0.5f});
    label->setColor({0, 0, 0});
    box->addChild(label);
}

Toast::~Toast() = default;

void Toast::showToast() {
    box->runAction(zen::Sequence::create({
        zen::MoveTo::create(kSlideSeconds, {box->position().x, kShownY}),
        zen::DelayTime::create(duration),
        zen::CallFunc::create([this] { hideToast(); }),
    }));
}

void Toast::hideToast() {
    box->runAction(zen::Sequence::create({
        zen::MoveTo::create(kSlideSeconds, {box->position().x, kHiddenY}),
        zen::CallFunc::create([this] { hideToastFinish(); }),
    }));
}

void Toast::hideToastFinish() {
    removeFromParent(true);
}
