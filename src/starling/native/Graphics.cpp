/*
 * Records shapes as point lists with their colour and alpha, then replays them as triangles in the
 * order they were added. Fill and line settings are copied into a shape when it is recorded, so
 * later changes leave earlier shapes alone. Curves become polygons at recording time, and drawing
 * changes nothing, so the same list can be drawn repeatedly.
 */
#include "starling/native/Graphics.h"

#include <algorithm>
#include <cmath>

#include "starling/rendering/Painter.h"

namespace starling::native {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr size_t kMaxShapes = 100000;

void arc(std::vector<geom::Point>& out, double cx, double cy, double rx, double ry, double from,
         double to) {
    // One step per two units of the larger radius, from 4 to 64: radius 20 gives 10 steps and 11
    // points, radius 200 stops at 64 steps.
    int steps = std::clamp(static_cast<int>(std::ceil(std::max(rx, ry) / 2)), 4, 64);
    for (int i = 0; i <= steps; ++i) {
        double a = from + (to - from) * i / steps;
        out.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
}

}  // namespace

void Graphics::clear() {
    shapes_.clear();
    filling_ = false;
    lineThickness_ = -1;
}

void Graphics::beginFill(uint32_t color, double alpha) {
    filling_ = true;
    fillColor_ = color & 0xFFFFFF;
    fillAlpha_ = std::clamp(std::isnan(alpha) ? 0.0 : alpha, 0.0, 1.0);
}

// Shapes are stored complete as they are drawn, so this affects only later ones.
void Graphics::endFill() { filling_ = false; }

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
    lineThickness_ = std::isnan(thickness) ? -1 : thickness;
    lineColor_ = color & 0xFFFFFF;
    lineAlpha_ = std::clamp(std::isnan(alpha) ? 0.0 : alpha, 0.0, 1.0);
}

void Graphics::moveTo(double x, double y) { pen_ = {x, y}; }

void Graphics::lineTo(double x, double y) {
    // A negative thickness means no line, yet the pen still moves. Thickness 0 is recorded as 1.
    if (lineThickness_ >= 0 && shapes_.size() < kMaxShapes)
        shapes_.push_back(Shape{{pen_, {x, y}}, lineColor_, lineAlpha_, true,
                                std::max(1.0, lineThickness_)});
    pen_ = {x, y};
}

void Graphics::addFill(std::vector<geom::Point> pts) {
    // Without an active fill, or once the list is full, the shape is dropped silently.
    if (!filling_ || pts.size() < 3 || shapes_.size() >= kMaxShapes) return;
    shapes_.push_back(Shape{std::move(pts), fillColor_, fillAlpha_, false, 0});
}

void Graphics::drawRect(double x, double y, double w, double h) {
    addFill({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    if (eh < 0) eh = ew;
    // Radii stop at half the side: a 100 by 20 box with corner size 30 gets rx 15 and ry 10.
    double rx = std::clamp(ew / 2, 0.0, w / 2), ry = std::clamp(eh / 2, 0.0, h / 2);
    if (rx <= 0 || ry <= 0) return drawRect(x, y, w, h);
    std::vector<geom::Point> pts;
    // The corners follow one another around the outline, so the joins between arcs form the
    // straight sides.
    arc(pts, x + w - rx, y + ry, rx, ry, -kPi / 2, 0);
    arc(pts, x + w - rx, y + h - ry, rx, ry, 0, kPi / 2);
    arc(pts, x + rx, y + h - ry, rx, ry, kPi / 2, kPi);
    arc(pts, x + rx, y + ry, rx, ry, kPi, 3 * kPi / 2);
    addFill(std::move(pts));
}

void Graphics::drawCircle(double x, double y, double r) { drawEllipse(x - r, y - r, 2 * r, 2 * r); }

void Graphics::drawEllipse(double x, double y, double w, double h) {
    std::vector<geom::Point> pts;
    arc(pts, x + w / 2, y + h / 2, w / 2, h / 2, 0, 2 * kPi);
    // The full turn ends where it began; the repeated point is dropped.
    pts.pop_back();
    addFill(std::move(pts));
}

// Uses the recorded points alone, so line thickness does not widen the box.
geom::Rectangle Graphics::bounds() const {
    if (shapes_.empty()) return {};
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

void Graphics::draw(rendering::Painter& painter) const {
    for (const auto& s : shapes_) {
        if (s.line) {
            // A thin quad along the segment.
            geom::Point a = s.points[0], b = s.points[1];
            double dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
            // A segment without length has no direction, and the next step would divide by zero.
            if (len == 0) continue;
            // Half the thickness to each side: from (0,0) to (10,0) with thickness 2, the quad
            // spans y -1 to 1.
            double nx = -dy / len * s.thickness / 2, ny = dx / len * s.thickness / 2;
            std::vector<geom::Point> q = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny},
                                          {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
            painter.drawTriangles(q, {0, 1, 2, 0, 2, 3}, s.color, s.alpha);
            continue;
        }
        std::vector<int> idx;
        // A fan from point 0, which suits the convex outlines made here: four points give 0,1,2
        // and 0,2,3.
        for (size_t i = 1; i + 1 < s.points.size(); ++i)
            idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
        painter.drawTriangles(s.points, idx, s.color, s.alpha);
    }
}

}  // namespace starling::native
