// The wings window: the answer to its open request shown in full, the replies' cases, the
// picture ticks on the fake clock, and openings and closings that leave nothing behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Animation.h"
#include "component/K3Button.h"
#include "component/K3CheckBox.h"
#include "component/K3ProgressBar.h"
#include "rt/Clock.h"
#include "starling/core/Starling.h"
#include "starling/display/Image.h"
#include "starling/textures/TextureAtlas.h"
#include "ui/control.h"
#include "ui/godwing/WingsFixture.h"

namespace {

using wingstest::godwingText;
using wingstest::shenyiDialog;

// Fields split at '+': reply case 1, 0, current stage item 2001, next stage item 2002, experience
// 15 of 100, then "5000-3", which splits again at '-' into gold 5000 and 3 pieces of material
// needed.
const char* kOpenAnswer = "1+0+2001+2002+15+100+5000-3";

// The unnamed namespace reopened at the end of the file is the same one, so the picture test there
// uses this class too.
class Wings : public wingstest::WingsFixture {};

TEST_F(Wings, TheOpenAnswerShowsBothStages) {
    const auto d = open();
    d->OnScriptMsg({kOpenAnswer});
    EXPECT_EQ(bg(*d, shenyiDialog::kNowName), "gw_wingword_100001");
    EXPECT_EQ(bg(*d, shenyiDialog::kNextName), "gw_wingword_100002");
    EXPECT_EQ(label(*d, shenyiDialog::kNowTitle), godwingText(1));
    EXPECT_EQ(label(*d, shenyiDialog::kNextTitle), godwingText(2));
    // The label is compared with the function's own result here; PropertyTexts checks that result
    // against literal text.
    EXPECT_EQ(label(*d, shenyiDialog::kNowText), shenyiDialog::setItemBaseMsg(2001).value());
    EXPECT_EQ(label(*d, shenyiDialog::kNextText), shenyiDialog::setItemBaseMsg(2002).value());
    // Without this check, two empty texts would satisfy the comparison above.
    EXPECT_NE(label(*d, shenyiDialog::kNextText), "");
    // Both property lists start at one height.
    EXPECT_EQ(d->m_cNowLabel->y(), d->m_cNextLabel->y());
    EXPECT_EQ(d->m_cExpbar->value(), 15);
    EXPECT_EQ(d->m_cExpbar->maxValue(), 100);
    EXPECT_EQ(label(*d, shenyiDialog::kExpLabel), "15");
    EXPECT_EQ(label(*d, shenyiDialog::kGold), "5000");
    // SetUp put 5 pieces in the bag and the answer asks for 3, so the count has the colour for
    // enough.
    EXPECT_EQ(label(*d, shenyiDialog::kMaterial), "<font color='#ffcc00'>5/3</font>");
    EXPECT_EQ(d->buyCount, 3);
    EXPECT_EQ(d->m_nNowwingID, 100001);
    EXPECT_EQ(d->m_nNextwingID, 100002);
    EXPECT_FALSE(shown(*d, shenyiDialog::kTopSign));

    // carry takes the old stack out before adding the new one, so the bag holds 2 and not 7. The
    // answer is sent again because the label is checked after a fresh reply.
    carry(2);
    d->OnScriptMsg({kOpenAnswer});
    EXPECT_EQ(label(*d, shenyiDialog::kMaterial), "<font color='#ff3300'>2/3</font>");
}

TEST_F(Wings, PropertyTexts) {
    // The stage with only maxhp 120.
    EXPECT_EQ(shenyiDialog::setItemBaseMsg(2001).value(), godwingText(27) + "<font color='#74e60e'>120</font><br>");
    // Ranges for the first five, the single value for the rest, in index order.
    EXPECT_EQ(shenyiDialog::setItemBaseMsg(2002).value(),
              godwingText(21) + "<font color='#74e60e'>10 - 20</font><br>" + godwingText(24) +
                  "<font color='#74e60e'>5 - 8</font><br>" + godwingText(27) + "<font color='#74e60e'>300</font><br>" +
                  godwingText(31) + "<font color='#74e60e'>3</font><br>");
    // Item 51 has no effect row, 999 no item row.
    EXPECT_FALSE(shenyiDialog::setItemBaseMsg(51));
    // A missing row gives no value at all, not an empty text. The reply case with stage 999 below
    // uses the same id.
    EXPECT_FALSE(shenyiDialog::setItemBaseMsg(999));
}

// Each case gets its own window that has already taken the open answer, so a value that a reply
// must not touch is still 2001, 2002, 15 or 5000 from there.
TEST_F(Wings, RepliesCaseByCase) {
    struct Case {
        const char* name;
        std::vector<std::string> replies;  // after the open answer
        // Runs after the open answer and before the record of sent calls is emptied, so the calls
        // it makes never reach check.
        std::function<void(shenyiDialog&)> before;
        std::function<void(shenyiDialog&)> check;
    };
    auto none = [](shenyiDialog&) {};
    // The automatic upgrade switched on (its first request sent).
    auto autoOn = [](shenyiDialog& d) {
        rt::Event tap("triggered");
        d.__autojingjie(tap);
        // A failed ASSERT leaves only this lambda; the case still goes on to its replies and
        // check.
        ASSERT_TRUE(d.m_bAutoG);
    };
    const Case cases[] = {
        {"top stage", {"1+0+2003+0+40+100+0-0"}, none,
         [](shenyiDialog& d) {
             // A next id of 0 marks the top stage; the case with -1 below shows that a negative id
             // does not.
             EXPECT_TRUE(d.m_bIsTop);
             EXPECT_TRUE(shown(d, shenyiDialog::kTopSign));
             for (int id : {shenyiDialog::kNextPart, shenyiDialog::kNextText, shenyiDialog::kNextPart2,
                            shenyiDialog::kAutoBuyBox})
                 EXPECT_FALSE(shown(d, id)) << id;
             // The buttons are checked one by one because autoLook would take the untouchable
             // upgrade button for a running automatic upgrade.
             for (int id : {shenyiDialog::kUpgradeBtn, shenyiDialog::kAutoBtn}) {
                 const auto b = d.getButton(id);
                 EXPECT_FALSE(b->touchable()) << id;
                 EXPECT_EQ(b->m_BgName, "gw_btnh") << id;
                 // The mask drops whatever stands above the 24 colour bits.
                 EXPECT_EQ(b->textColor() & 0xFFFFFF, 0x999999u) << id;
             }
             // The next side shows the current stage.
             EXPECT_EQ(d.m_nNextwingID, 100003);
             EXPECT_EQ(bg(d, shenyiDialog::kNextName), "gw_wingword_100003");
             EXPECT_EQ(label(d, shenyiDialog::kNextTitle), godwingText(3));
             // At the top the label reads 0 although the bar still takes the 40 from the reply.
             EXPECT_EQ(label(d, shenyiDialog::kExpLabel), "0");
             EXPECT_EQ(d.m_cExpbar->value(), 40);
         }},
        {"next id below 0 keeps the next text", {"1+0+2001+-1+20+100+10-1"}, none,
         [](shenyiDialog& d) {
             // Only the next side is kept from the open answer; experience 20 and gold 10 are
             // taken from this reply. The minus in "-1" belongs to the id, as only the last field
             // is split at '-'.
             EXPECT_EQ(label(d, shenyiDialog::kNextText), shenyiDialog::setItemBaseMsg(2002).value());
             EXPECT_EQ(d.m_nNextwingID, 100002);
             EXPECT_EQ(label(d, shenyiDialog::kExpLabel), "20");
             EXPECT_EQ(label(d, shenyiDialog::kGold), "10");
         }},
        {"a current stage without row changes nothing", {"1+0+999+2003+77+100+1-1"}, none,
         [](shenyiDialog& d) {
             // The reply is dropped as a whole: next stage 2003, experience 77 and gold 1 would be
             // usable, yet none of them is shown.
             EXPECT_EQ(d.m_nNowwingID, 100001);
             EXPECT_EQ(d.m_nNextwingID, 100002);
             EXPECT_EQ(label(d, shenyiDialog::kGold), "5000");
             EXPECT_EQ(label(d, shenyiDialog::kExpLabel), "15");
         }},
        {"experience only", {"2+0+40+100"}, autoOn,
         [](shenyiDialog& d) {
             // With 0 in field 1 the reply carries no stage, only experience 40 of 100. Having no
             // fifth field, it neither stops the automatic upgrade nor sends a request.
             EXPECT_EQ(d.m_cExpbar->value(), 40);
             EXPECT_EQ(label(d, shenyiDialog::kExpLabel), "40");
             EXPECT_TRUE(d.m_bAutoG);
             EXPECT_TRUE(autoLook(d));
             EXPECT_TRUE(calls().empty());
         }},
        {"continue flag 1 while auto runs", {"2+0+50+100+1"}, autoOn,
         [](shenyiDialog& d) {
             EXPECT_TRUE(d.m_bAutoG);
             EXPECT_TRUE(autoLook(d));
             // The step waits for the second since the last request.
             EXPECT_TRUE(d.autoPending());
         }},
        {"continue flag 1 without auto", {"2+0+50+100+1"}, none,
         [](shenyiDialog& d) {
             // The flag only continues a run that is already on; it cannot start one.
             EXPECT_FALSE(d.m_bAutoG);
             EXPECT_FALSE(autoLook(d));
             EXPECT_TRUE(calls().empty());
         }},
        {"continue flag 0", {"2+0+50+100+0"}, autoOn,
         [](shenyiDialog& d) {
             EXPECT_FALSE(d.m_bAutoG);
             EXPECT_FALSE(autoLook(d));
             // Stopping must also drop the waiting step, or a request would still go out after the
             // run ended.
             EXPECT_FALSE(d.autoPending());
         }},
        {"new stage, field 7 unequal", {"2+5+2002+2003+0+200+6000-4+6"}, autoOn,
         [](shenyiDialog& d) {
             // Counted from 0, field 1 is 5 and field 7 is 6. The stage moves from 2001 to 2002,
             // and that alone ends the automatic run, with no flag 0 or 77.
             EXPECT_TRUE(d.getAnimation(shenyiDialog::kStageUpAni)->visible());
             EXPECT_FALSE(d.m_bAutoG);
             EXPECT_FALSE(autoLook(d));
             EXPECT_EQ(d.m_nNowwingID, 100002);
             EXPECT_EQ(d.m_nNextwingID, 100003);
             EXPECT_EQ(label(d, shenyiDialog::kGold), "6000");
             EXPECT_EQ(label(d, shenyiDialog::kMaterial), "<font color='#ffcc00'>5/4</font>");
             // Comparing the whole list proves that exactly one call went out, with no further
             // upgrade request beside it.
             EXPECT_EQ(calls(), std::vector<std::string>{"shifouyoujianglingqu(control`21,1)"});
             EXPECT_TRUE(shown(d, shenyiDialog::kNextArea));
             EXPECT_TRUE(shown(d, shenyiDialog::kNextName));
         }},
        {"new stage, field 7 equal", {"2+5+2002+2003+0+200+6000-4+5"}, none,
         [](shenyiDialog& d) {
             // Here field 7 is 5 like field 1, and the next stage's area and name are hidden
             // although the reply names 2003.
             EXPECT_FALSE(shown(d, shenyiDialog::kNextArea));
             EXPECT_FALSE(shown(d, shenyiDialog::kNextName));
             EXPECT_EQ(calls(), std::vector<std::string>{"shifouyoujianglingqu(control`21,1)"});
         }},
        {"77 stops the auto upgrade", {"77"}, autoOn,
         [](shenyiDialog& d) {
             EXPECT_FALSE(d.m_bAutoG);
             EXPECT_FALSE(autoLook(d));
             EXPECT_TRUE(calls().empty());
         }},
        {"other cases are ignored", {"3+0+2003+0+1+1+1-1", "x", "", "-1+1", "2"}, none,
         [](shenyiDialog& d) {
             // Five replies go to one window in turn. The first would make 2003 the top stage if
             // its 3 were read as 1; the others are empty, not a number, negative or too short for
             // their case.
             EXPECT_FALSE(d.m_bIsTop);
             EXPECT_EQ(d.m_nNowwingID, 100001);
             EXPECT_EQ(label(d, shenyiDialog::kGold), "5000");
             EXPECT_TRUE(calls().empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = open();
        d->OnScriptMsg({kOpenAnswer});
        c.before(*d);
        // Switching the record off and on again empties it, so check sees only the calls caused by
        // the replies.
        ui::lua::LuaScript::keepSentCalls(false);
        ui::lua::LuaScript::keepSentCalls(true);
        for (const auto& r : c.replies) d->OnScriptMsg({r});
        c.check(*d);
        // Closing gives up the shared instance, so the next case opens a new window and inherits
        // no automatic run or stage.
        d->Close();
    }
}

TEST_F(Wings, PicturesCycleThroughSixFramesEvery200ms) {
    const auto d = open();
    d->OnScriptMsg({kOpenAnswer});
    const auto holder = d->getPanel(shenyiDialog::kNowHolder);
    const auto next = d->getPanel(shenyiDialog::kNextHolder);
    auto frameOf = [](const std::shared_ptr<component::K3Panel>& p, int icon) { return wingstest::shownFrame(p.get(), icon); };
    // Until both packages are read, a tick may show nothing.
    for (int i = 0; i < 300 && (frameOf(holder, 100001) <= 0 || frameOf(next, 100002) <= 0); ++i) stage->frame();
    // Fails here if the wait ran out after 300 frames, before the comparisons below could pass on
    // two zeros.
    ASSERT_GT(frameOf(holder, 100001), 0);
    // Both pictures follow one counter, so they show the same frame number at any time.
    ASSERT_EQ(frameOf(next, 100002), frameOf(holder, 100001));
    std::vector<int> seen{frameOf(holder, 100001)};
    // The wait ended on the frame where both pictures first showed, so this time counts as that of
    // a change and the first gap can be measured too.
    std::vector<int64_t> at{rt::getTimer()};
    // Eight entries are seven changes, enough to pass from 6 back to 1 from whichever frame the
    // record starts, such as 1 2 3 4 5 6 1 2.
    for (int i = 0; i < 200 && seen.size() < 8; ++i) {
        stage->frame();
        const int f = frameOf(holder, 100001);
        if (f != seen.back()) {
            seen.push_back(f);
            at.push_back(rt::getTimer());
            EXPECT_EQ(frameOf(next, 100002), f);
        }
    }
    ASSERT_EQ(seen.size(), 8u);
    for (size_t i = 1; i < seen.size(); ++i) {
        // For example 3 is followed by 3 % 6 + 1 = 4, and 6 by 6 % 6 + 1 = 1.
        EXPECT_EQ(seen[i], seen[i - 1] % 6 + 1) << i;
        EXPECT_GE(at[i] - at[i - 1], shenyiDialog::kTickMs) << i;
        // The change is seen only when a stage frame runs, so it may come a little late: with a
        // tick of 200 ms, gaps from 200 to 239 pass.
        EXPECT_LT(at[i] - at[i - 1], shenyiDialog::kTickMs + 40) << i;
    }
    // Centred in the holder.
    const auto image = holder->getChildAt(holder->numChildren() - 1);
    EXPECT_EQ(image->x(), holder->width() * 0.5 - image->width() * 0.5);
}

TEST_F(Wings, AMissingPackageShowsNothing) {
    const auto d = open();
    // The holders may have children of their own from the layout, so the pictures are counted
    // against these numbers.
    const int nowBefore = d->getPanel(shenyiDialog::kNowHolder)->numChildren();
    const int nextBefore = d->getPanel(shenyiDialog::kNextHolder)->numChildren();
    // Removed before the answer names stage 2002, whose picture is 100002. The ASSERT also catches
    // a wrong path, since remove returns false when there was no file.
    ASSERT_TRUE(std::filesystem::remove(
        dir.file("app/assets/" + starling::utils::SystemUtil::platDir() + "/godwing/wingimg_100002.vmpk")));
    d->OnScriptMsg({kOpenAnswer});
    stage->frames(60);
    EXPECT_EQ(d->getPanel(shenyiDialog::kNextHolder)->numChildren(), nextBefore);
    // Exactly one more: later ticks replace the picture instead of adding another, and the missing
    // neighbour does not hold this one back.
    EXPECT_EQ(d->getPanel(shenyiDialog::kNowHolder)->numChildren(), nowBefore + 1);
}

TEST_F(Wings, OpeningsAndClosingsLeaveNothingBehind) {
    auto* s = starling::core::Starling::current();
    const auto root = component::K3UIManager::UIRoot();
    const int children = root->numChildren();
    // A weak pointer, so that the test itself does not keep the window alive.
    std::weak_ptr<shenyiDialog> last;
    for (int i = 0; i < 100; ++i) {
        const auto d = open();
        d->OnScriptMsg({kOpenAnswer});
        stage->frames(2);
        EXPECT_TRUE(d->timing());
        // The cover is switched on by hand so that the check after closing shows that each of the
        // three ways takes it away.
        ui::control::getme()->setBGpanelVisible(true, 1);
        if (i % 3 == 0) {
            d->onClose();  // the close button
        } else if (i % 3 == 1) {
            ui::control::getme()->ClosethisDialog(d);  // the cover
        } else {
            d->getCloseBtn()->onClick();
        }
        EXPECT_FALSE(ui::control::showBGPanel);
        EXPECT_TRUE(d->closed());
        EXPECT_FALSE(d->timing());
        // With no instance left, the next round has to build a new window.
        EXPECT_FALSE(shenyiDialog::instance());
        last = d;
    }
    // A few frames let anything still holding the window for the current frame let go. The last
    // round is 99, and 99 % 3 = 0, so the window checked here was closed by onClose; the child
    // count covers all rounds.
    stage->frames(4);
    EXPECT_TRUE(last.expired());
    EXPECT_EQ(root->numChildren(), children);
    (void)s;
}

}  // namespace

namespace {

// The top stage on the headless stage: the next side shows the current stage, the top sign,
// the buttons disabled, both pictures on frame 1.
TEST_F(Wings, TopStagePicture) {
    const auto d = open();
    d->OnScriptMsg({"1+0+2003+0+40+100+0-0"});
    // Called after the answer, because it waits for the packages that the answer asks for and then
    // fixes the frame, so the picture does not depend on the time of a tick.
    still(*d);
    EXPECT_TRUE(stage->matchesReference("wings_top"));
}

}  // namespace
