// Pictures from small descriptions (JSON):
//
//   {"width": 64, "height": 32, "background": "#203040",
//    "rects": [{"x": 2, "y": 2, "width": 10, "height": 6, "color": "#ff0000ff"}],
//    "texts": [{"x": 4, "y": 10, "text": "登录", "size": 14, "color": "#ffffff"}]}
//
// Colours are "#rrggbb" or "#rrggbbaa" (no alpha: opaque); the background defaults to
// transparent. Rectangles replace the pixels they cover and are clipped to the picture; texts are
// drawn over them in the pinned CJK font, alpha-blended. A picture built in code may carry drawn
// pixels (a Canvas's image of the picture's size): they take the background's place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assetkit/ImageWriter.h"
#include "rt/Value.h"

namespace assetkit {

struct Picture {
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
        uint32_t color = 0;  // 0xRRGGBBAA
    };
    struct Text {
        int x = 0, y = 0;
        std::string text;
        int size = 12;
        uint32_t color = 0xFFFFFFFF;
    };
    int width = 0;
    int height = 0;
    uint32_t background = 0;
    Image pixels;  // drawn pixels of the picture's size, or none
    std::vector<Rect> rects;
    std::vector<Text> texts;
};

class PictureWriter {
public:
    // The pinned font the texts are drawn in.
    static constexpr std::string_view kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int kMaxSide = 8192;

    // rt::ArgumentError for a missing or bad size, colour or field.
    static Picture fromSource(std::string_view json);
    static Picture fromValue(const rt::Value& description);
    static Image render(const Picture& picture);
    // One line of text in the pinned font at size pixels, on transparent pixels.
    static Image renderText(std::string_view text, int size, uint32_t color);
    // Whether the pinned font has a glyph of its own for the character (not a stand-in box).
    static bool canDraw(char32_t character);
    // Draws src over dst with its top left at (x, y), alpha-blended, clipped to dst.
    static void blend(Image& dst, const Image& src, int x, int y);
};

}  // namespace assetkit
