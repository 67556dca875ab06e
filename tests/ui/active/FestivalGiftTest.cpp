// The festival window's own gift pages: the festival gift list (rows, items, states, claim,
// rebuilt from the stored data), the over-gift (awards under their covers, the button by state,
// the recharge jump), the resource exchange grid (layout, states, the confirmation box), the edge
// cases as one table, and pictures of the gift list and of the grid with its box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StructDefines/stItemBase.h"
#include "component/K3TouchSheet.h"
#include "mydb_gamecfg.h"
#include "rt/Convert.h"
#include "support/HudLayout.h"
#include "ui/active/FestivalFixture.h"
#include "ui/active/YunFestivalGiftCell.h"
#include "ui/active/YunResExchangeCell.h"
#include "ui/alertdialogmanager.h"
#include "ui/item/itembox.h"
#include "ui/mall/ChongZhiDialog.h"

namespace {

using festivaltest::YunFestivalDialog;
using ui::active::YunFestivalGiftCell;
using ui::active::YunResExchangeCell;
using Parts = std::vector<std::string>;
using Window = std::shared_ptr<YunFestivalDialog>;

// The number after the backquote is the one the page's answers begin with. After the comma, 0 asks
// for the page's data. A claim sends 1 for the gift list and the over-gift, while the exchange
// page sends the index of the chosen offer.
constexpr const char* kGiftCall = "jieirhaoli_dakai(YunFestivalDialog`17,0)";
// The over-gift has two numbers: its tab in the activity list is 4, but its calls and answers use
// 6.
constexpr const char* kOverCall = "jierihuodong_meirichongzhi(YunFestivalDialog`6,0)";
constexpr const char* kResCall = "JieRi_cailiaoduihuan(YunFestivalDialog`30,0)";
// Three gifts: the first claimable, the others not; each pays with one item.
constexpr const char* kGiftAnswer =
    "17+0+1+2+1-8552=1=0-7001=1=0-7002=5=1-7003=1=0+2-8553=2=0-7004=1=0+3-8552=5=0-7001=2=0-7003=1=1+"
    "<font color='#ffcc00'>节日期间消耗材料领取好礼</font>";
// The state comes first, then the awards as one part joined by "-". That "-" matters: a part with
// a single item and no "-" is not taken as awards.
constexpr const char* kOverAnswer = "6+0+7001=1=0-7002=5=1-7003=1=0";
// Five offers, 1 and 3 usable.
constexpr const char* kResAnswer =
    "30+1-1+2-0+3-1+4-0+5-0+1-5-8552=5=0-7001=1=0+2-10-8553=10=0-7002=2=1+3-2-8552=2=0-7003=1=0+"
    "4-1-8554=1=0-7004=1=0+5-3-8553=3=0-8554=1=1+<font color='#ffcc00'>材料兑换说明</font>";

class FestivalGift : public festivaltest::Festival {
public:
    // Clicks the tab button of an activity, which makes the window send the page's query and then
    // its time call. The tab must be in the list the window was opened with, because at() throws
    // for an unknown id.
    Window select(const Window& d, const std::string& id) {
        d->m_cells.at(id)->m_cBtn->onClick();
        return d;
    }
    // Returns the rows in list order. A child of another type would come back as a null entry, so
    // the size still counts all children of the list.
    static std::vector<std::shared_ptr<YunFestivalGiftCell>> rows(const YunFestivalDialog& d) {
        std::vector<std::shared_ptr<YunFestivalGiftCell>> out;
        if (const auto list = d.getListBox(YunFestivalDialog::FESTIVAL_LIST))
            for (const auto& r : list->getAllChild()) out.push_back(std::dynamic_pointer_cast<YunFestivalGiftCell>(r));
        return out;
    }
    // "id@x" of every item cell of a panel.
    static Parts itemsAt(const std::shared_ptr<component::K3Panel>& p) {
        // A null panel gives an empty result, the same as a panel without item cells. The x is cut
        // to a whole number, so a fraction in a position does not show here.
        Parts out;
        for (int i = 0; p && i < p->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(p->getChildAt(i)))
                out.push_back(std::to_string(c->m_nItemId) + "@" + std::to_string(int(c->x())));
        return out;
    }
    // "can" or "cant" for a button's look, touchability and caption colour together ("mixed"
    // when they disagree).
    static std::string look(const std::shared_ptr<component::K3Button>& b, const std::string& can,
                            const std::string& cant) {
        // All three properties have to change together when a state is applied. A button with the
        // grey image that can still be touched, for example, gives "mixed" and fails both
        // expectations.
        if (!b) return "(none)";
        const bool isCan = b->getImageURL() == can && b->touchable() && b->textColor() == 0xffffcc;
        const bool isCant = b->getImageURL() == cant && !b->touchable() && b->textColor() == 0x999999;
        return isCan ? "can" : isCant ? "cant" : "mixed";
    }
    static Parts giftLooks(const YunFestivalDialog& d) {
        Parts out;
        for (const auto& r : rows(d)) out.push_back(look(r->m_cGetBtn, "festival_btn", "festival_btnGray"));
        return out;
    }
    // Looks an offer up by its index as text, the key of the window's map. It returns null for an
    // unknown index, where at() would throw.
    static std::shared_ptr<YunResExchangeCell> offer(const YunFestivalDialog& d, const std::string& index) {
        const auto c = d.m_resExchangeCells.find(index);
        return c == d.m_resExchangeCells.end() ? nullptr : c->second;
    }
    static std::string offerLook(const YunFestivalDialog& d, const std::string& index) {
        const auto c = offer(d, index);
        return c ? look(c->m_cBtn, "festival_btn1", "festival_btnGray1") : "(none)";
    }
};

TEST_F(FestivalGift, GiftRowsStatesClaimAndRebuildFromStoredData) {
    auto d = openWith("0+5+17");
    ASSERT_TRUE(d);
    select(d, "17");
    EXPECT_EQ(calls(), (Parts{kGiftCall, timeCall("17")}));
    // calls() is compared as a whole list, so the opening queries are dropped here and the check
    // after the claim sees the claim alone.
    forgetCalls();
    reply(kGiftAnswer);
    // These pointers are kept to the end of the test. They show first that a states-only answer
    // reuses the rows, and later that closing the window disposed of them.
    const auto gifts = rows(*d);
    ASSERT_EQ(gifts.size(), 3u);
    for (const auto& g : gifts) {
        EXPECT_TRUE(g->visible());
        EXPECT_EQ(g->x(), 0);
    }
    // The y positions of the rows are read after settling.
    settle();
    EXPECT_EQ(gifts[1]->y(), 110);
    EXPECT_EQ(itemsAt(gifts[0]->m_cConsumePanel), (Parts{"8552@0"}));
    // Awards are laid out 91 apart from the left edge: 0, 91, 182. The consumed item has its own
    // panel and starts at 0 there.
    EXPECT_EQ(itemsAt(gifts[0]->m_cAwardPanel), (Parts{"7001@0", "7002@91", "7003@182"}));
    EXPECT_EQ(itemsAt(gifts[1]->m_cAwardPanel), (Parts{"7004@0"}));
    EXPECT_EQ(label(*d, 208), "<font color='#ffcc00'>节日期间消耗材料领取好礼</font>");
    EXPECT_EQ(giftLooks(*d), (Parts{"can", "cant", "cant"}));
    gifts[0]->m_cGetBtn->onClick();
    EXPECT_EQ(calls(), (Parts{"jieirhaoli_dakai(YunFestivalDialog`17,1)"}));
    // States only: the same rows with the new states.
    reply("17+1+0+1");
    // Comparing the pointers proves that the cells themselves were kept. Rows rebuilt with equal
    // contents would fail here.
    EXPECT_EQ(rows(*d), gifts);
    EXPECT_EQ(giftLooks(*d), (Parts{"cant", "can", "cant"}));

    // Reopened: a states-only answer with an empty list builds the rows from the stored data.
    d->Close();
    settle();
    d = openWith("0+17");
    ASSERT_TRUE(d);
    // This answer has three states and no gifts. The rows come from s_actDatas, which is static
    // and so outlives the closed window.
    reply("17+1+1+0");
    const auto again = rows(*d);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(itemsAt(again[2]->m_cAwardPanel), (Parts{"7001@0", "7003@91"}));
    EXPECT_EQ(giftLooks(*d), (Parts{"cant", "cant", "can"}));
    EXPECT_TRUE(gifts[0]->isDisposed());
}

TEST_F(FestivalGift, OverGiftAwardsAndTheButtonByState) {
    // The last step of this test opens the recharge window, so its layout is installed beforehand.
    testsupport::installKitLayout(dir, "ui_chong");
    const auto d = openWith("0+5+4");
    ASSERT_TRUE(d);
    select(d, "4");
    EXPECT_EQ(calls(), (Parts{kOverCall, timeCall("4")}));
    forgetCalls();
    reply(kOverAnswer);
    const auto panel = d->getPanel(YunFestivalDialog::OVERGIFT_PANEL);
    // The step is 115 here, not the 91 of the gift rows.
    EXPECT_EQ(itemsAt(panel), (Parts{"7001@0", "7002@115", "7003@230"}));
    // Each item under its 107 × 107 cover, centred on it.
    int covers = 0;
    for (int i = 0; i < panel->numChildren(); ++i) {
        const auto c = std::dynamic_pointer_cast<component::K3Panel>(panel->getChildAt(i));
        // An item cell can pass the cast to a panel too, so it has to be ruled out before the
        // child is taken for a cover.
        if (!c || std::dynamic_pointer_cast<ui::item::itembox>(c)) continue;
        // The cover must directly follow its item among the children, which also draws it on top
        // of that item. Adding all items first and all covers after them would break this pairing.
        const auto item = std::dynamic_pointer_cast<ui::item::itembox>(panel->getChildAt(i - 1));
        ASSERT_TRUE(item);
        EXPECT_EQ(c->width(), 107);
        EXPECT_EQ(c->height(), 107);
        EXPECT_FALSE(c->touchable());
        EXPECT_EQ(c->x(), item->x() + (item->width() - 107) * 0.5);
        EXPECT_EQ(c->y(), item->y() + (item->height() - 107) * 0.5);
        ++covers;
    }
    // Without this count the loop would pass on a panel that has no covers at all.
    EXPECT_EQ(covers, 3);
    // 313 is the last item's x of 230 plus 83. The panel is then centred in a width of 440, which
    // puts its x at 63.5.
    EXPECT_EQ(panel->width(), 313);
    EXPECT_EQ(panel->x(), (440 - 313) * 0.5);
    const auto btn = d->getButton(YunFestivalDialog::OVERGIFT_BTN);
    EXPECT_EQ(btn->text(), "领取");
    EXPECT_EQ(look(btn, "festival_btn2", "festival_btnGray2"), "can");
    btn->onClick();
    EXPECT_EQ(calls(), (Parts{"jierihuodong_meirichongzhi(YunFestivalDialog`6,1)"}));
    forgetCalls();
    // Claimed: grey, and taps change nothing; the awards are not drawn again.
    reply("6+1+7004=1=0-7001=1=0");
    // The answer above names 7004 first, yet the panel still shows the first set: once awards are
    // drawn, later answers change just the button.
    EXPECT_EQ(itemsAt(panel), (Parts{"7001@0", "7002@115", "7003@230"}));
    EXPECT_EQ(btn->text(), "已领取");
    EXPECT_EQ(look(btn, "festival_btn2", "festival_btnGray2"), "cant");
    btn->onClick();
    EXPECT_TRUE(calls().empty());
    // Not recharged yet: the window closes and the recharge window opens.
    reply("6+2");
    EXPECT_EQ(btn->text(), "去充值");
    EXPECT_EQ(look(btn, "festival_btn2", "festival_btnGray2"), "can");
    btn->onClick();
    // d still holds the closed window, so the test asks instance() whether it is gone.
    EXPECT_FALSE(YunFestivalDialog::instance());
    ASSERT_TRUE(ui::mall::ChongZhiDialog::instance());
    ui::mall::ChongZhiDialog::instance()->Close();
}

TEST_F(FestivalGift, ResourceExchangeGridStatesAndConfirmation) {
    const auto d = openWith("0+5+30");
    ASSERT_TRUE(d);
    select(d, "30");
    EXPECT_EQ(calls(), (Parts{kResCall, timeCall("30")}));
    forgetCalls();
    reply(kResAnswer);
    ASSERT_EQ(d->m_resExchangeCells.size(), 5u);
    const auto tpl = d->getPanel(YunFestivalDialog::RES_TEMPLATE);
    const double w = tpl->width(), h = tpl->height();
    // Two columns filled row by row, with gaps of 24 across and 10 down. For a zero-based i, x is
    // (i % 2) * (w + 24) and y is (i / 2) * (h + 10), so the fifth offer (i = 4) starts the third
    // row at 2h + 20.
    const std::pair<double, double> at[] = {{0, 0}, {w + 24, 0}, {0, h + 10}, {w + 24, h + 10}, {0, 2 * h + 20}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto c = offer(*d, std::to_string(i + 1));
        ASSERT_TRUE(c);
        // The cells belong to the sheet's contents, not to the sheet itself.
        EXPECT_EQ(c->parent(), d->getTouchSheet(YunFestivalDialog::RES_SHEET)->getContents().get());
        EXPECT_EQ(c->x(), at[i].first);
        EXPECT_EQ(c->y(), at[i].second);
        EXPECT_TRUE(c->m_cBtn->visible());
    }
    const auto one = offer(*d, "1");
    EXPECT_EQ(one->m_cLabel->text(), "需要材料 <font color='#66cc00'>5</font>");
    EXPECT_EQ(one->m_cSrcItem->m_nItemId, 8552);
    EXPECT_EQ(one->m_cSrcItem->getCount(), 5);
    EXPECT_EQ(one->m_cDetItem->m_nItemId, 7001);
    // The item is scaled to its panel from a base size of 83, so a panel 83 wide gives a scale of
    // 1.
    EXPECT_EQ(one->m_cSrcItem->scaleX(), one->m_cSrcPanel->width() / 83);
    EXPECT_EQ(one->m_cDetItem->scaleY(), one->m_cDetPanel->height() / 83);
    EXPECT_EQ(label(*d, 221), "<font color='#ffcc00'>材料兑换说明</font>");
    EXPECT_EQ((Parts{offerLook(*d, "1"), offerLook(*d, "2"), offerLook(*d, "3"), offerLook(*d, "4"),
                     offerLook(*d, "5")}),
              (Parts{"can", "cant", "can", "cant", "cant"}));
    // States only: offer 1 spent, 2 usable.
    reply("30+1-0+2-1");
    // The cell is the same object as before, so a states-only answer does not rebuild the grid.
    EXPECT_EQ(offer(*d, "1"), one);
    EXPECT_EQ(offerLook(*d, "1"), "cant");
    EXPECT_EQ(offerLook(*d, "2"), "can");

    // The box names both items with their colours (0x00ff00 written "ff00").
    mydb_gamecfg::mydb_item_base_map_get(8553)->namecolor = 0x00ff00;
    const auto base = mydb_gamecfg::mydb_item_base_map_get(7002);
    forgetCalls();
    offer(*d, "2")->m_cBtn->onClick();
    ASSERT_TRUE(ui::alertdialogmanager::dialog());
    // The counts come from the offer's own items: 8553=10 gives the 10 and 7002=2 gives the 2. The
    // second colour is computed from the table row, in the same unpadded hexadecimal form.
    EXPECT_EQ(ui::alertdialogmanager::current()->title,
              "确定用10个<font color='#ff00'>兑换宝石</font>兑换2个<font color='#" +
                  rt::toStringRadix(base->namecolor, 16) + "'>强效金创药</font>吗？");
    EXPECT_TRUE(calls().empty());
    ASSERT_TRUE(ui::alertdialogmanager::button(2));
    // The second button sends nothing; the first the offer's index, even after the grid was
    // built anew.
    ui::alertdialogmanager::pressButton(2);
    EXPECT_FALSE(ui::alertdialogmanager::current());
    EXPECT_TRUE(calls().empty());
    offer(*d, "2")->m_cBtn->onClick();
    // The answer replaces the grid while the box is open and sets offer 2 back to unusable. The
    // box must still send index 2, so its action cannot depend on the cell that opened it.
    reply(kResAnswer);
    EXPECT_NE(offer(*d, "2"), nullptr);
    ui::alertdialogmanager::pressButton(1);
    EXPECT_EQ(calls(), (Parts{"JieRi_cailiaoduihuan(YunFestivalDialog`30,2)"}));
}

// The edge cases of the three pages, each on a window opened with the page's tab selected.
TEST_F(FestivalGift, EdgeCases) {
    // The lambdas capture nothing and get the fixture and the window as arguments. An ASSERT that
    // fails inside one returns from that lambda alone, so the clean-up in the loop below still
    // runs.
    struct Case {
        const char* name;
        const char* tab;
        std::function<void(FestivalGift&, const Window&)> run;
    };
    const Case cases[] = {
        {"a festival gift answer without stored data builds no rows and applies the states to none", "17",
         [](auto& f, const auto& d) {
             f.reply("17+0+1");
             EXPECT_TRUE(f.rows(*d).empty());
             // States by themselves are not stored, so a later window would have no gifts to build
             // from either.
             EXPECT_FALSE(YunFestivalDialog::s_actDatas.contains("17"));
         }},
        {"a gift of an index and a consumed item only has an empty award panel; an index and a single - "
         "shows no items; an empty part leaves its place",
         "17",
         [](auto& f, const auto& d) {
             // Three states for four gifts. "6-" splits into the index and one empty part, and
             // "7--7002=1=0-7003=1=0" has an empty consumed item followed by two awards.
             f.reply("17+0+0+0+4-8552=1=0-7001=1=0+5-8553=1=0+6-+7--7002=1=0-7003=1=0+des");
             const auto r = f.rows(*d);
             ASSERT_EQ(r.size(), 4u);
             EXPECT_EQ(r[0]->getIndex(), 4);
             EXPECT_EQ(f.itemsAt(r[1]->m_cConsumePanel), (Parts{"8553@0"}));
             EXPECT_TRUE(f.itemsAt(r[1]->m_cAwardPanel).empty());
             EXPECT_EQ(r[2]->getIndex(), 6);
             EXPECT_TRUE(f.itemsAt(r[2]->m_cConsumePanel).empty());
             EXPECT_TRUE(f.itemsAt(r[2]->m_cAwardPanel).empty());
             EXPECT_TRUE(f.itemsAt(r[3]->m_cConsumePanel).empty());
             EXPECT_EQ(f.itemsAt(r[3]->m_cAwardPanel), (Parts{"7002@0", "7003@91"}));
             // A state that is no number reads as 0: claimable; rows past the states keep theirs.
             f.reply("17+x+1");
             // "x" reads as 0, so the first row is claimable, and 1 greys the second. The third
             // keeps its earlier 0, and the fourth was given no state by either answer.
             EXPECT_EQ(f.giftLooks(*d), (Parts{"can", "cant", "can", "can"}));
         }},
        {"before the first over-gift answer a tap closes the window and opens the recharge window", "4",
         [](auto&, const auto& d) {
             // The state starts at 2, the same value an answer uses for "not recharged yet", so
             // the button already leads to the recharge window.
             EXPECT_EQ(d->m_OverGiftState, 2);
             d->getButton(YunFestivalDialog::OVERGIFT_BTN)->onClick();
             EXPECT_FALSE(YunFestivalDialog::instance());
             ASSERT_TRUE(ui::mall::ChongZhiDialog::instance());
             ui::mall::ChongZhiDialog::instance()->Close();
         }},
        {"over-gift state 5 keeps the button enabled without a caption, and a tap does nothing", "4",
         [](auto& f, const auto& d) {
             f.reply("6+5+7001=1=0-7002=1=0");
             const auto btn = d->getButton(YunFestivalDialog::OVERGIFT_BTN);
             EXPECT_EQ(f.look(btn, "festival_btn2", "festival_btnGray2"), "can");
             EXPECT_EQ(btn->text(), "");
             f.forgetCalls();
             btn->onClick();
             EXPECT_TRUE(f.calls().empty());
             EXPECT_TRUE(YunFestivalDialog::instance());
         }},
        {"a one-item over-gift award set is no award data and is not drawn", "4",
         [](auto& f, const auto& d) {
             f.reply("6+0+7001=1=0");
             EXPECT_TRUE(f.itemsAt(d->getPanel(YunFestivalDialog::OVERGIFT_PANEL)).empty());
             // The flag has to stay false here. If it were set without anything drawn, the next
             // answer's awards would be skipped.
             EXPECT_FALSE(d->m_bOverGiftInited);
             // A later answer with awards draws them.
             f.reply(kOverAnswer);
             EXPECT_EQ(f.itemsAt(d->getPanel(YunFestivalDialog::OVERGIFT_PANEL)).size(), 3u);
         }},
        {"an exchange offer whose items have no table row asks with empty names and colour 0", "30",
         [](auto& f, const auto& d) {
             f.reply("30+1-1+1-3-99999=4=0-99998=1=0+des");
             f.offer(*d, "1")->m_cBtn->onClick();
             ASSERT_TRUE(ui::alertdialogmanager::current());
             // The 4 is the consumed item's count, not the 3 that follows the offer's index.
             EXPECT_EQ(ui::alertdialogmanager::current()->title,
                       "确定用4个<font color='#0'></font>兑换1个<font color='#0'></font>吗？");
             ui::alertdialogmanager::pressButton(2);
         }},
        {"a later exchange offer of the same index takes the index; a pair without a cell is skipped", "30",
         [](auto& f, const auto& d) {
             f.reply("30+1-1+9-1+1-3-8552=1=0-7001=1=0+1-4-8553=1=0-7002=1=0+des");
             ASSERT_EQ(d->m_resExchangeCells.size(), 1u);
             EXPECT_EQ(f.offer(*d, "1")->m_cSrcItem->m_nItemId, 8553);
             EXPECT_EQ(f.offer(*d, "1")->y(), 0);
             // The grid place follows the order of the offers in the answer, not their index. The
             // second offer therefore stands in the second column, although it has taken over
             // index 1 in the map.
             EXPECT_EQ(f.offer(*d, "1")->x(), d->getPanel(YunFestivalDialog::RES_TEMPLATE)->width() + 24);
             EXPECT_EQ(f.offerLook(*d, "1"), "can");
         }},
        {"a festival gift list is at most 256 rows", "17",
         [](auto& f, const auto& d) {
             std::string answer = "17+0";
             for (int i = 1; i <= 300; ++i) answer += "+" + std::to_string(i) + "-8552=1=0-7001=1=0";
             f.reply(answer + "+des");
             EXPECT_EQ(f.rows(*d).size(), 256u);
         }},
        {"an exchange grid is at most 256 offers", "30",
         [](auto& f, const auto& d) {
             std::string answer = "30+1-1";
             for (int i = 1; i <= 300; ++i) answer += "+" + std::to_string(i) + "-1-8552=1=0-7001=1=0";
             f.reply(answer + "+des");
             EXPECT_EQ(d->m_resExchangeCells.size(), 256u);
             // The children are counted as well as the map, so cells beyond the limit may not be
             // left in the sheet unindexed.
             EXPECT_EQ(d->getTouchSheet(YunFestivalDialog::RES_SHEET)->getContents()->numChildren(), 256);
         }},
        {"the pages' state goes when their activities leave the list", "17",
         [](auto& f, const auto& d) {
             f.reply(kGiftAnswer);
             f.select(d, "4");
             f.reply(kOverAnswer);
             f.select(d, "30");
             f.reply(kResAnswer);
             // Holding the cell keeps the object alive after the map drops it, so that
             // isDisposed() can still be asked.
             const auto grid = d->m_resExchangeCells.at("1");
             f.reply("0+5");
             EXPECT_TRUE(f.rows(*d).empty());
             EXPECT_TRUE(f.itemsAt(d->getPanel(YunFestivalDialog::OVERGIFT_PANEL)).empty());
             EXPECT_TRUE(d->m_resExchangeCells.empty());
             EXPECT_TRUE(grid->isDisposed());
         }},
    };
    testsupport::installKitLayout(dir, "ui_chong");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = openWith("0+17+4+30+5");
        ASSERT_TRUE(d);
        select(d, c.tab);
        // Drops the queries sent by opening and selecting, so a case sees just the calls it
        // causes.
        forgetCalls();
        c.run(*this, d);
        // A case that jumps to the recharge window has already closed this one, so instance() may
        // be null here.
        if (auto w = YunFestivalDialog::instance()) w->Close();
        settle();
        forgetCalls();
        // The stored answers are static and would reach the next window, where a states-only
        // answer could then build rows from an earlier case's data.
        YunFestivalDialog::s_actDatas.clear();
    }
}

// A class of its own gives the picture tests a separate suite name, so a test filter can run or
// leave out the pictures by themselves.
class FestivalGiftScreenshot : public FestivalGift {};

TEST_F(FestivalGiftScreenshot, GiftList) {
    const auto d = openWith("0+17+4+30");
    ASSERT_TRUE(d);
    // Activity 17 is first in the list, and its answer is given without clicking a tab.
    reply(kGiftAnswer);
    settle();
    EXPECT_TRUE(stage.matchesReference("festival_gifts"));
}

TEST_F(FestivalGiftScreenshot, ExchangeGridWithTheBox) {
    const auto d = openWith("0+30+17+4");
    ASSERT_TRUE(d);
    // The art of the confirmation box is loaded before the click that opens it, so it is there
    // when the picture is taken.
    loadKit({"ui_alert"});
    reply(kResAnswer);
    offer(*d, "1")->m_cBtn->onClick();
    ASSERT_TRUE(ui::alertdialogmanager::current());
    settle();
    EXPECT_TRUE(stage.matchesReference("festival_resexchange"));
}

}  // namespace
