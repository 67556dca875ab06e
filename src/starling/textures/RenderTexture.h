// A texture that display objects are drawn into, on an SDL render target. Its content lives on
// the device: a device loss or a targets reset clears it (onRestore clears it, and the owner
// draws again).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "starling/geom/Matrix.h"
#include "starling/textures/SubTexture.h"

namespace starling::display {
class DisplayObject;
}

namespace starling::textures {

class RenderTexture : public SubTexture {
public:
    // width and height in points; scale <= 0 takes 1. Not persistent: every draw (or bundle)
    // starts from a cleared texture.
    RenderTexture(double width, double height, bool persistent = true, double scale = -1);

    bool isPersistent() const { return persistent_; }
    // Draws the object with its own transform (or the given matrix) and alpha. Nothing happens
    // without a valid render context.
    void draw(display::DisplayObject& object, const std::optional<geom::Matrix>& matrix = {},
              double alpha = 1.0);
    // Runs fn (which calls draw) as one bundle: a non-persistent texture is cleared once.
    template <class F>
    void drawBundled(F&& fn) {
        bundling_ = true;
        bundleCleared_ = false;
        try {
            fn();
        } catch (...) {
            bundling_ = false;
            throw;
        }
        bundling_ = false;
    }
    // Fills with a colour (0xRRGGBB) and alpha.
    void clear(uint32_t color = 0, double alpha = 0);

private:
    static std::shared_ptr<Texture> makeRoot(double width, double height, double scale);
    bool persistent_;
    bool bundling_ = false;
    bool bundleCleared_ = false;
};

}  // namespace starling::textures
