// The opening-celebration window: the act list and its selection, red dots, the charge gift's
// count-down and recharge button, the general reward pages (rows placed, stamped and scrolled to
// the next claimable reward), an answer for an act not shown, the edge cases in one table, and
// pictures of both kinds of page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "starling/display/Image.h"
#include "ui/active/CelebrationFixture.h"
#include "ui/active/YunActFrame.h"
#include "ui/item/itembox.h"
#include "ui/mall/ChongZhiDialog.h"
#include "support/Wait.h"

namespace {

using namespace celebrationtest;

// Five rewards of act 2: a claimable, a claimed, one not yet possible, a bought and a claimable.
constexpr const char* kFive =
    "2+3+0+a=0+b=1+c=2+d=1+e=0+登录有礼&每日登录即可领取奖励+a-lq-1-小礼-7001=1=0-7002=5=1-7003=2=0+b-lq-2-中礼-7001=1=0"
    "+c-gm-3-大礼-7002=1=0+d-gm-4-超值礼包-7003=1=0+e-lq-5-终极礼-7001=3=0";

// n rewards "k1" … of act `act` with their states and open days 1 … n.
std::string rewards(const std::string& act, const std::string& day, const std::vector<int>& states,
                    const std::string& des = "标题&正文") {
    // Builds a full answer: act, day and a third number, then the states, the description and one
    // entry per reward. For act 3, day 1, states {0, 0} and "A&B" it gives
    // "3+1+0+k1=0+k2=0+A&B+k1-lq-1-礼1-7001=1=0+k2-lq-2-礼2-7001=1=0".
    std::string out = act + "+" + day + "+0";
    for (size_t i = 0; i < states.size(); ++i) out += "+k" + std::to_string(i + 1) + "=" + std::to_string(states[i]);
    out += "+" + des;
    for (size_t i = 0; i < states.size(); ++i)
        out += "+k" + std::to_string(i + 1) + "-lq-" + std::to_string(i + 1) + "-礼" + std::to_string(i + 1) + "-7001=1=0";
    // Within an entry "-" separates the key, the kind, the index, the name and then the items.
    // With no states the result is only the head and the description.
    return out;
}

TEST_F(Celebration, TheListSelectsItsFirstActOrKeepsTheSelectedOneAndLightsDots) {
    const auto d = open();
    ASSERT_TRUE(d);
    EXPECT_EQ(calls(), (std::vector<std::string>{"kaifuqingdian_tubiao(YunCelebrationDialog`0)"}));
    forgetCalls();
    // The order of the answer, not that of the ids, decides the rows, so act 2 comes first and is
    // the one selected.
    reply("0+2+1+77");
    settle();
    const auto list = acts(*d);
    ASSERT_EQ(list.size(), 2u);  // 77 has no row
    EXPECT_EQ(list[0]->getId(), "2");
    EXPECT_EQ(list[1]->getId(), "1");
    EXPECT_EQ(list[0]->m_cBtn->text(), "登录有礼");
    EXPECT_EQ(list[0]->m_cBtn->getImageURL(), "celebration_cellbtn");
    EXPECT_EQ(list[1]->y() - list[0]->y(), 78);
    EXPECT_EQ(selectedId(*d), "2");
    EXPECT_TRUE(list[0]->m_cBtn->isSelected());
    EXPECT_TRUE(shown(*d, 31));
    EXPECT_FALSE(shown(*d, 30));
    // Taking in a list sends two asks: the page of the selected act, where 0 stands in the place
    // of a reward key, and then the dots under number 99.
    EXPECT_EQ(calls(), (std::vector<std::string>{"kaifuqingdian_act2(YunCelebrationDialog`2,0)",
                                                 "kaifuqingdian_kelingqujiangli(YunCelebrationDialog`99)"}));
    forgetCalls();
    select(*d, "1");
    // Act 1 has no rewards to claim, so its call carries no second argument. A selection by hand
    // does not ask for the dots again.
    EXPECT_EQ(calls(), (std::vector<std::string>{"kaifuqingdian_act1(YunCelebrationDialog`1)"}));
    EXPECT_TRUE(shown(*d, 30));
    EXPECT_FALSE(shown(*d, 31));
    EXPECT_FALSE(acts(*d)[0]->m_cBtn->isSelected());
    forgetCalls();
    select(*d, "1");  // the selected act again sends nothing
    EXPECT_TRUE(calls().empty());
    reply("0+2+1");
    // Act 2 leads the list again, but the earlier selection is still in it and wins; its page is
    // asked anew.
    EXPECT_EQ(selectedId(*d), "1");
    EXPECT_EQ(calls(), (std::vector<std::string>{"kaifuqingdian_act1(YunCelebrationDialog`1)",
                                                 "kaifuqingdian_kelingqujiangli(YunCelebrationDialog`99)"}));
    // Number 99 brings act=flag pairs. Act 9 is not in the list and "junk" is no pair; both are
    // passed over without disturbing the rest.
    reply("99+1=0+2=1+9=1+junk");
    EXPECT_FALSE(acts(*d)[1]->tipShown());
    EXPECT_TRUE(acts(*d)[0]->tipShown());
    // The main screen's summary reaches the open window the same way.
    ui::control::getme()->showCelebration({"31", "1=1", "2=0"});
    // The flags are the reverse of those before, so both dots have to change for this to hold.
    EXPECT_TRUE(acts(*d)[1]->tipShown());
    EXPECT_FALSE(acts(*d)[0]->tipShown());
    // Unknown ids only: nothing selected.
    reply("0+9");
    EXPECT_TRUE(acts(*d).empty());
    EXPECT_EQ(selectedId(*d), "");
    // An answer number without digits is dropped.
    reply("x+2+1");
    // Taken as a list, this answer would bring acts 2 and 1 back; the list stays empty as "0+9"
    // left it.
    EXPECT_TRUE(acts(*d).empty());
}

TEST_F(Celebration, AnEmptyListOrTheCloseButtonClosesAndTellsTheMainScreen) {
    // openWith hands over a window whose list is answered and whose call log is empty, which the
    // exact call lists in these tests rely on. Holding the pointer lets the test question the
    // window after it has closed.
    auto d = openWith("0+2");
    reply("0");
    EXPECT_FALSE(YunCelebrationDialog::instance());
    EXPECT_TRUE(d->isDisposed());
    EXPECT_EQ(calls(), (std::vector<std::string>{"kaifuqingdian_kelingqujiangli()"}));
    // The cached reward lists go with the other event caches at server or role selection.
    YunCelebrationDialog::m_generalData["2"] = {};
    // The reward cache is static and outlives any window, so something other than closing has to
    // empty it.
    ui::active::clearEventCaches();
    EXPECT_TRUE(YunCelebrationDialog::m_generalData.empty());
}

TEST_F(Celebration, TheChargeGiftCountsDownAndAsksTheListAgainAtItsEnd) {
    const auto d = openWith("0+1+2");
    ASSERT_EQ(selectedId(*d), "1");
    // The picture loads while frames run, so the wait draws them. The wait is bounded, hence the
    // assertion after it.
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->m_loadedOps.contains("1"); }, [&] { stage.frame(); });
    ASSERT_TRUE(d->m_loadedOps.contains("1"));
    ASSERT_TRUE(d->m_chargeImage);
    EXPECT_EQ(d->m_chargeImage->parent(), d->getPanel(19).get());
    EXPECT_EQ(d->m_chargeImage->width(), 700);
    reply("1+3725");
    // A tick far below a second fills the label without using up a second: 3725 is 3600 + 2 * 60 +
    // 5, shown as 01:02:05.
    tick(16);
    EXPECT_EQ(label(*d, 22), "01:02:05");
    tick(1000);
    EXPECT_EQ(label(*d, 22), "01:02:04");
    // One tick of a whole hour takes the whole hour off, so the count-down follows elapsed time
    // and not the number of frames.
    tick(3600 * 1000);
    EXPECT_EQ(label(*d, 22), "00:02:04");
    EXPECT_TRUE(d->countingDown());
    EXPECT_TRUE(calls().empty());
    // A new answer replaces the 124 seconds that were left; two seconds later the end is reached
    // and the list is asked exactly once.
    reply("1+2");
    tick(2000);
    EXPECT_FALSE(d->countingDown());
    EXPECT_EQ(calls(), (std::vector<std::string>{"kaifuqingdian_tubiao(YunCelebrationDialog`0)"}));
    forgetCalls();
    // Zero, negative, missing and unreadable times all count as over.
    for (const char* none : {"1+0", "1+-5", "1", "1+x"}) {
        // A running count-down is needed first: only stopping one asks for the list again.
        reply("1+60");
        reply(none);
        EXPECT_FALSE(d->countingDown()) << none;
        EXPECT_EQ(calls(), (std::vector<std::string>{"kaifuqingdian_tubiao(YunCelebrationDialog`0)"})) << none;
        forgetCalls();
    }
    // With no count-down running, an answer that is over asks nothing: the list's answer would
    // select the act and ask its time again, round after round.
    for (const char* none : {"1+0", "1"}) {
        reply(none);
        tick(2000);
        EXPECT_TRUE(calls().empty()) << none;
    }
    // Hours neither wrap into days nor stop at two digits: 360000 s is 100 * 3600.
    EXPECT_EQ(YunCelebrationDialog::formatTime(360000), "100:00:00");
    EXPECT_EQ(YunCelebrationDialog::formatTime(59), "00:00:59");
    // Act 1 leaving the list takes its page down: count-down, picture and its texture.
    reply("1+60");
    reply("0+2");
    EXPECT_FALSE(d->countingDown());
    EXPECT_FALSE(d->m_chargeImage);
    EXPECT_FALSE(d->m_loadedOps.contains("1"));
    EXPECT_FALSE(starling::utils::AssetManager::getme()->getTexture("celebration_op1"));
}

