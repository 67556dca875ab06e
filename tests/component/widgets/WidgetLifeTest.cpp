// Copies and disposal of the widgets: what clone carries over, and disposed widgets that answer
// their setters harmlessly.
#include <gtest/gtest.h>

#include <memory>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3JoyStick.h"
#include "component/K3Label.h"
#include "component/K3ProgressBar.h"
#include "component/K3SliderBar.h"
#include "component/K3TabButton.h"
#include "component/widgets/WidgetFixture.h"
#include "starling/utils/K3Filter.h"

namespace {

using namespace component;
using uitest::Widgets;

// Each block sets values on a source, copies them into a fresh widget and reads them back from the
// copy, so a setting that clone leaves out shows up as a mismatch.
TEST_F(Widgets, ClonesCarryTheWidgetsOwnSettings) {
    auto b = std::make_shared<K3Button>(nullptr, "确定");
    b->setFontnativeFilters(starling::utils::K3Filter::showBtnFilterArr());
    auto bc = std::make_shared<K3Button>(nullptr, "x");
    // clone is called on the receiver and takes the source as its argument: bc takes over from b,
    // not the other way round.
    bc->clone(b);
    EXPECT_EQ(bc->fontnativeFilters(), starling::utils::K3Filter::showBtnFilterArr());

    auto l = std::make_shared<K3Label>();
    l->setFontsize(22);
    l->setTextColor(0x123456);
    l->setText("标签");
    auto lc = std::make_shared<K3Label>();
    lc->clone(l);
    EXPECT_EQ(lc->text(), "标签");
    EXPECT_EQ(lc->fontsize(), 22u);
    EXPECT_EQ(lc->textColor(), 0x123456u);

    auto a = std::make_shared<K3Animation>();
    a->setDelay(120);
    auto ac = std::make_shared<K3Animation>();
    ac->clone(a);
    EXPECT_EQ(ac->delay(), 120);
}

TEST_F(Widgets, DisposedWidgetsAnswerHarmlessly) {
    auto b = place(std::make_shared<K3TabButton>(nullptr, "页"), 0, 0);
    auto l = place(std::make_shared<K3Label>(), 0, 0);
    auto c = place(std::make_shared<K3CheckBox>(), 0, 0);
    auto s = place(std::make_shared<K3SliderBar>(), 0, 0);
    auto p = place(std::make_shared<K3ProgressBar>(), 0, 0);
    auto j = place(std::make_shared<K3JoyStick>(), 0, 0);
    auto a = place(std::make_shared<K3Animation>(), 0, 0);
    // The animation gets its image and is started first, so that dispose is called on one that was
    // told to play.
    a->setBgImage("glow", "4");
    a->start();
    // The second round disposes widgets that are already disposed, which must be harmless too. The
    // local shared pointers keep the objects alive, so the calls below still reach valid objects.
    for (int round = 0; round < 2; ++round) {
        b->dispose();
        l->dispose();
        c->dispose();
        s->dispose();
        p->dispose();
        j->dispose();
        a->dispose();
    }
    // These calls carry no expectations of their own; they pass by returning without a crash.
    b->setText("x");
    b->setState("down");
    b->setEnabled(false);
    b->setSelected(true);
    b->addtexture();
    l->setText("x");
    l->setHtmlText("<font size='12'>x</font>");
    l->setHVAlign("left");
    l->setWidth(10);
    c->setSelected(true);
    c->setText("x");
    s->setRatio(0.5);
    p->setPosition(0.5);
    p->setShowtext(true);
    p->setWidth(10);
    j->addtexture();
    a->start();
    EXPECT_FALSE(a->running());
    // Frames and a tap at (5, 5), near where the widgets were placed, exercise the stage after the
    // disposals.
    stage.frames(3);
    finger.tap(5, 5);
}

}  // namespace
