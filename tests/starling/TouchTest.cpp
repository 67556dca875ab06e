/*
 * Feeds mouse, touch and SDL finger input into a headless stage and checks which display objects
 * hear of it, in which phase and at which position. Input is queued first and handled by the next
 * frame, so where the frame calls stand decides what falls into one event and what into several.
 * Most tests attach a recorder to an object and compare the list of phases it collected. One test
 * builds its touch event by hand and asks it questions without a stage.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/Function.h"
#include "starling/core/Starling.h"
#include "starling/display/Quad.h"
#include "starling/display/Sprite.h"
#include "starling/events/Event.h"
#include "starling/events/TouchEvent.h"
#include "support/starling/HeadlessStage.h"

using namespace starling;
using events::TouchEvent;
using events::TouchPhase;
using testsupport::HeadlessStage;

namespace {

// Keeps a copy of what each "touch" showed for one object.
struct Seen : rt::Object {
    // Plain values taken while the event is handled, since the tests read them only frames later.
    struct Entry {
        std::string phase;  // of getTouch(object), "" when null
        double x, y, prevX, prevY, moveX;
        int touches;
        std::string target;
    };
    std::vector<Entry> entries;
    // Makes a listener that asks each event about obj, which need not be the object it is attached
    // to or the event's target. Both obj and this recorder are held as plain pointers and must
    // outlive the listener.
    rt::Function on(display::DisplayObject* obj) {
        return rt::fn(this, [this, obj](rt::Event& e) {
            auto& te = static_cast<TouchEvent&>(e);
            auto t = te.getTouch(obj);
            // An event without a touch on the object is still recorded, with an empty phase and
            // zero positions; the touch count covers the whole event.
            Entry en{t ? t->phase() : "", 0, 0, 0, 0, 0, static_cast<int>(te.touches().size()), ""};
            if (t) {
                auto p = t->getLocation(obj);
                auto pp = t->getPreviousLocation(obj);
                en.x = p.x;
                en.y = p.y;
                en.prevX = pp.x;
                en.prevY = pp.y;
                en.moveX = t->getMovement(obj).x;
            }
            // This is the object the event was sent to, so a listener on a parent records the
            // child's name.
            auto* tg = dynamic_cast<display::DisplayObject*>(e.targetPtr());
            en.target = tg ? tg->name() : "?";
            entries.push_back(en);
        });
    }
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (auto& e : entries) out.push_back(e.phase);
        return out;
    }
};

// The box is 40 x 40, so one at x 0 takes points up to 40 and one at x 100 those from 100 to 140;
// the pointer positions in the tests rely on this gap.
std::shared_ptr<display::Quad> box(const std::string& name, double x, double y) {
    auto q = std::make_shared<display::Quad>(40, 40);
    q->setName(name);
    q->setPosition(x, y);
    return q;
}

}  // namespace

// The mouse goes through hover, press, drag and release, with a frame after each step so that
// every phase makes its own event. At 120 the pointer is over b, but a press belongs to the object
// it began on until it ends. Since a stands at 0, its local positions equal the stage's, and the
// movement is 120 - 10 = 110.
TEST(Touch, MousePhasesBubbleAndKeepTheTarget) {
    HeadlessStage h(200, 100);
    auto panel = std::make_shared<display::Sprite>();
    panel->setName("panel");
    auto a = box("a", 0, 0), b = box("b", 100, 0);
    panel->addChild(a);
    h.root()->addChild(panel);
    h.root()->addChild(b);
    auto seenA = std::make_shared<Seen>(), seenPanel = std::make_shared<Seen>();
    a->addEventListener(events::Event::TOUCH, seenA->on(a.get()));
    panel->addEventListener(events::Event::TOUCH, seenPanel->on(panel.get()));

    h.mouseMove(10, 10);
    h.frame();
    h.mouseDown(10, 10);
    h.frame();
    h.mouseMove(120, 20);  // leaves a while pressed: still a's touch
    h.frame();
    h.mouseUp(120, 20);
    h.frame();
    EXPECT_EQ(seenA->phases(), (std::vector<std::string>{"hover", "began", "moved", "ended"}));
    EXPECT_EQ(seenPanel->phases(), seenA->phases());  // bubbled, once per batch
    EXPECT_EQ(seenPanel->entries[1].target, "a");
    const auto& moved = seenA->entries[2];
    EXPECT_DOUBLE_EQ(moved.x, 120);
    EXPECT_DOUBLE_EQ(moved.prevX, 10);
    EXPECT_DOUBLE_EQ(moved.moveX, 110);
    // The first event of a touch has its previous position equal to its position.
    EXPECT_DOUBLE_EQ(seenA->entries[0].prevX, seenA->entries[0].x);
}

// When the hover passes to another object, the old one gets one last event in which getTouch()
// finds nothing for it. That is how a button learns to drop its hover look.
TEST(Touch, HoverLeavingTellsTheOldTarget) {
    HeadlessStage h(200, 100);
    auto a = box("a", 0, 0), b = box("b", 100, 0);
    h.root()->addChild(a);
    h.root()->addChild(b);
    auto seenA = std::make_shared<Seen>(), seenB = std::make_shared<Seen>();
    a->addEventListener(events::Event::TOUCH, seenA->on(a.get()));
    b->addEventListener(events::Event::TOUCH, seenB->on(b.get()));
    h.mouseMove(10, 10);
    h.frame();
    h.mouseMove(110, 10);
    h.frame();
    EXPECT_EQ(seenA->phases(), (std::vector<std::string>{"hover", ""}));  // "no touch" now
    EXPECT_EQ(seenB->phases(), (std::vector<std::string>{"hover"}));
    // An object moving under a still pointer takes the hover.
    a->setPosition(100, 0);
    h.root()->addChild(a);  // on top of b now
    // The pointer has not moved, so this frame has to look again for what lies under it. Object a
    // now lies over b at the same place and takes the hover, and b is told that it lost it.
    h.frame();
    EXPECT_EQ(seenA->phases(), (std::vector<std::string>{"hover", "", "hover"}));
    EXPECT_EQ(seenB->phases(), (std::vector<std::string>{"hover", ""}));
}

// A press made while stopped is thrown away, not kept for the restart, so no event comes after
// start(). The tap afterwards shows that an object with alpha 0 can still be hit by input sent to
// plain stage coordinates.
TEST(Touch, InputWhileStoppedIsDroppedAndHitsIgnoreAlpha) {
    HeadlessStage h(200, 100);
    auto a = box("a", 0, 0);
    a->setAlpha(0);
    h.root()->addChild(a);
    auto seen = std::make_shared<Seen>();
    a->addEventListener(events::Event::TOUCH, seen->on(a.get()));
    h.starling().stop();
    h.mouseDown(10, 10);
    h.frame();
    h.starling().start();
    h.frame();
    EXPECT_TRUE(seen->entries.empty());
    h.tap(10, 10);
    EXPECT_EQ(seen->phases(), (std::vector<std::string>{"began", "ended"}));
}

TEST(Touch, MultitouchBatchesAndStationaryTouches) {
    HeadlessStage h(200, 100);
    auto a = box("a", 0, 0), b = box("b", 100, 0);
    h.root()->addChild(a);
    h.root()->addChild(b);
    auto seenA = std::make_shared<Seen>(), seenB = std::make_shared<Seen>();
    a->addEventListener(events::Event::TOUCH, seenA->on(a.get()));
    b->addEventListener(events::Event::TOUCH, seenB->on(b.get()));
    std::vector<std::vector<std::string>> rootView;
    auto root = h.root();
    // Listening on the root shows each batch once, with all touches below it, whichever box they
    // are on.
    root->addEventListener(events::Event::TOUCH, rt::fn(seenA.get(), [&](rt::Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        std::vector<std::string> v;
        for (auto& t : te.getTouches(root.get())) v.push_back(std::to_string(t->id()) + t->phase());
        rootView.push_back(v);
        EXPECT_TRUE(te.interactsWith(root.get()));
    }));
    h.touch(1, TouchPhase::BEGAN, 10, 10);
    h.touch(2, TouchPhase::BEGAN, 110, 10);
    h.touch(1, TouchPhase::MOVED, 12, 10);  // the same id again: a second batch
    h.frame();
    // An assertion that ends the test, as the next lines index both batches. In the second batch
    // finger 2 has no news: it is listed as stationary, but b gets no event of its own for it.
    ASSERT_EQ(rootView.size(), 2u);
    EXPECT_EQ(rootView[0], (std::vector<std::string>{"1began", "2began"}));
    EXPECT_EQ(rootView[1], (std::vector<std::string>{"1moved", "2stationary"}));
    EXPECT_EQ(seenB->phases(), (std::vector<std::string>{"began"}));  // b did not change
    EXPECT_EQ(seenA->phases(), (std::vector<std::string>{"began", "moved"}));
    // Once both fingers have ended, the processor must hold no touch, or the next batch would
    // still list them.
    h.touch(1, TouchPhase::ENDED, 12, 10);
    h.touch(2, TouchPhase::ENDED, 110, 10);
    h.frame();
    EXPECT_TRUE(h.starling().touchProcessor().currentTouches().empty());
}

// A parent answers for touches on its children, so asking the sprite finds the touch on the box.
// Phase and id narrow the search: BEGAN does not match ENDED, and id 5 does not match 999. The
// bubble chain holds the box and its parent, hence 2.
TEST(Touch, BuiltTouchEventsAnswerByTarget) {
    auto parent = std::make_shared<display::Sprite>();
    auto child = box("c", 0, 0);
    parent->addChild(child);
    auto t = std::make_shared<events::Touch>(999);
    t->setTarget(child);
    t->setPhase(TouchPhase::ENDED);
    TouchEvent e(events::Event::TOUCH, {t});
    EXPECT_EQ(e.getTouch(parent.get(), TouchPhase::ENDED), t);
    EXPECT_EQ(e.getTouch(parent.get(), TouchPhase::BEGAN), nullptr);
    EXPECT_EQ(e.getTouch(child.get(), {}, 5), nullptr);
    EXPECT_TRUE(t->isTouching(parent.get()));
    EXPECT_FALSE(t->isTouching(box("other", 0, 0).get()));
    EXPECT_EQ(t->bubbleChain().size(), 2u);
}

TEST(Touch, SdlFingersBecomeTouchesFromOne) {
    // The flag is static, so it is set only while the stage is built and cleared at once to leave
    // other tests unchanged.
    core::Starling::multitouchEnabled = true;
    HeadlessStage h(100, 100, 200, 200);  // the window is twice the stage
    core::Starling::multitouchEnabled = false;
    auto a = box("a", 0, 0);
    h.root()->addChild(a);
    std::vector<std::string> seen;
    auto holder = std::make_shared<Seen>();
    a->addEventListener(events::Event::TOUCH, rt::fn(holder.get(), [&](rt::Event& e) {
        for (auto& t : static_cast<TouchEvent&>(e).getTouches(a.get()))
            seen.push_back(std::to_string(t->id()) + t->phase() + std::to_string(int(t->globalX())));
    }));
    // SDL gives finger positions as fractions of the window: 0.3 of 200 is 60, which is 30 on a
    // stage half that size.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.pressure = 1;
        h.nativeStage().injectEvent(e);
    };
    finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f);  // window 20, 20: stage 10, 10
    finger(SDL_FINGERDOWN, 78, 0.2f, 0.2f);
    h.frame();
    finger(SDL_FINGERUP, 77, 0.1f, 0.1f);
    finger(SDL_FINGERMOTION, 78, 0.3f, 0.2f);
    h.frame();
    // SDL's ids 77 and 78 become 1 and 2 in order of arrival. Four entries also show that each
    // frame made one event holding both fingers; a separate event per finger would add stationary
    // entries.
    EXPECT_EQ(seen, (std::vector<std::string>{"1began10", "2began20", "1ended10", "2moved30"}));
}
