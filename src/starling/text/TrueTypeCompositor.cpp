#include "starling/text/TrueTypeCompositor.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "starling/text/FontMap.h"

namespace starling::text {

namespace {

uint32_t decodeAt(std::string_view s, size_t& i) {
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
    bool fallback = false;  // some of its characters are drawn with the fallback face
};

int pixelSizeOf(const TextStyle& st) {
    return static_cast<int>(std::lround(std::clamp(st.size, 1.0, double(FontMap::kMaxPixelSize))));
}

int styleBits(const TextStyle& st) {
    int style = TTF_STYLE_NORMAL;
    if (st.bold) style |= TTF_STYLE_BOLD;
    if (st.italic) style |= TTF_STYLE_ITALIC;
    if (st.underline) style |= TTF_STYLE_UNDERLINE;
    return style;
}

// A run's face and the fallback face for the characters it lacks (null when the run's face is
// the fallback's file, so nothing falls back). The fonts stay open for the whole composition:
// FontMap::trim runs only before it.
struct Faces {
    TTF_Font* own = nullptr;
    TTF_Font* fallback = nullptr;
    int style = TTF_STYLE_NORMAL;
    // A face with the run's style set (the faces are shared by the runs of every style).
    TTF_Font* styled(TTF_Font* f) const {
        if (f && TTF_GetFontStyle(f) != style) TTF_SetFontStyle(f, style);
        return f;
    }
};

Faces facesFor(const TextStyle& st) {
    Faces out;
    const int px = pixelSizeOf(st);
    out.own = FontMap::open(st.font, px);
    out.fallback = FontMap::fallback(px);
    if (!out.own || out.own == out.fallback) out.fallback = nullptr;
    out.style = styleBits(st);
    return out;
}

// What is known of a piece of text in one face and style: its width and, once drawn, its
// coverage. A label that changes its text mostly shows pieces it has drawn before (every CJK
// character is a piece of its own), so both are kept until the font cache closes its fonts or
// this cache outgrows its bounds.
struct PieceInfo {
    int width = -1;
    bool drawn = false;
    int w = 0, h = 0;
    std::vector<uint8_t> coverage;  // w * h
};

class PieceCache {
public:
    // The entry of a piece, valid until the next call.
    PieceInfo& at(TTF_Font* font, std::string_view text) {
        if (generation_ != FontMap::generation() || map_.size() >= kMaxPieces || bytes_ > kMaxBytes) {
            map_.clear();
            bytes_ = 0;
            generation_ = FontMap::generation();
        }
        return map_[Key{font, TTF_GetFontStyle(font), std::string(text)}];
    }
    void countBytes(size_t n) { bytes_ += n; }

private:
    static constexpr size_t kMaxPieces = 8192;
    static constexpr size_t kMaxBytes = 16u << 20;
    struct Key {
        TTF_Font* font;
        int style;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            return std::hash<std::string>()(k.text) ^ (std::hash<const void*>()(k.font) * 31u) ^ size_t(k.style);
        }
    };
    std::unordered_map<Key, PieceInfo, Hash> map_;
    size_t bytes_ = 0;
    uint64_t generation_ = 0;
};

PieceCache& pieceCache() {
    static PieceCache c;
    return c;
}

double textWidthOf(TTF_Font* f, std::string_view s) {
    if (!f || s.empty()) return 0;
    PieceInfo& e = pieceCache().at(f, s);
    if (e.width < 0) {
        int w = 0, h = 0;
        e.width = TTF_SizeUTF8(f, std::string(s).c_str(), &w, &h) != 0 ? 0 : w;
    }
    return e.width;
}

// The piece drawn in white by SDL_ttf, as coverage; valid until the next piece lookup.
const PieceInfo& drawnPiece(TTF_Font* f, std::string_view s) {
    PieceInfo& e = pieceCache().at(f, s);
    if (e.drawn) return e;
    e.drawn = true;
    SDL_Surface* src = TTF_RenderUTF8_Blended(f, std::string(s).c_str(), SDL_Color{255, 255, 255, 255});
    if (!src) return e;
    SDL_Surface* argb = src->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? src
                            : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        SDL_LockSurface(argb);
        e.w = argb->w;
        e.h = argb->h;
        e.coverage.resize(size_t(e.w) * size_t(e.h));
        for (int y = 0; y < e.h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < e.w; ++x) e.coverage[size_t(y) * size_t(e.w) + size_t(x)] = uint8_t(row[x] >> 24);
        }
        SDL_UnlockSurface(argb);
        if (argb != src) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(src);
    pieceCache().countBytes(e.coverage.size() + s.size());
    return e;
}

// A stretch of a word drawn with one face.
struct Segment {
    std::string_view text;
    TTF_Font* font;
};

// The word cut where its face changes: a character the run's face lacks and the fallback face
// has is drawn with the fallback.
std::vector<Segment> segmentsOf(const Faces& faces, std::string_view s) {
    std::vector<Segment> out;
    size_t i = 0, begin = 0;
    TTF_Font* current = faces.own;
    while (i < s.size()) {
        const size_t start = i;
        const uint32_t cp = decodeAt(s, i);
        TTF_Font* f = faces.own;
        if (faces.fallback && !TTF_GlyphIsProvided32(faces.own, cp) && TTF_GlyphIsProvided32(faces.fallback, cp))
            f = faces.fallback;
        if (f != current && start > begin) {
            out.push_back({s.substr(begin, start - begin), current});
            begin = start;
        }
        current = f;
    }
    if (s.size() > begin) out.push_back({s.substr(begin), current});
    return out;
}

