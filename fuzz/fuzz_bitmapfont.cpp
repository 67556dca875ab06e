// Reads arbitrary bytes as a bitmap font document over a small texture and lays out a text.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "rt/Error.h"
#include "starling/display/Sprite.h"
#include "starling/text/BitmapFont.h"
#include "starling/textures/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<uint8_t> pixels(32 * 32 * 4, 255);
    try {
        auto tex = starling::textures::Texture::fromPixels(32, 32, pixels);
        starling::text::BitmapFont font(
            tex, std::string_view(reinterpret_cast<const char*>(data), size));
        auto sprite = std::make_shared<starling::display::Sprite>();
        font.fillSprite(*sprite, 50, 20, "AB a\nb", -1, 0xFFFFFF, "center", "center", true);
        (void)font.getChar('A');
        sprite->dispose();
    } catch (const rt::Error&) {
        // Malformed documents are refused with an error.
    }
    return 0;
}
