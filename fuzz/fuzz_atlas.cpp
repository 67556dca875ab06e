// Reads arbitrary bytes as a texture atlas document and builds an atlas over a small texture.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "rt/Error.h"
#include "rt/Xml.h"
#include "starling/textures/Texture.h"
#include "starling/textures/TextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<uint8_t> pixels(16 * 16 * 4, 255);
    try {
        rt::Xml xml = rt::Xml::parseBytes(std::span<const std::uint8_t>(data, size));
        auto tex = starling::textures::Texture::fromPixels(16, 16, pixels);
        starling::textures::TextureAtlas atlas(tex, xml);
        double total = 0;
        for (const auto& name : atlas.getNames()) {
            auto t = atlas.getTexture(name);
            total += t->width() + t->height() + t->frameWidth() + t->rootCoords(1, 1).x;
        }
        (void)total;
        atlas.dispose();
    } catch (const rt::Error&) {
        // Malformed documents are refused with an error.
    }
    return 0;
}
