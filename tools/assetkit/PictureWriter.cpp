/*
 * Reads a picture description into a Picture and paints it into rows of RGBA bytes, and draws
 * single lines of text through SDL_ttf. The size limits are checked while reading; render does not
 * repeat them, so a Picture built in code has to bring a valid size. Painting goes from back to
 * front: drawn pixels or the background, then rectangles, then texts.
 */
#include "assetkit/PictureWriter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "assetkit/Canvas.h"
#include "assetkit/Description.h"
#include "rt/Error.h"
#include "rt/Json.h"

namespace assetkit {

namespace {

// Starts SDL_ttf on first use. renderText and canDraw each hold one as a local static, and
// TTF_WasInit keeps the second from starting the library again. Nothing shuts it down, because
// canDraw keeps its font open between calls. If the constructor throws, the static stays unmade
// and the next call tries again.
struct TtfSession {
    TtfSession() {
        if (!TTF_WasInit() && TTF_Init() != 0)
            throw rt::Error(std::string("TTF_Init failed: ") + TTF_GetError());
    }
};

}  // namespace

Picture PictureWriter::fromSource(std::string_view json) { return fromValue(rt::JSON::parse(json)); }

Picture PictureWriter::fromValue(const rt::Value& d) {
    if (!d.isObject()) throw rt::ArgumentError("a picture description is an object");
    using D = Description;
    Picture p;
    p.width = D::integer(d, "width", 0, true);
    p.height = D::integer(d, "height", 0, true);
    // The upper limit also bounds the memory: 8192 x 8192 pixels of 4 bytes are 256 MiB.
    if (p.width < 1 || p.height < 1 || p.width > kMaxSide || p.height > kMaxSide)
        throw rt::ArgumentError("bad picture size " + std::to_string(p.width) + " x " +
                                std::to_string(p.height));
    p.background = D::color(d, "background", 0);
    for (const rt::Value& r : D::list(d, "rects"))
        p.rects.push_back({D::integer(r, "x", 0), D::integer(r, "y", 0),
                           D::integer(r, "width", 0, true), D::integer(r, "height", 0, true),
                           D::color(r, "color", 0xFFFFFFFF)});
    for (const rt::Value& t : D::list(d, "texts"))
        p.texts.push_back({D::integer(t, "x", 0), D::integer(t, "y", 0), D::text(t, "text"),
                           D::integer(t, "size", 12), D::color(t, "color", 0xFFFFFFFF)});
    return p;
}

Image PictureWriter::render(const Picture& p) {
    Image image{p.width, p.height, std::vector<uint8_t>(size_t(p.width) * size_t(p.height) * 4)};
    // Overwrites without blending and without a bounds check, so callers clip first. The highest
    // byte goes first: 0x3050A0FF is stored as 30, 50, A0, FF.
    auto put = [&](int x, int y, uint32_t c) {
        uint8_t* px = &image.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
        px[0] = uint8_t(c >> 24);
        px[1] = uint8_t(c >> 16);
        px[2] = uint8_t(c >> 8);
        px[3] = uint8_t(c);
    };
    // Drawn pixels count only when both sides and the byte count match; otherwise the background
    // is used and no error is raised.
    if (p.pixels.width == p.width && p.pixels.height == p.height &&
        p.pixels.rgba.size() == image.rgba.size())
        image.rgba = p.pixels.rgba;
    else
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) put(x, y, p.background);
    for (const Picture::Rect& r : p.rects) {
        // A rectangle at x -3 with width 10 paints columns 0 to 6 of a wide enough picture; a zero
        // or negative side paints nothing.
        for (int y = std::max(0, r.y); y < std::min(p.height, r.y + r.height); ++y)
            for (int x = std::max(0, r.x); x < std::min(p.width, r.x + r.width); ++x)
                put(x, y, r.color);
    }
    for (const Picture::Text& t : p.texts)
        if (!t.text.empty()) blend(image, renderText(t.text, t.size, t.color), t.x, t.y);
    return image;
}

// Opens and closes the font on each call. Empty text gives an image of width 0 that still reports
// the font's height, so a caller can measure a line with it.
Image PictureWriter::renderText(std::string_view text, int size, uint32_t color) {
    static TtfSession session;
    TTF_Font* font = TTF_OpenFont(std::string(kFont).c_str(), std::clamp(size, 1, 512));
    if (!font) throw rt::Error(std::string("cannot open the font: ") + TTF_GetError());
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    SDL_Color c{uint8_t(color >> 24), uint8_t(color >> 16), uint8_t(color >> 8), uint8_t(color)};
    // The copy into a std::string supplies the terminating zero that a string_view need not have.
    SDL_Surface* drawn =
        text.empty() ? nullptr : TTF_RenderUTF8_Blended(font, std::string(text).c_str(), c);
    const int height = TTF_FontHeight(font);
    TTF_CloseFont(font);
    // A null surface means either empty text, which was never drawn, or a failed drawing.
    if (!drawn) {
        if (text.empty()) return Image{0, height, {}};
        throw rt::Error(std::string("cannot draw text: ") + TTF_GetError());
    }
    // RGBA32 names the byte order R, G, B, A in memory on any machine, which is what Image holds.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!s) throw rt::Error(std::string("cannot convert text: ") + SDL_GetError());
    Image out{s->w, s->h, std::vector<uint8_t>(size_t(s->w) * size_t(s->h) * 4)};
    // Copied row by row because a surface's pitch may be larger than its width times 4.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out.rgba[size_t(y) * size_t(s->w) * 4],
                    static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                    size_t(s->w) * 4);
    SDL_FreeSurface(s);
    return out;
}

// The session has to come before the font, since a font opens only once SDL_ttf is running. The
// font is opened once and kept; if that fails, the null stays and later calls throw too.
bool PictureWriter::canDraw(char32_t character) {
    static TtfSession session;
    // One face answers every question: the glyph set does not depend on the size.
    static TTF_Font* font = TTF_OpenFont(std::string(kFont).c_str(), 16);
    if (!font) throw rt::Error(std::string("cannot open the font: ") + TTF_GetError());
    return TTF_GlyphIsProvided32(font, static_cast<Uint32>(character)) != 0;
}

void PictureWriter::blend(Image& dst, const Image& src, int x, int y) { Canvas(dst).draw(src, x, y); }

}  // namespace assetkit
