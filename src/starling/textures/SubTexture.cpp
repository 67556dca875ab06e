/*
 * Presents a rectangle of a parent texture as a texture of its own. Scale, root and coordinates
 * are worked out through the parent on each call, and rootCoords hands the converted point up the
 * chain, so regions of regions work. Disposal reaches the parent only when this object was made
 * its owner.
 */
#include "starling/textures/SubTexture.h"

#include "rt/Error.h"

namespace starling::textures {

SubTexture::SubTexture(std::shared_ptr<Texture> parent, std::optional<geom::Rectangle> region,
                       bool ownsParent, std::optional<geom::Rectangle> frame, bool rotated,
                       double scaleModifier)
    : parent_(std::move(parent)), ownsParent_(ownsParent), rotated_(rotated),
      scaleModifier_(scaleModifier > 0 ? scaleModifier : 1) {
    if (!parent_) rt::throwNullReference();
    if (region) region_ = *region;
    else region_ = geom::Rectangle(0, 0, parent_->width(), parent_->height());
    frame_ = frame;
}

double SubTexture::width() const {
    // The region keeps its stored orientation: a rotated region of 20 x 40 reads as 40 wide and 20
    // high, and a modifier of 2 makes that 20 x 10.
    return (rotated_ ? region_.height : region_.width) / scaleModifier_;
}

double SubTexture::height() const {
    return (rotated_ ? region_.width : region_.height) / scaleModifier_;
}

double SubTexture::scale() const { return parent_->scale() * scaleModifier_; }

ConcreteTexture* SubTexture::root() const { return parent_->root(); }

geom::Point SubTexture::rootCoords(double u, double v) const {
    double pw = parent_->width(), ph = parent_->height();
    if (pw <= 0 || ph <= 0) return parent_->rootCoords(0, 0);
    double pu, pv;
    // With region (0, 0, 20, 40) in a 100 x 100 parent, (u, v) = (0, 0) gives (0.2, 0), the
    // region's top right corner.
    if (rotated_) {
        // Stored turned clockwise: the picture's x runs down the region, its y to the left.
        pu = (region_.x + (1 - v) * region_.width) / pw;
        pv = (region_.y + u * region_.height) / ph;
    } else {
        pu = (region_.x + u * region_.width) / pw;
        pv = (region_.y + v * region_.height) / ph;
    }
    return parent_->rootCoords(pu, pv);
}

bool SubTexture::isReady() const { return parent_ && parent_->isReady() && ready_; }

bool SubTexture::isDisposed() const { return disposed_ || !parent_ || parent_->isDisposed(); }

void SubTexture::dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (ownsParent_ && parent_) parent_->dispose();
}

}  // namespace starling::textures
