#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/Error.h"
#include "starling/display/Image.h"
#include "starling/display/Quad.h"
#include "starling/filters/BlurFilter.h"
#include "starling/filters/ColorMatrixFilter.h"
#include "starling/filters/DropShadowFilter.h"
#include "starling/filters/FilterChain.h"
#include "starling/filters/GlowFilter.h"
#include "starling/filters/PixelKernels.h"
#include "starling/native/BitmapData.h"
#include "starling/text/HtmlText.h"
#include "starling/text/TrueTypeCompositor.h"
#include "starling/textures/Texture.h"
#include "support/starling/HeadlessStage.h"

using namespace starling;
using filters::PixelKernels;
using testsupport::HeadlessStage;

namespace {

// One opaque white pixel in the middle of a transparent w x h bitmap.
std::vector<float> dot(int w, int h) {
    std::vector<float> px(size_t(w) * size_t(h) * 4, 0);
    size_t c = (size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4;
    px[c] = px[c + 1] = px[c + 2] = px[c + 3] = 1;
    return px;
}

float alphaAt(const std::vector<float>& px, int w, int x, int y) {
    return px[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3];
}

// A 16 x 16 picture: four quarters red, green, blue and white, opaque.
std::shared_ptr<textures::Texture> quarters() {
    std::vector<uint8_t> px(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint32_t c = y < 8 ? (x < 8 ? 0xFF0000 : 0x00FF00) : (x < 8 ? 0x0000FF : 0xFFFFFF);
            uint8_t* p = &px[(size_t(y) * 16 + size_t(x)) * 4];
            p[0] = uint8_t(c >> 16), p[1] = uint8_t(c >> 8), p[2] = uint8_t(c), p[3] = 255;
        }
    return textures::Texture::fromPixels(16, 16, px);
}

}  // namespace

TEST(PixelKernels, GlowSpreadsTheAlphaByTheFixedBox) {
    // blur 2 is a box of 3, one pass: the dot's neighbours get 1/9 each, times strength 3.
    const int w = 7, h = 7;
    auto px = dot(w, h);
    filters::GlowParams p{0x000000, 1, 2, 2, 3, 1};
    PixelKernels::glow(px, w, h, p);
    EXPECT_FLOAT_EQ(alphaAt(px, w, 3, 3), 1);           // the source stays on top
    EXPECT_NEAR(alphaAt(px, w, 2, 2), 3.0 / 9, 1e-5);   // diagonal neighbour
    EXPECT_NEAR(alphaAt(px, w, 4, 3), 3.0 / 9, 1e-5);
    EXPECT_FLOAT_EQ(alphaAt(px, w, 1, 3), 0);           // out of reach of one pass
    EXPECT_FLOAT_EQ(px[(2 * 7 + 2) * 4], 0);            // in the glow's colour (black)

    // Two passes reach two pixels; strength clamps at 1 and alpha scales the result.
    auto twice = dot(w, h);
    filters::GlowParams q{0xFF0000, 0.5, 2, 2, 100, 2};
    PixelKernels::glow(twice, w, h, q);
    EXPECT_NEAR(alphaAt(twice, w, 1, 3), 0.5, 1e-5);
    EXPECT_NEAR(twice[(3 * 7 + 1) * 4], 0.5, 1e-5);     // premultiplied red
    EXPECT_FLOAT_EQ(alphaAt(twice, w, 0, 3), 0);
    EXPECT_EQ(PixelKernels::reachX(q), 2);
}

TEST(PixelKernels, GlowOnRenderedTextBitmaps) {
    // The outline the game puts on names: black, blur 2 x 2, strength 8, on a white glyph.
    native::BitmapData bd(5, 5, true, 0);
    bd.setPixel32(2, 2, 0xFFFFFFFF);
    PixelKernels::glow(bd, filters::GlowParams{0x000000, 1, 2, 2, 8, 1});
    EXPECT_EQ(bd.getPixel32(2, 2), 0xFFFFFFFFu);  // the glyph stays
    EXPECT_EQ(bd.getPixel32(1, 1), 0xE3000000u);  // black at 8 / 9 of the box: alpha 227
    EXPECT_EQ(bd.getPixel32(0, 2), 0u);           // beyond the box of 3
}

// The text glow's one-sweep kernel gives the bytes of the step-by-step one: on glyph-like
// pixels (transparent, opaque and edge coverage, colour left under zero alpha) and on a real
// composed text, for every box the text glows use and the corners of the parameters.
TEST(PixelKernels, TheTextGlowSweepMatchesTheStepByStepKernel) {
    auto pattern = [](int w, int h) {
        std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
        uint32_t seed = 12345;
        for (size_t i = 0; i < px.size(); i += 4) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t r = seed >> 8;
            const uint8_t a = (r & 3) == 0 ? 255 : (r & 3) == 1 ? 0 : uint8_t(r >> 2);
            px[i] = uint8_t(r >> 10), px[i + 1] = uint8_t(r >> 4), px[i + 2] = uint8_t(r >> 16), px[i + 3] = a;
        }
        return px;
    };
    text::HtmlText glyphs = text::HtmlText::plain("名字 Ag", text::TextStyle{"msyh", 22, 0xF0D060});
    text::ComposeOptions o;
    o.boxWidth = 200;
    o.boxHeight = 40;
    const text::ComposedText composed = text::TrueTypeCompositor::compose(glyphs, o);
    struct Fixture {
        int w, h;
        std::vector<uint8_t> px;
    };
    // Glyphs with empty margins, empty rows between them and a lone pixel in a corner: only the
    // columns the glow reaches are worked out.
    auto sparse = [&](int w, int h) {
        std::vector<uint8_t> px = pattern(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool empty = y < 5 || (y >= 12 && y < 17) || x < 6 || x >= w - 7;
                if (empty) px[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] = 0;
            }
        px[px.size() - 1] = 200;
        return px;
    };
    const std::vector<Fixture> fixtures = {{37, 23, pattern(37, 23)},
                                           {37, 23, sparse(37, 23)},
                                           {1, 9, pattern(1, 9)},
                                           {5, 1, pattern(5, 1)},
                                           {composed.bitmapWidth, composed.bitmapHeight, composed.rgba}};
    const filters::GlowParams cases[] = {
        {0x000000, 0.4, 2, 2, 30, 1},     // the buttons' caption glow
        {0x382310, 1, 1.5, 1.5, 16, 1},   // names
        {0xFFFFFF, 1, 2, 2, 8, 1},
        {0x9B3C2F, 0.5, 6, 3, 2, 1},      // wider boxes slide
        {0xFF8000, 1, 0, 4, 3, 1},        // one axis only
        {0x00FF00, 1, 4, 0, 3, 1},
        {0x123456, 1e-38, 2, 2, 1, 1},    // a glow too faint for the shortcut
        {0x654321, 1, 2, 2, 1e30, 1},
        {0xABCDEF, 0, 2, 2, 8, 1},
        {0xFEDCBA, 1, 2, 2, 8, 3},        // several passes go step by step
    };
    for (const auto& f : fixtures)
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << f.w << "x" << f.h << " blur " << c.blurX << "," << c.blurY
                                            << " alpha " << c.alpha << " strength " << c.strength);
            auto fast = f.px, plain = f.px;
            PixelKernels::glow(std::span<uint8_t>(fast), f.w, f.h, c);
            PixelKernels::glowPerPixel(std::span<uint8_t>(plain), f.w, f.h, c);
            EXPECT_EQ(fast, plain);
        }
}

