// The widgets' test dialog built from the kit's layout "widgettest": what the layout sets on each
// widget, and the dialog's golden screenshot with the buttons in their four states.
#include <gtest/gtest.h>

#include <memory>

#include "component/DialogFixture.h"
#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3ContentPanel.h"
#include "component/K3CheckBox.h"
#include "component/K3JoyStick.h"
#include "component/K3Label.h"
#include "component/K3ProgressBar.h"
#include "component/K3SliderBar.h"
#include "component/K3TabButton.h"
#include "component/K3UIManager.h"
#include "starling/display/DisplayObjectContainer.h"
#include "starling/geom/Point.h"

namespace {

using namespace component;

class WidgetDialog : public uitest::Dialogs {
protected:
    void SetUp() override {
        Dialogs::SetUp();
        d = showWidgetLayout("widgettest");
        // A fatal failure in SetUp() keeps googletest from running the test body, so the tests can
        // use d without checking it.
        ASSERT_TRUE(d);
    }
    std::shared_ptr<K3Dialog> d;
};

TEST_F(WidgetDialog, TheLayoutSetsUpEveryWidget) {
    auto b = d->getButton(1);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text(), "按钮");
    EXPECT_EQ(b->textColor(), 0xFFFFCCu);
    EXPECT_EQ(b->fontName(), "msyh");
    EXPECT_EQ(b->width(), 80);
    // Textures are compared by identity: the button must hold the very texture the atlas returns
    // for that name.
    EXPECT_EQ(b->downState(), assets()->getTextureInAtlas("ui_widgets", "btn_21"));
    auto tab = d->getTabButton(5);
    ASSERT_TRUE(tab);
    // 5 is the control's id in the dialog; the tab index is a separate value, here 1.
    EXPECT_EQ(tab->tabidx(), 1);
    ASSERT_TRUE(tab->getFrontImage());
    EXPECT_EQ(tab->getFrontImage()->width(), 16);
    auto c = d->getCheckbox(6);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->text(), "选项");
    EXPECT_EQ(c->image()->texture(), assets()->getTextureInAtlas("ui_widgets", "check_1"));
    auto s = d->getSliderBar(9);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->slider()->width(), 20);
    auto p = d->getProgressbar(10);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->text(), "100/100");
    auto l = d->getLabel(11);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->m_TextField()->hAlign(), "left");
    EXPECT_EQ(l->text(), "普通文字 plain text");
    auto j = std::dynamic_pointer_cast<K3JoyStick>(d->getComponent(12));
    ASSERT_TRUE(j);
    EXPECT_EQ(j->knob()->width(), 60);
    auto a = d->getAnimation(13);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->delay(), 100);
    EXPECT_TRUE(a->running());
    EXPECT_EQ(a->m_BgNames->size(), 4u);
}

// The states the screenshot shows.
void pose(const std::shared_ptr<K3Dialog>& d) {
    // Button 1 is left untouched in its normal state, which with over, down and disabled makes the
    // four.
    d->getButton(2)->setState("over");
    d->getButton(3)->setState("down");
    d->getButton(4)->setEnabled(false);
    d->getTabButton(5)->setSelected(true);
    d->getCheckbox(7)->setSelected(true);
    d->getCheckbox(8)->setSelected(true);
    d->getCheckbox(8)->setEnabled(false);
    d->getSliderBar(9)->setRatio(0.25);
    d->getProgressbar(10)->setPosition(0.6);
    // The layout starts the animation running. Stopped, it cannot change picture between the pose
    // and the frame that is drawn.
    d->getAnimation(13)->stop();
}

TEST_F(WidgetDialog, ScreenshotOfTheLayoutDialog) {
    pose(d);
    // The pose only changes the objects; a frame has to be drawn before the picture can be
    // compared.
    stage.frame();
    EXPECT_TRUE(stage.matchesReference("widgets_layout_dialog"));
}

TEST_F(WidgetDialog, BuiltWithItsAtlasInMemoryItDrawsAsWhenTheAtlasCameLater) {
    d->Close();
    // The atlas stays in memory for a while after the close: the new dialog is textured as it
    // is built.
    auto again = K3UIManager::createdialog("widgettest");
    // Asserted right after creation, with no frame in between: the dialog must be complete at
    // once, or this test would go the same way as the one above.
    ASSERT_TRUE(again->nComplete);
    again->setVisible(true);
    pose(again);
    stage.frame();
    // The same reference as in the test above, so both ways of getting the textures must end in
    // one picture.
    EXPECT_TRUE(stage.matchesReference("widgets_layout_dialog"));
}

// The number of components in a tree, to catch a part a copy holds twice.
int countTree(const starling::display::DisplayObject& o) {
    // Containers that are not components count as 0 but are still walked, so a component nested in
    // a plain Starling container is found.
    int n = dynamic_cast<const K3Component*>(&o) ? 1 : 0;
    if (const auto* c = dynamic_cast<const starling::display::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i) n += countTree(*c->getChildAt(i));
    return n;
}

TEST_F(WidgetDialog, ACloneOfTheLayoutDrawsAsItsTemplate) {
    const auto panel = d->ContentPanel();
    ASSERT_TRUE(panel);
    // The states are set on the template before it is copied, so the copy has to carry over the
    // disabled button, the position and the ratio.
    d->getAnimation(13)->stop();
    d->getButton(4)->setEnabled(false);
    d->getProgressbar(10)->setPosition(0.6);
    d->getSliderBar(9)->setRatio(0.25);
    stage.frame();
    // Taken while the dialog is still visible and before the copy exists, so it shows the template
    // alone.
    const auto original = stage.screenshot();

    const auto copy = panel->newInstance();
    copy->clone(panel);
    // The copy goes straight under the root, so it needs the panel's place in stage coordinates
    // for the two pictures to line up.
    const auto at = panel->localToGlobal(starling::geom::Point(0, 0));
    // Hidden so that the last picture shows the copy; otherwise the template would be drawn as
    // well and could cover for a part the copy lacks.
    d->setVisible(false);
    root()->addChild(copy);
    copy->setPosition(int(at.x), int(at.y));
    // The copy has an animation of its own, which has to stand still for the comparison too.
    std::dynamic_pointer_cast<K3Animation>(copy->getComponent(13))->stop();
    EXPECT_EQ(countTree(*copy), countTree(*panel)) << "each part is copied once";
    auto b = std::dynamic_pointer_cast<K3Button>(copy->getComponent(1));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text(), "按钮");
    EXPECT_EQ(b->width(), 80);
    // ids are looked up in the copied panel itself, so this reads the copy's button and not the
    // template's.
    EXPECT_FALSE(std::dynamic_pointer_cast<K3Button>(copy->getComponent(4))->enabled());
    auto tab = std::dynamic_pointer_cast<K3TabButton>(copy->getComponent(5));
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->getFrontImage()->width(), 16);
    stage.frame();
    EXPECT_TRUE(testsupport::HeadlessStage::sameImage(*stage.screenshot(), *original));
}

}  // namespace
