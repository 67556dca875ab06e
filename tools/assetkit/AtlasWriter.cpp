/*
 * Turns a JSON list of sprites into one packed picture and its TextureAtlas XML. fromSource checks
 * the description and expands button families into single sprites; build lays the sprites out in
 * rows, in source order, draws them through spriteImage and writes one XML entry for each; package
 * bundles both results into a texture package. Places are computed from the described sizes while
 * the pixels come from the drawn images, so the two sizes must agree.
 */
#include "assetkit/AtlasWriter.h"

#include <algorithm>

#include "assetkit/Description.h"
#include "assetkit/VmpkWriter.h"
#include "assetkit/WindowArt.h"
#include "rt/Error.h"
#include "rt/Json.h"

namespace assetkit {

// The apostrophe passes unchanged, which suits values set between double quotes, as build does.
// The bytes of multi-byte UTF-8 characters match no case and are copied as they are.
std::string AtlasWriter::escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

Atlas AtlasWriter::fromSource(std::string_view json) {
    using D = Description;
    rt::Value d = rt::JSON::parse(json);
    Atlas a;
    a.name = D::text(d, "name", "", true);
    a.imagePath = D::text(d, "imagePath", a.name + ".png");
    a.width = D::integer(d, "width", 256);
    a.padding = D::integer(d, "padding", 1);
    // The width is a limit for wrapping rows, not the final size, which build derives from the
    // placed sprites.
    if (a.width < 1 || a.width > PictureWriter::kMaxSide || a.padding < 0 || a.padding > 64)
        throw rt::ArgumentError("bad atlas width or padding");
    // The suffixes of a button's states, as the layouts name them ("1,11,21,31").
    static const std::pair<const char*, const char*> kStates[] = {{"up", "_1"}, {"over", "_11"}, {"down", "_21"}, {"disabled", "_31"}};
    for (const rt::Value& s : D::list(d, "sprites")) {
        Atlas::Sprite sprite;
        sprite.name = D::text(s, "name", "", true);
        sprite.picture = PictureWriter::fromValue(s);
        const rt::Value& f = D::member(s, "frame");
        // Without this member the optional stays empty: build then writes no frame attributes and
        // does not trim the sprite.
        if (!f.isUndefined())
            sprite.frame = Atlas::Sprite::Frame{D::integer(f, "x", 0), D::integer(f, "y", 0),
                                                D::integer(f, "width", 0, true),
                                                D::integer(f, "height", 0, true)};
        sprite.look = D::member(s, "look");
        const rt::Value& states = D::member(s, "states");
        if (states.isUndefined()) {
            a.sprites.push_back(std::move(sprite));
            continue;
        }
        // A family of a button's states: one sprite each, its look in that state.
        if (!sprite.look.isObject()) throw rt::ArgumentError("the states of " + sprite.name + " need a look");
        for (const rt::Value& state : D::list(s, "states")) {
            // A state that is not a string becomes an empty name, which matches no known state and
            // is refused below.
            const std::string name = state.isString() ? state.asString() : std::string();
            const auto* known = std::find_if(std::begin(kStates), std::end(kStates), [&](const auto& k) { return name == k.first; });
            if (known == std::end(kStates)) throw rt::ArgumentError("unknown state " + name + " of " + sprite.name);
            Atlas::Sprite one = sprite;
            // A sprite "ok" with the states up and down becomes "ok_1" and "ok_21"; no plain "ok"
            // is added.
            one.name = sprite.name + known->second;
            // Rebuilding the look through JSON text gives each state an object of its own, so
            // setting "state" on it cannot change the family's look or a sibling's.
            one.look = rt::JSON::parse(rt::JSON::stringify(sprite.look));
            one.look.set("state", rt::Value(name));
            a.sprites.push_back(std::move(one));
        }
    }
    if (a.sprites.empty()) throw rt::ArgumentError("an atlas needs at least one sprite");
    return a;
}

Image AtlasWriter::spriteImage(const Atlas::Sprite& s, bool flat) {
    if (flat || s.look.isUndefined()) return PictureWriter::render(s.picture);
    Image image = WindowArt::draw(s.look, s.picture, WindowArt::seedOf(s.name));
    // The texts are blended after the art is drawn, so that they lie on top of it.
    for (const Picture::Text& t : s.picture.texts)
        if (!t.text.empty()) PictureWriter::blend(image, PictureWriter::renderText(t.text, t.size, t.color), t.x, t.y);
    return image;
}

AtlasWriter::Trimmed AtlasWriter::trimmed(const Image& p) {
    // The bounds start inside out, so the first visible pixel sets all four. They are inclusive:
    // visible pixels at x 2 to 5 and y 3 to 4 give a 4 by 2 image with the origin 2, 3.
    int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + 3] != 0)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    // A fully clear picture leaves x1 at -1. One clear pixel is kept for it, so the result never
    // has a zero side.
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;
    Trimmed t{Image{x1 - x0 + 1, y1 - y0 + 1, {}}, x0, y0};
    t.image.rgba.resize(size_t(t.image.width) * size_t(t.image.height) * 4);
    for (int y = 0; y < t.image.height; ++y)
        std::copy_n(&p.rgba[(size_t(y0 + y) * size_t(p.width) + size_t(x0)) * 4], size_t(t.image.width) * 4,
                    &t.image.rgba[size_t(y) * size_t(t.image.width) * 4]);
    return t;
}

