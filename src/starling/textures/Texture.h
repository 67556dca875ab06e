// The base of every texture. Sizes are in points: pixels divided by the scale. A texture may be
// a region of another (SubTexture) down to one root (ConcreteTexture) that holds the pixels.
//
// frame is the untrimmed rectangle of a trimmed picture (x and y at most 0), or absent; an
// image shows the trimmed pixels offset by (-frame.x, -frame.y) inside it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rt/Function.h"
#include "rt/Object.h"
#include "starling/events/EventDispatcher.h"
#include "starling/geom/Point.h"
#include "starling/geom/Rectangle.h"
#include "starling/textures/TextureOptions.h"

namespace starling::native {
class BitmapData;
}

namespace starling::textures {

class ConcreteTexture;

class Texture : public events::EventDispatcher {
public:
    ~Texture() override;

    // Width and height in points (the trimmed region).
    virtual double width() const = 0;
    virtual double height() const = 0;
    // In pixels.
    virtual double nativeWidth() const = 0;
    virtual double nativeHeight() const = 0;
    virtual double scale() const = 0;
    virtual ConcreteTexture* root() const = 0;
    std::shared_ptr<ConcreteTexture> rootShared() const;
    virtual std::string format() const;
    virtual bool premultipliedAlpha() const;

    const std::optional<geom::Rectangle>& frame() const { return frame_; }
    double frameWidth() const { return frame_ ? frame_->width : width(); }
    double frameHeight() const { return frame_ ? frame_->height : height(); }
    // The game's names for the same.
    double framewidth() const { return frameWidth(); }
    double frameheight() const { return frameHeight(); }

    // Maps a texture coordinate of this texture (0..1 over its region) to one of the root.
    virtual geom::Point rootCoords(double u, double v) const = 0;

    // True when the pixels are on the device (false while an asynchronous upload runs).
    virtual bool isReady() const { return ready_; }
    void setReady(bool r) { ready_ = r; }
    virtual bool isDisposed() const = 0;
    virtual void dispose() = 0;

    // Time of the last use that its users record (ms of getTimer; 0: never).
    uint32_t lastusetime = 0;
    std::string TexturePath;

    // ---- factories ----
    // The largest side, in pixels, of a texture (4096 by default).
    static int maxSize();
    static void setMaxSize(int pixels);
    // Live device textures.
    static int nTextureCount();

    // From straight-alpha RGBA pixels (width * height * 4 bytes).
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::span<const uint8_t> rgba,
                                               const TextureOptions& options = {},
                                               bool noOnRestore = false);
    // The same, taking the buffer over: nothing is copied, also not for the restore.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<uint8_t>&& rgba,
                                               const TextureOptions& options = {},
                                               bool noOnRestore = false);
    static std::shared_ptr<Texture> fromBitmapData(const std::shared_ptr<native::BitmapData>& data,
                                                   bool generateMipMaps = false,
                                                   bool optimizeForRenderToTexture = false,
                                                   double scale = 1,
                                                   const std::string& format = TextureFormat::BGRA,
                                                   bool forcePotTexture = false);
    // Bitmap data, or bytes: the "ATF" container, or an image SDL_image decodes.
    static std::shared_ptr<Texture> fromData(const std::shared_ptr<native::BitmapData>& data,
                                             const TextureOptions& options = {},
                                             bool noOnRestore = false);
    static std::shared_ptr<Texture> fromData(std::span<const uint8_t> bytes,
                                             const TextureOptions& options = {},
                                             bool noOnRestore = false);
    // The "ATF" container; with async, the texture is not ready until a later turn, then
    // async(texture) runs once. Bad data throws ArgumentError.
    static std::shared_ptr<Texture> fromAtfData(std::span<const uint8_t> data, double scale = 1,
                                                bool useMipMaps = false,
                                                const rt::Function& async = {},
                                                bool premultipliedAlpha = false,
                                                bool noOnRestore = false);
    // A region (in the texture's points) of another texture, with an optional frame.
    static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& texture,
                                                std::optional<geom::Rectangle> region = {},
                                                std::optional<geom::Rectangle> frame = {},
                                                bool rotated = false, double scaleModifier = 1);
    // A transparent texture of width x height points.
    static std::shared_ptr<Texture> empty(double width, double height,
                                          bool premultipliedAlpha = true, bool mipMapping = false,
                                          bool optimizeForRenderToTexture = false,
                                          double scale = -1,
                                          const std::string& format = TextureFormat::BGRA,
                                          bool forcePotTexture = false, bool noOnRestore = false);
    // A texture of one colour, 0xAARRGGBB.
    static std::shared_ptr<Texture> fromColor(double width, double height,
                                              uint32_t color = 0xFFFFFFFF, double scale = -1);

protected:
    Texture() = default;
    std::optional<geom::Rectangle> frame_;
    bool ready_ = true;
};

}  // namespace starling::textures