TEST(PixelKernels, KnockoutInnerAndOffset) {
    const int w = 7, h = 7;
    struct Case {
        const char* name;
        filters::GlowParams p;
        int x, y;
        float expected;
    } cases[] = {
        {"knockout removes the source", {0, 1, 2, 2, 9, 1, false, true}, 3, 3, 0},
        {"knockout keeps the glow", {0, 1, 2, 2, 9, 1, false, true}, 2, 3, 1},
        {"inner glow stays inside", {0, 1, 2, 2, 9, 1, true, false}, 2, 3, 0},
        {"inner glow keeps the coverage", {0, 1, 2, 2, 9, 1, true, false}, 3, 3, 1},
        {"an offset moves the shadow", {0, 1, 0, 0, 1, 1, false, false, 2, 0}, 5, 3, 1},
        {"nothing left behind the offset", {0, 1, 0, 0, 1, 1, false, false, 2, 0}, 1, 3, 0},
    };
    for (const auto& c : cases) {
        auto px = dot(w, h);
        PixelKernels::glow(px, w, h, c.p);
        EXPECT_NEAR(alphaAt(px, w, c.x, c.y), c.expected, 1e-5) << c.name;
    }
}

TEST(PixelKernels, GradientBevelColoursTheShapeByItsEdges) {
    // A 3-stop gradient: shadow red at 0, plain green at 128, highlight blue at 255; at angle 0
    // the offset points along +x: the right edge gets the highlight, the left the shadow.
    filters::BevelParams p{1, 0, {0xFF0000, 0x00FF00, 0x0000FF}, {1, 1, 1}, {0, 128, 255},
                           0, 0, 1, 1, "inner", false};
    float g[4];
    PixelKernels::gradientAt(p, 128, g);
    EXPECT_FLOAT_EQ(g[1], 1);
    PixelKernels::gradientAt(p, 300, g);  // beyond the last stop: its colour
    EXPECT_FLOAT_EQ(g[2], 1);

    const int w = 6, h = 1;
    std::vector<float> px(w * 4, 0);
    for (int x = 1; x <= 4; ++x) px[size_t(x) * 4] = px[size_t(x) * 4 + 3] = 1;  // opaque red run
    PixelKernels::bevel(px, w, h, p);
    EXPECT_NEAR(px[1 * 4 + 2], 0.0, 1e-5);   // left edge: shadow
    EXPECT_NEAR(px[1 * 4 + 0], 1.0, 1e-5);
    EXPECT_NEAR(px[2 * 4 + 1], 1.0 - 0.5 / 255, 1e-2);  // inside: the middle colour
    EXPECT_NEAR(px[4 * 4 + 2], 1.0, 1e-5);   // right edge: highlight
    EXPECT_FLOAT_EQ(px[0 * 4 + 3], 0);       // "inner" leaves the outside alone
}

