// The four-state button and the tab button: looks, taps, throttle, cancel rules, caption.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Button.h"
#include "component/K3ButtonParam.h"
#include "component/K3TabButton.h"
#include "component/K3TouchSheet.h"
#include "component/interfaces/DataTJStaticFun.h"
#include "component/widgets/WidgetFixture.h"
#include "rt/Error.h"
#include "starling/events/Event.h"
#include "starling/native/Mouse.h"
#include "starling/utils/K3Filter.h"

namespace {

using component::K3Button;
using component::K3TabButton;
using starling::events::Event;
using uitest::Widgets;

// A button "btn" with the four looks, at (100, 100) on the stage (80 x 30).
std::shared_ptr<K3Button> lookedButton() {
    auto b = std::make_shared<K3Button>();
    b->setAtlas("ui_widgets");
    // The numbers choose the looks by their tens: 1 is up, 11 over, 21 down and 31 disabled. The
    // button has no parent yet, so a test can place it on the stage or put it in a sheet first.
    b->setBgImage("btn", "1,11,21,31");
    return b;
}

TEST_F(Widgets, ButtonLooksFollowTheDecadesAndTheState) {
    auto b = place(lookedButton(), 100, 100);
    EXPECT_EQ(b->upState(), tex("btn_1"));
    EXPECT_EQ(b->downState(), tex("btn_21"));
    EXPECT_EQ(b->overState(), tex("btn_11"));
    EXPECT_EQ(b->disabledState(), tex("btn_31"));
    EXPECT_EQ(b->width(), 80);
    EXPECT_EQ(b->height(), 30);
    EXPECT_EQ(b->body()->texture(), tex("btn_1"));

    finger.hover(120, 110);
    EXPECT_EQ(b->state(), "over");
    EXPECT_EQ(b->body()->texture(), tex("btn_11"));
    EXPECT_EQ(starling::native::Mouse::cursor(), "button");
    finger.press(120, 110);
    EXPECT_EQ(b->state(), "down");
    EXPECT_EQ(b->body()->texture(), tex("btn_21"));
    EXPECT_EQ(b->contents()->scaleX(), 1.0);  // a down look: no shrinking
    // Disabled in the middle of a press: the state leaves "down" at once, and the release that
    // follows must not bring it back to "up". The contents keep alpha 1 because a disabled look
    // exists; without one they fade, as the next test shows.
    b->setEnabled(false);
    EXPECT_EQ(b->state(), "disabled");
    EXPECT_EQ(b->body()->texture(), tex("btn_31"));
    finger.release(120, 110);
    EXPECT_EQ(b->state(), "disabled");  // no touch handling while disabled
    EXPECT_EQ(starling::native::Mouse::cursor(), "auto");
    EXPECT_EQ(b->contents()->alpha(), 1.0);
    EXPECT_THROW(b->setState("pressed"), rt::ArgumentError);
}

TEST_F(Widgets, AButtonWithOnlyAnUpLookShrinksWhenPressedAndFadesWhenDisabled) {
    auto b = std::make_shared<K3Button>(std::make_shared<component::K3ButtonParam>("plainbtn"), "", "ui_widgets");
    place(b, 100, 100);
    EXPECT_EQ(b->width(), 60);
    finger.press(110, 110);
    EXPECT_EQ(b->state(), "down");
    EXPECT_EQ(b->body()->texture(), tex("plainbtn"));
    // With no down look the contents shrink to 0.9 about their centre. Each side gives up half of
    // the missing tenth, so the 60 x 24 contents move by 0.05 * 60 = 3 and 0.05 * 24 = 1.2.
    EXPECT_DOUBLE_EQ(b->contents()->scaleX(), 0.9);
    EXPECT_DOUBLE_EQ(b->contents()->x(), 0.05 * 60);
    EXPECT_DOUBLE_EQ(b->contents()->y(), 0.05 * 24);
    finger.release(110, 110);
    EXPECT_EQ(b->contents()->scaleX(), 1.0);
    EXPECT_EQ(b->contents()->x(), 0);
    // With no disabled look the up texture stays and the contents go to half alpha. Enabling the
    // button must undo the fade as well as the state.
    b->setEnabled(false);
    EXPECT_EQ(b->body()->texture(), tex("plainbtn"));
    EXPECT_DOUBLE_EQ(b->contents()->alpha(), 0.5);
    b->setEnabled(true);
    EXPECT_EQ(b->contents()->alpha(), 1.0);
    EXPECT_EQ(b->state(), "up");
}

TEST_F(Widgets, ATapTriggersOnceThenRunsTheClickHook) {
    auto b = place(lookedButton(), 100, 100);
    b->setRecordID(77);
    std::vector<std::string> seen;
    component::interfaces::DataTJStaticFun::btnhandle = rt::fn([&](int id) { seen.push_back("hook " + std::to_string(id)); });
    b->addEventListener(Event::TRIGGERED, rt::fn([&] { seen.push_back("triggered"); }));
    finger.tap(120, 110);
    // The hook is static and its lambda refers to the local vector. It has to be cleared before
    // the test returns, or a tap in a later test would call it with a dead reference.
    component::interfaces::DataTJStaticFun::btnhandle = rt::Function();
    EXPECT_EQ(seen, (std::vector<std::string>{"triggered", "hook 77"}));
    EXPECT_EQ(b->state(), "up");
}

TEST_F(Widgets, TheThrottleHoldsBackTriggeredButNotTheHook) {
    auto b = place(lookedButton(), 100, 100);
    b->setRecordID(5);
    int triggered = 0, hooks = 0;
    component::interfaces::DataTJStaticFun::btnhandle = rt::fn([&] { ++hooks; });
    // The second argument is the throttle in milliseconds. It limits only how often the listener
    // hears a tap; the hook counter beside it shows that each finger tap still reaches the hook.
    b->addActionListener(rt::fn([&] { ++triggered; }), 500);
    finger.tap(120, 110);
    stage.frame(300 - 32);  // the second tap ends 300 ms after the first
    finger.tap(120, 110);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(hooks, 2);
    // The second tap came 300 ms after the first, inside the 500 ms limit, and was held back.
    // Another 500 ms puts the next click 800 ms after the accepted one, so it goes through.
    stage.frame(500);
    b->onClick();  // a tap from code: throttled the same way, no hook
    EXPECT_EQ(triggered, 2);
    EXPECT_EQ(hooks, 2);
    component::interfaces::DataTJStaticFun::btnhandle = rt::Function();
}

// One press, move and release. The move is an absolute stage point, not an offset, and the
// expected count also decides which state the button must have after the move.
struct CancelCase {
    const char* name;
    bool inSheet;
    double moveX, moveY;
    int triggered;
};

// In a sheet the distance from the press point counts: 151 - 140 = 11 cancels although the pointer
// is still on the button, while 125 - 115 = 10 does not. Outside a sheet the button's edges
// widened by 10 count: 180 + 10 = 190 still holds and 190.5 cancels; at the top the limit is 100 -
// 10 = 90, so 89.5 cancels.
TEST_F(Widgets, AMoveCancelsThePressAsTheRulesSay) {
    // The button covers (100, 100) to (180, 130); presses begin at (140, 115).
    const CancelCase cases[] = {
        {"in a sheet, 11 to the right", true, 151, 115, 0},
        {"in a sheet, 11 to the left", true, 129, 115, 0},
        {"in a sheet, 11 upwards", true, 140, 104, 0},
        {"in a sheet, 10 down", true, 140, 125, 1},
        {"outside, 10 beyond the right edge", false, 190, 115, 1},
        {"outside, 10.5 beyond the right edge", false, 190.5, 115, 0},
        {"outside, 10.5 above the top", false, 140, 89.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = lookedButton();
        b->setPosition(100, 100);
        std::shared_ptr<component::K3TouchSheet> sheet;
        if (c.inSheet) {
            sheet = std::make_shared<component::K3TouchSheet>();
            sheet->setSize(400, 300);
            sheet->addChild(b);
            root()->addChild(sheet);
        } else {
            root()->addChild(b);
        }
        int triggered = 0;
        b->addEventListener(Event::TRIGGERED, rt::fn([&] { ++triggered; }));
        finger.press(140, 115);
        finger.move(c.moveX, c.moveY);
        // Checked before the release: a cancelled press returns to "up" on the move itself, not
        // when the finger lifts.
        EXPECT_EQ(b->state(), c.triggered ? "down" : "up");
        finger.move(140, 115);  // back inside: no new press
        finger.release(140, 115);
        EXPECT_EQ(triggered, c.triggered);
        // Removes and disposes the button, and the sheet if there is one, so the next case's press
        // at the same point meets only its own button.
        root()->removeChildren(0, -1, true);
    }
}

TEST_F(Widgets, ASelectedButtonIgnoresTaps) {
    auto b = place(lookedButton(), 100, 100);
    int triggered = 0;
    b->addEventListener(Event::TRIGGERED, rt::fn([&] { ++triggered; }));
    // Selection pins the "down" look: neither the hover nor the tap below changes it, and no event
    // is sent. Clearing it makes the same tap count again.
    b->setSelected(true);
    EXPECT_EQ(b->state(), "down");
    finger.hover(120, 110);
    finger.tap(120, 110);
    EXPECT_EQ(b->state(), "down");
    EXPECT_EQ(triggered, 0);
    b->setSelected(false);
    finger.tap(120, 110);
    EXPECT_EQ(triggered, 1);
}

TEST_F(Widgets, ATabButtonStaysDownAndTriggersOnEveryTap) {
    auto t = std::make_shared<K3TabButton>();
    t->setAtlas("ui_widgets");
    t->setBgImage("btn", "1,11,21,31");
    place(t, 100, 100);
    EXPECT_EQ(t->tabidx(), -1);
    int triggered = 0;
    t->addEventListener(Event::TRIGGERED, rt::fn([&] { ++triggered; }));
    finger.tap(120, 110);
    EXPECT_EQ(t->state(), "down");
    // The tab is already down here. Unlike a selected plain button it still takes the hover and
    // the second tap, keeps its look, and triggers again.
    finger.hover(120, 110);
    finger.tap(120, 110);
    EXPECT_EQ(t->state(), "down");
    EXPECT_EQ(triggered, 2);
    t->setSelected(false);
    EXPECT_EQ(t->state(), "up");
}

TEST_F(Widgets, TheCaptionIsMadeOnDemandAndKeptWhenEmptied) {
    auto b = std::make_shared<K3Button>();
    // With no text and no caption setting there is no field to return, not even on request. The
    // getters below answer from defaults in the meantime.
    EXPECT_EQ(b->getTextField(), nullptr);
    EXPECT_EQ(b->text(), "");
    EXPECT_EQ(b->fontName(), "Verdana");
    EXPECT_EQ(b->fontsize(), 12u);
    EXPECT_EQ(b->textHAlign(), "center");
    EXPECT_TRUE(b->fontnativeFilters().empty());

    b->setText("确定");
    auto field = b->getTextField();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->parent(), b->contents().get());
    // No font was set, yet the field uses msyh and not the Verdana reported before there was a
    // text. The filters likewise change from none to the button's standard set.
    EXPECT_EQ(field->fontName(), "msyh");
    EXPECT_EQ(b->fontnativeFilters(), starling::utils::K3Filter::K3buttonFilterARR());
    // Emptying the text only takes the field off the contents. The object is kept, so a pointer to
    // it stays good and the next text puts the same field back.
    b->setText("");
    EXPECT_EQ(b->getTextField(), field);
    EXPECT_EQ(field->parent(), nullptr);
    b->setText("取消");
    EXPECT_EQ(field->parent(), b->contents().get());
    EXPECT_EQ(b->text(), "取消");
}

// What a caption field shows and where: enough to tell two fields apart.
std::string captionState(K3Button& b) {
    // Asking for the field is not a plain read: it makes a caption that is still pending. For a
    // button whose caption was put off, this call is the moment its stored settings are turned
    // into a field.
    const auto& f = b.getTextField();
    if (!f) return "none";
    const auto& fmt = f->format();
    // The 99 stands for missing filters, which keeps them apart from an empty list with size 0.
    // The child index tells whether the caption lies above or below an overlay.
    std::string out = f->text() + "|" + fmt.font() + "|" + std::to_string(fmt.size()) + "|" +
                      std::to_string(fmt.color()) + "|" + (fmt.bold() ? "b" : "") + "|" + fmt.horizontalAlign() +
                      "|" + fmt.verticalAlign() + "|" + std::to_string(f->width()) + "x" + std::to_string(f->height()) +
                      "@" + std::to_string(f->x()) + "," + std::to_string(f->y()) + "|" +
                      (f->touchable() ? "t" : "") + (f->autoScale() ? "a" : "") + "|" +
                      std::to_string(f->nativeFilters() ? f->nativeFilters()->size() : 99) + "|at " +
                      std::to_string(b.contents()->getChildIndex(f)) + " of " +
                      std::to_string(b.contents()->numChildren());
    // Read after the field was fetched, so that a caption made by this very call is already
    // counted in the bounds.
    const auto r = b.getBounds(nullptr);
    return out + "|" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height);
}

