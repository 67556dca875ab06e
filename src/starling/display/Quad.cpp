/*
 * Draws a rectangle as four vertices, with or without a texture. The bounds give the size,
 * textureArea places the trimmed pixels inside them, and drawRegion maps the corners to texture
 * coordinates and hands the quad to the painter.
 */
#include "starling/display/Quad.h"

#include "starling/rendering/Painter.h"
#include "starling/textures/ConcreteTexture.h"

namespace starling::display {

Quad::Quad(double width, double height, uint32_t color)
    : bounds_(0, 0, width, height), color_(color & 0xFFFFFF) {}

void Quad::readjustSize(double width, double height) {
    // Each axis is decided alone: with a 100 x 80 frame, (-1, 50) gives 100 x 50.
    if (width < 0) width = texture_ ? texture_->frameWidth() : bounds_.width;
    if (height < 0) height = texture_ ? texture_->frameHeight() : bounds_.height;
    bounds_ = geom::Rectangle(0, 0, width, height);
}

geom::Rectangle Quad::textureArea() const {
    if (!texture_) return bounds_;
    const auto& frame = texture_->frame();
    if (!frame || frame->width <= 0 || frame->height <= 0) return bounds_;
    // With a frame of x -10 and width 100 in bounds 200 wide, sx is 2, so a texture 80 wide starts
    // at 20 and covers 160.
    double sx = bounds_.width / frame->width, sy = bounds_.height / frame->height;
    return {-frame->x * sx, -frame->y * sy, texture_->width() * sx, texture_->height() * sy};
}

void Quad::drawRegion(rendering::Painter& painter, const geom::Rectangle& r, double u0, double v0,
                      double u1, double v1) const {
    if (r.width == 0 || r.height == 0) return;
    SDL_Texture* device = nullptr;
    bool smooth = smoothing_ != rendering::TextureSmoothing::NONE;
    if (texture_) {
        textures::ConcreteTexture* root = texture_->root();
        // Without a root or a device texture nothing is drawn; a null device is kept for the quad
        // that has no texture.
        if (!root) return;
        device = root->deviceTexture(painter.renderer());
        if (!device) return;
    }
    auto uv = [&](double u, double v) {
        if (!texture_) return geom::Point(u, v);
        // The device texture comes from the root, so this texture's coordinates are converted to
        // the root's.
        return texture_->rootCoords(u, v);
    };
    // Left to right mirroring swaps the u coordinates, the vertices stay.
    double ul = mirrorY_ ? u1 : u0, ur = mirrorY_ ? u0 : u1;
    geom::Point tl = uv(ul, v0), tr = uv(ur, v0), bl = uv(ul, v1), br = uv(ur, v1);
    const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.right()), y1 = float(r.bottom());
    rendering::Vertex v[4] = {
        {x0, y0, float(tl.x), float(tl.y), color_, 1.0f},
        {x1, y0, float(tr.x), float(tr.y), color_, 1.0f},
        {x0, y1, float(bl.x), float(bl.y), color_, 1.0f},
        {x1, y1, float(br.x), float(br.y), color_, 1.0f},
    };
    painter.drawQuad(v, device, smooth);
}

void Quad::render(rendering::Painter& painter) {
    drawRegion(painter, textureArea(), 0, 0, 1, 1);
}

}  // namespace starling::display
