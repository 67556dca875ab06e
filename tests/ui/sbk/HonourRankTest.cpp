// The battle hall's honour rank page built from its kit layout and the kit's honour-rank table:
// the ladder and its property pop-up, the cards, bar and label of reply 12, the rank-up and its
// wait, the rank goods panel with the money and the recharge button.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "component/K3ListBox.h"
#include "component/K3ProgressBar.h"
#include "creatures/MainPlayer.h"
#include "gamemap.h"
#include "starling/utils/BdfManager.h"
#include "rt/Text.h"
#include "support/game/ShownNotices.h"
#include "ui/item/itembox.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/sbk/BattleFixture.h"
#include "ui/sbk/KfyzHonourRank.h"
#include "ui/sbk/KfyzRankBuyCom.h"

namespace {

using battletest::kf_sbkdialog;
using battletest::lastNotice;
using battletest::Strings;
using starling::utils::BdfManager;
using ui::sbk::KfyzHonourRank;
using ui::sbk::KfyzRankBuyCom;

constexpr int kJob = 2;

std::string text(const char* section, int n) { return BdfManager::globalText(section, n); }

rt::Value rank(int level) { return mydb_gamecfg::mydb_honourRank_get(std::to_string(level)); }
int rankInt(int level, const char* column) { return rank(level).get(column).toInt(); }
std::string pro(int level) { return rank(level).get("pro" + std::to_string(kJob)).toString(); }

class HonourRank : public battletest::BattleShell {
protected:
    void SetUp() override {
        BattleShell::SetUp();
        Game::mainPlayer()->m_nJob = kJob;
    }
    // The hall on its honour rank page, the server's answer to the tab not yet given.
    std::shared_ptr<kf_sbkdialog> page() {
        auto d = open();
        if (!d) return d;
        d->getTabButton(kf_sbkdialog::kTabRank)->onClick();
        // The lists lay out on a later timer turn.
        stage.frame(200);
        stage.frame();
        calls();
        return d;
    }
    static const std::vector<std::string>& notices() { return testsupport::shownNotices(); }
    static void rankUp(const kf_sbkdialog& d) { d.getButton(kf_sbkdialog::kRankUpBtn)->onClick(); }
    // Whether the label is centred in its parent.
    static bool centred(const component::K3Label& l) { return std::abs(l.x() * 2 + l.width() - l.parent()->width()) < 1; }
};

TEST_F(HonourRank, TheLadderShowsEveryRankSizedAndCentredAndHoldingOneShowsItsText) {
    const auto d = page();
    ASSERT_TRUE(d);
    const auto& rows = d->getListBox(kf_sbkdialog::kLadder)->getAllChild();
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto row = std::dynamic_pointer_cast<KfyzHonourRank>(rows[i]);
        ASSERT_TRUE(row && row->m_cBtn);
        const int w = rankInt(int(i) + 1, "width"), h = rankInt(int(i) + 1, "height");
        EXPECT_EQ(row->m_cBtn->width(), w);
        EXPECT_EQ(row->m_cBtn->height(), h);
        EXPECT_DOUBLE_EQ(row->m_cBtn->x(), (row->width() - w) * 0.5);
        EXPECT_DOUBLE_EQ(row->m_cBtn->y(), (row->height() - h) * 0.5);
        EXPECT_EQ(row->m_cLine->visible(), i + 1 < rows.size());
        EXPECT_EQ(row->getPro(), pro(int(i) + 1));
    }

    // Holding the second rank's image shows its text for the job in the middle of the pop-up.
    const auto row = std::dynamic_pointer_cast<KfyzHonourRank>(rows[1]);
    ASSERT_TRUE(row->m_cBtn->stage());
    const auto pop = d->getPanel(kf_sbkdialog::kProPop);
    const auto label = d->getLabel(kf_sbkdialog::kProLabel);
    const auto p = row->m_cBtn->localToGlobal({row->m_cBtn->width() / 2, row->m_cBtn->height() / 2});
    stage.touch(1, "began", p.x, p.y);
    stage.frame();
    EXPECT_TRUE(pop->visible());
    EXPECT_EQ(label->text(), pro(2));
    EXPECT_TRUE(centred(*label));
    EXPECT_NEAR(label->y() * 2 + label->height(), pop->height(), 1);
    stage.touch(1, "ended", p.x, p.y);
    stage.frame();
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(label->text(), "");
}

