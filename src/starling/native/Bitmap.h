// Shows bitmap data on the native display list, through a texture made on first draw.
// invalidate() after changing the pixels shows the change.
#pragma once

#include <memory>
#include <string>

#include "starling/native/BitmapData.h"
#include "starling/native/DisplayObject.h"

namespace starling::textures {
class ConcreteTexture;
}

namespace starling::native {

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, std::string pixelSnapping = "auto",
                    bool smoothing = false);
    ~Bitmap() override;

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    void invalidate();
    bool smoothing;
    std::string pixelSnapping;

    geom::Rectangle contentBounds() const override;
    void draw(rendering::Painter& painter) override;
    bool hidesWindow(const geom::Matrix& m, int width, int height) override;

private:
    std::shared_ptr<BitmapData> data_;
    std::shared_ptr<textures::ConcreteTexture> texture_;
    bool stale_ = true;    // the pixels changed since the texture was filled
    // Every pixel of the bitmap is opaque (worked out on demand).
    bool opaque();
    bool opaque_ = false;
    bool opaqueKnown_ = false;
};

}  // namespace starling::native
