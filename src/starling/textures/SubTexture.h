// A region of a parent texture, in the parent's points, optionally with a frame and rotated by
// 90 degrees (an atlas stores such a picture turned clockwise).
#pragma once

#include <memory>
#include <optional>

#include "starling/textures/Texture.h"

namespace starling::textures {

class SubTexture : public Texture {
public:
    SubTexture(std::shared_ptr<Texture> parent, std::optional<geom::Rectangle> region = {},
               bool ownsParent = false, std::optional<geom::Rectangle> frame = {},
               bool rotated = false, double scaleModifier = 1);

    double width() const override;
    double height() const override;
    double nativeWidth() const override { return width() * scale(); }
    double nativeHeight() const override { return height() * scale(); }
    double scale() const override;
    ConcreteTexture* root() const override;
    geom::Point rootCoords(double u, double v) const override;
    // Ready only when the parent is.
    bool isReady() const override;
    // Follows the parent; disposed without one.
    bool isDisposed() const override;
    void dispose() override;

    const std::shared_ptr<Texture>& parent() const { return parent_; }
    const geom::Rectangle& region() const { return region_; }
    bool rotated() const { return rotated_; }
    bool ownsParent() const { return ownsParent_; }

private:
    std::shared_ptr<Texture> parent_;
    geom::Rectangle region_;
    bool ownsParent_;
    bool rotated_;
    double scaleModifier_;
    bool disposed_ = false;
};

}  // namespace starling::textures
