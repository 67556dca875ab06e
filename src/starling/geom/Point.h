// A point of the display's geometry.
#pragma once

namespace starling::geom {

class Point {
public:
    Point() = default;
    Point(double x_, double y_) : x(x_), y(y_) {}

    double x = 0;
    double y = 0;
};

}  // namespace starling::geom
