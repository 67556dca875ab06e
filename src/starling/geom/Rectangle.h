// An axis-aligned rectangle, a plain value. A rectangle with a width or height of 0 or less is
// empty.
#pragma once

#include <algorithm>

#include "starling/geom/Point.h"

namespace starling::geom {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double px, double py, double w, double h) : x(px), y(py), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    void setTo(double px, double py, double w, double h) {
        x = px;
        y = py;
        width = w;
        height = h;
    }
    void setEmpty() { setTo(0, 0, 0, 0); }
    // Left and top edges inside, right and bottom edges outside.
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool intersects(const Rectangle& r) const { return !intersection(r).isEmpty(); }
    // The overlap, or an empty rectangle at 0, 0.
    Rectangle intersection(const Rectangle& r) const {
        double l = std::max(x, r.x), t = std::max(y, r.y);
        double rr = std::min(right(), r.right()), b = std::min(bottom(), r.bottom());
        if (rr <= l || b <= t) return {};
        return {l, t, rr - l, b - t};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    Rectangle unionWith(const Rectangle& r) const {
        if (isEmpty()) return r;
        if (r.isEmpty()) return *this;
        double l = std::min(x, r.x), t = std::min(y, r.y);
        double rr = std::max(right(), r.right()), b = std::max(bottom(), r.bottom());
        return {l, t, rr - l, b - t};
    }
    friend bool operator==(const Rectangle& a, const Rectangle& b) = default;
};

}  // namespace starling::geom
