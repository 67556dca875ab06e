#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "rt/Function.h"
#include "starling/display/Image.h"
#include "starling/display/Quad.h"
#include "starling/display/Sprite.h"
#include "starling/native/BitmapData.h"
#include "starling/rendering/Context.h"
#include "starling/rendering/ScaledCopies.h"
#include "starling/events/Event.h"
#include "starling/textures/ConcreteTexture.h"
#include "starling/textures/RenderTexture.h"
#include "starling/textures/Texture.h"
#include "support/starling/HeadlessStage.h"

using namespace starling;
using testsupport::HeadlessStage;

namespace {

// A 4 x 4 texture: red top left, green top right, blue bottom left, white bottom right.
std::shared_ptr<textures::Texture> quadrants() {
    std::vector<uint8_t> px;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            bool right = x >= 2, bottom = y >= 2;
            uint8_t r = (!right && !bottom) || (right && bottom) ? 255 : 0;
            uint8_t g = (right && !bottom) || (right && bottom) ? 255 : 0;
            uint8_t b = (!right && bottom) || (right && bottom) ? 255 : 0;
            px.insert(px.end(), {r, g, b, 255});
        }
    return textures::Texture::fromPixels(4, 4, px);
}

uint32_t at(HeadlessStage& h, int x, int y) { return h.screenshot()->getPixel32(x, y) & 0xFFFFFF; }

struct Counter : rt::Object {
    int n = 0;
};

}  // namespace

TEST(Render, QuadsTintAlphaAndRotation) {
    HeadlessStage h(64, 48);
    h.stage().setColor(0x202020);
    auto root = h.root();
    auto red = std::make_shared<display::Quad>(20, 20, 0xFF0000);
    red->setPosition(4, 4);
    auto layer = std::make_shared<display::Sprite>();
    layer->setAlpha(0.5);
    auto green = std::make_shared<display::Quad>(20, 20, 0x00FF00);
    green->setPosition(14, 14);
    green->setAlpha(0.5);  // 0.25 in all
    layer->addChild(green);
    auto blue = std::make_shared<display::Quad>(16, 16, 0x0000FF);
    blue->setPivotX(8);
    blue->setPivotY(8);
    blue->setPosition(48, 24);
    blue->setRotation(0.785398);
    root->addChild(red);
    root->addChild(layer);
    root->addChild(blue);
    EXPECT_TRUE(h.matchesReference("quads_tint_alpha"));
    EXPECT_EQ(at(h, 8, 8), 0xFF0000u);
    EXPECT_EQ(at(h, 60, 2), 0x202020u);
}

TEST(Render, TrimmedFrameMirrorAndTint) {
    HeadlessStage h(32, 32);
    auto tex = quadrants();
    // The right half of the texture, trimmed out of a 6 x 4 frame at offset 3, 0.
    auto trimmed = textures::Texture::fromTexture(tex, geom::Rectangle(2, 0, 2, 4),
                                                  geom::Rectangle(-3, 0, 6, 4));
    auto img = std::make_shared<display::Image>(trimmed);
    img->setTextureSmoothing("none");
    img->setScale(4);
    h.root()->addChild(img);
    EXPECT_DOUBLE_EQ(img->width(), 24);
    EXPECT_EQ(at(h, 2, 2), 0u);           // the frame's empty part
    EXPECT_EQ(at(h, 14, 2), 0x00FF00u);   // drawn offset by the frame
    EXPECT_EQ(at(h, 14, 14), 0xFFFFFFu);
    img->setMirrorY(true);  // mirrored inside the same vertices
    EXPECT_EQ(at(h, 14, 14), 0xFFFFFFu);
    img->setColor(0xFF0000);
    EXPECT_TRUE(h.matchesReference("image_frame_mirror_tint"));
}

