/*
 * Draws antialiased shapes with integer arithmetic. Shape methods turn points given in 1/kSub
 * pixel into closed contours, polygon turns the contours into a Coverage mask, and fill blends a
 * Paint through that mask into the picture; shadow blurs the same kind of mask instead. Paints,
 * noise, fillRect and draw work in whole pixels. Everything that reaches the picture, apart from
 * blank and mirror, goes through colour::blendInto, so later calls lie over earlier ones.
 */
#include "assetkit/Canvas.h"

#include <algorithm>
#include <array>

namespace assetkit {

namespace {

// sin of 0 … 90 degrees × kTrig, from a series evaluated while compiling.
constexpr std::array<int, 91> makeSines() {
    // Each pass derives the next series term from the last by multiplying with -x² / ((n + 1)(n +
    // 2)), so no factorial is formed. Adding 0.5 before the cast rounds, as the sines here are
    // never negative.
    std::array<int, 91> t{};
    for (int d = 0; d <= 90; ++d) {
        const double x = d * 3.14159265358979323846 / 180.0;
        double term = x, sum = 0;
        for (int n = 1; n < 30; n += 2) {
            sum += term;
            term = -term * x * x / double((n + 1) * (n + 2));
        }
        const double v = sum * kTrig;
        t[size_t(d)] = int(v + 0.5);
    }
    return t;
}
constexpr std::array<int, 91> kSines = makeSines();

// C++ division truncates toward zero, which would merge the cells on both sides of 0. Here
// floorDiv(-1, 16) is -1, not 0, so grids and pixel boxes continue evenly into negative
// coordinates.
int floorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t floorDiv64(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// a / b rounded to the nearest integer (halves away from zero), b > 0.
int64_t roundDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b); }

int clampByte(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Twice the enclosed area, with the last point joined to the first. The unit square (0,0), (1,0),
// (1,1), (0,1) gives +2, and the reverse order gives -2. The products are 64-bit because they can
// outgrow an int.
int64_t signedArea(const std::vector<Pt>& c) {
    int64_t s = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const Pt& a = c[i];
        const Pt& b = c[(i + 1) % c.size()];
        s += int64_t(a.x) * b.y - int64_t(b.x) * a.y;
    }
    return s;
}

// Turns a contour clockwise on screen (positive area with y down), so that contours of one
// shape add up under the non-zero rule.
std::vector<Pt> clockwise(std::vector<Pt> c) {
    if (signedArea(c) < 0) std::reverse(c.begin(), c.end());
    return c;
}

}  // namespace

