/*
 * Wraps a bitmap-font node as a child anchored at {0, 0} and copies its content size to the widget
 * after each text change.
 */
#include "engine/ui/label.h"

namespace zen::ui {

Label* Label::create(const std::string& text, const std::string& fntFile) {
    Label* l = autoreleased<Label>();
    l->label_ = LabelBMFont::create(text, fntFile);
    l->label_->setAnchorPoint({0, 0});
    l->addChild(l->label_);
    l->setContentSize(l->label_->contentSize());
    return l;
}

void Label::setText(const std::string& text) {
    label_->setString(text);
    setContentSize(label_->contentSize());
}

}  // namespace zen::ui
