// The widget base's taps, programmatic clicks, click reports, child search, copies and drags.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component/K3Button.h"
#include "component/K3Component.h"
#include "component/K3TouchSheet.h"
#include "component/interfaces/DataTJStaticFun.h"
#include "component/UiFixture.h"
#include "devserver/Frames.h"
#include "devserver/GameServer.h"
#include "network/TcpSock.h"
#include "rt/PlatformProfile.h"
#include "starling/display/Quad.h"
#include "starling/events/Event.h"
#include "starling/core/StageTimerData.h"
#include "starling/events/Touch.h"

namespace {

using component::K3Component;
using starling::events::Event;
using uitest::Ui;

// One touch event in stage coordinates.
struct Step {
    const char* phase;
    double x, y;
};

// A touch sequence under one setting of sheet, platform and scroll flag, with the number of
// triggered events it has to give.
struct TouchCase {
    const char* name;
    bool inSheet;
    bool phone;
    bool allowWhenScroll;
    std::vector<Step> steps;
    int triggered;
};

// The component covers (50, 50) to (150, 150) on the stage; presses begin at its middle.
const TouchCase kTouchCases[] = {
    {"a tap ending 14 units away triggers", false, false, false,
     {{"began", 100, 100}, {"ended", 114, 100}}, 1},
    {"a tap ending 15 units away does not", false, false, false,
     {{"began", 100, 100}, {"ended", 100, 115}}, 0},
    {"10 beyond the right edge keeps the press", false, false, false,
     {{"began", 100, 100}, {"moved", 160, 100}, {"moved", 100, 100}, {"ended", 100, 100}}, 1},
    {"11 beyond the right edge cancels it for good", false, false, false,
     {{"began", 100, 100}, {"moved", 161, 100}, {"moved", 100, 100}, {"ended", 100, 100}}, 0},
    {"11 above the top cancels it", false, false, false,
     {{"began", 100, 100}, {"moved", 100, 39}, {"moved", 100, 100}, {"ended", 100, 100}}, 0},
    {"the next began re-arms a cancelled press", false, false, false,
     {{"began", 100, 100}, {"moved", 161, 100}, {"ended", 100, 100}, {"began", 100, 100}, {"ended", 100, 100}}, 1},
    {"in a sheet on the desktop the first move cancels", true, false, false,
     {{"began", 100, 100}, {"moved", 101, 100}, {"ended", 101, 100}}, 0},
    {"in a sheet on a phone a step of 10 keeps the press", true, true, false,
     {{"began", 100, 100}, {"moved", 110, 100}, {"moved", 100, 90}, {"ended", 100, 100}}, 1},
    {"in a sheet on a phone a step of 11 cancels it", true, true, false,
     {{"began", 100, 100}, {"moved", 100, 111}, {"ended", 100, 100}}, 0},
    {"AllowTouchWhenScroll: no move cancels", true, false, true,
     {{"began", 100, 100}, {"moved", 390, 290}, {"moved", 105, 100}, {"ended", 105, 100}}, 1},
    {"AllowTouchWhenScroll outside a sheet too", false, false, true,
     {{"began", 100, 100}, {"moved", 390, 290}, {"ended", 110, 100}}, 1},
};

// The limits sit between neighbouring cases. A tap may end 14 units from its start but not 15. The
// press area reaches 10 beyond the component, so x = 160 holds while 161 and y = 39 cancel. In a
// sheet on a phone a move may go 10 on each axis, as the step back from (110, 100) to (100, 90)
// shows, but 11 cancels. With AllowTouchWhenScroll the way does not count, just where the tap
// ends.
TEST_F(Ui, TouchSequencesTriggerAsTheTapRulesSay) {
    for (const auto& tc : kTouchCases) {
        SCOPED_TRACE(tc.name);
        // Set anew for each case, before the component is made, so a phone case does not carry
        // over into the next one.
        rt::PlatformProfile::setCurrent(rt::PlatformProfile(tc.phone ? rt::PlatformKind::Android : rt::PlatformKind::Desktop));
        auto c = solid(50, 50, 100, 100);
        std::shared_ptr<component::K3TouchSheet> sheet;
        if (tc.inSheet) {
            // The sheet begins at (0, 0), so the component keeps the same stage coordinates as
            // without it.
            sheet = std::make_shared<component::K3TouchSheet>();
            sheet->setSize(400, 300);
            sheet->addChild(c);
            root()->addChild(sheet);
        } else {
            root()->addChild(c);
        }
        c->setAllowTouchWhenScroll(tc.allowWhenScroll);
        int triggered = 0;
        c->addEventListener(Event::TRIGGERED, rt::fn([&](rt::Event& e) {
            ++triggered;
            EXPECT_TRUE(e.bubbles());
            EXPECT_NE(e.data.instanceAs<starling::events::Touch>(), nullptr);
        }));
        for (const auto& s : tc.steps) {
            // One frame for each step, so that every phase is handled by itself and in order.
            stage.touch(1, s.phase, s.x, s.y);
            stage.frame();
        }
        EXPECT_EQ(triggered, tc.triggered);
        (sheet ? std::static_pointer_cast<K3Component>(sheet) : c)->removeFromParent(true);
    }
}

// The touch listener comes with the first triggered listener and goes with the last one, so a
// component nobody listens to does no touch work. Removal one by one and removal of all at once
// are checked separately.
TEST_F(Ui, TouchesAreHandledOnlyWhileTriggeredHasListeners) {
    auto c = solid(50, 50, 100, 100);
    root()->addChild(c);
    auto tap = [&] {
        stage.touch(1, "began", 100, 100);
        stage.frame();
        stage.touch(1, "ended", 100, 100);
        stage.frame();
    };
    int first = 0, second = 0;
    auto f1 = rt::fn([&] { ++first; });
    auto f2 = rt::fn([&] { ++second; });
    EXPECT_FALSE(c->hasEventListener(Event::TOUCH));
    c->addEventListener(Event::TRIGGERED, f1);
    EXPECT_TRUE(c->hasEventListener(Event::TOUCH));
    c->addEventListener(Event::TRIGGERED, f2);
    c->removeEventListener(Event::TRIGGERED, f1);
    EXPECT_TRUE(c->hasEventListener(Event::TOUCH)) << "one of two removed";
    tap();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    c->removeEventListener(Event::TRIGGERED, f2);
    EXPECT_FALSE(c->hasEventListener(Event::TOUCH)) << "the last removed";
    c->addEventListener(Event::TRIGGERED, f1);
    // The way that drops every listener of the type without naming one has to release the touch
    // listener as well.
    c->removeEventListeners(Event::TRIGGERED);
    EXPECT_FALSE(c->hasEventListener(Event::TOUCH));
}

// Every component shares one touch handler, which answers the component the touch reaches; a
// widget class with a handler of its own keeps one touch listener however many "triggered"
// listeners come. One tap is one "triggered": a listening control inside a listening one reports
// it, and the outer one hears that report alone (nothing, when the inner one stops it); a tap on
// a part that does not listen (a plain component, an image) is the outer one's own.
TEST_F(Ui, ATapIsReportedOnceByTheInnermostListeningControl) {
    // On the stage the outer one covers (50, 50) to (300, 150). The controls inside are 40 x 40
    // from y = 60 on, beginning at x = 60, 110, 160 and 210, so the taps at 80, 130, 180 and 230
    // hit their middles. The image spans y = 110 to 140.
    auto outer = solid(50, 50, 250, 100);
    auto inner = solid<K3Component>(10, 10, 40, 40);
    auto button = solid<component::K3Button>(60, 10, 40, 40);
    auto stopper = solid<K3Component>(110, 10, 40, 40);
    auto plain = solid<K3Component>(160, 10, 40, 40);
    auto image = std::make_shared<starling::display::Quad>(40, 30, 0x404040);
    image->setPosition(10, 60);
    for (const auto& c : {inner, std::static_pointer_cast<K3Component>(button), stopper, plain}) outer->addChild(c);
    outer->addChild(image);
    root()->addChild(outer);
    const std::vector<std::pair<const rt::Object*, std::string>> names = {
        {outer.get(), "outer"}, {inner.get(), "inner"}, {button.get(), "button"}, {stopper.get(), "stopper"}};
    std::vector<std::string> heard;
    // Notes each report as listener<source, so "outer<inner" is the inner control's event heard by
    // the outer one. The name is captured by value because the listener outlives this call.
    auto listen = [&](const std::shared_ptr<K3Component>& c, std::string name, bool stop = false) {
        c->addEventListener(Event::TRIGGERED, rt::fn([&heard, &names, name, stop](rt::Event& e) {
            // Stays a question mark when the event comes from an object not in the list, such as
            // the plain component or the image, and so fails the comparison.
            std::string from = "?";
            for (const auto& [o, n] : names)
                if (e.targetPtr() == o) from = n;
            heard.push_back(name + "<" + from);
            if (stop) e.stopPropagation();
        }));
    };
    listen(outer, "outer");
    listen(inner, "inner");
    listen(button, "button");
    // Two listeners on the button: a single tap has to reach both, while the count below shows one
    // touch listener. A second one would report the tap twice.
    listen(button, "button2");
    listen(stopper, "stopper", true);
    EXPECT_EQ(button->listenerCount(Event::TOUCH), 1u);
    EXPECT_EQ(inner->listenerCount(Event::TOUCH), 1u);
    EXPECT_FALSE(plain->hasEventListener(Event::TOUCH));
    struct Case {
        const char* on;
        double x, y;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"a listening component", 80, 80, {"inner<inner", "outer<inner"}},
        {"a button", 130, 80, {"button<button", "button2<button", "outer<button"}},
        {"a component that stops its report", 180, 80, {"stopper<stopper"}},
        {"a component that does not listen", 230, 80, {"outer<outer"}},
        {"an image", 80, 125, {"outer<outer"}},
        {"the outer one itself", 280, 130, {"outer<outer"}},
        {"the listening component again", 70, 70, {"inner<inner", "outer<inner"}},
    };
    // The cases run on the same objects; the last one goes back to the inner control to show that
    // the taps between left nothing behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on);
        heard.clear();
        stage.touch(1, "began", c.x, c.y);
        stage.frame();
        stage.touch(1, "ended", c.x, c.y);
        stage.frame();
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(Ui, CallclickReachesDirectChildComponentsOnly) {
    auto parent = std::make_shared<K3Component>();
    auto child = std::make_shared<K3Component>();
    auto grandchild = std::make_shared<K3Component>();
    parent->setPosition(30, 20);
    parent->addChild(child);
    child->addChild(grandchild);
    root()->addChild(parent);
    std::vector<K3Component*> targets;
    for (auto* k : {parent.get(), child.get(), grandchild.get()})
        k->addEventListener(Event::TRIGGERED, rt::fn([&targets, k](rt::Event& e) {
            // Triggered bubbles, so the parent also hears the child's event. Comparing the target
            // counts each component for its own click and not for those below it.
            if (e.targetPtr() == k) targets.push_back(k);
        }));
    std::shared_ptr<starling::events::Touch> touch;
    parent->addEventListener(Event::TRIGGERED, rt::fn([&](rt::Event& e) {
        // The same test keeps the touch of the child's click from replacing the parent's.
        if (e.targetPtr() == parent.get()) touch = e.data.instanceAs<starling::events::Touch>();
    }));
    parent->callclick(true);
    // The parent comes first, then its child; the grandchild gets no click.
    EXPECT_EQ(targets, (std::vector<K3Component*>{parent.get(), child.get()}));
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->id(), 999);
    // The component's position taken through its own transform.
    EXPECT_EQ(touch->globalX(), 60);
    EXPECT_EQ(touch->globalY(), 40);
    // An error inside a listener stays inside callclick.
    child->addEventListener(Event::TRIGGERED, rt::fn([] { throw rt::Error("boom"); }));
    EXPECT_NO_THROW(child->callclick());
}