TEST_F(Celebration, TheRechargeButtonClosesTheWindowAndOpensTheRechargeWindow) {
    // The click below opens the recharge window at once, so its layout must already be in place.
    testsupport::installKitLayout(dir, "ui_chong");
    const auto d = openWith("0+1");
    reply("1+100");
    d->getButton(23)->onClick();
    EXPECT_FALSE(YunCelebrationDialog::instance());
    EXPECT_TRUE(d->isDisposed());
    EXPECT_FALSE(d->countingDown());
    EXPECT_TRUE(ui::mall::ChongZhiDialog::instance());
    // Only the recharge window's own ask goes out; the closing call that an emptied list sends is
    // absent on this way out.
    EXPECT_EQ(calls(), (std::vector<std::string>{"chongzhitubiao_jilu(ChongZhiDialog`1)"}));
    // The recharge window is reached through a shared instance, so it is closed here and not left
    // for the next test.
    if (auto c = ui::mall::ChongZhiDialog::instance()) c->Close();
}

TEST_F(Celebration, GeneralRowsArePlacedStampedNamedAndFilled) {
    const auto d = openWith("0+2");
    reply(kFive);
    const auto view = inView(*d);
    ASSERT_EQ(view.size(), 5u);
    EXPECT_EQ(view, rows(*d, "2"));
    std::vector<double> ys;
    for (const auto& r : view) ys.push_back(r->y());
    // Rows start at 4 and follow each other by 127, a height of 125 and a gap of 2; the fifth is
    // at 4 + 4 * 127 = 512 and ends at 637.
    EXPECT_EQ(ys, (std::vector<double>{4, 131, 258, 385, 512}));
    EXPECT_EQ(view[4]->y() + YunCelebrationDialog::CELL_HEIGHT, 637);
    std::vector<std::string> marks;
    for (const auto& r : view) marks.push_back(mark(*r));
    // States in order are 0, 1, 2, 1, 0: 0 shows the button, 1 a stamp, 2 the line saying it is
    // not possible yet.
    EXPECT_EQ(marks, (std::vector<std::string>{"btn", "stamp", "cant", "stamp", "btn"}));
    EXPECT_EQ(view[0]->m_cBtn->text(), "领取");
    EXPECT_EQ(view[0]->m_cBtn->getImageURL(), "celebration_btn3");
    // Rows b and d are both in state 1; the kind in their entries picks the stamp, lq this one and
    // gm the one for bought goods.
    EXPECT_EQ(view[1]->m_cgotPanel->getImageURL(), "celebration_got");
    EXPECT_EQ(view[3]->m_cgotPanel->getImageURL(), "celebration_buyed");
    EXPECT_EQ(view[0]->getIndex(), 1);
    EXPECT_EQ(view[4]->getKey(), "e");
    EXPECT_EQ(view[3]->m_cNameLabel->text(), "超值礼包");
    // Items 78 apart at 0.8.
    const auto& items = view[0]->m_items;
    // Entry a lists three items as id=count=flag, so the second, "7002=5=1", is item 7002 with a
    // count of 5.
    ASSERT_EQ(items.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->x(), 78.0 * double(i));
        EXPECT_DOUBLE_EQ(items[i]->scaleX(), 0.8);
        EXPECT_DOUBLE_EQ(items[i]->scaleY(), 0.8);
        EXPECT_EQ(items[i]->parent(), view[0]->m_cItemPanel.get());
    }
    EXPECT_EQ(items[1]->m_cItem()->dwBaseID, 7002);
    EXPECT_EQ(items[1]->getCount(), 5);
    // The description: title and body.
    EXPECT_EQ(label(*d, 10), "登录有礼");
    EXPECT_EQ(label(*d, 11), "每日登录即可领取奖励");
    EXPECT_FALSE(shown(*d, 38));
    EXPECT_FALSE(shown(*d, 39));
    // A buyable row's caption; the states-only answer leaves the rows' item cells in place.
    const auto firstItem = items[0];
    reply("2+3+0+c=0");
    // Reward c goes from state 2 to 0, and as a gm entry its button reads 充值 where an lq row reads
    // 领取.
    EXPECT_EQ(view[2]->m_cBtn->text(), "充值");
    // The same item object as before shows that a states-only answer did not rebuild the row.
    EXPECT_EQ(view[0]->m_items.at(0), firstItem);
    EXPECT_EQ(mark(*view[2]), "btn");
}