TEST(Render, ScaleNineKeepsCornersAndMaskClips) {
    HeadlessStage h(48, 48);
    auto img = std::make_shared<display::Image>(quadrants());
    img->setTextureSmoothing("none");
    img->setScale9Grid(geom::Rectangle(1, 1, 2, 2));
    img->setWidth(40);
    img->setHeight(20);
    EXPECT_DOUBLE_EQ(img->scaleX(), 1);
    h.root()->addChild(img);
    EXPECT_EQ(at(h, 0, 0), 0xFF0000u);  // corner keeps its size: one pixel
    EXPECT_EQ(at(h, 39, 19), 0xFFFFFFu);
    EXPECT_EQ(at(h, 39, 0), 0x00FF00u);

    auto clipped = std::make_shared<display::Quad>(40, 20, 0xFFFF00);
    clipped->setPosition(4, 24);
    auto mask = std::make_shared<display::Quad>(10, 10);
    mask->setPosition(5, 5);
    clipped->setMask(mask);
    h.root()->addChild(clipped);
    EXPECT_EQ(at(h, 12, 32), 0xFFFF00u);
    EXPECT_EQ(at(h, 6, 26), 0u);
    EXPECT_TRUE(h.matchesReference("scale9_and_mask"));
}

TEST(Render, BatchesShareOneCallPerTexture) {
    HeadlessStage h(64, 64);
    auto tex = quadrants();
    auto other = quadrants();
    for (int i = 0; i < 10; ++i) {
        auto img = std::make_shared<display::Image>(i < 5 ? tex : other);
        img->setX(i * 4);
        h.root()->addChild(img);
    }
    h.frame();
    EXPECT_EQ(h.starling().drawcount(), 2);
    // A disposed texture and an empty image draw nothing and raise nothing.
    tex->dispose();
    h.root()->addChild(std::make_shared<display::Image>());
    h.frame();
    EXPECT_EQ(h.starling().drawcount(), 1);
}

TEST(Render, DeviceLossRestoresEveryTexture) {
    HeadlessStage h(16, 16);
    auto tex = quadrants();
    auto own = textures::Texture::fromPixels(4, 4, std::vector<uint8_t>(64, 255), {}, true);
    auto a = std::make_shared<display::Image>(tex);
    a->setScale(2);
    auto b = std::make_shared<display::Image>(own);
    b->setPosition(8, 8);
    h.root()->addChild(a);
    h.root()->addChild(b);
    auto before = h.screenshot();
    uint64_t memory = h.starling().context()->totalGPUMemory();
    int count = textures::Texture::nTextureCount();

    auto counter = std::make_shared<Counter>();
    h.starling().addEventListener(events::Event::CONTEXT3D_CREATE,
                                  rt::fn(counter.get(), [&] { ++counter->n; }));
    h.starling().simulateContextLoss();
    EXPECT_EQ(h.starling().context()->driverInfo(), "Disposed");
    EXPECT_EQ(tex->root()->pixels()[0], 0);  // the content is gone
    h.starling().render();
    EXPECT_EQ(h.starling().drawcount(), 0);

    h.frame();  // the context comes back, every onRestore runs
    EXPECT_EQ(counter->n, 1);
    EXPECT_NE(h.starling().context()->driverInfo(), "Disposed");
    EXPECT_EQ(h.starling().context()->totalGPUMemory(), memory);
    EXPECT_EQ(textures::Texture::nTextureCount(), count);
    EXPECT_EQ(at(h, 1, 1), 0xFF0000u);
    EXPECT_EQ(at(h, 12, 12), 0u);  // made without a restore: waits for its owner
    own->root()->uploadPixels(std::vector<uint8_t>(64, 255));
    EXPECT_TRUE(HeadlessStage::sameImage(*h.screenshot(), *before));
}

