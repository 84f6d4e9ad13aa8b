/*
 * Wraps a plain function or one taking the node; each factory leaves the other slot empty, and
 * execute skips empty slots.
 */
#include "engine/scene/action_instant.h"

#include "engine/scene/node.h"

namespace zen {

CallFunc* CallFunc::create(std::function<void()> fn) {
    return autoreleased<CallFunc>(std::move(fn), nullptr);
}

CallFunc* CallFunc::createWithNode(std::function<void(Node*)> fn) {
    return autoreleased<CallFunc>(nullptr, std::move(fn));
}

void CallFunc::execute() {
    if (fn_) fn_();
    if (withNode_) withNode_(target_);
}

}  // namespace zen
