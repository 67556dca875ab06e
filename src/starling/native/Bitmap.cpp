#include "starling/native/Bitmap.h"

#include "rt/Error.h"
#include "rt/Function.h"
#include "starling/rendering/Painter.h"
#include "starling/textures/ConcreteTexture.h"

namespace starling::native {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, std::string snapping, bool smooth)
    : smoothing(smooth), pixelSnapping(std::move(snapping)), data_(std::move(data)) {}

Bitmap::~Bitmap() {
    if (texture_) texture_->dispose();
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    data_ = std::move(data);
    invalidate();
}

void Bitmap::invalidate() {
    if (texture_) texture_->dispose();
    texture_.reset();
}

geom::Rectangle Bitmap::contentBounds() const {
    return data_ && !data_->isDisposed() ? data_->rect() : geom::Rectangle();
}

void Bitmap::draw(rendering::Painter& painter) {
    if (!data_ || data_->isDisposed() || data_->rgba().empty()) return;
    if (!texture_) {
        try {
            texture_ = std::make_shared<textures::ConcreteTexture>(data_->width(), data_->height(),
                                                                   1, false, "bgra");
        } catch (const rt::Error&) {
            return;  // above the texture size limit: nothing to show
        }
        texture_->uploadBitmapData(*data_);
        // After a lost context the texture is filled again from the bitmap's own pixels (no
        // second copy of them is kept).
        texture_->onRestore = rt::fn(this, [this] {
            if (texture_ && data_ && !data_->isDisposed()) texture_->uploadBitmapData(*data_);
        });
    }
    SDL_Texture* device = texture_->deviceTexture(painter.renderer());
    if (!device) return;
    const float w = static_cast<float>(data_->width()), h = static_cast<float>(data_->height());
    rendering::Vertex v[4] = {{0, 0, 0, 0, 0xFFFFFF, 1}, {w, 0, 1, 0, 0xFFFFFF, 1},
                              {0, h, 0, 1, 0xFFFFFF, 1}, {w, h, 1, 1, 0xFFFFFF, 1}};
    painter.drawQuad(v, device, smoothing);
}

}  // namespace starling::native
