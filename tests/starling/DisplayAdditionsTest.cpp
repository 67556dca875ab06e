// What the game added to display objects: timed moves, objects disposed with their owner,
// rectangular clipping, the pointer in local coordinates, widget kinds in the parent chain,
// hiding without visible, and the cursor.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "starling/display/Image.h"
#include "starling/display/Quad.h"
#include "starling/display/Sprite.h"
#include "starling/events/K3ComponentMoveEvent.h"
#include "starling/events/Touch.h"
#include "starling/native/Mouse.h"
#include "starling/textures/Texture.h"
#include "support/starling/HeadlessStage.h"

namespace {

using starling::display::DisplayObject;
using starling::display::Quad;
using starling::display::Sprite;
using starling::events::K3ComponentMoveEvent;

class DisplayAdditions : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with its own empty 200
    // by 100 stage and no moves left over from another.
    testsupport::HeadlessStage stage{200, 100};
};

TEST_F(DisplayAdditions, AMoveStepsOnNativeFramesAndEndsOnceWithItsCallback) {
    auto q = std::make_shared<Quad>(10, 10);
    stage.root()->addChild(q);
    int completes = 0;
    std::vector<std::pair<double, double>> calls;
    q->addEventListener(K3ComponentMoveEvent::MOVE_COMPLETE, rt::fn([&](rt::Event& e) {
        ++completes;
        EXPECT_FALSE(e.bubbles());
    }));
    // Runs from (0, 0) to (100, 0) in 250 ms, so after a frame of 125 ms the quad is half way, at
    // x = 50.
    q->moveto(100, 0, 250, rt::fn([&](const rt::Value& at) {
        calls.emplace_back(at["x"].toNumber(), at["y"].toNumber());
    }));
    EXPECT_TRUE(q->isMoving());
    stage.frame(125);
    EXPECT_EQ(q->x(), 50);
    EXPECT_TRUE(q->isMoving());
    stage.frame(125);
    EXPECT_EQ(q->x(), 100);
    EXPECT_FALSE(q->isMoving());
    // These 300 ms lie after the end of the move. The counts below stay at one only if the step
    // stops running once the target is reached.
    stage.frames(3, 100);
    EXPECT_EQ(completes, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(100.0, 0.0));
    EXPECT_EQ(q->movedest(), starling::geom::Point(100, 0));

    // Each coordinate is truncated on the way; a move to where it is ends on the first frame.
    q->moveto(0, 7, 300);
    // A third of the way from (100, 0) to (0, 7): x is 100 - 33.3 = 66.7 and y is 2.3, which
    // truncate to 66 and 2.
    stage.frame(100);
    EXPECT_EQ(q->x(), 66);
    EXPECT_EQ(q->y(), 2);
    // This replaces the running move and gives no duration. The two completions counted are the
    // very first move and this one.
    q->moveto(int(q->x()), int(q->y()));
    stage.frame(1);
    EXPECT_FALSE(q->isMoving());
    EXPECT_EQ(completes, 2) << "the replaced move never ended";
}

