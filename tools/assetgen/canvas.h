#pragma once
// A small software canvas: premultiplied float RGBA, shapes given by signed
// distance functions so that every edge is anti-aliased analytically and the
// result is identical on every machine (no GPU, no threads, fixed order).
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // straight (not premultiplied), 0..1
};

// What fills a mask: a colour, or a two-stop gradient over a box.
struct Paint {
    enum class Kind { Solid, Vertical, Horizontal, Radial };
    Kind kind = Kind::Solid;
    Rgba from{};
    Rgba to{};
    // Box the gradient spans; set by the caller (usually the shape's bounds).
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    Rgba at(float x, float y) const;
};

// Coverage in 0..1 over a rectangle of the canvas.
struct Mask {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<float> a;
    float at(int px, int py) const;  // canvas coordinates, 0 outside
};

// Signed distance in pixels, negative inside.
using Distance = std::function<float(float x, float y)>;

struct Bounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Bounds grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }

    // Mask of the region where distance - grow < 0, restricted to bounds.
    Mask maskOf(const Distance& d, Bounds bounds, float grow = 0.0f) const;
    void fill(const Mask& m, const Paint& p, float alpha = 1.0f);
    void clear(Rgba c);

    // Straight 8-bit RGBA, rows top to bottom.
    std::vector<std::uint8_t> toRgba8() const;

private:
    int w_, h_;
    std::vector<float> px_;  // premultiplied
};

Mask offset(const Mask& m, int dx, int dy);
Mask blur(const Mask& m, float radius);           // three box passes, grows the box
Mask dilate(const Mask& m, float radius);         // max over a disc, grows the box
Mask intersect(const Mask& m, const Mask& clip);  // product of coverages
Mask unite(const Mask& a, const Mask& b);         // max of coverages

// Distance functions of the primitives the descriptions use.
Distance roundRect(float x, float y, float w, float h, float radius);
Distance ellipse(float cx, float cy, float rx, float ry);
Distance segment(float x1, float y1, float x2, float y2, float width);
// Angles in degrees, counter-clockwise on screen, 0 pointing right.
Distance arc(float cx, float cy, float r, float width, float a0, float a1);
Distance polygon(std::vector<std::array<float, 2>> points);

}  // namespace assetgen
