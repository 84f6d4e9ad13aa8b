#include "runner/tree_dump.h"

#include <cstdio>

#include "engine/assets/bitmap_font.h"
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
        entry.field("text", label->getString()).field("font", label->fntFile());
        entry.field("size", label->font() ? label->font()->size() : 0.0f);
    } else if (const auto* ttf = dynamic_cast<const zen::LabelTTF*>(&node)) {
        // An empty font is the platform's default font.
        entry.field("text", ttf->getString()).field("font", ttf->fontName()).field("size", ttf->fontSize());
    }
    // The node's own values, as its actions set them (a fade changes
    // opacity, a zoom the scales); colour as #rrggbb.
    const zen::Color3B c = node.color();
    char color[8];
    std::snprintf(color, sizeof color, "#%02x%02x%02x", c.r, c.g, c.b);
    entry.field("opacity", static_cast<int>(node.opacity()))
        .field("scaleX", node.scaleX())
        .field("scaleY", node.scaleY())
        .field("rotation", node.rotation())
        .field("color", std::string_view(color))
        .field("z", node.localZOrder());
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
