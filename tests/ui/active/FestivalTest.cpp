// The festival window on the event window frame: which activity opens which page (the time call
// after it in every case), which answer number reaches which page, what goes when an activity
// leaves the list, the tabs disposed one by one, what dispose leaves, and its exchange page's
// picture.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/active/FestivalFixture.h"

namespace {

using ui::active::YunFestivalDialog;
using Parts = std::vector<std::string>;

using festivaltest::Festival;

constexpr const char* kExchangeAnswer = "4+1+0+7001=5=0-7002=5=0-2001=1=1+7003=2=0-2002=1=0+a+b";
constexpr const char* kRushAnswer = "7+0+1+500-7001=1=0+800-7002=10=1+a+b";
constexpr const char* kShopAnswer = "27+0+3600+1=0+2=1+1-8600=1=1+2-8601=5=0+1-1=100+2-1=2000+说明";

// Each activity alone in the list: the call its page sends on selection, then the time call.
TEST_F(Festival, EachActivityOpensItsPageThenAsksItsTime) {
    const struct {
        const char* id;
        const char* open;  // "" for none
    } cases[] = {
        {"1", ""},
        {"2", ""},
        {"3", "QuanmingLibao(YunFestivalDialog`3,0)"},
        {"4", "jierihuodong_meirichongzhi(YunFestivalDialog`6,0)"},
        {"5", "duihuan_system(YunFestivalDialog`4,0)"},
        {"6", ""},
        {"8", ""},
        {"9", "zaixianhaoli(YunFestivalDialog`5,0)"},
        {"10", "xianshiqianggou(YunFestivalDialog`7,0)"},
        {"11", "JieRi_xunbao_dakai(YunFestivalDialog`11,0)"},
        {"12", "JieRi_gongchengzhan(YunFestivalDialog`12,0)"},
        {"13", ""},
        {"14", ""},
        {"15", "Whole_qianggou_dakai(YunFestivalDialog`15,0)"},
        {"16", "JieRi_LuckyBox_dakai(YunFestivalDialog`16,0)"},
        {"17", "jieirhaoli_dakai(YunFestivalDialog`17,0)"},
        {"18", "JieRi_Wholepeople(YunFestivalDialog`97,0,18)"},
        {"19", "JieRi_meirichongzhi(YunFestivalDialog`19,0)"},
        {"23", "JieRi_Wholepeople(YunFestivalDialog`97,0,23)"},
        {"22", "JieRi_Haoli(YunFestivalDialog`96,0,22)"},
        {"26", "JieRi_Haoli(YunFestivalDialog`96,0,26)"},
        {"27", "JieRi_huodong_shengmishangdian(YunFestivalDialog`27,0)"},
        {"28", ""},
        {"29", "JieRi_zhuanpan_sys(YunFestivalDialog`28,0)"},
        {"30", "JieRi_cailiaoduihuan(YunFestivalDialog`30,0)"},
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
        YunFestivalDialog::s_actDatas.clear();
        YunFestivalDialog::s_shopData.clear();
    }
}

// Answers reach a page only on its own number while its tab is selected; several pages answer on
// numbers other than their ids.
TEST_F(Festival, AnswersReachThePageOfTheSelectedActivityOnItsNumber) {
    const auto d = openWith("0+5+9+18+22+10+3+27+29+4");
    ASSERT_TRUE(d);
    // Exchange (5) on 4; its own id's number and the over-gift's 6 change nothing.
    reply("5+0+0+1+30-7001=1=0");
    reply("6+1+2");
    EXPECT_TRUE(d->m_exchangeCells.empty());
    EXPECT_TRUE(d->m_giftCells.empty());
    reply(kExchangeAnswer);
    EXPECT_EQ(d->m_exchangeCells.size(), 2u);
    // Online gifts (9) on 5, whole-people (18) on 97, ranks (22) on 96: the list drawn is the tab's.
    const struct {
        const char* tab;
        const char* answer;
        const char* giftKey;
        const char* rankKey;
    } lists[] = {{"9", "5+0+0+1+30-7001=1=0+60-7003=1=0", "9", ""},
                 {"18", "97+0+0+40-7002=1=0", "18", ""},
                 {"22", "96+0+0+1=0=Zuz+2=1=null+1-7003=1=0+2-7002=1=0", "18", "22"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.tab);
        d->m_cells.at(l.tab)->m_cBtn->onClick();
        reply(l.answer);
        EXPECT_EQ(d->m_sCurGiftKey, l.giftKey);
        EXPECT_EQ(d->m_sCurRankKey, l.rankKey);
    }
    EXPECT_EQ(d->m_rankCells.size(), 2u);
    // Rush purchase (10) on 7, the gift bag (3) on 3, the shop and the wheel on 27 and 28.
    d->m_cells.at("10")->m_cBtn->onClick();
    reply(kRushAnswer);
    EXPECT_EQ(d->m_rushPurchaseCells.size(), 2u);
    d->m_cells.at("3")->m_cBtn->onClick();
    reply("3+0+7001=1=0-7002=2=0");
    EXPECT_TRUE(d->m_bGiftBagInited);
    d->m_cells.at("27")->m_cBtn->onClick();
    reply(kShopAnswer);
    EXPECT_EQ(d->m_shopCells.size(), 2u);
    d->m_cells.at("29")->m_cBtn->onClick();
    reply("28+0+3+0+0+1+Cy=7002=5+8651=20=1-8650=1=0-7002=5=1-8651=50=1-7001=1=0-7002=10=1-8651=100=1-7003=1=0");
    EXPECT_EQ(d->m_turnPage->m_turnItems.size(), 8u);
    // The over-gift (4) on 6; the festival gift's 17 reaches nothing there.
    d->m_cells.at("4")->m_cBtn->onClick();
    reply("17+0+1-7001=1=0-7002=1=0+a");
    EXPECT_FALSE(YunFestivalDialog::s_actDatas.contains("4"));
    reply("6+0+7001=1=0-7002=1=0");
    EXPECT_TRUE(d->m_bOverGiftInited);
}

// What goes when an activity leaves the list, the tabs of a list and what dispose leaves.
TEST_F(Festival, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void(Festival&, const std::shared_ptr<YunFestivalDialog>&)> run;
    };
    const Case cases[] = {
        {"27 leaving the list clears the shop and stops its count-down though its tab is not shown",
         [](auto& f, const auto& d) {
             d->m_cells.at("27")->m_cBtn->onClick();
             f.reply(kShopAnswer);
             ASSERT_EQ(d->m_shopCells.size(), 2u);
             d->m_cells.at("10")->m_cBtn->onClick();
             ASSERT_TRUE(d->shopCountingDown());
             f.reply("0+10+6");
             EXPECT_TRUE(d->m_shopCells.empty());
             EXPECT_FALSE(d->shopCountingDown());
         }},
        {"27 still listed keeps its shop",
         [](auto& f, const auto& d) {
             d->m_cells.at("27")->m_cBtn->onClick();
             f.reply(kShopAnswer);
             d->m_cells.at("10")->m_cBtn->onClick();
             f.reply("0+10+27");
             EXPECT_EQ(d->m_shopCells.size(), 2u);
             EXPECT_TRUE(d->shopCountingDown());
         }},
        {"6 leaving only releases its picture; 10 leaving clears the rush purchase",
         [](auto& f, const auto& d) {
             f.reply(kRushAnswer);
             ASSERT_EQ(d->m_rushPurchaseCells.size(), 2u);
             d->m_cells.at("6")->m_cBtn->onClick();
             f.settle();
             ASSERT_TRUE(d->m_loadedOps.contains("6"));
             f.reply("0+10+27");
             EXPECT_FALSE(d->m_loadedOps.contains("6"));
             EXPECT_FALSE(starling::utils::AssetManager::getme()->getTextureAtlas("festival_op1"));
             EXPECT_EQ(d->m_rushPurchaseCells.size(), 2u);
             f.reply("0+27");
             EXPECT_TRUE(d->m_rushPurchaseCells.empty());
         }},
        {"a second list takes every old tab off and disposes it",
         [](auto& f, const auto& d) {
             const auto old = f.tabs(*d);
             ASSERT_EQ(old.size(), 3u);
             f.reply("0+10+6");
             f.settle();
             for (const auto& t : old) {
                 EXPECT_TRUE(t->isDisposed());
                 EXPECT_FALSE(t->parent());
             }
             EXPECT_EQ(f.tabs(*d).size(), 2u);
         }},
        {"dispose clears every page and stops every timer",
         [](auto& f, const auto& d) {
             f.reply(kRushAnswer);
             d->m_cells.at("27")->m_cBtn->onClick();
             f.reply(kShopAnswer);
             f.reply("98+100");
             d->Close();
             EXPECT_TRUE(d->isDisposed());
             EXPECT_TRUE(d->m_rushPurchaseCells.empty());
             EXPECT_TRUE(d->m_shopCells.empty());
             EXPECT_FALSE(d->shopCountingDown());
             EXPECT_FALSE(d->countingDown());
             EXPECT_TRUE(d->m_cells.empty());
             // The goods stay for the next window of the class.
             EXPECT_FALSE(YunFestivalDialog::s_shopData.empty());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = openWith("0+10+27+6");
        ASSERT_TRUE(d);
        ASSERT_EQ(selectedId(*d), "10");
        c.run(*this, d);
        if (auto w = YunFestivalDialog::instance()) w->Close();
        settle();
        forgetCalls();
        YunFestivalDialog::s_actDatas.clear();
        YunFestivalDialog::s_shopData.clear();
    }
}

// Activities 5, 6 and 9 show one package: one of them stopping leaves it to the others. One
// page panel shows after each list: 5's (34), 6's (41) or 10's (40).
TEST_F(Festival, APackageSharedByActivitiesStaysWhileAnotherShowsIt) {
    const auto assets = starling::utils::AssetManager::getme();
    const auto d = openWith("0+5+6+10");
    ASSERT_TRUE(d);
    const auto pages = [&] {
        std::vector<int> out;
        for (int id : {34, 41, 40})
            if (shown(*d, id)) out.push_back(id);
        return out;
    };
    ASSERT_EQ(selectedId(*d), "5");
    EXPECT_EQ(pages(), std::vector<int>{34});
    settle();
    ASSERT_TRUE(assets->getTextureAtlas("festival_op1"));
    d->m_cells.at("6")->m_cBtn->onClick();
    const auto picture = assets->getTextureAtlas("festival_op1")->getTexture("festival_op1");
    EXPECT_EQ(d->m_cActiveOp->texture(), picture);
    // 5 stops: 6, still shown, keeps its picture.
    reply("0+6+10");
    ASSERT_EQ(selectedId(*d), "6");
    EXPECT_EQ(pages(), std::vector<int>{41});
    ASSERT_TRUE(assets->getTextureAtlas("festival_op1"));
    EXPECT_EQ(d->m_cActiveOp->texture(), picture);
    EXPECT_EQ(d->m_loadedOps, (std::map<std::string, std::string>{{"6", "festival_op1"}}));
    // 6 stops too: the package goes.
    reply("0+10");
    EXPECT_EQ(pages(), std::vector<int>{40});
    EXPECT_FALSE(assets->getTextureAtlas("festival_op1"));
    EXPECT_FALSE(d->m_cActiveOp->texture());
}

class FestivalScreenshot : public Festival {};

TEST_F(FestivalScreenshot, ExchangePage) {
    const auto d = openWith("0+5+9+27+29");
    ASSERT_TRUE(d);
    reply("99+5=0+9=1+27=1+29=0");
    reply("98+86000");
    reply(kExchangeAnswer);
    settle();
    EXPECT_TRUE(stage.matchesReference("festival_exchange"));
}

}  // namespace
