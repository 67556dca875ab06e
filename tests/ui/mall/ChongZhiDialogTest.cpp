// The recharge window built from the kit's layout "ui_chong" on the shell's headless stage: its
// set-up (the offer request, the balance), the offer list of the server's reply (order, grid
// places, badges, dropped parts, the price limit of the Android limit file), the lock with its
// indicator on the stage timer, and closing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include "Game.h"
#include "Game/ShellFixture.h"
#include "Kelb_Main.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3TouchSheet.h"
#include "creatures/MainPlayer.h"
#include "anes/sdk/GameProxy.h"
#include "anes/sdk/native/ChannelExtension.h"
#include "devserver/HttpServer.h"
#include "devserver/PayService.h"
#include "rt/ExtensionHost.h"
#include "rt/NavigateToURL.h"
#include "rt/PlatformProfile.h"
#include "rt/Text.h"
#include "sdk/ljSdk.h"
#include "starling/utils/SystemUtil.h"
#include "rt/Settings.h"
#include "support/HudLayout.h"
#include "support/ScriptCalls.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/mall/GoldRefEvent.h"
#include "ui/mall/RechargeFixture.h"
#include "ui/control.h"

namespace {

using ui::mall::ChongZhiDialog;

// The sample's tiers as the server lists them: two with a bonus, out of index order.
const std::string kSampleOffers =
    "1+1#30#3000#2#1#0+1#6#600#1#1#+1#98#9800#4#1#10+1#50#5000#3#1#0+1#198#19800#5#1#15"
    "+1#298#29800#6#1#0+1#488#48800#7#1#0+1#648#64800#8#1#0";

class Recharge : public rechargetest::RechargeShell {
protected:
    void SetUp() override {
        RechargeShell::SetUp();
        Game::mainPlayer()->set_m_dwMoney(1234);
        testsupport::forgetScriptCalls();
    }
    static std::shared_ptr<ChongZhiDialog> open() {
        auto d = ChongZhiDialog::getme();
        d->setVisible(true);
        return d;
    }
    // The cells as "yb rmb-text x,y badge" lines.
    static std::vector<std::string> grid(const ChongZhiDialog& d) {
        std::vector<std::string> out;
        for (const auto& c : d.m_cells) {
            std::string line = c->getPanel(ChongZhiDialog::kAmountFrame)->getLabel(ChongZhiDialog::kAmountLabel)->text();
            line += " " + c->getButton(ChongZhiDialog::kPriceBtn)->text();
            line += " " + std::to_string(int(c->x())) + "," + std::to_string(int(c->y()));
            const auto badge = c->getPanel(ChongZhiDialog::kBadge);
            if (badge->visible()) line += " " + badge->getLabel(ChongZhiDialog::kBadgeLabel)->text();
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(Recharge, SetUpAsksForTheOffersShowsTheBalanceAndFollowsTheWallet) {
    auto d = open();
    EXPECT_EQ(testsupport::sentScriptCalls(), (std::vector<std::string>{"chongzhitubiao_jilu(ChongZhiDialog`1)"}));
    EXPECT_EQ(d->getLabel(ChongZhiDialog::kMoneyLabel)->text(), "1234");
    EXPECT_FALSE(d->getPanel(ChongZhiDialog::kCover)->touchable());
    EXPECT_FALSE(d->loadpanel->visible());
    EXPECT_EQ(d->loadpanel->x(), std::trunc(d->width() * 0.5));
    EXPECT_EQ(d->amountLimit, -1) << "no limit off Android";

    Game::mainPlayer()->set_m_dwMoney(4234);
    ui::control::getme()->dispatchEventWith(ui::mall::GoldRefEvent::REF_GOLDEVENT);
    EXPECT_EQ(d->getLabel(ChongZhiDialog::kMoneyLabel)->text(), "4234");
}

TEST_F(Recharge, OffersShowByIndexFourToARowWithTheirBadges) {
    auto d = open();
    d->OnScriptMsg({kSampleOffers});
    EXPECT_EQ(grid(*d), (std::vector<std::string>{"600 ¥6 0,0", "3000 ¥30 245,0", "5000 ¥50 490,0",
                                                   "9800 ¥98 735,0 送10%", "19800 ¥198 0,230 送15%",
                                                   "29800 ¥298 245,230", "48800 ¥488 490,230",
                                                   "64800 ¥648 735,230"}));
    // The amount's frame is as wide as its text from the label's place, centred in the cell.
    const auto frame = d->m_cells[0]->getPanel(ChongZhiDialog::kAmountFrame);
    EXPECT_DOUBLE_EQ(frame->x(), (ChongZhiDialog::CELL_WIDTH - frame->width()) * 0.5);
    EXPECT_FALSE(d->m_cells[0]->getPanel(ChongZhiDialog::kHiddenPanel)->visible());
    // Each price button carries its offer.
    const rt::Value offer = d->m_cells[3]->getButton(ChongZhiDialog::kPriceBtn)->getExtendData();
    EXPECT_EQ(offer.get("rmb").toInt(), 98);
    EXPECT_EQ(offer.get("yb").toInt(), 9800);
    EXPECT_EQ(offer.get("index").toInt(), 4);
    EXPECT_EQ(offer.get("per").toString(), "10");

    // A new reply rebuilds the grid from scratch.
    d->OnScriptMsg({"1+1#6#600#3#1#0+1#30#3000#1#1#0+1#50#5000#2#1#0"});
    EXPECT_EQ(grid(*d), (std::vector<std::string>{"3000 ¥30 0,0", "5000 ¥50 245,0", "600 ¥6 490,0"}));
    EXPECT_EQ(d->getTouchSheet(ChongZhiDialog::kSheet)->getContentNumChild(), 3);
}

TEST_F(Recharge, OfferTextsAndLimits) {
    struct Case {
        const char* text;
        int limit;
        std::vector<std::string> grid;
        bool shown;
    };
    const Case cases[] = {
        {"1+1#6#600#1#1#0+1#30#3000#2#1#0+1#50#5000#3#1#0+1#98#9800#4#1#0+1#198#19800#5#1#0", -1,
         {"600 ¥6 0,0", "3000 ¥30 245,0", "5000 ¥50 490,0", "9800 ¥98 735,0", "19800 ¥198 0,230"}, true},
        // The limit lists an offer of exactly its price, not a dearer one.
        {"1+1#98#9800#1#1#0+1#198#19800#2#1#0+1#648#64800#3#1#0", 98, {"9800 ¥98 0,0"}, true},
        // per empty, 0, no number: no badge.
        {"1+1#6#600#1#1#+1#30#3000#2#1#0+1#50#5000#3#1#abc", -1, {"600 ¥6 0,0", "3000 ¥30 245,0", "5000 ¥50 490,0"},
         true},
        // Short parts and prices or amounts that are no number are dropped, the others shown.
        {"1+1#6#600#1#1+1#x#600#2#1#0+1#30#y#3#1#0+1#50#5000#4#1#0+", -1, {"5000 ¥50 0,0"}, true},
        // Numbers past the int range are read in 64 bits and held at its limit, never wrapped
        // mod 2^32 into a small price, amount or order: the dear offer is over the limit.
        {"1+1#4294967302#600#1#1#0+1#6#4294967896#2#1#0", 98, {"2147483647 ¥6 0,0"}, true},
        {"1+1#6#600#4294967297#1#0+1#30#3000#2#1#0", -1, {"3000 ¥30 0,0", "600 ¥6 245,0"}, true},
        // Not a list reply: the grid stays as it was.
        {"2+1#6#600#1#1#0", -1, {}, false},
        {"4294967297+1#6#600#1#1#0", -1, {}, false},
        {"", -1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto offers = ChongZhiDialog::parseOffers(c.text, c.limit);
        ASSERT_EQ(offers.has_value(), c.shown);
        auto d = open();
        d->amountLimit = c.limit;
        d->OnScriptMsg({c.text});
        EXPECT_EQ(grid(*d), c.grid);
        d->Close();
    }
}

TEST_F(Recharge, TheLimitFileTakesTheLastChannelOfThisApplication) {
    struct Case {
        const char* xml;
        int limit;
    };
    const Case cases[] = {
        {"<config><channel><packageid>com.vomira.sample</packageid><maxpayment>98</maxpayment></channel></config>", 98},
        {"<config><a><channel><packageid>com.vomira.sample</packageid><maxpayment>50</maxpayment></channel></a>"
         "<channel><packageid>other</packageid><maxpayment>6</maxpayment></channel>"
         "<channel><packageid>com.vomira.sample</packageid><maxpayment>98</maxpayment></channel></config>",
         98},
        {"<config><channel><packageid>other</packageid><maxpayment>6</maxpayment></channel></config>", -1},
        {"<config><channel><packageid>com.vomira.sample</packageid><maxpayment>4294967394</maxpayment></channel></config>",
         2147483647},
        {"", -1},
        {"<config><channel>", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(ChongZhiDialog::readAmountLimit(c.xml, "com.vomira.sample"), c.limit);
    }
}

TEST_F(Recharge, TheLockTurnsTheIndicatorAndEndsAfter8000Ms) {
    auto d = open();
    d->lockCell(true);
    EXPECT_TRUE(d->isNoTouch);
    EXPECT_TRUE(d->loadpanel->visible());
    // The 122nd tick of 66 ms ends it (121 make 7986 ms), so never before 8000 ms.
    const auto record = timer->recordOf(rt::fn(d.get(), &ChongZhiDialog::__onRun));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->delay, ChongZhiDialog::kTickMs);
    int ms = 0;
    while (d->isNoTouch && ms < 20000) {
        stage.frame(16);
        ms += 16;
        if (ms == 16 * 60) {
            EXPECT_NE(d->loadpanel->rotation(), 0);
        }
    }
    EXPECT_GE(ms, 8000);
    EXPECT_EQ(record->currentCount, 122);
    EXPECT_FALSE(d->isNoTouch);
    EXPECT_FALSE(d->loadpanel->visible());
    EXPECT_FALSE(s.hasStageEnterFrameListener(rt::fn(d.get(), &ChongZhiDialog::__onRun)));

    // A failed store transaction unlocks with its tip.
    d->lockCell(true);
    d->UpdatedTransactions(true);
    EXPECT_FALSE(d->isNoTouch);
}

TEST_F(Recharge, ClosingWhileLockedEndsTheLock) {
    auto d = open();
    d->lockCell(true);
    rt::Event e("triggered");
    d->CloseWin(e);
    EXPECT_FALSE(d->isNoTouch);
    EXPECT_FALSE(ChongZhiDialog::instance());
    EXPECT_FALSE(s.hasStageEnterFrameListener(rt::fn(d.get(), &ChongZhiDialog::__onRun)));
}

TEST_F(Recharge, APriceTapLocksTheWindowAndATapWhileLockedOnlyTips) {
    auto d = open();
    d->OnScriptMsg({kSampleOffers});
    const auto price = [&](size_t i) { return d->m_cells.at(i)->getButton(ChongZhiDialog::kPriceBtn); };
    price(1)->onClick();
    EXPECT_TRUE(d->isNoTouch);
    // The desktop sends no order and keeps the order lock.
    EXPECT_TRUE(ChongZhiDialog::lock);
    EXPECT_EQ(ChongZhiDialog::_count, 0);
    stage.frame(400);
    price(2)->onClick();
    EXPECT_TRUE(d->isNoTouch);
    // Once the window's lock ran out a tap locks it again, while no second order starts.
    while (d->isNoTouch) stage.frame(100);
    price(2)->onClick();
    EXPECT_TRUE(d->isNoTouch);
    EXPECT_TRUE(ChongZhiDialog::lock);
}

using RechargeScreenshot = Recharge;

TEST_F(RechargeScreenshot, TheOfferGridWithABadge) {
    auto d = open();
    d->OnScriptMsg({kSampleOffers});
    stage.frames(3);
    EXPECT_TRUE(stage.matchesReference("recharge_grid"));
}

TEST_F(RechargeScreenshot, TheGridLockedWithTheTurnedIndicator) {
    auto d = open();
    d->OnScriptMsg({kSampleOffers});
    d->lockCell(true);
    // Ten ticks of 66 ms turn the indicator by ten.
    for (int i = 0; i < 10; ++i) stage.frame(ChongZhiDialog::kTickMs);
    stage.frames(2);
    EXPECT_TRUE(stage.matchesReference("recharge_locked"));
}

class RechargeOnAndroid : public Recharge {
protected:
    void SetUp() override {
        rt::PlatformProfile::setCurrent(rt::PlatformProfile::fromSettings(
            rt::Settings::loadFromText(R"({"profile":"android","applicationID":"com.vomira.kelb.boltra"})")));
        Recharge::SetUp();
    }
    void TearDown() override {
        Recharge::TearDown();
        rt::PlatformProfile::reset();
    }
};

TEST_F(RechargeOnAndroid, TheKitsLimitFileHidesTheDearerOffers) {
    // The kit's file: two elements of this application, 50 and then 98.
    dir.write("app/assets/config/amountLimit.hbd", testsupport::hudKitSource("assets/mall/amountLimit.xml"));
    auto d = open();
    EXPECT_EQ(d->amountLimit, 98);
    d->OnScriptMsg({kSampleOffers});
    EXPECT_EQ(grid(*d), (std::vector<std::string>{"600 ¥6 0,0", "3000 ¥30 245,0", "5000 ¥50 490,0",
                                                   "9800 ¥98 735,0 送10%"}));
}

// On iOS a tap goes to the channel's web pay page when the server notice gave one, except for
// the channels that order through the pay server.
class RechargeOnIos : public Recharge {
protected:
    void SetUp() override {
        http.start();
        Recharge::SetUp();
    }
    void TearDown() override {
        Recharge::TearDown();
        Kelb_Main::PAYURLSTATIC = "0";
        ChongZhiDialog::lock = false;
        rt::PlatformProfile::reset();
        rt::Settings::setCurrent(rt::Settings());
    }
    void channel(const std::string& label, const std::string& payurl) {
        rt::Settings::setCurrent(rt::Settings::loadFromText(R"({"profile":"ios","channel":{"plist":{"CHANNEL_LABEL":")" +
                                                            label + R"("}},"pay":{"serverUrl":")" + http.url("") +
                                                            R"("}})"));
        rt::PlatformProfile::setCurrent(rt::PlatformProfile::fromSettings(rt::Settings::current()));
        rt::ExtensionHost::instance().registerSubstitute(std::make_shared<anes::sdk::native::ChannelExtension>());
        starling::utils::SystemUtil::reset();
        anes::sdk::GameProxy::reset();
        sdk::ljSdk::reset();
        Kelb_Main::PAYURLSTATIC = payurl;
        ChongZhiDialog::lock = false;
    }
    devserver::HttpServer http;
    devserver::PayService payServer{http, [](const std::string&) { return std::nullopt; }};
};

TEST_F(RechargeOnIos, APriceTapOpensTheWebPayPageOrAsksForAnOrderByChannel) {
    Kelb_Main::szISPCheckParams = R"({"userId":"u1"})";
    Kelb_Main::nSvrZoneid = "12";
    const std::string name = rt::encodeURIComponent(Game::mainPlayer()->m_szName());
    struct Case {
        const char* label;
        const char* payurl;
        std::string opened;  // "" for nothing
        bool ordered;
    };
    const Case cases[] = {
        {"ios_ruvex_molv", "https://pay.example/web",
         "https://pay.example/web?user_id=u1&player_name=" + name + "&server_id=12&charge_info=30%2C9002", false},
        {"ios_wembro", "https://pay.example/web", "", true},
        {"ios_ruvex", "javascript:alert(1)", "", false},
    };
    size_t orders = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        channel(c.label, c.payurl);
        auto d = open();
        d->OnScriptMsg({kSampleOffers});
        rt::clearNavigationRecords();
        // The 30-yuan offer.
        d->m_cells.at(1)->getButton(ChongZhiDialog::kPriceBtn)->onClick();
        const auto opened = rt::navigationRecords();
        ASSERT_EQ(opened.size(), c.opened.empty() ? 0u : 1u);
        if (!c.opened.empty()) {
            EXPECT_EQ(opened[0].url, c.opened);
        }
        // Only the order path locks the window.
        EXPECT_EQ(d->isNoTouch, c.ordered);
        if (c.ordered) {
            for (int i = 0; i < 500 && ChongZhiDialog::lock; ++i) {
                stage.frame(16);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            EXPECT_FALSE(ChongZhiDialog::lock);
            ++orders;
        }
        ASSERT_EQ(payServer.orders().size(), orders);
        d->Close();
    }
    // The wembro order: a GET of the seven keys.
    const auto order = payServer.orders().at(0);
    EXPECT_EQ(order.method, "GET");
    std::vector<std::string> keys;
    for (const auto& f : order.fields) keys.push_back(f.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"userId", "userName", "zoneId", "appId", "appVer", "idfa", "idfv"}));
}

}  // namespace

namespace {

// A price at the int's upper end: its cents are held to the int range, never wrapped.
TEST_F(RechargeOnIos, APriceAtTheIntLimitKeepsItsCentsInRange) {
    channel("ios_wembro", "https://pay.example/web");
    auto d = open();
    rt::Value offer = rt::Value::newObject();
    offer.set("rmb", rt::Value(2147483647));
    ChongZhiDialog::pay(offer, "p1");
    EXPECT_EQ(ChongZhiDialog::_count, 2147483647);
    for (int i = 0; i < 500 && ChongZhiDialog::lock; ++i) {
        stage.frame(16);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(ChongZhiDialog::lock);
    d->Close();
}

}  // namespace
