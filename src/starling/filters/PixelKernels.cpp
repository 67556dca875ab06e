#include "starling/filters/PixelKernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "starling/native/BitmapData.h"

namespace starling::filters {

int PixelKernels::blurRadius(double blur) {
    if (!(blur > 0)) return 0;
    return static_cast<int>(std::lround(std::min(blur, 255.0) / 2));
}

int PixelKernels::passes(int quality) { return std::clamp(quality, 1, 15); }

int PixelKernels::reachX(const GlowParams& p) {
    return blurRadius(p.blurX) * passes(p.quality) + static_cast<int>(std::ceil(std::abs(p.offsetX)));
}

int PixelKernels::reachY(const GlowParams& p) {
    return blurRadius(p.blurY) * passes(p.quality) + static_cast<int>(std::ceil(std::abs(p.offsetY)));
}

namespace {

// One pass of a box of 2r+1 along a line of n values at the given stride.
void blurLine(float* v, int n, int stride, int r, std::vector<float>& tmp) {
    tmp.assign(static_cast<size_t>(n), 0);
    const float k = 1.0f / static_cast<float>(2 * r + 1);
    double sum = 0;
    for (int i = 0; i <= r && i < n; ++i) sum += v[i * stride];
    for (int i = 0; i < n; ++i) {
        tmp[static_cast<size_t>(i)] = static_cast<float>(sum) * k;
        int add = i + r + 1, drop = i - r;
        if (add < n) sum += v[add * stride];
        if (drop >= 0) sum -= v[drop * stride];
    }
    for (int i = 0; i < n; ++i) v[i * stride] = tmp[static_cast<size_t>(i)];
}

// The same box down every column at once, row by row (the sums, kept per column, take the
// same steps as blurLine's).
void blurColumns(std::vector<float>& v, int w, int h, int r) {
    const size_t W = size_t(w);
    std::vector<double> sum(W, 0.0);
    std::vector<float> out(W * size_t(h));
    const float k = 1.0f / static_cast<float>(2 * r + 1);
    for (int i = 0; i <= r && i < h; ++i)
        for (size_t x = 0; x < W; ++x) sum[x] += v[size_t(i) * W + x];
    for (int y = 0; y < h; ++y) {
        float* o = &out[size_t(y) * W];
        for (size_t x = 0; x < W; ++x) o[x] = static_cast<float>(sum[x]) * k;
        const int add = y + r + 1, drop = y - r;
        if (add < h)
            for (size_t x = 0; x < W; ++x) sum[x] += v[size_t(add) * W + x];
        if (drop >= 0)
            for (size_t x = 0; x < W; ++x) sum[x] -= v[size_t(drop) * W + x];
    }
    std::copy(out.begin(), out.end(), v.begin());
}

}  // namespace

void PixelKernels::boxBlur(std::vector<float>& values, int w, int h, int rx, int ry, int passes) {
    if (w <= 0 || h <= 0 || values.size() < size_t(w) * size_t(h)) return;
    std::vector<float> tmp;
    for (int p = 0; p < passes; ++p) {
        if (rx > 0)
            for (int y = 0; y < h; ++y) blurLine(values.data() + size_t(y) * size_t(w), w, 1, rx, tmp);
        if (ry > 0) blurColumns(values, w, h, ry);
    }
}

void PixelKernels::glow(std::vector<float>& px, int w, int h, const GlowParams& p) {
    const size_t n = size_t(w) * size_t(h);
    if (w <= 0 || h <= 0 || px.size() < n * 4) return;
    // 1. the source alpha, moved by the offset (for an inner glow: its complement).
    const int ox = static_cast<int>(std::lround(p.offsetX)), oy = static_cast<int>(std::lround(p.offsetY));
    std::vector<float> a(n, p.inner ? 1.0f : 0.0f);
    for (int y = 0; y < h; ++y) {
        int sy = y - oy;
        if (sy < 0 || sy >= h) continue;
        for (int x = 0; x < w; ++x) {
            int sx = x - ox;
            if (sx < 0 || sx >= w) continue;
            float sa = px[(size_t(sy) * size_t(w) + size_t(sx)) * 4 + 3];
            a[size_t(y) * size_t(w) + size_t(x)] = p.inner ? 1.0f - sa : sa;
        }
    }
    // 2. blurred once per quality step.
    boxBlur(a, w, h, blurRadius(p.blurX), blurRadius(p.blurY), passes(p.quality));
    const float r = static_cast<float>((p.color >> 16) & 0xFF) / 255.0f;
    const float g = static_cast<float>((p.color >> 8) & 0xFF) / 255.0f;
    const float b = static_cast<float>(p.color & 0xFF) / 255.0f;
    const float strength = static_cast<float>(std::max(0.0, p.strength));
    const float alpha = static_cast<float>(std::clamp(p.alpha, 0.0, 1.0));
    for (size_t i = 0; i < n; ++i) {
        // 3. and 4.
        float ga = std::min(1.0f, a[i] * strength) * alpha;
        float* s = &px[i * 4];
        const float sa = s[3];
        if (p.inner) {
            ga *= sa;  // only inside the shape
            if (p.knockout || p.hideObject) {
                s[0] = r * ga, s[1] = g * ga, s[2] = b * ga, s[3] = ga;
            } else {
                // The glow on top of the source.
                for (int c = 0; c < 3; ++c) s[c] = s[c] * (1 - ga);
                s[0] += r * ga, s[1] += g * ga, s[2] += b * ga;
                s[3] = sa;  // the shape keeps its coverage
            }
            continue;
        }
        if (p.knockout) {
            // The glow only where the source is not.
            float k = ga * (1 - sa);
            s[0] = r * k, s[1] = g * k, s[2] = b * k, s[3] = k;
        } else if (p.hideObject) {
            s[0] = r * ga, s[1] = g * ga, s[2] = b * ga, s[3] = ga;
        } else {
            // 5. the source over the glow.
            float k = ga * (1 - sa);
            s[0] += r * k, s[1] += g * k, s[2] += b * k, s[3] = sa + k;
        }
    }
}

void PixelKernels::glow(native::BitmapData& bitmap, const GlowParams& p) {
    if (bitmap.isDisposed()) return;
    glow(std::span<uint8_t>(bitmap.rgba()), bitmap.width(), bitmap.height(), p);
}

namespace {

// b / 255 for every byte, as the kernels compute it.
const float* unitBytes() {
    static const auto table = [] {
        std::array<float, 256> t{};
        for (int b = 0; b < 256; ++b) t[size_t(b)] = float(b) / 255.0f;
        return t;
    }();
    return table.data();
}

// Clamped to 0..1 and rounded to the nearest byte (+ 0.5 and truncation, as v is not negative
// then). Comparisons of values rather than std::clamp's references, so that loops of it need no
// branches.
uint8_t toByte(float v) {
    v = v > 0.0f ? v : 0.0f;
    v = v < 1.0f ? v : 1.0f;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// Below this a glow alpha takes the general formula (its products could leave the normal range).
constexpr float kTinyAlpha = 1e-30f;

// One row of the glow's box along x: out[x] = the sum of t over [x - r, x + r] (inside the row)
// as a float, times k. The sums are exact in any order (see glow), so small boxes add their
// values directly, and wide ones slide as blurLine does.
void boxRow(const float* t, int w, int r, float k, float* out) {
    if (r == 0) {
        std::copy_n(t, w, out);
        return;
    }
    auto bounded = [&](int x) {
        double sum = 0;
        for (int j = std::max(0, x - r), e = std::min(w - 1, x + r); j <= e; ++j) sum += t[j];
        return static_cast<float>(sum) * k;
    };
    if (r > 2) {
        double sum = 0;
        for (int i = 0; i <= r && i < w; ++i) sum += t[i];
        for (int x = 0; x < w; ++x) {
            out[x] = static_cast<float>(sum) * k;
            if (x + r + 1 < w) sum += t[x + r + 1];
            if (x - r >= 0) sum -= t[x - r];
        }
        return;
    }
    const int lo = std::min(r, w), hi = std::max(lo, w - r);
    for (int x = 0; x < lo; ++x) out[x] = bounded(x);
    if (r == 1)
        for (int x = lo; x < hi; ++x)
            out[x] = static_cast<float>(double(t[x - 1]) + double(t[x]) + double(t[x + 1])) * k;
    else
        for (int x = lo; x < hi; ++x)
            out[x] = static_cast<float>(double(t[x - 2]) + double(t[x - 1]) + double(t[x]) + double(t[x + 1]) +
                                        double(t[x + 2])) *
                     k;
    for (int x = hi; x < w; ++x) out[x] = bounded(x);
}

#if defined(__SSE2__)
// toByte on four lanes, packed into the bytes of the result (lane 0 lowest). SSE's min and max
// pick exactly as toByte's comparisons do.
inline uint32_t toBytes4(__m128 v) {
    v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128i i = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(i, i), _mm_setzero_si128())));
}
#endif

