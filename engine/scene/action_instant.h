#pragma once
// Call-back steps. The function runs once, in the step where the action is
// reached (at the end of a sequence: in the frame where the time before it
// ran out). The node and the action stay alive while it runs, so it may stop
// actions, remove nodes or replace the scene.

#include <functional>

#include "engine/scene/action.h"

namespace zen {

class CallFunc : public ActionInstant {
public:
    friend struct Construct;
    static CallFunc* create(std::function<void()> fn);
    // The function gets the node the action runs on.
    static CallFunc* createWithNode(std::function<void(Node*)> fn);

protected:
    CallFunc(std::function<void()> fn, std::function<void(Node*)> withNode)
        : fn_(std::move(fn)), withNode_(std::move(withNode)) {}
    void execute() override;

private:
    std::function<void()> fn_;
    std::function<void(Node*)> withNode_;
};

}  // namespace zen