namespace colour {

// Both ends are exact: t = 0 returns c0 and t = 255 returns c1. Between them each channel, alpha
// included, is weighted on its own: 10 and 20 at t = 128 give (1270 + 2560 + 127) / 255 = 15.
uint32_t mix(uint32_t c0, uint32_t c1, int t) {
    t = clampByte(t);
    auto ch = [&](int shift) {
        const int a = int(c0 >> shift & 0xFF), b = int(c1 >> shift & 0xFF);
        return uint32_t((a * (255 - t) + b * t + 127) / 255) << shift;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

uint32_t shade(uint32_t c, int delta) {
    return rgba(clampByte(red(c) + delta), clampByte(green(c) + delta), clampByte(blue(c) + delta), alpha(c));
}

// Source-over for colours that are not premultiplied by their alpha. Coverage scales the source
// alpha first: opaque red at coverage 128 has an alpha of 128, and over opaque black it leaves red
// 128 with alpha still 255.
void blendInto(uint8_t* px, uint32_t src, int coverage) {
    const int sa = (alpha(src) * clampByte(coverage) + 127) / 255;
    if (sa == 0) return;
    const int da = px[3];
    // A clear destination takes the source colour as it is, so whatever colour its bytes hold
    // cannot tint the result.
    if (sa == 255 || da == 0) {
        px[0] = uint8_t(red(src));
        px[1] = uint8_t(green(src));
        px[2] = uint8_t(blue(src));
        px[3] = uint8_t(sa == 255 ? 255 : sa);
        return;
    }
    // Weights in 255² units: the source's, and what shows of the destination beneath it.
    const int ws = sa * 255, wd = da * (255 - sa), wo = ws + wd;
    const int s[3] = {red(src), green(src), blue(src)};
    for (int k = 0; k < 3; ++k) px[k] = uint8_t((s[k] * ws + px[k] * wd + wo / 2) / wo);
    px[3] = uint8_t((wo + 127) / 255);
}

}  // namespace colour

// Depends on nothing but its arguments, and the unsigned arithmetic wraps in a defined way, so a
// seed gives the same pattern on every run. The noise functions use the top eight bits.
uint32_t latticeHash(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

namespace {
// A position inside a lattice cell of `scale`, 0 … 256, eased (3t² − 2t³).
int ease(int f, int scale) {
    // The callers pass f in 0 to scale - 1. At scale 8, f = 2 gives t = 64 and an eased 40, while
    // f = 4 stays at 128; the flat ends hide the lattice lines.
    const int t = f * 256 / scale;
    return (3 * t * t * 256 - 2 * t * t * t) / 65536;
}
}  // namespace

// Blends the hashes at the four corners of the cell around (x, y). The weights across and down add
// up to 256 each, so the shift by 16 brings the result back to 0 to 255.
int valueNoise(int x, int y, int scale, uint32_t seed) {
    scale = std::max(1, scale);
    const int cx = floorDiv(x, scale), cy = floorDiv(y, scale);
    const int tx = ease(x - cx * scale, scale), ty = ease(y - cy * scale, scale);
    auto v = [&](int i, int j) { return int(latticeHash(cx + i, cy + j, seed) >> 24); };
    const int top = v(0, 0) * (256 - tx) + v(1, 0) * tx;
    const int bottom = v(0, 1) * (256 - tx) + v(1, 1) * tx;
    return (top * (256 - ty) + bottom * ty) >> 16;
}

// Gives for a whole box the values fractalNoise gives pixel by pixel, but hashes each lattice row
// once per cell row instead of four corners per pixel. Seed step, weights and halving have to stay
// the same in both, or boxes and single pixels no longer match.
std::vector<uint8_t> fractalNoiseBox(int x0, int y0, int w, int h, int scale, uint32_t seed, int octaves) {
    w = std::max(0, w), h = std::max(0, h);
    std::vector<int> sum(size_t(w) * size_t(h), 0);
    std::vector<int> cellX(static_cast<size_t>(w)), easeX(static_cast<size_t>(w));
    std::vector<int> top, bottom;
    int weights = 0, weight = 256;
    for (int o = 0; o < octaves && scale >= 1 && weight > 0; ++o) {
        const uint32_t s = seed + uint32_t(o) * 7919u;
        const int first = floorDiv(x0, scale);
        for (int i = 0; i < w; ++i) {
            const int cx = floorDiv(x0 + i, scale);
            cellX[size_t(i)] = cx - first;
            easeX[size_t(i)] = ease(x0 + i - cx * scale, scale);
        }
        // Interpolation reads the corner to the right of a pixel's cell as well, hence two more
        // than the last cell index. For x0 = 6, w = 4 and scale 4 the cells are 0, 0, 1, 1 and
        // three corners are needed.
        const int cells = w ? cellX[size_t(w - 1)] + 2 : 0;
        top.resize(size_t(cells)), bottom.resize(size_t(cells));
        // Starts at a value no ordinary lattice row has, so the first pixel row of every octave
        // loads its corners.
        int row = 0x7FFFFFFF;
        for (int j = 0; j < h; ++j) {
            const int cy = floorDiv(y0 + j, scale), ty = ease(y0 + j - cy * scale, scale);
            if (cy != row) {
                row = cy;
                for (int k = 0; k < cells; ++k) {
                    top[size_t(k)] = int(latticeHash(first + k, cy, s) >> 24);
                    bottom[size_t(k)] = int(latticeHash(first + k, cy + 1, s) >> 24);
                }
            }
            int* out = &sum[size_t(j) * size_t(w)];
            for (int i = 0; i < w; ++i) {
                const size_t k = size_t(cellX[size_t(i)]);
                const int tx = easeX[size_t(i)];
                const int t = top[k] * (256 - tx) + top[k + 1] * tx;
                const int b = bottom[k] * (256 - tx) + bottom[k + 1] * tx;
                out[i] += ((t * (256 - ty) + b * ty) >> 16) * weight;
            }
        }
        weights += weight;
        weight /= 2;
        scale /= 2;
    }
    std::vector<uint8_t> out(sum.size(), 128);
    if (weights)
        for (size_t i = 0; i < sum.size(); ++i) out[i] = uint8_t(sum[i] / weights);
    return out;
}

// Each octave has half the cell size and half the weight of the one before. It ends early once the
// scale reaches 0: scale 4 with 5 octaves uses scales 4, 2 and 1, with weights 256 + 128 + 64 =
// 448. With no octave at all the result is the middle value 128.
int fractalNoise(int x, int y, int scale, uint32_t seed, int octaves) {
    int sum = 0, weights = 0, weight = 256;
    for (int o = 0; o < octaves && scale >= 1 && weight > 0; ++o) {
        sum += valueNoise(x, y, scale, seed + uint32_t(o) * 7919u) * weight;
        weights += weight;
        weight /= 2;
        scale /= 2;
    }
    return weights ? sum / weights : 128;
}

int sinDeg(int d) {
    // The remainder keeps the sign of d, so negative angles need the added turn: -30 becomes 330
    // and reads -kSines[30].
    d %= 360;
    if (d < 0) d += 360;
    if (d <= 90) return kSines[size_t(d)];
    if (d <= 180) return kSines[size_t(180 - d)];
    if (d <= 270) return -kSines[size_t(d - 180)];
    return -kSines[size_t(360 - d)];
}

int cosDeg(int d) { return sinDeg(d + 90); }

// Rounds down, finding one binary digit of the root per step with bit running through powers of
// four. For 10, bit 4 leaves v = 6 and r = 4, then bit 1 leaves v = 1 and r = 3, the result.
int64_t isqrt(int64_t v) {
    if (v <= 0) return 0;
    int64_t r = 0, bit = int64_t{1} << 62;
    while (bit > v) bit >>= 2;
    while (bit) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return r;
}

// ---- paints ----

Paint Paint::solid(uint32_t c) {
    Paint p;
    p.from = p.to = c;
    return p;
}

// The end points are whole pixels, not the 1/kSub units of the shapes.
Paint Paint::linear(int x0, int y0, uint32_t from, int x1, int y1, uint32_t to) {
    Paint p;
    p.kind = Kind::Linear;
    p.from = from, p.to = to;
    p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1;
    return p;
}

Paint Paint::radial(int cx, int cy, int radius, uint32_t from, uint32_t to) {
    Paint p;
    p.kind = Kind::Radial;
    p.from = from, p.to = to;
    // The radial kind keeps its centre in x0, y0 and its radius in x1. The radius is at least 1
    // because at() divides by it.
    p.x0 = cx, p.y0 = cy, p.x1 = std::max(1, radius);
    return p;
}

// Returns a changed copy; an amount of 0 or less means no grain. dx and dy shift where the noise
// is sampled, not where the paint lies.
Paint Paint::grained(int amount, int scale, uint32_t s, int dx, int dy) const {
    Paint p = *this;
    p.grain = amount, p.grainScale = std::max(1, scale), p.seed = s;
    p.grainX = dx, p.grainY = dy;
    return p;
}

uint32_t Paint::at(int x, int y) const {
    uint32_t c = from;
    if (kind == Kind::Linear) {
        // Pixel centres in half pixels.
        const int64_t dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        if (len2 > 0) {
            // Projects the pixel centre onto the gradient's direction, in doubled coordinates to
            // keep the half pixel whole. From x0 = 0 to x1 = 10, pixel 5 gives 11 * 10 = 110 and t
            // = 110 * 255 / 200 = 140. Pixels beyond the ends clamp to the end colours, and a
            // gradient of zero length stays at from.
            const int64_t along = (2 * x + 1 - 2 * int64_t(x0)) * dx + (2 * y + 1 - 2 * int64_t(y0)) * dy;
            c = colour::mix(from, to, int(std::clamp<int64_t>(along * 255 / (2 * len2), 0, 255)));
        }
    } else if (kind == Kind::Radial) {
        const int64_t ex = 2 * x + 1 - 2 * int64_t(x0), ey = 2 * y + 1 - 2 * int64_t(y0);
        const int64_t d2 = isqrt(ex * ex + ey * ey);  // twice the distance
        c = colour::mix(from, to, int(std::min<int64_t>(255, d2 * 255 / (2 * int64_t(x1)))));
    }
    // The noise less 128 runs from -128 to 127, so a grain of 10 shifts the three colour channels
    // together by -10 to 9.
    if (grain > 0) c = colour::shade(c, (valueNoise(x + grainX, y + grainY, grainScale, seed) - 128) * grain / 128);
    return c;
}

// ---- canvas ----

Canvas::Canvas(Image& image) : image_(image) {}

// Writes the fill straight into the bytes without blending, so a translucent or clear fill is
// stored exactly.
Image Canvas::blank(int width, int height, uint32_t fill) {
    Image im{width, height, std::vector<uint8_t>(size_t(std::max(0, width)) * size_t(std::max(0, height)) * 4)};
    for (size_t i = 0; i + 3 < im.rgba.size(); i += 4) {
        im.rgba[i] = uint8_t(colour::red(fill));
        im.rgba[i + 1] = uint8_t(colour::green(fill));
        im.rgba[i + 2] = uint8_t(colour::blue(fill));
        im.rgba[i + 3] = uint8_t(colour::alpha(fill));
    }
    return im;
}

// Scan-converts all contours together under the non-zero rule, closing each one from its last
// point to its first. The mask covers the pixel box around the points, cut to the picture plus
// overscan_; no points or no overlap returns an empty mask.
Coverage Canvas::polygon(const std::vector<std::vector<Pt>>& contours) const {
    Coverage out;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const auto& c : contours)
        for (const Pt& p : c) {
            if (!any) minX = maxX = p.x, minY = maxY = p.y, any = true;
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    if (!any) return out;
    // Low sides round down and high sides round up, so partly touched pixels are included. The
    // overscan keeps parts of a shape outside the picture: fill skips them, but a shadow can
    // spread or shift from there into view.
    const int px0 = std::max(-overscan_, floorDiv(minX, kSub)), py0 = std::max(-overscan_, floorDiv(minY, kSub));
    const int px1 = std::min(image_.width + overscan_, floorDiv(maxX + kSub - 1, kSub));
    const int py1 = std::min(image_.height + overscan_, floorDiv(maxY + kSub - 1, kSub));
    if (px1 <= px0 || py1 <= py0) return out;
    out.x = px0, out.y = py0, out.width = px1 - px0, out.height = py1 - py0;
    out.a.assign(size_t(out.width) * size_t(out.height), 0);

    // Four sample rows a pixel; along a row, exact coverage in 1/256 pixel.
    constexpr int kRows = 4, kUnit = 256;
    std::vector<int> sums(size_t(out.width));
    struct Crossing {
        int64_t x;  // 1/256 pixel
        int dir;
    };
    struct Edge {
        Pt a, b;
        int lo, hi;
    };
    // The edges by the pixel rows they span, so that each sample row looks at its own.
    std::vector<Edge> edges;
    std::vector<std::vector<uint32_t>> byRow(size_t(out.height));
    for (const auto& c : contours)
        for (size_t i = 0; i < c.size(); ++i) {
            const Pt& a = c[i];
            const Pt& b = c[(i + 1) % c.size()];
            // A level edge crosses no sample row, and its hi - lo of 0 would be a divisor below.
            if (a.y == b.y) continue;
            const int lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
            const int r0 = std::max(py0, floorDiv(lo, kSub)), r1 = std::min(py1 - 1, floorDiv(hi, kSub));
            if (r1 < r0) continue;
            for (int r = r0; r <= r1; ++r) byRow[size_t(r - py0)].push_back(uint32_t(edges.size()));
            edges.push_back({a, b, lo, hi});
        }
    std::vector<Crossing> xs;
    const int64_t left = int64_t(px0) * kUnit, right = int64_t(px1) * kUnit;
    for (int py = py0; py < py1; ++py) {
        std::fill(sums.begin(), sums.end(), 0);
        const std::vector<uint32_t>& rowEdges = byRow[size_t(py - py0)];
        if (rowEdges.empty()) continue;
        for (int k = 0; k < kRows; ++k) {
            // Places the four sample rows in the middle of the pixel's four quarters rather than
            // on its border.
            const int sy = py * kSub + kSub / (2 * kRows) + k * kSub / kRows;
            xs.clear();
            for (const uint32_t index : rowEdges) {
                    const Edge& edge = edges[index];
                    const Pt& a = edge.a;
                    const Pt& b = edge.b;
                    const bool down = b.y > a.y;
                    const int lo = edge.lo, hi = edge.hi;
                    // The span excludes its lower end, so a vertex shared by two edges going the
                    // same way counts once. Counting it twice would upset the winding for the rest
                    // of the row.
                    if (sy < lo || sy >= hi) continue;
                    // The x where the edge meets the sample row. roundDiv needs a positive
                    // divisor, so hi - lo is used and the sign of an upward edge moves into the
                    // numerator. kUnit / kSub is an integer division, so kSub has to divide 256.
                    const int64_t x = int64_t(a.x) * (kUnit / kSub) +
                                      roundDiv(int64_t(sy - a.y) * (b.x - a.x) * (kUnit / kSub) * (down ? 1 : -1), hi - lo);
                    xs.push_back({x, down ? 1 : -1});
                }
            std::sort(xs.begin(), xs.end(), [](const Crossing& l, const Crossing& r) {
                return l.x != r.x ? l.x < r.x : l.dir < r.dir;
            });
            int winding = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                // The stretch between two neighbouring crossings is inside while the winding is
                // not 0. Two overlapping contours of one direction run 1, 2, 1, 0 and merge, while
                // an inner contour of the opposite direction runs 1, 0, 1, 0 and leaves a hole.
                winding += xs[i].dir;
                if (winding == 0) continue;
                // Clamping comes after the winding is updated, so crossings left of the box still
                // count.
                const int64_t xa = std::clamp(xs[i].x, left, right), xb = std::clamp(xs[i + 1].x, left, right);
                if (xb <= xa) continue;
                // xb is exclusive, hence xb - 1. A span from 128 to 576 adds 128 to pixel 0, 256
                // to pixel 1 and 64 to pixel 2.
                const int64_t first = floorDiv64(xa, kUnit), last = floorDiv64(xb - 1, kUnit);
                for (int64_t p = first; p <= last; ++p) {
                    const int64_t s = std::max(xa, p * kUnit), e = std::min(xb, (p + 1) * kUnit);
                    sums[size_t(p - px0)] += int(e - s);
                }
            }
        }
        uint8_t* row = &out.a[size_t(py - py0) * size_t(out.width)];
        // A full pixel sums to 4 * 256 = 1024 and becomes 255; half of that, 512, becomes 128.
        for (int i = 0; i < out.width; ++i)
            row[i] = uint8_t(std::min(255, (sums[size_t(i)] * 255 + kRows * kUnit / 2) / (kRows * kUnit)));
    }
    return out;
}

std::vector<Pt> Canvas::ellipsePoints(Pt c, int rx, int ry, int angle) {
    std::vector<Pt> pts;
    const int ca = cosDeg(angle), sa = sinDeg(angle);
    // Finer steps for larger ellipses: whole degrees that divide the turn.
    const int r = std::max(rx, ry) / kSub;
    // A radius of 12 pixels or more gives 72 points, one under 3 pixels gives 12.
    const int step = r >= 12 ? 5 : r >= 6 ? 10 : r >= 3 ? 15 : 30;
    for (int d = 0; d < 360; d += step) {
        // The point is taken on the unrotated ellipse and then turned by the angle, clockwise on
        // screen since y points down. Both factors carry kTrig, so one division by its square
        // rounds only once.
        const int64_t lx = int64_t(rx) * cosDeg(d), ly = int64_t(ry) * sinDeg(d);
        pts.push_back({c.x + int(roundDiv(lx * ca - ly * sa, int64_t(kTrig) * kTrig)),
                       c.y + int(roundDiv(lx * sa + ly * ca, int64_t(kTrig) * kTrig))});
    }
    return pts;
}

Coverage Canvas::ellipse(Pt centre, int rx, int ry, int angle) const {
    if (rx <= 0 || ry <= 0) return {};
    return polygon(ellipsePoints(centre, rx, ry, angle));
}

std::vector<Pt> Canvas::roundRectPoints(Pt o, int w, int h, int r) {
    // The radius is held to half the shorter side, so opposite corners never overlap.
    r = std::clamp(r, 0, std::min(w, h) / 2);
    if (r == 0) return {o, {o.x + w, o.y}, {o.x + w, o.y + h}, {o.x, o.y + h}};
    std::vector<Pt> pts;
    // Corner centres clockwise from the top right, each arc a quarter turn.
    const Pt centres[4] = {{o.x + w - r, o.y + r}, {o.x + w - r, o.y + h - r}, {o.x + r, o.y + h - r}, {o.x + r, o.y + r}};
    // Corner q sweeps from -90 + 90q to 90q degrees in steps of 15, which is seven points. The
    // straight sides need none of their own: polygon joins the end of one arc to the start of the
    // next.
    for (int q = 0; q < 4; ++q)
        for (int d = -90 + q * 90; d <= q * 90; d += 15)
            pts.push_back({centres[q].x + int(roundDiv(int64_t(r) * cosDeg(d), kTrig)),
                           centres[q].y + int(roundDiv(int64_t(r) * sinDeg(d), kTrig))});
    return pts;
}

Coverage Canvas::roundRect(Pt topLeft, int width, int height, int radius) const {
    if (width <= 0 || height <= 0) return {};
    return polygon(roundRectPoints(topLeft, width, height, radius));
}

Coverage Canvas::line(Pt from, Pt to, int width) const { return polyline({from, to}, width); }

// Lays a disc on every point and a rectangle along every segment, which gives round ends and
// joins. All contours are turned the same way; otherwise overlapping parts would cancel into
// holes.
Coverage Canvas::polyline(const std::vector<Pt>& points, int width) const {
    if (points.empty() || width <= 0) return {};
    const int r = width / 2;
    std::vector<std::vector<Pt>> contours;
    for (size_t i = 0; i < points.size(); ++i) {
        contours.push_back(clockwise(ellipsePoints(points[i], r, r, 0)));
        if (i + 1 == points.size()) break;
        const Pt a = points[i], b = points[i + 1];
        const int64_t dx = b.x - a.x, dy = b.y - a.y, len = isqrt(dx * dx + dy * dy);
        // Repeated points have no direction to offset along, and the disc already covers them.
        if (len == 0) continue;
        // The segment's normal scaled to the half width: dx = 100, dy = 0 and r = 8 give (0, 8).
        const int nx = int(roundDiv(-dy * r, len)), ny = int(roundDiv(dx * r, len));
        contours.push_back(clockwise({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}));
    }
    return polygon(contours);
}

// The paint is sampled at picture positions, not mask positions, so one gradient runs on across
// several shapes.
void Canvas::fill(const Coverage& c, const Paint& paint) {
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const uint8_t a = c.a[size_t(y) * size_t(c.width) + size_t(x)];
            if (!a) continue;
            const int px = c.x + x, py = c.y + y;
            if (px < 0 || py < 0 || px >= image_.width || py >= image_.height) continue;
            colour::blendInto(&image_.rgba[(size_t(py) * size_t(image_.width) + size_t(px)) * 4], paint.at(px, py), a);
        }
}

void Canvas::roundRect(Pt o, int w, int h, int radius, int border, const Paint& inside, uint32_t borderColour) {
    if (border > 0) {
        // The border is a whole shape beneath the inside, not a ring, so a translucent inside lets
        // the border colour through. If the border uses up the rectangle, the inside mask is empty
        // and only the border shows.
        fill(roundRect(o, w, h, radius), borderColour);
        o = {o.x + border, o.y + border};
        w -= 2 * border, h -= 2 * border, radius = std::max(0, radius - border);
    }
    fill(roundRect(o, w, h, radius), inside);
}

// blur, dx and dy are whole pixels. The shadow is blended over what is already there, so it has to
// be drawn before the shape that casts it.
void Canvas::shadow(const Coverage& c, int blur, int dx, int dy, uint32_t colour) {
    if (c.empty()) return;
    blur = std::clamp(blur, 0, 64);
    // Each of the two box passes along an axis spreads the mask by blur pixels, so the margin is
    // twice that.
    const int pad = 2 * blur, w = c.width + 2 * pad, h = c.height + 2 * pad;
    std::vector<int> m(size_t(w) * size_t(h), 0), t(m.size());
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) m[size_t(y + pad) * size_t(w) + size_t(x + pad)] = c.a[size_t(y) * size_t(c.width) + size_t(x)];
    // Two box passes each way: close to a gaussian, integer throughout.
    const int n = 2 * blur + 1;
    // Slides a window of n values along each line, adding the one that enters and dropping the one
    // that leaves, so the cost does not grow with blur. from and to must differ, as values are
    // still read after their place is passed. With blur 1 a lone 255 becomes 85, 85, 85, then 28,
    // 56, 85, 56, 28.
    auto pass = [&](std::vector<int>& from, std::vector<int>& to, bool horizontal) {
        const int len = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto idx = [&](int i) { return horizontal ? size_t(l) * size_t(w) + size_t(i) : size_t(i) * size_t(w) + size_t(l); };
            int sum = 0;
            for (int i = -blur; i <= blur; ++i)
                if (i >= 0 && i < len) sum += from[idx(i)];
            for (int i = 0; i < len; ++i) {
                to[idx(i)] = sum / n;
                const int out = i - blur, in = i + blur + 1;
                if (out >= 0) sum -= from[idx(out)];
                if (in < len) sum += from[idx(in)];
            }
        }
    };
    // The number of passes is even, so the result ends in m, which the loop below reads; without
    // blur, m is still the plain mask.
    if (blur > 0) {
        pass(m, t, true);
        pass(t, m, true);
        pass(m, t, false);
        pass(t, m, false);
    }
    for (int y = 0; y < h; ++y) {
        const int py = c.y - pad + y + dy;
        if (py < 0 || py >= image_.height) continue;
        for (int x = 0; x < w; ++x) {
            const int px = c.x - pad + x + dx;
            const int a = m[size_t(y) * size_t(w) + size_t(x)];
            if (px < 0 || px >= image_.width || a <= 0) continue;
            colour::blendInto(&image_.rgba[(size_t(py) * size_t(image_.width) + size_t(px)) * 4], colour, a);
        }
    }
}