// Runs against a real server on the local machine, so the click is checked as the message that
// arrives, not just as a call.
TEST_F(Ui, DoClickReportsTheRecordIdToTheServerAndTheHook) {
    devserver::GameServer server;
    server.start();
    auto sock = network::TcpSock::getMe();
    sock->ConnectServer("127.0.0.1", server.port());
    ASSERT_TRUE(stage.driver().runUntil([&] {
        // The connection is made in real time while the stage runs on its own clock; the pause
        // gives the socket time between polls.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return sock->connected();
    }));
    std::vector<int> hooked;
    // The hook is static and refers to a local vector, so it has to be emptied before the test
    // ends.
    component::interfaces::DataTJStaticFun::btnhandle = rt::fn([&](int id) { hooked.push_back(id); });
    auto c = std::make_shared<K3Component>();
    c->doClick();  // record id 0: nothing
    c->setRecordID(0x1234);
    c->doClick();
    stage.frame();
    auto msg = server.waitForMessage(0x02F0, std::chrono::seconds(5));
    ASSERT_TRUE(msg);
    ASSERT_EQ(msg->body().size(), 2u);
    // The id goes out low byte first: 0x34 | (0x12 << 8) = 0x1234.
    EXPECT_EQ(msg->body()[0] | (msg->body()[1] << 8), 0x1234);
    EXPECT_EQ(hooked, std::vector<int>{0x1234});
    // The record id 0 sent nothing before it.
    EXPECT_EQ(server.received().size(), 1u);
    component::interfaces::DataTJStaticFun::btnhandle = {};
    sock->close();
    server.stop();
}