// The pixels a texture was made from are its restore source, kept without a copy: writes to
// the texture afterwards (a clear, an upload) leave that source as it was.
TEST(Render, ARestoreGivesBackThePixelsATextureWasMadeFrom) {
    HeadlessStage h(4, 4);
    std::vector<uint8_t> red(16, 0);
    for (size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 3] = 255;
    auto cleared = textures::Texture::fromPixels(2, 2, std::vector<uint8_t>(red));
    auto uploaded = textures::Texture::fromPixels(2, 2, red);
    auto coloured = textures::Texture::fromColor(2, 2, 0xFF00FF00);
    cleared->root()->clear(0x0000FF, 1);
    const std::vector<uint8_t> grey(16, 7);
    uploaded->root()->uploadPixels(grey);
    coloured->root()->clear();
    EXPECT_EQ(cleared->root()->pixels()[2], 255);
    EXPECT_EQ(uploaded->root()->pixels()[0], 7);

    h.starling().simulateContextLoss();
    EXPECT_EQ(cleared->root()->pixels()[2], 0);
    h.frame();
    EXPECT_EQ(cleared->root()->pixels(), red);
    EXPECT_EQ(uploaded->root()->pixels(), red);
    EXPECT_EQ(coloured->root()->pixels()[1], 255);
    EXPECT_EQ(coloured->root()->pixels()[3], 255);
}

TEST(Render, RenderTextureHoldsWhatWasDrawnUntilALoss) {
    HeadlessStage h(20, 20);
    auto rt = std::make_shared<textures::RenderTexture>(10, 10, true);
    display::Quad red(5, 10, 0xFF0000);
    display::Quad green(5, 10, 0x00FF00);
    green.setX(5);
    rt->drawBundled([&] {
        rt->draw(red);
        rt->draw(green);
    });
    auto img = std::make_shared<display::Image>(rt);
    img->setTextureSmoothing("none");
    h.root()->addChild(img);
    EXPECT_EQ(at(h, 2, 2), 0xFF0000u);
    EXPECT_EQ(at(h, 7, 7), 0x00FF00u);
    EXPECT_EQ(at(h, 15, 15), 0u);

    auto once = std::make_shared<textures::RenderTexture>(10, 10, false);
    once->draw(red);
    once->draw(green);  // not persistent: starts from a cleared texture
    img->setTexture(once);
    EXPECT_EQ(at(h, 2, 2), 0u);
    EXPECT_EQ(at(h, 7, 7), 0x00FF00u);

    h.starling().simulateContextLoss();
    h.frame();
    img->setTexture(rt);
    EXPECT_EQ(at(h, 2, 2), 0u);  // cleared by the loss; the owner draws again
    rt->draw(red);
    EXPECT_EQ(at(h, 2, 2), 0xFF0000u);
}

TEST(Render, BlendModesAndTheirSoftwareFallbacks) {
    HeadlessStage h(40, 10);
    h.stage().setColor(0x0000FF);
    const char* modes[] = {"normal", "add", "multiply", "screen", "erase", "none", "bogus"};
    for (int i = 0; i < 7; ++i) {
        auto q = std::make_shared<display::Quad>(5, 10, 0xFF0000);
        q->setX(i * 5);
        q->setBlendMode(modes[i]);
        h.root()->addChild(q);
    }
    auto shot = h.screenshot();
    auto px = [&](int i) { return shot->getPixel32(i * 5 + 2, 5) & 0xFFFFFF; };
    EXPECT_EQ(px(0), 0xFF0000u);
    EXPECT_EQ(px(1), 0xFF00FFu);
    EXPECT_EQ(px(2), 0x000000u);
    EXPECT_EQ(px(3), 0xFF00FFu);  // "screen", or "add" where it cannot be composed
    EXPECT_EQ(px(4), 0x0000FFu);  // "erase" is left out
    EXPECT_EQ(px(5), 0xFF0000u);
    EXPECT_EQ(px(6), 0xFF0000u);  // unknown names count as "normal"
}

