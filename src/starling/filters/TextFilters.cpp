/*
 * Runs the glow kernel over a composed text bitmap in place, once per matching filter, so each
 * filter works on the pixels the one before it left.
 */
#include "starling/filters/TextFilters.h"

#include <algorithm>

#include "starling/filters/GlowFilter.h"
#include "starling/filters/PixelKernels.h"
#include "starling/native/BitmapData.h"

namespace starling::filters {

void applyTextFilters(text::ComposedText& text, const std::vector<std::shared_ptr<rt::Object>>& filters) {
    if (text.bitmapWidth < 1 || text.bitmapHeight < 1 ||
        text.rgba.size() != size_t(text.bitmapWidth) * text.bitmapHeight * 4)
        return;
    for (const auto& f : filters) {
        // A null entry casts to null too and is skipped.
        const auto* glow = dynamic_cast<const GlowFilter*>(f.get());
        if (!glow) continue;
        PixelKernels::glow(std::span<uint8_t>(text.rgba), text.bitmapWidth, text.bitmapHeight, glow->params());
    }
}

}  // namespace starling::filters
