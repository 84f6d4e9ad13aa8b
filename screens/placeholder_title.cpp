/*
 * Adds one label of size 32 at the middle of the window; the given layer keeps it, so nothing is
 * returned.
 */
#include "screens/placeholder_title.h"

#include "engine/nodes/label_ttf.h"
#include "engine/scene/director.h"

void addPlaceholderTitle(zen::Layer& layer, const char* name) {
    const zen::Size win = zen::Director::instance().winSize();
    zen::LabelTTF* label = zen::LabelTTF::create(name, "fonts/HoboBT.ttf", 32);
    label->setPosition({win.width * 0.5f, win.height * 0.5f});
    layer.addChild(label);
}