TEST(Render, ScaleNineMirrorsAsAWhole) {
    // Six columns: red, red, yellow, green, blue, blue; the grid keeps two on each side.
    const uint32_t cols[6] = {0xFF0000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x0000FF, 0x0000FF};
    std::vector<uint8_t> px;
    for (int y = 0; y < 2; ++y)
        for (uint32_t c : cols)
            px.insert(px.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255});
    HeadlessStage h(32, 8);
    auto img = std::make_shared<display::Image>(textures::Texture::fromPixels(6, 2, px));
    img->setTextureSmoothing("none");
    img->setScale9Grid(geom::Rectangle(2, 0, 2, 2));
    img->setWidth(30);
    img->setHeight(4);
    h.root()->addChild(img);
    struct Case {
        bool mirror;
        uint32_t x0, x1, x3, x26, x28, x29;
    };
    for (const Case& c : {Case{false, 0xFF0000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x0000FF, 0x0000FF},
                          Case{true, 0x0000FF, 0x0000FF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF0000}}) {
        SCOPED_TRACE(c.mirror ? "mirrored" : "plain");
        img->setMirrorY(c.mirror);
        auto shot = h.screenshot();
        auto p = [&](int x) { return shot->getPixel32(x, 2) & 0xFFFFFF; };
        EXPECT_EQ(p(0), c.x0);
        EXPECT_EQ(p(1), c.x1);  // a corner keeps its two pixels
        EXPECT_EQ(p(3), c.x3);
        EXPECT_EQ(p(26), c.x26);
        EXPECT_EQ(p(28), c.x28);
        EXPECT_EQ(p(29), c.x29);
        EXPECT_EQ(p(31), 0u);  // nothing beyond the image
    }
}

namespace {

// What SDL's software renderer draws for the whole picture stretched over dst and then clipped
// to a w x h target (and to clip), on a renderer of its own: an oversize image must show these
// pixels.
std::shared_ptr<native::BitmapData> wholePictureStretched(int w, int h, int tw, int th,
                                                          const std::vector<uint8_t>& px,
                                                          const SDL_FRect& dst, SDL_RendererFlip flip,
                                                          const SDL_Rect* clip, bool smooth) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Texture* t = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th) : nullptr;
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
    if (t) {
        SDL_UpdateTexture(t, nullptr, px.data(), tw * 4);
        SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderSetClipRect(r, clip);
        SDL_RenderCopyExF(r, t, nullptr, &dst, 0, nullptr, flip);
        SDL_RenderFlush(r);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
        for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
        SDL_DestroyTexture(t);
    }
    if (r) SDL_DestroyRenderer(r);
    if (target) SDL_FreeSurface(target);
    return native::BitmapData::fromRGBA(w, h, std::move(out));
}

}  // namespace

