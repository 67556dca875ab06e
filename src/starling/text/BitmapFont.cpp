/*
 * Turns an XML glyph table and a texture into a character map, then lays text out as one tinted
 * image per visible glyph in a sprite. The constructor fills the map with metrics divided by the
 * texture's scale, and fillSprite looks characters up in it by code point. Line positions stay in
 * the font's own units until the images are placed, where one factor brings them to the asked
 * size. createMini takes the same path: it rasterises a glyph sheet, writes XML to match and hands
 * both to the constructor.
 */
#include "starling/text/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <SDL_ttf.h>

#include "rt/Log.h"
#include "starling/text/FontMap.h"
#include "rt/Xml.h"
#include "starling/display/Image.h"

namespace starling::text {

bool BitmapFont::boCanLargeTexture = false;

namespace {

// Text that does not start with a finite number gives 0, while "12px" gives 12. The limit of a
// million either way also keeps the callers' casts to int defined.
double num(const rt::Xml& x, std::string_view name) {
    std::string v = x.attribute(name).substr(0, 32);
    char* e = nullptr;
    double d = std::strtod(v.c_str(), &e);
    if (e == v.c_str() || !std::isfinite(d)) return 0;
    return std::clamp(d, -1e6, 1e6);
}

// Needs i below s.size(). The lead byte decides the length: C3 A9 is two bytes, so 3 << 6 | 0x29
// gives 233. A byte that cannot lead counts as one character of its own value, so the index moves
// forward on every call.
size_t utf8Next(std::string_view s, size_t i, int& cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text is read as a single byte, which keeps the loop
    // below from reading past the end.
    if (i + n > s.size()) n = 1;
    cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return i + n;
}

}  // namespace

BitmapFont::BitmapFont(std::shared_ptr<textures::Texture> texture, std::string_view xmlText)
    : texture_(std::move(texture)) {
    rt::Xml xml = rt::Xml::parse(xmlText);
    rt::Xml info = xml.child("info")[0];
    name_ = info.attribute("face");
    size_ = num(info, "size");
    rt::Xml common = xml.child("common")[0];
    lineHeight_ = num(common, "lineHeight");
    baseline_ = num(common, "base");
    // fillSprite divides by size_, so it must be above zero.
    if (size_ <= 0) size_ = lineHeight_ > 0 ? lineHeight_ : 1;
    double scale = texture_ ? texture_->scale() : 1;
    double tw = texture_ ? texture_->width() : 0, th = texture_ ? texture_->height() : 0;
    rt::XmlList chars = xml.child("chars").child("char");
    for (int i = 0; i < chars.length() && chars_.size() < kMaxChars; ++i) {
        rt::Xml c = chars[size_t(i)];
        BitmapChar bc;
        bc.id = int(num(c, "id"));
        bc.xOffset = num(c, "xoffset") / scale;
        bc.yOffset = num(c, "yoffset") / scale;
        bc.xAdvance = num(c, "xadvance") / scale;
        // Regions are cut to the texture. With x at most tw, the upper bound tw - x cannot go
        // negative, as clamp requires: in a texture 100 wide, x 90 and width 20 leave a width of
        // 10.
        double x = std::clamp(num(c, "x") / scale, 0.0, tw);
        double y = std::clamp(num(c, "y") / scale, 0.0, th);
        double w = std::clamp(num(c, "width") / scale, 0.0, tw - x);
        double h = std::clamp(num(c, "height") / scale, 0.0, th - y);
        // A character without an area, such as a space, keeps a null texture but still has its
        // advance.
        if (texture_ && w > 0 && h > 0)
            bc.texture = textures::Texture::fromTexture(texture_, geom::Rectangle(x, y, w, h));
        // A repeated id replaces the earlier entry, so the loop's limit counts distinct ids.
        chars_[bc.id] = std::move(bc);
    }
    rt::XmlList kernings = xml.child("kernings").child("kerning");
    for (int i = 0; i < kernings.length() && size_t(i) < kMaxKernings; ++i) {
        rt::Xml k = kernings[size_t(i)];
        auto it = chars_.find(int(num(k, "second")));
        // Kerning is stored with the second character under the first one's id, so the characters
        // must be loaded before this. Pairs whose second character is unknown are dropped.
        if (it != chars_.end()) it->second.kernings[int(num(k, "first"))] = num(k, "amount") / scale;
    }
}

std::shared_ptr<BitmapFont> BitmapFont::createMini() {
    constexpr int kCell = 12, kCols = 16, kRows = 6, kSize = 10;
    const int texW = kCell * kCols, texH = kCell * kRows;
    std::vector<uint8_t> px(size_t(texW) * texH * 4, 0);
    std::string xml = "<font><info face=\"mini\" size=\"" + std::to_string(kSize) +
                      "\"/><common lineHeight=\"" + std::to_string(kCell) +
                      "\" base=\"9\"/><chars>";
    TTF_Font* f = FontMap::open("_sans", kSize);
    if (f) TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
    for (int c = 32; c < 127; ++c) {
        // The 95 printable ASCII characters fill a grid of 16 by 6 cells. 'A' is 65, so i is 33:
        // column 1, row 2, with its corner at 12, 24.
        int i = c - 32, cx = (i % kCols) * kCell, cy = (i / kCols) * kCell;
        // These values stand when no font opens: characters are blank but still advance by 5.
        int w = 0, adv = kSize / 2;
        if (f) {
            int minx, maxx, miny, maxy;
            if (TTF_GlyphMetrics(f, uint16_t(c), &minx, &maxx, &miny, &maxy, &adv) != 0)
                adv = kSize / 2;
            SDL_Surface* g = c == ' ' ? nullptr : TTF_RenderGlyph_Blended(f, uint16_t(c), {255, 255, 255, 255});
            // In this format alpha is the top byte of each 32-bit pixel, which the shift by 24
            // below relies on.
            SDL_Surface* s = g ? SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (s) {
                w = std::min(s->w, kCell);
                SDL_LockSurface(s);
                for (int y = 0; y < std::min(s->h, kCell); ++y)
                    for (int x = 0; x < w; ++x) {
                        uint32_t a = reinterpret_cast<const uint32_t*>(
                                         static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] >> 24;
                        uint8_t* d = &px[(size_t(cy + y) * texW + cx + x) * 4];
                        // White with the coverage in alpha, so that the colour set on the image
                        // alone decides the tint.
                        d[0] = d[1] = d[2] = 255;
                        d[3] = uint8_t(a);
                    }
                SDL_UnlockSurface(s);
                SDL_FreeSurface(s);
            }
            if (g) SDL_FreeSurface(g);
        }
        xml += "<char id=\"" + std::to_string(c) + "\" x=\"" + std::to_string(cx) + "\" y=\"" +
               std::to_string(cy) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
               std::to_string(w ? kCell : 0) + "\" xoffset=\"0\" yoffset=\"0\" xadvance=\"" +
               std::to_string(adv) + "\"/>";
    }
    xml += "</chars></font>";
    auto tex = textures::Texture::fromPixels(texW, texH, std::move(px));
    return std::make_shared<BitmapFont>(tex, xml);
}

const BitmapChar* BitmapFont::getChar(int id) const {
    auto it = chars_.find(id);
    return it == chars_.end() ? nullptr : &it->second;
}

geom::Rectangle BitmapFont::fillSprite(display::Sprite& sprite, double width, double height,
                                       std::string_view text, double fontSize, uint32_t color,
                                       std::string_view hAlign, std::string_view vAlign,
                                       bool wordWrap) {
    sprite.removeChildren(0, -1, true);
    // With a size_ of 10, a fontSize of 15 gives 1.5; the native size, zero or a negative size
    // gives 1.
    double scale = (fontSize == NATIVE_SIZE || fontSize <= 0 ? size_ : fontSize) / size_;
    struct Glyph {
        const BitmapChar* c;
        double x;
    };
    // lines and widths grow together, one width per line. Starting with one line keeps back()
    // valid and gives empty text the height of one line.
    std::vector<std::vector<Glyph>> lines(1);
    std::vector<double> widths(1, 0);
    double x = 0;
    int prev = -1;
    size_t count = 0;
    // The limit counts decoded characters, newlines and missing glyphs included; text beyond it is
    // not laid out.
    for (size_t i = 0; i < text.size() && count < kMaxChars;) {
        int cp;
        i = utf8Next(text, i, cp);
        ++count;
        if (cp == '\n') {
            lines.emplace_back();
            widths.push_back(0);
            x = 0;
            prev = -1;
            continue;
        }
        const BitmapChar* c = getChar(cp);
        if (!c) {
            // Logged once per code point for this font. prev is left alone, so the next glyph is
            // kerned against the last one placed.
            if (!missingLogged_[cp])
                rt::logError("bitmap font " + name_ + " has no glyph " + std::to_string(cp));
            missingLogged_[cp] = true;
            continue;
        }
        x += c->kerning(prev);
        // A space may overhang the edge without causing a break, and a line's first glyph is
        // accepted however wide it is.
        if (wordWrap && cp != ' ' && x + c->xAdvance > width / scale && !lines.back().empty()) {
            // Move the current word to a new line when there is a space before it.
            auto& cur = lines.back();
            // Ends just after the last space, or at 0 when the line has none; then the word runs
            // on past the width.
            size_t sp = cur.size();
            while (sp > 0 && cur[sp - 1].c->id != ' ') --sp;
            if (sp > 0) {
                std::vector<Glyph> word(cur.begin() + long(sp), cur.end());
                // The space at the break goes too, so it does not count in the width used for
                // alignment.
                cur.resize(sp - 1);
                widths.back() = cur.empty() ? 0 : cur.back().x + cur.back().c->xAdvance;
                double shift = word.empty() ? 0 : word.front().x;
                for (Glyph& g : word) g.x -= shift;
                x -= shift;
                lines.push_back(std::move(word));
                widths.push_back(x);
            }
        }
        lines.back().push_back({c, x});
        x += c->xAdvance;
        widths.back() = x;
        prev = cp;
    }
    double textW = 0;
    for (double w : widths) textW = std::max(textW, w * scale);
    double textH = double(lines.size()) * lineHeight_ * scale;
    // For a height of 100 and text 40 high, bottom gives 60 and center 30. Text taller than the
    // box gives a negative top in both.
    double top = vAlign == "bottom" ? height - textH : vAlign == "center" ? (height - textH) / 2 : 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        double lw = widths[l] * scale;
        double left = hAlign == "right" ? width - lw : hAlign == "center" ? (width - lw) / 2 : 0;
        for (const Glyph& g : lines[l]) {
            if (!g.c->texture) continue;
            auto img = std::make_shared<display::Image>(g.c->texture);
            img->setX(left + (g.x + g.c->xOffset) * scale);
            img->setY(top + (double(l) * lineHeight_ + g.c->yOffset) * scale);
            img->setScale(scale);
            img->setColor(color);
            img->setTextureSmoothing(smoothing);
            sprite.addChild(img);
        }
    }
    // The height comes from the line count, not from the extent of the glyphs drawn.
    return {0, top, textW, textH};
}

}  // namespace starling::text
