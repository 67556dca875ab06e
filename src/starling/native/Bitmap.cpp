#include "starling/native/Bitmap.h"

#include <cmath>
#include <cstring>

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
    if (!data_) {
        if (texture_) texture_->dispose();
        texture_.reset();
    }
    invalidate();
}

void Bitmap::invalidate() { stale_ = true; }

namespace {

// Whether every pixel's alpha is 255 (an AND over whole pixels, which vectorises).
bool allOpaque(const std::vector<uint8_t>& rgba) {
    uint32_t all = 0xFFFFFFFFu;
    const size_t n = rgba.size() / 4;
    for (size_t i = 0; i < n; ++i) {
        uint32_t px;
        std::memcpy(&px, &rgba[i * 4], 4);
        all &= px;
    }
    return n > 0 && (all & 0xFF000000u) == 0xFF000000u;
}

}  // namespace

geom::Rectangle Bitmap::contentBounds() const {
    return data_ && !data_->isDisposed() ? data_->rect() : geom::Rectangle();
}

void Bitmap::draw(rendering::Painter& painter) {
    if (!data_ || data_->isDisposed() || data_->rgba().empty()) return;
    // A bitmap of the texture's size is uploaded into it (its buffers and device texture are
    // reused: a door of frames changes pictures without new allocations); another size makes a
    // new texture.
    if (texture_ && (texture_->isDisposed() || texture_->nativeWidth() != data_->width() ||
                     texture_->nativeHeight() != data_->height())) {
        texture_->dispose();
        texture_.reset();
    }
    if (!texture_) {
        try {
            texture_ = std::make_shared<textures::ConcreteTexture>(
                data_->width(), data_->height(), data_->rgba(), 1, false, "bgra");
        } catch (const rt::Error&) {
            return;  // above the texture size limit: nothing to show
        }
        // After a lost context the texture is filled again from the bitmap's own pixels (no
        // second copy of them is kept).
        texture_->onRestore = rt::fn(this, [this] {
            if (texture_ && data_ && !data_->isDisposed()) texture_->uploadBitmapData(*data_);
        });
        opaque_ = allOpaque(data_->rgba());
    } else if (stale_) {
        texture_->uploadBitmapData(*data_);
        opaque_ = allOpaque(data_->rgba());
    }
    stale_ = false;
    SDL_Texture* device = texture_->deviceTexture(painter.renderer());
    if (!device) return;
    const float w = static_cast<float>(data_->width()), h = static_cast<float>(data_->height());
    rendering::Vertex v[4] = {{0, 0, 0, 0, 0xFFFFFF, 1}, {w, 0, 1, 0, 0xFFFFFF, 1},
                              {0, h, 0, 1, 0xFFFFFF, 1}, {w, h, 1, 1, 0xFFFFFF, 1}};
    // An opaque picture drawn whole, unscaled and at whole pixels replaces what is below it: it
    // is copied rather than blended (the same pixels, in a fraction of the time).
    const auto& st = painter.state();
    const bool copy = opaque_ && st.alpha >= 1 && st.blendMode == rendering::BlendMode::NORMAL &&
                      st.matrix.a == 1 && st.matrix.d == 1 && st.matrix.b == 0 && st.matrix.c == 0 &&
                      st.matrix.tx == std::floor(st.matrix.tx) && st.matrix.ty == std::floor(st.matrix.ty);
    if (!copy) {
        painter.drawQuad(v, device, smoothing);
        return;
    }
    painter.pushState();
    painter.setBlendMode(rendering::BlendMode::NONE);
    painter.drawQuad(v, device, smoothing);
    painter.popState();
}

}  // namespace starling::native
