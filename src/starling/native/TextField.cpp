/*
 * Lays text out into a bitmap that the base class then shows. Setters only store a value and mark
 * the layout stale; the work waits for update(), which runs when a size, the bounds or the pixels
 * are asked for. That pass composes the text, runs the filter hook, resizes an auto-sized field
 * and hands over a fresh bitmap. With autoSize the field's width, height and x are therefore
 * current only after such a call.
 */
#include "starling/native/TextField.h"

#include <algorithm>
#include <cmath>

#include "starling/text/HtmlText.h"
#include "starling/text/TrueTypeCompositor.h"

namespace starling::native {

TextField::TextField() = default;

void TextField::setText(std::string_view v) {
    // The same string still counts as a change when the field held it as HTML, since it is then
    // laid out as plain text.
    if (!html_ && text_ == v) return;
    text_ = std::string(v);
    html_ = false;
    changed();
}

void TextField::setHtmlText(std::string_view v) {
    if (html_ && text_ == v) return;
    text_ = std::string(v);
    html_ = true;
    changed();
}

void TextField::setDefaultTextFormat(const TextFormat& f) {
    // Merging into a copy lets the comparison see the net effect: a format that sets nothing new
    // costs no layout. A property once set can be replaced this way but not unset.
    TextFormat merged = format_;
    merged.merge(f);
    if (merged == format_) return;
    format_ = merged;
    changed();
}

void TextField::setTextColor(uint32_t c) {
    TextFormat f;
    // Bits above the 24 colour bits are dropped: 0xFF112233 is stored as 0x112233.
    f.color = c & 0xFFFFFF;
    setDefaultTextFormat(f);
}

void TextField::setWidth(double v) {
    if (v == width_) return;
    width_ = std::max(0.0, v);
    changed();
}

void TextField::setHeight(double v) {
    if (v == height_) return;
    height_ = std::max(0.0, v);
    changed();
}

void TextField::setAutoSize(std::string_view v) {
    if (autoSize_ == v) return;
    autoSize_ = std::string(v);
    changed();
}

void TextField::setMultiline(bool v) {
    if (multiline_ == v) return;
    multiline_ = v;
    changed();
}

void TextField::setWordWrap(bool v) {
    if (wordWrap_ == v) return;
    wordWrap_ = v;
    changed();
}

// Lists are not compared, so each call brings a new layout, even with the same filters.
void TextField::setFilters(std::vector<std::shared_ptr<rt::Object>> f) {
    filters_ = std::move(f);
    changed();
}

double TextField::textWidth() {
    update();
    return textW_;
}

double TextField::textHeight() {
    update();
    return textH_;
}

void TextField::update() {
    if (!dirty_) return;
    dirty_ = false;
    text::TextStyle base;
    base.font = format_.font.value_or("");
    base.size = std::clamp(format_.size.value_or(12), 1.0, text::HtmlText::kMaxSize);
    base.color = format_.color.value_or(0);
    base.bold = format_.bold.value_or(false);
    base.italic = format_.italic.value_or(false);
    base.underline = format_.underline.value_or(false);
    text::HtmlText content =
        html_ ? text::HtmlText::parse(text_, base) : text::HtmlText::plain(text_, base);
    bool autoSized = autoSize_ != "none";
    text::ComposeOptions o;
    o.boxWidth = width_;
    o.boxHeight = height_;
    // An auto-sized field takes its width from the text, so there is no fixed width to wrap at.
    o.wordWrap = wordWrap_ && !autoSized;
    o.hAlign = format_.align.value_or("left");
    o.leading = format_.leading.value_or(0);
    text::ComposedText out = text::TrueTypeCompositor::compose(content, o);
    // The hook gets the composed result before its sizes are read below, so whatever it changes
    // there reaches the measured size and the bitmap.
    if (const auto& hook = text::TrueTypeCompositor::filterHook(); hook && !filters_.empty())
        hook(out, filters_);
    textW_ = out.textWidth;
    textH_ = out.textHeight;
    if (autoSized) {
        double w = out.bitmapWidth;
        // The shift uses the old width, so it must come before width_ is replaced. Going from 100
        // to 60 pixels moves x by 20 for "center" and by 40 for "right"; "left" leaves x alone.
        if (autoSize_ == "center") x += (width_ - w) / 2;
        else if (autoSize_ == "right") x += width_ - w;
        width_ = w;
        height_ = out.bitmapHeight;
        // The field is now exactly as wide as the composed bitmap, so no alignment offset is left
        // to apply.
        out.offsetX = 0;
    }
    // Fractions round up, so 60.2 gives 61 pixels, and a field of zero width still gets a bitmap
    // one pixel wide.
    int fw = std::clamp(int(std::ceil(width_)), 1, BitmapData::kMaxSide);
    int fh = std::clamp(int(std::ceil(height_)), 1, BitmapData::kMaxSide);
    auto data = std::make_shared<BitmapData>(fw, fh, true, 0);
    int ox = int(std::lround(out.offsetX));
    for (int y = 0; y < std::min(fh, out.bitmapHeight); ++y)
        for (int x0 = 0; x0 < out.bitmapWidth; ++x0) {
            int tx = x0 + ox;
            // Columns that the offset pushes outside the field are cut; the loop bound above cuts
            // the rows.
            if (tx < 0 || tx >= fw) continue;
            const uint8_t* s = &out.rgba[(size_t(y) * out.bitmapWidth + x0) * 4];
            std::copy_n(s, 4, &data->rgba()[(size_t(y) * fw + tx) * 4]);
        }
    setBitmapData(data);
}

void TextField::drawInto(BitmapData& target, double tx, double ty) {
    update();
    const auto& src = bitmapData();
    if (!src || target.isDisposed()) return;
    int ox = int(std::lround(tx)), oy = int(std::lround(ty));
    for (int y = 0; y < src->height(); ++y)
        for (int x0 = 0; x0 < src->width(); ++x0) {
            uint32_t s = src->getPixel32(x0, y);
            uint32_t sa = s >> 24;
            // Skipping clear pixels also keeps oa above zero for the division below.
            if (!sa) continue;
            int px = x0 + ox, py = y + oy;
            uint32_t d = target.getPixel32(px, py);
            double a = sa / 255.0, da = (d >> 24) / 255.0;
            double oa = a + da * (1 - a);
            // Source-over on colours not multiplied by alpha. A channel of 200 at alpha 128 over
            // an opaque 100 gives 200 * 0.502 + 100 * 0.498, which rounds to 150.
            auto ch = [&](int shift) {
                double sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                return uint32_t(std::lround((sc * a + dc * da * (1 - a)) / oa)) << shift;
            };
            target.setPixel32(px, py,
                              (uint32_t(std::lround(oa * 255)) << 24) | ch(16) | ch(8) | ch(0));
        }
}

geom::Rectangle TextField::contentBounds() const {
    // The layout is lazy, so even this const query may replace the bitmap and, with autoSize, move
    // x.
    const_cast<TextField*>(this)->update();
    return Bitmap::contentBounds();
}

void TextField::draw(rendering::Painter& painter) {
    update();
    Bitmap::draw(painter);
}

}  // namespace starling::native