TEST_F(Celebration, TheNameBackgroundFollowsTheNamesWidth) {
    const auto d = openWith("0+2");
    reply("2+3+0+a=0+b=0+标题&正文+a-lq-1-短名-7001=1=0+b-lq-2-一个非常非常长的礼包名字写满了整行-7001=1=0");
    const auto view = inView(*d);
    ASSERT_EQ(view.size(), 2u);
    for (const auto& r : view) {
        auto& l = *r->m_cNameLabel;
        // The right edge of the drawn name, measured from the real font. Beyond 213 the row takes
        // the second background.
        const double used = l.gettextBounds().width + l.x();
        EXPECT_EQ(r->m_cNamePanel->getImageURL(),
                  used > 213 ? "celebration_itemNameBg2" : "celebration_itemNameBg1")
            << l.text() << " " << used;
    }
    // The loop alone would also pass if both names fell on the same side of 213; these two lines
    // make sure each side is covered.
    EXPECT_EQ(view[0]->m_cNamePanel->getImageURL(), "celebration_itemNameBg1");
    EXPECT_EQ(view[1]->m_cNamePanel->getImageURL(), "celebration_itemNameBg2");
}

TEST_F(Celebration, AClaimScrollsToTheNextClaimableRewardAsFarAsTheBottomAllows) {
    const auto d = openWith("0+2");
    // Rewards 2, 3 and 5 claimable: the first answer puts reward 2 at the top at once.
    reply(rewards("2", "3", {1, 0, 0, 1, 0, 2}));
    // The lowest position the content may take: the view's height less that of six rows, the top
    // margin of 4 and five gaps of 2, together 764.
    const double limit = d->getTouchSheet(33)->height() - (6 * 125 + 4 + 5 * 2);
    // If the view could not scroll as far as reward 3, the exact positions below would be cut off
    // at the bottom.
    ASSERT_LT(limit, -254);
    // Reward 2 sits at 131, and keeping the margin of 4 above it gives -(131 - 4) = -127.
    EXPECT_EQ(contentY(*d), -127);
    const auto view = inView(*d);
    ASSERT_EQ(view.size(), 6u);
    view[1]->m_cBtn->onClick();
    // The claim carries the reward's key, and the dots are asked again because a claim can put one
    // out.
    EXPECT_EQ(calls(), (std::vector<std::string>{"kaifuqingdian_act2(YunCelebrationDialog`2,k2)",
                                                 "kaifuqingdian_kelingqujiangli(YunCelebrationDialog`99)"}));
    // The row is stamped by the server's answer, not by the press. That answer also starts the
    // scroll to reward 3, at 258 - 4 = 254.
    reply("2+3+0+k2=1");
    EXPECT_EQ(mark(*view[1]), "stamp");
    EXPECT_EQ(contentY(*d), -127);  // moving
    // Thirty frames of 16 ms, 480 ms in all, let the movement finish.
    stage.frames(30, 16);
    EXPECT_EQ(contentY(*d), -254);
    // From reward 5, nothing claimable follows: the list stays.
    view[4]->m_cBtn->onClick();
    // Reward 3 is still claimable, but the search only looks below the claimed row, and reward 6
    // is in state 2.
    reply("2+3+0+k5=1");
    stage.frames(30, 16);
    EXPECT_EQ(contentY(*d), -254);
    // Reward 3 of 6 claimed last scrolls as far as the bottom: reward 5 is claimable again.
    reply("2+3+0+k5=0");
    view[2]->m_cBtn->onClick();
    reply("2+3+0+k3=1");
    stage.frames(30, 16);
    // Reward 5 would need -(512 - 4) = -508, which lies past the bottom, so the movement ends at
    // the limit, cut to a whole number.
    EXPECT_EQ(contentY(*d), static_cast<int>(limit));
    // The rows the view shows are the same rows: reused, none made.
    EXPECT_EQ(inView(*d), view);
}