// Two children share id 5, and the one added first is the answer. Id 7 lies one level deeper and
// gives null, as does an id nobody has.
TEST_F(Ui, GetComponentAnswersTheFirstDirectChildOfTheId) {
    auto parent = std::make_shared<K3Component>();
    auto a = std::make_shared<K3Component>();
    auto b = std::make_shared<K3Component>();
    auto inner = std::make_shared<K3Component>();
    a->setID(5);
    b->setID(5);
    inner->setID(7);
    parent->addChild(a);
    parent->addChild(b);
    a->addChild(inner);
    EXPECT_EQ(parent->getComponent(5), a);
    EXPECT_EQ(parent->getComponent(7), nullptr) << "a grandchild is not searched";
    EXPECT_EQ(parent->getComponent(1), nullptr);
    EXPECT_EQ(parent->getDialog(), nullptr);
}

// The template is three levels deep with a different class at the bottom, so a copy that stopped
// at the direct children, or made plain components throughout, would fail.
TEST_F(Ui, CloneCopiesNestedChildComponents) {
    auto tpl = std::make_shared<K3Component>();
    tpl->setPosition(12, 34);
    tpl->setSize(120, 80);
    tpl->setID(3);
    tpl->setRecordID(77);
    tpl->setLocation(0);
    auto child = std::make_shared<K3Component>();
    child->setID(4);
    child->setSize(20, 10);
    auto grand = std::make_shared<component::K3TouchSheet>();
    grand->setID(5);
    child->addChild(grand);
    tpl->addChild(child);
    tpl->setVisible(false);

    auto copy = std::make_shared<K3Component>();
    // Both template and copy are hidden beforehand, so the visible copy below shows that clone
    // turns it on and does not take the template's state.
    copy->setVisible(false);
    copy->clone(tpl);
    EXPECT_EQ(copy->x(), 12);
    EXPECT_EQ(copy->y(), 34);
    EXPECT_EQ(copy->width(), 120);
    EXPECT_EQ(copy->height(), 80);
    EXPECT_EQ(copy->ID(), 3);
    EXPECT_EQ(copy->getRecordID(), 0) << "the record id is not copied";
    EXPECT_TRUE(copy->visible());
    auto c = copy->getComponent(4);
    ASSERT_TRUE(c);
    // The copy has to own new children; sharing the template's would move them out of it, since a
    // display object has one parent.
    EXPECT_NE(c, child);
    EXPECT_EQ(c->width(), 20);
    auto g = c->getComponent(5);
    ASSERT_TRUE(g);
    EXPECT_NE(g, grand);
    EXPECT_TRUE(std::dynamic_pointer_cast<component::K3TouchSheet>(g)) << "each copy keeps its class";
}

