/*
 * Draws an object into an offscreen target, reads the pixels back, lets the subclass process them
 * and draws the result as one quad. The subclass supplies paddingX and paddingY, which size the
 * target, and processPixels, which changes it. target_ holds the raw drawing and output_ the
 * processed one; the last* fields and outputRect_ record what output_ was made from, so an
 * unchanged frame skips the processing.
 */
#include "starling/filters/FragmentFilter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "starling/display/DisplayObject.h"
#include "starling/filters/PixelKernels.h"
#include "starling/rendering/Painter.h"
#include "starling/textures/ConcreteTexture.h"
#include "starling/textures/Texture.h"

namespace starling::filters {

FragmentFilter::FragmentFilter() = default;

FragmentFilter::~FragmentFilter() { dispose(); }

void FragmentFilter::setResolution(double r) {
    // NaN fails r > 0, so it becomes 1 like zero and negative values.
    double v = r > 0 && std::isfinite(r) ? r : 1;
    if (v != resolution_) {
        resolution_ = v;
        setRequiresRedraw();
    }
}

void FragmentFilter::dispose() {
    // The destructor calls this too, so a second call has to do nothing.
    if (disposed_) return;
    disposed_ = true;
    if (target_) target_->dispose();
    if (output_) output_->dispose();
    target_.reset();
    output_.reset();
    lastSource_.clear();
}

void FragmentFilter::render(display::DisplayObject& object, rendering::Painter& painter) {
    SDL_Renderer* renderer = painter.renderer();
    if (disposed_ || !renderer) {
        if (!disposed_) object.render(painter);
        return;
    }
    const geom::Matrix& m = painter.state().matrix;
    // The longer of the two transformed axes sets the scale, so a stretched object keeps its
    // detail: axes of 2 and 1 at resolution 0.5 give scale 1.
    double scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)) * resolution_;
    // Written as a negation so that NaN is turned away too.
    if (!(scale > 0) || !std::isfinite(scale)) return;
    geom::Rectangle bounds = object.getBounds(&object);
    if (bounds.isEmpty() || !std::isfinite(bounds.width) || !std::isfinite(bounds.height)) return;

    // The target's pixels: the content's box at the scale, plus the padding; a target above the
    // texture limit is drawn at a smaller scale.
    int w = 0, h = 0, x0 = 0, y0 = 0, padX = 0, padY = 0;
    // Padding depends on the scale, so each attempt works out the whole box again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        padX = std::max(0, paddingX(scale));
        padY = std::max(0, paddingY(scale));
        x0 = static_cast<int>(std::floor(bounds.x * scale)) - padX;
        y0 = static_cast<int>(std::floor(bounds.y * scale)) - padY;
        int x1 = static_cast<int>(std::ceil(bounds.right() * scale)) + padX;
        int y1 = static_cast<int>(std::ceil(bounds.bottom() * scale)) + padY;
        w = std::max(1, x1 - x0);
        h = std::max(1, y1 - y0);
        int limit = textures::Texture::maxSize();
        if (w <= limit && h <= limit) break;
        // The extra terms leave room for padding and rounding. With a limit of 4096, a width of
        // 8192 and no padding, the factor is 4096 / 8194 and the next width about 4095.
        scale *= static_cast<double>(limit) / (std::max(w, h) + 2.0 * std::max(padX, padY) + 2);
        // Zero marks a failed attempt; after the eighth, the check below gives up.
        w = h = 0;
    }
    if (w <= 0 || h <= 0) return;

    // Send what is batched before the render target changes.
    painter.finish();
    if (!target_ || target_->nativeWidth() != w || target_->nativeHeight() != h) {
        if (target_) target_->dispose();
        target_ = std::make_shared<textures::ConcreteTexture>(w, h, 1, false, "bgra", true);
    }
    SDL_Texture* target = target_->deviceTexture(renderer);
    if (!target) return;
    target_->setDeviceOwned(true);  // the content lives on the device (again after a loss)
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, target) != 0) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    {
        rendering::Painter inner(renderer);
        // Moves the padded box's corner to pixel (0, 0). With bounds.x 10, scale 2 and padding 3,
        // x0 is 17 and the content starts at pixel 20 - 17 = 3.
        inner.beginKeep(geom::Matrix(scale, 0, 0, scale, -x0, -y0));
        object.render(inner);
        // The batch must reach the target before the pixels are read.
        inner.finish();
    }
    std::vector<uint8_t> source(size_t(w) * size_t(h) * 4);
    // This reads the current render target, so the previous one is restored only afterwards, and
    // before the exit on a failed read.
    bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, source.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    if (!read) return;

    // Dividing the whole-pixel box by the scale keeps each output pixel over the spot it was drawn
    // from.
    const geom::Rectangle rect(x0 / scale, y0 / scale, w / scale, h / scale);
    // A lost context drops the device copy (and the pixels): the result is made again.
    bool fresh = output_ && !output_->isDisposed() && output_->currentDevice() != nullptr &&
                 lastVersion_ == version_ && lastScale_ == scale && rect.x == outputRect_.x &&
                 rect.y == outputRect_.y && rect.width == outputRect_.width &&
                 rect.height == outputRect_.height && source == lastSource_;
    if (!fresh) {
        // Drawing over a cleared, transparent target leaves colours multiplied by alpha, while the
        // upload below takes straight ones.
        std::vector<float> px = PixelKernels::fromPremultiplied(source);
        processPixels(px, w, h, scale);
        ++processCount_;
        if (!output_ || output_->nativeWidth() != w || output_->nativeHeight() != h) {
            if (output_) output_->dispose();
            output_ = std::make_shared<textures::ConcreteTexture>(w, h, scale, false, "bgra");
        }
        output_->uploadPixels(PixelKernels::toStraight(px));
        // Moving is fine, as source is not used again; these four values are the key the next
        // frame is compared with.
        lastSource_ = std::move(source);
        lastVersion_ = version_;
        lastScale_ = scale;
        outputRect_ = rect;
    }
    SDL_Texture* device = output_->deviceTexture(renderer);
    if (!device) return;
    const auto& r = outputRect_;
    // The corners stay in the object's space because the painter's state still holds its
    // transform.
    const float l = float(r.x), t = float(r.y), rr = float(r.right()), b = float(r.bottom());
    rendering::Vertex v[4] = {{l, t, 0, 0, 0xFFFFFF, 1}, {rr, t, 1, 0, 0xFFFFFF, 1},
                              {l, b, 0, 1, 0xFFFFFF, 1}, {rr, b, 1, 1, 0xFFFFFF, 1}};
    painter.drawQuad(v, device, true);
}

}  // namespace starling::filters
