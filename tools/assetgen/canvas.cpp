/*
 * Rasterises shapes in software with smooth edges. A shape is a function giving the signed
 * distance to its edge, negative inside. Canvas::maskOf samples it into a Mask, a box of coverage
 * values from 0 to 1 placed in canvas coordinates. Masks can be shifted, blurred, grown or
 * combined before Canvas::fill lays a Paint through them. The canvas keeps premultiplied
 * floating-point colour until toRgba8 converts it to straight bytes.
 */
#include "tools/assetgen/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// The coordinates are relative to the buffer's own box and must not be negative. The casts come
// before the product so that it cannot overflow an int.
std::size_t index(int x, int y, int w) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
}

// Negative sizes become zero, so a shape wholly off the canvas gives an empty mask and not a huge
// allocation.
Mask emptyLike(int x, int y, int w, int h) {
    Mask m;
    m.x = x;
    m.y = y;
    m.w = std::max(w, 0);
    m.h = std::max(h, 0);
    m.a.assign(static_cast<std::size_t>(m.w) * static_cast<std::size_t>(m.h), 0.0f);
    return m;
}

}  // namespace

// Gives the colour at a canvas position. A vertical gradient from 6 to 28 is half mixed at y = 17.
// The lower limit on the divisor keeps an empty range from dividing by zero.
Rgba Paint::at(float x, float y) const {
    if (kind == Kind::Solid) return from;
    float t = 0;
    switch (kind) {
        case Kind::Vertical:
            t = (y - y0) / std::max(y1 - y0, 1e-3f);
            break;
        case Kind::Horizontal:
            t = (x - x0) / std::max(x1 - x0, 1e-3f);
            break;
        case Kind::Radial: {
            const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
            // The radius is half the longer side, so the corners of the box lie beyond 1 and are
            // clamped to the end colour.
            const float r = std::max(std::max(x1 - x0, y1 - y0) * 0.5f, 1e-3f);
            t = std::hypot(x - cx, y - cy) / r;
            break;
        }
        // Already answered by the early return; the case only completes the switch.
        case Kind::Solid:
            break;
    }
    t = clamp01(t);
    return {lerp(from.r, to.r, t), lerp(from.g, to.g, t), lerp(from.b, to.b, t), lerp(from.a, to.a, t)};
}

// Takes canvas coordinates, unlike index(), and treats what lies outside the box as uncovered.
// intersect and unite rely on that.
float Mask::at(int px, int py) const {
    if (px < x || py < y || px >= x + w || py >= y + h) return 0.0f;
    return a[index(px - x, py - y, w)];
}

Canvas::Canvas(int width, int height)
    : w_(width),
      h_(height),
      px_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f) {}

// Colours are stored multiplied by alpha, which is the form fill blends in.
void Canvas::clear(Rgba c) {
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

// Subtracting grow moves the edge outwards by that many pixels; a negative value moves it inwards.
// The mask is cut to the canvas, so shifting it later cannot bring in parts that were outside.
Mask Canvas::maskOf(const Distance& d, Bounds b, float grow) const {
    // Two extra pixels leave room for the soft edge beyond the grown shape.
    b = b.grown(grow + 2.0f);
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x0)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y0)));
    const int x1 = std::min(w_, static_cast<int>(std::ceil(b.x1)));
    const int y1 = std::min(h_, static_cast<int>(std::ceil(b.y1)));
    Mask m = emptyLike(x0, y0, x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Pixel centres; a one-pixel ramp across the edge is the anti-aliasing.
            const float dist = d(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - grow;
            // A centre exactly on the edge gets 0.5, half a pixel inside gets 1, and half a pixel
            // outside gets 0.
            m.a[index(x - x0, y - y0, m.w)] = clamp01(0.5f - dist);
        }
    }
    return m;
}

// Source-over blending, limited to the overlap of mask and canvas, so masks may hang over the
// border. White at coverage 0.5 over opaque black leaves 0.5 in each colour and alpha 1.
void Canvas::fill(const Mask& m, const Paint& p, float alpha) {
    for (int y = std::max(m.y, 0); y < std::min(m.y + m.h, h_); ++y) {
        for (int x = std::max(m.x, 0); x < std::min(m.x + m.w, w_); ++x) {
            const float cov = m.a[index(x - m.x, y - m.y, m.w)] * alpha;
            if (cov <= 0.0f) continue;
            const Rgba c = p.at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float sa = c.a * cov;
            float* d = &px_[index(x, y, w_) * 4];
            d[0] = c.r * sa + d[0] * (1.0f - sa);
            d[1] = c.g * sa + d[1] * (1.0f - sa);
            d[2] = c.b * sa + d[2] * (1.0f - sa);
            d[3] = sa + d[3] * (1.0f - sa);
        }
    }
}

