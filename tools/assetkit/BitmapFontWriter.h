// Bitmap fonts in BMFont XML with one page picture, rendered from the pinned TrueType font.
//
//   {"face": "adobeblack", "size": 16, "chars": " 0123456789ABC中文", "page": "adobeblack_0.png",
//    "file": "adobeblack.fnt", "width": 256, "color": "#ffffff"}
//
// Each character is drawn whole (its advance by the font's height) and packed in order into
// rows no wider than "width"; the XML lists info (face, size), common (lineHeight, base),
// the page and one char per character (xoffset and yoffset 0, xadvance its width). A character
// the pinned font has no glyph for is refused: the page never holds a stand-in box.
#pragma once

#include <string>
#include <string_view>

#include "assetkit/ImageWriter.h"

namespace assetkit {

struct BitmapFontSource {
    std::string face = "adobeblack";
    int size = 16;
    std::string chars;
    std::string page = "adobeblack_0.png";
    std::string file = "adobeblack.fnt";
    int width = 256;
    uint32_t color = 0xFFFFFFFF;
};

class BitmapFontWriter {
public:
    struct Result {
        Image page;
        std::string xml;
    };
    static BitmapFontSource fromSource(std::string_view json);
    static Result build(const BitmapFontSource& font);
    // Adds the characters of `text` that the font does not hold yet, in their order. A character
    // the pinned font cannot draw throws rt::ArgumentError naming `origin`, the text and the
    // character.
    static void addGlyphs(BitmapFontSource& font, std::string_view text, std::string_view origin);
};

}  // namespace assetkit