TEST(Render, AnImageFarBeyondTheStageShowsTheWholePicturesPixels) {
    constexpr int kW = 320, kH = 240, kTw = 120, kTh = 90;
    // Texels that differ a lot from their neighbours, and a gentle ramp.
    std::vector<uint8_t> noisy, ramp;
    for (int y = 0; y < kTh; ++y)
        for (int x = 0; x < kTw; ++x) {
            const int i = y * kTw + x;
            noisy.insert(noisy.end(), {uint8_t(i * 37 % 251), uint8_t(i * 91 % 241), uint8_t(i * 13 % 239), 255});
            ramp.insert(ramp.end(), {uint8_t(2 * x), uint8_t(2 * y), uint8_t(x + y), 255});
        }
    struct Case {
        const char* what;
        double x, y, sx, sy;
        bool mirror, gentle, masked;
        int tolerance;
        bool smooth = true;
    };
    // A stretch by 28/3 x 25/3 meets whole pixels every 3 texels: the cut shows the very same
    // pixels (the places keep the stretched size whole once the edges go to their pixels). 1117/120 x 751/90 has no short period: the cut is close.
    const Case cases[] = {
        {"cut on the right and below", 0, 0, 28.0 / 3, 25.0 / 3, false, false, false, 0},
        {"cut on the right and below, unstretched on one axis", 0, 0, 28.0 / 3, 1, false, false, false, 0},
        {"cut on every side", -517.4, -301.7, 28.0 / 3, 25.0 / 3, false, false, false, 0},
        {"mirrored, cut on every side", -517.4, -301.7, 28.0 / 3, 25.0 / 3, true, false, false, 0},
        {"seen in a corner only", -1000.4, -500.4, 28.0 / 3, 25.0 / 3, true, false, false, 0},
        {"seen through a mask", -517.4, -301.7, 28.0 / 3, 25.0 / 3, false, false, true, 0},
        {"unsmoothed, cut on every side", -517.4, -301.7, 28.0 / 3, 25.0 / 3, true, false, false, 0, false},
        {"a stretch without a short period", -433.2, -250.6, 1117.0 / 120, 751.0 / 90, false, true, false, 2},
        // Smaller than the window, as a map's tile at 1.4 is, and across its edge.
        {"smaller than the window, across its left and top edges", -60.3, -40.6, 1.4, 1.4, false, false, false, 0},
        {"smaller than the window, mirrored, across its right edge", 250.2, 100.4, 1.4, 1.4, true, false, false, 0},
        {"smaller than the window, unsmoothed, across its bottom edge", 100.6, 180.2, 1.4, 1.4, false, false, false, 0, false},
        {"wholly beyond the window", 330.0, 10.0, 1.4, 1.4, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessStage h(kW, kH);
        h.stage().setColor(0x000000);
        const auto& px = c.gentle ? ramp : noisy;
        auto img = std::make_shared<display::Image>(textures::Texture::fromPixels(kTw, kTh, px));
        img->setBlendMode("none");
        if (!c.smooth) img->setTextureSmoothing("none");
        img->setMirrorY(c.mirror);
        img->setPosition(c.x, c.y);
        img->setScaleX(c.sx);
        img->setScaleY(c.sy);
        auto holder = std::make_shared<display::Sprite>();
        holder->addChild(img);
        const SDL_Rect window{50, 40, 100, 80};
        if (c.masked) {
            auto mask = std::make_shared<display::Quad>(window.w, window.h);
            mask->setPosition(window.x, window.y);
            holder->setMask(mask);
        }
        h.root()->addChild(holder);
        // The corners as the display layer sends them, each on its nearest pixel.
        const float x0 = std::round(float(c.x)), y0 = std::round(float(c.y));
        const float x1 = std::round(float(c.x + kTw * c.sx)), y1 = std::round(float(c.y + kTh * c.sy));
        const auto expected = wholePictureStretched(kW, kH, kTw, kTh, px, SDL_FRect{x0, y0, x1 - x0, y1 - y0},
                                                    c.mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE,
                                                    c.masked ? &window : nullptr, c.smooth);
        EXPECT_TRUE(HeadlessStage::sameImage(*h.screenshot(), *expected, c.tolerance));
    }
}

// A picture drawn frame after frame at one stretch (a creature's frame, a map's tile at the map's
// scale) is drawn from a kept copy from its second frame on, with the very pixels of the stretch
// the renderer makes each time: over a background, half transparent, mirrored, across the edge.
TEST(Render, APictureStretchedAgainShowsTheSamePixelsFromItsKeptCopy) {
    constexpr int kW = 200, kH = 150, kTw = 40, kTh = 30;
    std::vector<uint8_t> px;
    for (int y = 0; y < kTh; ++y)
        for (int x = 0; x < kTw; ++x) {
            const int i = y * kTw + x;
            px.insert(px.end(), {uint8_t(i * 37 % 251), uint8_t(i * 91 % 241), uint8_t(i * 13 % 239),
                                 uint8_t(x < 4 ? 0 : i * 53 % 256)});
        }
    const struct {
        const char* what;
        double x, y;
        bool mirror;
        const char* blend;
        uint32_t tint = 0xFFFFFF;
        double alpha = 1;
    } cases[] = {
        {"inside the window", 30.3, 20.6, false, "normal"},
        {"mirrored", 30.3, 20.6, true, "normal"},
        {"across the left and top edges", -20.4, -10.2, false, "normal"},
        {"mirrored, across the right edge", 160.7, 50.0, true, "normal"},
        {"opaque, across the bottom edge", 50.2, 120.6, false, "none"},
        {"tinted and half seen", 30.3, 20.6, false, "normal", 0xFFCC88, 0.6},
        {"tinted, half seen and mirrored", 30.3, 20.6, true, "normal", 0x88CCFF, 0.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessStage h(kW, kH);
        h.stage().setColor(0x336699);
        auto img = std::make_shared<display::Image>(textures::Texture::fromPixels(kTw, kTh, px));
        img->setBlendMode(c.blend);
        img->setMirrorY(c.mirror);
        img->setPosition(c.x, c.y);
        img->setScale(1.4);
        img->setColor(c.tint);
        img->setAlpha(c.alpha);
        h.root()->addChild(img);
        const uint64_t keptBefore = rendering::ScaledCopies::keptPixels();
        h.screenshot();
        h.screenshot();
        const auto shot = h.screenshot();
        EXPECT_GT(rendering::ScaledCopies::keptPixels(), keptBefore) << "no copy kept";
        // The same stretch asked of the stage's own renderer.
        const float x0 = std::round(float(c.x)), y0 = std::round(float(c.y));
        const float x1 = std::round(float(c.x + kTw * 1.4)), y1 = std::round(float(c.y + kTh * 1.4));
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_Renderer* r = h.starling().context()->renderer();
        SDL_Texture* t = img->texture()->root()->deviceTexture(r);
        ASSERT_NE(t, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0x33, 0x66, 0x99, 255);
        SDL_RenderClear(r);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(t, std::string_view(c.blend) == "none" ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, uint8_t(c.tint >> 16), uint8_t(c.tint >> 8), uint8_t(c.tint));
        SDL_SetTextureAlphaMod(t, uint8_t(std::lround(c.alpha * 255)));
        SDL_RenderCopyExF(r, t, nullptr, &dst, 0, nullptr, c.mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        std::vector<uint8_t> out(size_t(kW) * kH * 4);
        ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), kW * 4), 0);
        for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
        EXPECT_TRUE(HeadlessStage::sameImage(*shot, *native::BitmapData::fromRGBA(kW, kH, std::move(out)), 0));
    }
}