// A row of glow alphas, min(1, a * strength) * alpha, as floats and as bytes (toByte). The
// saturation is unpredictable from pixel to pixel, so it is taken without branches.
void glowAlphaRow(const float* a, size_t w, float strength, float alpha, float* ga, uint8_t* bytes) {
    size_t x = 0;
#if defined(__SSE2__)
    const __m128 s4 = _mm_set1_ps(strength), a4 = _mm_set1_ps(alpha), one = _mm_set1_ps(1.0f);
    for (; x + 4 <= w; x += 4) {
        const __m128 g = _mm_mul_ps(_mm_min_ps(_mm_mul_ps(_mm_loadu_ps(a + x), s4), one), a4);
        _mm_storeu_ps(ga + x, g);
        const uint32_t b = toBytes4(g);
        std::memcpy(bytes + x, &b, 4);
    }
#endif
    for (; x < w; ++x) {
        const float v = a[x] * strength;
        ga[x] = (v < 1.0f ? v : 1.0f) * alpha;
        bytes[x] = toByte(ga[x]);
    }
}

// The source (alpha sa) over the glow on one pixel of straight bytes, the glow's share being
// k = ga * (1 - sa) > 0: the scalar steps, three channels at once.
inline void overGlow(uint8_t* s, const float* unit, const float gc[3], float sa, float k) {
    const float oa = sa + k;
    const float inv = 1.0f / oa;
#if defined(__SSE2__)
    const __m128 v = _mm_setr_ps(unit[s[0]], unit[s[1]], unit[s[2]], 0.0f);
    const __m128 c = _mm_setr_ps(gc[0], gc[1], gc[2], 0.0f);
    const uint32_t b = toBytes4(_mm_mul_ps(
        _mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(sa)), _mm_mul_ps(c, _mm_set1_ps(k))), _mm_set1_ps(inv)));
    s[0] = uint8_t(b), s[1] = uint8_t(b >> 8), s[2] = uint8_t(b >> 16);
