/*
 * Turns a JSON font description into a page picture and the XML that locates each character on it.
 * addGlyphs can extend the character list between fromSource and build; build then draws every
 * distinct character as its own image, packs the images into rows, blends them onto the page and
 * writes the same positions into the XML. Text is walked by code point, with rt::decodeUtf8 moving
 * the byte index forward.
 */
#include "assetkit/BitmapFontWriter.h"

#include <algorithm>
#include <cstdio>

#include "assetkit/AtlasWriter.h"
#include "assetkit/Description.h"
#include "assetkit/PictureWriter.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Text.h"

namespace assetkit {

BitmapFontSource BitmapFontWriter::fromSource(std::string_view json) {
    using D = Description;
    rt::Value d = rt::JSON::parse(json);
    BitmapFontSource f;
    f.face = D::text(d, "face", f.face);
    f.size = D::integer(d, "size", f.size);
    f.chars = D::text(d, "chars", "", true);
    // The page and file defaults are made from f.face, so the face has to be read first: "title"
    // gives "title_0.png" and "title.fnt".
    f.page = D::text(d, "page", f.face + "_0.png");
    f.file = D::text(d, "file", f.face + ".fnt");
    f.width = D::integer(d, "width", f.width);
    f.color = D::color(d, "color", f.color);
    if (f.size < 1 || f.size > 256 || f.width < 1 || f.width > PictureWriter::kMaxSide)
        throw rt::ArgumentError("bad font size or page width");
    return f;
}

namespace {

std::string codePoint(char32_t cp) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
    return hex;
}

bool holds(const std::string& chars, char32_t cp) {
    for (size_t i = 0; i < chars.size();)
        if (rt::decodeUtf8(chars, i) == cp) return true;
    return false;
}

}  // namespace

// Characters added before a refused one stay in font.chars when this throws.
void BitmapFontWriter::addGlyphs(BitmapFontSource& font, std::string_view text, std::string_view origin) {
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = rt::decodeUtf8(text, i);
        if (holds(font.chars, cp)) continue;
        if (!PictureWriter::canDraw(cp))
            throw rt::ArgumentError(std::string(origin) + ": \"" + std::string(text) + "\" has " +
                                    codePoint(cp) + ", which the font cannot draw");
        rt::appendUtf8(font.chars, cp);
    }
}

BitmapFontWriter::Result BitmapFontWriter::build(const BitmapFontSource& font) {
    struct Glyph {
        char32_t code;
        Image image;
        int x = 0, y = 0;
    };
    std::vector<Glyph> glyphs;
    std::vector<char32_t> seen;
    for (size_t i = 0; i < font.chars.size();) {
        char32_t cp = rt::decodeUtf8(font.chars, i);
        // A repeated character keeps its first place, so the XML never lists a code twice.
        if (std::find(seen.begin(), seen.end(), cp) != seen.end()) continue;
        seen.push_back(cp);
        if (!PictureWriter::canDraw(cp))
            throw rt::ArgumentError("the font cannot draw " + codePoint(cp) + " of font " + font.face);
        std::string one;
        rt::appendUtf8(one, cp);
        glyphs.push_back({cp, PictureWriter::renderText(one, font.size, font.color)});
    }
    int x = 0, y = 0, rowHeight = 0, width = 1;
    for (Glyph& g : glyphs) {
        // With a width of 20, glyphs 10 and 9 wide share a row: the second starts at 11 and ends
        // exactly at 20. The x > 0 test lets a glyph wider than the limit sit alone in its row
        // without an empty row before it; the page then grows to that glyph's width.
        if (x > 0 && x + g.image.width > font.width) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        g.x = x;
        g.y = y;
        width = std::max(width, x + g.image.width);
        rowHeight = std::max(rowHeight, g.image.height);
        x += g.image.width + 1;
    }
    // A font without characters still gets a page of one clear pixel.
    const int height = std::max(1, y + rowHeight);
    Result r;
    r.page = Image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
    for (const Glyph& g : glyphs) PictureWriter::blend(r.page, g.image, g.x, g.y);
    // The first glyph's height stands for the whole font.
    const int lineHeight = glyphs.empty() ? font.size : glyphs.front().image.height;
    r.xml = "<?xml version=\"1.0\"?>\n<font>\n  <info face=\"" + AtlasWriter::escape(font.face) +
            "\" size=\"" + std::to_string(font.size) + "\"/>\n  <common lineHeight=\"" +
            std::to_string(lineHeight) + "\" base=\"" + std::to_string(font.size) +
            "\" scaleW=\"" + std::to_string(width) + "\" scaleH=\"" + std::to_string(height) +
            "\" pages=\"1\"/>\n  <pages>\n    <page id=\"0\" file=\"" +
            AtlasWriter::escape(font.page) + "\"/>\n  </pages>\n  <chars count=\"" +
            std::to_string(glyphs.size()) + "\">\n";
    for (const Glyph& g : glyphs) {
        r.xml += "    <char id=\"" + std::to_string(uint32_t(g.code)) + "\" x=\"" +
                 std::to_string(g.x) + "\" y=\"" + std::to_string(g.y) + "\" width=\"" +
                 std::to_string(g.image.width) + "\" height=\"" + std::to_string(g.image.height) +
                 "\" xoffset=\"0\" yoffset=\"0\" xadvance=\"" + std::to_string(g.image.width) +
                 "\" page=\"0\"/>\n";
    }
    r.xml += "  </chars>\n</font>\n";
    return r;
}

}  // namespace assetkit
