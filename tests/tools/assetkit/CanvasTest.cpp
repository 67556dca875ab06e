// The kit's drawing: coverage at shape edges, clipping, blending, paints and the same bytes on
// every run.
#include <gtest/gtest.h>

#include <cstdint>

#include "assetkit/Canvas.h"

namespace {

using namespace assetkit;

uint32_t pixel(const Image& im, int x, int y) {
    const uint8_t* p = &im.rgba[(size_t(y) * size_t(im.width) + size_t(x)) * 4];
    return colour::rgba(p[0], p[1], p[2], p[3]);
}

uint64_t fnv(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

TEST(Canvas, EdgeCoverageFollowsTheShape) {
    Image im = Canvas::blank(12, 8);
    Canvas c(im);
    // A box from x = 2.5 to 5.25 pixels, rows 1 to 6.
    const Coverage box = c.polygon({{40, 16}, {84, 16}, {84, 96}, {40, 96}});
    struct Case {
        int x, y, lo, hi;
    } cases[] = {
        {1, 3, 0, 0},      // left of the box
        {2, 3, 120, 136},  // half covered
        {3, 3, 255, 255},  // inside
        {5, 3, 56, 72},    // a quarter covered
        {6, 3, 0, 0},      // right of it
        {3, 0, 0, 0},      // above
        {3, 6, 0, 0},      // the bottom edge is at the row's top
    };
    for (const Case& k : cases) {
        EXPECT_GE(box.at(k.x, k.y), k.lo) << k.x << "," << k.y;
        EXPECT_LE(box.at(k.x, k.y), k.hi) << k.x << "," << k.y;
    }
    // A diagonal edge halves the pixels it crosses.
    const Coverage wedge = c.polygon({at(0, 0), at(8, 0), at(0, 8)});
    EXPECT_EQ(wedge.at(2, 3), 255);
    EXPECT_NEAR(wedge.at(4, 3), 128, 20);
    EXPECT_EQ(wedge.at(6, 3), 0);

    // An ellipse covers about π r² and is symmetric.
    const Coverage disc = c.ellipse({sub(6), sub(4)}, sub(3), sub(3));
    int total = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            total += disc.at(x, y);
            EXPECT_EQ(disc.at(x, y), disc.at(11 - x, y)) << x << "," << y;
            EXPECT_EQ(disc.at(x, y), disc.at(x, 7 - y)) << x << "," << y;
        }
    EXPECT_NEAR(total / 255.0, 3.14159 * 9, 0.5);
}

TEST(Canvas, ShapesAreClippedToTheCanvas) {
    Image im = Canvas::blank(8, 8);
    Canvas c(im);
    const Coverage part = c.ellipse({0, 0}, sub(5), sub(5));
    EXPECT_EQ(part.x, 0);
    EXPECT_EQ(part.y, 0);
    EXPECT_LE(part.width, 8);
    EXPECT_EQ(part.at(0, 0), 255);
    EXPECT_TRUE(c.ellipse({sub(-20), sub(3)}, sub(4), sub(4)).empty());
    EXPECT_TRUE(c.polygon({at(20, 20), at(30, 20), at(30, 30)}).empty());
    EXPECT_TRUE(c.polygon(std::vector<Pt>{}).empty());
    // Drawing across every edge stays inside the image (sanitizers watch the writes).
    c.fill(c.roundRect(at(-4, -4), sub(16), sub(16), sub(4)), 0xFF0000FF);
    c.shadow(c.line(at(-10, 4), at(20, 4), sub(3)), 3, 5, 5, 0x00000080);
    c.fillRect(-3, -3, 100, 2, Paint::solid(0x00FF00FF));
    // With overscan the coverage reaches past the edges, and what is drawn from it stays inside.
    c.setOverscan(6);
    const Coverage over = c.ellipse({0, 0}, sub(5), sub(5));
    EXPECT_EQ(over.x, -5);
    EXPECT_EQ(over.at(-3, 0), 255);
    c.fill(over, 0x00FF00FF);
    c.shadow(over, 3, 0, 0, 0x000000FF);
    c.setOverscan(0);
    Image big = Canvas::blank(20, 20, 0x0000FFFF);
    c.draw(big, -5, -5);
    EXPECT_EQ(pixel(im, 7, 7), 0x0000FFFFu);
}

TEST(Canvas, BlendingIsSourceOver) {
    Image im = Canvas::blank(3, 1, 0x000000FF);
    uint8_t* p = im.rgba.data();
    colour::blendInto(p, 0xFFFFFF80);
    EXPECT_EQ(pixel(im, 0, 0), 0x808080FFu);
    // Over a transparent pixel the source shows as it is.
    Image clear = Canvas::blank(1, 1);
    colour::blendInto(clear.rgba.data(), 0x20406080);
    EXPECT_EQ(pixel(clear, 0, 0), 0x20406080u);
    // Half over half: alpha 0.75, the colour weighted 2:1 toward the source.
    colour::blendInto(clear.rgba.data(), 0xFFFFFF80);
    EXPECT_EQ(colour::alpha(pixel(clear, 0, 0)), 192);
    EXPECT_NEAR(colour::red(pixel(clear, 0, 0)), (255 * 2 + 0x20) / 3, 1);
    // No coverage, no change.
    colour::blendInto(p + 4, 0xFF0000FF, 0);
    EXPECT_EQ(pixel(im, 1, 0), 0x000000FFu);
}

TEST(Canvas, JointsOfALineAreCoveredOnce) {
    Image im = Canvas::blank(24, 12);
    Canvas c(im);
    // A translucent bent line: the joint is no darker than the middle of a segment.
    c.fill(c.polyline({at(2, 6), at(12, 6), at(20, 2)}, sub(3)), 0xFF000080);
    EXPECT_EQ(pixel(im, 12, 6), pixel(im, 6, 6));
    EXPECT_EQ(colour::alpha(pixel(im, 6, 6)), 0x80);
}

TEST(Canvas, PaintsAndNoise) {
    const Paint lin = Paint::linear(0, 0, 0x000000FF, 10, 0, 0xFFFFFFFF);
    EXPECT_LT(colour::red(lin.at(0, 5)), 20);
    EXPECT_GT(colour::red(lin.at(9, 5)), 235);
    EXPECT_EQ(lin.at(-5, 0), 0x000000FFu);  // clamped past the ends
    EXPECT_EQ(lin.at(50, 0), 0xFFFFFFFFu);
    const Paint rad = Paint::radial(10, 10, 5, 0xFF0000FF, 0x0000FFFF);
    EXPECT_GT(colour::red(rad.at(10, 10)), 200);
    EXPECT_EQ(rad.at(30, 10), 0x0000FFFFu);

    int lo = 255, hi = 0;
    bool seedsDiffer = false;
    for (int y = -40; y < 40; ++y)
        for (int x = -40; x < 40; ++x) {
            const int n = valueNoise(x, y, 8, 3);
            lo = std::min(lo, n), hi = std::max(hi, n);
            seedsDiffer |= n != valueNoise(x, y, 8, 4);
            // Smooth: neighbours differ little.
            ASSERT_LE(std::abs(n - valueNoise(x + 1, y, 8, 3)), 64);
        }
    EXPECT_GE(lo, 0);
    EXPECT_LE(hi, 255);
    EXPECT_GT(hi - lo, 120);
    EXPECT_TRUE(seedsDiffer);
    // The box of noise holds the same values, also across lattice cells below zero.
    const std::vector<uint8_t> box = fractalNoiseBox(-37, -21, 90, 50, 16, 5, 3);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 90; ++x) ASSERT_EQ(box[size_t(y) * 90 + size_t(x)], fractalNoise(x - 37, y - 21, 16, 5, 3)) << x << "," << y;
    EXPECT_EQ(sinDeg(30), kTrig / 2);
    EXPECT_EQ(cosDeg(180), -kTrig);
    EXPECT_EQ(sinDeg(-90), -kTrig);
    EXPECT_EQ(isqrt(99), 9);
}

