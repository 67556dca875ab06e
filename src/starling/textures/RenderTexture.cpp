/*
 * Renders display objects into the device texture of a root made by makeRoot, while the SubTexture
 * base shows the requested size in points. draw points the SDL renderer at that texture, runs a
 * new Painter over the object and then puts the former target back. Both draw and clear look up
 * the current Starling's renderer: without one, draw does nothing and clear only reaches the root.
 * For a non-persistent texture draw calls clear first, once per call or once per bundle, which it
 * tracks in the two bundle flags.
 */
#include "starling/textures/RenderTexture.h"

#include <SDL.h>

#include <cmath>

#include "starling/core/Starling.h"
#include "starling/display/DisplayObject.h"
#include "starling/display/DisplayObjectContainer.h"
#include "starling/rendering/Painter.h"
#include "starling/textures/ConcreteTexture.h"

namespace starling::textures {

std::shared_ptr<Texture> RenderTexture::makeRoot(double width, double height, double scale) {
    if (!(scale > 0)) scale = 1;
    // Rounded up so that a fractional size still fits, and at least one pixel: 10.2 points at
    // scale 2 make 20.4, so 21 pixels, while the region given to the base stays 10.2 points wide.
    int w = std::max(1, static_cast<int>(std::ceil(width * scale)));
    int h = std::max(1, static_cast<int>(std::ceil(height * scale)));
    auto root = std::make_shared<ConcreteTexture>(w, h, scale, false, TextureFormat::BGRA, true);
    root->setDeviceOwned(true);
    root->onRestore = rt::fn(root.get(), [r = root.get()]() { r->clear(); });
    return root;
}

RenderTexture::RenderTexture(double width, double height, bool persistent, double scale)
    : SubTexture(makeRoot(width, height, scale), geom::Rectangle(0, 0, width, height), true),
      persistent_(persistent) {}

namespace {

SDL_Renderer* currentRenderer() {
    auto* s = core::Starling::current();
    if (!s || !s->contextValid()) return nullptr;
    return s->context()->renderer();
}

}  // namespace

void RenderTexture::clear(uint32_t color, double alpha) {
    ConcreteTexture* r = root();
    if (!r || r->isDisposed()) return;
    SDL_Renderer* renderer = currentRenderer();
    if (!renderer) {
        r->clear(color, alpha);
        return;
    }
    r->setDeviceOwned(false);
    r->clear(color, alpha);
    r->deviceTexture(renderer);  // uploads the cleared pixels
    r->setDeviceOwned(true);
}

void RenderTexture::draw(display::DisplayObject& object, const std::optional<geom::Matrix>& matrix,
                         double alpha) {
    ConcreteTexture* r = root();
    SDL_Renderer* renderer = currentRenderer();
    if (!r || r->isDisposed() || !renderer) return;
    if (!persistent_ && (!bundling_ || !bundleCleared_)) {
        clear();
        bundleCleared_ = true;
    }
    SDL_Texture* target = r->deviceTexture(renderer);
    if (!target) return;
    r->setDeviceOwned(true);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, target) != 0) return;
    rendering::Painter painter(renderer);
    double s = r->scale();
    painter.beginKeep(geom::Matrix(s, 0, 0, s, 0, 0));
    painter.pushState();
    auto& st = painter.state();
    geom::Matrix m = matrix ? *matrix : object.transformationMatrix();
    // The object's matrix applies first and the painter's base scale second: at scale 2, a point
    // moved to (10, 5) lands on pixel (20, 10).
    m.concat(st.matrix);
    st.matrix = m;
    st.alpha = alpha * object.alpha();
    painter.setBlendMode(object.blendMode());
    if (object.hasVisibleArea() || object.isMask()) object.renderFiltered(painter);
    painter.popState();
    painter.finish();
    SDL_SetRenderTarget(renderer, previous);
}

}  // namespace starling::textures
