// Options for creating textures. Pixels are always kept as RGBA8 with straight alpha; format and
// premultipliedAlpha are only reported back, and there are no mipmaps.
#pragma once

#include <string>

#include "rt/Function.h"

namespace starling::textures {

struct TextureFormat {
    static constexpr const char* BGRA = "bgra";
    static constexpr const char* BGRA_PACKED = "bgraPacked4444";
};

struct TextureOptions {
    double scale = 1;
    bool mipMapping = false;
    bool premultipliedAlpha = true;
    bool forcePotTexture = false;
    bool optimizeForRenderToTexture = false;
    std::string format = TextureFormat::BGRA;
    // Called once when an asynchronous upload completes (the texture as argument).
    rt::Function onReady;

    TextureOptions() = default;
    explicit TextureOptions(double s, bool mip = false) : scale(s), mipMapping(mip) {}
};

}  // namespace starling::textures
