/*
 * Turns sprites, nine-part sprites, bitmap labels and colour layers into quads on the context's
 * draw list. The functions share no state beyond the context: each takes its tint from
 * vertexColor(), so the node's colour must be set there before the call. Tests for a missing
 * texture, zero alpha or an empty size come before appendQuads, because the vertices it hands back
 * still have to be filled in. World transforms are applied here, so the list receives placed
 * corners.
 */
#include "engine/render/node_drawing.h"

#include "engine/nodes/label_bmfont.h"
#include "engine/nodes/scale9_sprite.h"
#include "engine/nodes/sprite.h"
#include "engine/render/draw_context.h"
#include "engine/render/quad_geometry.h"
#include "engine/scene/layer_color.h"

namespace zen {
namespace {

// Slice and glyph rectangles are in pixels, so the size that turns them into fractions must be in
// pixels too.
Size pixelSize(const Texture& t) {
    return {static_cast<float>(t.pixelsWide()), static_cast<float>(t.pixelsHigh())};
}

}  // namespace

void drawSprite(DrawContext& context, const Sprite& sprite, const Affine& world) {
    Texture* texture = sprite.texture();
    if (!texture || sprite.textureRect().size.width <= 0 || sprite.textureRect().size.height <= 0) return;
    const SpriteQuad q = sprite.quad();
    const Color4B color = context.vertexColor();
    if (color.a == 0) return;
    Vertex* v = context.list().appendQuads(context.texture(texture), BlendMode::Normal, 1);
    // The sprite lists its corners bottom-left, bottom-right, top-left,
    // top-right; the draw list goes round the quad.
    v[0] = {world.apply(q.position[0]), color, q.uv[0]};
    v[1] = {world.apply(q.position[1]), color, q.uv[1]};
    // Source corner 3 goes before 2, for position and uv alike; in plain order the outline would
    // cross itself.
    v[2] = {world.apply(q.position[3]), color, q.uv[3]};
    v[3] = {world.apply(q.position[2]), color, q.uv[2]};
}

void drawScale9Sprite(DrawContext& context, const Scale9Sprite& sprite, const Affine& world) {
    Texture* texture = sprite.texture();
    const Color4B color = context.vertexColor();
    if (!texture || color.a == 0) return;
    // Fetched once, since the slices share one texture.
    const TextureId id = context.texture(texture);
    const Size size = pixelSize(*texture);
    const bool rotated = sprite.isRotated();
    for (const Scale9Sprite::Slice& s : sprite.slices()) {
        // Skips only this slice; the others may still have an area.
        if (s.dest.size.width <= 0 || s.dest.size.height <= 0) continue;
        writeQuad(context.list().appendQuads(id, BlendMode::Normal, 1), world, s.dest,
                  QuadUv::fromPixels(s.source, rotated, size), color);
    }
}

void drawBitmapLabel(DrawContext& context, const LabelBMFont& label, const Affine& world) {
    const Color4B color = context.vertexColor();
    if (color.a == 0) return;
    for (const GlyphQuad& g : label.layout().quads) {
        // Glyphs of one label may lie on different pages, so texture and page size are looked up
        // per glyph. A glyph whose page has no texture is left out and the rest are still drawn.
        Texture* page = label.pageTexture(g.page);
        if (!page) continue;
        writeQuad(context.list().appendQuads(context.texture(page), BlendMode::Normal, 1), world, g.dest,
                  QuadUv::fromPixels(g.source, false, pixelSize(*page)), color);
    }
}

void drawLayerColor(DrawContext& context, const LayerColor& layer, const Affine& world) {
    // The fill's alpha is the layer's opacity, so the context's colour is
    // exactly its displayed fill.
    const Color4B fill = context.vertexColor();
    const Size size = layer.contentSize();
    if (fill.a == 0 || size.width <= 0 || size.height <= 0) return;
    // With no texture the uv values carry no image, so the default corners do. The rectangle
    // starts at the node's own origin, and world places it.
    writeQuad(context.list().appendQuads(kNoTexture, BlendMode::Normal, 1), world, {{0, 0}, size}, QuadUv{},
              fill);
}

}  // namespace zen