TEST(Canvas, ShadowsAreSoftAndMoved) {
    Image im = Canvas::blank(40, 40);
    Canvas c(im);
    c.shadow(c.ellipse(at(20, 20), sub(6), sub(6)), 3, 4, 0, 0x000000FF);
    // Darkest under the moved centre, fading outwards, nothing far away.
    const int centre = colour::alpha(pixel(im, 24, 20));
    EXPECT_GT(centre, 200);
    EXPECT_GT(colour::alpha(pixel(im, 31, 20)), 0);
    EXPECT_LT(colour::alpha(pixel(im, 31, 20)), centre);
    EXPECT_NEAR(colour::alpha(pixel(im, 16, 20)), colour::alpha(pixel(im, 31, 20)), 2);
    EXPECT_EQ(colour::alpha(pixel(im, 2, 2)), 0);
}

TEST(Canvas, TheSameDrawingGivesTheSameBytes) {
    auto scene = [] {
        Image im = Canvas::blank(64, 48, 0x203040FF);
        Canvas c(im);
        c.fillRect(0, 0, 64, 48, Paint::linear(0, 0, 0x406080FF, 0, 48, 0x102030FF).grained(24, 6, 9));
        c.shadow(c.ellipse({sub(30), sub(26)}, sub(14), sub(8), 30), 2, 2, 3, 0x00000080);
        c.fill(c.ellipse({sub(30), sub(24)}, sub(14), sub(8), 30), Paint::radial(26, 20, 16, 0xF0D060FF, 0x805010FF));
        c.roundRect({sub(4) + 5, sub(4) + 3}, sub(20), sub(12), sub(4), sub(2), Paint::solid(0x6080A0C0), 0xFFFFFFFF);
        c.fill(c.polyline({{sub(40), sub(40)}, {sub(50) + 7, sub(30) + 3}, {sub(60), sub(44)}}, 37), 0xFF2020FF);
        return im;
    };
    const Image a = scene();
    EXPECT_EQ(a.rgba, scene().rgba);
    // Pinned: a change here changes every picture of the sample world.
    EXPECT_EQ(fnv(a.rgba), 0x50185cdbe9eaac81ull) << std::hex << fnv(a.rgba);
}

}  // namespace
