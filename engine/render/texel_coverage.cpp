#include "engine/render/texel_coverage.h"

#include <algorithm>
#include <cmath>

namespace zen {

namespace {

// A linear filter's weights are a few bits wide on any GPU (8 on the
// software rasterisers): a texel weighed below this fraction of a texel
// cannot change an 8-bit result. It also absorbs the interpolator's own
// rounding error, far smaller than this for textures of up to 4096 texels.
constexpr double kNegligible = 1.0 / 1024.0;
// Rasterisers snap corners to 1/256 of a pixel; a corner may move that far.
constexpr double kSnap = 1.0 / 256.0;

// The bounds are tested on the double, before the cast, so a coordinate beyond the range of int is
// clamped and does not overflow.
int clampTo(double v, int size) {
    if (v < 0) return 0;
    if (v > size - 1) return size - 1;
    return static_cast<int>(v);
}

}  // namespace

bool texelFootprint(const float (&xy)[6], const Vec2 (&uv)[3], int width, int height, bool linear,
                    TexelFootprint& out) {
    out = TexelFootprint{};
    const double x0 = double(xy[0]), y0 = double(xy[1]);
    const double ex1 = double(xy[2]) - x0, ey1 = double(xy[3]) - y0, ex2 = double(xy[4]) - x0,
                 ey2 = double(xy[5]) - y0;
    // Twice the signed area. Both windings work, since the gradients below divide by it with its
    // sign.
    const double det = ex1 * ey2 - ex2 * ey1;
    const double minX = std::min({x0, x0 + ex1, x0 + ex2}), maxX = std::max({x0, x0 + ex1, x0 + ex2});
    const double minY = std::min({y0, y0 + ey1, y0 + ey2}), maxY = std::max({y0, y0 + ey1, y0 + ey2});
    // Pixel centres that may be inside, corners snapped either way.
    const double cx0 = std::ceil(minX - kSnap - 0.5) + 0.5, cx1 = std::floor(maxX + kSnap - 0.5) + 0.5;
    // With minY = 10 and maxY = 20 the centres run from 10.5 to 19.5. A corner at 10.502 still
    // includes 10.5, because snapping may move it up past that centre.
    const double cy0 = std::ceil(minY - kSnap - 0.5) + 0.5, cy1 = std::floor(maxY + kSnap - 0.5) + 0.5;
    if (det == 0 || cx1 < cx0 || cy1 < cy0) {
        // Flat, or no pixel centre within reach: no pixel is shaded.
        out.empty = true;
        return true;
    }
    const double s0 = double(uv[0].x) * width, t0 = double(uv[0].y) * height;
    const double ds1 = double(uv[1].x) * width - s0, ds2 = double(uv[2].x) * width - s0;
    const double dt1 = double(uv[1].y) * height - t0, dt2 = double(uv[2].y) * height - t0;
    // Cramer's rule on the two edges: s = s0 + dsdx·(x − x0) + dsdy·(y − y0), and likewise for t.
    const double dsdx = (ds1 * ey2 - ds2 * ey1) / det, dsdy = (ds2 * ex1 - ds1 * ex2) / det;
    const double dtdx = (dt1 * ey2 - dt2 * ey1) / det, dtdy = (dt2 * ex1 - dt1 * ex2) / det;
    // The cross gradients times the box size plus one pixel bound how far u drifts with y, and v
    // with x, over the triangle. On false, out holds its defaults and describes no footprint.
    if (std::abs(dsdy) * (maxY - minY + 1) > kNegligible || std::abs(dtdx) * (maxX - minX + 1) > kNegligible)
        return false;
    const double sa = s0 + dsdx * (cx0 - x0), sb = s0 + dsdx * (cx1 - x0);
    const double ta = t0 + dtdy * (cy0 - y0), tb = t0 + dtdy * (cy1 - y0);
    // A mirrored sprite has a negative gradient, so the two ends are put in order before rounding.
    const double sMin = std::min(sa, sb), sMax = std::max(sa, sb);
    const double tMin = std::min(ta, tb), tMax = std::max(ta, tb);
    if (linear) {
        // A linear filter at s mixes texel floor(s − 0.5) with the next one. For s from 10.5 to
        // 19.5 the margin keeps this at 10 to 19; for 10.75 to 19.75 it is 10 to 20.
        out.x0 = clampTo(std::floor(sMin - 0.5 + kNegligible), width);
        out.x1 = clampTo(std::ceil(sMax - 0.5 - kNegligible), width);
        out.y0 = clampTo(std::floor(tMin - 0.5 + kNegligible), height);
        out.y1 = clampTo(std::ceil(tMax - 0.5 - kNegligible), height);
    } else {
        // Here the margin widens the range, because a coordinate on a texel border may fall to
        // either side: s = 12 counts both texel 11 and texel 12.
        out.x0 = clampTo(std::floor(sMin - kNegligible), width);
        out.x1 = clampTo(std::floor(sMax + kNegligible), width);
        out.y0 = clampTo(std::floor(tMin - kNegligible), height);
        out.y1 = clampTo(std::floor(tMax + kNegligible), height);
    }
    auto onCentre = [](double v) { return std::abs(v - std::floor(v) - 0.5) < kNegligible; };
    // The error in the scale adds up across the triangle, hence the factor of its size. A gradient
    // of −1 passes too, and with steps of one texel, testing one centre per axis covers the rest.
    out.oneToOne = std::abs(std::abs(dsdx) - 1) * (maxX - minX + 1) < kNegligible &&
                   std::abs(std::abs(dtdy) - 1) * (maxY - minY + 1) < kNegligible && onCentre(sMin) &&
                   onCentre(tMin);
    return true;
}

TexelOpacity::TexelOpacity(int width, int height, const std::uint8_t* rgba) : width_(width), height_(height) {
    if (width <= 0 || height <= 0 || !rgba) return;
    startRows();
    addRows(rgba, height);
    finishRows();
}

// Until finishRows runs, kind_ is still Nowhere and opaque() answers false.
TexelOpacity TexelOpacity::beginRows(int width, int height) {
    TexelOpacity made;
    made.width_ = width;
    made.height_ = height;
    if (width > 0 && height > 0) made.startRows();
    return made;
}

// Each row starts on a fresh word, so a width of 100 takes two words. The two accumulators start
// at the neutral values of OR and AND.
void TexelOpacity::startRows() {
    wordsPerRow_ = (width_ + 63) / 64;
    bits_.assign(static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(height_), 0);
    rowsAdded_ = 0;
    anyOpaque_ = 0;
    allOpaque_ = ~std::uint64_t{0};
}

void TexelOpacity::addRows(const std::uint8_t* rgba, int rows) {
    // Rows past the bottom of the image are dropped, which keeps the writes inside bits_.
    rows = std::min(rows, height_ - rowsAdded_);
    if (!rgba || rows <= 0 || bits_.empty()) return;
    // One pass that writes whole words: the sprite sheet's 4 M texels are read
    // on the thread that uploads them.
    const std::uint8_t* alpha = rgba + 3;
    std::uint64_t* out =
        bits_.data() + static_cast<std::size_t>(rowsAdded_) * static_cast<std::size_t>(wordsPerRow_);
    for (int y = 0; y < rows; ++y) {
        for (int x0 = 0; x0 < width_; x0 += 64) {
            const int n = std::min(64, width_ - x0);
            std::uint64_t word = 0;
            for (int i = 0; i < n; ++i) word |= std::uint64_t{alpha[4 * i] == 255} << i;
            alpha += 4 * n;
            *out++ = word;
            anyOpaque_ |= word;
            // The unused high bits of a row's last word count as opaque here, or they would spoil
            // the AND: at width 100 that word holds 36 texels and bits 36 to 63 are filled in. A
            // full word is handled apart because a shift by 64 is undefined.
            allOpaque_ &= n == 64 ? word : word | (~std::uint64_t{0} << n);
        }
    }
    rowsAdded_ += rows;
}

void TexelOpacity::finishRows() {
    if (bits_.empty()) return;
    // allOpaque_ has seen just the rows that arrived; the missing ones count as transparent, so
    // Everywhere is ruled out.
    if (rowsAdded_ < height_) allOpaque_ = 0;
    kind_ = !anyOpaque_ ? Kind::Nowhere : allOpaque_ == ~std::uint64_t{0} ? Kind::Everywhere : Kind::Mixed;
    if (kind_ != Kind::Mixed) {
        bits_.clear();
        bits_.shrink_to_fit();
    }
}

// Rebuilds the bits that finishRows dropped. Filling whole words also sets the padding bits, which
// opaque() masks away.
void TexelOpacity::toBits() {
    const bool all = kind_ == Kind::Everywhere;
    wordsPerRow_ = (width_ + 63) / 64;
    bits_.assign(static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(height_),
                 all ? ~std::uint64_t{0} : 0);
    kind_ = Kind::Mixed;
}

void TexelOpacity::set(int x, int y, bool opaque) {
    const std::size_t word = static_cast<std::size_t>(y) * static_cast<std::size_t>(wordsPerRow_) +
                             static_cast<std::size_t>(x / 64);
    const std::uint64_t bit = std::uint64_t{1} << (x % 64);
    bits_[word] = opaque ? bits_[word] | bit : bits_[word] & ~bit;
}

void TexelOpacity::update(int x, int y, int w, int h, const std::uint8_t* rgba) {
    if (!rgba || w <= 0 || h <= 0 || width_ <= 0) return;
    asked_ = {};  // the answers may have changed
    if (kind_ != Kind::Mixed) toBits();
    for (int row = 0; row < h; ++row) {
        if (y + row < 0 || y + row >= height_) continue;
        const std::uint8_t* p = rgba + static_cast<std::size_t>(row) * static_cast<std::size_t>(w) * 4;
        for (int col = 0; col < w; ++col)
            if (x + col >= 0 && x + col < width_) set(x + col, y + row, p[4 * col + 3] == 255);
    }
}

bool TexelOpacity::opaque(int x0, int y0, int x1, int y1) const {
    if (kind_ != Kind::Mixed) return kind_ == Kind::Everywhere;
    if (x0 < 0 || y0 < 0 || x1 >= width_ || y1 >= height_ || x1 < x0 || y1 < y0) return false;
    for (const Asked& a : asked_)
        if (a.x0 == x0 && a.y0 == y0 && a.x1 == x1 && a.y1 == y1) return a.opaque;
    const bool answer = scan(x0, y0, x1, y1);
    asked_[nextAsked_] = {x0, y0, x1, y1, answer};
    nextAsked_ = (nextAsked_ + 1) % asked_.size();
    return answer;
}

bool TexelOpacity::scan(int x0, int y0, int x1, int y1) const {
    const int w0 = x0 / 64, w1 = x1 / 64;
    const std::uint64_t first = ~std::uint64_t{0} << (x0 % 64);
    const std::uint64_t last = ~std::uint64_t{0} >> (63 - x1 % 64);
    for (int y = y0; y <= y1; ++y) {
        const std::uint64_t* row =
            bits_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(wordsPerRow_);
        for (int w = w0; w <= w1; ++w) {
            std::uint64_t need = ~std::uint64_t{0};
            if (w == w0) need &= first;
            if (w == w1) need &= last;
            if ((row[w] & need) != need) return false;
        }
    }
    return true;
}

}  // namespace zen