// Divides the alpha back out before rounding: 0.25 stored with alpha 0.5 is a colour of 0.5,
// written as 128. Fully transparent pixels become zeros, which also avoids a division by zero.
std::vector<std::uint8_t> Canvas::toRgba8() const {
    std::vector<std::uint8_t> out(px_.size());
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        const float a = px_[i + 3];
        const auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
        if (a <= 0.0f) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        out[i] = q(px_[i] / a);
        out[i + 1] = q(px_[i + 1] / a);
        out[i + 2] = q(px_[i + 2] / a);
        out[i + 3] = q(a);
    }
    return out;
}

// Moves only the box; the coverage values stay as they are and nothing is clipped.
Mask offset(const Mask& m, int dx, int dy) {
    Mask o = m;
    o.x += dx;
    o.y += dy;
    return o;
}

// Three box blurs in a row come close to a Gaussian. A radius of 8 gives r = 4, a window of 9
// pixels and a margin of 12. Each pass spreads coverage by r, so the margin of 3r holds all of it.
Mask blur(const Mask& m, float radius) {
    const int r = std::max(1, static_cast<int>(std::lround(radius / 2.0f)));
    const int pad = 3 * r;
    Mask cur = emptyLike(m.x - pad, m.y - pad, m.w + 2 * pad, m.h + 2 * pad);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) cur.a[index(x + pad, y + pad, cur.w)] = m.a[index(x, y, m.w)];
    // The horizontal step reads cur and writes tmp, and the vertical one goes back from tmp to
    // cur, so each pass starts from the previous result.
    std::vector<float> tmp(cur.a.size());
    const float norm = 1.0f / static_cast<float>(2 * r + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < cur.h; ++y) {  // horizontal
            float sum = 0;
            // Fills the window around x = 0; positions outside the box count as zero.
            for (int x = -r; x <= r; ++x) sum += (x >= 0 && x < cur.w) ? cur.a[index(x, y, cur.w)] : 0.0f;
            for (int x = 0; x < cur.w; ++x) {
                tmp[index(x, y, cur.w)] = sum * norm;
                // The sum slides along instead of being added up anew, so the cost does not depend
                // on r. With r = 4, moving on from x = 0 adds column 5, and column -4 is skipped
                // as it was never counted.
                const int add = x + r + 1, sub = x - r;
                if (add < cur.w) sum += cur.a[index(add, y, cur.w)];
                if (sub >= 0) sum -= cur.a[index(sub, y, cur.w)];
            }
        }
        for (int x = 0; x < cur.w; ++x) {  // vertical
            float sum = 0;
            for (int y = -r; y <= r; ++y) sum += (y >= 0 && y < cur.h) ? tmp[index(x, y, cur.w)] : 0.0f;
            for (int y = 0; y < cur.h; ++y) {
                cur.a[index(x, y, cur.w)] = sum * norm;
                const int add = y + r + 1, sub = y - r;
                if (add < cur.h) sum += tmp[index(x, add, cur.w)];
                if (sub >= 0) sum -= tmp[index(x, sub, cur.w)];
            }
        }
    }
    return cur;
}

// Grows the covered area by radius on all sides. The box gets ceil(radius) + 1 more pixels per
// side: 3 for a radius of 2.
Mask dilate(const Mask& m, float radius) {
    const int r = static_cast<int>(std::ceil(radius));
    Mask o = emptyLike(m.x - r - 1, m.y - r - 1, m.w + 2 * r + 2, m.h + 2 * r + 2);
    // Each source pixel spreads over a disc whose rim is anti-aliased, so a
    // thin outline stays smooth.
    std::vector<std::array<int, 2>> offsets;
    // Runs parallel to offsets. Both are worked out once, as the disc is the same for each source
    // pixel.
    std::vector<float> weights;
    for (int dy = -r - 1; dy <= r + 1; ++dy)
        for (int dx = -r - 1; dx <= r + 1; ++dx) {
            // For a radius of 2 the weight is 1 up to a distance of 1.5, 0.5 at exactly 2, and 0
            // from 2.5 on.
            const float wgt =
                clamp01(radius + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)));
            if (wgt > 0.0f) {
                offsets.push_back({dx, dy});
                weights.push_back(wgt);
            }
        }
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            const float v = m.a[index(x, y, m.w)];
            if (v <= 0.0f) continue;
            for (std::size_t k = 0; k < offsets.size(); ++k) {
                float& t = o.a[index(x + offsets[k][0] + r + 1, y + offsets[k][1] + r + 1, o.w)];
                // Takes the maximum and not the sum, or overlapping discs would push coverage
                // above 1 and lose the soft rim.
                t = std::max(t, v * weights[k]);
            }
        }
    return o;
}

// The result keeps the box of m. Adding m.x and m.y converts to canvas coordinates, because the
// clip has its own origin.
Mask intersect(const Mask& m, const Mask& clip) {
    Mask o = m;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) o.a[index(x, y, m.w)] *= clip.at(x + m.x, y + m.y);
    return o;
}

