/*
 * Checks the display tree without drawing anything: transforms and bounds, the order of children,
 * disposal, event dispatch and hit testing. Tests build small trees of named sprites, act on them
 * and compare the result. For events, a Recorder turns each one it hears into a string, so a
 * single comparison covers who heard it, for which target and in what order. Tests that need a
 * frame or stage events create a Stage directly and call advanceTime themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/Error.h"
#include "rt/Function.h"
#include "starling/display/Quad.h"
#include "starling/display/Sprite.h"
#include "starling/display/Stage.h"
#include "starling/events/Event.h"
#include "support/LogCapture.h"

using namespace starling;
using display::Quad;
using display::Sprite;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Records "type@name" for every event it is given.
struct Recorder : rt::Object {
    std::vector<std::string> log;
    // An entry reads tag:type@current<target, so "l:ping@b<c" is a ping sent from c and heard at b
    // under the tag l. The lambda captures the bare this pointer, which is why the tests hold the
    // Recorder in a shared_ptr while events are sent.
    rt::Function on(const std::string& tag) {
        return rt::fn(this, [this, tag](rt::Event& e) {
            // The cast gives null for anything that is no display object, and the entry then shows
            // "?". An object without a name shows as an empty string instead.
            auto* cur = dynamic_cast<display::DisplayObject*>(e.currentTargetPtr());
            auto* tgt = dynamic_cast<display::DisplayObject*>(e.targetPtr());
            log.push_back(tag + ":" + e.type() + "@" + (cur ? cur->name() : "?") + "<" +
                          (tgt ? tgt->name() : "?"));
        });
    }
};

std::shared_ptr<Sprite> named(const std::string& n) {
    auto s = std::make_shared<Sprite>();
    s->setName(n);
    return s;
}

}  // namespace

TEST(DisplayObject, TransformPivotRotationAndBounds) {
    auto parent = named("p");
    auto q = std::make_shared<Quad>(100, 50);
    parent->addChild(q);
    q->setPosition(200, 100);
    q->setPivotX(50);
    q->setPivotY(25);
    // A quarter turn about the pivot (50, 25), which sits at (200, 100) in the parent. The 100 by
    // 50 box becomes 50 by 100 around that point: x 175 to 225, y 50 to 150.
    q->setRotation(kPi / 2);
    auto b = q->getBounds(parent.get());
    EXPECT_NEAR(b.x, 175, 1e-9);
    EXPECT_NEAR(b.y, 50, 1e-9);
    EXPECT_NEAR(b.width, 50, 1e-9);
    EXPECT_NEAR(b.height, 100, 1e-9);
    // Width is measured in the parent's space after rotation, so it gives the quad's 50 and not
    // its 100.
    EXPECT_NEAR(q->width(), 50, 1e-9);

    // Global is the space of the topmost ancestor, whose own transform does not count.
    auto top = named("top");
    top->addChild(parent);
    parent->setScale(2);
    parent->setX(10);
    // The corner (0, 0) is (-50, -25) from the pivot, turns to (25, -50) and lands at (225, 50) in
    // the parent. The parent's scale of 2 and x of 10 make that (460, 100).
    auto g = q->localToGlobal({0, 0});
    EXPECT_NEAR(g.x, 10 + 2 * 225, 1e-9);
    EXPECT_NEAR(g.y, 2 * 50, 1e-9);
    auto back = q->globalToLocal(g);
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    // Bounds in a sibling's space go through the common parent.
    auto other = std::make_shared<Quad>(10, 10);
    parent->addChild(other);
    other->setX(200);
    // The left edge is at 175 in the parent and the sibling begins at 200, which leaves -25.
    auto inOther = q->getBounds(other.get());
    EXPECT_NEAR(inOther.x, -25, 1e-9);
}

TEST(DisplayObject, WidthSetterScalesAndKeepsZeroContent) {
    Quad q(100, 50);
    q.setWidth(50);
    EXPECT_DOUBLE_EQ(q.scaleX(), 0.5);
    q.setScaleY(0);
    q.setHeight(100);  // a scale of 0 is reset to 1 first
    EXPECT_DOUBLE_EQ(q.scaleY(), 2);
    Quad empty(0, 0);
    // Content of width 0 has no scale that makes it 30 wide, and 30 / 0 would be infinite, so the
    // scale stays 1.
    empty.setWidth(30);
    EXPECT_DOUBLE_EQ(empty.scaleX(), 1);
}

TEST(DisplayObject, AlphaClampsAndRotationNormalises) {
    Quad q(1, 1);
    for (auto [in, out] : std::vector<std::pair<double, double>>{{1.5, 1}, {-0.2, 0}, {0.25, 0.25}}) {
        q.setAlpha(in);
        EXPECT_DOUBLE_EQ(q.alpha(), out) << in;
    }
    // Angles are brought into -pi to pi by whole turns: 3pi/2 - 2pi and -5pi/2 + 2pi both give
    // -pi/2.
    q.setRotation(3 * kPi / 2);
    EXPECT_NEAR(q.rotation(), -kPi / 2, 1e-9);
    q.setRotation(-5 * kPi / 2);
    EXPECT_NEAR(q.rotation(), -kPi / 2, 1e-9);
    // At this size a double does not change when 2pi is subtracted, so a loop that takes off one
    // turn at a time would never finish.
    q.setRotation(1e300);  // ends, whatever the value
    EXPECT_LE(std::abs(q.rotation()), kPi + 1e-9);
}

// setChildIndex and a re-add move one child and keep the others' order, in both directions.
TEST(Container, MovingAChildKeepsTheOthersInOrder) {
    struct Case {
        int from, to;
        const char* order;
    };
    // The target index counts after the child is taken out. For {1, 3}, b leaves "acde" and goes
    // in at index 3, giving "acdbe"; for {3, 1}, d leaves "abce" and gives "adbce".
    const Case cases[] = {{0, 4, "bcdea"}, {4, 0, "eabcd"}, {1, 3, "acdbe"}, {3, 1, "adbce"}, {2, 2, "abcde"}};
    for (const auto& c : cases) {
        // Both ways of moving a child have to give the same order, so each case runs once with
        // either, on a new parent.
        for (const bool byReAdd : {false, true}) {
            auto p = named("p");
            for (const char* n : {"a", "b", "c", "d", "e"}) p->addChild(named(n));
            auto child = p->getChildAt(c.from);
            if (byReAdd) {
                p->addChildAt(child, c.to);
            } else {
                p->setChildIndex(child, c.to);
            }
            std::string order;
            for (const auto& k : p->children()) order += k->name();
            EXPECT_EQ(order, c.order) << c.from << " to " << c.to << (byReAdd ? " by re-adding" : "");
            EXPECT_EQ(child->parent(), p.get());
        }
    }
}

TEST(Container, AddingMovingAndIndexes) {
    auto p = named("p");
    auto a = named("a"), b = named("b"), c = named("c");
    auto rec = std::make_shared<Recorder>();
    a->addEventListener(events::Event::ADDED, rec->on("a"));
    p->addChild(a);
    p->addChild(b);
    p->addChild(c);
    ASSERT_EQ(rec->log.size(), 1u);
    // Re-adding moves to the top without events.
    p->addChild(a);
    // The order is now b, c, a: the re-added child is taken out first and then appended, so the
    // count stays three.
    EXPECT_EQ(p->getChildIndex(a), 2);
    EXPECT_EQ(rec->log.size(), 1u);
    // Negative indexes count from the end, so with three children -1 is the last one and -4, tried
    // below, is out of range.
    EXPECT_EQ(p->getChildAt(-1), a);
    // A child that is not in the container gives -1 here, whereas setChildIndex throws for one.
    EXPECT_EQ(p->getChildIndex(named("x")), -1);
    EXPECT_EQ(p->getChildByName("c"), c);

    EXPECT_THROW(p->addChildAt(named("y"), 5), rt::RangeError);
    EXPECT_THROW(p->getChildAt(3), rt::RangeError);
    EXPECT_THROW(p->getChildAt(-4), rt::RangeError);
    try {
        p->removeChildAt(7);
        // Reached only if nothing was thrown. The try block is used in place of EXPECT_THROW so
        // that the exact message can be compared too.
        FAIL();
    } catch (const rt::RangeError& e) {
        EXPECT_STREQ(e.what(), "Invalid child index");
    }
    // a is already inside p, so this would close a loop in the tree, just as adding p to itself
    // would. Walks up the parent chain rely on it having an end.
    EXPECT_THROW(a->addChild(p), rt::ArgumentError);
    EXPECT_THROW(p->addChild(p), rt::ArgumentError);
    EXPECT_THROW(p->setChildIndex(named("z"), 0), rt::ArgumentError);

    // Moving to another parent removes from the first.
    auto q = named("q");
    // No explicit removal is needed: a child has one parent at a time, and the add takes b out of
    // p, which is left with c and a.
    q->addChild(b);
    EXPECT_EQ(p->numChildren(), 2);
    EXPECT_EQ(b->parent(), q.get());
    EXPECT_TRUE(q->contains(b.get()));
    EXPECT_FALSE(p->contains(b.get()));

    testsupport::LogCapture log;
    // A null child is the one bad argument here that does not throw. It is logged, null is
    // returned and the container stays as it was.
    EXPECT_EQ(p->addChildAt(nullptr, 0), nullptr);
    EXPECT_TRUE(log.hasError("child is null"));
    EXPECT_EQ(p->numChildren(), 2);
}

TEST(Container, SortChildrenIsStableAndSafe) {
    auto p = named("p");
    for (int i = 0; i < 40; ++i) {
        auto s = named(std::to_string(i));
        // Forty children share three y values, so there are many ties. The name holds the
        // insertion number, and numbers must keep rising within a group, such as 0, 3, 6 for y =
        // 0.
        s->setY(i % 3);
        p->addChild(s);
    }
    // The comparator returns a signed number and not a bool: negative puts a before b, and 0
    // leaves the two in their present order.
    p->sortChildren([](const auto& a, const auto& b) { return a->y() - b->y(); });
    for (int i = 1; i < 40; ++i) {
        auto prev = p->getChildAt(i - 1), cur = p->getChildAt(i);
        ASSERT_LE(prev->y(), cur->y());
        if (prev->y() == cur->y()) {
            ASSERT_LT(std::stoi(prev->name()), std::stoi(cur->name()));
        }
    }
    // A comparator that contradicts itself still ends with every child present.
    int calls = 0;
    // The answer changes sign on each call, whatever the arguments. Such a comparator is undefined
    // behaviour for std::sort, so the sort has to cope with it; no order is expected, only that
    // none of the 40 is lost.
    p->sortChildren([&](const auto&, const auto&) { return (++calls % 2) ? 1.0 : -1.0; });
    EXPECT_EQ(p->numChildren(), 40);
}

TEST(Container, DisposeIsIdempotentAndLeavesParent) {
    auto p = named("p");
    auto c = named("c");
    auto gc = std::make_shared<Quad>(5, 5);
    c->addChild(gc);
    p->addChild(c);
    auto rec = std::make_shared<Recorder>();
    c->addEventListener("custom", rec->on("c"));
    // One call disposes the subtree, takes c out of its parent and drops its listeners, so the
    // dispatch below reaches nobody.
    c->dispose();
    EXPECT_TRUE(c->isDisposed());
    EXPECT_TRUE(gc->isDisposed());
    EXPECT_EQ(p->numChildren(), 0);
    EXPECT_EQ(c->parent(), nullptr);
    c->dispatchEventWith("custom");
    EXPECT_TRUE(rec->log.empty());
    c->dispose();  // again: harmless
    EXPECT_FALSE(c->hasVisibleArea());
    EXPECT_EQ(c->hitTest({1, 1}), nullptr);

    auto d = named("d");
    p->addChild(d);
    // With true the child is disposed as well as removed; called without an argument elsewhere,
    // the object goes on being used.
    d->removeFromParent(true);
    EXPECT_TRUE(d->isDisposed());
    EXPECT_EQ(p->numChildren(), 0);
}

TEST(Events, BubblingTargetsAndStopPropagation) {
    auto a = named("a"), b = named("b"), c = named("c");
    a->addChild(b);
    b->addChild(c);
    auto rec = std::make_shared<Recorder>();
    for (auto& o : {a, b, c}) o->addEventListener("ping", rec->on("l"));
    // The current target climbs from c to a while the target stays c, which is what the part after
    // "<" shows.
    c->dispatchEventWith("ping", true, 7);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"l:ping@c<c", "l:ping@b<c", "l:ping@a<c"}));

    rec->log.clear();
    c->dispatchEventWith("ping", false);
    EXPECT_EQ(rec->log.size(), 1u);

    rec->log.clear();
    // Added after the recorder's listener on b, so b is still logged. stopPropagation only keeps
    // the event from climbing further, and a hears nothing.
    b->addEventListener("ping", rt::fn(rec.get(), [](rt::Event& e) { e.stopPropagation(); }));
    c->dispatchEventWith("ping", true);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"l:ping@c<c", "l:ping@b<c"}));

    // Data travels with dispatchEventWith.
    rt::Value got;
    a->addEventListener("data", rt::fn(rec.get(), [&](rt::Event& e) { got = e.data; }));
    a->dispatchEventWith("data", false, "hello");
    EXPECT_EQ(got.toString(), "hello");
    EXPECT_TRUE(a->hasEventListener("data"));
}

TEST(Events, StageEventsReachTheSubtree) {
    auto stage = std::make_shared<display::Stage>(100, 100);
    auto a = named("a"), b = named("b");
    a->addChild(b);
    auto rec = std::make_shared<Recorder>();
    for (auto& o : {a, b}) {
        o->addEventListener(events::Event::ADDED_TO_STAGE, rec->on("on"));
        o->addEventListener(events::Event::REMOVED_FROM_STAGE, rec->on("off"));
    }
    stage->addEventListener(events::Event::ADDED, rec->on("s"));
    stage->addChild(a);
    // The bubbling added event reaches the stage before the subtree is told it is on stage. The
    // stage has no name, hence "@<a". Each addedToStage then has its receiver as its own target,
    // parent before child.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"s:added@<a", "on:addedToStage@a<a",
                                                  "on:addedToStage@b<b"}));
    EXPECT_EQ(b->stage(), stage.get());
    // The root is the ancestor directly below the stage, not the stage itself.
    EXPECT_EQ(b->root(), a.get());
    rec->log.clear();
    a->removeFromParent();
    EXPECT_EQ(rec->log, (std::vector<std::string>{"off:removedFromStage@a<a",
                                                  "off:removedFromStage@b<b"}));
    EXPECT_EQ(b->stage(), nullptr);
}

// "removed" bubbles from each child that leaves, also while a container disposes its children
// last first, and reaches whoever listens on the way up at that moment; a disposed object hears
// nothing; "removedFromStage" reaches the subtree that leaves the stage.
TEST(Events, RemovalsAreHeardWhereSomebodyListens) {
    // top holds mid, and mid holds l1 and l2. The stage exists from the start, but the tree is not
    // on it until a case adds top.
    struct Tree {
        std::shared_ptr<display::Stage> stage = std::make_shared<display::Stage>(100, 100);
        std::shared_ptr<Sprite> top = named("top"), mid = named("mid"), l1 = named("l1"), l2 = named("l2");
        Tree() {
            top->addChild(mid);
            mid->addChild(l1);
            mid->addChild(l2);
        }
    };
    // run acts on a new tree and recorder, and heard is the whole log expected afterwards, so an
    // extra event fails the case as much as a missing one.
    struct Case {
        const char* what;
        std::function<void(Tree&, Recorder&)> run;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"nobody listens", [](Tree& t, Recorder&) { t.mid->dispose(); }, {}},
        {"the top hears every child of a disposed container, then the container",
         [](Tree& t, Recorder& r) {
             t.top->addEventListener(events::Event::REMOVED, r.on("r"));
             t.mid->dispose();
         },
         {"r:removed@top<l2", "r:removed@top<l1", "r:removed@top<mid"}},
        {"a disposed container hears its children go but not itself",
         [](Tree& t, Recorder& r) {
             // The listener still works while the children leave, but is gone by the time mid
             // itself leaves top, so mid's own removal is not logged.
             t.mid->addEventListener(events::Event::REMOVED, r.on("r"));
             t.mid->dispose();
         },
         {"r:removed@mid<l2", "r:removed@mid<l1"}},
        {"a listener added while the children go hears the next",
         [](Tree& t, Recorder& r) {
             auto late = r.on("late");
             t.top->addEventListener(events::Event::REMOVED, rt::fn(&r, [&t, &r, late](rt::Event& e) {
                 auto* tgt = dynamic_cast<display::DisplayObject*>(e.targetPtr());
                 r.log.push_back("r:removed@top<" + (tgt ? tgt->name() : std::string("?")));
                 // The event for l2 has already passed mid on its way to top, so late first hears
                 // the one for l1, and hears it before top does. It misses mid's own removal
                 // because mid is disposed by then.
                 t.mid->addEventListener(events::Event::REMOVED, late);
             }));
             t.mid->dispose();
         },
         {"r:removed@top<l2", "late:removed@mid<l1", "r:removed@top<l1", "r:removed@top<mid"}},
        {"a removed child hears itself; its disposed sibling does not",
         [](Tree& t, Recorder& r) {
             t.l1->addEventListener(events::Event::REMOVED, r.on("r"));
             t.l2->addEventListener(events::Event::REMOVED, r.on("r"));
             t.mid->removeChild(t.l1);
             // l1 was only removed, so its listener survives to hear it. Disposal silences l2
             // before its own event is sent.
             t.l2->dispose();
         },
         {"r:removed@l1<l1"}},
        {"with no removed listener, a subtree leaving the stage hears it go",
         [](Tree& t, Recorder& r) {
             t.stage->addChild(t.top);
             t.l1->addEventListener(events::Event::REMOVED_FROM_STAGE, r.on("s"));
             t.top->removeChild(t.mid);
             // mid is already off the stage here, so disposing it sends no second
             // removedFromStage.
             t.mid->dispose();
         },
         {"s:removedFromStage@l1<l1"}},
    };
    for (const auto& c : cases) {
        Tree t;
        auto rec = std::make_shared<Recorder>();
        c.run(t, *rec);
        EXPECT_EQ(rec->log, c.heard) << c.what;
        if (t.mid->isDisposed()) {
            EXPECT_EQ(t.mid->numChildren(), 0) << c.what;
        }
    }
}

TEST(Events, EnterFrameOnlyOnStageInJoinOrder) {
    auto stage = std::make_shared<display::Stage>(100, 100);
    auto a = named("a"), b = named("b"), off = named("off");
    auto rec = std::make_shared<Recorder>();
    std::vector<double> times;
    b->addEventListener(events::Event::ENTER_FRAME, rec->on("f"));
    stage->addChild(b);
    // a goes in at index 0, in front of b, yet b hears the frame first: the order follows joining
    // the stage and not the child index.
    stage->addChildAt(a, 0);
    a->addEventListener(events::Event::ENTER_FRAME, rec->on("f"));
    a->addEventListener(events::Event::ENTER_FRAME, rt::fn(rec.get(), [&](rt::Event& e) {
        // The cast depends on advanceTime sending an EnterFrameEvent under this type.
        times.push_back(static_cast<events::EnterFrameEvent&>(e).passedTime());
    }));
    off->addEventListener(events::Event::ENTER_FRAME, rec->on("f"));
    stage->advanceTime(0.25);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"f:enterFrame@b<b", "f:enterFrame@a<a"}));
    EXPECT_EQ(times, std::vector<double>{0.25});
    rec->log.clear();
    b->removeFromParent();
    // off had its listener before it came onto the stage. It heard nothing in the first frame and
    // now comes last, as the latest to join.
    stage->addChild(off);
    stage->advanceTime(0.1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"f:enterFrame@a<a", "f:enterFrame@off<off"}));
}

// Every receiver gets the event fresh: one that stops it or keeps it changes nothing for the
// next receiver or the next frame.
TEST(Events, EnterFrameIsFreshForEachReceiver) {
    auto stage = std::make_shared<display::Stage>(100, 100);
    auto a = named("a"), b = named("b");
    stage->addChild(a);
    stage->addChild(b);
    auto rec = std::make_shared<Recorder>();
    std::shared_ptr<rt::Event> kept;
    a->addEventListener(events::Event::ENTER_FRAME, rt::fn(rec.get(), [&](rt::Event& e) {
        EXPECT_FALSE(e.isImmediatePropagationStopped());
        e.stopImmediatePropagation();
        // Keeps the event of the first frame alive beyond its dispatch. shared_from_this requires
        // the event to be owned by a shared_ptr.
        if (!kept) kept = std::static_pointer_cast<rt::Event>(e.shared_from_this());
    }));
    b->addEventListener(events::Event::ENTER_FRAME, rec->on("f"));
    b->addEventListener(events::Event::ENTER_FRAME, rt::fn(rec.get(), [&](rt::Event& e) {
        rec->log.push_back(std::to_string(static_cast<events::EnterFrameEvent&>(e).passedTime()));
    }));
    stage->advanceTime(0.25);
    stage->advanceTime(0.5);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"f:enterFrame@b<b", "0.250000", "f:enterFrame@b<b",
                                                  "0.500000"}));
    ASSERT_TRUE(kept);
    // The second frame has run by now. One event object reused for all receivers would show b as
    // its target and 0.5 as its time.
    EXPECT_EQ(kept->target().get(), a.get());
    EXPECT_EQ(static_cast<events::EnterFrameEvent&>(*kept).passedTime(), 0.25);
}

// A broadcast's receivers each get the event fresh, as the stage's frame does.
TEST(Events, ABroadcastReceiverThatStopsTheEventDoesNotSilenceTheNext) {
    auto stage = std::make_shared<display::Stage>(100, 100);
    auto parent = named("p"), a = named("a"), b = named("b");
    parent->addChild(a);
    parent->addChild(b);
    auto rec = std::make_shared<Recorder>();
    a->addEventListener(events::Event::ADDED_TO_STAGE,
                        rt::fn(rec.get(), [](rt::Event& e) { e.stopImmediatePropagation(); }));
    // Silenced by the listener before it on the same object, so "a" never appears in the log; b,
    // told separately, still does.
    a->addEventListener(events::Event::ADDED_TO_STAGE, rec->on("a"));
    b->addEventListener(events::Event::ADDED_TO_STAGE, rec->on("b"));
    stage->addChild(parent);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"b:addedToStage@b<b"}));
}

TEST(HitTest, TouchableVisibleAlphaMaskAndGroups) {
    auto stage = std::make_shared<display::Stage>(200, 200);
    auto under = std::make_shared<Quad>(100, 100);
    under->setName("under");
    auto cover = std::make_shared<Quad>(100, 100);
    cover->setName("cover");
    stage->addChild(under);
    stage->addChild(cover);
    EXPECT_EQ(stage->hitTest({50, 50}), cover);
    cover->setAlpha(0);  // alpha does not matter
    EXPECT_EQ(stage->hitTest({50, 50}), cover);
    // An object that is not touchable lets the hit through to what lies below it, unlike one with
    // alpha 0.
    cover->setTouchable(false);
    EXPECT_EQ(stage->hitTest({50, 50}), under);
    under->setVisible(false);
    EXPECT_EQ(stage->hitTest({50, 50}), stage);  // a miss inside hits the stage
    // x = 250 is beyond the stage's width of 200, so not even the stage is hit.
    EXPECT_EQ(stage->hitTest({250, 50}), nullptr);

    auto group = named("group");
    auto inner = std::make_shared<Quad>(20, 20);
    group->addChild(inner);
    group->setPosition(150, 150);
    stage->addChild(group);
    EXPECT_EQ(stage->hitTest({155, 155}), inner);
    // As a touch group, the container answers for its children: the same point now gives group in
    // place of inner.
    group->setTouchGroup(true);
    EXPECT_EQ(stage->hitTest({155, 155}), group);

    // A mask clips hits to its bounds.
    auto masked = std::make_shared<Quad>(100, 100);
    masked->setPosition(0, 100);
    stage->addChild(masked);
    // The mask lies in the quad's own space, so on the stage it covers x 0 to 10 and y 100 to 110.
    // (5, 105) is inside; (50, 150) is on the quad but outside the mask and falls to the stage.
    masked->setMask(std::make_shared<Quad>(10, 10));
    EXPECT_EQ(stage->hitTest({5, 105}), masked);
    EXPECT_EQ(stage->hitTest({50, 150}), stage);
}
