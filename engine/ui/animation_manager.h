#pragma once
// Finds the named animations of a loaded layout by the layout file's name.
// The most recent load of a file wins; its root widget owns the animations
// and withdraws them when it dies, so a name never leads to a freed tree.

#include <map>
#include <string>
#include <string_view>

namespace zen::ui {

class Animation;
class Widget;

class AnimationManager {
public:
    // Never destroyed.
    static AnimationManager& instance();

    void registerLayout(const std::string& file, Widget* root);
    // Null when the file has not been loaded (or its tree is gone) or has no
    // animation of that name.
    Animation* getAnimation(std::string_view file, std::string_view name) const;
    void forget(Widget* root);

private:
    AnimationManager() = default;
    std::map<std::string, Widget*, std::less<>> roots_;
};

}  // namespace zen::ui
