// A rectangle in one colour, or, as the base of Image, a textured one. Its size is its own
// bounds (not the scale); width and height setters scale as for every display object, and
// readjustSize sets the size itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "starling/display/DisplayObject.h"
#include "starling/textures/Texture.h"

namespace starling::display {

class Quad : public DisplayObject {
public:
    Quad(double width, double height, uint32_t color = 0xFFFFFF);

    // The tint, 0xRRGGBB; multiplies the texture's colours.
    uint32_t color() const { return color_; }
    void setColor(uint32_t c) { color_ = c & 0xFFFFFF; }
    // Sets the size of the bounds (negative: the texture's frame size, or unchanged without one).
    virtual void readjustSize(double width = -1, double height = -1);

    // Mirrors the texture left to right inside the same vertices.
    bool mirrorY() const { return mirrorY_; }
    void setMirrorY(bool v) { mirrorY_ = v; }

    // "bilinear" (the default), "trilinear" (drawn as bilinear) or "none".
    const std::string& textureSmoothing() const { return smoothing_; }
    void setTextureSmoothing(std::string_view s) { smoothing_ = std::string(s); }

    const std::shared_ptr<textures::Texture>& texture() const { return texture_; }

    void render(rendering::Painter& painter) override;

protected:
    Quad() = default;
    geom::Rectangle localBounds() const override { return bounds_; }
    // Draws the texture region (0..1 texture coordinates u0..u1, v0..v1 of this texture) into the
    // local rectangle r, with the tint.
    void drawRegion(rendering::Painter& painter, const geom::Rectangle& r, double u0, double v0,
                    double u1, double v1) const;
    // Where the texture's pixels go inside the bounds: the trimmed area, frame-aware.
    geom::Rectangle textureArea() const;

    std::shared_ptr<textures::Texture> texture_;
    geom::Rectangle bounds_;
    uint32_t color_ = 0xFFFFFF;
    bool mirrorY_ = false;
    std::string smoothing_ = "bilinear";
};

}  // namespace starling::display