// Takes whole pixels and needs no mask, so its edges are hard, unlike those of roundRect.
void Canvas::fillRect(int x, int y, int w, int h, const Paint& paint) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(image_.width, x + std::max(0, w)), y1 = std::min(image_.height, y + std::max(0, h));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
            colour::blendInto(&image_.rgba[(size_t(py) * size_t(image_.width) + size_t(px)) * 4], paint.at(px, py));
}

// Blends src unscaled with its top left at (x, y), which may be negative; what falls outside the
// picture is skipped.
void Canvas::draw(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= image_.height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= image_.width) continue;
            const uint8_t* s = &src.rgba[(size_t(sy) * size_t(src.width) + size_t(sx)) * 4];
            if (!s[3]) continue;
            colour::blendInto(&image_.rgba[(size_t(dy) * size_t(image_.width) + size_t(dx)) * 4],
                              colour::rgba(s[0], s[1], s[2], s[3]));
        }
    }
}

// Flips what has been drawn so far, so later drawing is not mirrored. The four bytes of a pixel
// move together, and the middle column of an odd width stays in place.
void Canvas::mirror() {
    for (int y = 0; y < image_.height; ++y) {
        uint8_t* row = &image_.rgba[size_t(y) * size_t(image_.width) * 4];
        for (int l = 0, r = image_.width - 1; l < r; ++l, --r)
            for (int k = 0; k < 4; ++k) std::swap(row[l * 4 + k], row[r * 4 + k]);
    }
}

}  // namespace assetkit
