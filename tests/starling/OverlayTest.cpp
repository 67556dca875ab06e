/*
 * Checks the native overlay, the display objects that lie above the Starling content, by reading
 * pixels back and by recording which side receives the mouse. Most tests use a HeadlessStage and
 * its screenshots; the one on handing over the renderer drives a native stage itself under SDL's
 * offscreen driver. Expected colours are 0xRRGGBB, with alpha masked off or left out. A pixel
 * shows whether the overlay, the Starling content or the bare background is on top at that point.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/FrameDriver.h"
#include "rt/Function.h"
#include "rt/MouseEvent.h"
#include "starling/core/Starling.h"
#include "starling/display/Quad.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "starling/native/Bitmap.h"
#include "starling/native/Sprite.h"
#include "starling/native/Stage.h"
#include "starling/textures/Texture.h"
#include "support/starling/HeadlessStage.h"

using namespace starling;
using testsupport::HeadlessStage;

namespace {

// Records tag:type@name for native display objects, where name is that of the current target. An
// object that was never named gives an empty string, as in "s:click@" for the stage.
struct Log : rt::Object {
    std::vector<std::string> lines;
    rt::Function on(const std::string& tag) {
        return rt::fn(this, [this, tag](rt::Event& e) {
            auto* cur = dynamic_cast<native::DisplayObject*>(e.currentTargetPtr());
            lines.push_back(tag + ":" + e.type() + "@" + (cur ? cur->name : "?"));
        });
    }
};

}  // namespace

TEST(Overlay, DrawsAboveTheStageAndTakesTheMouseFirst) {
    HeadlessStage h(40, 40);
    auto under = std::make_shared<display::Quad>(40, 40, 0x0000FF);
    h.root()->addChild(under);

    auto notice = std::make_shared<native::Sprite>();
    notice->name = "notice";
    notice->graphics.beginFill(0xFF0000);
    notice->graphics.drawRoundRect(0, 0, 20, 20, 4);
    notice->x = 10;
    notice->y = 10;
    auto picture = std::make_shared<native::Bitmap>(native::BitmapData::fromRGBA(
        2, 2, std::vector<uint8_t>(16, 255)));
    picture->name = "picture";
    // Two by two white pixels scaled by 5 cover (0, 0) to (10, 10). The notice covers (10, 10) to
    // (30, 30), so the three points read below each lie in a different layer.
    picture->scaleX = picture->scaleY = 5;
    h.nativeStage().addChild(notice);
    h.nativeStage().addChildAt(picture, 0);  // pictures go to the bottom
    auto shot = h.screenshot();
    EXPECT_EQ(shot->getPixel32(15, 15) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shot->getPixel32(2, 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shot->getPixel32(35, 35) & 0xFFFFFF, 0x0000FFu);

    auto log = std::make_shared<Log>();
    for (auto type : {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::CLICK, rt::MouseEvent::MOUSE_OVER})
        notice->addEventListener(type, log->on("n"));
    h.nativeStage().addEventListener(rt::MouseEvent::CLICK, log->on("s"));
    int touches = 0;
    under->addEventListener(events::Event::TOUCH, rt::fn(log.get(), [&] { ++touches; }));
    // The click bubbles from the notice to the native stage. The Starling quad also lies under
    // this point but gets no touch, because the overlay took the input.
    h.tap(15, 15);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"n:mouseOver@notice", "n:mouseDown@notice",
                                                    "n:click@notice", "s:click@"}));
    EXPECT_EQ(touches, 0);
    h.tap(35, 35);  // outside the overlay: the stage gets it
    EXPECT_GT(touches, 0);
}

namespace {

// The window's pixel at (x, y) as 0xRRGGBB, read from the given renderer.
uint32_t windowPixel(SDL_Renderer* r, int x, int y) {
    uint8_t px[4] = {};
    SDL_Rect one{x, y, 1, 1};
    // A failed read gives 0xDEAD, which is none of the expected colours, so it shows up as a
    // mismatch. RGBA32 means the bytes R, G, B, A in memory on any byte order.
    if (SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return 0xDEAD;
    return uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | px[2];
}

}  // namespace

TEST(Overlay, NativeStageDrawsBeforeStarlingAndHandsItsRendererOver) {
    // Has to be set before SDL opens its video driver; otherwise the test would need a real
    // display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    rt::FrameDriver driver;
    auto stage = std::make_shared<native::Stage>(40, 40, "test");
    // Set before the first turn, ahead of the point where a renderer could be made.
    stage->softwareRenderer = true;
    driver.turn();
    EXPECT_EQ(stage->renderer(), nullptr) << "nothing to draw: no renderer is made";

    auto picture = std::make_shared<native::Bitmap>(
        native::BitmapData::fromRGBA(2, 2, std::vector<uint8_t>(16, 255)));
    picture->scaleX = picture->scaleY = 5;
    auto notice = std::make_shared<native::Sprite>();
    notice->graphics.beginFill(0xFF0000);
    notice->graphics.drawRect(20, 20, 10, 10);
    stage->addChild(notice);
    stage->addChildAt(picture, 0);
    driver.turn();  // the main loop's present hook draws the overlay on its own
    // Kept so that Starling's context can be compared with it later: the handover passes on this
    // very renderer and makes no second one.
    SDL_Renderer* own = stage->renderer();
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(stage->drawOverlay());
    EXPECT_EQ(windowPixel(own, 5, 5), 0xFFFFFFu);
    EXPECT_EQ(windowPixel(own, 25, 25), 0xFF0000u);
    // Neither object covers this point, and there is no Starling content yet, so the background is
    // black. It turns blue once Starling draws its quad.
    EXPECT_EQ(windowPixel(own, 35, 5), 0x000000u);

    auto starling = std::make_shared<core::Starling>(
        [] {
            auto root = std::make_shared<display::Sprite>();
            root->addChild(std::make_shared<display::Quad>(40, 40, 0x0000FF));
            return root;
        },
        stage, std::nullopt, "software");
    starling->start();
    // The context is looked at only after start and one turn of the driver.
    driver.turn();
    ASSERT_TRUE(starling->contextValid());
    EXPECT_EQ(starling->context()->renderer(), own) << "the window's renderer is taken over";
    EXPECT_EQ(stage->renderer(), nullptr);
    EXPECT_FALSE(stage->drawOverlay()) << "the stage no longer draws on its own";
    starling->render();
    // Must follow render: the blue quad fills the whole window and would paint over an overlay
    // drawn before it.
    starling->drawOverlay();
    EXPECT_EQ(windowPixel(own, 5, 5), 0xFFFFFFu);
    EXPECT_EQ(windowPixel(own, 25, 25), 0xFF0000u);
    EXPECT_EQ(windowPixel(own, 35, 5), 0x0000FFu);

    // After a lost context the picture is filled again from its bitmap.
    starling->simulateContextLoss();
    driver.turn();
    ASSERT_TRUE(starling->contextValid());
    starling->render();
    starling->drawOverlay();
    // The renderer is asked for again, since the one from before the loss need not be the one in
    // use now.
    EXPECT_EQ(windowPixel(starling->context()->renderer(), 5, 5), 0xFFFFFFu);

    // Once the Starling object is gone the stage draws its overlay alone again.
    starling.reset();
    // With the Starling object gone, this turn lets the stage get a renderer of its own again. The
    // blue quad went with Starling, so the third point is black once more.
    driver.turn();
    ASSERT_NE(stage->renderer(), nullptr);
    ASSERT_TRUE(stage->drawOverlay());
    EXPECT_EQ(windowPixel(stage->renderer(), 25, 25), 0xFF0000u);
    EXPECT_EQ(windowPixel(stage->renderer(), 35, 5), 0x000000u);
}

TEST(Overlay, MouseWheelGoesToTheOverlayObjectUnderThePointerElseTheStage) {
    HeadlessStage h(40, 40);
    auto notice = std::make_shared<native::Sprite>();
    notice->name = "notice";
    notice->graphics.beginFill(0xFF0000);
    notice->graphics.drawRect(0, 0, 20, 20);
    h.nativeStage().addChild(notice);
    h.nativeStage().name = "stage";
    std::vector<std::string> got;
    auto log = std::make_shared<Log>();
    auto on = [&](const std::string& tag) {
        return rt::fn(log.get(), [&got, tag](rt::Event& e) {
            auto& m = static_cast<rt::MouseEvent&>(e);
            auto* cur = dynamic_cast<native::DisplayObject*>(e.currentTargetPtr());
            // An entry holds the delta, the current target and the pointer position, for example
            // "n:2@notice 10,10".
            got.push_back(tag + ":" + std::to_string(m.delta) + "@" + (cur ? cur->name : "?") +
                          " " + std::to_string(int(m.stageX)) + "," + std::to_string(int(m.stageY)));
        });
    };
    notice->addEventListener(rt::MouseEvent::MOUSE_WHEEL, on("n"));
    h.nativeStage().addEventListener(rt::MouseEvent::MOUSE_WHEEL, on("s"));
    // The injected event carries no pointer position. The coordinates in the log come from the
    // mouseMove before it.
    auto wheel = [&](int y, bool flipped) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        h.nativeStage().injectEvent(e);
    };
    h.mouseMove(10, 10);
    wheel(2, false);
    EXPECT_TRUE(h.nativeStage().inputTaken());
    // A flipped wheel reports the opposite sign, so 1 arrives as -1.
    wheel(1, true);
    h.mouseMove(30, 30);
    wheel(-1, false);
    // The stage's listener does hear this wheel, but no overlay object is under the pointer at
    // (30, 30), so the input does not count as taken.
    EXPECT_FALSE(h.nativeStage().inputTaken());
    EXPECT_EQ(got, (std::vector<std::string>{"n:2@notice 10,10", "s:2@stage 10,10",
                                             "n:-1@notice 10,10", "s:-1@stage 10,10",
                                             "s:-1@stage 30,30"}));
}

namespace {

std::shared_ptr<native::BitmapData> filled(int w, int h, uint32_t rgb, uint8_t alpha = 255) {
    // Four bytes for each pixel, in the order R, G, B, A. The sizes are widened before multiplying
    // so that the product is not computed in int.
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4)
        px[i] = uint8_t(rgb >> 16), px[i + 1] = uint8_t(rgb >> 8), px[i + 2] = uint8_t(rgb), px[i + 3] = alpha;
    return native::BitmapData::fromRGBA(w, h, std::move(px));
}

}  // namespace

// A picture keeps its texture while its bitmaps keep their size: each new bitmap, and a change
// made in place and announced by invalidate, is what shows. Opaque pictures drawn whole replace
// what is below; see-through ones and a picture at half alpha still blend.
TEST(Overlay, APictureShowsEachBitmapItIsGiven) {
    HeadlessStage h(20, 20);
    h.root()->addChild(std::make_shared<display::Quad>(20, 20, 0x0000FF));
    auto picture = std::make_shared<native::Bitmap>(filled(10, 10, 0xFF0000));
    h.nativeStage().addChild(picture);
    // Takes a new screenshot on each call, so every check sees the state after the latest change.
    auto rgbAt = [&](int x, int y) { return h.screenshot()->getPixel32(x, y) & 0xFFFFFF; };
    // Allows each channel to differ by 2, because blending may round either way. Checks without
    // blending compare exactly.
    auto near = [](uint32_t got, uint32_t want) {
        for (int s = 0; s < 24; s += 8)
            if (std::abs(int((got >> s) & 0xFF) - int((want >> s) & 0xFF)) > 2) return false;
        return true;
    };
    EXPECT_EQ(rgbAt(5, 5), 0xFF0000u);
    EXPECT_EQ(rgbAt(15, 15), 0x0000FFu);

    picture->setBitmapData(filled(10, 10, 0x00FF00));
    EXPECT_EQ(rgbAt(5, 5), 0x00FF00u);
    // The value is ARGB: the top byte FF is the alpha and the rest is yellow. The pixel is changed
    // inside the bitmap, where the picture does not notice it, so invalidate has to follow.
    picture->bitmapData()->setPixel32(1, 1, 0xFFFFFF00);
    picture->invalidate();
    EXPECT_EQ(rgbAt(1, 1), 0xFFFF00u);
    EXPECT_EQ(rgbAt(5, 5), 0x00FF00u);

    picture->setBitmapData(filled(10, 10, 0xFFFFFF, 128));
    // White at alpha 128 over blue: red and green become 255 * 128 / 255 = 128, or 0x80, and blue
    // stays at 0xFF.
    EXPECT_TRUE(near(rgbAt(5, 5), 0x8080FF)) << std::hex << rgbAt(5, 5);
    picture->setBitmapData(filled(10, 10, 0xFF0000));
    picture->setAlpha(0.5);
    // Here the bitmap is opaque and the picture's own alpha does the mixing: half red over half
    // blue gives 0x800080.
    EXPECT_TRUE(near(rgbAt(5, 5), 0x800080)) << std::hex << rgbAt(5, 5);
    picture->setAlpha(1);

    // A smaller bitmap also shrinks the picture. (7, 7) was inside the 10 by 10 one and now shows
    // the quad below.
    picture->setBitmapData(filled(4, 4, 0x00FF00));
    EXPECT_EQ(rgbAt(2, 2), 0x00FF00u);
    EXPECT_EQ(rgbAt(7, 7), 0x0000FFu);
    picture->setBitmapData(nullptr);
    EXPECT_EQ(rgbAt(2, 2), 0x0000FFu);
}

// What lies under an opaque picture that covers the whole window is not drawn; a picture that
// leaves any pixel of the window to what is below does not hide it.
TEST(Overlay, OnlyAPictureCoveringTheWholeWindowOpaquelyHidesWhatIsBelow) {
    // change is applied to the upper picture, (x, y) is the pixel to read afterwards, and
    // belowShows tells whether the red picture underneath must be seen there.
    struct Case {
        const char* name;
        std::function<void(native::Bitmap&)> change;
        int x, y;
        bool belowShows;
    };
    const Case cases[] = {
        {"covering", [](native::Bitmap&) {}, 0, 0, false},
        {"moved by a pixel", [](native::Bitmap& b) { b.x = 1; }, 0, 0, true},
        {"smaller", [](native::Bitmap& b) { b.setBitmapData(filled(19, 20, 0x00FF00)); }, 19, 5, true},
        {"half alpha", [](native::Bitmap& b) { b.setAlpha(0.5); }, 5, 5, true},
        {"one see-through pixel",
         [](native::Bitmap& b) {
             // Alpha 0 in one pixel out of 400 is enough to stop the picture from counting as
             // opaque.
             b.bitmapData()->setPixel32(3, 4, 0x0000FF00);
             b.invalidate();
         },
         3, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A stage of its own for each case, of exactly the size of the pictures, so that an
        // unchanged one covers the window to the last pixel.
        HeadlessStage h(20, 20);
        auto below = std::make_shared<native::Bitmap>(filled(20, 20, 0xFF0000));
        auto top = std::make_shared<native::Bitmap>(filled(20, 20, 0x00FF00));
        h.nativeStage().addChild(below);
        h.nativeStage().addChild(top);
        c.change(*top);
        // The count is global, so only its growth during the screenshot matters: one texture if
        // the lower picture is skipped, two if it is drawn.
        const int textures = textures::Texture::nTextureCount();
        const uint32_t rgb = h.screenshot()->getPixel32(c.x, c.y) & 0xFFFFFF;
        // Red comes only from the picture below. At half alpha it is still about 0x80, well over
        // the limit, while the green on its own has none.
        EXPECT_EQ((rgb >> 16) > 0x40, c.belowShows) << std::hex << rgb;
        // Hidden, the picture below makes no texture of its own.
        EXPECT_EQ(textures::Texture::nTextureCount() - textures, c.belowShows ? 2 : 1);
    }
}
