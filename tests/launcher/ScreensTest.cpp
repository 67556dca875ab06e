// The launcher's screens on the native overlay: the progress bar's fill and head, the alert box's
// fades and buttons, and the busy notice's text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assetkit/LauncherWriter.h"
#include "launcher/ProgressBar.h"
#include "launcher/nativeAnimation.h"
#include "launcher/simplealertbox.h"
#include "rt/Clock.h"
#include "support/TempDir.h"
#include "support/starling/HeadlessStage.h"

namespace {

using launcher::ProgressBar;
using launcher::simplealertbox;

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.installRoots();
        assetkit::LauncherWriter::pictures(dir.file("app"));
        stage = std::make_unique<testsupport::HeadlessStage>(683, 384);
    }
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::HeadlessStage> stage;
};

TEST_F(ScreensTest, TheBarRevealsItsFillFromTheLeftAndAnimatesItsHeadBetweenEmptyAndFull) {
    auto bar = std::make_shared<ProgressBar>(645, 62);
    stage->nativeStage().addChild(bar);
    // Background 700 wide, fill 600: the fill and the head start at 50.
    ASSERT_EQ(bar->m_nStartX, 50);
    struct Case {
        double max, value;
        int shown;
        double fill, headX;
        bool animating, headVisible;
    };
    const std::vector<Case> cases = {
        {100, 0, 0, 0, 50 - 90, false, true},
        {100, 50, 50, 300, 50 + 0.5 * (645 - 100) - 90, true, true},
        {100, 150, 100, 600, 50 + 545 - 90, false, false},
        // The head hidden at full shows again on the next tick.
        {200, 100, 100, 300, 50 + 0.5 * 545 - 90, true, false},
        {40, -1, 40, 600, 50 + 545 - 90, false, false},  // setMaxValue caps the value shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.max) + " " + std::to_string(c.value));
        if (c.value >= 0) {
            bar->setMaxValue(c.max);
            bar->setValue(c.value);
        } else {
            bar->setMaxValue(c.max);
        }
        EXPECT_EQ(bar->getValue(), c.shown);
        EXPECT_DOUBLE_EQ(bar->m_cBgSprite->maskRect->width, c.fill);
        EXPECT_DOUBLE_EQ(bar->m_cPointBmp->x, c.headX);
        EXPECT_EQ(bar->m_Timer->running(), c.animating);
        EXPECT_EQ(bar->m_cPointBmp->bitmapData() != nullptr, c.headVisible);
    }
    bar->setMaxValue(100);
    bar->setValue(30);
    stage->frame(40);
    EXPECT_EQ(bar->m_nNowPointIdx, 1);
    EXPECT_EQ(bar->m_cPointBmp->bitmapData(), bar->m_cPointArray[1]);
    bar->dispose();
    EXPECT_FALSE(bar->m_Timer->running());
    EXPECT_FALSE(bar->m_cPointBmp->bitmapData());
}

TEST_F(ScreensTest, TheAlertFadesOutOnAButtonBeforeItsCallbackAndFadesInAgain) {
    auto box = std::make_shared<simplealertbox>();
    stage->nativeStage().addChild(box);
    std::vector<std::string> calls;
    box->alert("text", rt::fn([&] { calls.push_back("ok"); }), rt::fn([&] { calls.push_back("cancel"); }));
    EXPECT_EQ(box->m_yesbtn->m_text->text(), "确  定");
    EXPECT_EQ(box->m_nobtn->m_text->text(), "取  消");
    EXPECT_DOUBLE_EQ(box->width(), 500);

    // A click on the confirm button at (50 + 90, 205 + 30) of the box (placed at 0, 0).
    stage->mouseMove(140, 235);
    stage->tap(140, 235);
    stage->frame(1);
    EXPECT_EQ(calls, std::vector<std::string>{"ok"});
    EXPECT_TRUE(box->visible);
    box->fadeout(1000);  // ignored: a fade-out runs
    stage->frame(120);
    EXPECT_NEAR(box->alpha(), 1 - (rt::getTimer() - box->_nfadeoutendtime) / 300.0, 0.01);
    EXPECT_EQ(box->_nfadeoutperiod, 300);
    stage->frame(200);
    EXPECT_FALSE(box->visible);
    EXPECT_EQ(box->alpha(), 1);
    EXPECT_EQ(box->parent(), &stage->nativeStage());

    // A fade-in runs from 0 to 1; a fade-in during a fade-out stops the fade-out.
    box->fadein(200);
    EXPECT_EQ(box->alpha(), 0);
    stage->frame(100);
    EXPECT_NEAR(box->alpha(), 0.5, 0.02);
    stage->frame(101);
    EXPECT_EQ(box->alpha(), 1);
    box->fadeout(100);
    stage->frame(50);
    box->fadein(100);
    EXPECT_TRUE(box->visible);
    stage->frame(101);
    EXPECT_EQ(box->alpha(), 1);
    EXPECT_TRUE(box->visible);

    // Visible at alpha 1: nothing happens; a missing callback only fades out.
    box->fadein(100);
    EXPECT_FALSE(box->_fadeintimer->running());
    box->alert("again", rt::Function(), rt::Function());
    box->onNo(nullptr);
    stage->frame(301);
    EXPECT_FALSE(box->visible);
    EXPECT_EQ(calls, std::vector<std::string>{"ok"});
}

TEST_F(ScreensTest, TheBusyNoticeCentresItsTextAboveTheSpinnerAndKeepsRunningOnANewText) {
    auto notice = std::make_shared<launcher::nativeAnimation>();
    stage->nativeStage().addChild(notice);
    notice->setMessage("检查更新中");
    EXPECT_NEAR(notice->mText->x + notice->mText->textWidth() / 2, 100, 0.5);
    EXPECT_NEAR(notice->mText->y + notice->mText->textHeight() / 2, 50, 0.5);
    stage->frame(100);
    notice->setMessage("一个更长的新消息文字");
    EXPECT_TRUE(notice->mTimer->running());
    EXPECT_NEAR(notice->mText->x + notice->mText->textWidth() / 2, 100, 0.5);
    notice->stop();
    EXPECT_EQ(notice->parent(), nullptr);
}

}  // namespace
