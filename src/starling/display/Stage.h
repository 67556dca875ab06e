// The root of the display list. Its size is the design size the game sets, independent of the
// window; the Starling object maps it into the viewport. A point inside the stage that hits no
// child hits the stage itself.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "starling/display/DisplayObjectContainer.h"

namespace starling::events {
class EnterFrameEvent;
}

namespace starling::display {

class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height, uint32_t color = 0);

    int stageWidth() const { return width_; }
    void setStageWidth(int w) { width_ = w; }
    int stageHeight() const { return height_; }
    void setStageHeight(int h) { height_ = h; }
    // The clear colour, 0xRRGGBB.
    uint32_t color() const { return color_; }
    void setColor(uint32_t c) { color_ = c; }

    // Sends "enterFrame" (passedTime in seconds) to every object on the stage that listens, in
    // the order they joined: the stage's enterFrame order. Each listener runs guarded.
    void advanceTime(double passedTime);
    // The objects that receive "enterFrame", in order (objects that left the stage or stopped
    // listening are dropped as the list is read).
    std::vector<std::shared_ptr<DisplayObject>> enterFrameListeners();
    void enterFrameListeners(std::vector<std::shared_ptr<DisplayObject>>& out);

    std::shared_ptr<DisplayObject> hitTest(const geom::Point& localPoint) override;
    geom::Rectangle getBounds(const DisplayObject* targetSpace) const override;

    // The stage cannot be moved or scaled; these setters are ignored.
    void setWidth(double) override {}
    void setHeight(double) override {}

private:
    friend class DisplayObject;
    friend class DisplayObjectContainer;
    void addEnterFrameListener(DisplayObject* o);

    int width_;
    int height_;
    uint32_t color_;
    // Weak: an object that goes away simply drops out.
    std::vector<std::weak_ptr<DisplayObject>> enterFrame_;
    std::vector<DisplayObject*> enterFrameRaw_;
    // Reused from frame to frame while nobody else holds them, so a steady frame allocates
    // nothing: the list of receivers, and the event (each receiver gets it fresh).
    std::vector<std::shared_ptr<DisplayObject>> frameReceivers_;
    std::shared_ptr<events::EnterFrameEvent> frameEvent_;
};

}  // namespace starling::display
