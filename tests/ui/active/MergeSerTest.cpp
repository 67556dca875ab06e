// The merged-server window: the act list, its selection and red dots, the time left, the act
// pictures, the time-limited purchase, the daily charge gift with its recharge jump, the mystery
// shop's merged-server cells, the siege rewards, the enter buttons, the edge cases in one table,
// and pictures of the purchase and charge-gift pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StructDefines/stItem.h"
#include "component/K3TouchSheet.h"
#include "starling/display/Image.h"
#include "starling/textures/Texture.h"
#include "ui/active/MergeSerFixture.h"
#include "ui/active/YunActFrame.h"
#include "ui/item/itembox.h"
#include "ui/mall/ChongZhiDialog.h"

namespace {

using namespace mergesertest;
using Strings = std::vector<std::string>;

// The window sends this after a list answer and after a buy, a claim or a shop refresh, but not on
// a mere change of tab. Its answer comes back as number 99 with act=state fields.
const char* const kDots = "hefuqingdian_kelingqujiangli(YunMergeSerDialog`99)";
// The 98 is the number under which the answer returns, as in "98+3725"; the act's id goes along as
// the parameter.
std::string timeCall(const std::string& act) { return "hefuhuodong_shijian(YunMergeSerDialog`98," + act + ")"; }

// Looks are compared whole, so image, touch state, colour and caption must all change together.
// For the purchase, state 0 gives this look and state 2 the next one.
const MergeSer::Look kUsable1{"mergeSer_btn1", true, 0xFFFFCC, "抢购"};
const MergeSer::Look kSpent1{"mergeSer_btnGray1", false, 0x999999, "已售罄"};

// Runs one window through successive list and dot answers, forgetting the recorded calls between
// steps so that each expectation sees just what its own step sent.
TEST_F(MergeSer, TheListSelectsItsFirstActOrKeepsTheSelectedOneAndLightsDots) {
    const auto d = open();
    ASSERT_TRUE(d);
    EXPECT_EQ(calls(), (Strings{"hefuhuodong_tubiao(YunMergeSerDialog`0)"}));
    EXPECT_FALSE(d->needSpaceClose);
    forgetCalls();
    // An answer is split at the plus signs: the first field is its number, 0 for the act list, and
    // here the act ids follow in display order.
    reply("0+5+6+77");
    settle();
    const auto list = acts(*d);
    ASSERT_EQ(list.size(), 2u);  // 77 has no row
    EXPECT_EQ(list[0]->getId(), "5");
    EXPECT_EQ(list[0]->m_cBtn->text(), "限时抢购");
    EXPECT_EQ(list[0]->m_cBtn->getImageURL(), "mergeSer_cellbtn");
    EXPECT_EQ(list[1]->y() - list[0]->y(), 78);
    EXPECT_EQ(selectedId(*d), "5");
    EXPECT_TRUE(list[0]->m_cBtn->isSelected());
    EXPECT_TRUE(shown(*d, 73));
    EXPECT_FALSE(shown(*d, 74));
    // The order counts: the page's own call goes first, then the time call for the same act, then
    // the question for the dots.
    EXPECT_EQ(calls(), (Strings{"hefuhuodong_xianshiqianggou(YunMergeSerDialog`5,0)", timeCall("5"), kDots}));
    forgetCalls();
    select(*d, "6");
    EXPECT_EQ(calls(), (Strings{"hequhuodong_meirichongzhi(YunMergeSerDialog`6,0)", timeCall("6")}));
    EXPECT_TRUE(shown(*d, 74));
    EXPECT_FALSE(shown(*d, 73));
    forgetCalls();
    select(*d, "6");  // the selected act again sends nothing
    EXPECT_TRUE(calls().empty());
    // Act 5 is listed first, yet the selection stays on 6 because 6 is still in the new list.
    reply("0+5+6");
    EXPECT_EQ(selectedId(*d), "6");
    // Act 5 gets 0 and goes dark, act 6 gets 1 and lights. Act 9 is not in the list and "junk" has
    // no state, so neither may disturb the other rows.
    reply("99+5=0+6=1+9=1+junk");
    EXPECT_FALSE(acts(*d)[0]->tipShown());
    EXPECT_TRUE(acts(*d)[1]->tipShown());
    // The main screen's summary reaches the open window the same way.
    ui::control::getme()->showMergeSer({"42", "5=1", "6=0"});
    // The dots have swapped since the 99 answer, so a later summary overwrites the earlier states
    // instead of adding to them.
    EXPECT_TRUE(acts(*d)[0]->tipShown());
    EXPECT_FALSE(acts(*d)[1]->tipShown());
    // The selected act gone: the first listed one is selected.
    reply("0+2+5");
    EXPECT_EQ(selectedId(*d), "2");
}

// Feeds remaining seconds through answer 98 and moves the clock by hand, checking the text, the
// hidden panel and the one case in which the list is asked for again.
TEST_F(MergeSer, TheTimeLeftCountsDownAndAsksTheListAgainAtItsEnd) {
    const auto d = openWith("0+2");
    reply("98+3725");
    EXPECT_TRUE(shown(*d, YunMergeSerDialog::kTimePanel));
    // A tick far shorter than a second draws the text without using up any time: 3725 is 3600 + 2
    // * 60 + 5, hence 1 hour, 2 minutes, 5 seconds.
    tick(16);
    EXPECT_EQ(label(*d, 23), "1小时2分5秒");
    tick(1000);
    EXPECT_EQ(label(*d, 23), "1小时2分4秒");
    // openWith hands over an empty call record, so a call found here would come from the time
    // answer or the ticks.
    EXPECT_TRUE(calls().empty());
    reply("98+2");
    tick(2000);
    EXPECT_FALSE(d->countingDown());
    EXPECT_EQ(calls(), (Strings{"hefuhuodong_tubiao(YunMergeSerDialog`0)"}));
    // A negative time hides the panel, and no count-down is left running.
    reply("98+-1");
    EXPECT_FALSE(shown(*d, YunMergeSerDialog::kTimePanel));
    EXPECT_FALSE(d->countingDown());
    // A time over already, with no count-down running, asks nothing (the list's answer would ask
    // the time again); with one running it ends it as its running out would.
    forgetCalls();
    reply("98+0");
    tick(2000);
    EXPECT_TRUE(calls().empty());
    reply("98+60");
    reply("98+0");
    EXPECT_EQ(calls(), (Strings{"hefuhuodong_tubiao(YunMergeSerDialog`0)"}));
}

// Follows one picture from loading to release, with the selection moving away while another is
// still on its way.
TEST_F(MergeSer, PicturesLoadPerActAndAnActWithoutOneShowsNone) {
    const auto d = openWith("0+2+9+3");
    loadPicture(*d, "2");
    // loadPicture gives up silently when its waiting time is over, so this check is what reports a
    // picture that did not arrive.
    ASSERT_TRUE(d->m_loadedOps.contains("2"));
    ASSERT_TRUE(d->m_cActiveOp);
    EXPECT_EQ(d->m_cActiveOp->parent(), d->getPanel(11).get());
    EXPECT_EQ(d->m_cActiveOp->texture(), starling::utils::AssetManager::getme()->getTexture("mergeSer_op2"));
    EXPECT_EQ(d->m_cActiveOp->width(), 700);
    // Act 9 has no picture name: nothing is asked and the picture goes.
    select(*d, "9");
    settle();
    // The image object stays in place and just loses its texture, so the next act's picture can
    // use it again.
    EXPECT_FALSE(d->m_cActiveOp->texture());
    EXPECT_FALSE(d->m_loadedOps.contains("9"));
    // A picture that comes after its act lost the selection is booked, not shown.
    select(*d, "3");
    select(*d, "9");
    loadPicture(*d, "3");
    EXPECT_TRUE(d->m_loadedOps.contains("3"));
    EXPECT_FALSE(d->m_cActiveOp->texture());
    // Acts leaving the list release their pictures.
    reply("0+9");
    // Acts 2 and 3 both left the list, so both bookings must go. The texture itself must leave the
    // asset manager too, or it would stay in memory without an owner in the window.
    EXPECT_TRUE(d->m_loadedOps.empty());
    EXPECT_FALSE(starling::utils::AssetManager::getme()->getTexture("mergeSer_op2"));
}

TEST_F(MergeSer, ThePurchaseSetsItsButtonsOnceAndShowsOnlyTheServersStates) {
    const auto d = openWith("0+5+6");
    select(*d, "6");
    select(*d, "5");
    EXPECT_EQ(calls(), (Strings{"hequhuodong_meirichongzhi(YunMergeSerDialog`6,0)", timeCall("6"),
                                "hefuhuodong_xianshiqianggou(YunMergeSerDialog`5,0)", timeCall("5")}));
    // Taken before the answer, since goods 3 and 4 are not named in it and their buttons must keep
    // exactly what they showed.
    const Look before51 = look(*d, 51), before52 = look(*d, 52);
    // Goods 1 becomes usable and goods 2 spent. Goods 9 has no button and "x" has no state, so
    // both fields are passed over.
    reply("5+1=0+2=2+9=0+x");
    EXPECT_EQ(look(*d, 47), kUsable1);
    EXPECT_EQ(look(*d, 50), kSpent1);
    EXPECT_EQ(look(*d, 51), before51);
    EXPECT_EQ(look(*d, 52), before52);
    // Goods, prices and limits stay the layout's.
    EXPECT_EQ(label(*d, 80), "强化石礼包");
    forgetCalls();
    d->getButton(51)->onClick();  // one listener, though the page was selected twice
    EXPECT_EQ(calls(), (Strings{"hefuhuodong_xianshiqianggou(YunMergeSerDialog`5,3)", kDots}));
}

// Covers the states 2, 1, 0 and an unknown one in turn, across two windows, because the item cache
// is static and outlives the window that filled it.
TEST_F(MergeSer, TheChargeGiftShowsItsItemsCentredAndKeepsThemOverAStateAnswer) {
    // Pressing the button in state 2 opens the recharge window, whose layout must be installed by
    // then.
    testsupport::installKitLayout(dir, "ui_chong");
    auto d = openWith("0+6");
    // The first field after the act is the state; the last holds the items, split by minus signs,
    // each as id=count=binding. So 7002=5=1 is five bound pieces of item 7002.
    reply("6+2+0+7001=1=0-7002=5=1-7003=2=0");
    ASSERT_EQ(d->m_chargeGiftItems.size(), 3u);
    std::vector<double> xs;
    for (const auto& c : d->m_chargeGiftItems) xs.push_back(c->x());
    EXPECT_EQ(xs, (std::vector<double>{0, 104, 208}));
    EXPECT_EQ(d->m_chargeGiftItems[1]->getStitem()->ItemBase->id, 7002);
    EXPECT_EQ(d->m_chargeGiftItems[1]->getStitem()->btBinding, 1);
    const auto row = d->getPanel(53);
    // Three cells at a step of 104 put the last one at 208; with its width of 82 the row ends at
    // 290. Centred in 700, it starts at 205.
    EXPECT_EQ(row->width(), 290);
    EXPECT_EQ(row->x(), (700 - 290) / 2);
    EXPECT_EQ(look(*d, 54), (Look{"mergeSer_btn", true, 0xFFFFCC, "去充值"}));
    // State 2: the window closes and the recharge window opens.
    forgetCalls();
    d->getButton(54)->onClick();
    EXPECT_FALSE(YunMergeSerDialog::instance());
    // The test's own pointer keeps the closed window alive, so its disposal can still be examined.
    EXPECT_TRUE(d->isDisposed());
    EXPECT_TRUE(ui::mall::ChongZhiDialog::instance());
    // The closing call without arguments comes before the recharge window's own call, so the old
    // window is gone before the new one reports itself.
    EXPECT_EQ(calls(), (Strings{"hefuqingdian_kelingqujiangli()", "chongzhitubiao_jilu(ChongZhiDialog`1)"}));
    if (auto c = ui::mall::ChongZhiDialog::instance()) c->Close();
    // A new window draws the cached items on a state answer without any.
    d = openWith("0+6");
    reply("6+1");
    ASSERT_EQ(d->m_chargeGiftItems.size(), 3u);
    EXPECT_EQ(look(*d, 54), (Look{"mergeSer_btnGray", false, 0x999999, "已领取"}));
    forgetCalls();
    // Calling onClick directly goes past the touchable flag, so this checks that the handler
    // itself sends nothing in state 1.
    d->getButton(54)->onClick();
    EXPECT_TRUE(calls().empty());
    reply("6+0");
    d->getButton(54)->onClick();
    EXPECT_EQ(calls(), (Strings{"hequhuodong_meirichongzhi(YunMergeSerDialog`6,1)", kDots}));
    // Pressing does not grey the button by itself; it keeps the state 0 look until the server
    // answers with another state.
    EXPECT_EQ(look(*d, 54), (Look{"mergeSer_btn", true, 0xFFFFCC, "领取"}));
    // A state the window does not know: usable, without a caption, and pressing does nothing.
    reply("6+7");
    EXPECT_EQ(look(*d, 54), (Look{"mergeSer_btn", true, 0xFFFFCC, ""}));
    forgetCalls();
    d->getButton(54)->onClick();
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(YunMergeSerDialog::instance());
    // The act leaving the list takes the items down; the cache stays.
    reply("0+5");
    EXPECT_TRUE(d->m_chargeGiftItems.empty());
    EXPECT_EQ(d->getPanel(53)->numChildren(), 0);
    EXPECT_EQ(YunMergeSerDialog::m_chargeGiftData.size(), 3u);
}

// The remembered goods are static like the gift items, so this test first shows an empty shop,
// then a filled one, then a reopened one.
TEST_F(MergeSer, TheShopBuildsTheRememberedGoodsFirstAndBuysWithTheKeyAsGiven) {
    auto d = openWith("0+4");
    EXPECT_EQ(d->getButton(36)->hasEventListener("triggered"), true);
    // States without any goods, and none remembered yet: no cells are built, but the 60 seconds
    // still start the count-down.
    reply("4+0+60+1=0");
    EXPECT_TRUE(d->m_shopCells.empty());
    EXPECT_TRUE(d->shopCountingDown());
    tick(16);
    EXPECT_EQ(label(*d, 45), "1分0秒");
    EXPECT_GT(d->getLabel(44)->x(), d->getLabel(45)->x());
    // After the state and the seconds come the states by position, then key-item fields, then
    // key-price fields, and last the description. The good at position 2 is thus k_2: five of item
    // 7002 for 2000, already spent.
    reply("4+0+3600+1=0+2=2+k1-7001=1=1+k_2-7002=5=0+k3-7003=2=0+k1-1=100+k_2-1=2000+k3-1=300+<b>说明</b>");
    ASSERT_EQ(d->m_shopCells.size(), 3u);
    std::vector<std::pair<double, double>> at;
    for (const auto& c : d->m_shopCells) at.emplace_back(c->x(), c->y());
    // Two columns, 320 apart, with rows 176 high: the third good wraps to the start of the second
    // row.
    EXPECT_EQ(at, (std::vector<std::pair<double, double>>{{0, 0}, {320, 0}, {0, 176}}));
    EXPECT_EQ(d->m_shopCells[0]->m_cNameLabel->text(), "镇魂战刃");
    EXPECT_EQ(d->m_shopCells[1]->m_cConsumeLabel->text(), "2000");
    EXPECT_EQ(d->m_shopCells[0]->m_cBuyBtn->getImageURL(), "mergeSer_btn1");
    EXPECT_EQ(d->m_shopCells[1]->m_cBuyBtn->getImageURL(), "mergeSer_btnGray1");
    EXPECT_FALSE(d->m_shopCells[1]->m_cBuyBtn->touchable());
    EXPECT_EQ(d->getLabel(46)->text(), "<b>说明</b>");
    forgetCalls();
    // The button is not touchable, but a direct onClick still reaches the handler. The key must
    // arrive as k_2, with its underscore, because the server finds the good by it.
    d->m_shopCells[1]->m_cBuyBtn->onClick();
    EXPECT_EQ(calls(), (Strings{"hefuhuodong_shengmishangdian(YunMergeSerDialog`4,k_2)", kDots}));
    forgetCalls();
    d->getButton(36)->onClick();
    EXPECT_EQ(calls(), (Strings{"shenmishangdian_shuaxin(YunMergeSerDialog`4,0)", kDots}));
    // Closed and opened again: a states-only answer shows the remembered goods.
    d->Close();
    d = openWith("0+4");
    // Just position 1 has a state here, yet all three remembered goods are built.
    reply("4+0+60+1=2");
    ASSERT_EQ(d->m_shopCells.size(), 3u);
    EXPECT_EQ(d->m_shopCells[0]->m_cBuyBtn->getImageURL(), "mergeSer_btnGray1");
    // The act leaving the list empties the grid and stops the count-down.
    reply("0+5");
    EXPECT_TRUE(d->m_shopCells.empty());
    EXPECT_FALSE(d->shopCountingDown());
    EXPECT_EQ(d->getTouchSheet(32)->getContentNumChild(), 0);
}

// Shares the item format of the charge gift but not its states: here 2 means claimed, while 1 is a
// grey button that still reads as a claim.
TEST_F(MergeSer, TheSiegeCentresItsRewardsAndFollowsTheClaimState) {
    auto d = openWith("0+3");
    reply("3+0+7001=1=0-7002=5=1-7003=2=0+<font color='#ff0000'>城主</font>+第二段");
    ASSERT_EQ(d->m_sbkAwards.size(), 3u);
    std::vector<double> xs;
    for (const auto& a : d->m_sbkAwards) xs.push_back(a->x());
    // The step is 164, so the third reward starts at 328 and, 82 wide, ends at 410; the panel then
    // starts at (700 - 410) / 2 = 145.
    EXPECT_EQ(xs, (std::vector<double>{0, 164, 328}));
    EXPECT_EQ(d->getPanel(26)->width(), 410);
    EXPECT_EQ(d->getPanel(26)->x(), (700 - 410) / 2);
    EXPECT_EQ(d->m_sbkAwards[1]->m_cNameLabel->text(), "强效金创药*5");
    EXPECT_EQ(label(*d, 30), "<font color='#ff0000'>城主</font>");
    EXPECT_EQ(label(*d, 31), "第二段");
    EXPECT_EQ(look(*d, 29), (Look{"mergeSer_btn", true, 0xFFFFCC, "领取"}));
    forgetCalls();
    d->getButton(29)->onClick();
    EXPECT_EQ(calls(), (Strings{"hefuhuodong_gongchengzhan(YunMergeSerDialog`3,1)", kDots}));
    reply("3+2");
    EXPECT_EQ(look(*d, 29), (Look{"mergeSer_btnGray", false, 0x999999, "已领取"}));
    reply("3+1");
    EXPECT_EQ(look(*d, 29), (Look{"mergeSer_btnGray", false, 0x999999, "领取"}));
    // A new window draws the stored rewards and texts on a two-part answer.
    d->Close();
    d = openWith("0+3");
    reply("3+2");
    EXPECT_EQ(d->m_sbkAwards.size(), 3u);
    EXPECT_EQ(label(*d, 31), "第二段");
    reply("0+5");
    EXPECT_TRUE(d->m_sbkAwards.empty());
    EXPECT_EQ(d->getPanel(26)->numChildren(), 0);
}

// Each page's button sends its own act id. These calls carry no window name, and no question for
// the dots follows them.
TEST_F(MergeSer, EnterButtonsSendTheActAndTheWindowStays) {
    const auto d = openWith("0+8+2");
    select(*d, "2");
    select(*d, "8");
    // Selecting the two acts has sent page and time calls, which would otherwise stand before the
    // enter call.
    forgetCalls();
    d->getButton(57)->onClick();
    EXPECT_EQ(calls(), (Strings{"hefushuaguai_enter(8)"}));
    EXPECT_EQ(YunMergeSerDialog::instance(), d);
    select(*d, "2");
    forgetCalls();
    d->getButton(24)->onClick();
    EXPECT_EQ(calls(), (Strings{"hefushuaguai_enter(2)"}));
}

TEST_F(MergeSer, EdgeCases) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so a case works through
        // its two parameters and static helpers.
        void (*run)(MergeSer& t, const std::shared_ptr<YunMergeSerDialog>& d);
    };
    const Case cases[] = {
        {"an answer 7 and one without a number are ignored",
         [](MergeSer&, const std::shared_ptr<YunMergeSerDialog>& d) {
             reply("7+1=0");
             reply("x+5+6");
             EXPECT_EQ(acts(*d).size(), 2u);
             EXPECT_TRUE(calls().empty());
         }},
        {"the unit words",
         [](MergeSer&, const std::shared_ptr<YunMergeSerDialog>& d) {
             EXPECT_EQ(d->formatTime(3725), "1小时2分5秒");
             EXPECT_EQ(d->formatTime(60), "1分0秒");
             // Zero seconds give an empty text rather than a zero with a unit.
             EXPECT_EQ(d->formatTime(0), "");
         }},
        {"an empty list closes and tells the main screen",
         [](MergeSer&, const std::shared_ptr<YunMergeSerDialog>& d) {
             reply("0");
             EXPECT_FALSE(YunMergeSerDialog::instance());
             EXPECT_TRUE(d->isDisposed());
             EXPECT_EQ(calls(), (Strings{"hefuqingdian_kelingqujiangli()"}));
         }},
        {"the close button closes and tells the main screen",
         [](MergeSer&, const std::shared_ptr<YunMergeSerDialog>& d) {
             d->onClose();
             EXPECT_FALSE(YunMergeSerDialog::instance());
             EXPECT_EQ(calls(), (Strings{"hefuqingdian_kelingqujiangli()"}));
         }},
        {"a purchase field without a state reads 0; unknown goods numbers are skipped",
         [](MergeSer&, const std::shared_ptr<YunMergeSerDialog>& d) {
             reply("5+1=2+2=2");
             EXPECT_EQ(look(*d, 47), kSpent1);
             // The bare "1" counts as state 0, so goods 1 turns usable again. Numbers 0 and 5 and
             // the empty one match no button, and goods 2, not named, stays spent.
             reply("5+1+0=0+=+5=0");
             EXPECT_EQ(look(*d, 47), kUsable1);
             EXPECT_EQ(look(*d, 50), kSpent1);
         }},
        {"a time answer without a number hides the count-down",
         [](MergeSer&, const std::shared_ptr<YunMergeSerDialog>& d) {
             // A count-down must be running first, or the check that it stops would prove nothing.
             reply("98+60");
             reply("98");
             EXPECT_FALSE(d->countingDown());
             EXPECT_FALSE(shown(*d, YunMergeSerDialog::kTimePanel));
         }},
        {"the caches go with the other event caches",
         [](MergeSer&, const std::shared_ptr<YunMergeSerDialog>&) {
             reply("6+1+0+7001=1=0-7002=1=0");
             reply("3+0+7001=1=0-7002=1=0+a+b");
             reply("4+0+60+1=0+k1-7001=1=1+k2-7002=5=0+k1-1=100+k2-1=2000+d");
             ui::active::clearEventCaches();
             EXPECT_TRUE(YunMergeSerDialog::m_chargeGiftData.empty());
             EXPECT_TRUE(YunMergeSerDialog::s_sbkData.empty());
             EXPECT_TRUE(YunMergeSerDialog::s_shopData.empty());
         }},
        {"items, goods and rewards past the cap are dropped",
         [](MergeSer&, const std::shared_ptr<YunMergeSerDialog>& d) {
             std::string items = "7001=1=0";
             // Together with the first item this makes kMaxRows + 5 entries, five more than may be
             // shown.
             for (size_t i = 0; i < YunMergeSerDialog::kMaxRows + 4; ++i) items += "-7002=1=0";
             reply("6+1+0+" + items);
             EXPECT_EQ(d->m_chargeGiftItems.size(), YunMergeSerDialog::kMaxRows);
             // Act 3 is not in this window's list of 5 and 6, yet its answer still builds the
             // rewards, under the same cap.
             reply("3+0+" + items + "+a+b");
             EXPECT_EQ(d->m_sbkAwards.size(), YunMergeSerDialog::kMaxRows);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The caches are static, so goods or items from the case before would otherwise show up in
        // this one.
        YunMergeSerDialog::clearCaches();
        const auto d = openWith("0+5+6");
        c.run(*this, d);
        // Some cases close the window themselves, so there may be none left to close.
        if (auto w = YunMergeSerDialog::instance()) w->Close();
    }
}

// Adds nothing to the fixture; its own suite name lets the picture tests be chosen or left out by
// a test filter.
class MergeSerPicture : public MergeSer {};

TEST_F(MergeSerPicture, ThePurchasePage) {
    const auto d = openWith("0+5+6+3+4");
    // The picture must be in place before the comparison, or the result would depend on how fast
    // it loaded.
    loadPicture(*d, "5");
    // All four goods get a state, usable and spent in turn, so the reference shows both looks side
    // by side.
    reply("5+1=0+2=2+3=0+4=2");
    reply("98+3725");
    reply("99+6=1+3=1");
    settle();
    EXPECT_TRUE(stage.matchesReference("mergeser_purchase"));
}

TEST_F(MergeSerPicture, TheChargeGiftPage) {
    // Act 6 stands first in the list and is therefore selected without a tap.
    const auto d = openWith("0+6+5");
    loadPicture(*d, "6");
    reply("6+2+0+7001=1=0-7002=5=1-7003=2=0");
    reply("98+600");
    settle();
    EXPECT_TRUE(stage.matchesReference("mergeser_charge"));
}

}  // namespace
