#pragma once
// What a node gets when it is drawn: the frame's draw list, texture uploads,
// and the colour it is drawn with (its displayed colour and opacity, with
// the cascades from its parents already applied).
//
// Node kinds the engine draws itself (sprites, nine-slices, labels, colour
// layers) are handled by the scene renderer; any other kind (particle
// systems, debug layers) overrides Node::draw and appends its triangles here.

#include "engine/base/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace zen {

class Texture;

class DrawContext {
public:
    DrawContext(Renderer& renderer, DrawList& list) : renderer_(renderer), list_(list) {}

    Renderer& renderer() const { return renderer_; }
    DrawList& list() const { return list_; }

    // The renderer's id for `texture`, uploaded on first use. Null gives
    // kNoTexture (untextured).
    TextureId texture(Texture* texture);

    // Of the node being drawn.
    Color3B displayedColor() const { return {shown_.r, shown_.g, shown_.b}; }
    std::uint8_t displayedOpacity() const { return shown_.a; }
    // Displayed colour with the displayed opacity as alpha.
    const Color4B& vertexColor() const { return shown_; }

    // Set by the scene renderer before each node.
    void setNodeColor(const Color4B& shown) { shown_ = shown; }
    // Forgets cached lookups; textures may have died since the last frame.
    void beginFrame() { lastTexture_ = nullptr; }

private:
    Renderer& renderer_;
    DrawList& list_;
    Color4B shown_{255, 255, 255, 255};
    // Neighbouring sprites nearly always share an atlas.
    Texture* lastTexture_ = nullptr;
    TextureId lastId_ = kNoTexture;
};

}  // namespace zen