TEST_F(DisplayAdditions, MoveendJumpsWithoutTheCallbackAndASecondMoveReplacesTheFirst) {
    auto q = std::make_shared<Quad>(10, 10);
    stage.root()->addChild(q);
    int completes = 0, first = 0, second = 0;
    q->addEventListener(K3ComponentMoveEvent::MOVE_COMPLETE, rt::fn([&] { ++completes; }));
    // Without a move there is no destination to jump to, so the position stays, but MOVE_COMPLETE
    // is still sent.
    q->moveend();
    EXPECT_EQ(completes, 1) << "also when no move runs";
    EXPECT_EQ(q->x(), 0);
    q->moveto(80, 40, 200, rt::fn([&] { ++first; }));
    stage.frame(100);
    // The first move is half done here. The 400 ms that follow would pass its end as well, so
    // first staying 0 shows that its callback went with it.
    q->moveto(0, 40, 200, rt::fn([&] { ++second; }));
    stage.frames(4, 100);
    EXPECT_EQ(q->x(), 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    q->moveto(60, 60, 1000, rt::fn([&] { ++first; }));
    stage.frame(100);
    // The jump goes to the destination (60, 60) at once. The 2000 ms after it exceed the 1000 ms
    // of the move, so a step that was still alive would call back.
    q->moveend();
    EXPECT_EQ(q->x(), 60);
    EXPECT_EQ(q->y(), 60);
    stage.frames(20, 100);
    EXPECT_EQ(first, 0);
}

TEST_F(DisplayAdditions, TheMoveOfADisposedOrDroppedObjectCallsNothing) {
    int calls = 0;
    auto q = std::make_shared<Quad>(10, 10);
    q->moveto(100, 0, 100, rt::fn([&] { ++calls; }));
    stage.frame(50);
    // Half of the 100 ms have passed, so the move is under way when the quad is disposed; the 250
    // ms that follow would otherwise finish it.
    q->dispose();
    stage.frames(5, 50);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(q->isMoving());
    // The step binds the object weakly: dropped, it is skipped.
    auto r = std::make_shared<Quad>(10, 10);
    r->moveto(100, 0, 100, rt::fn([&] { ++calls; }));
    r.reset();
    stage.frames(5, 50);
    EXPECT_EQ(calls, 0);
}

TEST_F(DisplayAdditions, ObjectsOffTheListAreDisposedWithTheirOwnerOnce) {
    struct Counted : Quad {
        Counted() : Quad(1, 1) {}
        int disposals = 0;
        void dispose() override {
            // The check has to come before the base call, after which isDisposed is true. A
            // repeated dispose passes through without being counted.
            if (!isDisposed()) ++disposals;
            Quad::dispose();
        }
    };
    auto owner = std::make_shared<Sprite>();
    auto a = std::make_shared<Counted>();
    auto b = std::make_shared<Counted>();
    // Disposed before it is handed over, so its single count comes from here and the owner must
    // not add to it.
    b->dispose();
    owner->put2NotInDisplayListDict(a);
    owner->put2NotInDisplayListDict(a);
    owner->put2NotInDisplayListDict(b);
    // An owner in its own list must not send dispose round in a circle.
    owner->put2NotInDisplayListDict(owner);
    owner->dispose();
    EXPECT_EQ(a->disposals, 1);
    EXPECT_EQ(b->disposals, 1);
    EXPECT_TRUE(owner->isDisposed());
    // The owner kept a alive until then.
    std::weak_ptr<Counted> held;
    {
        auto c = std::make_shared<Counted>();
        held = c;
        auto o = std::make_shared<Sprite>();
        o->put2NotInDisplayListDict(c);
        // From here the owner's list holds the only strong reference, which is why the weak
        // pointer is still valid on the next line.
        c.reset();
        EXPECT_FALSE(held.expired());
        o->dispose();
    }
    EXPECT_TRUE(held.expired());
}

TEST_F(DisplayAdditions, AClipRectReusesItsCanvasAndClipsHits) {
    auto s = std::make_shared<Sprite>();
    s->addChild(std::make_shared<Quad>(100, 80));
    stage.root()->addChild(s);
    EXPECT_FALSE(s->clipRect());
    s->setClipRect(starling::geom::Rectangle(10, 10, 30, 20));
    // Kept to compare by pointer: a later rectangle must reshape this same canvas and not bring a
    // new mask.
    auto canvas = s->mask();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(*s->clipRect(), starling::geom::Rectangle(10, 10, 30, 20));
    s->setClipRect(starling::geom::Rectangle(50, 20, 40, 40));
    EXPECT_EQ(s->mask(), canvas);
    EXPECT_EQ(*s->clipRect(), starling::geom::Rectangle(50, 20, 40, 40));
    // The clip now spans x 50 to 90 and y 20 to 60. (60, 30) is inside; (20, 15) lay in the first
    // rectangle but is outside this one, so the hit falls through to the stage.
    EXPECT_EQ(stage.stage().hitTest({60, 30}), s->getChildAt(0));
    EXPECT_EQ(stage.stage().hitTest({20, 15}).get(), &stage.stage()) << "outside the clip";
    // A mask that is no canvas stays.
    auto other = std::make_shared<Quad>(5, 5);
    s->setMask(other);
    s->setClipRect(starling::geom::Rectangle(0, 0, 1, 1));
    EXPECT_EQ(s->mask(), other);
    // Clearing the rectangle removes whatever mask is set, here even the quad that setClipRect had
    // left alone.
    s->setClipRect(std::nullopt);
    EXPECT_FALSE(s->mask());
    EXPECT_FALSE(s->clipRect());
}

TEST_F(DisplayAdditions, MouseXAndYAreTheNativePointerMadeLocalAndTruncated) {
    auto s = std::make_shared<Sprite>();
    s->setPosition(30.5, 10);
    s->setScale(2);
    stage.root()->addChild(s);
    stage.mouseMove(71, 31);
    EXPECT_EQ(s->mouseX(), 20);  // (71 - 30.5) / 2 = 20.25
    EXPECT_EQ(s->mouseY(), 10);  // (31 - 10) / 2 = 10.5
}

TEST_F(DisplayAdditions, WidgetKindsAreFoundInTheParentChain) {
    struct Sheet : Sprite {
        Sheet() { declareWidgetKind(kTouchSheetKind); }
    };
    struct List : Sheet {
        // The base constructor has already declared the touch sheet kind. Declaring a second kind
        // must add to it, since the same list is found as both below.
        List() { declareWidgetKind(kListBoxKind); }
    };
    auto list = std::make_shared<List>();
    auto row = std::make_shared<Sprite>();
    auto cell = std::make_shared<Quad>(1, 1);
    auto deeper = std::make_shared<Quad>(1, 1);
    auto rowChild = std::make_shared<Sprite>();
    list->addChild(row);
    row->addChild(cell);
    row->addChild(rowChild);
    rowChild->addChild(deeper);
    // The sheet is found at any depth: two levels up from cell, three from deeper. The search
    // begins at the parent, so the list is not inside itself.
    EXPECT_TRUE(cell->isInTouchSheet());
    EXPECT_TRUE(deeper->isInTouchSheet());
    EXPECT_FALSE(list->isInTouchSheet());
    // cell has row as parent and the list as grandparent, which is the one place looked at. The
    // grandparent of deeper is row, which is no list box.
    EXPECT_EQ(cell->isInListBox(), list);
    EXPECT_EQ(row->isInListBox(), nullptr) << "only the parent's parent";
    EXPECT_EQ(deeper->isInListBox(), nullptr);
}

TEST_F(DisplayAdditions, IsTouchingK3componentTakesAnyTarget) {
    auto s = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(10, 10);
    s->addChild(q);
    stage.root()->addChild(s);
    starling::events::Touch t(3);
    t.setTarget(q);
    rt::Object stranger;
    // The target q is a child of s, and s hangs below the stage, so both count as touched. An
    // object outside that chain, or null, does not.
    EXPECT_TRUE(t.isTouchingK3component(s.get()));
    EXPECT_TRUE(t.isTouchingK3component(&stage.stage()));
    EXPECT_FALSE(t.isTouchingK3component(&stranger));
    EXPECT_FALSE(t.isTouchingK3component(nullptr));
}

TEST_F(DisplayAdditions, AnImageWithoutTextureIsHiddenButKeepsVisible) {
    auto img = std::make_shared<starling::display::Image>();
    EXPECT_FALSE(img->hasVisibleArea());
    EXPECT_TRUE(img->visible());
    EXPECT_EQ(img->width(), 0);
    img->setTexture(starling::textures::Texture::fromColor(12, 8, 0xFF00FF00));
    EXPECT_TRUE(img->hasVisibleArea());
    EXPECT_EQ(img->width(), 12);
    // Taking the texture away brings back the size of 0 and the hidden state, while the flag read
    // by visible stays true throughout.
    img->setTexture(nullptr);
    EXPECT_FALSE(img->hasVisibleArea());
    EXPECT_TRUE(img->visible());
    EXPECT_EQ(img->height(), 0);
    // Any object can be hidden that way.
    auto q = std::make_shared<Quad>(4, 4);
    // The argument reads like that of setVisible: false hides the object.
    q->setHidevisible(false);
    EXPECT_FALSE(q->hasVisibleArea());
}

TEST_F(DisplayAdditions, TheCursorTakesKnownNamesOnly) {
    using starling::native::Mouse;
    EXPECT_EQ(Mouse::cursor(), "auto");
    Mouse::setCursor("button");
    EXPECT_EQ(Mouse::cursor(), "button");
    // An unknown name is ignored without an error, and the cursor set before it stays.
    Mouse::setCursor("no such cursor");
    EXPECT_EQ(Mouse::cursor(), "button");
    // The cursor is static state shared by the whole process, so the test puts back the value it
    // expects at its start.
    Mouse::setCursor("auto");
    EXPECT_EQ(Mouse::cursor(), "auto");
}

}  // namespace
