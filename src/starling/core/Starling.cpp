/*
 * Runs the game's frames and input from the native stage. Each native ENTER_FRAME makes the render
 * context or restores a lost one, advances touches, stage and juggler, and draws the stage; the
 * main loop's present hook later adds the overlay and shows the picture. SDL input is turned from
 * window pixels into stage coordinates and queued in the touch processor, which works it off on
 * the next advance. The drawing half tells the presenting half through skipPresent_ when there is
 * no new picture, and both do nothing useful without a valid context.
 */
#include "starling/core/Starling.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Event.h"
#include "rt/Guard.h"
#include "rt/MainLoop.h"
#include "rt/TimerQueue.h"
#include "starling/display/DisplayObjectContainer.h"
#include "starling/events/Event.h"
#include "starling/events/Touch.h"
#include "starling/native/BitmapData.h"
#include "starling/native/Mouse.h"

namespace starling::core {

namespace {

// A plain pointer that owns nothing: the constructor overwrites it, and the destructor clears it
// only if it still points to the object being destroyed.
Starling* gCurrent = nullptr;

// SDL finger ids mapped to touch ids from 1.
std::map<SDL_FingerID, int>& fingerIds() {
    // Shared by all instances. An entry is made when a finger goes down and erased when it is
    // lifted, so an id can be used again.
    static std::map<SDL_FingerID, int> m;
    return m;
}

}  // namespace

bool Starling::multitouchEnabled = false;

Starling::Starling(RootFactory rootClass, std::shared_ptr<native::Stage> nativeStage,
                   std::optional<geom::Rectangle> viewPort, std::string_view renderMode)
    : rootClass_(std::move(rootClass)), nativeStage_(std::move(nativeStage)),
      software_(renderMode == "software") {
    // Checked first, because everything below, and the destructor, uses the native stage without
    // testing it.
    if (!nativeStage_) rt::throwNullReference();
    viewPort_ = viewPort ? *viewPort
                         : geom::Rectangle(0, 0, nativeStage_->stageWidth(), nativeStage_->stageHeight());
    // The stage takes whole units, so a viewport 800.5 wide gives a stage of 800 and a scale
    // slightly above 1.
    stage_ = std::make_shared<display::Stage>(static_cast<int>(viewPort_.width),
                                              static_cast<int>(viewPort_.height));
    juggler_ = std::make_shared<animation::Juggler>();
    touch_ = std::make_unique<events::TouchProcessor>(stage_);
    touch_->multitouchEnabled = multitouchEnabled;
    // Stops SDL from also reporting each finger as a mouse, which would feed the same press in
    // twice.
    if (multitouchEnabled) SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    lastFrameMs_ = rt::nowMs64();
    gCurrent = this;
    nativeStage_->addEventListener(rt::Event::ENTER_FRAME, rt::fn(this, &Starling::onEnterFrame));
    inputHandle_ = nativeStage_->addInputHandler([this](const SDL_Event& e) { onInput(e); });
    // The hook captures nothing and looks up gCurrent when it runs, so it follows whichever
    // instance is newest.
    rt::MainLoop::instance().setPresentHook([] {
        if (gCurrent) gCurrent->present();
    });
}

Starling::~Starling() {
    // Both callbacks hold this object, so they are taken off before any member is torn down.
    nativeStage_->removeEventListener(rt::Event::ENTER_FRAME, rt::fn(this, &Starling::onEnterFrame));
    nativeStage_->removeInputHandler(inputHandle_);
    if (gCurrent == this) {
        gCurrent = nullptr;
        // The native stage presents its overlay on its own again.
        if (native::Stage::current()) native::Stage::installPresentHook();
        else rt::MainLoop::instance().setPresentHook(nullptr);
    }
    // Children first, while the context still exists.
    stage_->dispose();
    root_.reset();
    bool hadContext = initialized_;
    // The context goes before the native stage is told that the renderer is back, so the two never
    // hold it together.
    context_.reset();
    if (hadContext) nativeStage_->rendererReturned();
}

Starling* Starling::current() { return gCurrent; }

Starling& Starling::currentOrThrow() {
    if (!gCurrent) throw rt::Error("no Starling object");
    return *gCurrent;
}

void Starling::start() {
    started_ = true;
    rendering_ = true;
    // Restarts the clock, so the time spent stopped does not count as passed in the next frame.
    lastFrameMs_ = rt::nowMs64();
}

void Starling::stop(bool suspendRendering) {
    started_ = false;
    // By default a stopped object keeps drawing without advancing; with suspendRendering the frame
    // listener does neither.
    rendering_ = !suspendRendering;
}

double Starling::contentScaleFactor() const {
    // A viewport 1600 wide over a stage 800 wide gives 2. A stage without width gives 1 rather
    // than a division by zero.
    return stage_->stageWidth() > 0 ? viewPort_.width / stage_->stageWidth() : 1;
}

// The inverse of the matrix that render() builds. With the viewport at x 100, 1600 wide, and a
// stage 800 wide, window pixel 900 becomes (900 - 100) * 0.5 = 400.
geom::Point Starling::windowToStage(double px, double py) const {
    double sx = viewPort_.width > 0 ? stage_->stageWidth() / viewPort_.width : 1;
    double sy = viewPort_.height > 0 ? stage_->stageHeight() / viewPort_.height : 1;
    return {(px - viewPort_.x) * sx, (py - viewPort_.y) * sy};
}

int Starling::averageFrameTime() const {
    double fps = rt::MainLoop::instance().frameRate();
    // Written as a negated test so that NaN falls back to 60 as well as zero and negative rates.
    if (!(fps > 0)) fps = 60;
    return static_cast<int>(std::ceil(1000.0 / fps) + 3);
}

void Starling::initialize() {
    // Set before anything that can throw, so a failed start is not tried again on the next frame.
    initialized_ = true;
    // The native stage may have drawn the overlay with its own renderer: it is taken over.
    SDL_Renderer* own = nativeStage_->takeRenderer();
    try {
        context_ = std::make_unique<rendering::Context>(nativeStage_->window(), software_, own);
    } catch (...) {
        // The renderer was already taken over, so the native stage is told before the error goes
        // on to the caller.
        nativeStage_->rendererReturned();
        throw;
    }
    painter_.setRenderer(context_->renderer());
    // Sent before the root factory runs: its listeners find a working context but root() is still
    // null.
    dispatchGuardedWith(events::Event::CONTEXT3D_CREATE);
    if (rootClass_) {
        rt::guard("root creation", [&] {
            root_ = rootClass_();
            if (root_) {
                // Index 0 puts the root beneath whatever was added to the stage earlier, such as
                // the statistics display.
                stage_->addChildAt(root_, 0);
                dispatchGuardedWith(events::Event::ROOT_CREATED, false, rt::Value(root_));
            }
        });
    }
}

// The order matters: the time stamp and onFrameBegin come before any work, and the context is made
// or restored before the frame that needs it, so that same turn can already draw.
void Starling::onEnterFrame() {
    nThisFrameTimeBeginAt = rt::getTimer();
    if (onFrameBegin) rt::guard("frame begin", onFrameBegin);
    if (!initialized_) {
        initialize();
    } else if (restorePending_) {
        restoreContext();
    }
    if (started_) nextFrame();
    else if (rendering_) render();
    boFreeDraw = !boFreeDraw;
    if (onFrameEnd) rt::guard("frame end", onFrameEnd);
}

void Starling::nextFrame() {
    int64_t now = rt::nowMs64();
    // Limits one step to between 0 and 1 second: after a hang of 5 seconds the game advances by 1,
    // and a clock that went backwards gives 0.
    double passed = std::min(1.0, std::max(0.0, (now - lastFrameMs_) / 1000.0));
    // Moved on even when the context is invalid, so the time without one is not added to the first
    // frame after it returns.
    lastFrameMs_ = now;
    if (!contextValid()) return;  // queued touches wait for the context
    advanceTime(passed);
    render();
}

void Starling::advanceTime(double passedTime) {
    if (!contextValid()) return;
    // Touches go first, so their handlers have run before the stage's listeners and the juggler
    // move things. The cursor is chosen from the touches just updated.
    touch_->advanceTime(passedTime);
    updateCursor();
    stage_->advanceTime(passedTime);
    juggler_->advanceTime(passedTime);
}

void Starling::render() {
    // isNoOp alternates between calls. It starts false, so the first call with the gate on is
    // skipped and sets it to true, the second draws and sets it back.
    if (noOperationMode) {
        bool draw = isNoOp;
        isNoOp = !isNoOp;
        if (!draw) {
            // Nothing is presented either, so the last picture stays on the screen.
            skipPresent_ = true;
            drawcount_ = painter_.drawCount();
            if (stats_) {
                stats_->drawCount = drawcount_;
                stats_->markFrameAsSkipped();
            }
            return;
        }
    } else {
        // Reset while the gate is off, so switching it on begins with a skipped call again.
        isNoOp = false;
    }
    skipPresent_ = false;
    if (contextValid()) {
        painter_.setRenderer(context_->renderer());
        // Maps stage units to window pixels: scale first, then the viewport's offset. With the
        // viewport at x 100, 1600 wide, and a stage 800 wide, stage x 400 lands on 400 * 2 + 100 =
        // 900.
        geom::Matrix toWindow(stage_->stageWidth() > 0 ? viewPort_.width / stage_->stageWidth() : 1,
                              0, 0,
                              stage_->stageHeight() > 0 ? viewPort_.height / stage_->stageHeight() : 1,
                              viewPort_.x, viewPort_.y);
        painter_.begin(stage_->color(), 1.0, toWindow);
        // The whole window is cleared; the stage draws inside the viewport.
        painter_.pushState();
        // Given in stage units from 0,0, since the matrix passed to begin() already carries the
        // viewport's offset.
        painter_.clipTo(geom::Rectangle(0, 0, stage_->stageWidth(), stage_->stageHeight()));
        stage_->render(painter_);
        painter_.popState();
        painter_.finish();
    } else {
        painter_.resetDrawCount();  // nothing can be drawn while the context is lost
    }
    drawcount_ = painter_.drawCount();
    if (stats_) stats_->drawCount = drawcount_;
}

void Starling::drawOverlay() {
    // With no native children and no stage texts there is nothing to lay on top, so the painter is
    // left untouched.
    if (!contextValid() || (nativeStage_->numChildren() == 0 && !nativeStage_->hasStageTexts()))
        return;
    painter_.setRenderer(context_->renderer());
    // The stage's own pixels stay: the overlay is drawn on top, in window pixels.
    painter_.pushState();
    painter_.state().matrix = geom::Matrix();
    painter_.state().alpha = 1;
    painter_.state().clip.reset();
    painter_.state().blendMode = std::string(rendering::BlendMode::NORMAL);
    int before = painter_.drawCount();
    nativeStage_->draw(painter_);
    nativeStage_->drawStageTexts(painter_);
    painter_.finish();
    painter_.popState();
    (void)before;
}

// Draws into the window's renderer without presenting, then reads the pixels back before they are
// shown.
std::shared_ptr<native::BitmapData> Starling::screenshot() {
    render();
    drawOverlay();
    if (!context_ || !context_->renderer()) return nullptr;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(context_->renderer(), &w, &h);
    if (w <= 0 || h <= 0) return nullptr;
    // Four bytes a pixel, widened to size_t before multiplying so a large window cannot overflow
    // int. The row length passed below matches: 800 pixels take 3200 bytes.
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    if (SDL_RenderReadPixels(context_->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0)
        return nullptr;
    // The window has no alpha of its own.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return native::BitmapData::fromRGBA(w, h, std::move(px));
}

void Starling::present() {
    if (!contextValid()) return;
    if (skipPresent_) {
        // The flag holds for one present only; render() decides anew each time it runs.
        skipPresent_ = false;
        return;
    }
    drawOverlay();
    SDL_RenderPresent(context_->renderer());
}

void Starling::updateCursor() {
    // The hand while the mouse hovers over an object that asks for it, else the arrow.
    bool hand = false;
    for (const auto& t : touch_->currentTouches()) {
        // Id 0 is the mouse, as onInput queues it; fingers start at 1 and never change the cursor.
        if (t->id() != 0) continue;
        // One object in the chain asking for the hand is enough, so a button shows it when the
        // mouse is over one of its children.
        for (const auto& o : t->bubbleChain())
            if (o->useHandCursor()) hand = true;
    }
    // The native cursor is set only on a change, not on every frame.
    if (hand == handCursor_) return;
    handCursor_ = hand;
    native::Mouse::setCursor(hand ? native::MouseCursor::BUTTON : native::MouseCursor::AUTO);
}

void Starling::setShowStats(bool show) {
    if (show) {
        showStatsAt();
    } else if (stats_) {
        // Only taken off the stage: the object is kept, and the next showStatsAt uses it again.
        stats_->removeFromParent();
    }
}

void Starling::showStatsAt(std::string_view horizontalAlign, std::string_view verticalAlign,
                           double scale) {
    if (!stats_) {
        stats_ = std::make_shared<StatsDisplay>();
        stats_->linesProvider = statsLines_;
    }
    stats_->setScale(scale);
    // Brings the height in line with the current number of lines before it is measured. The scale
    // is set earlier still, so the size read below is the one on the stage.
    stats_->update();
    const double w = stats_->width(), h = stats_->height();
    const double sw = stage_->stageWidth(), sh = stage_->stageHeight();
    // A display 180 wide on a stage of 800 gets x 620 for "right" and 310 for "center". Unknown
    // words count as left, and below as top.
    stats_->setX(horizontalAlign == "right" ? sw - w : horizontalAlign == "center" ? (sw - w) / 2 : 0);
    stats_->setY(verticalAlign == "bottom" ? sh - h : verticalAlign == "center" ? (sh - h) / 2 : 0);
    stage_->addChild(stats_);
}

void Starling::setStatsLinesProvider(StatsDisplay::LinesProvider provider) {
    // Kept here as well, so a provider set before the display exists is handed over when
    // showStatsAt makes it.
    statsLines_ = std::move(provider);
    if (stats_) stats_->linesProvider = statsLines_;
}

void Starling::addStageEnterFrameListener(const rt::Function& func, int delay, int repeatCount) {
    if (!stageTimer_) throw rt::Error("no stage timer service is installed");
    stageTimer_->addStageEnterFrameListener(func, delay, repeatCount);
}

// Unlike adding, removing without a service does nothing, and the query below then answers false.
void Starling::removeStageEnterFrameListener(const rt::Function& func) {
    if (stageTimer_) stageTimer_->removeStageEnterFrameListener(func);
}

bool Starling::hasStageEnterFrameListener(const rt::Function& func) const {
    return stageTimer_ && stageTimer_->hasStageEnterFrameListener(func);
}

// Also serves a real device reset from onInput. The painter lets go of the renderer at once, and
// the context is restored by the next onEnterFrame.
void Starling::simulateContextLoss() {
    if (!context_) return;
    context_->lose();
    painter_.setRenderer(nullptr);
    restorePending_ = true;
}

void Starling::restoreContext() {
    // Cleared first, so a further loss during the dispatch below sets it again and is handled on
    // the next turn.
    restorePending_ = false;
    if (!context_) return;
    context_->restore();
    painter_.setRenderer(context_->renderer());
    // The same event as at the first start, so a listener must be ready to run more than once.
    dispatchGuardedWith(events::Event::CONTEXT3D_CREATE);
}

void Starling::onInput(const SDL_Event& e) {
    switch (e.type) {
    // Both renderer events are handled before the tests below, so they are not missed while
    // stopped or while the overlay takes the input.
    case SDL_RENDER_DEVICE_RESET:
        simulateContextLoss();
        return;
    case SDL_RENDER_TARGETS_RESET:
        if (context_) context_->loseRenderTargets();
        return;
    default:
        break;
    }
    // The overlay sees the mouse first.
    if (nativeStage_->inputTaken()) return;
    // Input while stopped is dropped, not queued.
    if (!started_) {
        // A release is still noted while stopped. Otherwise the first press after start() would
        // look like a repeat and be dropped.
        if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) mouseDown_ = false;
        return;
    }
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        // Mouse events that SDL makes from a finger are ignored here and for the buttons.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        geom::Point p = windowToStage(e.motion.x, e.motion.y);
        touch_->enqueue(0, mouseDown_ ? events::TouchPhase::MOVED : events::TouchPhase::HOVER, p.x, p.y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        geom::Point p = windowToStage(e.button.x, e.button.y);
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Drops a repeated press, and a release whose press was never accepted, so BEGAN and ENDED
        // alternate for the mouse.
        if (down == mouseDown_) return;
        mouseDown_ = down;
        touch_->enqueue(0, down ? events::TouchPhase::BEGAN : events::TouchPhase::ENDED, p.x, p.y);
        break;
    }
    case SDL_WINDOWEVENT:
        // With the button held the mouse keeps its touch when it leaves the window, so a drag can
        // go on.
        if (e.window.event == SDL_WINDOWEVENT_LEAVE && !mouseDown_) touch_->enqueueMouseLeftStage();
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            stage_->dispatchGuarded(std::make_shared<events::ResizeEvent>(
                events::Event::RESIZE, e.window.data1, e.window.data2));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (!touch_->multitouchEnabled) return;
        auto& ids = fingerIds();
        int id;
        if (auto it = ids.find(e.tfinger.fingerId); it != ids.end()) {
            id = it->second;
        } else {
            // Motion or release of a finger whose press was not recorded has no id and is ignored.
            if (e.type != SDL_FINGERDOWN) return;
            // Finds the smallest free id. The map is not sorted by touch id, so the search repeats
            // until a whole pass meets no match: with 2 and 1 in use, in that order, the first
            // pass ends at 2, the second at 3, and the third confirms 3.
            id = 1;
            for (bool taken = true; taken;) {
                taken = false;
                for (auto& [f, used] : ids)
                    if (used == id) {
                        taken = true;
                        ++id;
                    }
            }
            ids[e.tfinger.fingerId] = id;
        }
        // SDL gives finger positions as fractions of the window from 0 to 1, so they become window
        // pixels first: 0.5 in a window 800 wide is 400.
        geom::Point p = windowToStage(e.tfinger.x * nativeStage_->stageWidth(),
                                      e.tfinger.y * nativeStage_->stageHeight());
        std::string_view phase = e.type == SDL_FINGERDOWN   ? events::TouchPhase::BEGAN
                                 : e.type == SDL_FINGERUP   ? events::TouchPhase::ENDED
                                                            : events::TouchPhase::MOVED;
        touch_->enqueue(id, phase, p.x, p.y, e.tfinger.pressure);
        // Freed only after ENDED was queued under the id, so the next finger down may take it.
        if (e.type == SDL_FINGERUP) ids.erase(e.tfinger.fingerId);
        break;
    }
    default:
        break;
    }
}

}  // namespace starling::core