#else
    for (int c = 0; c < 3; ++c) s[c] = toByte((unit[s[c]] * sa + gc[c] * k) * inv);
#endif
    s[3] = toByte(oa);
}

}  // namespace

// The text glow in one sweep, giving glowPerPixel's bytes exactly:
// - Every alpha b / 255 is a float multiple of 2^-31 below 1 and every box value along a row a
//   float of at least 2^-17 (a multiple of 2^-40), so the double sums of a box (at most 255 values)
//   are exact in any order: small boxes add their values directly, which vectorises, instead of
//   sliding.
// - The column box of each row is finished just before the row is composed, so no blurred
//   image is stored or copied.
// - Over an opaque source the glow adds nothing. Over a transparent one the colour divides
//   back to the glow's own colour bytes: (c' * ga) / ga stays within 4 float roundings of c / 255
//   (c' = c / 255 rounded), and the byte rounding of c / 255 within that is c whenever ga is a
//   normal number; only the alpha depends on the pixel there.
void PixelKernels::glow(std::span<uint8_t> rgba, int w, int h, const GlowParams& p) {
    const size_t n = size_t(std::max(w, 0)) * size_t(std::max(h, 0));
    if (n == 0 || rgba.size() < n * 4) return;
    const bool plainOuter = !p.inner && !p.knockout && !p.hideObject && std::lround(p.offsetX) == 0 &&
                            std::lround(p.offsetY) == 0;
    const float strength = static_cast<float>(std::max(0.0, p.strength));
    const float alpha = static_cast<float>(std::clamp(p.alpha, 0.0, 1.0));
    if (!plainOuter || passes(p.quality) != 1 || !std::isfinite(strength) || !std::isfinite(alpha))
        return glowPerPixel(rgba, w, h, p);
    const float* unit = unitBytes();
    const size_t W = size_t(w);
    const int rx = blurRadius(p.blurX), ry = blurRadius(p.blurY);
    // The source alpha boxed along each row, kept for the rows the column box of the next row
    // needs (a small box) or for all of them (a wide one, which slides).
    const bool ring = ry <= 2;
    const size_t slots = ring ? size_t(2 * ry + 1) : size_t(h);
    auto rows = std::make_unique_for_overwrite<float[]>(slots * W);
    auto rowAt = [&](int j) { return &rows[(ring ? size_t(j) % slots : size_t(j)) * W]; };
    std::vector<float> source(W), line(W);
    const float kx = 1.0f / static_cast<float>(2 * rx + 1);
    // The columns [first, last) of each row that hold any alpha (first == last: none). Outside
    // them, widened by the boxes, every sum is of zeros: the blurred alpha is 0 there and the
    // pixels come out transparent black, so only the columns within are worked out.
    std::vector<int> first(static_cast<size_t>(h)), last(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = &rgba[size_t(y) * W * 4];
        size_t b = 0, e = W;
        while (b < e && src[b * 4 + 3] == 0) ++b;
        while (e > b && src[(e - 1) * 4 + 3] == 0) --e;
        first[size_t(y)] = int(b), last[size_t(y)] = int(e);
    }
    int boxed = 0;
    auto boxRowsTo = [&](int until) {
        for (until = std::min(until, h - 1); boxed <= until; ++boxed) {
            float* out = rowAt(boxed);
            const int b = first[size_t(boxed)], e = last[size_t(boxed)];
            if (b == e) {
                std::fill_n(out, W, 0.0f);
                continue;
            }
            const size_t from = size_t(std::max(0, b - rx)), to = size_t(std::min(w, e + rx));
            const uint8_t* src = &rgba[size_t(boxed) * W * 4];
            size_t x = from;
#if defined(__SSE2__)
            // b / 255 as unitBytes has it, four alphas at once.
            for (; x + 4 <= to; x += 4) {
                const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x * 4));
                _mm_storeu_ps(&source[x], _mm_div_ps(_mm_cvtepi32_ps(_mm_srli_epi32(px, 24)), _mm_set1_ps(255.0f)));
            }
#endif
            for (; x < to; ++x) source[x] = unit[src[x * 4 + 3]];
            // The box of the columns in reach; beyond them only zeros would be added.
            boxRow(source.data() + from, int(to - from), rx, kx, out + from);
            std::fill_n(out, from, 0.0f);
            std::fill(out + to, out + W, 0.0f);
        }
    };
    if (!ring) boxRowsTo(h - 1);
    // Down the columns, row by row, each row composed as soon as its box is known (rows below it
    // are boxed before it changes).
    std::vector<double> sum(W, 0.0);
    std::vector<float> ga(W);
    std::vector<uint8_t> gaByte(W);
    const float ky = 1.0f / static_cast<float>(2 * ry + 1);
    if (!ring)
        for (int i = 0; i <= ry && i < h; ++i)
            for (size_t x = 0; x < W; ++x) sum[x] += rowAt(i)[x];
    const float gc[3] = {unit[(p.color >> 16) & 0xFF], unit[(p.color >> 8) & 0xFF], unit[p.color & 0xFF]};
    const uint8_t glowBytes[3] = {uint8_t((p.color >> 16) & 0xFF), uint8_t((p.color >> 8) & 0xFF),
                                  uint8_t(p.color & 0xFF)};