// The box spans both masks. Taking the maximum keeps overlapping parts from counting twice.
Mask unite(const Mask& a, const Mask& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    Mask o = emptyLike(x0, y0, x1 - x0, y1 - y0);
    for (int y = 0; y < o.h; ++y)
        for (int x = 0; x < o.w; ++x)
            o.a[index(x, y, o.w)] = std::max(a.at(x + x0, y + y0), b.at(x + x0, y + y0));
    return o;
}

// The corner radius is limited to half the shorter side; a square of 140 with radius 70 is
// therefore a circle. The returned function holds copies of its values and can outlive this call.
Distance roundRect(float x, float y, float w, float h, float radius) {
    const float hw = w * 0.5f, hh = h * 0.5f;
    const float r = std::min({radius, hw, hh});
    const float cx = x + hw, cy = y + hh;
    return [=](float px, float py) {
        // Symmetry folds the point into one quadrant, measured from the centre of the corner arc.
        // For a box of 20 x 20 with radius 4, the middle gives -6 on both axes and a distance of
        // -10.
        const float qx = std::abs(px - cx) - hw + r, qy = std::abs(py - cy) - hh + r;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

// Nearly equal radii take the exact circle formula. Otherwise neither radius may be zero, as both
// are divisors.
Distance ellipse(float cx, float cy, float rx, float ry) {
    if (std::abs(rx - ry) < 1e-3f)
        return [=](float px, float py) { return std::hypot(px - cx, py - cy) - rx; };
    return [=](float px, float py) {
        // A first-order estimate, exact on the rim, which is all anti-aliasing needs.
        const float k0 = std::hypot((px - cx) / rx, (py - cy) / ry);
        const float k1 = std::hypot((px - cx) / (rx * rx), (py - cy) / (ry * ry));
        // Close to the centre the divisor vanishes, so the shorter radius stands in as the depth.
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1.0f) / k1;
    };
}

// The point is projected on the segment and held between its ends, which gives round caps. A
// segment of zero length becomes a dot, and width 16 reaches 8 pixels to either side.
Distance segment(float x1, float y1, float x2, float y2, float width) {
    return [=](float px, float py) {
        const float bx = x2 - x1, by = y2 - y1;
        const float len2 = bx * bx + by * by;
        const float t = len2 > 0.0f ? std::clamp(((px - x1) * bx + (py - y1) * by) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - x1 - bx * t, py - y1 - by * t) - width * 0.5f;
    };
}

// Angles are in degrees and run counter-clockwise on screen: y grows downwards, hence the
// subtracted sines. An a1 below a0 gives a span of zero.
Distance arc(float cx, float cy, float r, float width, float a0, float a1) {
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    const float span = std::clamp(a1 - a0, 0.0f, 360.0f);
    const float ex0 = cx + r * std::cos(a0 * kDeg), ey0 = cy - r * std::sin(a0 * kDeg);
    const float ex1 = cx + r * std::cos((a0 + span) * kDeg), ey1 = cy - r * std::sin((a0 + span) * kDeg);
    return [=](float px, float py) {
        float ang = std::atan2(-(py - cy), px - cx) / kDeg - a0;
        // fmod keeps the sign of its input, so 360 is added and the remainder taken again: -90
        // becomes 270.
        ang = std::fmod(std::fmod(ang, 360.0f) + 360.0f, 360.0f);
        float d;
        if (span >= 360.0f || ang <= span) {
            d = std::abs(std::hypot(px - cx, py - cy) - r);
        } else {
            // Outside the span the nearer end point counts, which rounds off both ends of the arc.
            d = std::min(std::hypot(px - ex0, py - ey0), std::hypot(px - ex1, py - ey1));
        }
        return d - width * 0.5f;
    };
}

// The points move into the returned function. With fewer than three the distance is huge, so the
// mask stays empty.
Distance polygon(std::vector<std::array<float, 2>> pts) {
    return [pts = std::move(pts)](float px, float py) {
        if (pts.size() < 3) return 1e9f;
        float best = 1e30f;
        bool inside = false;
        // j trails i by one, and starting it at the last point adds the edge that closes the
        // outline.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const float ex = pts[j][0] - pts[i][0], ey = pts[j][1] - pts[i][1];
            const float wx = px - pts[i][0], wy = py - pts[i][1];
            const float len2 = ex * ex + ey * ey;
            const float t = len2 > 0.0f ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
            // Each edge crossed by a ray to the right flips the flag. The first condition also
            // rules out horizontal edges, for which the division would be by zero.
            if ((pts[i][1] > py) != (pts[j][1] > py) &&
                px < (pts[j][0] - pts[i][0]) * (py - pts[i][1]) / (pts[j][1] - pts[i][1]) + pts[i][0])
                inside = !inside;
        }
        return inside ? -best : best;
    };
}

}  // namespace assetgen