// The distance between pointer and component is fixed at startDrag: (60, 55) - (50, 50) = (10, 5).
// The pointer at (100, 75) thus puts the component at (90, 70), and (80, 80) puts it at (70, 75).
TEST_F(Ui, ADragFollowsTheNativePointerWithOndrag) {
    auto c = solid(50, 50, 40, 40);
    root()->addChild(c);
    int drags = 0;
    c->addEventListener(Event::ON_DRAG, rt::fn([&] { ++drags; }));
    stage.mouseMove(60, 55);
    // The pointer's place has to be known before the drag starts, since the distance is taken from
    // it.
    stage.frame();
    c->startDrag();
    stage.mouseMove(100, 75);
    stage.frame();
    EXPECT_EQ(c->x(), 90);
    EXPECT_EQ(c->y(), 70);
    stage.mouseMove(80, 80);
    // No frame in between: the move itself shifts the component.
    EXPECT_EQ(c->x(), 70);
    EXPECT_EQ(c->y(), 75);
    EXPECT_EQ(drags, 2);
    c->stopDrag();
    stage.mouseMove(10, 10);
    EXPECT_EQ(c->x(), 70);
    // A disposed component is no longer moved.
    c->startDrag();
    c->dispose();
    stage.mouseMove(200, 200);
    // Neither the move after stopDrag nor the one after dispose gave an event.
    EXPECT_EQ(drags, 2);
}

