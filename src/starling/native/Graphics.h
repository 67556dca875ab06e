// Vector drawing of the native display list: filled rectangles, rounded rectangles, circles
// and ellipses, kept as polygons and drawn as triangles. Lines (lineStyle, moveTo, lineTo) are
// recorded and drawn one pixel wide.
#pragma once

#include <cstdint>
#include <vector>

#include "starling/geom/Point.h"
#include "starling/geom/Rectangle.h"

namespace starling::rendering {
class Painter;
}

namespace starling::native {

class Graphics {
public:
    void clear();
    void beginFill(uint32_t color, double alpha = 1.0);
    void endFill();
    void lineStyle(double thickness = -1, uint32_t color = 0, double alpha = 1.0);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void drawRect(double x, double y, double width, double height);
    // ellipseWidth is the diameter of the corner arcs.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = -1);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);

    geom::Rectangle bounds() const;
    bool empty() const { return shapes_.empty(); }
    void draw(rendering::Painter& painter) const;

private:
    struct Shape {
        std::vector<geom::Point> points;
        uint32_t color;
        double alpha;
        bool line;
        double thickness;
    };
    void addFill(std::vector<geom::Point> pts);

    std::vector<Shape> shapes_;
    bool filling_ = false;
    uint32_t fillColor_ = 0;
    double fillAlpha_ = 1;
    double lineThickness_ = -1;
    uint32_t lineColor_ = 0;
    double lineAlpha_ = 1;
    geom::Point pen_;
};

}  // namespace starling::native
