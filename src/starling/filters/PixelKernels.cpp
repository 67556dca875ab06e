#include "starling/filters/PixelKernels.h"

#include <algorithm>
#include <cmath>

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

void PixelKernels::glow(std::span<uint8_t> rgba, int w, int h, const GlowParams& p) {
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
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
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
        for (int c = 0; c < 3; ++c) s[c] = byte((float(s[c]) / 255.0f * sa + gc[c] * k) * inv);
        s[3] = byte(oa);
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
    // Rounded to the nearest byte (v is never negative here, so + 0.5 and truncation do it).
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        float a = px[i + 3];
        for (int c = 0; c < 3; ++c) out[i + size_t(c)] = a > 0 ? byte(px[i + size_t(c)] / a) : 0;
        out[i + 3] = byte(a);
    }
    return out;
}

}  // namespace starling::filters