// A sprite that waits for its pictures: the hook counts its calls and stops at a given one.
class Waiting : public K3Component {
public:
    int calls = 0;
    // The default matches no timer count, so the check runs until it gives up by itself.
    int stopAt = -1;

protected:
    void onCheckImage(const std::shared_ptr<starling::core::StageTimerData>& e) override {
        ++calls;
        // Every test below starts the check with two parameters, and they have to be there at each
        // call.
        EXPECT_EQ(CheckImageParams().size(), 2u);
        // The hook may be called without timer data; such a call is counted but cannot stop the
        // check.
        if (e && e->currentCount == stopAt) stopCheckImage();
    }
};

TEST_F(Ui, ACheckItsHookNeverStopsGivesUpWithIoErrorAtCount100) {
    auto w = std::make_shared<Waiting>();
    int errors = 0;
    w->addEventListener(Event::IO_ERROR, rt::fn([&](rt::Event& e) {
        ++errors;
        EXPECT_FALSE(e.bubbles());
    }));
    w->startCheckImage({rt::Value("a"), rt::Value(2)});
    // Ends at the first error, or after 400 frames of 16 ms, 6.4 s of the stage's clock, so a
    // check that does not give up fails instead of hanging.
    for (int i = 0; i < 400 && errors == 0; ++i) stage.frame(16);
    EXPECT_EQ(errors, 1);
    // Either count is fine: whether the hook is still called on the tick that gives up is left
    // open.
    EXPECT_GE(w->calls, 99);
    EXPECT_LE(w->calls, 100);
    EXPECT_FALSE(w->isCheckingImage());
    // Giving up also has to take the check off the shared timer, or it would go on ticking.
    EXPECT_EQ(timer->size(), 0u);

    auto stopped = std::make_shared<Waiting>();
    stopped->stopAt = 3;
    stopped->addEventListener(Event::IO_ERROR, rt::fn([&] { ++errors; }));
    stopped->startCheckImage({rt::Value("a"), rt::Value(2)});
    // As long as the loop above allowed for giving up, so an error that was still to come would
    // show.
    stage.frames(400, 16);
    EXPECT_EQ(stopped->calls, 3);
    // The counter is shared with the first sprite, so 1 is that sprite's error and nothing was
    // added.
    EXPECT_EQ(errors, 1) << "a check its hook stopped gives no error";

    auto disposed = std::make_shared<Waiting>();
    disposed->startCheckImage({rt::Value("a"), rt::Value(2)});
    stage.frames(3, 16);
    // Whatever the first 48 ms brought; what matters is that the number stands still after the
    // dispose.
    const int before = disposed->calls;
    disposed->dispose();
    stage.frames(200, 16);
    EXPECT_EQ(disposed->calls, before) << "a disposed sprite is checked no more";
    EXPECT_EQ(timer->size(), 0u);
}

// The unclosed group does not compile and is left out without an error to the caller, and the
// pattern after it is still taken, so "bad" ends up at index 1. The list is static: the count of 2
// holds if it is empty when the test begins.
TEST_F(Ui, FilterPatternsCompileOnceAndBadOnesAreSkipped) {
    K3Component::setFilterText("坏人");
    K3Component::setFilterText("(unclosed");
    K3Component::setFilterText("bad");
    ASSERT_EQ(K3Component::m_cPatternV().size(), 2u);
    EXPECT_TRUE(K3Component::m_cPatternV()[1].ignoreCase());
    EXPECT_TRUE(K3Component::m_cPatternV()[1].global());
    // The pattern is found inside a longer text; it need not match the whole of it.
    EXPECT_TRUE(K3Component::m_cPatternV()[0].test("一个坏人"));
}

}  // namespace
