#include "engine/render/dirty_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zen {
namespace {

constexpr std::uint64_t kBasis = 0xcbf29ce484222325ULL;

// One 64-bit word into a hash: a full avalanche per word (the 64-bit
// finaliser of MurmurHash3), several times cheaper than a byte at a time.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

std::uint64_t mixColor(std::uint64_t h, const Color4B& c) {
    std::uint32_t v = 0;
    std::memcpy(&v, &c, sizeof c);
    return mix(h, v);
}

// A vertex as three words: position, texture coordinates, colour.
std::uint64_t mixVertex(std::uint64_t h, const Vertex& v) {
    static_assert(sizeof(Vec2) == 8 && sizeof(Color4B) == 4);
    std::uint64_t position = 0, uv = 0;
    std::memcpy(&position, &v.position, sizeof position);
    std::memcpy(&uv, &v.uv, sizeof uv);
    return mixColor(mix(mix(h, position), uv), v.color);
}

}  // namespace

std::uint64_t DirtyTiles::drawnInto(TextureId target) const {
    for (const auto& [id, hash] : targets_)
        if (id == target) return hash;
    return 0;
}

void DirtyTiles::build(const RecordedFrame& frame, int designHeight, float scaleX, float scaleY,
                       int outputWidth, int outputHeight,
                       const std::function<std::uint64_t(TextureId)>& generation) {
    outputWidth_ = outputWidth;
    outputHeight_ = outputHeight;
    columns_ = (outputWidth + kTileSize - 1) / kTileSize;
    rows_ = (outputHeight + kTileSize - 1) / kTileSize;
    whole_ = false;
    targets_.clear();
    sampled_.clear();
    const std::uint64_t start = mixColor(kBasis, frame.clear);
    hashes_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), start);
    const auto h = static_cast<float>(designHeight);
    // While drawing into a target: what it is given, in order.
    TextureId target = kNoTexture;
    std::uint64_t content = 0;
    spans_.clear();
    for (const DrawCommand& cmd : frame.commands) {
        spans_.push_back({1e30f, 1e30f, -1e30f, -1e30f});
        if (cmd.kind == DrawCommand::Kind::SetTarget) {
            if (target != kNoTexture) targets_.emplace_back(target, content);
            target = cmd.texture;
            // Drawn into after it was sampled: the earlier picture is not told.
            if (std::find(sampled_.begin(), sampled_.end(), target) != sampled_.end()) whole_ = true;
            content = mix(kBasis, target);
            continue;
        }
        if (cmd.kind == DrawCommand::Kind::Clear) {
            if (target == kNoTexture) whole_ = true;  // the frame cleared mid-list
            content = mixColor(content, cmd.color);
            continue;
        }
        if (cmd.kind != DrawCommand::Kind::Triangles) continue;
        std::uint64_t state = mix(mix(kBasis, cmd.texture), static_cast<std::uint64_t>(cmd.blend));
        if (cmd.texture != kNoTexture) {
            state = mix(state, generation(cmd.texture));
            // A target is told by what was drawn into it this frame; one
            // drawn in an earlier frame keeps that picture (the shown frame
            // sampled it too, or its tiles differ anyway).
            const std::uint64_t drawn = drawnInto(cmd.texture);
            if (drawn == 0 && (sampled_.empty() || sampled_.back() != cmd.texture))
                sampled_.push_back(cmd.texture);
            state = mix(state, drawn);
        }
        const Vertex* vertices = frame.vertices.data() + cmd.firstVertex;
        const std::int32_t* indices = frame.indices.data() + cmd.firstIndex;
        if (target != kNoTexture) {
            content = mix(content, state);
            for (std::uint32_t i = 0; i < cmd.indexCount; ++i) {
                content = mixVertex(content, vertices[indices[i]]);
            }
            continue;
        }
        for (std::uint32_t t = 0; t + 2 < cmd.indexCount; t += 3) {
            std::uint64_t tri = state;
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (int k = 0; k < 3; ++k) {
                const Vertex& v = vertices[indices[t + static_cast<std::uint32_t>(k)]];
                tri = mixVertex(tri, v);
                const float x = v.position.x * scaleX, y = (h - v.position.y) * scaleY;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
            Span& span = spans_.back();
            span = {std::min(span.x0, x0), std::min(span.y0, y0), std::max(span.x1, x1),
                    std::max(span.y1, y1)};
            if (x1 + 1 < 0 || y1 + 1 < 0) continue;  // wholly off the output
            // A pixel either way: rasterisers and copies round edges their own way.
            const int tx0 = std::max(0, static_cast<int>(std::floor(x0 - 1)) / kTileSize);
            const int ty0 = std::max(0, static_cast<int>(std::floor(y0 - 1)) / kTileSize);
            const int tx1 = std::min(columns_ - 1, static_cast<int>(std::floor(x1 + 1)) / kTileSize);
            const int ty1 = std::min(rows_ - 1, static_cast<int>(std::floor(y1 + 1)) / kTileSize);
            for (int ty = ty0; ty <= ty1; ++ty)
                for (int tx = tx0; tx <= tx1; ++tx) {
                    std::uint64_t& tile = hashes_[static_cast<std::size_t>(ty * columns_ + tx)];
                    tile = mix(tile, tri);
                }
        }
    }
    if (target != kNoTexture) whole_ = true;  // a list that never left its target
}

