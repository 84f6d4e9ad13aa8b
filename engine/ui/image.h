#pragma once
// A sprite frame of the sheet, centred in the widget's content rectangle
// (the frame's size unless the layout gives one).

#include <string>

#include "engine/nodes/sprite.h"
#include "engine/ui/widget.h"

namespace zen::ui {

class Image : public Widget {
public:
    static Image* create(const std::string& frame);

    const char* typeName() const override { return "ui::Image"; }

    void setContentSize(Size size) override;
    void setFrame(const std::string& frame);
    Sprite* sprite() const { return sprite_; }

private:
    Sprite* sprite_ = nullptr;
};

}  // namespace zen::ui
