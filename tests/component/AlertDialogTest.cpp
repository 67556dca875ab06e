// The alert box: its buttons and their functions, one box at a time, the count-down, and its
// look.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "component/DialogFixture.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "starling/display/Quad.h"
#include "ui/alertdialogmanager.h"

namespace {

using ui::alertdialogmanager;
using uitest::Dialogs;

// The box is reached through static functions of the manager, not through the fixture, so its
// state outlives a test unless TearDown closes it.
class Alert : public Dialogs {
protected:
    void TearDown() override {
        // Closed before the base clears the registry and removes the atlases. A box left showing
        // would also make the next test's first request be dropped.
        alertdialogmanager::close();
        Dialogs::TearDown();
    }
    // The box's panel holding the buttons.
    static starling::display::DisplayObjectContainer* box() {
        // Null when no box shows, since there is no first button then.
        return alertdialogmanager::button(1) ? alertdialogmanager::button(1)->parent() : nullptr;
    }
};

TEST_F(Alert, AMessageAloneHasOneCentredButtonThatCloses) {
    alertdialogmanager::setAlertDialog(nullptr, "只有一条消息");
    ASSERT_TRUE(loadUntil("ui_alert"));
    auto d = alertdialogmanager::dialog();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->visible());
    EXPECT_EQ(d->DialogName(), "alertdialog");
    EXPECT_EQ(d->parent(), layers[0].get());
    auto one = alertdialogmanager::button(1);
    ASSERT_TRUE(one);
    EXPECT_FALSE(alertdialogmanager::button(2));
    EXPECT_EQ(one->x(), 201);
    EXPECT_EQ(one->y(), 324);
    EXPECT_EQ(one->text(), "确定");
    EXPECT_EQ(box()->x(), 33);
    // A second request while one shows is dropped.
    alertdialogmanager::setAlertDialog(nullptr, "第二条");
    EXPECT_EQ(alertdialogmanager::dialog(), d);
    EXPECT_EQ(alertdialogmanager::current()->title, "只有一条消息");
    one->callclick();
    EXPECT_FALSE(alertdialogmanager::dialog());
    // dialog() is already null here, so the box's own state is read through the pointer taken
    // before the click.
    EXPECT_TRUE(d->closed());
    // An empty message is replaced by a default one.
    alertdialogmanager::setAlertDialog(nullptr, "");
    ASSERT_TRUE(alertdialogmanager::current());
    EXPECT_EQ(alertdialogmanager::current()->title, "提示");
}

TEST_F(Alert, ButtonsRunTheirFunctionBeforeTheBoxCloses) {
    int ran = 0;
    bool shownDuring = false;
    alertdialogmanager::setAlertDialog(nullptr, "问题", "是", rt::fn([&] {
                                           ++ran;
                                           shownDuring = alertdialogmanager::dialog() != nullptr;
                                           // The box still shows while its function runs, so this
                                           // request is dropped. Were it accepted, dialog() would
                                           // not be null after pressButton below.
                                           alertdialogmanager::setAlertDialog(nullptr, "dropped");
                                       }),
                                       "否");
    ASSERT_TRUE(alertdialogmanager::button(2));
    EXPECT_EQ(alertdialogmanager::button(1)->x(), 70);
    EXPECT_EQ(alertdialogmanager::button(2)->x(), 338);
    alertdialogmanager::pressButton(1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(shownDuring);
    EXPECT_FALSE(alertdialogmanager::dialog());

    // A second function without a name still makes the second button; cancel presses it.
    int out = 0;
    alertdialogmanager::setAlertDialog(nullptr, "x", "", {}, "", rt::fn([&] { ++out; }));
    ASSERT_TRUE(alertdialogmanager::button(2));
    EXPECT_EQ(alertdialogmanager::button(2)->text(), "");
    alertdialogmanager::cancel();
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(alertdialogmanager::dialog());
    // A function that closes the box itself leaves nothing to close.
    alertdialogmanager::setAlertDialog(nullptr, "y", "", rt::fn([] { alertdialogmanager::cancel(); }));
    // The function has closed the box by the time pressButton gets to its own closing, which must
    // then cope with no box.
    alertdialogmanager::pressButton(1);
    EXPECT_FALSE(alertdialogmanager::dialog());
}

TEST_F(Alert, CountDownPressesTheSecondButtonWhenTheTimeIsUp) {
    int out = 0;
    alertdialogmanager::setAlertDialog(nullptr, "等待", "好", {}, "不", rt::fn([&] { ++out; }), 1, 10, "后关闭", false);
    stage.frames(4);
    auto label = alertdialogmanager::label();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->m_TextField()->text(),
              "<font color='#74e60e' size='26'>10秒 <font size='24'>后关闭</font></font><br>等待");
    // 200 frames of 50 ms make up the 10 seconds of the count-down. The loop stops at the frame
    // that presses the button, so the timer read after it tells when that happened.
    for (int i = 0; i < 200 && alertdialogmanager::dialog() && out == 0; ++i) {
        stage.frame(50);
        if (rt::getTimer() < 9000) {
            EXPECT_EQ(out, 0);
        }
    }
    EXPECT_EQ(out, 1);
    EXPECT_GE(rt::getTimer(), 10000);
    EXPECT_FALSE(alertdialogmanager::dialog());
}