TEST_F(Widgets, ACaptionMadeWhenFirstNeededEqualsOneMadeAtOnce) {
    using Step = std::function<void(K3Button&)>;
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"the layout's text step",
         {[](K3Button& b) { b.setFontName("msyh"); }, [](K3Button& b) { b.setFontsize(16); },
          [](K3Button& b) { b.setTextColor(0xFFCC00); }, [](K3Button& b) { b.setText("确定"); },
          [](K3Button& b) { b.setSize(80, 30); }}},
        {"a moved, bold, left caption laid out again",
         {[](K3Button& b) { b.setTextFieldXY(3, 4); }, [](K3Button& b) { b.setFontBold(true); },
          [](K3Button& b) { b.setTextHAlign("left"); }, [](K3Button& b) { b.setTextVAlign("bottom"); },
          [](K3Button& b) { b.setSize(60, 20); }, [](K3Button& b) { b.readjustSize(); },
          [](K3Button& b) { b.setText("取消"); }}},
        {"emptied: kept off the contents",
         {[](K3Button& b) { b.setText("a"); }, [](K3Button& b) { b.setText(""); }}},
        {"own filters, then an overlay over the caption",
         {[](K3Button& b) { b.setFontnativeFilters({}); }, [](K3Button& b) { b.setText("b"); },
          [](K3Button& b) { b.overlay(); }, [](K3Button& b) { b.setText("c"); }}},
        {"emptied before the overlay: shown again on top of it",
         {[](K3Button& b) { b.setText("x"); }, [](K3Button& b) { b.setText(""); },
          [](K3Button& b) { b.overlay(); }, [](K3Button& b) { b.setText("y"); }}},
        {"settings only, no text", {[](K3Button& b) { b.setFontSize(20); }}},
    };
    for (const auto& [name, steps] : cases) {
        auto late = std::make_shared<K3Button>();
        auto early = std::make_shared<K3Button>();
        // Both buttons take the same steps, but only the early one is asked for its field after
        // each step. The late one has to reach the same result from what it stored, including
        // where the caption belongs relative to an overlay added in between.
        for (const auto& step : steps) {
            step(*late);
            step(*early);
            early->getTextField();
        }
        // These getters come before captionState on purpose of the comparison: that call makes a
        // pending field, and the late button must already answer correctly without it.
        EXPECT_EQ(late->text(), early->text()) << name;
        EXPECT_EQ(late->fontName(), early->fontName()) << name;
        EXPECT_EQ(late->fontnativeFilters(), early->fontnativeFilters()) << name;
        EXPECT_EQ(captionState(*late), captionState(*early)) << name;
    }
    EXPECT_THROW(std::make_shared<K3Button>()->setTextHAlign("middle"), rt::ArgumentError);

    // A copy of a button whose caption is not made yet has the same caption.
    auto tpl = std::make_shared<K3Button>(nullptr, "复制");
    tpl->setFontsize(18);
    tpl->setTextColor(0x00FF00);
    auto copy = std::make_shared<K3Button>();
    // The clone has to come before captionState looks at the template, because that call would
    // make the template's caption and the case would no longer be tested.
    copy->clone(tpl);
    EXPECT_EQ(captionState(*copy), captionState(*tpl));
}

