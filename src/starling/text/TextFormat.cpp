/*
 * Each setter compares the new value with the stored one and raises the version only on a
 * difference, so an owner that remembers the last version can tell when to compose its text again.
 */
#include "starling/text/TextFormat.h"

#include "rt/Error.h"

namespace starling::text {

namespace {

void checkH(std::string_view v) {
    if (v != Align::LEFT && v != Align::CENTER && v != Align::RIGHT)
        throw rt::ArgumentError("Invalid horizontal alignment");
}

void checkV(std::string_view v) {
    if (v != Align::TOP && v != Align::CENTER && v != Align::BOTTOM)
        throw rt::ArgumentError("Invalid vertical alignment");
}

}  // namespace

TextFormat::TextFormat(std::string_view font, double size, uint32_t color,
                       std::string_view horizontalAlign, std::string_view verticalAlign)
    : font_(font), size_(size), color_(color & 0xFFFFFF) {
    checkH(horizontalAlign);
    checkV(verticalAlign);
    hAlign_ = std::string(horizontalAlign);
    vAlign_ = std::string(verticalAlign);
}

void TextFormat::setFont(std::string_view v) {
    if (font_ == v) return;
    font_ = std::string(v);
    changed();
}

void TextFormat::setSize(double v) {
    if (size_ == v) return;
    size_ = v;
    changed();
}

void TextFormat::setColor(uint32_t v) {
    // The top byte is dropped before comparing, so 0xFF112233 over a stored 0x112233 is no change.
    v &= 0xFFFFFF;
    if (color_ == v) return;
    color_ = v;
    changed();
}

void TextFormat::setBold(bool v) {
    if (bold_ == v) return;
    bold_ = v;
    changed();
}

void TextFormat::setItalic(bool v) {
    if (italic_ == v) return;
    italic_ = v;
    changed();
}

void TextFormat::setUnderline(bool v) {
    if (underline_ == v) return;
    underline_ = v;
    changed();
}

void TextFormat::setLeading(double v) {
    if (leading_ == v) return;
    leading_ = v;
    changed();
}

void TextFormat::setHorizontalAlign(std::string_view v) {
    // Checked before anything is stored: a bad value throws and leaves alignment and version as
    // they were.
    checkH(v);
    if (hAlign_ == v) return;
    hAlign_ = std::string(v);
    changed();
}

void TextFormat::setVerticalAlign(std::string_view v) {
    checkV(v);
    if (vAlign_ == v) return;
    vAlign_ = std::string(v);
    changed();
}

void TextFormat::copyFrom(const TextFormat& o) {
    // The assignment also overwrites version_, so the old count is kept and raised. With both
    // formats at version 5, a plain copy would stay at 5 and hide the change; this gives 6.
    uint64_t v = version_;
    *this = o;
    version_ = v + 1;
}

}  // namespace starling::text
