// The four-state button and the tab button: looks, taps, throttle, cancel rules, caption.
#include <gtest/gtest.h>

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
    EXPECT_DOUBLE_EQ(b->contents()->scaleX(), 0.9);
    EXPECT_DOUBLE_EQ(b->contents()->x(), 0.05 * 60);
    EXPECT_DOUBLE_EQ(b->contents()->y(), 0.05 * 24);
    finger.release(110, 110);
    EXPECT_EQ(b->contents()->scaleX(), 1.0);
    EXPECT_EQ(b->contents()->x(), 0);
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
    component::interfaces::DataTJStaticFun::btnhandle = rt::Function();
    EXPECT_EQ(seen, (std::vector<std::string>{"triggered", "hook 77"}));
    EXPECT_EQ(b->state(), "up");
}

TEST_F(Widgets, TheThrottleHoldsBackTriggeredButNotTheHook) {
    auto b = place(lookedButton(), 100, 100);
    b->setRecordID(5);
    int triggered = 0, hooks = 0;
    component::interfaces::DataTJStaticFun::btnhandle = rt::fn([&] { ++hooks; });
    b->addActionListener(rt::fn([&] { ++triggered; }), 500);
    finger.tap(120, 110);
    stage.frame(300 - 32);  // the second tap ends 300 ms after the first
    finger.tap(120, 110);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(hooks, 2);
    stage.frame(500);
    b->onClick();  // a tap from code: throttled the same way, no hook
    EXPECT_EQ(triggered, 2);
    EXPECT_EQ(hooks, 2);
    component::interfaces::DataTJStaticFun::btnhandle = rt::Function();
}

struct CancelCase {
    const char* name;
    bool inSheet;
    double moveX, moveY;
    int triggered;
};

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
        EXPECT_EQ(b->state(), c.triggered ? "down" : "up");
        finger.move(140, 115);  // back inside: no new press
        finger.release(140, 115);
        EXPECT_EQ(triggered, c.triggered);
        root()->removeChildren(0, -1, true);
    }
}

TEST_F(Widgets, ASelectedButtonIgnoresTaps) {
    auto b = place(lookedButton(), 100, 100);
    int triggered = 0;
    b->addEventListener(Event::TRIGGERED, rt::fn([&] { ++triggered; }));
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
    finger.hover(120, 110);
    finger.tap(120, 110);
    EXPECT_EQ(t->state(), "down");
    EXPECT_EQ(triggered, 2);
    t->setSelected(false);
    EXPECT_EQ(t->state(), "up");
}

TEST_F(Widgets, TheCaptionIsMadeOnDemandAndKeptWhenEmptied) {
    auto b = std::make_shared<K3Button>();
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
    EXPECT_EQ(field->fontName(), "msyh");
    EXPECT_EQ(b->fontnativeFilters(), starling::utils::K3Filter::K3buttonFilterARR());
    b->setText("");
    EXPECT_EQ(b->getTextField(), field);
    EXPECT_EQ(field->parent(), nullptr);
    b->setText("取消");
    EXPECT_EQ(field->parent(), b->contents().get());
    EXPECT_EQ(b->text(), "取消");
}

}  // namespace
