#pragma once
// A bitmap-font text. Its content size follows the text, so the anchor from
// the layout file aligns it (0 left, 1 right).

#include <string>

#include "engine/nodes/label_bmfont.h"
#include "engine/ui/widget.h"

namespace zen::ui {

class Label : public Widget {
public:
    static Label* create(const std::string& text, const std::string& fntFile);

    const char* typeName() const override { return "ui::Label"; }

    void setText(const std::string& text);
    const std::string& getText() const { return label_->getString(); }
    LabelBMFont* labelNode() const { return label_; }

private:
    LabelBMFont* label_ = nullptr;
};

}  // namespace zen::ui
