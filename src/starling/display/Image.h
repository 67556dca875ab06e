// A quad that shows a texture.
//
// Setting the current texture again does nothing. A new texture sizes the image to the
// texture's frame (the untrimmed size), and the trimmed pixels are drawn offset by
// (-frame.x, -frame.y) inside it. Without a texture the image is 0 x 0, draws nothing
// (hidevisible is false) and is never hit; visible is left as it is. A texture that is not ready or is disposed draws nothing
// that frame.
#pragma once

#include <memory>
#include <optional>

#include "starling/display/Quad.h"

namespace starling::display {

class Image : public Quad {
public:
    explicit Image(std::shared_ptr<textures::Texture> texture = nullptr);

    void setTexture(std::shared_ptr<textures::Texture> texture);

    // A rectangle in texture points, relative to the frame: the corners keep their size, the
    // edges stretch along one axis and the centre along both. width and height then set the
    // size, and the scale applies on top.
    const std::optional<geom::Rectangle>& scale9Grid() const { return scale9Grid_; }
    void setScale9Grid(std::optional<geom::Rectangle> grid);

    void setWidth(double v) override;
    void setHeight(double v) override;

    // The texture's size and frame size, truncated; 0 without a texture.
    uint32_t texturewidth() const;
    uint32_t textureheight() const;
    uint32_t textureframewidth() const;
    uint32_t textureframeheight() const;
    // Sizes the image to w x h.
    void setTempSize(int w, int h) { readjustSize(w, h); }

    std::shared_ptr<DisplayObject> hitTest(const geom::Point& localPoint) override;
    void render(rendering::Painter& painter) override;

private:
    void renderScale9(rendering::Painter& painter);

    std::optional<geom::Rectangle> scale9Grid_;
};

}  // namespace starling::display