#if defined(__SSE2__)
    const __m128i colour = _mm_set1_epi32(
        int32_t(uint32_t(glowBytes[0]) | uint32_t(glowBytes[1]) << 8 | uint32_t(glowBytes[2]) << 16));
#endif
    for (int y = 0; y < h; ++y) {
        boxRowsTo(y + ry);
        // The columns this row's glow can reach: those of the rows in its box, widened by it.
        int b = w, e = 0;
        for (int j = std::max(0, y - ry), end = std::min(h - 1, y + ry); j <= end; ++j)
            if (first[size_t(j)] < last[size_t(j)]) {
                b = std::min(b, std::max(0, first[size_t(j)] - rx));
                e = std::max(e, std::min(w, last[size_t(j)] + rx));
            }
        if (b >= e) b = e = 0;
        const size_t from = size_t(b), to = size_t(e);
        uint8_t* row = &rgba[size_t(y) * W * 4];
        std::memset(row, 0, from * 4);
        std::memset(row + to * 4, 0, (W - to) * 4);
        const float* a = rowAt(y);
        if (!ring) {
            for (size_t x = 0; x < W; ++x) line[x] = static_cast<float>(sum[x]) * ky;
            const int add = y + ry + 1, drop = y - ry;
            if (add < h)
                for (size_t x = 0; x < W; ++x) sum[x] += rowAt(add)[x];
            if (drop >= 0)
                for (size_t x = 0; x < W; ++x) sum[x] -= rowAt(drop)[x];
            a = line.data();
        } else if (ry > 0) {
            const int lo = std::max(0, y - ry), hi = std::min(h - 1, y + ry);
            const float* top = rowAt(lo);
            for (size_t x = from; x < to; ++x) sum[x] = top[x];
            for (int j = lo + 1; j <= hi; ++j) {
                const float* r = rowAt(j);
                for (size_t x = from; x < to; ++x) sum[x] += r[x];
            }
            for (size_t x = from; x < to; ++x) line[x] = static_cast<float>(sum[x]) * ky;
            a = line.data();
        }
        if (from == to) continue;
        glowAlphaRow(a + from, to - from, strength, alpha, ga.data() + from, gaByte.data() + from);
        // One pixel: nothing over a solid source, the glow alone over an empty one, else the
        // source over the glow.
        auto composeOne = [&](size_t x, uint8_t* s) {
            const uint8_t sb = s[3];
            if (sb == 255) return;
            const float g = ga[x];
            if (sb == 0) {
                if (!(g > 0)) {
                    s[0] = s[1] = s[2] = 0;
                    return;
                }
                if (g >= kTinyAlpha) {
                    s[0] = glowBytes[0], s[1] = glowBytes[1], s[2] = glowBytes[2];
                    s[3] = gaByte[x];
                    return;
                }
            }
            const float sa = unit[sb];
            const float k = g * (1 - sa);
            if (k <= 0) {
                if (sb == 0) s[0] = s[1] = s[2] = 0;
                return;
            }
            overGlow(s, unit, gc, sa, k);
        };
        uint8_t* s = row + from * 4;
        size_t x = from;
#if defined(__SSE2__)
        // composeOne on four pixels, lane by lane (b / 255 divided as unitBytes divides it).
        auto composeFour = [&](uint8_t* s, __m128i px, __m128i alphas, __m128 g) {
            const __m128i byteMask = _mm_set1_epi32(0xFF);
            const __m128 one = _mm_set1_ps(1.0f), k255 = _mm_set1_ps(255.0f);
            auto unit4 = [&](__m128i b) { return _mm_div_ps(_mm_cvtepi32_ps(b), k255); };
            auto bytes4 = [&](__m128 v) {
                v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), one);
                return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, k255), _mm_set1_ps(0.5f)));
            };
            const __m128 sa = unit4(alphas);
            const __m128 k = _mm_mul_ps(g, _mm_sub_ps(one, sa));
            const __m128 oa = _mm_add_ps(sa, k);
            const __m128 inv = _mm_div_ps(one, oa);
            __m128i over = _mm_slli_epi32(bytes4(oa), 24);
            for (int c = 0; c < 3; ++c) {
                const __m128 v = unit4(_mm_and_si128(_mm_srli_epi32(px, 8 * c), byteMask));
                const __m128 f = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(v, sa), _mm_mul_ps(_mm_set1_ps(gc[c]), k)), inv);
                over = _mm_or_si128(over, _mm_slli_epi32(bytes4(f), 8 * c));
            }
            auto select = [](__m128i mask, __m128i a, __m128i b) {
                return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
            };
            const __m128i empty = _mm_cmpeq_epi32(alphas, _mm_setzero_si128());
            const __m128i solid = _mm_cmpeq_epi32(alphas, _mm_set1_epi32(255));
            const __m128i noK = _mm_castps_si128(_mm_cmple_ps(k, _mm_setzero_ps()));
            const __m128i glowing =
                _mm_and_si128(empty, _mm_castps_si128(_mm_cmpge_ps(g, _mm_set1_ps(kTinyAlpha))));
            const __m128i dark = _mm_andnot_si128(_mm_castps_si128(_mm_cmpgt_ps(g, _mm_setzero_ps())), empty);
            __m128i out = select(noK, px, over);
            out = select(glowing, _mm_or_si128(colour, _mm_slli_epi32(bytes4(g), 24)), out);
            out = select(dark, _mm_setzero_si128(), out);
            out = select(solid, px, out);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(s), out);
        };
        // Four pixels at once where all take the same shortcut (the runs of empty, glowing and
        // solid pixels around glyphs); the others one by one.
        for (; x + 4 <= to; x += 4, s += 16) {
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const __m128i alphas = _mm_srli_epi32(px, 24);
            if (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(alphas, _mm_set1_epi32(255)))) == 0xF) continue;
            const __m128 g4 = _mm_loadu_ps(&ga[x]);
            if (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(alphas, _mm_setzero_si128()))) == 0xF) {
                if (_mm_movemask_ps(_mm_cmpge_ps(g4, _mm_set1_ps(kTinyAlpha))) == 0xF) {
                    uint32_t b;
                    std::memcpy(&b, &gaByte[x], 4);
                    const __m128i zero = _mm_setzero_si128();
                    const __m128i lanes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int32_t(b)), zero), zero);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(s), _mm_or_si128(colour, _mm_slli_epi32(lanes, 24)));
                    continue;
                }
                if (_mm_movemask_ps(_mm_cmpgt_ps(g4, _mm_setzero_ps())) == 0) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(s), _mm_setzero_si128());
                    continue;
                }
            }
            composeFour(s, px, alphas, g4);
        }
