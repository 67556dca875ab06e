// A Starling on SDL's offscreen video driver with the software renderer, for tests that run
// without any display: a frame driver on the fake clock, synthetic input at stage coordinates
// (at the touch level and at the SDL-event level), and screenshots compared with the reference
// images kept next to the tests (tests/starling/golden/<name>.png), 2/255 per channel.
//
// Set VOMIRA_UPDATE_GOLDEN=1 to write the references from the current pixels instead. Set
// VOMIRA_TEST_WINDOW=x11 to draw into a real X11 window (SDL's x11 driver, still the software
// renderer) instead: the screenshot tests run that way under xvfb-run as well.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rt/FrameDriver.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/native/BitmapData.h"
#include "starling/native/Stage.h"

namespace testsupport {

class HeadlessStage {
public:
    // A window and stage of the given size (the stage is the design size; the viewport fits it
    // into the window with "showAll"). The root is a plain Sprite unless a factory is given.
    // The Starling object is started, and one frame has run, so root() is set.
    explicit HeadlessStage(int stageWidth = 320, int stageHeight = 240, int windowWidth = 0,
                           int windowHeight = 0,
                           starling::core::Starling::RootFactory rootClass = nullptr,
                           bool start = true);
    ~HeadlessStage();
    HeadlessStage(const HeadlessStage&) = delete;
    HeadlessStage& operator=(const HeadlessStage&) = delete;

    // Whether this run draws into a real X11 window.
    static bool realWindow();

    rt::FrameDriver& driver() { return *driver_; }
    starling::core::Starling& starling() { return *starling_; }
    starling::display::Stage& stage() { return *starling_->stage(); }
    std::shared_ptr<starling::display::Sprite> root() const;
    starling::native::Stage& nativeStage() { return *native_; }

    // One turn of the main loop after the clock moved by ms.
    void frame(int64_t ms = 16) { driver_->turn(ms); }
    void frames(int count, int64_t ms = 16) { driver_->turns(count, ms); }

    // Touch level: queued straight into the touch processing, processed by the next frame.
    void touch(int id, std::string_view phase, double stageX, double stageY);
    // SDL level: mouse events at a stage point, mapped through the viewport into the window.
    void mouseMove(double stageX, double stageY);
    void mouseDown(double stageX, double stageY);
    void mouseUp(double stageX, double stageY);
    // Down and up at a point, with a frame after each.
    void tap(double stageX, double stageY);

    // Renders a fresh frame with the overlay and reads the window's pixels.
    std::shared_ptr<starling::native::BitmapData> screenshot();
    static bool savePng(const starling::native::BitmapData& image, const std::string& path);
    static std::shared_ptr<starling::native::BitmapData> loadPng(const std::string& path);
    // Whether two images have the same size and every channel within tolerance.
    static ::testing::AssertionResult sameImage(const starling::native::BitmapData& a,
                                                const starling::native::BitmapData& b,
                                                int tolerance = 2);
    // The screenshot against tests/starling/golden/<name>.png.
    ::testing::AssertionResult matchesReference(const std::string& name, int tolerance = 2);

private:
    std::unique_ptr<rt::FrameDriver> driver_;
    std::shared_ptr<starling::native::Stage> native_;
    std::shared_ptr<starling::core::Starling> starling_;
};

}  // namespace testsupport
