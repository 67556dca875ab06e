// The hundred-server window: its rows (which activity opens which page, the time-only tabs, the
// entries, the shared pages under the window's names, the pages cleared when their activity
// leaves the list), the charge gift (two tiers, their tabs and awards, the claim button's three
// states, the bar between the tiers' marks) and the fight rank (names as plain text, the award
// and its description, the claim), the edge cases as one table, and pictures of both pages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/K3ProgressBar.h"
#include "starling/utils/BdfManager.h"
#include "ui/active/HundredSerFixture.h"
#include "starling/events/Event.h"
#include "starling/utils/sprintf.h"
#include "ui/item/itembox.h"
#include "ui/mall/ChongZhiDialog.h"

namespace {

using hundredsertest::YunHundredSerDialog;
using Parts = std::vector<std::string>;
using Window = std::shared_ptr<YunHundredSerDialog>;
using H = YunHundredSerDialog;

constexpr const char* kChargeCall = "BaiFu_meirichongzhi(YunHundredSerDialog`1,0)";
constexpr const char* kRankCall = "BaiFuFightRank(YunHundredSerDialog`3,0)";
// 150 recharged: tier 1 claimable, tier 2 not reached; thresholds 100 and 500.
constexpr const char* kChargeAnswer = "1+150+0+1+1-7001=1=0-7002=5=1+2-7003=1=0-7004=1=0-8550=1=0+100+500";
constexpr const char* kRankAnswer = "3+0+1=[2区]Zuz+2=<b>Ada</b>+3=+8550=1=0+战力第一<font color='#ffcc00'>可领取</font>";

std::string text(const char* section, int n) {
    const auto t = starling::utils::BdfManager::getGlobalString(section, n);
    return t ? *t : std::string();
}

class HundredSerPages : public hundredsertest::HundredSer {
public:
    static Window select(const Window& d, const std::string& id) {
        d->m_cells.at(id)->m_cBtn->onClick();
        return d;
    }
    // "id@x" of the item cells of a panel.
    static Parts items(const YunHundredSerDialog& d, int panel) {
        Parts out;
        const auto p = d.getPanel(panel);
        for (int i = 0; p && i < p->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<ui::item::itembox>(p->getChildAt(i)))
                out.push_back(std::to_string(c->m_nItemId) + "@" + std::to_string(int(c->x())));
        return out;
    }
    // A button's "image touchable colour caption".
    static std::string look(const YunHundredSerDialog& d, int id) {
        const auto b = d.getButton(id);
        char colour[16];
        std::snprintf(colour, sizeof colour, "%06x", b->textColor());
        return b->getImageURL() + (b->touchable() ? " on " : " off ") + colour + " " + b->text();
    }
    // The selected tier ("1", "2" or "-") with the images of both tabs and the content panels shown.
    static std::string tiers(const YunHundredSerDialog& d) {
        const std::string sel = d.m_cCurChargeTab ? std::to_string(d.m_cCurChargeTab->getExtendData().toInt()) : "-";
        return sel + " " + d.getPanel(204)->getImageURL() + " " + d.getPanel(205)->getImageURL() + " " +
               (shown(d, 197) ? "1" : "0") + (shown(d, 198) ? "1" : "0");
    }
    static double barPx(const YunHundredSerDialog& d) {
        const auto bar = d.getProgressbar(H::CHARGE_BAR);
        return bar->position() * bar->width();
    }
};

// The window's rows: each activity alone in the list, what it sends on selection.
TEST_F(HundredSerPages, EachActivityOpensItsPageThenAsksItsTime) {
    const struct {
        const char* id;
        const char* open;  // "" for none
    } cases[] = {
        {"1", kChargeCall},
        {"2", ""},
        {"3", kRankCall},
        {"4", ""},
        {"5", ""},
        {"6", "BaiFu_huodong_shengmishangdian(YunHundredSerDialog`6,0)"},
        {"7", ""},
        {"8", "BaiFu_gongchengzhan(YunHundredSerDialog`8,0)"},
        {"9", "BaiFu_xunbao_dakai(YunHundredSerDialog`9,0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto d = open();
        ASSERT_TRUE(d);
        forgetCalls();
        reply(std::string("0+") + c.id);
        ASSERT_EQ(selectedId(*d), c.id);
        Parts want;
        if (*c.open) want.push_back(c.open);
        want.push_back(timeCall(c.id));
        want.push_back(kDotCall);
        EXPECT_EQ(calls(), want);
        d->Close();
        settle();
        YunHundredSerDialog::s_actDatas.clear();
        YunHundredSerDialog::s_shopData.clear();
    }
}

TEST_F(HundredSerPages, RowsEntriesSharedPagesAndClears) {
    const auto d = openWith("0+1+2+3+4+5+6+7+8+9");
    ASSERT_TRUE(d);
    // Answer 2 has no handler: nothing changes, nothing is sent.
    reply("2+1+2+3");
    EXPECT_TRUE(calls().empty());
    // The siege under the window's images; the revelry's claim under its name.
    select(d, "8");
    reply("8+0+7001=1=0+a+b");
    EXPECT_EQ(look(*d, 169), "hundredSer_btn2 on ffffff " + text("btnText", 12));
    reply("8+1");
    EXPECT_EQ(look(*d, 169), "hundredSer_btnGray2 off 999999 " + text("btnText", 12));
    select(d, "9");
    reply("9+450+2+2+0+1+1+100-7001=1=0+200-7002=5=1+400-7003=1=0+700-7004=1=0+1000-8550=1=0");
    forgetCalls();
    d->m_revelryPage->m_revelryCells[2]->m_cCoverPanel->callclick();
    EXPECT_EQ(calls(), (Parts{"BaiFu_xunbao_dakai(YunHundredSerDialog`9,3)"}));
    // The shop's buy asks no red dots.
    select(d, "6");
    reply("6+0+3600+1=0+2=1+1-8600=1=1+2-8601=5=0+1-1=100+2-1=2000+说明");
    ASSERT_FALSE(d->m_shopCells.empty());
    forgetCalls();
    d->m_shopCells[0]->m_cBuyBtn->onClick();
    EXPECT_EQ(calls(), (Parts{"BaiFu_huodong_shengmishangdian(YunHundredSerDialog`6,1)"}));
    // The event map's entry sends and closes.
    select(d, "2");
    forgetCalls();
    d->getButton(24)->onClick();
    EXPECT_EQ(calls().front(), "BaiFushuaguai_enter(2)");
    EXPECT_FALSE(YunHundredSerDialog::instance());
    settle();

    // 1, 3, 6, 8 and 9 leaving the list clear their pages.
    const auto e = openWith("0+1+3+6+8+9");
    select(e, "1");
    reply(kChargeAnswer);
    select(e, "3");
    reply(kRankAnswer);
    select(e, "8");
    reply("8+0+7001=1=0+a+b");
    select(e, "9");
    reply("9+0+1+100-7001=1=0");
    ASSERT_FALSE(items(*e, 201).empty());
    ASSERT_TRUE(e->m_cRankItem);
    ASSERT_FALSE(items(*e, 167).empty());
    ASSERT_EQ(e->m_revelryPage->m_revelryCells.size(), 5u);
    reply("0+4");
    EXPECT_TRUE(items(*e, 201).empty());
    EXPECT_TRUE(items(*e, 202).empty());
    EXPECT_FALSE(e->m_cRankItem);
    EXPECT_TRUE(items(*e, 167).empty());
    EXPECT_TRUE(e->m_revelryPage->m_revelryCells.empty());
    EXPECT_TRUE(e->m_shopCells.empty());

    // 3 and 9 start again in the same window: their pages are drawn anew, not left empty.
    reply("0+3+9");
    select(e, "3");
    reply(kRankAnswer);
    ASSERT_TRUE(e->m_cRankItem);
    EXPECT_EQ(e->m_cRankItem->m_nItemId, 8550);
    EXPECT_EQ(e->m_cRankItem->parent(), e->getPanel(182).get());
    EXPECT_EQ(label(*e, 187), "战力第一<font color='#ffcc00'>可领取</font>");
    select(e, "9");
    reply("9+0+1+100-7001=1=0");
    ASSERT_EQ(e->m_revelryPage->m_revelryCells.size(), 5u);
    ASSERT_TRUE(e->m_revelryPage->m_revelryCells[0]->m_cItem);
    EXPECT_EQ(e->m_revelryPage->m_revelryCells[0]->m_cItem->m_nItemId, 7001);
    EXPECT_EQ(e->m_revelryPage->m_revelryCells[0]->parent(), e->getPanel(158).get());
}

TEST_F(HundredSerPages, ChargeGiftTiersTabsAndButtons) {
    testsupport::installKitLayout(dir, "ui_chong");
    const auto d = openWith("0+1+3");
    ASSERT_TRUE(d);
    reply(kChargeAnswer);
    // Both tiers: their awards 105 apart, centred; thresholds through "active" 17; tier 1 selected.
    EXPECT_EQ(items(*d, 201), (Parts{"7001@0", "7002@105"}));
    EXPECT_EQ(items(*d, 202), (Parts{"7003@0", "7004@105", "8550@210"}));
    const auto a1 = d->getPanel(201), a2 = d->getPanel(202);
    EXPECT_EQ(a1->width(), 2 * 83 + 22);
    EXPECT_EQ(a1->x(), (700 - a1->width()) * 0.5);
    EXPECT_EQ(a2->width(), 3 * 83 + 2 * 22);
    EXPECT_EQ(label(*d, 206), starling::utils::sprintf(text("active", 17), "100"));
    EXPECT_EQ(label(*d, 207), starling::utils::sprintf(text("active", 17), "500"));
    EXPECT_EQ(tiers(*d), "1 hundredSer_awardIcon2 hundredSer_awardIcon 10");
    EXPECT_EQ(look(*d, 199), "hundredSer_btn2 on ffffff " + text("btnText", 0));
    EXPECT_EQ(look(*d, 208), "hundredSer_btn2 on ffffff " + text("btnText", 6));
    // Tier 2's tab swaps the panels and images; back again.
    d->getPanel(205)->callclick();
    EXPECT_EQ(tiers(*d), "2 hundredSer_awardIcon hundredSer_awardIcon2 01");
    d->getPanel(204)->callclick();
    EXPECT_EQ(tiers(*d), "1 hundredSer_awardIcon2 hundredSer_awardIcon 10");
    // State 0 claims the selected tier.
    forgetCalls();
    d->getButton(199)->onClick();
    EXPECT_EQ(calls(), (Parts{"BaiFu_meirichongzhi(YunHundredSerDialog`1,1)"}));
    // A states-only answer: tier 1 claimed and grey; the tiers stay as drawn, tier 2 still
    // selected after a tap (no rebuild).
    d->getPanel(205)->callclick();
    reply("1+150+2+1");
    EXPECT_EQ(look(*d, 199), "hundredSer_btnGray2 off 999999 " + text("btnText", 1));
    EXPECT_EQ(tiers(*d), "2 hundredSer_awardIcon hundredSer_awardIcon2 01");
    // A claimed button does nothing, even untouchable and clicked.
    forgetCalls();
    d->getButton(199)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
    EXPECT_TRUE(calls().empty());
    // A rebuild selects tier 1 again.
    reply(kChargeAnswer);
    EXPECT_EQ(tiers(*d), "1 hundredSer_awardIcon2 hundredSer_awardIcon 10");
    // State 1 is the recharge jump: the window closes and the recharge window opens.
    d->getButton(208)->onClick();
    EXPECT_FALSE(YunHundredSerDialog::instance());
    ASSERT_TRUE(ui::mall::ChongZhiDialog::instance());
    ui::mall::ChongZhiDialog::instance()->Close();
}

// The bar against thresholds 100 and 500 (marks at 145.5 and 509 of the 660-wide bar).
TEST_F(HundredSerPages, ChargeBarBetweenTheTiersMarks) {
    struct Case {
        const char* thresholds;
        int amount;
        double px;
    };
    const Case cases[] = {
        {"100+500", 0, 0},       {"100+500", 50, 72.75}, {"100+500", 100, 145.5}, {"100+500", 300, 327.25},
        {"100+500", 500, 660},   {"100+500", 600, 660},  {"100+500", -50, 0},     {"0+500", -5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.thresholds) + " " + std::to_string(c.amount));
        const auto d = openWith("0+1");
        ASSERT_TRUE(d);
        reply("1+" + std::to_string(c.amount) + "+1+1+1-7001=1=0+2-7003=1=0-7004=1=0+" + c.thresholds);
        EXPECT_NEAR(barPx(*d), c.px, 1e-9);
        d->Close();
        YunHundredSerDialog::s_actDatas.clear();
    }
}

TEST_F(HundredSerPages, FightRankNamesAwardAndClaim) {
    const auto d = openWith("0+3+1");
    ASSERT_TRUE(d);
    reply(kRankAnswer);
    EXPECT_EQ(label(*d, 184), "Zuz");
    EXPECT_EQ(label(*d, 185), "<b>Ada</b>");
    EXPECT_EQ(label(*d, 186), text("system", 242));
    ASSERT_TRUE(d->m_cRankItem);
    EXPECT_EQ(d->m_cRankItem->m_nItemId, 8550);
    EXPECT_EQ(d->m_cRankItem->parent(), d->getPanel(182).get());
    EXPECT_EQ(label(*d, 187), "战力第一<font color='#ffcc00'>可领取</font>");
    EXPECT_EQ(look(*d, 183), "hundredSer_btn2 on ffffff " + text("btnText", 0));
    forgetCalls();
    d->getButton(183)->onClick();
    EXPECT_EQ(calls(), (Parts{"BaiFuFightRank(YunHundredSerDialog`3,1)"}));
    reply("3+2+1=Zuz+2=Ada+3=");
    EXPECT_EQ(look(*d, 183), "hundredSer_btnGray2 off 999999 " + text("btnText", 1));
    reply("3+1+1=Zuz+2=Ada+3=");
    EXPECT_EQ(look(*d, 183), "hundredSer_btnGray2 off 999999 " + text("btnText", 0));
}

// 28.109's edge cases.
TEST_F(HundredSerPages, EdgeCases) {
    struct Case {
        const char* name;
        const char* tab;
        std::function<void(HundredSerPages&, const Window&)> run;
    };
    const Case cases[] = {
        {"an amount equal to a threshold reaches it", "1",
         [](HundredSerPages&, const Window& d) {
             reply("1+100+0+1+1-7001=1=0+2-7003=1=0+100+500");
             EXPECT_EQ(d->getChargeBiggerIndex(100), 1);
             EXPECT_EQ(d->getChargeBiggerIndex(500), -1);
             EXPECT_EQ(d->getChargeMoney(2), -1);
             EXPECT_NEAR(barPx(*d), 145.5, 1e-9);
         }},
        {"an answer without awards right after opening draws the stored tiers and selects tier 1", "1",
         [](HundredSerPages& t, const Window& d) {
             reply(kChargeAnswer);
             d->getPanel(205)->callclick();
             d->Close();
             const auto again = t.openWith("0+1");
             reply("1+150+2+1");
             EXPECT_EQ(items(*again, 202).size(), 3u);
             EXPECT_EQ(tiers(*again), "1 hundredSer_awardIcon2 hundredSer_awardIcon 10");
             EXPECT_EQ(look(*again, 199), "hundredSer_btnGray2 off 999999 " + text("btnText", 1));
         }},
        {"a tier without items: an award panel of width 0", "1",
         [](HundredSerPages&, const Window& d) {
             reply("1+0+1+1+1-7001=1=0+2+100+500");
             EXPECT_EQ(items(*d, 201).size(), 1u);
             EXPECT_TRUE(items(*d, 202).empty());
             EXPECT_EQ(d->getPanel(202)->width(), 0);
         }},
        {"a claim button before any answer does nothing", "1",
         [](HundredSerPages&, const Window& d) {
             d->getButton(199)->dispatchEventWith(starling::events::Event::TRIGGERED, true);
             EXPECT_TRUE(calls().empty());
         }},
        {"a five-element rank answer keeps the stored award", "3",
         [](HundredSerPages& t, const Window& d) {
             reply(kRankAnswer);
             d->Close();
             const auto again = t.openWith("0+3");
             reply("3+1+1=Zuz+2=+3=");
             EXPECT_EQ(again->m_cRankItem->m_nItemId, 8550);
             EXPECT_EQ(label(*again, 187), "战力第一<font color='#ffcc00'>可领取</font>");
             EXPECT_EQ(label(*again, 185), text("system", 242));
         }},
        {"a later rank answer's award waits while the description shows", "3",
         [](HundredSerPages&, const Window& d) {
             reply(kRankAnswer);
             reply("3+0+1=a+2=b+3=c+7001=1=0+other");
             EXPECT_EQ(d->m_cRankItem->m_nItemId, 8550);
             EXPECT_EQ(YunHundredSerDialog::s_actDatas.at("3"), (Parts{"7001=1=0", "other"}));
         }},
        {"items past the cap are dropped", "1",
         [](HundredSerPages&, const Window& d) {
             std::string tier = "1";
             for (int i = 0; i < 300; ++i) tier += "-7001=1=0";
             reply("1+0+1+1+" + tier + "+2-7003=1=0+100+500");
             EXPECT_EQ(items(*d, 201).size(), 256u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = openWith("0+1+3");
        ASSERT_TRUE(d);
        select(d, c.tab);
        forgetCalls();
        c.run(*this, d);
        if (auto w = YunHundredSerDialog::instance()) w->Close();
        settle();
        forgetCalls();
        YunHundredSerDialog::s_actDatas.clear();
    }
}

class HundredSerScreenshot : public HundredSerPages {};

TEST_F(HundredSerScreenshot, ChargeGift) {
    const auto d = openWith("0+1+3");
    ASSERT_TRUE(d);
    reply(kChargeAnswer);
    settle();
    EXPECT_TRUE(stage.matchesReference("hundredser_charge"));
}

TEST_F(HundredSerScreenshot, FightRank) {
    const auto d = openWith("0+3+1");
    ASSERT_TRUE(d);
    reply(kRankAnswer);
    settle();
    EXPECT_TRUE(stage.matchesReference("hundredser_rank"));
}

}  // namespace