TEST_F(Alert, TimeTextsLeaveOutZeroParts) {
    // 3725 = 1 * 3600 + 2 * 60 + 5, so all three parts appear.
    EXPECT_EQ(alertdialogmanager::formatTime(3725), "1小时2分5秒");
    EXPECT_EQ(alertdialogmanager::formatTime(3600), "1小时");
    EXPECT_EQ(alertdialogmanager::formatTime(61), "1分1秒");
    // With every part zero nothing is left to write.
    EXPECT_EQ(alertdialogmanager::formatTime(0), "");
    // Server times past the int, or no number at all, give a text and nothing undefined.
    EXPECT_EQ(alertdialogmanager::formatTime(1e20), "2501999792983小时36分32秒");
    // Both large inputs stop at 2^53 = 9007199254740992 seconds, which is 2501999792983 * 3600 +
    // 36 * 60 + 32.
    EXPECT_EQ(alertdialogmanager::formatTime(std::numeric_limits<double>::infinity()), "2501999792983小时36分32秒");
    // NaN and negative times give the same empty text as zero.
    EXPECT_EQ(alertdialogmanager::formatTime(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(alertdialogmanager::formatTime(-1e20), "");
}

TEST_F(Alert, AnInvisibleBackdropStillCoversTheStage) {
    // The 0 after the second function is the backdrop's alpha, read back below.
    alertdialogmanager::setAlertDialog(nullptr, "z", "", {}, "", {}, 0);
    auto d = alertdialogmanager::dialog();
    ASSERT_TRUE(d);
    // The backdrop is found by its place among the dialog's children, so a change in their order
    // breaks this test.
    auto backdrop = std::dynamic_pointer_cast<component::K3Component>(d->getChildAt(1));
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->alpha(), 0);
    // The full stage size that the fixture sets, kept although nothing of the backdrop can be
    // seen.
    EXPECT_EQ(backdrop->width(), 640);
    EXPECT_EQ(backdrop->height(), 480);
    EXPECT_EQ(d->width(), 640);
}

TEST_F(Alert, ScreenshotTwoButtonsAndACountDown) {
    // Stripes behind the box show the backdrop's half transparency.
    for (int i = 0; i < 8; ++i) {
        auto q = std::make_shared<starling::display::Quad>(40, 480, i % 2 ? 0xc04040 : 0x40c040);
        q->setX(i * 80);
        // Index 0 puts the stripes beneath the UI layers already in the root, so the box and its
        // backdrop are drawn over them.
        root()->addChildAt(q, 0);
    }
    // Alpha 0.5 lets the stripes show through, and 3725 seconds start the count-down with hours,
    // minutes and seconds.
    alertdialogmanager::setAlertDialog(nullptr, "连接已断开,是否重新连接?", "重连", {}, "退出", {}, 0.5, 3725, "后自动退出");
    // The atlas loads over several frames, and the picture is compared only once it is there.
    ASSERT_TRUE(loadUntil("ui_alert"));
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("ui_alert_countdown"));
}

}  // namespace