TEST_F(Widgets, ACaptionArrivesWithItsEventsWhileSomebodyListens) {
    auto box = std::make_shared<starling::display::Sprite>();
    std::vector<std::string> heard;
    // The event bubbles, so the box hears additions at any depth below it. The target tells the
    // box itself from something inside it.
    box->addEventListener(Event::ADDED, rt::fn([&](rt::Event& e) {
                              heard.push_back(e.target().get() == static_cast<rt::Object*>(box.get()) ? "box" : "part");
                          }));
    auto b = std::make_shared<K3Button>();
    box->addChild(b);
    // Adding the button was itself heard as a "part". Clearing the list leaves only what setText
    // causes: with a listener above, the caption is added at once and not put off until somebody
    // asks for it.
    heard.clear();
    b->setText("确定");
    ASSERT_EQ(heard, std::vector<std::string>{"part"});
    EXPECT_EQ(b->getTextField()->parent(), b->contents().get());

    // Made later while nobody listened: no event when it is made.
    auto quiet = std::make_shared<K3Button>(nullptr, "取消");
    // This text was given in the constructor, before the button had a parent. The box does listen
    // by the time getTextField makes the field, and it must still hear nothing.
    box->addChild(quiet);
    heard.clear();
    EXPECT_TRUE(quiet->getTextField());
    EXPECT_TRUE(heard.empty());
}

}  // namespace