#endif
        for (; x < to; ++x, s += 4) composeOne(x, s);
    }
}

void PixelKernels::glowPerPixel(std::span<uint8_t> rgba, int w, int h, const GlowParams& p) {
    const size_t n = size_t(std::max(w, 0)) * size_t(std::max(h, 0));
    if (n == 0 || rgba.size() < n * 4) return;
    const bool plainOuter = !p.inner && !p.knockout && !p.hideObject && std::lround(p.offsetX) == 0 &&
                            std::lround(p.offsetY) == 0;
    if (!plainOuter) {
        std::vector<float> px = fromStraight(rgba.first(n * 4));
        glow(px, w, h, p);
        const auto out = toStraight(px);
        std::copy(out.begin(), out.end(), rgba.begin());
        return;
    }
    // Steps 1 to 5 of the kernel with the source kept straight: the source over the glow.
    std::vector<float> a(n);
    for (size_t i = 0; i < n; ++i) a[i] = float(rgba[i * 4 + 3]) / 255.0f;
    boxBlur(a, w, h, blurRadius(p.blurX), blurRadius(p.blurY), passes(p.quality));
    const float gc[3] = {float((p.color >> 16) & 0xFF) / 255.0f, float((p.color >> 8) & 0xFF) / 255.0f,
                         float(p.color & 0xFF) / 255.0f};
    const float strength = static_cast<float>(std::max(0.0, p.strength));
    const float alpha = static_cast<float>(std::clamp(p.alpha, 0.0, 1.0));
    for (size_t i = 0; i < n; ++i) {
        const float ga = std::min(1.0f, a[i] * strength) * alpha;
        uint8_t* s = &rgba[i * 4];
        const float sa = float(s[3]) / 255.0f;
        const float k = ga * (1 - sa);
        if (k <= 0) {  // the source alone (and nothing where it is transparent)
            if (s[3] == 0) s[0] = s[1] = s[2] = 0;
            continue;
        }
        const float oa = sa + k;
        const float inv = 1.0f / oa;
        for (int c = 0; c < 3; ++c) s[c] = toByte((float(s[c]) / 255.0f * sa + gc[c] * k) * inv);
        s[3] = toByte(oa);
    }
}

