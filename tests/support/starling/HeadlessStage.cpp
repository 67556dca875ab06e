/*
 * Runs a Starling instance on an SDL window for tests and compares what it draws with stored
 * pictures. Input takes one of two routes: touch() queues stage points straight in the touch
 * processor, while the mouse calls turn stage points into window pixels and inject SDL events into
 * the native stage. The caller runs frames between inputs; tap() runs its own. Reference checks
 * take a screenshot and compare it channel by channel with a PNG under the source tree.
 */
#include "support/starling/HeadlessStage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "starling/geom/RectangleUtil.h"

namespace testsupport {

namespace {

// With the variable unset the path is relative, so the run must then start at the top of the tree.
std::string goldenPath(const std::string& name) {
    const char* src = std::getenv("VOMIRA_SOURCE_DIR");
    std::string root = src ? src : ".";
    return root + "/tests/starling/golden/" + name + ".png";
}

SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.clicks = 1;
    return e;
}

}  // namespace

// Only the exact value "x11" asks for a window; unset or anything else stays offscreen.
bool HeadlessStage::realWindow() {
    const char* w = std::getenv("VOMIRA_TEST_WINDOW");
    return w && std::string_view(w) == "x11";
}

HeadlessStage::HeadlessStage(int stageWidth, int stageHeight, int windowWidth, int windowHeight,
                             starling::core::Starling::RootFactory rootClass, bool start) {
    // No display is needed, unless the run asks for a real window (an X server, Xvfb in CI).
    setenv("SDL_VIDEODRIVER", realWindow() ? "x11" : "offscreen", 1);
    // Both drivers are set before the native stage is made below, since SDL reads them when it
    // starts; the last argument replaces values already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (windowWidth <= 0) windowWidth = stageWidth;
    if (windowHeight <= 0) windowHeight = stageHeight;
    driver_ = std::make_unique<rt::FrameDriver>();
    native_ = std::make_shared<starling::native::Stage>(windowWidth, windowHeight, "test");
    // root() casts to Sprite, so a factory whose root is another type makes root() return null.
    if (!rootClass) rootClass = [] { return std::make_shared<starling::display::Sprite>(); };
    starling::geom::Rectangle stageRect(0, 0, stageWidth, stageHeight);
    starling::geom::Rectangle window(0, 0, windowWidth, windowHeight);
    // SHOW_ALL keeps the aspect ratio: an 800x600 stage in a 1000x600 window gets an 800x600 view
    // port at x = 100.
    auto vp = starling::geom::RectangleUtil::fit(stageRect, window, starling::geom::ScaleMode::SHOW_ALL);
    starling_ = std::make_shared<starling::core::Starling>(rootClass, native_, vp, "software");
    // The stage keeps its design size whatever the window's, so tests use the same coordinates at
    // each window size.
    starling_->stage()->setStageWidth(stageWidth);
    starling_->stage()->setStageHeight(stageHeight);
    if (start) starling_->start();
    frame(0);
}

// Released in the reverse order of making: Starling uses the native stage, and the frame driver
// goes last.
HeadlessStage::~HeadlessStage() {
    starling_.reset();
    native_.reset();
    driver_.reset();
}

std::shared_ptr<starling::display::Sprite> HeadlessStage::root() const {
    return std::dynamic_pointer_cast<starling::display::Sprite>(starling_->root());
}

void HeadlessStage::touch(int id, std::string_view phase, double x, double y) {
    starling_->touchProcessor().enqueue(id, phase, x, y);
}

// Scales by view port over stage size, then adds the view port's offset: with a view port 800 wide
// at x = 100 and a stage 800 wide, x = 400 becomes 500. An empty stage size uses factor 1 instead
// of dividing by zero.
static starling::geom::Point toWindow(starling::core::Starling& s, double x, double y) {
    const auto& vp = s.viewPort();
    double kx = s.stage()->stageWidth() > 0 ? vp.width / s.stage()->stageWidth() : 1;
    double ky = s.stage()->stageHeight() > 0 ? vp.height / s.stage()->stageHeight() : 1;
    return {vp.x + x * kx, vp.y + y * ky};
}

