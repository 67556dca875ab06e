// Pictures of the battle hall's registration page with its description pop-up open, its honour
// rank page with both cards and the rank goods slid in and its honour shop grid, and of the
// count-up window counting and in its ready caption, drawn from the kit's layouts and atlas.
#include <gtest/gtest.h>

#include "creatures/MainPlayer.h"
#include "ui/sbk/BattleFixture.h"

namespace {

using battletest::kf_sbkdialog;
using battletest::KfyzMatching;

class BattlePictures : public battletest::BattleShell {};

TEST_F(BattlePictures, RegistrationPageWithItsDescription) {
    const auto d = open();
    ASSERT_TRUE(d && d->stage());
    reply("1+<font color='#ff6060'>未报名</font> 报名时间：每周六 19:00-20:00，当前可报名。");
    d->getButton(kf_sbkdialog::kDesBtn)->onClick();
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("battle_hall_registration"));
}

TEST_F(BattlePictures, CountUpCountingAndReady) {
    auto w = KfyzMatching::getme();
    w->setVisible(true);
    w->start();
    countUp();
    stage.frame(83 * 1000);
    stage.frames(2, 0);
    EXPECT_TRUE(stage.matchesReference("battle_countup_counting"));
    w->ready();
    stage.frames(2, 0);
    EXPECT_TRUE(stage.matchesReference("battle_countup_ready"));
}

}  // namespace

namespace {

class HonourPictures : public battletest::BattleShell {};

TEST_F(HonourPictures, RankTabWithBothCardsAndTheRankGoodsSlidIn) {
    const auto d = open();
    ASSERT_TRUE(d && d->stage());
    Game::mainPlayer()->m_nJob = 1;
    Game::mainPlayer()->set_m_dwMoney(12345);
    Game::mainPlayer()->set_m_dwBindMoney(678);
    d->getTabButton(kf_sbkdialog::kTabRank)->onClick();
    reply("12+2+0+0+500+120");
    d->getButton(kf_sbkdialog::kMoveBtn)->onClick();
    // The slide takes 250 ms; the lists lay out on a later timer turn.
    for (int i = 0; i < 30; ++i) stage.frame();
    stage.frames(2, 0);
    EXPECT_TRUE(stage.matchesReference("battle_honour_rank"));
}

TEST_F(HonourPictures, ShopGrid) {
    const auto d = open();
    ASSERT_TRUE(d && d->stage());
    d->getTabButton(kf_sbkdialog::kTabShop)->onClick();
    reply("4+120");
    stage.frames(4);
    EXPECT_TRUE(stage.matchesReference("battle_honour_shop"));
}

}  // namespace
