#pragma once
// The root of a node tree that the director runs. Content size: the design
// size; anchor (0.5, 0.5) as pivot only, like a layer.

#include "engine/scene/node.h"

namespace zen {

class Scene : public Node {
public:
    Scene();
    const char* typeName() const override { return "Scene"; }

protected:
    ~Scene() override = default;
};

}  // namespace zen
