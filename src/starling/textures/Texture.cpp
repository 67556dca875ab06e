/*
 * Builds textures from raw pixels, bitmaps, encoded bytes, a flat colour or nothing. The pixel,
 * bitmap and image paths meet in the fromPixels overload that takes over its buffer; the
 * container, empty and colour paths go through makeRoot. Both check each side against the shared
 * maximum before a ConcreteTexture is allocated. Unless the caller opts out, each new root also
 * gets a way to refill itself after a device loss. fromTexture allocates no pixels and only wraps
 * an existing texture.
 */
#include "starling/textures/Texture.h"

#include <cmath>

#include "rt/Error.h"
#include "starling/native/BitmapData.h"
#include "starling/textures/AtfData.h"
#include "starling/textures/ConcreteTexture.h"
#include "starling/textures/SubTexture.h"

namespace starling::textures {

namespace {

int gMaxSize = 4096;

void checkSide(double pixels) {
    // Written as a negated comparison so that NaN is refused too. The limit itself is allowed, and
    // there is no lower bound here: callers such as empty() raise small sizes to 1 themselves.
    if (!(pixels <= Texture::maxSize()))
        throw rt::ArgumentError("Texture too big (max is " + std::to_string(Texture::maxSize()) +
                                "x" + std::to_string(Texture::maxSize()) + ").");
}

std::shared_ptr<ConcreteTexture> makeRoot(int w, int h, double scale, bool pma,
                                          const std::string& format, bool forTarget = false) {
    checkSide(w);
    checkSide(h);
    return std::make_shared<ConcreteTexture>(w, h, scale, pma, format, forTarget);
}

}  // namespace

Texture::~Texture() = default;

std::shared_ptr<ConcreteTexture> Texture::rootShared() const {
    ConcreteTexture* r = root();
    return r ? r->sharedAs<ConcreteTexture>() : nullptr;
}

std::string Texture::format() const {
    ConcreteTexture* r = root();
    // A root can be its own root. Without the comparison with this, a root that inherits this
    // method would call itself without end; it gets the default instead.
    return r && r != this ? r->format() : std::string(TextureFormat::BGRA);
}

bool Texture::premultipliedAlpha() const {
    ConcreteTexture* r = root();
    return r && r != this ? r->premultipliedAlpha() : true;
}

int Texture::maxSize() { return gMaxSize; }
// Zero or a negative value brings back 4096. The limit is read when a texture is made, so existing
// textures are not affected.
void Texture::setMaxSize(int pixels) { gMaxSize = pixels > 0 ? pixels : 4096; }
int Texture::nTextureCount() { return static_cast<int>(ConcreteTexture::liveTextures().size()); }

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::span<const uint8_t> rgba,
                                             const TextureOptions& options, bool noOnRestore) {
    // The span is copied into a temporary vector, which selects the overload that takes the buffer
    // over. The caller's memory need not outlive the call.
    return fromPixels(width, height, std::vector<uint8_t>(rgba.begin(), rgba.end()), options,
                      noOnRestore);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t>&& rgba,
                                             const TextureOptions& options, bool noOnRestore) {
    checkSide(width);
    checkSide(height);
    auto t = std::make_shared<ConcreteTexture>(width, height, std::move(rgba), options.scale,
                                               options.premultipliedAlpha, options.format,
                                               options.optimizeForRenderToTexture);
    if (!noOnRestore) t->keepSourceForRestore();
    return t;
}

std::shared_ptr<Texture> Texture::fromBitmapData(const std::shared_ptr<native::BitmapData>& data,
                                                 bool generateMipMaps,
                                                 bool optimizeForRenderToTexture, double scale,
                                                 const std::string& format, bool forcePotTexture) {
    TextureOptions o(scale, generateMipMaps);
    o.optimizeForRenderToTexture = optimizeForRenderToTexture;
    o.format = format;
    o.forcePotTexture = forcePotTexture;
    return fromData(data, o);
}

std::shared_ptr<Texture> Texture::fromData(const std::shared_ptr<native::BitmapData>& data,
                                           const TextureOptions& options, bool noOnRestore) {
    if (!data || data->isDisposed()) rt::throwNullReference();
    // Passed without a move, so the bitmap keeps its pixels and can still be used afterwards.
    return fromPixels(data->width(), data->height(), data->rgba(), options, noOnRestore);
}