void PixelKernels::gradientAt(const BevelParams& p, double place, float out[4]) {
    const size_t n = std::min({p.colors.size(), p.alphas.size(), p.ratios.size()});
    out[0] = out[1] = out[2] = out[3] = 0;
    if (n == 0) return;
    auto stop = [&](size_t i, float o[4]) {
        uint32_t c = p.colors[i];
        o[0] = float((c >> 16) & 0xFF) / 255, o[1] = float((c >> 8) & 0xFF) / 255;
        o[2] = float(c & 0xFF) / 255, o[3] = float(std::clamp(p.alphas[i], 0.0, 1.0));
    };
    // Before the first stop or after the last: their colours.
    if (n == 1 || place <= p.ratios[0]) return stop(0, out);
    for (size_t i = 0; i + 1 < n; ++i) {
        double r0 = p.ratios[i], r1 = p.ratios[i + 1];
        double lo = std::min(r0, r1), hi = std::max(r0, r1);
        if (place < lo || place > hi) continue;
        float a[4], b[4];
        stop(i, a);
        stop(i + 1, b);
        float k = hi > lo ? float((place - r0) / (r1 - r0)) : 0;
        for (int c = 0; c < 4; ++c) out[c] = a[c] + (b[c] - a[c]) * k;
        return;
    }
    stop(n - 1, out);
}

