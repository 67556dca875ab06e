// The base of the display-object filters. A filtered object is drawn into an offscreen render
// target at the filter's resolution, read back, processed on the CPU (processPixels), uploaded
// and drawn in the object's place with its alpha and blend mode.
//
// The processed result is cached with the object: each frame the object is drawn into the
// target again and compared with the last source; the CPU work runs only when those pixels,
// the scale or the filter's settings (setRequiresRedraw) changed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rt/Object.h"
#include "starling/geom/Rectangle.h"

namespace starling::display {
class DisplayObject;
}
namespace starling::rendering {
class Painter;
}
namespace starling::textures {
class ConcreteTexture;
}

namespace starling::filters {

class FragmentFilter : public rt::Object {
public:
    FragmentFilter();
    ~FragmentFilter() override;

    // Pixels per point of the target, relative to the object's scale on screen (0 < r <= 1 is
    // usual); values <= 0 count as 1.
    double resolution() const { return resolution_; }
    void setResolution(double r);

    // Draws the object's content (its transform, alpha and blend mode are already in the
    // painter's state) through the filter.
    void render(display::DisplayObject& object, rendering::Painter& painter);

    // Drops the cached result: the next draw processes again.
    void setRequiresRedraw() { ++version_; }
    // How many times the CPU processing ran (the cache's work).
    int processCount() const { return processCount_; }

    void dispose();
    bool isDisposed() const { return disposed_; }

protected:
    // Pixels the effect reaches beyond the content, on each axis, at a scale of pixels per point.
    virtual int paddingX(double scale) const { (void)scale; return 0; }
    virtual int paddingY(double scale) const { (void)scale; return 0; }
    // Processes premultiplied RGBA floats of w x h in place; scale is pixels per point.
    virtual void processPixels(std::vector<float>& pixels, int w, int h, double scale) = 0;

private:
    friend class FilterChain;
    double resolution_ = 1;
    uint64_t version_ = 1;
    bool disposed_ = false;
    int processCount_ = 0;
    std::shared_ptr<textures::ConcreteTexture> target_;
    std::shared_ptr<textures::ConcreteTexture> output_;
    std::vector<uint8_t> lastSource_;
    uint64_t lastVersion_ = 0;
    double lastScale_ = 0;
    geom::Rectangle outputRect_;  // where the output goes, in the object's space
};

}  // namespace starling::filters