// The stretches of a piece: the whole piece in the run's face unless some of it falls back.
std::vector<Segment> segmentsOf(const Faces& faces, std::string_view s, bool fallback) {
    return fallback ? segmentsOf(faces, s) : std::vector<Segment>{{s, faces.own}};
}

// The width of a word in its run, each stretch measured with its face; usesFallback tells
// whether any character falls back.
double wordWidth(const Faces& faces, std::string_view s, bool* usesFallback = nullptr) {
    if (usesFallback) *usesFallback = false;
    if (!faces.own) return 0;
    if (!faces.fallback) return textWidthOf(faces.styled(faces.own), s);
    double w = 0;
    for (const Segment& seg : segmentsOf(faces, s)) {
        w += textWidthOf(faces.styled(seg.font), seg.text);
        if (seg.font != faces.own && usesFallback) *usesFallback = true;
    }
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
    std::vector<TextRun> runs;  // sizes at the layout's scale
    std::vector<Faces> faces;   // by run
    double width = 0;
    double height = 0;
};

Layout layOut(const HtmlText& text, double scale, const ComposeOptions& o) {
    Layout L;
    L.runs = text.runs;
    std::vector<TextRun>& runs = L.runs;
    for (TextRun& r : runs) r.style.size = std::max(1.0, r.style.size * scale);
    for (const TextRun& r : runs) L.faces.push_back(facesFor(r.style));
    // The text keeps its style when empty, so an empty line still has a height.
    TextStyle lastStyle = runs.empty() ? TextStyle{} : runs.front().style;
    int lastRun = -1;
    L.pieces = split(runs);
    for (Piece& p : L.pieces) {
        const Faces& faces = L.faces[size_t(p.run)];
        if (p.kind == Kind::Word || p.kind == Kind::Space) p.width = wordWidth(faces, p.text, &p.fallback);
        else if (p.kind == Kind::Tab) p.width = textWidthOf(faces.styled(faces.own), " ") * 4;  // the stop width
    }
    double avail = std::max(1.0, o.boxWidth - 4);
    L.lines.emplace_back();
    auto lineMetrics = [&](Line& line, int run, bool fallback = false) {
        const Faces& faces = L.faces[size_t(run)];
        for (TTF_Font* f : {faces.styled(faces.own), fallback ? faces.styled(faces.fallback) : nullptr}) {
            if (!f) continue;
            line.ascent = std::max(line.ascent, TTF_FontAscent(f));
            line.descent = std::max(line.descent, -TTF_FontDescent(f));
        }
    };
    for (size_t i = 0; i < L.pieces.size(); ++i) {
        Piece& p = L.pieces[i];
        const int run = p.run;  // p does not outlive a split below
        const Faces& faces = L.faces[size_t(run)];
        lastStyle = runs[run].style;
        lastRun = run;
        Line* line = &L.lines.back();
        if (p.kind == Kind::Newline) {
            lineMetrics(*line, run);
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
            std::string part;
            size_t k = 0;
            std::string rest;
            while (k < p.text.size()) {
                size_t s0 = k;
                decodeAt(p.text, k);
                std::string next = part + p.text.substr(s0, k - s0);
                if (!part.empty() && wordWidth(faces, next) > avail) {
                    rest = p.text.substr(s0);
                    break;
                }
                part = std::move(next);
            }
            if (!rest.empty()) {
                p.text = part;
                p.width = w = wordWidth(faces, part, &p.fallback);
                Piece tail{Kind::Word, rest, p.run};
                tail.width = wordWidth(faces, rest, &tail.fallback);
                L.pieces.insert(L.pieces.begin() + long(i) + 1, tail);
            }
        }
        line->items.push_back({i, line->width});
        line->width += w;
        lineMetrics(*line, run, L.pieces[i].fallback);
    }
    for (Line& line : L.lines) {
        for (Placed& pl : line.items) pl.piece = &L.pieces[pl.index];
        if (line.ascent == 0 && line.descent == 0) {
            const Faces faces = lastRun >= 0 ? L.faces[size_t(lastRun)] : facesFor(lastStyle);
            if (TTF_Font* f = faces.styled(faces.own)) {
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

void blit(std::vector<uint8_t>& dst, int dw, int dh, const PieceInfo& g, int ox, int oy, uint32_t color) {
    uint8_t cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
    for (int y = 0; y < g.h; ++y) {
        int ty = oy + y;
        if (ty < 0 || ty >= dh) continue;
        const uint8_t* row = &g.coverage[size_t(y) * size_t(g.w)];
        for (int x = 0; x < g.w; ++x) {
            int tx = ox + x;
            if (tx < 0 || tx >= dw) continue;
            uint32_t a = row[x];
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
    FontMap::trim();
    double scale;
    Layout L = fit(text, o, scale);
    width = L.width;
    height = L.height;
}

ComposedText TrueTypeCompositor::compose(const HtmlText& text, const ComposeOptions& o) {
    ComposedText out;
    FontMap::trim();
    double scale;
    Layout L = fit(text, o, scale);
    const std::vector<TextRun>& runs = L.runs;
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
                const Faces& faces = L.faces[size_t(p.run)];
                if (!faces.own) continue;
                double x = lx + pl.x;
                for (const Segment& seg : segmentsOf(faces, p.text, p.fallback)) {
                    TTF_Font* f = faces.styled(seg.font);
                    const int px = int(std::lround(x));
                    const int py = int(std::lround(2 + line.y + line.ascent - TTF_FontAscent(f)));
                    blit(out.rgba, out.bitmapWidth, out.bitmapHeight, drawnPiece(f, seg.text), px, py, st.color);
                    if (p.fallback) x += textWidthOf(f, seg.text);
                }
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