void PixelKernels::bevel(std::vector<float>& px, int w, int h, const BevelParams& p) {
    const size_t n = size_t(w) * size_t(h);
    if (w <= 0 || h <= 0 || px.size() < n * 4) return;
    std::vector<float> a(n);
    for (size_t i = 0; i < n; ++i) a[i] = px[i * 4 + 3];
    boxBlur(a, w, h, blurRadius(p.blurX), blurRadius(p.blurY), passes(p.quality));
    const double rad = (std::isfinite(p.angle) ? p.angle : 0) * 3.14159265358979323846 / 180;
    const double d = std::isfinite(p.distance) ? std::clamp(p.distance, -1024.0, 1024.0) : 0;
    const int ox = static_cast<int>(std::lround(std::cos(rad) * d));
    const int oy = static_cast<int>(std::lround(std::sin(rad) * d));
    auto at = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
        return a[size_t(y) * size_t(w) + size_t(x)];
    };
    const float strength = static_cast<float>(std::max(0.0, p.strength));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float t = std::clamp((at(x - ox, y - oy) - at(x + ox, y + oy)) * strength, -1.0f, 1.0f);
            float g[4];
            gradientAt(p, 127.5 + double(t) * 127.5, g);
            float* s = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const float sa = s[3];
            float mask = p.type == "outer" ? 1 - sa : (p.type == "full" ? 1.0f : sa);
            float ea = g[3] * mask;
            if (p.knockout) {
                s[0] = g[0] * ea, s[1] = g[1] * ea, s[2] = g[2] * ea, s[3] = ea;
            } else {
                for (int c = 0; c < 3; ++c) s[c] = g[c] * ea + s[c] * (1 - ea);
                s[3] = ea + sa * (1 - ea);
            }
        }
    }
}

void PixelKernels::colorMatrix(std::vector<float>& px, const std::vector<double>& m) {
    if (m.size() != 20) return;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        float a = px[i + 3];
        if (a <= 0) {
            // Offsets may still make a transparent pixel visible.
            double na = std::clamp(m[19] / 255.0, 0.0, 1.0);
            if (na <= 0) continue;
            double c[3];
            for (int k = 0; k < 3; ++k) c[k] = std::clamp(m[size_t(k) * 5 + 4] / 255.0, 0.0, 1.0);
            px[i] = float(c[0] * na), px[i + 1] = float(c[1] * na), px[i + 2] = float(c[2] * na);
            px[i + 3] = float(na);
            continue;
        }
        double s[4] = {px[i] / a, px[i + 1] / a, px[i + 2] / a, a};
        double out[4];
        for (int k = 0; k < 4; ++k) {
            const double* row = &m[size_t(k) * 5];
            out[k] = std::clamp(row[0] * s[0] + row[1] * s[1] + row[2] * s[2] + row[3] * s[3] +
                                    row[4] / 255.0,
                                0.0, 1.0);
        }
        for (int k = 0; k < 3; ++k) px[i + size_t(k)] = float(out[k] * out[3]);
        px[i + 3] = float(out[3]);
    }
}

std::vector<float> PixelKernels::fromStraight(std::span<const uint8_t> rgba) {
    std::vector<float> out(rgba.size() / 4 * 4);
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        float a = rgba[i + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) out[i + size_t(c)] = rgba[i + size_t(c)] / 255.0f * a;
        out[i + 3] = a;
    }
    return out;
}

std::vector<float> PixelKernels::fromPremultiplied(std::span<const uint8_t> rgba) {
    std::vector<float> out(rgba.size() / 4 * 4);
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        float a = rgba[i + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) out[i + size_t(c)] = std::min(a, rgba[i + size_t(c)] / 255.0f);
        out[i + 3] = a;
    }
    return out;
}

std::vector<uint8_t> PixelKernels::toStraight(const std::vector<float>& px) {
    std::vector<uint8_t> out(px.size());
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        float a = px[i + 3];
        for (int c = 0; c < 3; ++c) out[i + size_t(c)] = a > 0 ? toByte(px[i + size_t(c)] / a) : 0;
        out[i + 3] = toByte(a);
    }
    return out;
}

}  // namespace starling::filters
