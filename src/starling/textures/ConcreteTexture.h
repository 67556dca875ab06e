// The root of a texture tree: straight-alpha RGBA8 pixels and, while a render context exists,
// one SDL_Texture made from them on first draw.
//
// After a device loss the content is gone: the texture reads as transparent until onRestore
// uploads again. The default onRestore of a texture made from pixels, bitmap data or the
// container uploads that source again (it is kept for this); textures made with noOnRestore
// wait for their owner.
//
// The pixels live in one buffer that the kept source shares until either changes: keeping the
// source copies nothing, and an upload handed a buffer takes it over without a copy.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "rt/Function.h"
#include "starling/Forward.h"
#include "starling/textures/Texture.h"

namespace starling::textures {

class ConcreteTexture : public Texture {
public:
    // width and height in pixels.
    ConcreteTexture(int width, int height, double scale, bool premultipliedAlpha,
                    std::string format, bool optimizeForRenderToTexture = false);
    // With its first pixels (width * height * 4 straight RGBA bytes, taken over; a wrong size
    // throws ArgumentError), so the transparent start is never written.
    ConcreteTexture(int width, int height, std::vector<uint8_t> rgba, double scale,
                    bool premultipliedAlpha, std::string format,
                    bool optimizeForRenderToTexture = false);
    ~ConcreteTexture() override;

    double width() const override { return width_ / scale_; }
    double height() const override { return height_ / scale_; }
    double nativeWidth() const override { return width_; }
    double nativeHeight() const override { return height_; }
    double scale() const override { return scale_; }
    ConcreteTexture* root() const override { return const_cast<ConcreteTexture*>(this); }
    std::string format() const override { return format_; }
    bool premultipliedAlpha() const override { return pma_; }
    geom::Point rootCoords(double u, double v) const override { return {u, v}; }
    bool isDisposed() const override { return disposed_; }
    bool optimizedForRenderTexture() const { return forTarget_; }

    // Replaces the pixels (width * height * 4 straight RGBA bytes); a wrong size throws
    // ArgumentError.
    void uploadPixels(std::span<const uint8_t> rgba);
    // The same, taking the buffer over.
    void uploadPixels(std::vector<uint8_t>&& rgba);
    void uploadBitmapData(const native::BitmapData& data);
    // The "ATF" container at offset. With async the texture is not ready until a later turn,
    // when "textureReady" is dispatched and async(this) runs once.
    void uploadAtfData(std::span<const uint8_t> data, size_t offset = 0,
                       const rt::Function& async = {});
    // Fills with one colour (0xRRGGBB) and alpha.
    void clear(uint32_t color = 0, double alpha = 0);

    // Called after a device loss, once the context is back.
    rt::Function onRestore;
    // Keeps the pixels to upload again on restore and installs the default onRestore.
    void keepSourceForRestore();

    // While the Starling object exists but is stopped, the texture reports isDisposed at once
    // and keeps its device texture; the release is retried every 1000 ms until it is started.
    // A second dispose releases nothing more.
    void dispose() override;

    // The pixels as last uploaded (empty after a loss until restored).
    const std::vector<uint8_t>& pixels() const;
    // The device texture for a renderer, made or refreshed from the pixels; null when the
    // texture is disposed or the device is lost.
    SDL_Texture* deviceTexture(SDL_Renderer* renderer);
    // Drops the device texture (the renderer is going away).
    void releaseDevice();
    // The device lost the content: pixels are gone until restored.
    void loseContent();
    // Marks the device copy stale after the pixels changed.
    void markDirty() { dirty_ = true; }
    // For render textures: the pixels live on the device target.
    void setDeviceOwned(bool v) { deviceOwned_ = v; }
    bool deviceOwned() const { return deviceOwned_; }
    SDL_Texture* currentDevice() const { return device_; }

    // Every live (not disposed) texture root, in creation order.
    static std::vector<ConcreteTexture*> liveTextures();
    // Bytes of every live root, counted as RGBA8.
    static uint64_t totalBytes();

private:
    void restoreDefault();
    void release();
    void retryRelease();
    void uploadAtfNow(std::span<const uint8_t> data, size_t offset);
    void checkSize(size_t bytes) const;
    void replaced();
    // The pixels to write in place (transparent when they were the kept source).
    std::vector<uint8_t>& ownPixels();

    int width_;
    int height_;
    double scale_;
    bool pma_;
    std::string format_;
    bool forTarget_;
    bool disposed_ = false;
    bool released_ = false;
    bool dirty_ = true;
    bool deviceOwned_ = false;
    // The pixels (null once released) and the source kept for the default restore, which is
    // never written: a write to pixels that are the source goes to a buffer of its own.
    std::shared_ptr<std::vector<uint8_t>> pixels_;
    std::shared_ptr<std::vector<uint8_t>> source_;
    SDL_Texture* device_ = nullptr;
    SDL_Renderer* deviceRenderer_ = nullptr;
    uint64_t asyncGeneration_ = 0;
};

}  // namespace starling::textures