TEST(ColorMatrixFilter, SaturationMinusOneGreysAndMatricesCompose) {
    filters::ColorMatrixFilter f;
    EXPECT_EQ(f.matrix(), (std::vector<double>{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}));
    f.adjustSaturation(-1);
    std::vector<float> px = {1, 0, 0, 1, 0, 0.5f, 0, 0.5f};  // opaque red, half-covered green
    PixelKernels::colorMatrix(px, f.matrix());
    EXPECT_NEAR(px[0], 0.299, 1e-6);
    EXPECT_NEAR(px[1], 0.299, 1e-6);
    EXPECT_NEAR(px[2], 0.299, 1e-6);
    EXPECT_NEAR(px[4], 0.587 * 0.5, 1e-6);  // premultiplied grey keeps the coverage
    EXPECT_NEAR(px[7], 0.5, 1e-6);

    // Brightness then its inverse is the identity again; reset restores it too.
    filters::ColorMatrixFilter g;
    g.adjustBrightness(0.2);
    g.adjustBrightness(-0.2);
    for (size_t i = 0; i < 20; ++i) EXPECT_NEAR(g.matrix()[i], i % 6 == 0 ? 1 : 0, 1e-9) << i;
    EXPECT_THROW(filters::ColorMatrixFilter(std::vector<double>(19, 0)), rt::ArgumentError);
}

// Each filter on the same picture, against its reference image.
TEST(Filters, ScreenshotsOfGlowDropShadowAndGrey) {
    struct Case {
        std::string golden;
        std::function<std::shared_ptr<filters::FragmentFilter>()> make;
    } cases[] = {
        {"filter_glow", [] {
             // The game's dark outline glow: 0x1E1807, alpha 1, blur 2 x 2, strength 10,
             // quality 3; here in yellow to show it on the dark stage.
             return std::make_shared<filters::GlowFilter>(
                 filters::GlowParams{0xFFFF00, 1, 2, 2, 10, 3});
         }},
        {"filter_drop_shadow", [] {
             return std::make_shared<filters::DropShadowFilter>(
                 filters::DropShadowParams{4, 45, 0xFFFFFF, 0.8, 4, 4, 2, 2});
         }},
        {"filter_grey", [] {
             auto f = std::make_shared<filters::ColorMatrixFilter>();
             f->adjustSaturation(-1);
             return f;
         }},
    };
    for (const auto& c : cases) {
        HeadlessStage h(40, 40);
        h.stage().setColor(0x202040);
        auto image = std::make_shared<display::Image>(quarters());
        image->setPosition(12, 12);
        image->setFilter(c.make());
        h.root()->addChild(image);
        h.frame();
        EXPECT_TRUE(h.matchesReference(c.golden)) << c.golden;
    }
}

