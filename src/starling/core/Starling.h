// The Starling object: it owns the stage, the render context, the juggler and the touch
// processing, and drives them from its listener of the native "enterFrame", which it registers
// first, so it runs first in every turn:
//
//   1. nThisFrameTimeBeginAt = getTimer()
//   2. when started, nextFrame(); when stopped without suspension, render() only
//   3. boFreeDraw flips (also when nothing ran)
//
// nextFrame() advances touch processing, the stage's "enterFrame" and the juggler, in that
// order, then renders. The frame is presented once, after every native listener and the
// overlay (the main loop's present hook).
//
// The render context and the root are made on a later turn: "context3DCreate", then the root
// is added to the stage and "rootCreated" (data: the root) follows.
//
// The game installs its stage timer service in a slot here (setStageTimerService), so every
// caller registers with addStageEnterFrameListener; the statistics display (setShowStats) takes
// the game's extra lines from a provider. A frame whose drawing the idle render gate skips
// presents nothing, so the last picture stays on the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rt/Function.h"
#include "starling/Forward.h"
#include "starling/animation/Juggler.h"
#include "starling/core/StageTimerService.h"
#include "starling/core/StatsDisplay.h"
#include "starling/display/DisplayObject.h"
#include "starling/display/Stage.h"
#include "starling/events/EventDispatcher.h"
#include "starling/events/TouchProcessor.h"
#include "starling/geom/Rectangle.h"
#include "starling/native/Stage.h"
#include "starling/rendering/Context.h"
#include "starling/rendering/Painter.h"

namespace starling::core {

class Starling : public events::EventDispatcher {
public:
    using RootFactory = std::function<std::shared_ptr<display::DisplayObject>()>;

    // viewPort in window pixels (default: the whole window); the stage size starts as the
    // viewport's. renderMode "software" picks the software renderer (also the fallback).
    Starling(RootFactory rootClass, std::shared_ptr<native::Stage> nativeStage,
             std::optional<geom::Rectangle> viewPort = {}, std::string_view renderMode = "auto");
    ~Starling() override;

    // The instance made last, or null.
    static Starling* current();
    // The instance made last; rt::Error when there is none.
    static Starling& currentOrThrow();
    // Read at construction.
    static bool multitouchEnabled;

    void start();
    void stop(bool suspendRendering = false);
    bool isStarted() const { return started_; }

    // Advances (unless the context is invalid) and renders one frame.
    void nextFrame();
    void advanceTime(double passedTime);
    // Clears, draws the stage and records the draw count.
    void render();
    // Draws the native overlay above the stage, then presents (the main loop calls it once per
    // turn, after every native listener).
    void present();
    // Draws the native overlay above what the stage drew.
    void drawOverlay();
    // Renders a fresh frame with the overlay and reads the window's pixels (opaque); null
    // without a render context.
    std::shared_ptr<native::BitmapData> screenshot();

    const std::shared_ptr<display::Stage>& stage() const { return stage_; }
    const std::shared_ptr<display::DisplayObject>& root() const { return root_; }
    const std::shared_ptr<native::Stage>& nativeStage() const { return nativeStage_; }
    const std::shared_ptr<animation::Juggler>& juggler() const { return juggler_; }
    events::TouchProcessor& touchProcessor() { return *touch_; }
    // Null until made (the first frame) and while lost.
    rendering::Context* context() const { return context_.get(); }
    bool contextValid() const { return context_ && context_->isValid(); }
    rendering::Painter& painter() { return painter_; }

    // Window pixels; applies from the next frame.
    const geom::Rectangle& viewPort() const { return viewPort_; }
    void setViewPort(const geom::Rectangle& vp) { viewPort_ = vp; }
    double contentScaleFactor() const;
    // A window pixel in stage coordinates.
    geom::Point windowToStage(double px, double py) const;

    // Loses the render context now; it comes back on a later turn, every texture's onRestore
    // runs and "context3DCreate" is dispatched.
    void simulateContextLoss();

    // Stored only.
    bool simulateMultitouch = false;
    bool enableErrorChecking = false;
    int antiAliasing = 0;
    bool shareContext = false;

    // ---- statistics display ----
    bool showStats() const { return stats_ && stats_->parent(); }
    // Puts the statistics display on top of the stage at the top left, or takes it away.
    void setShowStats(bool show);
    // The same at a corner ("left"/"center"/"right", "top"/"center"/"bottom") and scale.
    void showStatsAt(std::string_view horizontalAlign = "left", std::string_view verticalAlign = "top",
                     double scale = 1);
    // The display, or null before it was first shown.
    const std::shared_ptr<StatsDisplay>& statsDisplay() const { return stats_; }
    // Lines the display shows after its draw-call count.
    void setStatsLinesProvider(StatsDisplay::LinesProvider provider);

    // ---- stage timer service ----
    // The game installs its service here; the calls below forward to it and throw rt::Error
    // while none is installed.
    void setStageTimerService(std::shared_ptr<StageTimerService> service) {
        stageTimer_ = std::move(service);
    }
    StageTimerService* stageTimerService() const { return stageTimer_.get(); }
    void addStageEnterFrameListener(const rt::Function& func, int delay = 0, int repeatCount = -1);
    void removeStageEnterFrameListener(const rt::Function& func);
    bool hasStageEnterFrameListener(const rt::Function& func) const;
    // The size of the service's last rebuilt work list (the statistics show it).
    int nCharCount = 0;

    // ---- frame pacing hooks ----
    // getTimer() at the start of the current frame's listener.
    int nThisFrameTimeBeginAt = 0;
    // Flips at the end of every frame's listener; starts true.
    bool boFreeDraw = true;
    // Draws only every second render() call while set.
    bool noOperationMode = false;
    bool isNoOp = false;
    // The painter's draw count after the last render() (also when nothing was drawn).
    int drawcount() const { return drawcount_; }
    // int(ceil(1000 / frame rate) + 3): 20 ms at 60 fps, 37 at 30.
    int averageFrameTime() const;
    // Runs inside the native listener: after the stamp, and after the flag flipped.
    std::function<void()> onFrameBegin;
    std::function<void()> onFrameEnd;

private:
    void onEnterFrame();
    void initialize();
    void onInput(const SDL_Event& e);
    void restoreContext();
    void updateCursor();

    RootFactory rootClass_;
    std::shared_ptr<native::Stage> nativeStage_;
    std::shared_ptr<display::Stage> stage_;
    std::shared_ptr<display::DisplayObject> root_;
    std::shared_ptr<animation::Juggler> juggler_;
    std::unique_ptr<events::TouchProcessor> touch_;
    std::unique_ptr<rendering::Context> context_;
    rendering::Painter painter_;
    geom::Rectangle viewPort_;
    bool software_;
    bool started_ = false;
    bool rendering_ = true;
    bool initialized_ = false;
    bool restorePending_ = false;
    bool mouseDown_ = false;
    int64_t lastFrameMs_ = 0;
    int drawcount_ = 0;
    int inputHandle_ = 0;
    bool handCursor_ = false;
    // The render gate skipped this frame's drawing: it presents nothing either.
    bool skipPresent_ = false;
    std::shared_ptr<StatsDisplay> stats_;
    StatsDisplay::LinesProvider statsLines_;
    std::shared_ptr<StageTimerService> stageTimer_;
};

}  // namespace starling::core
