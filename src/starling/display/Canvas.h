// Filled shapes: rectangles, circles, ellipses and polygons, each in the fill colour and alpha
// current when it was drawn. It hit-tests inside any shape, and serves as a mask (by its
// bounding rectangle) and as a full-stage cover (alpha 0 still catches touches).
#pragma once

#include <cstdint>
#include <vector>

#include "starling/display/DisplayObject.h"

namespace starling::display {

class Canvas : public DisplayObject {
public:
    Canvas() = default;

    void clear();
    void beginFill(uint32_t color = 0xFFFFFF, double alpha = 1.0);
    void endFill();
    void drawRectangle(double x, double y, double width, double height);
    void drawCircle(double x, double y, double radius);
    // The ellipse inside the rectangle x, y, width, height.
    void drawEllipse(double x, double y, double width, double height);
    // A closed polygon; concave ones are filled as a fan from the first corner.
    void drawPolygon(const std::vector<geom::Point>& corners);

    size_t numShapes() const { return shapes_.size(); }
    std::shared_ptr<DisplayObject> hitTest(const geom::Point& localPoint) override;
    void render(rendering::Painter& painter) override;

protected:
    geom::Rectangle localBounds() const override;

private:
    struct Shape {
        std::vector<geom::Point> points;  // the outline
        uint32_t color;
        double alpha;
        bool convexFan;
    };
    void add(std::vector<geom::Point> points);

    std::vector<Shape> shapes_;
    uint32_t fillColor_ = 0xFFFFFF;
    double fillAlpha_ = 1.0;
};

}  // namespace starling::display