// Pictures laid edge to edge at a scale that puts their edges between pixels (a map's tiles at
// 1.4, the layer itself at a fractional place) cover every pixel: no column or row between two
// of them shows the stage's colour.
TEST(Render, PicturesThatMeetAtAFractionalEdgeLeaveNoGap) {
    constexpr int kW = 160, kH = 120, kTile = 16;
    std::vector<uint8_t> white;
    for (int i = 0; i < kTile * kTile; ++i) white.insert(white.end(), {255, 255, 255, 255});
    const auto tex = textures::Texture::fromPixels(kTile, kTile, white);
    const struct {
        double scale, x, y;
    } cases[] = {{1.4, -2.2, -3.7}, {1.4, 0.3, 0.6}, {1.3, -7.45, 1.4}, {2.1, 0.5, -0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " at " << c.x << ", " << c.y);
        HeadlessStage h(kW, kH);
        h.stage().setColor(0x000000);
        auto layer = std::make_shared<display::Sprite>();
        layer->setScale(c.scale);
        layer->setPosition(c.x, c.y);
        for (int ty = 0; ty * kTile * c.scale < kH + kTile * c.scale; ++ty)
            for (int tx = 0; tx * kTile * c.scale < kW + kTile * c.scale; ++tx) {
                auto img = std::make_shared<display::Image>(tex);
                img->setPosition(tx * kTile, ty * kTile);
                layer->addChild(img);
            }
        h.root()->addChild(layer);
        const auto shot = h.screenshot();
        int gaps = 0, firstX = -1, firstY = -1;
        // The first row and column may lie before the first picture's edge.
        for (int y = 1; y < kH; ++y)
            for (int x = 1; x < kW; ++x)
                if ((shot->getPixel32(x, y) & 0xFFFFFF) != 0xFFFFFFu && gaps++ == 0) firstX = x, firstY = y;
        EXPECT_EQ(gaps, 0) << "first at " << firstX << ", " << firstY << ": " << std::hex
                           << (gaps ? shot->getPixel32(firstX, firstY) : 0u);
    }
}