void HeadlessStage::mouseMove(double x, double y) {
    auto p = toWindow(*starling_, x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // The cast drops the fraction, so 10.9 lands on pixel 10.
    e.motion.x = static_cast<int>(p.x);
    e.motion.y = static_cast<int>(p.y);
    native_->injectEvent(e);
}

void HeadlessStage::mouseDown(double x, double y) {
    auto p = toWindow(*starling_, x, y);
    native_->injectEvent(mouseButton(SDL_MOUSEBUTTONDOWN, int(p.x), int(p.y)));
}

void HeadlessStage::mouseUp(double x, double y) {
    auto p = toWindow(*starling_, x, y);
    native_->injectEvent(mouseButton(SDL_MOUSEBUTTONUP, int(p.x), int(p.y)));
}

void HeadlessStage::tap(double x, double y) {
    mouseDown(x, y);
    // A frame between the two events lets the press be handled before the release arrives.
    frame();
    mouseUp(x, y);
    frame();
}

std::shared_ptr<starling::native::BitmapData> HeadlessStage::screenshot() { return starling_->screenshot(); }

bool HeadlessStage::savePng(const starling::native::BitmapData& image, const std::string& path) {
    return image.savePng(path);
}

std::shared_ptr<starling::native::BitmapData> HeadlessStage::loadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An undecodable file gives null just like a missing one, so matchesReference reports both as
    // no reference image.
    try {
        return starling::native::BitmapData::decode(bytes);
    } catch (...) {
        return nullptr;
    }
}

::testing::AssertionResult HeadlessStage::sameImage(const starling::native::BitmapData& a,
                                                    const starling::native::BitmapData& b,
                                                    int tolerance) {
    // Equal sizes must be settled first, as the loop indexes both buffers by the length of the
    // first.
    if (a.width() != b.width() || a.height() != b.height())
        return ::testing::AssertionFailure() << "sizes differ: " << a.width() << "x" << a.height()
                                             << " and " << b.width() << "x" << b.height();
    const auto& pa = a.rgba();
    const auto& pb = b.rgba();
    for (size_t i = 0; i < pa.size(); ++i) {
        int d = int(pa[i]) - int(pb[i]);
        // The tolerance is inclusive and per channel: with 2, values 100 and 102 match but 100 and
        // 103 do not.
        if (d > tolerance || d < -tolerance) {
            // Four bytes make a pixel: at width 10, index 57 is pixel 14, reported as 4,1 channel
            // 1.
            size_t px = i / 4;
            return ::testing::AssertionFailure()
                   << "pixel " << px % size_t(a.width()) << "," << px / size_t(a.width())
                   << " channel " << i % 4 << ": " << int(pa[i]) << " vs " << int(pb[i]);
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult HeadlessStage::matchesReference(const std::string& name, int tolerance) {
    auto shot = screenshot();
    if (!shot) return ::testing::AssertionFailure() << "no screenshot";
    std::string path = goldenPath(name);
    const char* update = std::getenv("VOMIRA_UPDATE_GOLDEN");
    // Update mode overwrites the reference and passes without comparing anything.
    if (update && std::string(update) == "1") {
        if (!savePng(*shot, path)) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess();
    }
    auto ref = loadPng(path);
    if (!ref) {
        savePng(*shot, name + ".actual.png");
        return ::testing::AssertionFailure() << "no reference image " << path
                                             << " (the current pixels are in " << name
                                             << ".actual.png; VOMIRA_UPDATE_GOLDEN=1 writes it)";
    }
    auto r = sameImage(*shot, *ref, tolerance);
    // A mismatch leaves the current picture in the working directory, not beside the reference.
    if (!r) savePng(*shot, name + ".actual.png");
    return r;
}

}  // namespace testsupport
