#include "starling/native/Bitmap.h"

#include <cmath>
#include <cstring>

#include "rt/Error.h"
#include "rt/Function.h"
#include "starling/rendering/Painter.h"
#include "starling/textures/ConcreteTexture.h"
#include "starling/textures/Texture.h"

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

void Bitmap::invalidate() {
    stale_ = true;
    opaqueKnown_ = false;
}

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

bool Bitmap::opaque() {
    if (!opaqueKnown_) {
        opaque_ = data_ && !data_->isDisposed() && allOpaque(data_->rgba());
        opaqueKnown_ = true;
    }
    return opaque_;
}

namespace {

// Unscaled, unrotated and at whole pixels.
bool whole(const geom::Matrix& m) {
    return m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && m.tx == std::floor(m.tx) &&
           m.ty == std::floor(m.ty);
}

}  // namespace

bool Bitmap::hidesWindow(const geom::Matrix& m, int width, int height) {
    if (!data_ || data_->isDisposed() || data_->rgba().empty() || !whole(m)) return false;
    if (data_->width() > textures::Texture::maxSize() || data_->height() > textures::Texture::maxSize())
        return false;  // not drawn
    return m.tx <= 0 && m.ty <= 0 && m.tx + data_->width() >= width && m.ty + data_->height() >= height &&
           opaque();
}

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
    } else if (stale_) {
        texture_->uploadBitmapData(*data_);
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
    const bool copy = st.alpha >= 1 && st.blendMode == rendering::BlendMode::NORMAL && whole(st.matrix) &&
                      opaque();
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
