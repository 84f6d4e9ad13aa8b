#include "game/play/PlayColumns.h"

#include "game/kit/QEL_ClickSprite.h"
#include "game/play/SlideLayer.h"
#include "game/play/TapLayer.h"

std::optional<PlayColumn> playColumnOf(const zen::Node& node) {
    if (const auto* tap = dynamic_cast<const TapLayer*>(&node)) {
        PlayColumn column;
        column.kind = PlayColumn::Kind::Tap;
        column.target = tap->tapCircle;
        return column;
    }
    if (const auto* slide = dynamic_cast<const SlideLayer*>(&node)) {
        PlayColumn column;
        column.kind = PlayColumn::Kind::Slide;
        column.knob = slide->slider;
        column.arrow = slide->arrow;
        column.track = slide->slideArea;
        return column;
    }
    return std::nullopt;
}
