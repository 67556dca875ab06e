#include "starling/text/TrueTypeCompositor.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "starling/text/FontMap.h"

namespace starling::text {

namespace {

uint32_t decodeAt(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > s.size()) n = 1;
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) {
            n = 1;
            cp = 0xFFFD;
            break;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    if (n == 1 && c >= 0x80) cp = 0xFFFD;
    i += n;
    return cp;
}

bool isCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

enum class Kind { Word, Space, Tab, Newline };

struct Piece {
    Kind kind;
    std::string text;
    int run;
    double width = 0;
};

TTF_Font* fontFor(const TextStyle& st) {
    int px = static_cast<int>(std::lround(std::clamp(st.size, 1.0, double(FontMap::kMaxPixelSize))));
    TTF_Font* f = FontMap::open(st.font, px);
    if (!f) return nullptr;
    int style = TTF_STYLE_NORMAL;
    if (st.bold) style |= TTF_STYLE_BOLD;
    if (st.italic) style |= TTF_STYLE_ITALIC;
    if (st.underline) style |= TTF_STYLE_UNDERLINE;
    if (TTF_GetFontStyle(f) != style) TTF_SetFontStyle(f, style);
    return f;
}

double textWidthOf(TTF_Font* f, const std::string& s) {
    if (!f || s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits the runs into pieces: words (a CJK character is a word of its own), spaces, tabs and
// line breaks.
std::vector<Piece> split(const std::vector<TextRun>& runs) {
    std::vector<Piece> out;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        size_t i = 0;
        std::string word;
        auto endWord = [&] {
            if (!word.empty()) out.push_back({Kind::Word, std::move(word), int(r)});
            word.clear();
        };
        while (i < s.size()) {
            size_t start = i;
            uint32_t cp = decodeAt(s, i);
            if (cp == '\n') {
                endWord();
                out.push_back({Kind::Newline, "", int(r)});
            } else if (cp == '\t') {
                endWord();
                out.push_back({Kind::Tab, "", int(r)});
            } else if (cp == ' ') {
                endWord();
                out.push_back({Kind::Space, " ", int(r)});
            } else if (isCjk(cp)) {
                endWord();
                out.push_back({Kind::Word, s.substr(start, i - start), int(r)});
            } else {
                word.append(s, start, i - start);
            }
        }
        endWord();
    }
    return out;
}

struct Placed {
    size_t index;  // into the layout's pieces
    double x;
    const Piece* piece = nullptr;  // set once the pieces stop changing
};

struct Line {
    std::vector<Placed> items;
    double width = 0;
    int ascent = 0;
    int descent = 0;  // positive, below the baseline
    double y = 0;
};

struct Layout {
    std::vector<Line> lines;
    std::vector<Piece> pieces;
    double width = 0;
    double height = 0;
};

Layout layOut(const HtmlText& text, double scale, const ComposeOptions& o) {
    Layout L;
    std::vector<TextRun> runs = text.runs;
    for (TextRun& r : runs) r.style.size = std::max(1.0, r.style.size * scale);
    // The text keeps its style when empty, so an empty line still has a height.
    TextStyle lastStyle = runs.empty() ? TextStyle{} : runs.front().style;
    L.pieces = split(runs);
    for (Piece& p : L.pieces) {
        TTF_Font* f = fontFor(runs[p.run].style);
        if (p.kind == Kind::Word || p.kind == Kind::Space) p.width = textWidthOf(f, p.text);
        else if (p.kind == Kind::Tab) p.width = textWidthOf(f, " ") * 4;  // the stop width
    }
    double avail = std::max(1.0, o.boxWidth - 4);
    L.lines.emplace_back();
    auto lineMetrics = [&](Line& line, const TextStyle& st) {
        TTF_Font* f = fontFor(st);
        if (!f) return;
        line.ascent = std::max(line.ascent, TTF_FontAscent(f));
        line.descent = std::max(line.descent, -TTF_FontDescent(f));
    };
    for (size_t i = 0; i < L.pieces.size(); ++i) {
        Piece& p = L.pieces[i];
        const TextStyle& st = runs[p.run].style;
        lastStyle = st;
        Line* line = &L.lines.back();
        if (p.kind == Kind::Newline) {
            lineMetrics(*line, st);
            L.lines.emplace_back();
            continue;
        }
        double w = p.width;
        if (p.kind == Kind::Tab) {
            double stop = std::max(1.0, p.width);
            w = (std::floor(line->width / stop) + 1) * stop - line->width;
        }
        if (o.wordWrap && p.kind == Kind::Word && line->width + w > avail && !line->items.empty()) {
            // Trailing spaces do not count on a broken line.
            while (!line->items.empty() && L.pieces[line->items.back().index].kind == Kind::Space) {
                line->width = line->items.back().x;
                line->items.pop_back();
            }
            L.lines.emplace_back();
            line = &L.lines.back();
        }
        if (o.wordWrap && p.kind == Kind::Word && w > avail && line->items.empty()) {
            // A word wider than the box alone: split it between characters.
            TTF_Font* f = fontFor(st);
            std::string part;
            size_t k = 0;
            std::string rest;
            while (k < p.text.size()) {
                size_t s0 = k;
                decodeAt(p.text, k);
                std::string next = part + p.text.substr(s0, k - s0);
                if (!part.empty() && textWidthOf(f, next) > avail) {
                    rest = p.text.substr(s0);
                    break;
                }
                part = std::move(next);
            }
            if (!rest.empty()) {
                p.text = part;
                p.width = w = textWidthOf(f, part);
                Piece tail{Kind::Word, rest, p.run, textWidthOf(f, rest)};
                L.pieces.insert(L.pieces.begin() + long(i) + 1, tail);
            }
        }
        line->items.push_back({i, line->width});
        line->width += w;
        lineMetrics(*line, st);
    }
    for (Line& line : L.lines) {
        for (Placed& pl : line.items) pl.piece = &L.pieces[pl.index];
        if (line.ascent == 0 && line.descent == 0) {
            TTF_Font* f = fontFor(lastStyle);
            if (f) {
                line.ascent = TTF_FontAscent(f);
                line.descent = -TTF_FontDescent(f);
            }
        }
    }
    // A text without any character has no size.
    bool any = false;
    for (const Piece& p : L.pieces)
        if (p.kind != Kind::Newline) any = true;
    double y = 0;
    for (size_t i = 0; i < L.lines.size(); ++i) {
        Line& line = L.lines[i];
        line.y = y;
        y += line.ascent + line.descent + (i + 1 < L.lines.size() ? o.leading : 0);
        L.width = std::max(L.width, line.width);
    }
    L.height = any || L.lines.size() > 1 ? std::max(0.0, y) : 0;
    return L;
}

Layout fit(const HtmlText& text, const ComposeOptions& o, double& scale) {
    scale = 1;
    Layout L = layOut(text, scale, o);
    if (!o.autoScale) return L;
    double base = text.runs.empty() ? 12 : text.runs.front().style.size;
    for (int k = 1; k < 200; ++k) {
        if (L.width <= o.boxWidth - 4 && L.height <= o.boxHeight - 4) break;
        double s = (base - k) / base;
        if (s * base < 1) break;
        scale = s;
        L = layOut(text, scale, o);
    }
    return L;
}

void blit(std::vector<uint8_t>& dst, int dw, int dh, SDL_Surface* src, int ox, int oy,
          uint32_t color) {
    SDL_Surface* s = src;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888)
        s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    uint8_t cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        int ty = oy + y;
        if (ty < 0 || ty >= dh) continue;
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            int tx = ox + x;
            if (tx < 0 || tx >= dw) continue;
            uint32_t a = row[x] >> 24;
            if (!a) continue;
            uint8_t* d = &dst[(size_t(ty) * dw + tx) * 4];
            if (d[3] == 0) {
                // Over nothing: the glyph's colour and coverage, as the blend below gives them.
                d[0] = cr, d[1] = cg, d[2] = cb, d[3] = uint8_t(a);
                continue;
            }
            // Straight-alpha "over".
            double sa = a / 255.0, da = d[3] / 255.0;
            double oa = sa + da * (1 - sa);
            auto mix = [&](uint8_t sc, uint8_t dc) {
                return static_cast<uint8_t>(std::lround((sc * sa + dc * da * (1 - sa)) / oa));
            };
            d[0] = mix(cr, d[0]);
            d[1] = mix(cg, d[1]);
            d[2] = mix(cb, d[2]);
            d[3] = static_cast<uint8_t>(std::lround(oa * 255));
        }
    }
    SDL_UnlockSurface(s);
    if (s != src) SDL_FreeSurface(s);
}

}  // namespace

