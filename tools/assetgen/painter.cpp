/*
 * Turns described drawing operations into coverage masks and fills them onto a canvas. paintFrame
 * hands a frame's operations to paintOp in order, so later ones land on top of earlier ones. For
 * each, shapeOf supplies the geometry, and paintOp rasterises it, grows it for a stroke, clips it
 * and lays down shadow, glow, stroke and fill. The canvas and the font library are what carries
 * over from one operation to the next.
 */
#include "tools/assetgen/painter.h"

#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "engine/base/utf8.h"

namespace assetgen {
namespace {

// Reads an operation's arguments by position and its attributes by key. A missing argument throws,
// while a missing attribute gives the fallback. It holds only a reference, so the Op must outlive
// it.
struct Reader {
    const Op& op;
    float num(std::size_t i) const {
        if (i >= op.args.size())
            throw std::runtime_error(op.where + ": " + op.kind + " needs more arguments");
        return evalNumber(op.args[i]);
    }
    float attr(const std::string& key, float fallback) const {
        const auto it = op.attrs.find(key);
        return it == op.attrs.end() ? fallback : evalNumber(it->second);
    }
    std::string text(const std::string& key, const std::string& fallback) const {
        const auto it = op.attrs.find(key);
        return it == op.attrs.end() ? fallback : it->second;
    }
};

}  // namespace

Paint parsePaint(const std::string& spec, const Palette& palette, const Bounds& box) {
    Paint p;
    // Exactly three parts, as in v:COLOUR:COLOUR, make a gradient; any other count goes whole to
    // parseColour.
    const std::vector<std::string> parts = split(spec, ':');
    if (parts.size() == 3) {
        p.kind = parts[0] == "v"   ? Paint::Kind::Vertical
                 : parts[0] == "h" ? Paint::Kind::Horizontal
                 : parts[0] == "r" ? Paint::Kind::Radial
                                   : throw std::runtime_error("unknown gradient " + spec);
        p.from = parseColour(parts[1], palette);
        p.to = parseColour(parts[2], palette);
    } else {
        p.from = parseColour(spec, palette);
    }
    // The box is stored for plain colours as well, so the corners are set whatever the kind.
    p.x0 = box.x0;
    p.y0 = box.y0;
    p.x1 = box.x1;
    p.y1 = box.y1;
    return p;
}

namespace {

// Turns position and size into edges: x 10 with w 5 gives x0 10 and x1 15.
Bounds boundsOf(const Mask& m) {
    return {static_cast<float>(m.x), static_cast<float>(m.y), static_cast<float>(m.x + m.w),
            static_cast<float>(m.y + m.h)};
}

// A shape given either by a distance (exact outline growth) or by a mask.
struct Shape {
    // Left empty for text, and paintOp tests this to choose between distance and mask.
    Distance distance;
    // The extent before any stroke; gradients for both fill and stroke span it.
    Bounds bounds;
    Mask mask;  // used when distance is empty
};

// Picks the geometry by the operation's kind. Each branch has to set bounds as well as a distance
// or a mask, because rasterising and gradients both use them. Arguments beyond those a kind reads
// are ignored, except for poly, where each one is a point.
Shape shapeOf(const Op& op, FontLibrary& fonts) {
    const Reader r{op};
    const std::string& k = op.kind;
    Shape s;
    if (k == "rect") {
        const float x = r.num(0), y = r.num(1), w = r.num(2), h = r.num(3);
        s.distance = roundRect(x, y, w, h, r.attr("radius", 0.0f));
        s.bounds = {x, y, x + w, y + h};
    } else if (k == "circle" || k == "ellipse") {
        // A circle reads three arguments and uses its radius twice; only an ellipse needs the
        // fourth.
        const float cx = r.num(0), cy = r.num(1), rx = r.num(2), ry = k == "circle" ? rx : r.num(3);
        s.distance = ellipse(cx, cy, rx, ry);
        s.bounds = {cx - rx, cy - ry, cx + rx, cy + ry};
    } else if (k == "line") {
        const float x1 = r.num(0), y1 = r.num(1), x2 = r.num(2), y2 = r.num(3), w = r.num(4);
        s.distance = segment(x1, y1, x2, y2, w);
        // The end points alone would give a flat line an empty box, so the box grows by w to hold
        // its thickness.
        s.bounds = Bounds{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}.grown(w);
    } else if (k == "arc" || k == "ring") {
        const float cx = r.num(0), cy = r.num(1), rad = r.num(2), w = r.num(3);
        // A ring is an arc from 0 to 360 degrees, so it reads four arguments where an arc reads
        // six.
        const float a0 = k == "arc" ? r.num(4) : 0.0f, a1 = k == "arc" ? r.num(5) : 360.0f;
        s.distance = arc(cx, cy, rad, w, a0, a1);
        s.bounds = Bounds{cx - rad, cy - rad, cx + rad, cy + rad}.grown(w);
    } else if (k == "poly" || k == "star") {
        std::vector<std::array<float, 2>> pts;
        if (k == "poly") {
            for (const std::string& a : op.args) {
                const auto xy = split(a, ',');
                if (xy.size() != 2) throw std::runtime_error(op.where + ": poly points are X,Y");
                pts.push_back({evalNumber(xy[0]), evalNumber(xy[1])});
            }
        } else {
            const float cx = r.num(0), cy = r.num(1), r1 = r.num(2), r2 = r.num(3);
            const int n = static_cast<int>(r.num(4));
            const float rot = r.attr("rotate", 0.0f) * std::numbers::pi_v<float> / 180.0f;
            // Corners alternate between r1 and r2, starting at r1 straight up, since y grows
            // downwards. With n = 5 there are ten corners 36 degrees apart: -90 at r1, -54 at r2,
            // -18 at r1 and so on, each turned by rotate.
            for (int i = 0; i < 2 * n; ++i) {
                const float a = rot - std::numbers::pi_v<float> / 2.0f +
                                static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(n);
                const float rad = i % 2 == 0 ? r1 : r2;
                pts.push_back({cx + rad * std::cos(a), cy + rad * std::sin(a)});
            }
        }
        // Starts inside out, so that the first point sets all four sides.
        Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& p : pts)
            b = {std::min(b.x0, p[0]), std::min(b.y0, p[1]), std::max(b.x1, p[0]), std::max(b.y1, p[1])};
        s.bounds = b;
        // Moving pts away is fine only because the bounds have been taken by now.
        s.distance = polygon(std::move(pts));
    } else if (k == "stripes" || k == "dots") {
        const float x = r.num(0), y = r.num(1), w = r.num(2), h = r.num(3), spacing = r.num(4),
                    size = r.num(5);
        // The box limits the pattern, so its radius rounds the corners of the whole area and not
        // of single stripes or dots.
        const Distance clip = roundRect(x, y, w, h, r.attr("radius", 0.0f));
        Distance pattern;
        if (k == "stripes") {
            const float a = r.num(6) * std::numbers::pi_v<float> / 180.0f;
            const float ca = std::cos(a), sa = std::sin(a);
            pattern = [=](float px, float py) {
                // Position across the stripes, wrapped into 0 to spacing. The second fmod is for
                // negative positions: with spacing 10, -3 becomes -3 + 10 = 7.
                const float u = std::fmod(std::fmod(px * ca + py * sa, spacing) + spacing, spacing);
                // Distance to the nearest stripe centre less half the width. With spacing 10 and
                // size 4, u = 9 is 1 from a centre and gives 1 - 2 = -1, inside.
                return std::min(u, spacing - u) - size * 0.5f;
            };
        } else {
            pattern = [=](float px, float py) {
                // Offsets from the centre of the current cell, so the first dot sits half a
                // spacing in from the box's corner. Here size is a radius, whereas for stripes it
                // is the full width.
                const float u = std::fmod(px - x, spacing) - spacing * 0.5f,
                            v = std::fmod(py - y, spacing) - spacing * 0.5f;
                return std::hypot(u, v) - size;
            };
        }
        // The larger of two distances is negative only where both are, which intersects box and
        // pattern.
        s.distance = [=](float px, float py) { return std::max(clip(px, py), pattern(px, py)); };
        s.bounds = {x, y, x + w, y + h};
    } else if (k == "text") {
        // This comes before args[0] is touched, as that access has no check of its own.
        if (op.args.size() < 3) throw std::runtime_error(op.where + ": text \"STRING\" X Y");
        if (!zen::isValidUtf8(op.args[0])) throw std::runtime_error(op.where + ": text is not valid UTF-8");
        TextStyle style;
        style.size = static_cast<int>(r.attr("size", 24.0f));
        style.tracking = static_cast<int>(r.attr("tracking", 0.0f));
        style.lineSpacing = r.attr("spacing", 1.15f);
        const std::string align = r.text("align", "center");
        // Any word other than left or right centres the text.
        style.align = align == "left" ? Align::Left : align == "right" ? Align::Right : Align::Center;
        s.mask = renderText(fonts.get(r.text("font", "bold")), op.args[0], style, r.num(1), r.num(2));
        s.bounds = boundsOf(s.mask);
    } else {
        throw std::runtime_error(op.where + ": unknown operation " + k);
    }
    return s;
}

}  // namespace

