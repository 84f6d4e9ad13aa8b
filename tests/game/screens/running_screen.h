#pragma once
// The screen layer the director shows now: the first child of the running scene.

#include <string>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace screens_test {

inline zen::Node* runningScreenNode() {
    zen::Scene* scene = zen::Director::instance().runningScene();
    return scene && !scene->children().empty() ? scene->children().front() : nullptr;
}

// Null when nothing runs or the screen is of another type.
template <class Screen>
Screen* runningScreen() {
    return dynamic_cast<Screen*>(runningScreenNode());
}

// Empty when nothing runs.
inline std::string runningScreenName() {
    zen::Node* screen = runningScreenNode();
    return screen ? screen->typeName() : "";
}

}  // namespace screens_test
