// An axis-aligned rectangle of the display's geometry: x, y, width and height as numbers.
#pragma once

namespace starling::geom {

class Rectangle {
public:
    Rectangle() = default;
    Rectangle(double x_, double y_, double width_, double height_)
        : x(x_), y(y_), width(width_), height(height_) {}

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

}  // namespace starling::geom
