#pragma once
// A node that can take touches and the back key. Content size: the design
// size. Anchor (0.5, 0.5) as the pivot only: position is its bottom-left
// corner, while scale and rotation turn about its centre.
//
// Touch and back-key input are off by default; a layer switches them on.
// Handlers get the sets of touches of this frame (see TouchDispatcher); the
// layer's visibility is not consulted.

#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/touch.h"

namespace zen {

class Layer : public Node {
public:
    Layer();
    const char* typeName() const override { return "Layer"; }
    Layer* asLayer() override { return this; }

    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isBackKeyEnabled() const { return backKeyEnabled_; }
    void setBackKeyEnabled(bool enabled) { backKeyEnabled_ = enabled; }

    virtual void onTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onBackKey() {}
    // True while this layer is something the back key must dismiss first (an
    // open panel): the press then goes to it alone, not to the screens under it.
    virtual bool takesBackKeyAlone() const { return false; }

protected:
    ~Layer() override = default;

private:
    bool touchEnabled_ = false;
    bool backKeyEnabled_ = false;
};

}  // namespace zen
