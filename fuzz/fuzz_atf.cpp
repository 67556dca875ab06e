// Reads arbitrary bytes as the "ATF" texture container, and uploads what parses.
#include <cstddef>
#include <cstdint>
#include <span>

#include "rt/Error.h"
#include "starling/textures/AtfData.h"
#include "starling/textures/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    try {
        auto atf = starling::textures::AtfData::parse(bytes);
        if (atf.pixels.size() != size_t(atf.width) * size_t(atf.height) * 4) __builtin_trap();
        auto tex = starling::textures::Texture::fromAtfData(bytes);
        tex->dispose();
    } catch (const rt::Error&) {
        // Malformed containers (and textures above the size limit) are refused with an error.
    }
    return 0;
}
