// Pictures of the trade on the headless stage with the kit's window: both sides' offers with the
// own lock mark, and the question of another player's request whose name carries markup.
#include <gtest/gtest.h>

#include "ui/alertdialogmanager.h"
#include "ui/business/TradeFixture.h"

namespace tradetest {
namespace {

using TradeScreenshot = Trade;

TEST_F(TradeScreenshot, BothSidesOffersWithTheOwnLockMark) {
    int i = 0;
    for (int base : {12, 7, 3, 30, 31, 32, 41}) ui::bag::m_cAllItemMap->setItem(item(base, uint32_t(10 + i), i)), ++i;
    auto w = openTrade();
    ASSERT_TRUE(w);
    w->bagCells()[1]->callclick();
    w->bagCells()[3]->callclick();
    deliver(offer(kMe, 500, 20));
    deliver(offer(kPartner, 0xFFFFFFFFu, 0, record(90, 32)));
    deliver(offer(kPartner, 300, 7));
    deliver(lock(kMe, true));
    stage.frames(5);
    EXPECT_TRUE(stage.matchesReference("trade_offers"));
}

TEST_F(TradeScreenshot, TheQuestionShowsAMarkupNameAsText) {
    loadKit({"ui_alert"});
    partner->set_m_szName("<font size='99'>X");
    deliver(request(kPartner, kMe));
    businessDialog::instance()->onControlDeal();
    ASSERT_TRUE(ui::alertdialogmanager::current());
    stage.frames(10);
    EXPECT_TRUE(stage.matchesReference("trade_question"));
}

}  // namespace
}  // namespace tradetest
