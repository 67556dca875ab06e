// A native container with vector graphics that takes the mouse; Shape is the same without
// children or mouse.
#pragma once

#include "starling/native/DisplayObject.h"
#include "starling/native/Graphics.h"

namespace starling::native {

class Sprite : public DisplayObjectContainer {
public:
    Graphics graphics;
    bool mouseEnabled = true;
    bool buttonMode = false;

    geom::Rectangle contentBounds() const override { return graphics.bounds(); }
    bool interactive() const override { return mouseEnabled; }
    void draw(rendering::Painter& painter) override {
        graphics.draw(painter);
        DisplayObjectContainer::draw(painter);
    }
};

class Shape : public DisplayObject {
public:
    Graphics graphics;
    geom::Rectangle contentBounds() const override { return graphics.bounds(); }
    void draw(rendering::Painter& painter) override { graphics.draw(painter); }
};

}  // namespace starling::native
