#include "engine/backend/sdl/resume_hold.h"

#include "engine/nodes/label_ttf.h"
#include "engine/scene/layer_color.h"

namespace zen {
namespace {

constexpr const char* kText = "Paused \u2014 press a key or touch to go on";
constexpr float kTextSize = 26.0f;
constexpr std::uint8_t kDim = 120;
// A darker band behind the line keeps it readable over any screen.
constexpr std::uint8_t kBand = 200;
constexpr float kBandHeight = 56.0f;

}  // namespace

ResumeHold::Verdict ResumeHold::filter(const DesktopEvent& e) {
    using Kind = DesktopEvent::Kind;
    if (takenTouch_ >= 0 && e.touchId == takenTouch_ &&
        (e.kind == Kind::TouchMoved || e.kind == Kind::TouchEnded || e.kind == Kind::TouchCancelled)) {
        if (e.kind != Kind::TouchMoved) takenTouch_ = -1;
        return Verdict::Drop;
    }
    if (!held_) return Verdict::Pass;
    switch (e.kind) {
        case Kind::Quit:
        case Kind::ToggleFullscreen:
            return Verdict::Pass;
        case Kind::TouchBegan:
            takenTouch_ = e.touchId;
            break;
        case Kind::Key:
        case Kind::PadButton:
            if (!e.down) return Verdict::Drop;  // the release of something held from before
            break;
        case Kind::BackKey:
            break;
        // Still (or again) away: the game is in its background state already.
        // Stick and trigger noise is no press.
        default:
            return Verdict::Drop;
    }
    held_ = false;
    return Verdict::Resume;
}

Node* ResumeHold::picture(Size design) {
    if (!picture_) {
        picture_ = make<Node>();
        picture_->addChild(LayerColor::create({0, 0, 0, kDim}, design.width, design.height));
        LayerColor* band = LayerColor::create({0, 0, 0, kBand}, design.width, kBandHeight);
        band->setPosition({0, (design.height - kBandHeight) * 0.5f});
        picture_->addChild(band);
        LabelTTF* text = LabelTTF::create(kText, "", kTextSize);
        text->setPosition({design.width * 0.5f, design.height * 0.5f});
        picture_->addChild(text);
    }
    return picture_.get();
}

}  // namespace zen
