// The check box: its four looks, taps that toggle, the disabled box, the caption.
#include <gtest/gtest.h>

#include <memory>

#include "component/K3CheckBox.h"
#include "component/K3TouchSheet.h"
#include "component/widgets/WidgetFixture.h"
#include "starling/events/Event.h"

namespace {

using component::K3CheckBox;
using starling::events::Event;
using uitest::Widgets;

// A box with the four looks at (100, 100); the box image is 20 x 20.
std::shared_ptr<K3CheckBox> box() {
    auto c = std::make_shared<K3CheckBox>();
    c->setAtlas("ui_widgets");
    // The numbers mean other looks than on a button: 1 is unselected, 11 selected, 21 disabled and
    // unselected, 31 disabled and selected.
    c->setBgImage("check", "1,11,21,31");
    // The widget is 120 wide but its image only 20, so the caption starts at x = 20, and a press
    // can move well to the right and still be on the box.
    c->setSize(120, 20);
    return c;
}

TEST_F(Widgets, ATapTogglesTheBoxWithOneTriggered) {
    auto c = place(box(), 100, 100);
    EXPECT_EQ(c->image()->texture(), tex("check_1"));
    EXPECT_EQ(c->caption()->x(), 20);
    int triggered = 0;
    c->addEventListener(Event::TRIGGERED, rt::fn([&] { ++triggered; }));
    finger.tap(110, 110);
    EXPECT_TRUE(c->selected());
    EXPECT_EQ(c->image()->texture(), tex("check_11"));
    EXPECT_EQ(triggered, 1);
    finger.tap(110, 110);
    EXPECT_FALSE(c->selected());
    EXPECT_EQ(c->image()->texture(), tex("check_1"));
    EXPECT_EQ(triggered, 2);
}

TEST_F(Widgets, ADisabledBoxShowsItsLooksAndIgnoresTaps) {
    auto c = place(box(), 100, 100);
    int triggered = 0;
    c->addEventListener(Event::TRIGGERED, rt::fn([&] { ++triggered; }));
    c->setEnabled(false);
    EXPECT_EQ(c->image()->texture(), tex("check_21"));
    finger.tap(110, 110);
    EXPECT_FALSE(c->selected());
    EXPECT_EQ(triggered, 0);
    // Disabling blocks taps only. Code can still change the selection, and the look follows it
    // from 21 to 31.
    c->setSelected(true);
    EXPECT_EQ(c->image()->texture(), tex("check_31"));
}

TEST_F(Widgets, ABoxWithOnlyItsFirstLookShowsItAlways) {
    auto c = std::make_shared<K3CheckBox>();
    c->setAtlas("ui_widgets");
    // Without a frame list the name is used as it stands and there is only one look. All four
    // combinations of enabled and selected must fall back to it and not to an empty image.
    c->setBgImage("check_1");
    for (bool enabled : {true, false})
        for (bool selected : {false, true}) {
            c->setEnabled(enabled);
            c->setSelected(selected);
            EXPECT_EQ(c->image()->texture(), tex("check_1"));
        }
}

TEST_F(Widgets, AScrollInASheetCancelsTheBoxPress) {
    auto sheet = std::make_shared<component::K3TouchSheet>();
    sheet->setSize(400, 300);
    root()->addChild(sheet);
    auto c = box();
    c->setPosition(100, 100);
    sheet->addChild(c);
    int triggered = 0;
    c->addEventListener(Event::TRIGGERED, rt::fn([&] { ++triggered; }));
    finger.press(110, 110);
    // 121 - 110 = 11 is more than the 10 a press in a sheet may move. The point is still on the
    // box, which reaches from 100 to 220, so it is the distance that cancels the press.
    finger.move(121, 110);
    finger.release(121, 110);
    EXPECT_FALSE(c->selected());
    EXPECT_EQ(triggered, 0);
}

TEST_F(Widgets, TheCaptionTakesTheAlignmentAtTheNextText) {
    auto c = box();
    c->setText("自动");
    EXPECT_EQ(c->caption()->hAlign(), "left");
    EXPECT_EQ(c->caption()->fontName(), "msyh");
    // This only stores the alignment. The existing caption stays "left" until the next setText
    // applies it.
    c->setHVAlign("right");
    EXPECT_EQ(c->caption()->hAlign(), "left");
    c->setText("自动战斗");
    EXPECT_EQ(c->caption()->hAlign(), "right");
    EXPECT_EQ(c->text(), "自动战斗");
    EXPECT_EQ(c->caption()->width(), 120);
}

}  // namespace
