// Golden screenshots of the widgets together: buttons in their four states with captions and
// the default caption glow, a front image, check boxes, a slider, a progress bar with its text,
// and a rich-text label at content scale 2.
#include <gtest/gtest.h>

#include <memory>

#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3Label.h"
#include "component/K3ProgressBar.h"
#include "component/K3SliderBar.h"
#include "component/widgets/WidgetFixture.h"
#include "support/KitAssets.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"

namespace {

using namespace component;
using uitest::Widgets;

// Builds one captioned button in the wanted state; "disabled" goes through setEnabled, the other
// names straight to setState.
std::shared_ptr<K3Button> button(const char* state) {
    auto b = std::make_shared<K3Button>(nullptr, "按钮", "ui_widgets");
    b->setBgImage("btn", "1,11,21,31");
    b->setFontsize(16);
    b->setTextColor(0xFFFFCC);
    // The string_view compares characters; a plain == on two const char pointers would compare
    // addresses.
    if (std::string_view(state) == "disabled") b->setEnabled(false);
    else b->setState(state);
    return b;
}

TEST_F(Widgets, ScreenshotOfTheWidgetDialog) {
    // The check boxes, slider and bar below name no atlas themselves; they join this dialog, which
    // has one, before their images are set.
    auto dialog = std::make_shared<K3Component>();
    dialog->setAtlas("ui_widgets");
    dialog->setSize(400, 300);
    root()->addChild(dialog);

    int x = 10;
    for (const char* state : {"up", "over", "down", "disabled"}) {
        auto b = button(state);
        b->setPosition(x, 10);
        dialog->addChild(b);
        // The four buttons land at x = 10, 105, 200 and 295, inside the 400 wide dialog.
        x += 95;
    }
    auto icon = std::make_shared<K3Button>(nullptr, "", "ui_widgets");
    icon->setBgImage("btn", "1,11,21,31");
    icon->setFgImage("icon", "1,11,21,31");
    icon->setPosition(10, 50);
    dialog->addChild(icon);
    icon->setState("down");

    x = 110;
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_shared<K3CheckBox>();
        dialog->addChild(c);
        c->setBgImage("check", "1,11,21,31");
        c->setSize(80, 20);
        c->setPosition(x, 55);
        c->setText("选项");
        // Box 0 is clear and enabled, box 1 ticked and enabled, box 2 ticked and disabled.
        c->setSelected(i > 0);
        c->setEnabled(i < 2);
        x += 95;
    }

    auto slider = std::make_shared<K3SliderBar>();
    dialog->addChild(slider);
    slider->setPosition(10, 100);
    slider->setSize(200, 20);
    slider->setBgImage("sliderbar");
    slider->setSliderBgImage("sliderknob", "1,11,21,31");
    slider->setRatio(0.5);

    auto bar = std::make_shared<K3ProgressBar>();
    dialog->addChild(bar);
    bar->setPosition(10, 140);
    bar->setSize(200, 20);
    bar->setBgImage("progress_h");
    bar->setFontsize(14);
    bar->setShowtext(true);
    // With one argument setPosition sets the bar's progress, here 0.6; the two-argument call above
    // placed it at (10, 140).
    bar->setPosition(0.6);

    auto label = std::make_shared<K3Label>();
    dialog->addChild(label);
    label->setPosition(10, 180);
    label->setSize(380, 40);
    label->setFontsize(16);
    label->setHVAlign("left");
    label->setText("普通文字 plain text");

    // The frame has to run after all the setters, so the picture compared shows their final
    // values.
    stage.frame();
    EXPECT_TRUE(stage.matchesReference("widgets_dialog"));
}

TEST(WidgetScreenshots, ScreenshotOfARichTextLabelAtContentScale2) {
    // Declared before the stage, the directory is destroyed after it; its roots are installed
    // before the stage is built.
    testsupport::TempDir dir;
    dir.installRoots();
    // A 200 x 60 stage drawn into 400 x 120 pixels gives the content scale of 2.
    testsupport::HeadlessStage stage(200, 60, 400, 120);
    auto label = std::make_shared<K3Label>();
    // At (5, 5) this size ends at 195 and 55, leaving a margin of 5 on every side.
    label->setSize(190, 50);
    label->setPosition(5, 5);
    label->setWordWrap(true);
    stage.root()->addChild(label);
    label->setHtmlText("<font color='#ffcc00' size='12'>金币</font> <font color='#74e60e' size='16'>x100</font>");
    stage.frame();
    EXPECT_TRUE(stage.matchesReference("widgets_label_scale2"));
}

}  // namespace
