#include "game/play/Column.h"

#include "engine/nodes/label_bmfont.h"
#include "engine/scene/actions.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/touch.h"

std::optional<zen::Vec2> chooseColumnTouch(const std::vector<zen::Touch*>& touches, float columnLeft) {
    if (touches.size() == 1) return touches.front()->location();
    if (touches.size() != 2) return std::nullopt;
    for (const zen::Touch* t : touches)
        if (isInsideColumn(t->location().x, columnLeft)) return t->location();
    return std::nullopt;
}

void showColumnHint(zen::LabelBMFont& hint, std::int32_t& startCount, bool tutorial) {
    if (tutorial) {
        hint.setVisible(false);
        return;
    }
    ++startCount;
    hint.setVisible(startCount <= 2);
}

zen::LayerColor* createColumnWarning(float height) {
    zen::LayerColor* flash = zen::LayerColor::create({255, 0, 0, 100}, kColumnWidth, height);
    flash->setPosition(0.0f, 0.0f);
    flash->setVisible(false);
    flash->runAction(zen::RepeatForever::create(
        zen::Sequence::create(zen::FadeIn::create(0.1f), zen::FadeOut::create(0.1f))));
    return flash;
}