TEST_F(HonourRank, Reply12PlacesTheCardsBarAndLabelAndJudgesTheRankUp) {
    const auto d = page();
    ASSERT_TRUE(d);
    const auto cur = d->getPanel(kf_sbkdialog::kCurCard);
    const auto next = d->getPanel(kf_sbkdialog::kNextCard);
    const auto both = d->getPanel(kf_sbkdialog::kBothCards);
    const auto bar = d->getProgressbar(kf_sbkdialog::kHonBar);
    const auto honour = d->getLabel(kf_sbkdialog::kHonLabel);
    struct Case {
        const char* reply;
        bool cur, next;
        int curX, nextX;
        // What a tap of the rank-up button shows; "" when it sends the rank-up.
        std::string tap;
    };
    const Case cases[] = {
        {"12+2+0+0+500+120", true, true, 8, 310, text("kfsbk", 34)},
        {"12+2+0+0+500+499", true, true, 8, 310, text("kfsbk", 34)},
        // No row 0: the next card alone in the middle.
        {"12+0+0+0+300+0", false, true, 0, 159, text("kfsbk", 34)},
        // The top rank: the current card alone, nothing to rise to even with honour enough.
        {"12+5+0+0+0+9000", true, false, 159, 0, text("kfsbk", 33)},
        {"12+2+0+0+500+500", true, true, 8, 310, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        reply(c.reply);
        const auto f = rt::split(c.reply, std::string_view("+"));
        EXPECT_EQ(cur->visible(), c.cur);
        EXPECT_EQ(next->visible(), c.next);
        if (c.cur) {
            EXPECT_EQ(cur->x(), c.curX);
        }
        if (c.next) {
            EXPECT_EQ(next->x(), c.nextX);
        }
        EXPECT_EQ(both->visible(), c.cur && c.next);
        EXPECT_EQ(bar->maxValue(), std::stoi(f[4]));
        if (std::stoi(f[4]) > 0) {
            EXPECT_EQ(bar->value(), std::stoi(f[5]));
        }
        EXPECT_EQ(honour->text(), f[5] + "/" + f[4]);
        const size_t before = notices().size();
        rankUp(*d);
        if (c.tap.empty()) {
            EXPECT_EQ(calls(), Strings{"shuxingxitong_shengji(kf_sbkdialog`12,12)"});
            EXPECT_EQ(notices().size(), before);
        } else {
            EXPECT_TRUE(calls().empty());
            EXPECT_EQ(lastNotice(), c.tap);
        }
    }
}

TEST_F(HonourRank, ACardShowsItsImageCentredOnItsLineAndTheJobsTextCentred) {
    const auto d = page();
    ASSERT_TRUE(d);
    reply("12+2+0+0+500+120");
    EXPECT_EQ(d->getProgressbar(kf_sbkdialog::kHonBar)->value(), 120);
    EXPECT_EQ(d->getLabel(kf_sbkdialog::kHonLabel)->text(), "120/500");
    struct Card {
        int image, label, level;
    };
    for (const Card c : {Card{kf_sbkdialog::kCurImage, kf_sbkdialog::kCurPro, 2}, Card{kf_sbkdialog::kNextImage, kf_sbkdialog::kNextPro, 3}}) {
        SCOPED_TRACE(c.level);
        const auto image = d->getPanel(c.image);
        const int w = rankInt(c.level, "width"), h = rankInt(c.level, "height");
        EXPECT_EQ(image->width(), w);
        EXPECT_DOUBLE_EQ(image->y() + h * 0.5, kf_sbkdialog::kImageCentreY);
        EXPECT_DOUBLE_EQ(image->x(), (image->parent()->width() - w) * 0.5);
        const auto label = d->getLabel(c.label);
        EXPECT_EQ(label->text(), pro(c.level));
        EXPECT_TRUE(centred(*label));
    }

    // The same level again with other honour: bar and label only, the cards stay as they are.
    const auto curLabel = d->getLabel(kf_sbkdialog::kCurPro);
    curLabel->setText("kept");
    d->getPanel(kf_sbkdialog::kNextCard)->setX(1);
    reply("12+2+0+0+500+300");
    EXPECT_EQ(curLabel->text(), "kept");
    EXPECT_EQ(d->getPanel(kf_sbkdialog::kNextCard)->x(), 1);
    EXPECT_EQ(d->getLabel(kf_sbkdialog::kHonLabel)->text(), "300/500");
    EXPECT_EQ(d->getProgressbar(kf_sbkdialog::kHonBar)->value(), 300);

    // A row without the job's column shows an empty text.
    Game::mainPlayer()->m_nJob = 9;
    reply("12+4+0+0+1500+300");
    EXPECT_EQ(curLabel->text(), "");
    EXPECT_EQ(d->getLabel(kf_sbkdialog::kNextPro)->text(), "");
}

TEST_F(HonourRank, ARankUpWaitsForTheReplyAndASecondAfterIt) {
    const auto d = page();
    ASSERT_TRUE(d);
    reply("12+2+0+0+500+500");
    rankUp(*d);
    EXPECT_EQ(calls(), Strings{"shuxingxitong_shengji(kf_sbkdialog`12,12)"});
    // Without a reply the button only answers the tip.
    stage.frame(3000);
    rankUp(*d);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(lastNotice(), text("system", 240));

    reply("12+3+0+0+900+500");
    EXPECT_EQ(lastNotice(), text("kfsbk", 36));
    EXPECT_EQ(d->getLabel(kf_sbkdialog::kCurPro)->text(), pro(3));
    EXPECT_EQ(d->getLabel(kf_sbkdialog::kNextPro)->text(), pro(4));
    stage.frame(900);
    rankUp(*d);
    EXPECT_EQ(lastNotice(), text("system", 240));
    stage.frame(200);
    rankUp(*d);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(lastNotice(), text("kfsbk", 34));

    // The wait belongs to the window that armed it: a new hall's own wait is not ended by it.
    reply("12+3+0+0+900+900");
    rankUp(*d);
    reply("12+4+0+0+1500+900");
    d->Close();
    const auto again = page();
    ASSERT_TRUE(again);
    again->m_bIsRankUp = true;
    stage.frame(1500);
    EXPECT_TRUE(again->m_bIsRankUp);
}

TEST_F(HonourRank, TheRankGoodsSlideInWithTheMoneyAndBuyUnderTheirOwnLock) {
    const auto d = page();
    ASSERT_TRUE(d);
    const auto player = Game::mainPlayer();
    player->set_m_dwMoney(12345);
    player->set_m_dwBindMoney(678);
    const auto panel = d->getPanel(kf_sbkdialog::kBuyPanel);
    const auto slide = d->getButton(kf_sbkdialog::kMoveBtn);
    const auto money = d->getLabel(kf_sbkdialog::kMoney);
    const auto bound = d->getLabel(kf_sbkdialog::kBindMoney);
    EXPECT_EQ(d->m_cBuyPanel, panel);
    EXPECT_EQ(d->m_cMoveBtn, slide);
    EXPECT_FALSE(d->getPanel(kf_sbkdialog::kBuyCover)->touchable());

    slide->onClick();
    EXPECT_EQ(slide->y(), -58);
    EXPECT_EQ(money->text(), "12345");
    EXPECT_EQ(bound->text(), "678");
    for (int i = 0; i < 30; ++i) stage.frame();
    EXPECT_EQ(panel->y(), 63);
    player->set_m_dwMoney(1);
    slide->onClick();
    EXPECT_EQ(slide->y(), -61);
    for (int i = 0; i < 30; ++i) stage.frame();
    EXPECT_EQ(panel->y(), 596);
    EXPECT_EQ(money->text(), "12345");

    // "kfsbk" 28 holds three goods; each name in its item's name colour.
    const auto& rows = d->getListBox(kf_sbkdialog::kBuyList)->getAllChild();
    ASSERT_EQ(rows.size(), 3u);
    const auto first = std::dynamic_pointer_cast<KfyzRankBuyCom>(rows[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_key, "junxian_1");
    EXPECT_EQ(first->m_cItem->m_nItemId, 9100);
    EXPECT_FALSE(first->m_cItem->isShowOpera);
    EXPECT_EQ(first->m_cName->text(), "军衔礼包");
    EXPECT_EQ(first->m_cName->textColor(), mydb_gamecfg::getQualityColor(3));
    EXPECT_EQ(first->m_cMoney->text(), "200");

    // One purchase a second; the honour shop's lock is another.
    const auto buy = [&](const KfyzRankBuyCom& row) { row.getButton(KfyzRankBuyCom::kIds.buy)->onClick(); };
    buy(*first);
    EXPECT_EQ(calls(), (Strings{"goumai_sys,junxian_1()", "shuxingxitong_minabandakai(kf_sbkdialog`12,12)"}));
    stage.frame(500);
    buy(*std::dynamic_pointer_cast<KfyzRankBuyCom>(rows[2]));
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(lastNotice(), text("system", 240));
    EXPECT_TRUE(kf_sbkdialog::s_bShCanBuy);
    stage.frame(600);
    buy(*std::dynamic_pointer_cast<KfyzRankBuyCom>(rows[2]));
    EXPECT_EQ(calls(), (Strings{"goumai_sys,junxian_3()", "shuxingxitong_minabandakai(kf_sbkdialog`12,12)"}));
    // The unlock outlives the hall.
    d->Close();
    EXPECT_FALSE(kf_sbkdialog::s_bRCanBuy);
    stage.frame(1100);
    EXPECT_TRUE(kf_sbkdialog::s_bRCanBuy);
}

TEST_F(HonourRank, ARechargeWindowThatFailsToOpenShowsTheAlertAndTakesTheCoverAway) {
    // Without the recharge window's layout the opening fails.
    const auto d = page();
    ASSERT_TRUE(d);
    d->getButton(kf_sbkdialog::kChargeBtn)->onClick();
    EXPECT_FALSE(kf_sbkdialog::instance());
    ASSERT_TRUE(ui::alertdialogmanager::current());
    EXPECT_EQ(ui::alertdialogmanager::current()->title, text("system", 213));
    EXPECT_FALSE(ui::control::showBGPanel);
}

TEST_F(HonourRank, RechargeClosesTheHallAndOpensTheRechargeWindow) {
    testsupport::installKitLayout(dir, "ui_chong");
    const auto d = page();
    ASSERT_TRUE(d);
    d->getButton(kf_sbkdialog::kChargeBtn)->onClick();
    EXPECT_FALSE(kf_sbkdialog::instance());
    EXPECT_TRUE(ui::mall::ChongZhiDialog::instance());
    EXPECT_TRUE(ui::control::showBGPanel);
    if (auto r = ui::mall::ChongZhiDialog::instance()) r->Close();

    // On the cross-server map the bridge answers with its notice.
    gamemap::getme()->m_nMapID = 3101;
    const auto again = page();
    ASSERT_TRUE(again);
    again->getButton(kf_sbkdialog::kChargeBtn)->onClick();
    EXPECT_FALSE(kf_sbkdialog::instance());
    EXPECT_FALSE(ui::mall::ChongZhiDialog::instance());
    EXPECT_EQ(lastNotice(), "跨服地图无法充值！");
}

}  // namespace
