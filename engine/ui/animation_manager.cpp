/*
 * Maps layout file names to root widgets and passes an animation lookup on to the root it finds;
 * it holds bare pointers, so forget() must run before a root dies.
 */
#include "engine/ui/animation_manager.h"

#include <iterator>

#include "engine/ui/widget.h"

namespace zen::ui {

AnimationManager& AnimationManager::instance() {
    static AnimationManager* manager = new AnimationManager();
    return *manager;
}

void AnimationManager::registerLayout(const std::string& file, Widget* root) {
    roots_[file] = root;
}

Animation* AnimationManager::getAnimation(std::string_view file, std::string_view name) const {
    const auto it = roots_.find(file);
    return it == roots_.end() ? nullptr : it->second->animation(name);
}

void AnimationManager::forget(Widget* root) {
    // Walks the whole map, since one root can stand under several file names.
    for (auto it = roots_.begin(); it != roots_.end();)
        it = it->second == root ? roots_.erase(it) : std::next(it);
}

}  // namespace zen::ui