AtlasWriter::Result AtlasWriter::build(const Atlas& given, bool flat) {
    // Trimming draws each framed sprite once here; the rest of the build takes those pictures.
    Atlas atlas = given;
    if (atlas.trim)
        for (Atlas::Sprite& s : atlas.sprites) {
            // Trimming changes a sprite's size, and only a frame can record the original extent.
            if (!s.frame) continue;
            Trimmed t = trimmed(spriteImage(s, flat));
            // The frame offset is counted from the piece's corner, so it moves against the cut:
            // with x 0 and three clear columns removed on the left it becomes -3.
            s.frame->x -= t.x;
            s.frame->y -= t.y;
            s.picture = Picture{};
            s.picture.width = t.image.width;
            s.picture.height = t.image.height;
            s.picture.pixels = std::move(t.image);
            // Clearing the look sends the later spriteImage call to the plain render of the stored
            // pixels. The fresh Picture also holds no texts, which are already part of those
            // pixels.
            s.look = rt::Value();
        }
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = 0, y = 0, rowHeight = 0, width = 0;
    for (const Atlas::Sprite& s : atlas.sprites) {
        const int w = s.picture.width, h = s.picture.height;
        // With width 256 and padding 1, sprites 100, 120 and 60 wide start at x 0, 101 and 222.
        // The third would end at 282, so it opens a new row. The test x > 0 keeps a sprite wider
        // than the limit from leaving an empty row behind; it widens the picture instead.
        if (x > 0 && x + w > atlas.width) {
            x = 0;
            y += rowHeight + atlas.padding;
            rowHeight = 0;
        }
        places.push_back({x, y});
        width = std::max(width, x + w);
        rowHeight = std::max(rowHeight, h);
        x += w + atlas.padding;
    }
    const int height = y + rowHeight;
    // Checked before the pixel buffer is allocated.
    if (width > PictureWriter::kMaxSide || height > PictureWriter::kMaxSide)
        throw rt::ArgumentError("the atlas does not fit in " + std::to_string(PictureWriter::kMaxSide));
    Result r;
    r.image = Image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
    r.xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" +
            escape(atlas.imagePath) + "\">\n";
    for (size_t i = 0; i < atlas.sprites.size(); ++i) {
        const Atlas::Sprite& s = atlas.sprites[i];
        const Image sprite = AtlasWriter::spriteImage(s, flat);
        // Each sprite's edge pixels are repeated into its half of the padding, so that a linear
        // filter sampling just past a piece's edge reads the piece, not its neighbour or clear
        // pixels: nine-slice pieces drawn side by side then join without a seam.
        const int extrude = atlas.padding / 2;
        // Padding 2 or 3 repeats one pixel on each side, padding 1 none. Half the padding, rounded
        // down, cannot reach into a neighbour's half.
        for (int sy = -extrude; sy < sprite.height + extrude; ++sy) {
            const int dy = places[i].y + sy;
            if (dy < 0 || dy >= height) continue;
            // Positions outside the sprite read its nearest edge: row -1 takes row 0.
            const int from = std::clamp(sy, 0, sprite.height - 1);
            for (int sx = -extrude; sx < sprite.width + extrude; ++sx) {
                const int dx = places[i].x + sx;
                if (dx < 0 || dx >= width) continue;
                const int fx = std::clamp(sx, 0, sprite.width - 1);
                std::copy_n(&sprite.rgba[(size_t(from) * size_t(sprite.width) + size_t(fx)) * 4], 4,
                            &r.image.rgba[(size_t(dy) * size_t(width) + size_t(dx)) * 4]);
            }
        }
        // The entry covers the sprite alone, without the repeated edge pixels.
        r.xml += "  <SubTexture name=\"" + escape(s.name) + "\" x=\"" + std::to_string(places[i].x) +
                 "\" y=\"" + std::to_string(places[i].y) + "\" width=\"" +
                 std::to_string(sprite.width) + "\" height=\"" + std::to_string(sprite.height) + "\"";
        if (s.frame)
            r.xml += " frameX=\"" + std::to_string(s.frame->x) + "\" frameY=\"" +
                     std::to_string(s.frame->y) + "\" frameWidth=\"" +
                     std::to_string(s.frame->width) + "\" frameHeight=\"" +
                     std::to_string(s.frame->height) + "\"";
        r.xml += "/>\n";
    }
    r.xml += "</TextureAtlas>\n";
    return r;
}

std::vector<uint8_t> AtlasWriter::package(const Atlas& atlas, bool flat) {
    Result r = build(atlas, flat);
    // The package entry uses the same imagePath that the XML names.
    return VmpkWriter::write({{{atlas.imagePath, ImageWriter::png(r.image), r.xml}}, true});
}

}  // namespace assetkit
