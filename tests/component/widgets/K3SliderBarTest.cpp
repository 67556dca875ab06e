// The slider: presses centre the knob, drags follow the finger, ratio clamps.
#include <gtest/gtest.h>

#include <memory>

#include "component/K3SliderBar.h"
#include "component/widgets/WidgetFixture.h"
#include "starling/display/Quad.h"
#include "starling/events/Event.h"

namespace {

using component::K3SliderBar;
using starling::events::Event;
using uitest::Widgets;

// A slider of the given length at (100, 100) with the 20 x 20 knob and a bar that takes
// touches everywhere.
std::shared_ptr<K3SliderBar> slider(int style, int w, int h) {
    auto s = std::make_shared<K3SliderBar>();
    s->setStyle(style);
    s->setAtlas("ui_widgets");
    s->setSize(w, h);
    s->addSuperChild(std::make_shared<starling::display::Quad>(w, h, 0x303030));
    s->setSliderBgImage("sliderknob", "1,11,21,31");
    return s;
}

// The finger at 115 is 15 into the slider; less half the knob, 10, the knob goes to 5. Its travel
// is 200 - 20 = 180, which is what the ratio divides by. At 299 the knob would land on 189 and is
// held at 180.
TEST_F(Widgets, APressCentresTheKnobUnderTheFinger) {
    auto s = place(slider(K3SliderBar::K3SLIDERBAR_TYPE_HORIZONTAL, 200, 20), 100, 100);
    ASSERT_EQ(s->slider()->width(), 20);
    int triggered = 0;
    s->addEventListener(Event::TRIGGERED, rt::fn([&] { ++triggered; }));
    finger.press(115, 110);
    EXPECT_EQ(s->slider()->x(), 5);
    EXPECT_DOUBLE_EQ(s->ratio(), 5.0 / 180);
    EXPECT_EQ(s->touchState(), 2);
    finger.release(115, 110);
    EXPECT_EQ(triggered, 1);  // the press only; the release sends nothing
    finger.press(299, 110);
    EXPECT_EQ(s->slider()->x(), 180);
    EXPECT_EQ(s->ratio(), 1);
    finger.release(299, 110);
}

TEST_F(Widgets, ADragPastAnEndWaitsForTheFingerToComeBack) {
    auto s = place(slider(K3SliderBar::K3SLIDERBAR_TYPE_HORIZONTAL, 200, 20), 100, 100);
    int triggered = 0;
    s->addEventListener(Event::TRIGGERED, rt::fn([&] { ++triggered; }));
    finger.press(140, 110);  // knob at 30
    // The knob would be at 30 - 80 = -50. It is drawn at 0, but the overshoot still counts, so
    // moving back to 90 leaves it at -20, still held at 0. At 150 it is under the finger again:
    // 150 - 100 - 10 = 40.
    finger.move(60, 110);    // 50 past the left end
    EXPECT_EQ(s->slider()->x(), 0);
    finger.move(90, 110);    // 30 back: still 20 short
    EXPECT_EQ(s->slider()->x(), 0);
    EXPECT_EQ(s->ratio(), 0);
    finger.move(150, 110);
    EXPECT_EQ(s->slider()->x(), 40);
    finger.release(150, 110);
    // One event for the press and one for each of the three moves, including the move that left
    // the knob at 0.
    EXPECT_EQ(triggered, 4);
}

TEST_F(Widgets, AVerticalSliderKeepsItsKnobOnTheBar) {
    auto s = place(slider(K3SliderBar::K3SLIDERBAR_TYPE_VERTICAL, 20, 150), 100, 100);
    // The same sums along y: 150 - 100 - 10 = 40, and the far end is 150 - 20 = 130.
    finger.press(110, 150);
    EXPECT_EQ(s->slider()->y(), 40);
    finger.move(110, 20);
    EXPECT_EQ(s->slider()->y(), 0);
    finger.move(110, 290);
    EXPECT_EQ(s->slider()->y(), 130);
    EXPECT_EQ(s->ratio(), 1);
}

TEST_F(Widgets, RatioClampsAndAKnobAsLongAsTheBarGivesZero) {
    // This slider is on no stage; setRatio() clamps and moves the knob without one.
    auto s = slider(K3SliderBar::K3SLIDERBAR_TYPE_HORIZONTAL, 200, 20);
    s->setRatio(1.5);
    EXPECT_EQ(s->ratio(), 1);
    EXPECT_EQ(s->slider()->x(), 180);
    s->setRatio(-0.2);
    EXPECT_EQ(s->ratio(), 0);
    EXPECT_EQ(s->slider()->x(), 0);

    // The knob fills the bar, so the travel is 20 - 20 = 0 and a ratio would be 0 / 0. It must
    // come out as 0, not NaN, and no ratio can move the knob.
    auto full = place(slider(K3SliderBar::K3SLIDERBAR_TYPE_HORIZONTAL, 20, 20), 100, 100);
    finger.press(110, 110);
    finger.move(115, 110);
    EXPECT_EQ(full->ratio(), 0);
    EXPECT_EQ(full->slider()->x(), 0);
    full->setRatio(0.5);
    EXPECT_EQ(full->slider()->x(), 0);
}

}  // namespace