TEST_F(Celebration, AnAnswerForAnotherActUpdatesItsRowsButLeavesTheShownPage) {
    const auto d = openWith("0+2+3+4");
    reply(kFive);
    const auto before = inView(*d);
    reply(rewards("3", "1", {0, 0}, "另一个&别的正文"));
    // Rows are made for an act that is not shown, but they stay out of the view until its page is
    // drawn.
    EXPECT_EQ(rows(*d, "3").size(), 2u);
    EXPECT_EQ(inView(*d), before);
    EXPECT_EQ(label(*d, 10), "登录有礼");
    // Its rows carry act 3's keys, and a press on act 2's rows still claims act 2's rewards.
    EXPECT_EQ(rows(*d, "3")[0]->getKey(), "k1");
    // Answering act 3 last must not redirect the buttons of act 2's rows: the call still names act
    // 2 and key a.
    before[0]->m_cBtn->onClick();
    EXPECT_EQ(calls()[0], "kaifuqingdian_act2(YunCelebrationDialog`2,a)");
    // Another act selected: act 2's rows leave the view, and a press on one sends nothing.
    select(*d, "3");
    // Act 3's rows exist already, yet the view stays empty until the server answers this
    // selection.
    EXPECT_TRUE(inView(*d).empty());
    forgetCalls();
    // The test still holds the old row, so its button can be pressed although act 2 is no longer
    // selected.
    before[0]->m_cBtn->onClick();
    EXPECT_TRUE(calls().empty());
    // Act 4 shows its extra line; the others hide it.
    select(*d, "4");
    reply(rewards("4", "1", {0}, "消费返利&消费即返"));
    EXPECT_TRUE(shown(*d, 39));
    EXPECT_EQ(label(*d, 35), "0元宝");
    // The third field is the amount shown on act 4's extra line; a states-only answer updates it
    // as well.
    reply("4+1+500+k1=0");
    EXPECT_EQ(label(*d, 35), "500元宝");
    select(*d, "3");
    // This answer has neither states nor a description, so the page comes from what act 3's
    // earlier answer left behind.
    reply("3+1+0");
    EXPECT_FALSE(shown(*d, 39));
    EXPECT_EQ(inView(*d), rows(*d, "3"));
    EXPECT_EQ(label(*d, 10), "另一个");
}

