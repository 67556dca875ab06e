// Lays out styled runs with SDL_ttf and draws them into straight-alpha RGBA pixels, with the
// geometry of the runtime's text fields: a 2-pixel gutter on each side, so the bitmap measures
// ceil(text) + 4 on each axis (at least 1).
//
// Lines break at "\n"; with word wrap also at spaces and between any two CJK characters, and a
// Latin word is split only when it alone is wider than the box. A tab advances to the next stop
// of four spaces. Glyphs sit on a common baseline per line. Characters a run's face lacks are
// drawn with the fallback face (FontMap::fallback), whose metrics then count for the line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/Object.h"

#include "starling/geom/Rectangle.h"
#include "starling/text/HtmlText.h"

namespace starling::text {

struct ComposedText {
    int bitmapWidth = 1;
    int bitmapHeight = 1;
    std::vector<uint8_t> rgba;  // bitmapWidth * bitmapHeight * 4
    double textWidth = 0;       // pixels
    double textHeight = 0;
    // Horizontal shift of the bitmap inside the box, in pixels (see compose).
    double offsetX = 0;
    // The scale the pixels were made at (lower than asked when they would exceed the largest
    // texture).
    double textureScale = 1;
    // Where each link's glyphs are, in bitmap pixels.
    struct LinkBox {
        int link;
        geom::Rectangle box;
    };
    std::vector<LinkBox> linkBoxes;
};

struct ComposeOptions {
    double boxWidth = 0;  // pixels (already multiplied by the texture scale)
    double boxHeight = 0;
    bool wordWrap = false;
    bool autoScale = false;
    std::string hAlign = "center";
    double leading = 0;  // pixels
    // When the bitmap would have a side above this (0: no limit), nothing is drawn: the result
    // has the sizes but no pixels, and the caller lays out again at a smaller scale.
    int maxSide = 0;
};

class TrueTypeCompositor {
public:
    // Draws native filters (glow, shadow) into a composed text bitmap: called after the glyphs
    // are drawn, when a field has a non-empty filter list. Without one, the glow and drop
    // shadow filters of the list are drawn (filters::applyTextFilters).
    using FilterHook = std::function<void(ComposedText& text,
                                          const std::vector<std::shared_ptr<rt::Object>>& filters)>;
    static void setFilterHook(FilterHook hook);
    static const FilterHook& filterHook();

    // Lays out and draws the runs; sizes in the runs are pixels. The horizontal offset is
    // box width - text width - 4 for "right", half that for "center", 0 for "left".
    static ComposedText compose(const HtmlText& text, const ComposeOptions& options);
    // Only the text's size in pixels (no drawing).
    static void measure(const HtmlText& text, const ComposeOptions& options, double& width,
                        double& height);
};

}  // namespace starling::text