bool DirtyTiles::changedSince(const DirtyTiles& shown, std::vector<TileRect>& out) const {
    out.clear();
    changedShare_ = 1;
    if (whole_ || shown.whole_ || shown.hashes_.size() != hashes_.size() ||
        shown.outputWidth_ != outputWidth_ || shown.outputHeight_ != outputHeight_ || hashes_.empty())
        return false;
    // Runs of changed tiles per row, merged downwards while they line up.
    std::size_t changed = 0;
    std::vector<TileRect> open;  // rects that reached the row above
    for (int ty = 0; ty < rows_; ++ty) {
        std::vector<TileRect> row;
        for (int tx = 0; tx < columns_;) {
            const auto i = static_cast<std::size_t>(ty * columns_ + tx);
            if (hashes_[i] == shown.hashes_[i]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < columns_ && hashes_[static_cast<std::size_t>(ty * columns_ + end)] !=
                                         shown.hashes_[static_cast<std::size_t>(ty * columns_ + end)])
                ++end;
            changed += static_cast<std::size_t>(end - tx);
            row.push_back({tx, ty, end - tx, 1});
            tx = end;
        }
        std::vector<TileRect> next;
        for (TileRect r : row) {
            const auto above = std::find_if(open.begin(), open.end(), [&](const TileRect& o) {
                return o.x == r.x && o.w == r.w && o.y + o.h == ty;
            });
            if (above != open.end()) {
                r = {above->x, above->y, above->w, above->h + 1};
                open.erase(above);
            }
            next.push_back(r);
        }
        out.insert(out.end(), open.begin(), open.end());
        open = std::move(next);
    }
    out.insert(out.end(), open.begin(), open.end());
    changedShare_ = static_cast<double>(changed) / static_cast<double>(hashes_.size());
    if (out.size() > kMaxRects) {
        // One band per run of changed rows, as wide as what changed in it.
        std::sort(out.begin(), out.end(), [](const TileRect& a, const TileRect& b) { return a.y < b.y; });
        std::vector<TileRect> bands;
        for (const TileRect& r : out) {
            if (!bands.empty() && r.y <= bands.back().y + bands.back().h) {
                TileRect& b = bands.back();
                const int x0 = std::min(b.x, r.x), x1 = std::max(b.x + b.w, r.x + r.w);
                const int y1 = std::max(b.y + b.h, r.y + r.h);
                b = {x0, b.y, x1 - x0, y1 - b.y};
            } else {
                bands.push_back(r);
            }
        }
        out = std::move(bands);
        if (out.size() > kMaxRects) {
            TileRect all = out.front();
            for (const TileRect& r : out) {
                const int x0 = std::min(all.x, r.x), y0 = std::min(all.y, r.y);
                const int x1 = std::max(all.x + all.w, r.x + r.w), y1 = std::max(all.y + all.h, r.y + r.h);
                all = {x0, y0, x1 - x0, y1 - y0};
            }
            out = {all};
        }
    }
    // Tiles to pixels, the last row and column cut to the output.
    for (TileRect& r : out) {
        const int x0 = r.x * kTileSize, y0 = r.y * kTileSize;
        r = {x0, y0, std::min(outputWidth_, (r.x + r.w) * kTileSize) - x0,
             std::min(outputHeight_, (r.y + r.h) * kTileSize) - y0};
    }
    return true;
}

}  // namespace zen
