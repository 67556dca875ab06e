/*
 * Keeps a CPU copy of a texture's pixels and builds the SDL texture from it on demand. Writes
 * leave dirty_ set, and deviceTexture() uploads on its next call. The kept source and the live
 * pixels may be one buffer, recognised by pixels_ == source_, and writers test this before writing
 * in place. Disposal has two stages: disposed_ blocks further use, while released_ means that
 * buffers, device texture and registry entry are gone.
 */
#include "starling/textures/ConcreteTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "rt/Error.h"
#include "rt/Guard.h"
#include "rt/TimerQueue.h"
#include "starling/core/Starling.h"
#include "starling/events/Event.h"
#include "starling/native/BitmapData.h"
#include "starling/rendering/ScaledCopies.h"
#include "starling/rendering/WorkCounters.h"
#include "starling/textures/AtfData.h"

namespace starling::textures {

namespace {

std::vector<ConcreteTexture*>& registry() {
    static auto* r = new std::vector<ConcreteTexture*>;  // never destroyed: textures may outlive exit
    return *r;
}

}  // namespace

namespace {

void checkSides(int width, int height) {
    if (width < 1 || height < 1 || width > Texture::maxSize() || height > Texture::maxSize())
        throw rt::ArgumentError("Error #3683: Texture too big (max is " +
                                std::to_string(Texture::maxSize()) + "x" +
                                std::to_string(Texture::maxSize()) + ").");
}

}  // namespace

ConcreteTexture::ConcreteTexture(int width, int height, double scale, bool premultipliedAlpha,
                                 std::string format, bool optimizeForRenderToTexture)
    : width_(width), height_(height), scale_(scale > 0 ? scale : 1), pma_(premultipliedAlpha),
      format_(std::move(format)), forTarget_(optimizeForRenderToTexture) {
    // Throwing before the registration below matters: a constructor that throws runs no
    // destructor, so an entry made earlier would stay as a dangling pointer.
    checkSides(width, height);
    pixels_ = std::make_shared<std::vector<uint8_t>>(size_t(width) * size_t(height) * 4, 0);
    registry().push_back(this);
    rendering::countTextureMade();
}

ConcreteTexture::ConcreteTexture(int width, int height, std::vector<uint8_t> rgba, double scale,
                                 bool premultipliedAlpha, std::string format,
                                 bool optimizeForRenderToTexture)
    : width_(width), height_(height), scale_(scale > 0 ? scale : 1), pma_(premultipliedAlpha),
      format_(std::move(format)), forTarget_(optimizeForRenderToTexture) {
    checkSides(width, height);
    checkSize(rgba.size());
    pixels_ = std::make_shared<std::vector<uint8_t>>(std::move(rgba));
    registry().push_back(this);
    rendering::countTextureMade();
}

ConcreteTexture::~ConcreteTexture() {
    releaseDevice();
    // release() has already removed the entry when released_ is set; otherwise the texture was not
    // disposed, or its release was still waiting, and it must leave the registry here.
    if (!released_) std::erase(registry(), this);
}

std::vector<ConcreteTexture*> ConcreteTexture::liveTextures() { return registry(); }

uint64_t ConcreteTexture::totalBytes() {
    uint64_t sum = 0;
    // Computed from the sides, so a texture counts the same with or without a device copy: 256 x
    // 128 adds 131072 bytes. The widening to 64 bits comes before the multiplication.
    for (auto* t : registry()) sum += uint64_t(t->width_) * uint64_t(t->height_) * 4;
    return sum;
}

const std::vector<uint8_t>& ConcreteTexture::pixels() const {
    static const std::vector<uint8_t> none;
    return pixels_ ? *pixels_ : none;
}

void ConcreteTexture::checkSize(size_t bytes) const {
    if (bytes != size_t(width_) * size_t(height_) * 4)
        throw rt::ArgumentError("Texture upload: the pixels do not match the texture's size");
}

std::vector<uint8_t>& ConcreteTexture::ownPixels() {
    // Pixels shared with the kept source (or released) get a buffer of their own.
    if (!pixels_ || pixels_ == source_)
        pixels_ = std::make_shared<std::vector<uint8_t>>(size_t(width_) * size_t(height_) * 4, 0);
    return *pixels_;
}

void ConcreteTexture::replaced() {
    deviceOwned_ = false;
    dirty_ = true;
    ++asyncGeneration_;  // a later upload replaces a pending asynchronous one
    ready_ = true;
}

void ConcreteTexture::uploadPixels(std::span<const uint8_t> rgba) {
    if (disposed_) return;
    checkSize(rgba.size());
    // A null or shared buffer is replaced instead of written, because writing would change the
    // source kept for restore. The copy is complete before the old pointer is dropped, so a span
    // into the current buffer works here too.
    if (!pixels_ || pixels_ == source_)
        pixels_ = std::make_shared<std::vector<uint8_t>>(rgba.begin(), rgba.end());
    else if (rgba.data() != pixels_->data())  // in place: no new pages to fault in
        std::memcpy(pixels_->data(), rgba.data(), rgba.size());
    replaced();
}

void ConcreteTexture::uploadPixels(std::vector<uint8_t>&& rgba) {
    if (disposed_) return;
    checkSize(rgba.size());
    pixels_ = std::make_shared<std::vector<uint8_t>>(std::move(rgba));
    replaced();
}

void ConcreteTexture::uploadBitmapData(const native::BitmapData& data) {
    if (data.width() != width_ || data.height() != height_ || data.rgba().empty()) {
        // A bitmap of another size fills the top left corner, as an upload of a smaller mip.
        std::vector<uint8_t> px(size_t(width_) * size_t(height_) * 4, 0);
        // With a 4 x 4 texture and a 2 x 6 bitmap, w is 2 and h is 4: 8 bytes are copied per row,
        // stepping 8 bytes in the bitmap and 16 in px. The other pixels stay transparent.
        int w = std::min(width_, data.width()), h = std::min(height_, data.height());
        if (!data.rgba().empty())
            for (int y = 0; y < h; ++y)
                std::copy_n(data.rgba().begin() + long(y) * data.width() * 4, size_t(w) * 4,
                            px.begin() + long(y) * width_ * 4);
        uploadPixels(std::move(px));
        return;
    }
    uploadPixels(std::span<const uint8_t>(data.rgba()));
}

void ConcreteTexture::uploadAtfNow(std::span<const uint8_t> data, size_t offset) {
    if (offset > data.size()) throw rt::ArgumentError("Invalid texture container: bad offset");
    // The longer side as limit refuses oversized containers before their pixels are allocated. For
    // a 256 x 64 texture, a 256 x 256 container passes this limit and fails on the comparison
    // below.
    AtfData atf = AtfData::parse(data.subspan(offset), std::max(width_, height_));
    if (atf.width != width_ || atf.height != height_)
        throw rt::ArgumentError("Invalid texture container: size differs from the texture");
    uploadPixels(std::move(atf.pixels));
}

void ConcreteTexture::uploadAtfData(std::span<const uint8_t> data, size_t offset,
                                    const rt::Function& async) {
    if (disposed_) return;
    if (!async) {
        uploadAtfNow(data, offset);
        return;
    }
    // Decoded now (bad data throws at once); it becomes visible on a later turn.
    if (offset > data.size()) throw rt::ArgumentError("Invalid texture container: bad offset");
    AtfData atf = AtfData::parse(data.subspan(offset), std::max(width_, height_));
    if (atf.width != width_ || atf.height != height_)
        throw rt::ArgumentError("Invalid texture container: size differs from the texture");
    ready_ = false;
    // The callback keeps this number. A later upload raises the counter, so of two pending calls
    // only the last takes effect, and for the earlier one neither the event nor done runs.
    uint64_t gen = ++asyncGeneration_;
    auto pixels = std::make_shared<std::vector<uint8_t>>(std::move(atf.pixels));
    rt::Function done = async;
    rt::setTimeout(rt::fn(this, [this, gen, pixels, done]() {
        if (disposed_ || gen != asyncGeneration_) return;
        // Sets ready_ through replaced() before the event and done, so both start with the new
        // pixels in place.
        uploadPixels(*pixels);
        dispatchGuardedWith(events::Event::TEXTURE_READY);
        auto self = sharedAs<ConcreteTexture>();
        if (self) done(self);
        else done();
    }), 0);
}

void ConcreteTexture::clear(uint32_t color, double alpha) {
    if (disposed_) return;
    uint8_t r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
    uint8_t a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    std::vector<uint8_t>& px = ownPixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    // Unlike replaced(), this leaves asyncGeneration_ and ready_ alone, so a pending asynchronous
    // upload still arrives and overwrites the fill.
    deviceOwned_ = false;
    dirty_ = true;
}

void ConcreteTexture::keepSourceForRestore() {
    source_ = pixels_;  // shared, not copied: a later write gives the pixels a buffer of their own
    onRestore = rt::fn(this, &ConcreteTexture::restoreDefault);
}

void ConcreteTexture::restoreDefault() {
    if (disposed_ || !source_ || source_->empty()) return;
    // Shares the source again without a copy; the equal pointers are what makes the next write
    // take a new buffer.
    pixels_ = source_;
    replaced();
}

void ConcreteTexture::dispose() {
    if (disposed_) return;
    // Set before the release, so uploads, restores and deviceTexture() stop at once even while the
    // buffers wait for retryRelease().
    disposed_ = true;
    onRestore = rt::Function();
    auto* starling = core::Starling::current();
    if (starling && !starling->isStarted()) {
        rt::setTimeout(rt::fn(this, &ConcreteTexture::retryRelease), 1000);
        return;
    }
    release();
}

void ConcreteTexture::retryRelease() {
    if (released_) return;
    auto* starling = core::Starling::current();
    if (starling && !starling->isStarted()) {
        rt::setTimeout(rt::fn(this, &ConcreteTexture::retryRelease), 1000);
        return;
    }
    release();
}

void ConcreteTexture::release() {
    if (released_) return;
    released_ = true;
    releaseDevice();
    pixels_.reset();
    source_.reset();
    std::erase(registry(), this);
}

SDL_Texture* ConcreteTexture::deviceTexture(SDL_Renderer* renderer) {
    if (disposed_ || !renderer) return nullptr;
    if (device_ && deviceRenderer_ != renderer) releaseDevice();
    if (!device_) {
        int access = forTarget_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
        // SDL_PIXELFORMAT_RGBA32 means the bytes R, G, B, A in memory order on either endianness,
        // which matches the pixel buffer.
        device_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, access, width_, height_);
        if (!device_) return nullptr;
        deviceRenderer_ = renderer;
        SDL_SetTextureBlendMode(device_, SDL_BLENDMODE_BLEND);
        dirty_ = true;
    }
    // With deviceOwned_ set, the CPU buffer is not copied over what was drawn on the device, and
    // dirty_ stays set for a call made after that ownership ends.
    if (dirty_ && !deviceOwned_) {
        if (pixels_ && pixels_->size() == size_t(width_) * size_t(height_) * 4)
        {
            rendering::ScaledCopies::forget(device_);
            SDL_UpdateTexture(device_, nullptr, pixels_->data(), width_ * 4);
        }
        dirty_ = false;
    }
    return device_;
}

void ConcreteTexture::releaseDevice() {
    if (device_) {
        rendering::ScaledCopies::forget(device_);
        SDL_DestroyTexture(device_);
    }
    device_ = nullptr;
    deviceRenderer_ = nullptr;
    dirty_ = true;
}

void ConcreteTexture::loseContent() {
    releaseDevice();
    if (pixels_ == source_) {
        // When the source shares the buffer, the zeros go into a new one, so source_ keeps the
        // image restoreDefault() needs; otherwise the private buffer is zeroed in place.
        if (pixels_) pixels_ = std::make_shared<std::vector<uint8_t>>(pixels_->size(), 0);
    } else if (pixels_) {
        std::fill(pixels_->begin(), pixels_->end(), 0);
    }
    deviceOwned_ = false;
}

}  // namespace starling::textures
