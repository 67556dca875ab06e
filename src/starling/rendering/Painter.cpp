#include "starling/rendering/Painter.h"

#include <SDL.h>

#include "starling/rendering/ScaledCopies.h"
#include "starling/rendering/WorkCounters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <tuple>
#include <utility>

namespace starling::rendering {

namespace {

// One quad of the batch: axis-aligned ones are drawn with exact pixel copies (the software
// renderer's triangle mapping is off by a texel), the rest as triangles.
struct QuadRecord {
    int firstVertex;
    int vertexCount;  // 4 for a quad, any for triangles
    int firstIndex;
    int indexCount;
    bool aligned;
    SDL_FRect dst;
    SDL_FRect src;  // texture coordinates 0..1
    SDL_RendererFlip flip;
    SDL_Color color;
};

SDL_Rect toSdl(const PixelRect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

bool sameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

SDL_Color toColor(uint32_t rgb, double alpha) {
    double a = std::clamp(alpha, 0.0, 1.0);
    return SDL_Color{static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
                     static_cast<Uint8>(rgb & 0xFF), static_cast<Uint8>(std::lround(a * 255))};
}

// One axis of a stretched copy cut to what can be seen: texels [s0, s0 + sLen) stretched over
// the pixels [d0, d0 + dLen) keep the texels that reach the pixels [v0, v1), with a texel to
// spare on each side for the filter. The renderer's stretch walks the texels in steps of
// 1/65536 texel from a start that depends on the step alone, so the cut keeps the picture's
// step exactly (its lengths are whole periods of the stretch, where whole texels meet whole
// pixels) and starts where the picture's own walk meets a texel most nearly; at the picture's
// start it is exact. A mirrored axis cuts the mirrored span. False when no pixel can be seen.
bool cutAxis(int& s0, int& sLen, int& d0, int& dLen, int v0, int v1, bool mirrored) {
    const int64_t S = sLen, D = dLen;
    int64_t a = std::max<int64_t>(0, v0 - d0), b = std::min<int64_t>(D, v1 - d0);
    if (a >= b) return false;
    if (mirrored) std::tie(a, b) = std::pair(D - b, D - a);
    // The texels the seen pixels need.
    const int64_t n0 = std::max<int64_t>(0, a * S / D - 1);
    const int64_t n1 = std::min<int64_t>(S, (b * S + D - 1) / D + 1);
    const int64_t g = std::gcd(S, D), periodS = S / g, periodD = D / g;
    int64_t t0 = n0, texels = n1 - n0, start = t0 * D / S, pixels = 0;
    if (periodD > std::max<int64_t>(64, v1 - v0)) {
        // No short period: the nearest whole pixels.
        pixels = std::min(D, (n1 * D + S - 1) / S) - start;
    } else {
        const int64_t step = (S << 16) / D;
        int64_t best = -1;
        for (int64_t t = n0; t >= std::max<int64_t>(0, n0 - 64) && best != 0; --t) {
            const int64_t c = (t * 65536 + step / 2) / step;
            const int64_t w = (n1 - t + periodS - 1) / periodS * periodS, W = w / periodS * periodD;
            if (t + w > S || c + W > D || c > a || c + W < b) continue;
            const int64_t e = std::abs(t * 65536 - c * step);
            if (best < 0 || e < best) best = e, t0 = t, texels = w, start = c, pixels = W;
        }
        if (best < 0) {
            // At the picture's end: whole periods back from it.
            t0 = n0 / periodS * periodS;
            texels = S - t0;
            start = t0 * D / S;
            pixels = D - start;
        }
    }
    if (texels <= 0 || pixels <= 0) return false;
    s0 += static_cast<int>(t0);
    sLen = static_cast<int>(texels);
    d0 += static_cast<int>(mirrored ? D - start - pixels : start);
    dLen = static_cast<int>(pixels);
    return true;
}

// A stretched copy across the edge of what can be seen is cut to the visible rectangle: the
// software renderer stretches the whole picture into a scratch surface of its own, made and
// cleared for the copy, before clipping it (a picture wholly inside is stretched in place, one
// at its natural size is clipped as it is copied). dst comes in as queued and goes out in whole
// pixels, as the renderer would truncate it. False when nothing of it can be seen.
bool cutToVisible(SDL_Rect& src, SDL_FRect& dst, SDL_RendererFlip flip, const SDL_Rect& visible) {
    constexpr float kLimit = 1 << 28;
    if (std::abs(dst.x) > kLimit || std::abs(dst.y) > kLimit || dst.w > kLimit || dst.h > kLimit) return true;
    int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (w <= 0 || h <= 0) return true;
    if (x >= visible.x + visible.w || y >= visible.y + visible.h || x + w <= visible.x || y + h <= visible.y)
        return false;
    if (w == src.w && h == src.h) return true;
    if (x >= visible.x && y >= visible.y && x + w <= visible.x + visible.w && y + h <= visible.y + visible.h)
        return true;
    if (!cutAxis(src.x, src.w, x, w, visible.x, visible.x + visible.w, flip & SDL_FLIP_HORIZONTAL) ||
        !cutAxis(src.y, src.h, y, h, visible.y, visible.y + visible.h, flip & SDL_FLIP_VERTICAL))
        return false;
    dst = SDL_FRect{float(x), float(y), float(w), float(h)};
    return true;
}

// The software renderer truncates a copy's position and its size each on its own, so two
// pictures that meet at a fractional edge (the map's tiles at a scale) leave a column or a row of
// pixels between them. Each edge goes to its nearest pixel instead: pictures that share an edge
// share its pixel. False when nothing of the copy is left.
bool snapToPixels(SDL_FRect& dst) {
    constexpr float kLimit = 1 << 28;
    if (std::abs(dst.x) > kLimit || std::abs(dst.y) > kLimit || dst.w > kLimit || dst.h > kLimit) return true;
    const float x0 = std::round(dst.x), y0 = std::round(dst.y);
    const float x1 = std::round(dst.x + dst.w), y1 = std::round(dst.y + dst.h);
    if (x1 <= x0 || y1 <= y0) return false;
    dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Whether the clip leaves the part of dst inside the viewport whole.
bool insideClip(const SDL_FRect& dst, const PixelRect& clip, const SDL_Rect& viewport) {
    const float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
    const float x1 = std::min(dst.x + dst.w, float(viewport.w)), y1 = std::min(dst.y + dst.h, float(viewport.h));
    return x0 >= clip.x && y0 >= clip.y && x1 <= clip.x + clip.w && y1 <= clip.y + clip.h;
}

// The window pixels of dst that can be seen.
uint64_t seenPixels(const SDL_FRect& dst, const SDL_Rect& visible) {
    const float x0 = std::max(dst.x, float(visible.x)), y0 = std::max(dst.y, float(visible.y));
    const float x1 = std::min(dst.x + dst.w, float(visible.x + visible.w));
    const float y1 = std::min(dst.y + dst.h, float(visible.y + visible.h));
    return x1 > x0 && y1 > y0 ? static_cast<uint64_t>(double(x1 - x0) * double(y1 - y0) + 0.5) : 0;
}

SDL_BlendMode sdlBlend(const std::string& m) {
    if (m == BlendMode::NONE) return SDL_BLENDMODE_NONE;
    if (m == BlendMode::ADD) return SDL_BLENDMODE_ADD;
    if (m == BlendMode::MULTIPLY) return SDL_BLENDMODE_MUL;
    if (m == BlendMode::SCREEN) {
        // One minus destination colour times source colour, added to the destination.
        SDL_BlendMode screen = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
        return screen;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

struct Painter::Batch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<QuadRecord> records;
};

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer), batch_(std::make_unique<Batch>()) {
    stack_.emplace_back();
}

Painter::~Painter() = default;

void Painter::begin(uint32_t clearColor, double clearAlpha, const geom::Matrix& stageToWindow) {
    stack_.clear();
    stack_.emplace_back();
    stack_.back().matrix = stageToWindow;
    batch_->vertices.clear();
    batch_->indices.clear();
    drawCount_ = 0;
    ScaledCopies::nextFrame();
    if (!renderer_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color c = toColor(clearColor, clearAlpha);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void Painter::beginKeep(const geom::Matrix& base) {
    stack_.clear();
    stack_.emplace_back();
    stack_.back().matrix = base;
    batch_->vertices.clear();
    batch_->indices.clear();
    batch_->records.clear();
    if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
}

void Painter::finish() {
    flush();
    if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
}

void Painter::pushState() {
    RenderState copy = stack_.back();
    stack_.push_back(std::move(copy));
}

void Painter::popState() {
    if (stack_.size() > 1) stack_.pop_back();
}

void Painter::setBlendMode(std::string_view mode) {
    if (mode == BlendMode::AUTO || mode.empty()) return;
    if (mode == BlendMode::NONE || mode == BlendMode::ADD || mode == BlendMode::MULTIPLY ||
        mode == BlendMode::SCREEN || mode == BlendMode::ERASE)
        state().blendMode = std::string(mode);
    else
        state().blendMode = std::string(BlendMode::NORMAL);
}

void Painter::clipTo(const geom::Rectangle& localRect) {
    geom::Rectangle r = state().matrix.transformRect(localRect);
    int x0 = static_cast<int>(std::floor(r.x + 0.5)), y0 = static_cast<int>(std::floor(r.y + 0.5));
    int x1 = static_cast<int>(std::floor(r.right() + 0.5));
    int y1 = static_cast<int>(std::floor(r.bottom() + 0.5));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (state().clip) {
        const SDL_Rect clip = toSdl(*state().clip);
        SDL_Rect out;
        if (!SDL_IntersectRect(&clip, &rect, &out)) out = SDL_Rect{0, 0, 0, 0};
        rect = out;
    }
    state().clip = PixelRect{rect.x, rect.y, rect.w, rect.h};
}

bool Painter::sameBatch(SDL_Texture* texture, bool smoothing) const {
    if (batch_->vertices.empty()) return false;
    return texture == batchTexture_ && (texture == nullptr || smoothing == batchSmoothing_) &&
           batchBlend_ == stack_.back().blendMode && sameClip(batchClip_, stack_.back().clip);
}

void Painter::emitGeometry(size_t from, size_t to) {
    if (from >= to) return;
    std::vector<int> idx;
    for (size_t i = from; i < to; ++i) {
        const QuadRecord& r = batch_->records[i];
        idx.insert(idx.end(), batch_->indices.begin() + r.firstIndex,
                   batch_->indices.begin() + r.firstIndex + r.indexCount);
    }
    SDL_RenderGeometry(renderer_, batchTexture_, batch_->vertices.data(),
                       static_cast<int>(batch_->vertices.size()), idx.data(), static_cast<int>(idx.size()));
}

void Painter::flush() {
    struct Clear {
        Batch& b;
        ~Clear() {
            b.vertices.clear();
            b.indices.clear();
            b.records.clear();
        }
    } clear{*batch_};
    if (batch_->vertices.empty() || !renderer_) return;
    if (batchClip_ && (batchClip_->w <= 0 || batchClip_->h <= 0)) return;
    if (batchClip_) {
        const SDL_Rect clip = toSdl(*batchClip_);
        SDL_RenderSetClipRect(renderer_, &clip);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    SDL_BlendMode mode = sdlBlend(batchBlend_);
    bool skip = batchBlend_ == BlendMode::ERASE;
    if (batchTexture_) {
        SDL_SetTextureScaleMode(batchTexture_,
                                batchSmoothing_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        if (SDL_SetTextureBlendMode(batchTexture_, mode) != 0) {
            // The software renderer lacks composed modes: "screen" falls back to "add", and
            // "erase" is left out.
            if (batchBlend_ == BlendMode::SCREEN) SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_ADD);
            else skip = true;
        }
    } else if (SDL_SetRenderDrawBlendMode(renderer_, mode) != 0) {
        if (batchBlend_ == BlendMode::SCREEN) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
        else skip = true;
    }
    if (skip) return;
    int tw = 0, th = 0;
    if (batchTexture_) SDL_QueryTexture(batchTexture_, nullptr, nullptr, &tw, &th);
    // What can be seen: the viewport, narrowed by the clip. Only the software renderer stretches
    // a whole picture before clipping it; the others draw an oversize copy as it is.
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_Rect visible{};
    SDL_RenderGetViewport(renderer_, &visible);
    visible.x = visible.y = 0;
    const SDL_Rect viewport = visible;
    if (batchClip_) {
        const SDL_Rect clip = toSdl(*batchClip_);
        if (!SDL_IntersectRect(&visible, &clip, &visible)) visible = SDL_Rect{0, 0, 0, 0};
    }
    const bool recording = recordingCopies();
    const PixelRect noClip{0, 0, -1, -1};
    const PixelRect& clipRect = batchClip_ ? *batchClip_ : noClip;
    auto record = [&](const QuadRecord& r, const SDL_Rect& src, const SDL_FRect& dst, SDL_Texture* texture) {
        recordCopy(SentCopy{texture, src.x, src.y, src.w, src.h, dst.x, dst.y, dst.w, dst.h, r.flip,
                              r.color.r, r.color.g, r.color.b, r.color.a, mode, batchSmoothing_, clipRect.x,
                              clipRect.y, clipRect.w, clipRect.h});
    };
    size_t runStart = 0;
    for (size_t i = 0; i < batch_->records.size(); ++i) {
        const QuadRecord& r = batch_->records[i];
        if (!r.aligned) continue;
        emitGeometry(runStart, i);
        runStart = i + 1;
        if (batchTexture_) {
            SDL_Rect src{static_cast<int>(std::lround(r.src.x * tw)),
                         static_cast<int>(std::lround(r.src.y * th)),
                         static_cast<int>(std::lround(r.src.w * tw)),
                         static_cast<int>(std::lround(r.src.h * th))};
            if (src.w <= 0 || src.h <= 0) continue;
            SDL_FRect dst = r.dst;
            if (software && !snapToPixels(dst)) continue;
            // A filtered stretch drawn again at the same size: the kept copy, at its own size.
            // Not where the clip cuts it inside the window: the renderer stretches such a copy's
            // seen part alone, which rounds its texels a little differently.
            const bool stretched = dst.w != float(src.w) || dst.h != float(src.h);
            if (software && stretched && batchSmoothing_ && !(r.flip & SDL_FLIP_VERTICAL) &&
                (mode == SDL_BLENDMODE_BLEND || (mode == SDL_BLENDMODE_NONE && r.flip == SDL_FLIP_NONE)) &&
                (!batchClip_ || insideClip(dst, *batchClip_, viewport))) {
                if (seenPixels(dst, visible) == 0) continue;
                if (SDL_Texture* kept = ScaledCopies::find(renderer_, batchTexture_, src, int(dst.w), int(dst.h),
                                                           r.flip & SDL_FLIP_HORIZONTAL)) {
                    const SDL_Rect whole{0, 0, int(dst.w), int(dst.h)};
                    if (recording) {
                        QuadRecord asSent = r;
                        asSent.flip = SDL_FLIP_NONE;  // the kept copy is mirrored already
                        record(asSent, whole, dst, kept);
                    }
                    SDL_SetTextureBlendMode(kept, mode);
                    SDL_SetTextureColorMod(kept, r.color.r, r.color.g, r.color.b);
                    SDL_SetTextureAlphaMod(kept, r.color.a);
                    SDL_RenderCopyF(renderer_, kept, nullptr, &dst);
                    countDraw(seenPixels(dst, visible), false);
                    continue;
                }
            }
            if (software && !cutToVisible(src, dst, r.flip, visible)) continue;
            if (recording) record(r, src, dst, batchTexture_);
            SDL_SetTextureColorMod(batchTexture_, r.color.r, r.color.g, r.color.b);
            SDL_SetTextureAlphaMod(batchTexture_, r.color.a);
            SDL_RenderCopyExF(renderer_, batchTexture_, &src, &dst, 0, nullptr, r.flip);
            countDraw(seenPixels(dst, visible), dst.w != float(src.w) || dst.h != float(src.h));
        } else {
            if (recording) record(r, SDL_Rect{}, r.dst, nullptr);
            SDL_SetRenderDrawColor(renderer_, r.color.r, r.color.g, r.color.b, r.color.a);
            SDL_RenderFillRectF(renderer_, &r.dst);
            countDraw(seenPixels(r.dst, visible), false);
        }
    }
    emitGeometry(runStart, batch_->records.size());
    if (batchTexture_) {
        SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(batchTexture_, 255);
    }
    ++drawCount_;
}

void Painter::drawQuad(const Vertex (&v)[4], SDL_Texture* texture, bool smoothing) {
    if (!sameBatch(texture, smoothing)) {
        flush();
        batchTexture_ = texture;
        batchSmoothing_ = smoothing;
        batchBlend_ = stack_.back().blendMode;
        batchClip_ = stack_.back().clip;
    }
    const geom::Matrix& m = stack_.back().matrix;
    const double alpha = stack_.back().alpha;
    int base = static_cast<int>(batch_->vertices.size());
    for (const Vertex& q : v) {
        geom::Point p = m.transformPoint(q.x, q.y);
        batch_->vertices.push_back(SDL_Vertex{SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)},
                                       toColor(q.color, q.alpha * alpha), SDL_FPoint{q.u, q.v}});
    }
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    int firstIndex = static_cast<int>(batch_->indices.size());
    for (int i : idx) batch_->indices.push_back(base + i);

    QuadRecord rec{base, 4, firstIndex, 6, false, {}, {}, SDL_FLIP_NONE, batch_->vertices[base].color};
    const SDL_Vertex* q = &batch_->vertices[static_cast<size_t>(base)];
    // Axis-aligned in the window and in the texture, one colour: an exact copy will do.
    bool sameColor = true;
    for (int i = 1; i < 4; ++i) {
        const SDL_Color& c = q[i].color;
        sameColor = sameColor && c.r == q[0].color.r && c.g == q[0].color.g &&
                    c.b == q[0].color.b && c.a == q[0].color.a;
    }
    bool alignedPos = q[0].position.y == q[1].position.y && q[0].position.x == q[2].position.x &&
                      q[3].position.x == q[1].position.x && q[3].position.y == q[2].position.y;
    bool alignedTex = q[0].tex_coord.y == q[1].tex_coord.y && q[0].tex_coord.x == q[2].tex_coord.x &&
                      q[3].tex_coord.x == q[1].tex_coord.x && q[3].tex_coord.y == q[2].tex_coord.y;
    if (sameColor && alignedPos && (alignedTex || !texture)) {
        int flip = SDL_FLIP_NONE;
        float x0 = q[0].position.x, x1 = q[1].position.x, y0 = q[0].position.y, y1 = q[2].position.y;
        float u0 = q[0].tex_coord.x, u1 = q[1].tex_coord.x, v0 = q[0].tex_coord.y, v1 = q[2].tex_coord.y;
        if (x1 < x0) {
            std::swap(x0, x1);
            std::swap(u0, u1);
        }
        if (y1 < y0) {
            std::swap(y0, y1);
            std::swap(v0, v1);
        }
        if (u1 < u0) {
            std::swap(u0, u1);
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (v1 < v0) {
            std::swap(v0, v1);
            flip |= SDL_FLIP_VERTICAL;
        }
        rec.aligned = true;
        rec.dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
        rec.src = SDL_FRect{u0, v0, u1 - u0, v1 - v0};
        rec.flip = static_cast<SDL_RendererFlip>(flip);
    }
    batch_->records.push_back(rec);
}

void Painter::drawTriangles(const std::vector<geom::Point>& points, const std::vector<int>& indices,
                            uint32_t color, double alpha) {
    if (points.empty() || indices.empty()) return;
    if (!sameBatch(nullptr, true)) {
        flush();
        batchTexture_ = nullptr;
        batchSmoothing_ = true;
        batchBlend_ = stack_.back().blendMode;
        batchClip_ = stack_.back().clip;
    }
    const geom::Matrix& m = stack_.back().matrix;
    SDL_Color c = toColor(color, alpha * stack_.back().alpha);
    int base = static_cast<int>(batch_->vertices.size());
    for (const geom::Point& q : points) {
        geom::Point p = m.transformPoint(q);
        batch_->vertices.push_back(SDL_Vertex{SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)},
                                       c, SDL_FPoint{0, 0}});
    }
    int firstIndex = static_cast<int>(batch_->indices.size());
    for (size_t k = 0; k + 2 < indices.size(); k += 3) {
        bool ok = true;
        for (size_t j = k; j < k + 3; ++j)
            ok = ok && indices[j] >= 0 && indices[j] < static_cast<int>(points.size());
        if (!ok) continue;  // a triangle with a bad corner is left out
        for (size_t j = k; j < k + 3; ++j) batch_->indices.push_back(base + indices[j]);
    }
    batch_->records.push_back(QuadRecord{base, static_cast<int>(points.size()), firstIndex,
                                  static_cast<int>(batch_->indices.size()) - firstIndex, false, {}, {},
                                  SDL_FLIP_NONE, c});
}

}  // namespace starling::rendering