std::shared_ptr<Texture> Texture::fromData(std::span<const uint8_t> bytes,
                                           const TextureOptions& options, bool noOnRestore) {
    // The container is recognised by its bytes and tried first; anything else goes to the image
    // decoder. onReady is handed on only in the container case, since the other path uploads
    // without a callback.
    if (AtfData::isAtfData(bytes))
        return fromAtfData(bytes, options.scale, options.mipMapping, options.onReady,
                           options.premultipliedAlpha, noOnRestore);
    // The decoded pixels are the texture's own: nothing else holds them.
    auto bmp = native::BitmapData::decode(bytes);
    return fromPixels(bmp->width(), bmp->height(), std::move(bmp->rgba()), options, noOnRestore);
}

std::shared_ptr<Texture> Texture::fromAtfData(std::span<const uint8_t> data, double scale,
                                              bool useMipMaps, const rt::Function& async,
                                              bool premultipliedAlpha, bool noOnRestore) {
    (void)useMipMaps;
    // The size limit goes into the parser as well, so it is known there before makeRoot checks the
    // sides again.
    AtfData atf = AtfData::parse(data, maxSize());
    auto t = makeRoot(atf.width, atf.height, scale, premultipliedAlpha, TextureFormat::BGRA);
    if (async) {
        // Keep the decoded pixels for a restore, and let them appear on a later turn.
        std::vector<uint8_t> copy(data.begin(), data.end());
        t->uploadAtfData(copy, 0, async);
        if (!noOnRestore) {
            auto raw = t.get();
            auto px = std::make_shared<std::vector<uint8_t>>(std::move(atf.pixels));
            // The handler is stored in the texture itself, so it captures a plain pointer: a
            // shared one would form a cycle and the texture would never be freed. px keeps the
            // pixels alive for later restores.
            t->onRestore = rt::fn(raw, [raw, px]() { raw->uploadPixels(*px); });
        }
        return t;
    }
    t->uploadPixels(std::move(atf.pixels));
    if (!noOnRestore) t->keepSourceForRestore();
    return t;
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& texture,
                                              std::optional<geom::Rectangle> region,
                                              std::optional<geom::Rectangle> frame, bool rotated,
                                              double scaleModifier) {
    return std::make_shared<SubTexture>(texture, region, false, frame, rotated, scaleModifier);
}

std::shared_ptr<Texture> Texture::empty(double width, double height, bool premultipliedAlpha,
                                        bool mipMapping, bool optimizeForRenderToTexture,
                                        double scale, const std::string& format,
                                        bool forcePotTexture, bool noOnRestore) {
    (void)mipMapping;
    (void)forcePotTexture;
    if (scale <= 0) scale = 1;
    // The small subtraction absorbs floating-point noise: 110 points at scale 1.1 multiply to
    // 121.00000000000001, which would otherwise round up to 122 pixels instead of 121.
    int w = static_cast<int>(std::ceil(width * scale - 0.000000001));
    int h = static_cast<int>(std::ceil(height * scale - 0.000000001));
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    auto root = makeRoot(w, h, scale, premultipliedAlpha, format, optimizeForRenderToTexture);
    if (!noOnRestore) root->onRestore = rt::fn(root.get(), [r = root.get()]() { r->clear(); });
    double pw = w / scale, ph = h / scale;
    // Rounding up can make the root larger than asked: 10.3 points at scale 2 take 21 pixels, or
    // 10.5 points. The caller then gets a region of exactly 10.3 points, which owns the root so
    // that disposing the region frees it.
    if (std::abs(pw - width) > 0.001 || std::abs(ph - height) > 0.001)
        return std::make_shared<SubTexture>(root, geom::Rectangle(0, 0, width, height), true);
    return root;
}

std::shared_ptr<Texture> Texture::fromColor(double width, double height, uint32_t color,
                                            double scale) {
    auto t = empty(width, height, true, false, false, scale);
    ConcreteTexture* r = t->root();
    // The top byte is the alpha: 0x80FF0000 fills with red at 128 / 255, about 0.5.
    r->clear(color & 0xFFFFFF, ((color >> 24) & 0xFF) / 255.0);
    // Comes after the fill so that the coloured pixels are the ones kept; empty() had only
    // installed a handler that clears.
    r->keepSourceForRestore();
    return t;
}

}  // namespace starling::textures
