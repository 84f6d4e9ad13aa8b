/*
 * Builds a frame's geometry in vertex and index arrays whose used lengths are counted apart from
 * their sizes, next to a list of commands. An append picks its command through batchFor before the
 * arrays grow, because a new command starts at their current ends, and raises the command's counts
 * last. Target switches and clears are commands of their own, so they end the batch before them.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace zen {

static_assert(sizeof(Vertex) == 20 && offsetof(Vertex, color) == 8 && offsetof(Vertex, uv) == 12,
              "backends pass the vertex array on without conversion");

void DrawList::clear() {
    vertexCount_ = 0;
    indexCount_ = 0;
    commands_.clear();
}

Vertex* DrawList::growVertices(std::size_t n) {
    // Doubling keeps many small appends cheap, and the needed total wins when one append is
    // larger: with 256 stored and 200 used, 400 more gives 600, not 512.
    if (vertexCount_ + n > vertices_.size())
        vertices_.resize(std::max({vertices_.size() * 2, vertexCount_ + n, std::size_t{256}}));
    // Taken after the resize, which may move the array. The elements can still hold an earlier
    // frame's data, so all n must be written.
    Vertex* out = vertices_.data() + vertexCount_;
    vertexCount_ += n;
    return out;
}

std::int32_t* DrawList::growIndices(std::size_t n) {
    if (indexCount_ + n > indices_.size())
        indices_.resize(std::max({indices_.size() * 2, indexCount_ + n, std::size_t{384}}));
    std::int32_t* out = indices_.data() + indexCount_;
    indexCount_ += n;
    return out;
}

DrawCommand& DrawList::batchFor(TextureId texture, BlendMode blend) {
    // Only the last command can take more triangles: its ranges end where the arrays end, and
    // joining an earlier one would change the drawing order.
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        if (last.kind == DrawCommand::Kind::Triangles && last.texture == texture && last.blend == blend)
            return last;
    }
    DrawCommand& cmd = commands_.emplace_back();
    cmd.kind = DrawCommand::Kind::Triangles;
    cmd.texture = texture;
    cmd.blend = blend;
    cmd.firstVertex = static_cast<std::uint32_t>(vertexCount_);
    cmd.firstIndex = static_cast<std::uint32_t>(indexCount_);
    return cmd;
}

Vertex* DrawList::appendQuads(TextureId texture, BlendMode blend, std::size_t count) {
    DrawCommand& cmd = batchFor(texture, blend);
    // Vertices the command already has, since indices count from its first vertex. With 4 there,
    // the next quad gets 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<std::int32_t>(cmd.vertexCount);
    Vertex* vertices = growVertices(4 * count);
    std::int32_t* out = growIndices(6 * count);
    for (std::size_t q = 0; q < count; ++q) {
        const std::int32_t v = base + static_cast<std::int32_t>(4 * q);
        out[0] = v;
        out[1] = v + 1;
        out[2] = v + 2;
        out[3] = v;
        out[4] = v + 2;
        out[5] = v + 3;
        out += 6;
    }
    cmd.vertexCount += static_cast<std::uint32_t>(4 * count);
    cmd.indexCount += static_cast<std::uint32_t>(6 * count);
    return vertices;
}

void DrawList::addQuad(TextureId texture, BlendMode blend, const Vertex (&corners)[4]) {
    std::copy_n(corners, 4, appendQuads(texture, blend, 1));
}

void DrawList::addTriangles(TextureId texture, BlendMode blend, std::span<const Vertex> vertices,
                            std::span<const std::int32_t> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    // Checked before batchFor, so that a rejected mesh leaves no empty command behind.
    const bool inRange = std::all_of(indices.begin(), indices.end(), [&](std::int32_t i) {
        return i >= 0 && static_cast<std::size_t>(i) < vertices.size();
    });
    assert(inRange && "triangle index outside its vertices");
    if (!inRange) return;
    DrawCommand& cmd = batchFor(texture, blend);
    const auto base = static_cast<std::int32_t>(cmd.vertexCount);
    std::copy(vertices.begin(), vertices.end(), growVertices(vertices.size()));
    // Leftover indices that make no whole triangle are dropped: 8 become 6.
    const std::size_t usable = indices.size() - indices.size() % 3;
    std::int32_t* out = growIndices(usable);
    for (std::size_t i = 0; i < usable; ++i) out[i] = base + indices[i];
    cmd.vertexCount += static_cast<std::uint32_t>(vertices.size());
    cmd.indexCount += static_cast<std::uint32_t>(usable);
}

void DrawList::setTarget(TextureId target) {
    DrawCommand& cmd = commands_.emplace_back();
    cmd.kind = DrawCommand::Kind::SetTarget;
    cmd.texture = target;
}

void DrawList::clearTarget(Color4B color) {
    DrawCommand& cmd = commands_.emplace_back();
    cmd.kind = DrawCommand::Kind::Clear;
    cmd.color = color;
}

}  // namespace zen