TEST(Filters, ResultIsCachedUntilTheObjectOrTheFilterChanges) {
    HeadlessStage h(40, 40);
    auto image = std::make_shared<display::Image>(quarters());
    auto glow = std::make_shared<filters::GlowFilter>(filters::GlowParams{0xFFFF00, 1, 4, 4, 2, 2});
    image->setFilter(glow);
    h.root()->addChild(image);
    h.frames(3);
    EXPECT_EQ(glow->processCount(), 1);
    image->setX(5);  // moving is no change of the content
    h.frames(2);
    EXPECT_EQ(glow->processCount(), 1);
    image->setColor(0x808080);
    h.frame();
    EXPECT_EQ(glow->processCount(), 2);
    glow->setColor(0x00FFFF);
    h.frame();
    EXPECT_EQ(glow->processCount(), 3);
    // A lost context loses the result; it is made again once the context is back.
    auto before = h.screenshot();
    h.starling().simulateContextLoss();
    h.frames(2);
    EXPECT_EQ(glow->processCount(), 4);
    EXPECT_TRUE(HeadlessStage::sameImage(*h.screenshot(), *before));

    // The filter goes with the object.
    image->dispose();
    EXPECT_TRUE(glow->isDisposed());
    EXPECT_EQ(image->filter(), nullptr);
}

TEST(Filters, AFilteredObjectKeepsItsAlphaAndRemovingTheFilterDrawsPlainly) {
    HeadlessStage h(20, 20);
    h.stage().setColor(0x000000);
    auto quad = std::make_shared<display::Quad>(10, 10, 0xFFFFFF);
    quad->setPosition(5, 5);
    quad->setAlpha(0.5);
    auto grey = std::make_shared<filters::ColorMatrixFilter>();
    quad->setFilter(grey);
    h.root()->addChild(quad);
    auto shot = h.screenshot();
    uint32_t c = shot->getPixel32(10, 10) & 0xFFFFFF;
    EXPECT_NEAR(double(c & 0xFF), 128, 2);
    quad->setFilter(nullptr);
    EXPECT_FALSE(grey->isDisposed());
    shot = h.screenshot();
    EXPECT_NEAR(double(shot->getPixel32(10, 10) & 0xFF), 128, 2);
}

TEST(Filters, BlurSpreadsColourAndAlphaAlike) {
    HeadlessStage h(20, 20);
    h.stage().setColor(0x000000);
    auto quad = std::make_shared<display::Quad>(4, 4, 0xFF0000);
    quad->setPosition(8, 8);
    quad->setFilter(std::make_shared<filters::BlurFilter>(0.5, 0.5));  // a box of 3, two passes
    h.root()->addChild(quad);
    auto shot = h.screenshot();
    uint32_t inside = shot->getPixel32(9, 9), edge = shot->getPixel32(7, 9);
    uint32_t beyond = shot->getPixel32(5, 9);
    EXPECT_GT((inside >> 16) & 0xFF, (edge >> 16) & 0xFF);
    EXPECT_GT((edge >> 16) & 0xFF, 0u);
    EXPECT_EQ(edge & 0xFFFF, 0u);  // still pure red over black
    EXPECT_EQ(beyond & 0xFFFFFF, 0u);  // two passes of radius 1 reach two pixels
}

TEST(Filters, AChainRunsItsFiltersInOrder) {
    // Grey, then a red glow: the glow stays red. The other way round it would be grey too.
    HeadlessStage h(30, 30);
    h.stage().setColor(0x000000);
    auto quad = std::make_shared<display::Quad>(10, 10, 0x00FF00);
    quad->setPosition(10, 10);
    auto grey = std::make_shared<filters::ColorMatrixFilter>();
    grey->adjustSaturation(-1);
    auto glow = std::make_shared<filters::GlowFilter>(filters::GlowParams{0xFF0000, 1, 2, 2, 10, 2});
    quad->setFilter(std::make_shared<filters::FilterChain>(
        std::vector<std::shared_ptr<filters::FragmentFilter>>{grey, glow}));
    h.root()->addChild(quad);
    auto shot = h.screenshot();
    EXPECT_EQ(shot->getPixel32(8, 15) & 0xFFFFFF, 0xFF0000u);  // the glow, two pixels out
    uint32_t inside = shot->getPixel32(15, 15);
    EXPECT_EQ((inside >> 16) & 0xFF, (inside >> 8) & 0xFF);    // grey inside
}
