/*
 * Small value types whose arithmetic gives new values, with Affine as the piece that takes points
 * from one coordinate space to another. Rect stores an origin and a size and works out its edges
 * on demand, so its tests expect a width and height that are not negative. Equality is exact float
 * comparison throughout, with no tolerance for rounding.
 */
#pragma once
// Points, sizes, rectangles and 2-D affine transforms in design points.
// Single precision throughout, as the game's layout arithmetic expects.

#include <cmath>

namespace zen {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

using Point = Vec2;

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }
    // Edges included.
    constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersects(const Rect& o) const {
        // Rectangles that only touch count as intersecting: x from 0 to 10 and x from 10 to 20
        // meet, since 10 < 10 is false.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (this * o): apply o first, then this.
    constexpr Affine operator*(const Affine& o) const {
        // With a translation by (10, 0) as this and a doubling (a = d = 2) as o, tx is 10 and the
        // point (3, 0) goes to 2 * 3 + 10 = 16.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float determinant() const { return a * d - b * c; }
    constexpr Affine inverse() const {
        const float det = determinant();
        // A transform that flattens the plane has no inverse. The identity returned here looks
        // like a real answer, so a caller that must tell the two apart checks determinant() first.
        if (det == 0.0f) return identity();
        const float inv = 1.0f / det;
        // The translation is undone in the inverted axes: for a = d = 2 and tx = 10, det is 4 and
        // the new tx is -20 / 4 = -5, which takes 16 back to 0.5 * 16 - 5 = 3.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    constexpr bool operator==(const Affine&) const = default;
};

}  // namespace zen