TEST_F(Celebration, EdgeCases) {
    // One edge case: a name for the failure trace, and a function given the fixture and a window
    // open on act 2. The functions capture nothing, so the helpers they call bare are static, and
    // openWith goes through the fixture reference.
    struct Case {
        const char* name;
        std::function<void(Celebration&, const std::shared_ptr<YunCelebrationDialog>&)> run;
    };
    const Case cases[] = {
        {"a later answer with fewer rewards leaves as many rows",
         [](Celebration&, const std::shared_ptr<YunCelebrationDialog>& d) {
             reply(kFive);
             // A copy of the five row pointers keeps the dropped rows alive, so they can still be
             // asked whether they were disposed.
             const auto five = rows(*d, "2");
             reply(rewards("2", "1", {0, 0, 0}));
             const auto three = rows(*d, "2");
             ASSERT_EQ(three.size(), 3u);
             EXPECT_EQ(inView(*d).size(), 3u);
             // The first three rows are used again in their places and only filled anew, which is
             // why the first one's key turns from a into k1.
             for (size_t i = 0; i < 3; ++i) EXPECT_EQ(three[i], five[i]);
             EXPECT_TRUE(five[3]->isDisposed());
             EXPECT_TRUE(five[4]->isDisposed());
             EXPECT_EQ(three[0]->getKey(), "k1");
         }},
        {"a body taller than 38 shows panel 38, a short one hides it",
         [](Celebration&, const std::shared_ptr<YunCelebrationDialog>& d) {
             std::string longBody;
             for (int i = 0; i < 12; ++i) longBody += "活动期间每日登录即可领取丰厚奖励，";
             reply(rewards("2", "1", {0}, "标题&" + longBody));
             // Checks the premise with the real font: the repeated sentence must wrap to more than
             // 38 before the panel's showing means anything.
             EXPECT_GT(d->getLabel(11)->gettextBounds().height, 38);
             EXPECT_TRUE(shown(*d, 38));
             reply(rewards("2", "1", {0}, "标题&短"));
             EXPECT_FALSE(shown(*d, 38));
         }},
        {"a description without & fills the title only",
         [](Celebration&, const std::shared_ptr<YunCelebrationDialog>& d) {
             reply(rewards("2", "1", {0}, "只有标题"));
             EXPECT_EQ(label(*d, 10), "只有标题");
             EXPECT_EQ(label(*d, 11), "");
         }},
        {"state 3 leaves an untouchable button without text",
         [](Celebration&, const std::shared_ptr<YunCelebrationDialog>& d) {
             reply(rewards("2", "1", {0}));
             // The state is kept as the number sent, though the row has no caption or stamp for
             // it.
             reply("2+1+0+k1=3");
             const auto r = inView(*d).at(0);
             EXPECT_EQ(mark(*r), "off");
             EXPECT_EQ(r->m_cBtn->text(), "");
             EXPECT_EQ(r->getState(), 3);
         }},
        {"rows keep the layout's look until their first state; unknown keys are skipped",
         [](Celebration&, const std::shared_ptr<YunCelebrationDialog>& d) {
             reply("2+1+0+zz=0+junk+标题&正文+k1-lq-1-礼-7001=1=0");
             const auto r = inView(*d).at(0);
             // The answer gives a state for zz, which has no entry, and none for k1. The row thus
             // counts as not possible, while its parts still look as the layout made them: a
             // button and no such label.
             EXPECT_EQ(r->getState(), YunCbGeneralCell::STATE_CANT);
             EXPECT_EQ(mark(*r), "btn");
         }},
        {"act 6 scrolls to the first reward of the open day",
         [](Celebration&, const std::shared_ptr<YunCelebrationDialog>& d) {
             select(*d, "6");
             reply(rewards("6", "4", {1, 1, 1, 0, 0, 0, 0, 0}));
             // Day 4 means the fourth reward, at 4 + 3 * 127 = 385; less the margin of 4 the
             // content stands at -381.
             EXPECT_EQ(contentY(*d), -381);
             reply(rewards("6", "9", {1, 1, 1, 0, 0, 0, 0, 0}));  // no such day: the place stays
             EXPECT_EQ(contentY(*d), -381);
         }},
        {"a reopened window draws a states-only answer from the cached rewards",
         [](Celebration& t, const std::shared_ptr<YunCelebrationDialog>& d) {
             reply(kFive);
             // The window goes but the static cache stays, so the next one starts with no rows of
             // its own and with act 2's rewards still known.
             d->onClose();
             const auto again = t.openWith("0+2");
             reply("2+3+0+a=1");
             const auto view = inView(*again);
             // The answer names reward a alone; the other four rows, the names and the title can
             // only come from the cache.
             ASSERT_EQ(view.size(), 5u);
             EXPECT_EQ(mark(*view[0]), "stamp");
             EXPECT_EQ(view[4]->m_cNameLabel->text(), "终极礼");
             EXPECT_EQ(label(*again, 10), "登录有礼");
         }},
        {"an answer without rewards or cache shows nothing",
         [](Celebration&, const std::shared_ptr<YunCelebrationDialog>& d) {
             // Act 5 is not in the list and act 2 is the one shown. Neither has known rewards, so
             // a state alone must not create rows, nor an empty entry in the map.
             reply("5+1+0+k1=0");
             reply("2+1+0+k1=0");
             EXPECT_TRUE(inView(*d).empty());
             EXPECT_TRUE(d->m_generalArrayCells.empty());
         }},
        {"an answer whose first field holds the rewards is no description nor state",
         [](Celebration&, const std::shared_ptr<YunCelebrationDialog>& d) {
             reply("2-1=1");
             reply("7-a=b+1");
             EXPECT_TRUE(inView(*d).empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, rewards cached by an earlier case would fill the page in the case that
        // expects none.
        YunCelebrationDialog::m_generalData.clear();
        // Act 2 is first and so selected at the start of each case; act 6 is there for the case
        // that switches to it.
        const auto d = openWith("0+2+6");
        c.run(*this, d);
        // A case may have closed its window and opened another, so the one to close is looked up
        // and not taken from d.
        if (auto w = YunCelebrationDialog::instance()) w->Close();
    }
}

TEST_F(Celebration, RowsAreCappedPerAnswer) {
    const auto d = openWith("0+2");
    std::vector<int> states(YunCelebrationDialog::kMaxRows + 5, 0);
    reply(rewards("2", "1", states));
    // An answer that is too long is cut at the cap: the first rows are still shown and the five
    // above it are dropped.
    EXPECT_EQ(rows(*d, "2").size(), YunCelebrationDialog::kMaxRows);
}

// A suite name of its own lets a test filter pick or leave out the picture comparisons.
class CelebrationPicture : public Celebration {};

TEST_F(CelebrationPicture, TheChargePage) {
    const auto d = openWith("0+1+2+3+4");
    // The charge picture has to be loaded before the comparison, or the reference would be held
    // against a page without it.
    testsupport::waitWithin(testsupport::kWaitBudget, [&] { return d->m_loadedOps.contains("1"); }, [&] { stage.frame(); });
    reply("1+3725");
    reply("99+2=1+4=1");
    settle();
    EXPECT_TRUE(stage.matchesReference("celebration_charge"));
}

TEST_F(CelebrationPicture, AGeneralPageWithStampedAndClaimableRows) {
    const auto d = openWith("0+2+1+3");
    // These five rewards put the button, both stamps and the line for a reward not yet possible
    // into one picture.
    reply(kFive);
    reply("99+2=1");
    settle();
    EXPECT_TRUE(stage.matchesReference("celebration_general"));
}

}  // namespace
