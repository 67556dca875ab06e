/*
 * Draws a texture into the bounds inherited from Quad, as one quad or, with a scale-9 grid, as up
 * to nine. A different texture resets the bounds to its frame size; while a grid is set, the width
 * and height setters change the bounds instead of the scale. Rendering reads texture, grid and
 * bounds afresh on each call, so a setter leaves nothing to rebuild.
 */
#include "starling/display/Image.h"

#include <algorithm>
#include <cmath>

#include "starling/rendering/Painter.h"

namespace starling::display {

Image::Image(std::shared_ptr<textures::Texture> texture) {
    setHidevisible(false);
    setTexture(std::move(texture));
    // With a null argument setTexture returns early, because texture_ is already null, so the 0 x
    // 0 size and the hidden state have to be set here.
    if (!texture_) readjustSize(0, 0);
}

void Image::setTexture(std::shared_ptr<textures::Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    setHidevisible(texture_ != nullptr);
    // Negative sizes ask for the frame size, so a width or height set earlier through the grid
    // path is lost.
    if (texture_) readjustSize(-1, -1);
    else readjustSize(0, 0);
}

void Image::setScale9Grid(std::optional<geom::Rectangle> grid) { scale9Grid_ = grid; }

void Image::setWidth(double v) {
    if (!scale9Grid_) return Quad::setWidth(v);
    // A scale of 0 cannot be divided by, so it becomes 1 first. With scaleX -2, a width of 300
    // gives bounds 150 wide: the flip stays and 300 is shown.
    if (scaleX() == 0) setScaleX(1);
    readjustSize(v / std::abs(scaleX()), bounds_.height);
}

void Image::setHeight(double v) {
    if (!scale9Grid_) return Quad::setHeight(v);
    if (scaleY() == 0) setScaleY(1);
    readjustSize(bounds_.width, v / std::abs(scaleY()));
}

uint32_t Image::texturewidth() const {
    return texture_ ? static_cast<uint32_t>(std::max(0.0, texture_->width())) : 0;
}
uint32_t Image::textureheight() const {
    return texture_ ? static_cast<uint32_t>(std::max(0.0, texture_->height())) : 0;
}
uint32_t Image::textureframewidth() const {
    return texture_ ? static_cast<uint32_t>(std::max(0.0, texture_->frameWidth())) : 0;
}
uint32_t Image::textureframeheight() const {
    return texture_ ? static_cast<uint32_t>(std::max(0.0, texture_->frameHeight())) : 0;
}

std::shared_ptr<DisplayObject> Image::hitTest(const geom::Point& localPoint) {
    if (!texture_) return nullptr;
    return Quad::hitTest(localPoint);
}

void Image::render(rendering::Painter& painter) {
    if (!texture_ || !texture_->isReady() || texture_->isDisposed()) return;
    if (scale9Grid_) return renderScale9(painter);
    Quad::render(painter);
}

void Image::renderScale9(rendering::Painter& painter) {
    const double fw = texture_->frameWidth(), fh = texture_->frameHeight();
    const double tw = texture_->width(), th = texture_->height();
    if (fw <= 0 || fh <= 0 || tw <= 0 || th <= 0) return;
    // The trimmed pixels inside the frame.
    geom::Rectangle trim(0, 0, tw, th);
    if (const auto& f = texture_->frame()) trim = geom::Rectangle(-f->x, -f->y, tw, th);
    const geom::Rectangle g = *scale9Grid_;
    // Source edges in frame space and target edges in the bounds, per axis.
    auto axis = [](double gridStart, double gridSize, double full, double target, double out[4],
                   double src[4]) {
        double a = std::clamp(gridStart, 0.0, full);
        double b = std::clamp(gridStart + gridSize, a, full);
        double first = a, last = full - b;
        double centre = target - first - last;
        // A target too small for both ends squeezes them in proportion and drops the centre: ends
        // of 20 and 20 in a target of 30 give k = 0.75, so 15 and 15.
        if (centre < 0) {
            double k = (first + last) > 0 ? target / (first + last) : 0;
            first *= k;
            last *= k;
            centre = 0;
        }
        src[0] = 0, src[1] = a, src[2] = b, src[3] = full;
        out[0] = 0, out[1] = first, out[2] = first + centre, out[3] = first + centre + last;
    };
    double sx[4], dx[4], sy[4], dy[4];
    axis(g.x, g.width, fw, bounds_.width, dx, sx);
    axis(g.y, g.height, fh, bounds_.height, dy, sy);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            geom::Rectangle cell(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            geom::Rectangle part = cell.intersection(trim);
            if (part.isEmpty()) continue;
            // For a frame 100 wide, a grid from 20 to 80 and a target of 220, the centre stretches
            // 60 to 180, so kx is 3 there and 1 in the corners.
            double kx = cell.width > 0 ? (dx[col + 1] - dx[col]) / cell.width : 0;
            double ky = cell.height > 0 ? (dy[row + 1] - dy[row]) / cell.height : 0;
            geom::Rectangle target(dx[col] + (part.x - cell.x) * kx, dy[row] + (part.y - cell.y) * ky,
                                   part.width * kx, part.height * ky);
            // Mirrored, the cells trade sides too (drawRegion flips each cell's own pixels),
            // so the whole image reads right to left and the corners keep their size.
            if (mirrorY_) target.x = bounds_.width - target.right();
            // Texture coordinates count from the trimmed pixels, not from the frame: with trim.x 5
            // and trim.width 90, a part from 5 to 20 gets u from 0 to 1/6.
            double u0 = (part.x - trim.x) / trim.width, u1 = (part.right() - trim.x) / trim.width;
            double v0 = (part.y - trim.y) / trim.height, v1 = (part.bottom() - trim.y) / trim.height;
            drawRegion(painter, target, u0, v0, u1, v1);
        }
    }
}

}  // namespace starling::display
