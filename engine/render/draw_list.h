#pragma once
// One frame's geometry, built by visiting the node tree and handed to a
// Renderer in one call. Triangles that share a texture and a blend mode and
// follow each other are merged into one command, so a screen of sprites from
// one atlas costs one backend draw call.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/blend_mode.h"

namespace zen {

// A backend texture or render target. 0 means none: untextured triangles take
// their vertex colours as they are.
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

// Position in design points (origin bottom-left, y up), colour in straight
// alpha, uv with v = 0 at the top row of the image. The member order matches
// the vertex layout most backends take, so they can pass the array on as is.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 uv;
};

struct DrawCommand {
    enum class Kind : std::uint8_t {
        Triangles,  // indices [firstIndex, +indexCount) into vertices [firstVertex, +vertexCount)
        SetTarget,  // later commands draw into `texture` (kNoTexture = the frame)
        Clear,      // fills the current target with `color`
    };
    Kind kind = Kind::Triangles;
    BlendMode blend = BlendMode::Normal;
    TextureId texture = kNoTexture;
    Color4B color{0, 0, 0, 0};
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class DrawList {
public:
    // Forgets the content and keeps the memory for the next frame.
    void clear();

    // Appends `count` quads and returns their 4·count vertices for the caller
    // to fill, each quad in the order bottom-left, bottom-right, top-right,
    // top-left. The pointer is valid until the next append.
    Vertex* appendQuads(TextureId texture, BlendMode blend, std::size_t count);
    void addQuad(TextureId texture, BlendMode blend, const Vertex (&corners)[4]);
    // Indices are relative to the first of `vertices`.
    void addTriangles(TextureId texture, BlendMode blend, std::span<const Vertex> vertices,
                      std::span<const std::int32_t> indices);

    // Redirects the following commands to a render target; kNoTexture goes
    // back to the frame. Drawing into a target never merges with drawing
    // outside it.
    void setTarget(TextureId target);
    void clearTarget(Color4B color);

    std::span<const Vertex> vertices() const { return {vertices_.data(), vertexCount_}; }
    // Relative to their command's firstVertex.
    std::span<const std::int32_t> indices() const { return {indices_.data(), indexCount_}; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }
    std::size_t triangleCount() const { return indexCount_ / 3; }

private:
    DrawCommand& batchFor(TextureId texture, BlendMode blend);
    // Room for n more; the storage only grows, so a frame like the last one
    // neither allocates nor initialises anything.
    Vertex* growVertices(std::size_t n);
    std::int32_t* growIndices(std::size_t n);

    std::vector<Vertex> vertices_;
    std::size_t vertexCount_ = 0;
    std::vector<std::int32_t> indices_;
    std::size_t indexCount_ = 0;
    std::vector<DrawCommand> commands_;
};

}  // namespace zen
