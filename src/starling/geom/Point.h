// A point in two dimensions, a plain value.
#pragma once

#include <cmath>

namespace starling::geom {

// Holds a coordinate pair in doubles: add and subtract return new points and leave their operands
// alone, setTo overwrites in place, and distance is the length of the difference, so (1, 2) to (4,
// 6) gives 5.
struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double px, double py) : x(px), y(py) {}

    double length() const { return std::sqrt(x * x + y * y); }
    Point add(const Point& p) const { return {x + p.x, y + p.y}; }
    Point subtract(const Point& p) const { return {x - p.x, y - p.y}; }
    void setTo(double px, double py) {
        x = px;
        y = py;
    }
    static double distance(const Point& a, const Point& b) { return a.subtract(b).length(); }
    friend bool operator==(const Point& a, const Point& b) = default;
};

}  // namespace starling::geom
