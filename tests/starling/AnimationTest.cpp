/*
 * Checks animation driven purely by calls to advanceTime: tweens, delayed calls and movie clips
 * hang on a Juggler, and no real clock is involved, so each expected value follows from the
 * seconds passed in. Callbacks write to a shared Log, whose line order shows what ran and when.
 * The last test covers Canvas shapes through hit tests and screenshots of a headless stage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/Error.h"
#include "rt/Function.h"
#include "starling/animation/DelayedCall.h"
#include "starling/animation/Juggler.h"
#include "starling/animation/Transitions.h"
#include "starling/animation/Tween.h"
#include "starling/display/Canvas.h"
#include "starling/display/MovieClip.h"
#include "starling/display/Quad.h"
#include "starling/events/Event.h"
#include "starling/textures/Texture.h"
#include "support/starling/HeadlessStage.h"

using namespace starling;

namespace {

// Derives from rt::Object so that it can be the owner given to rt::fn; a callback is tied to the
// life of that object.
struct Log : rt::Object {
    std::vector<std::string> lines;
};

// Each call makes a new texture, so the frames of a clip can be told apart by pointer.
std::shared_ptr<textures::Texture> tex() {
    return textures::Texture::fromPixels(1, 1, std::vector<uint8_t>{1, 2, 3, 255});
}

}  // namespace

TEST(Juggler, TweenMovesAndCompletesOnce) {
    animation::Juggler j;
    auto q = std::make_shared<display::Quad>(10, 10);
    auto log = std::make_shared<Log>();
    auto t = j.tween(q, 1.0, {{"x", 100}, {"alpha", 0}});
    t->onComplete = rt::fn(log.get(), [&] { log->lines.push_back("done"); });
    // A quarter of the one second gives x = 0 + 100 * 0.25 = 25 and alpha = 1 - 0.25 = 0.75.
    j.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(q->x(), 25);
    EXPECT_DOUBLE_EQ(q->alpha(), 0.75);
    // The total is now 1.25 s, past the end, and the value stops at its target instead of running
    // on to 125.
    j.advanceTime(1.0);
    EXPECT_DOUBLE_EQ(q->x(), 100);
    j.advanceTime(1.0);
    EXPECT_EQ(log->lines, std::vector<std::string>{"done"});
    EXPECT_FALSE(j.contains(t.get()));

    auto eased = std::make_shared<animation::Tween>(q, 2.0, "easeIn");
    eased->moveTo(0, 50);
    eased->delay = 1;
    j.add(eased);
    j.advanceTime(1.0);
    EXPECT_DOUBLE_EQ(q->y(), 0);  // still in the delay
    j.advanceTime(1.0);
    // One of the two seconds after the delay has passed, so progress is 0.5; easeIn cubes it to
    // 0.125, which gives 6.25.
    EXPECT_DOUBLE_EQ(q->y(), 50 * 0.125);
    EXPECT_THROW(eased->animate("colour", 1), rt::ArgumentError);
    EXPECT_THROW(animation::Transitions::get("wobble"), rt::ArgumentError);
    for (auto name : {"linear", "easeOut", "easeInOut", "easeOutBack", "easeOutBounce",
                      "easeInElastic"}) {
        auto f = animation::Transitions::get(name);
        // Every curve must start at 0 and end at 1, or a tween would miss its target. The
        // tolerance allows for rounding.
        EXPECT_NEAR(f(0), 0, 1e-9) << name;
        EXPECT_NEAR(f(1), 1, 1e-9) << name;
    }
}

TEST(Juggler, DelayedCallsAndChangesDuringAdvance) {
    animation::Juggler j;
    auto log = std::make_shared<Log>();
    j.delayCall(rt::fn(log.get(), [&](std::string s) { log->lines.push_back(s); }), 0.5, {"once"});
    auto rep = j.repeatCall(rt::fn(log.get(), [&] { log->lines.push_back("tick"); }), 0.2, 2);
    // Added during an advance: starts with the next one.
    j.delayCall(rt::fn(log.get(), [&] {
        log->lines.push_back("adder");
        j.delayCall(rt::fn(log.get(), [&] { log->lines.push_back("late"); }), 0.01);
    }), 0.1);
    j.advanceTime(0.1);
    EXPECT_EQ(log->lines, std::vector<std::string>{"adder"});
    // At 0.2 s the first tick is due. "late", added during the last advance, gets its first time
    // now and follows, as it was added later.
    j.advanceTime(0.1);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"adder", "tick", "late"}));
    j.advanceTime(0.3);
    // Within one advance the calls run in the order they were added, not by due time: "once" (0.5
    // s) comes before the second tick (0.4 s).
    EXPECT_EQ(log->lines, (std::vector<std::string>{"adder", "tick", "late", "once", "tick"}));
    EXPECT_EQ(j.size(), 0u);
    // A call whose object is gone is skipped.
    auto gone = std::make_shared<Log>();
    j.delayCall(rt::fn(gone.get(), [] { FAIL(); }), 0.1);
    // The juggler does not keep the owner alive, so this releases it and the FAIL above must not
    // run.
    gone.reset();
    j.advanceTime(1);
    (void)rep;
}

TEST(MovieClip, FramesLoopAndCompletion) {
    auto a = tex(), b = tex(), c = tex();
    auto clip = std::make_shared<display::MovieClip>(
        std::vector<std::shared_ptr<textures::Texture>>{a, b, c}, 10);
    EXPECT_DOUBLE_EQ(clip->totalTime(), 0.3);
    animation::Juggler j;
    j.add(clip);
    // Frames last 0.1 s each, so 0.15 s lies in frame 1; 0.2 s more makes 0.35, which wraps to
    // 0.05 in frame 0.
    j.advanceTime(0.15);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->texture(), b);
    j.advanceTime(0.2);  // wraps
    EXPECT_EQ(clip->currentFrame(), 0);
    auto log = std::make_shared<Log>();
    // The listener is added after the wrap, so only the end of the run without looping is logged.
    clip->addEventListener(events::Event::COMPLETE,
                           rt::fn(log.get(), [&] { log->lines.push_back("complete"); }));
    clip->setLoop(false);
    j.advanceTime(1.0);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());
    j.advanceTime(1.0);
    EXPECT_EQ(log->lines, std::vector<std::string>{"complete"});
    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_THROW(display::MovieClip({}, 12), rt::ArgumentError);
}

TEST(Canvas, FillsHitsInsideShapesAndMasks) {
    testsupport::HeadlessStage h(40, 40);
    auto cover = std::make_shared<display::Canvas>();
    cover->beginFill(0x000000, 0.0);  // invisible, but takes touches
    cover->drawCircle(30, 30, 5);
    cover->endFill();
    cover->beginFill(0xFF0000);
    cover->drawRectangle(0, 0, 10, 10);
    cover->drawPolygon({{20, 0}, {30, 0}, {20, 10}});
    h.root()->addChild(cover);
    EXPECT_EQ(h.stage().hitTest({30, 30}), cover);
    EXPECT_EQ(h.stage().hitTest({5, 5}), cover);
    // The slanted edge runs from (30, 0) to (20, 10), where x + y = 30. The point (29, 9) is
    // inside the bounding box but beyond that edge.
    EXPECT_EQ(h.stage().hitTest({29, 9}), h.stage().self());  // outside the triangle
    auto shot = h.screenshot();
    EXPECT_EQ(shot->getPixel32(5, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shot->getPixel32(30, 30) & 0xFFFFFF, 0u);
    EXPECT_EQ(shot->getPixel32(21, 2) & 0xFFFFFF, 0xFF0000u);

    // As a clip: the rectangle of the canvas.
    auto q = std::make_shared<display::Quad>(40, 40, 0x00FF00);
    auto clip = std::make_shared<display::Canvas>();
    clip->drawRectangle(0, 20, 10, 10);
    // The mask covers x 0 to 10 and y 20 to 30, so (5, 25) shows the quad and (15, 25) is cut
    // away.
    q->setMask(clip);
    h.root()->addChild(q);
    shot = h.screenshot();
    EXPECT_EQ(shot->getPixel32(5, 25) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(shot->getPixel32(15, 25) & 0xFFFFFF, 0u);
    cover->clear();
    EXPECT_EQ(cover->numShapes(), 0u);
}
