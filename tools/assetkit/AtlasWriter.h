// A "TextureAtlas" layout with its packed picture, from a description (JSON):
//
//   {"name": "ui_base", "imagePath": "ui_base.png", "width": 256, "padding": 1,
//    "sprites": [{"name": "btn_up", "width": 20, "height": 10, "background": "#ff0000",
//                 "rects": [...], "texts": [...],
//                 "frame": {"x": -2, "y": -2, "width": 24, "height": 14},
//                 "look": {"kind": "button", "state": "up"}}]}
//
// Each sprite is a picture description with a name (and optionally its untrimmed frame and its
// drawn look, WindowArt.h, which replaces the flat background and rectangles). Sprites
// are packed in order into rows no wider than "width" (256 by default) with "padding" pixels
// between them; imagePath defaults to name + ".png". A sprite with "states" (a list of up, over,
// down and disabled) stands for one sprite per state, named with the layouts' suffixes _1, _11,
// _21 and _31, its look's "state" set to that state. With a padding of 2 or more, each sprite's
// edge pixels are repeated into its half of the padding (padding / 2 pixels on every side), so
// that linear filtering never blends a neighbour or clear pixels into a sprite's edge.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assetkit/ImageWriter.h"
#include "assetkit/PictureWriter.h"

namespace assetkit {

struct Atlas {
    struct Sprite {
        std::string name;
        Picture picture;
        struct Frame {
            int x = 0, y = 0, width = 0, height = 0;
        };
        std::optional<Frame> frame;
        // The drawn look (WindowArt), in place of the flat background and rectangles; the
        // texts are drawn over it. Undefined: none.
        rt::Value look;
    };
    std::string name;
    std::string imagePath;
    int width = 256;
    int padding = 1;
    // Framed sprites lose their clear rows and columns (as a texture packer trims): the frame
    // keeps its size, the picture is what of it is drawn.
    bool trim = false;
    std::vector<Sprite> sprites;
};

class AtlasWriter {
public:
    struct Result {
        Image image;
        std::string xml;  // UTF-8 text of the layout
    };
    static Atlas fromSource(std::string_view json);
    // With `flat`, sprites leave their looks out and keep the flat background and rectangles.
    static Result build(const Atlas& atlas, bool flat = false);
    // The atlas as one texture package (VmpkWriter): its picture as the member imagePath with
    // the layout, and the check trailer.
    static std::vector<uint8_t> package(const Atlas& atlas, bool flat = false);
    // A sprite's picture: its look with its texts over it, or (flat, or no look) its picture.
    static Image spriteImage(const Atlas::Sprite& sprite, bool flat = false);
    // The picture's drawn part (its clear rows and columns left out; a clear picture keeps one
    // pixel), and where it lay in the picture.
    struct Trimmed {
        Image image;
        int x = 0, y = 0;
    };
    static Trimmed trimmed(const Image& picture);
    // Escapes & < > " for an attribute value.
    static std::string escape(std::string_view text);
};

}  // namespace assetkit
