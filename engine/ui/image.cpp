/*
 * Shows one sprite frame through a child sprite that is centred again whenever the content size is
 * set.
 */
#include "engine/ui/image.h"

namespace zen::ui {

Image* Image::create(const std::string& frame) {
    Image* i = autoreleased<Image>();
    i->sprite_ = Sprite::createWithSpriteFrameName(frame);
    i->addChild(i->sprite_);
    i->setContentSize(i->sprite_->contentSize());
    return i;
}

void Image::setContentSize(Size size) {
    Widget::setContentSize(size);
    if (sprite_) sprite_->setPosition(size.width / 2, size.height / 2);
}

// Does not call setContentSize(), so a frame of other dimensions leaves the widget's layout alone.
void Image::setFrame(const std::string& frame) {
    sprite_->setSpriteFrame(frame);
}

}  // namespace zen::ui
