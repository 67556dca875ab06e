/*
 * Drives a Starling instance turn by turn and checks what each turn changes: creation of context
 * and root, the frame flag and time stamp, event order, draw counts, viewport scaling, and window
 * events. Most tests build a HeadlessStage, step it with frame(), and compare plain state or a log
 * that callbacks fill in a Listener. The main loop's frame rate and the native application are
 * reached through static accessors rather than through the stage, so the tests that touch them
 * undo the change before they end.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/Application.h"
#include "rt/Clock.h"
#include "rt/Function.h"
#include "rt/MainLoop.h"
#include "starling/core/Starling.h"
#include "starling/display/Quad.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "starling/geom/RectangleUtil.h"
#include "support/starling/HeadlessStage.h"

using namespace starling;
using testsupport::HeadlessStage;

namespace {

// Serves as the object handed to rt::fn with each callback and as the place the callback writes
// to. The lambdas reach it by reference or raw pointer, so the test's shared_ptr has to stay alive
// for as long as events can be dispatched.
struct Listener : rt::Object {
    std::vector<std::string> seen;
    rt::Value rootData;
};

}  // namespace

// Works with a FrameDriver directly, because the state between construction and the first turn is
// what matters here. Both listeners are added after the constructor has run and still hear their
// events, which holds only while creation waits for the turn.
TEST(Starling, RootIsCreatedOnALaterTurn) {
    rt::FrameDriver driver;
    auto native = std::make_shared<native::Stage>(64, 48);
    auto s = std::make_shared<core::Starling>([] { return std::make_shared<display::Sprite>(); },
                                              native, std::nullopt, "software");
    auto l = std::make_shared<Listener>();
    s->addEventListener(events::Event::CONTEXT3D_CREATE,
                        rt::fn(l.get(), [&](rt::Event& e) { l->seen.push_back(e.type()); }));
    s->addEventListener(events::Event::ROOT_CREATED, rt::fn(l.get(), [&](rt::Event& e) {
        l->seen.push_back(e.type());
        l->rootData = e.data;
    }));
    EXPECT_EQ(core::Starling::current(), s.get());
    EXPECT_EQ(s->root(), nullptr);
    EXPECT_EQ(s->context(), nullptr);
    driver.turn();
    ASSERT_NE(s->root(), nullptr);
    EXPECT_EQ(l->seen, (std::vector<std::string>{"context3DCreate", "rootCreated"}));
    EXPECT_EQ(l->rootData.instanceAs<display::DisplayObject>(), s->root());
    EXPECT_EQ(s->root()->parent(), s->stage().get());
    EXPECT_EQ(s->stage()->stageWidth(), 64);
    EXPECT_NE(s->context()->driverInfo(), "Disposed");
}

TEST(Starling, FrameFlagFlipsEveryTurnAndBudgetFollowsFrameRate) {
    HeadlessStage h(32, 32, 0, 0, nullptr, false);
    auto& s = h.starling();
    bool before = s.boFreeDraw;
    h.frame();
    EXPECT_NE(s.boFreeDraw, before);  // also while stopped
    s.stop(true);
    h.frame();
    EXPECT_EQ(s.boFreeDraw, before);
    // 20 is 4 more than 1000 / 60 cut to 16, and the 37 below is 4 more than 1000 / 30 cut to 33.
    EXPECT_EQ(s.averageFrameTime(), 20);
    rt::MainLoop::instance().setFrameRate(30);
    EXPECT_EQ(s.averageFrameTime(), 37);
    // The main loop is a singleton, so a rate of 30 would carry over into later tests.
    rt::MainLoop::instance().setFrameRate(60);

    h.frame(40);
    EXPECT_EQ(s.nThisFrameTimeBeginAt, rt::getTimer());
}

TEST(Starling, NextFrameAdvancesInOrderAndCountsDrawCalls) {
    HeadlessStage h(100, 100);
    auto root = h.root();
    auto l = std::make_shared<Listener>();
    root->addEventListener(events::Event::ENTER_FRAME, rt::fn(l.get(), [&](rt::Event& e) {
        // Going through rt::Value gives the short form of the number, "0.02" or "1", where
        // std::to_string would pad it with zeros.
        l->seen.push_back(rt::Value(static_cast<events::EnterFrameEvent&>(e).passedTime()).toString());
    }));
    // The delay of 0.01 s is shorter than the 0.02 s frame, so the call falls due in that same
    // frame, after the enter-frame event.
    h.starling().juggler()->delayCall(rt::fn(l.get(), [&] { l->seen.push_back("juggler"); }), 0.01);
    h.frame(20);
    EXPECT_EQ(l->seen, (std::vector<std::string>{"0.02", "juggler"}));
    // Three untextured quads in a row share one call; a blend change splits.
    for (int i = 0; i < 3; ++i) root->addChild(std::make_shared<display::Quad>(10, 10, 0xFF0000));
    h.frame();
    EXPECT_EQ(h.starling().drawcount(), 1);
    // Changing the middle quad leaves normal, add, normal: no two neighbours share a state, hence
    // three calls.
    root->getChildAt(1)->setBlendMode("add");
    h.frame();
    EXPECT_EQ(h.starling().drawcount(), 3);
    // Passed time is capped at one second.
    l->seen.clear();
    h.frame(5000);
    EXPECT_EQ(l->seen, (std::vector<std::string>{"1"}));
}

TEST(Starling, NoOperationModeDrawsEverySecondCall) {
    HeadlessStage h(50, 50);
    h.root()->addChild(std::make_shared<display::Quad>(10, 10));
    h.frame();
    ASSERT_EQ(h.starling().drawcount(), 1);
    auto& s = h.starling();
    s.noOperationMode = true;
    // The frame above left the count at 1; starting from 0 shows that the first render adds
    // nothing.
    s.painter().resetDrawCount();
    s.render();
    EXPECT_EQ(s.drawcount(), 0);
    s.render();
    EXPECT_EQ(s.drawcount(), 1);
    s.noOperationMode = false;
    s.render();
    // By the alternation this call would be skipped, but with the mode off it draws. The count is
    // 1 and not 2, so it starts anew with a drawn render.
    EXPECT_EQ(s.drawcount(), 1);
}

TEST(Starling, ViewportFitShowAll) {
    using geom::Rectangle;
    // The width allows a scale of 1 and the height 1.33; the smaller wins, leaving 256 spare rows,
    // half of them above.
    auto r = geom::RectangleUtil::fit(Rectangle(0, 0, 1366, 768), Rectangle(0, 0, 1366, 1024));
    EXPECT_DOUBLE_EQ(r.width, 1366);
    EXPECT_DOUBLE_EQ(r.y, (1024 - 768) / 2.0);
    auto nb = geom::RectangleUtil::fit(Rectangle(0, 0, 100, 50), Rectangle(0, 0, 200, 200),
                                       geom::ScaleMode::NO_BORDER);
    // NO_BORDER takes the larger of the scales 2 and 4, so 100 becomes 400 and overflows the
    // sides.
    EXPECT_DOUBLE_EQ(nb.width, 400);
    auto none = geom::RectangleUtil::fit(Rectangle(0, 0, 100, 50), Rectangle(0, 0, 200, 200),
                                         geom::ScaleMode::NONE);
    EXPECT_DOUBLE_EQ(none.x, 50);
    EXPECT_THROW(geom::RectangleUtil::fit(Rectangle(), Rectangle(), "stretch"), rt::ArgumentError);

    // A 100 x 50 stage in a 200 x 200 window scales by 2 to 200 x 100, with 50 left above. Window
    // point (100, 100) therefore maps to (100 / 2, (100 - 50) / 2) = (50, 25).
    HeadlessStage h(100, 50, 200, 200);
    EXPECT_DOUBLE_EQ(h.starling().viewPort().y, 50);
    EXPECT_DOUBLE_EQ(h.starling().contentScaleFactor(), 2);
    auto p = h.starling().windowToStage(100, 100);
    EXPECT_DOUBLE_EQ(p.x, 50);
    EXPECT_DOUBLE_EQ(p.y, 25);
}

TEST(Starling, LaterNativeListenersSeeTheFlippedFlagAndTheStamp) {
    HeadlessStage h(32, 32);
    auto& s = h.starling();
    auto l = std::make_shared<Listener>();
    std::vector<std::string> order;
    // Registered after the Starling object: runs after its advance and render, in the same turn.
    h.nativeStage().addEventListener(rt::Event::ENTER_FRAME, rt::fn(l.get(), [&] {
        // "@0" means the stamp was already set to the current turn's time when this listener ran.
        order.push_back(std::string(s.boFreeDraw ? "free" : "timers") + "@" +
                        std::to_string(rt::getTimer() - s.nThisFrameTimeBeginAt));
    }));
    h.root()->addEventListener(events::Event::ENTER_FRAME,
                               rt::fn(l.get(), [&] { order.push_back("stage"); }));
    bool before = s.boFreeDraw;
    h.frame();
    h.frame();
    // Two turns flip the flag twice: the first listener call sees the opposite of the starting
    // value, the second sees the starting value again.
    std::string first = std::string(!before ? "free" : "timers") + "@0";
    std::string second = std::string(before ? "free" : "timers") + "@0";
    EXPECT_EQ(order, (std::vector<std::string>{"stage", first, "stage", second}));
}

TEST(Starling, WindowResizeReachesTheStage) {
    HeadlessStage h(32, 32);
    auto l = std::make_shared<Listener>();
    int w = 0;
    h.stage().addEventListener(events::Event::RESIZE, rt::fn(l.get(), [&](rt::Event& e) {
        w = static_cast<events::ResizeEvent&>(e).width();
    }));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 640;
    e.window.data2 = 480;
    // The checks follow without a frame in between, so the event has to be handled inside this
    // call.
    h.nativeStage().injectEvent(e);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h.nativeStage().stageWidth(), 640);
    EXPECT_EQ(h.stage().stageWidth(), 32);  // the design size stays
}

TEST(Starling, FocusChangesReachTheApplicationAndTheNativeStageOncePerChange) {
    HeadlessStage h(32, 32);
    auto app = std::make_shared<Listener>();
    auto stage = std::make_shared<Listener>();
    const auto record = [](const std::shared_ptr<Listener>& l) {
        // The init capture copies the raw pointer, since the parameter is a reference that ends
        // when record returns.
        return rt::fn(l.get(), [l = l.get()](rt::Event& e) { l->seen.push_back(e.type()); });
    };
    const auto& application = rt::Application::nativeApplication();
    for (auto type : {rt::Event::ACTIVATE, rt::Event::DEACTIVATE}) {
        application->addEventListener(type, record(app));
        h.nativeStage().addEventListener(type, record(stage));
    }
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // Losing focus deactivates, minimizing while already inactive must add nothing, and restoring
    // activates: three window events, two notifications.
    for (auto ev : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        e.window.event = static_cast<Uint8>(ev);
        h.nativeStage().injectEvent(e);
    }
    const std::vector<std::string> expected{"deactivate", "activate"};
    EXPECT_EQ(app->seen, expected);
    EXPECT_EQ(stage->seen, expected);
    // The callbacks point at app, which is freed when the test ends, so none may stay registered
    // on the application.
    application->removeEventListeners();
}
