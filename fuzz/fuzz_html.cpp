// Reads arbitrary bytes as rich text markup; short inputs are also laid out and drawn.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "starling/text/HtmlText.h"
#include "starling/text/TrueTypeCompositor.h"

// Parses the input over a size 12 base style, traps when the result breaks the parser's own
// limits, then composes short inputs and checks the pixel buffer's size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view s(reinterpret_cast<const char*>(data), size);
    starling::text::TextStyle base;
    base.size = 12;
    auto h = starling::text::HtmlText::parse(s, base);
    size_t total = h.text().size();
    for (size_t i = 0; i < h.links.size(); ++i) total += h.linkText(int(i)).size();
    // Body text and link texts are summed, hence twice the cap.
    if (total > starling::text::HtmlText::kMaxChars * 2) __builtin_trap();
    for (const auto& r : h.runs)
        if (!(r.style.size > 0 && r.style.size <= starling::text::HtmlText::kMaxSize))
            __builtin_trap();
    if (size <= 200) {
        starling::text::ComposeOptions o;
        o.boxWidth = 120;
        o.boxHeight = 40;
        // The length's low bit picks wrapping: 7 bytes wrap, 8 do not.
        o.wordWrap = (size & 1) != 0;
        auto out = starling::text::TrueTypeCompositor::compose(h, o);
        // Four bytes per pixel, so a 120 by 40 bitmap needs 19200.
        if (out.rgba.size() != size_t(out.bitmapWidth) * out.bitmapHeight * 4) __builtin_trap();
    }
    return 0;
}