// Builds every mask first and fills afterwards, from back to front: shadow, glow, stroke, fill.
// The alpha attribute is applied to each of these layers separately, so a translucent fill lets
// the stroke beneath it show through.
void paintOp(Canvas& canvas, const Op& op, const Palette& palette, FontLibrary& fonts) {
    const Reader r{op};
    const Shape shape = shapeOf(op, fonts);
    const float alpha = r.attr("alpha", 1.0f);
    float strokeWidth = 0.0f;
    std::string strokeColour;
    if (const auto it = op.attrs.find("stroke"); it != op.attrs.end()) {
        const auto parts = split(it->second, ':');
        if (parts.size() != 2) throw std::runtime_error(op.where + ": stroke=COLOUR:WIDTH");
        strokeColour = parts[0];
        strokeWidth = evalNumber(parts[1]);
    }
    // Distances are rasterised again at the grown size, which keeps the outline exact; text has
    // only its mask and must be dilated.
    const auto maskGrownBy = [&](float grow) {
        if (shape.distance) return canvas.maskOf(shape.distance, shape.bounds, grow);
        return grow > 0.0f ? dilate(shape.mask, grow) : shape.mask;
    };
    Mask fillMask = maskGrownBy(0.0f);
    // The silhouette includes the stroke, and shadow and glow are made from it, so they follow the
    // outer edge.
    Mask silhouette = strokeWidth > 0.0f ? maskGrownBy(strokeWidth) : fillMask;
    if (const auto it = op.attrs.find("clip"); it != op.attrs.end()) {
        const auto c = split(it->second, ':');
        if (c.size() != 5) throw std::runtime_error(op.where + ": clip=X:Y:W:H:RADIUS");
        const float cx = evalNumber(c[0]), cy = evalNumber(c[1]), cw = evalNumber(c[2]),
                    ch = evalNumber(c[3]);
        // Clipping happens before the effects, so a shadow or glow takes the clipped outline but
        // may itself reach past the clip.
        const Mask clip =
            canvas.maskOf(roundRect(cx, cy, cw, ch, evalNumber(c[4])), {cx, cy, cx + cw, cy + ch});
        fillMask = intersect(fillMask, clip);
        silhouette = intersect(silhouette, clip);
    }
    // The fixed order puts a glow over a shadow, whichever way the attributes were written.
    for (const char* key : {"shadow", "glow"}) {
        const auto it = op.attrs.find(key);
        if (it == op.attrs.end()) continue;
        const auto parts = split(it->second, ':');
        const bool isShadow = std::string(key) == "shadow";
        if (parts.size() != (isShadow ? 4u : 2u))
            throw std::runtime_error(op.where +
                                     (isShadow ? ": shadow=COLOUR:DX:DY:BLUR" : ": glow=COLOUR:RADIUS"));
        // Shadow offsets are whole pixels; a glow stays centred.
        const int dx = isShadow ? std::stoi(parts[1]) : 0, dy = isShadow ? std::stoi(parts[2]) : 0;
        const float radius = std::stof(parts[isShadow ? 3 : 1]);
        Mask m = offset(silhouette, dx, dy);
        // Half the radius is added before blurring, so the glow stays strong at the edge:
        // glow=COLOUR:8 widens by 4, then blurs by 8.
        if (!isShadow) m = dilate(m, radius * 0.5f);
        if (radius > 0.0f) m = blur(m, radius);
        Paint p;
        p.from = parseColour(parts[0], palette);
        canvas.fill(m, p, alpha);
    }
    // This covers the whole silhouette, not just a band. The fill painted next leaves the outer
    // strokeWidth visible; without a fill attribute the shape stays entirely in the stroke colour.
    if (strokeWidth > 0.0f) canvas.fill(silhouette, parsePaint(strokeColour, palette, shape.bounds), alpha);
    if (const auto it = op.attrs.find("fill"); it != op.attrs.end())
        canvas.fill(fillMask, parsePaint(it->second, palette, shape.bounds), alpha);
}

Canvas paintFrame(const FrameDesc& frame, const Palette& palette, FontLibrary& fonts) {
    Canvas canvas(frame.width, frame.height);
    for (const Op& op : frame.ops) paintOp(canvas, op, palette, fonts);
    return canvas;
}

}  // namespace assetgen