namespace {
TrueTypeCompositor::FilterHook& hookSlot() {
    static TrueTypeCompositor::FilterHook hook;
    return hook;
}
}  // namespace

void TrueTypeCompositor::setFilterHook(FilterHook hook) { hookSlot() = std::move(hook); }

const TrueTypeCompositor::FilterHook& TrueTypeCompositor::filterHook() { return hookSlot(); }

void TrueTypeCompositor::measure(const HtmlText& text, const ComposeOptions& o, double& width,
                                 double& height) {
    double scale;
    Layout L = fit(text, o, scale);
    width = L.width;
    height = L.height;
}

ComposedText TrueTypeCompositor::compose(const HtmlText& text, const ComposeOptions& o) {
    ComposedText out;
    double scale;
    Layout L = fit(text, o, scale);
    std::vector<TextRun> runs = text.runs;
    for (TextRun& r : runs) r.style.size = std::max(1.0, r.style.size * scale);
    out.textWidth = L.width;
    out.textHeight = L.height;
    out.bitmapWidth = std::max(1, int(std::ceil(L.width)) + 4);
    out.bitmapHeight = std::max(1, int(std::ceil(L.height)) + 4);
    double slack = o.boxWidth - L.width - 4;
    out.offsetX = o.hAlign == "right" ? slack : o.hAlign == "center" ? slack / 2 : 0;
    if (o.maxSide > 0 && std::max(out.bitmapWidth, out.bitmapHeight) > o.maxSide) return out;
    out.rgba.assign(size_t(out.bitmapWidth) * out.bitmapHeight * 4, 0);
    for (const Line& line : L.lines) {
        double lx = 2 + (o.hAlign == "right"    ? L.width - line.width
                         : o.hAlign == "center" ? (L.width - line.width) / 2
                                                : 0);
        for (const Placed& pl : line.items) {
            const Piece& p = *pl.piece;
            const TextStyle& st = runs[p.run].style;
            if (p.kind == Kind::Word || (p.kind == Kind::Space && st.underline)) {
                TTF_Font* f = fontFor(st);
                if (!f) continue;
                SDL_Surface* s = TTF_RenderUTF8_Blended(f, p.text.c_str(), SDL_Color{255, 255, 255, 255});
                if (!s) continue;
                int px = int(std::lround(lx + pl.x));
                int py = int(std::lround(2 + line.y + line.ascent - TTF_FontAscent(f)));
                blit(out.rgba, out.bitmapWidth, out.bitmapHeight, s, px, py, st.color);
                SDL_FreeSurface(s);
            }
            if (st.link >= 0)
                out.linkBoxes.push_back(
                    {st.link, geom::Rectangle(lx + pl.x, 2 + line.y, p.width,
                                              double(line.ascent + line.descent))});
        }
    }
    return out;
}

}  // namespace starling::text
