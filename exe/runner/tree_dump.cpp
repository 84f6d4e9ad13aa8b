#include "exe/runner/tree_dump.h"

#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/node.h"

namespace runner {
namespace {

void dumpNode(const zen::Node& node, int depth, std::vector<JsonLine>& out) {
    JsonLine entry;
    entry.field("depth", depth).field("type", node.typeName()).field("visible", node.isVisible());
    const zen::Node* parent = node.parent();
    const zen::Vec2 world = parent ? parent->convertToWorldSpace(node.position()) : node.position();
    entry.field("x", world.x).field("y", world.y);
    if (const auto* sprite = dynamic_cast<const zen::Sprite*>(&node)) {
        entry.field("frame", sprite->spriteFrameName());
    }
    if (const auto* label = dynamic_cast<const zen::LabelBMFont*>(&node)) {
        entry.field("text", label->getString());
    } else if (const auto* ttf = dynamic_cast<const zen::LabelTTF*>(&node)) {
        entry.field("text", ttf->getString());
    }
    out.push_back(std::move(entry));
    for (const zen::Node* child : node.children()) dumpNode(*child, depth + 1, out);
}

}  // namespace

std::vector<JsonLine> dumpTree(const zen::Node& root) {
    std::vector<JsonLine> out;
    dumpNode(root, 0, out);
    return out;
}

}  // namespace runner
