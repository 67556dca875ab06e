/*
 * Keeps a list of filled outlines and uses it for drawing, hit-testing and measuring alike. Every
 * draw call turns its shape into corner points and passes them to add(), which stores them with
 * the fill of that moment; render() later cuts each outline into triangles. Since add() refuses
 * outlines of fewer than three corners, the other methods can rely on stored shapes having points.
 */
#include "starling/display/Canvas.h"

#include <algorithm>
#include <cmath>

#include "starling/rendering/Painter.h"

namespace starling::display {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Corners are capped: a polygon from data cannot ask for unbounded work.
constexpr size_t kMaxCorners = 65536;

// Counts the edges crossed by a line running right from p; an odd number means inside. For (5, 5)
// in a square from 0 to 10 only the right edge counts, so the answer is true. The list must not be
// empty.
bool inside(const std::vector<geom::Point>& poly, const geom::Point& p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const auto& a = poly[i];
        const auto& b = poly[j];
        // The first test passes only edges whose ends lie on different sides of p.y, so the
        // division never meets a level edge.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

std::vector<geom::Point> ellipse(double cx, double cy, double rx, double ry) {
    // Larger ellipses get more corners, within 12 to 256: a radius of 10 gives 16, 4 would give 7
    // and gets 12, 200 would give 315 and gets 256.
    int segments = std::clamp(static_cast<int>(std::ceil(std::max(rx, ry) * kPi / 2)), 12, 256);
    std::vector<geom::Point> pts;
    for (int i = 0; i < segments; ++i) {
        double a = 2 * kPi * i / segments;
        pts.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    return pts;
}

}  // namespace

// The current fill stays as it was.
void Canvas::clear() { shapes_.clear(); }

void Canvas::beginFill(uint32_t color, double alpha) {
    fillColor_ = color & 0xFFFFFF;
    // NaN is turned into 0 first, since clamp would let it through.
    fillAlpha_ = std::clamp(std::isnan(alpha) ? 0.0 : alpha, 0.0, 1.0);
}

void Canvas::endFill() {
    fillColor_ = 0xFFFFFF;
    fillAlpha_ = 1.0;
}

void Canvas::add(std::vector<geom::Point> points) {
    if (points.size() < 3) return;
    if (points.size() > kMaxCorners) points.resize(kMaxCorners);
    // Colour and alpha are copied into the shape, so a later beginFill or endFill does not change
    // it.
    shapes_.push_back(Shape{std::move(points), fillColor_, fillAlpha_, true});
}

void Canvas::drawRectangle(double x, double y, double w, double h) {
    add({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

void Canvas::drawCircle(double x, double y, double r) { add(ellipse(x, y, r, r)); }

void Canvas::drawEllipse(double x, double y, double w, double h) {
    // x and y are the corner of the rectangle here, while drawCircle takes the centre.
    add(ellipse(x + w / 2, y + h / 2, w / 2, h / 2));
}

void Canvas::drawPolygon(const std::vector<geom::Point>& corners) { add(corners); }

geom::Rectangle Canvas::localBounds() const {
    if (shapes_.empty()) return {};
    // Starts from a real corner rather than 0,0, so shapes far from the origin do not stretch the
    // bounds to it.
    double l = shapes_[0].points[0].x, t = shapes_[0].points[0].y, r = l, b = t;
    for (const auto& s : shapes_)
        for (const auto& p : s.points) {
            l = std::min(l, p.x);
            t = std::min(t, p.y);
            r = std::max(r, p.x);
            b = std::max(b, p.y);
        }
    return {l, t, r - l, b - t};
}

std::shared_ptr<DisplayObject> Canvas::hitTest(const geom::Point& p) {
    if (isDisposed() || !visible() || !touchable() || !hitTestMask(p)) return nullptr;
    // The fill's alpha is not looked at, so a fully transparent shape still catches touches.
    for (const auto& s : shapes_)
        if (inside(s.points, p)) return self();
    return nullptr;
}

void Canvas::render(rendering::Painter& painter) {
    for (const auto& s : shapes_) {
        std::vector<int> idx;
        // A fan around corner 0: five corners give the triangles 0 1 2, 0 2 3 and 0 3 4.
        for (size_t i = 1; i + 1 < s.points.size(); ++i)
            idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
        painter.drawTriangles(s.points, idx, s.color, s.alpha);
    }
}

}  // namespace starling::display
