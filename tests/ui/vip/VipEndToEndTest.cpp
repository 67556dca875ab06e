// The VIP window end to end: the own character in the sample town against the test server,
// whose VIP service answers the state at level 5 and claims a claimable level. The HUD's button
// opens the window and asks for the state; the window shows level 5, its privilege columns and
// bar; the arrows walk levels 1 to 6; claiming level 3 goes to the server, whose command 2
// asks again, and level 3 stays on show in its new state; the buff link reaches the server.
// The recharge gift windows against the same service: the first-recharge package claimed once,
// the day's claimable tier claimed and the next one's missing amount shown.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "component/K3TabButton.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "component/K3Tab.h"
#include "devserver/ScriptService.h"
#include "devserver/VipService.h"
#include "starling/events/Event.h"
#include "support/HudIcons.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/control.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/vip/privilegepanel.h"
#include "ui/vip/vipDialog.h"
#include "assetkit/AssetKit.h"
#include "mydb_gamecfg.h"
#include "rt/ByteArray.h"
#include "rt/Event.h"
#include "rt/FileUtil.h"
#include "StructDefines/stItem.h"
#include "starling/utils/AssetManager.h"
#include "starling/utils/BdfManager.h"
#include "ui/item/itembox.h"
#include "ui/mall/ChongZhiDialog.h"
#include "ui/topup/DailyTopUpDialog.h"
#include "ui/topup/FirstTopUpDialog.h"

namespace {

using ui::topup::DailyTopUpDialog;
using ui::topup::FirstTopUpDialog;
using ui::vip::vipDialog;

class VipEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void SetUp() override {
        enterWorld({}, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game, 0);
            vip = std::make_unique<devserver::VipService>(*scripts, options);
        });
        installUiLayers({"ui_base", "ui_vip", "ui_control"});
        // The main screen, built at the login, takes its atlas now.
        testsupport::loadKitAssets(*stage, dir, {"ui_control"});
        testsupport::installKitLayout(dir, "vip");
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/vip.json"));
    }
    void TearDown() override {
        if (auto w = vipDialog::instance()) w->Close();
        vip.reset();
        scripts.reset();
        OwnCharacterSession::TearDown();
    }
    void tick() override {
        OwnCharacterSession::tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // lets the answers arrive
    }
    bool recorded(size_t n) {
        return run([&] { return vip->records().size() >= n; }, 1000);
    }

    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::VipService> vip;
    devserver::VipOptions options;
};

// The recharge gift windows against the same service, its day with tier 2 claimable; the
// windows' layout, pictures, texts, item rows and the daily tier rows from the kit.
class GiftsEndToEnd : public VipEndToEnd {
protected:
    GiftsEndToEnd() { options.dailyStates = {"1", "0", "2", "2", "2"}; }
    void SetUp() override {
        VipEndToEnd::SetUp();
        installUiLayers({"ui_base", "ui_topup", "ui_chong"});
        testsupport::installKitLayout(dir, "firstAndDailyTopUp");
        testsupport::installKitLayout(dir, "ui_chong");
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/topup.json"));
        for (const char* table : {"mydb_item_base_tbl", "clientdb_dailyCharge_tbl"}) {
            const std::string source =
                dir.write(std::string("kit/") + table + ".csv", testsupport::hudKitSource(std::string("assets/tables/") + table + ".csv"));
            std::ostringstream o, e;
            ASSERT_EQ(assetkit::AssetKit::run({"table", source, dir.file(std::string("kit/") + table)}, o, e), 0) << e.str();
            auto bytes = std::make_shared<rt::ByteArray>(rt::readFileBytes(dir.file(std::string("kit/") + table), 1 << 20));
            starling::utils::AssetManager::getme()->addByteArray(table, starling::utils::BdfManager::decodeBDF(bytes));
        }
        mydb_gamecfg::Init_mydb_cfg();
        FirstTopUpDialog::m_aItemsData.clear();
        DailyTopUpDialog::m_sAwardsData.clear();
    }
    void TearDown() override {
        if (auto w = FirstTopUpDialog::instance()) w->Close();
        if (auto w = DailyTopUpDialog::instance()) w->Close();
        VipEndToEnd::TearDown();
    }
    // The server's icon row with one recharge gift icon (18 the first recharge, 19 the day's),
    // whose tap runs its window's command.
    void grantIcon(int icon, const std::string& window) {
        scripts->push(testsupport::grantedIcon(icon, window));
        ASSERT_TRUE(run([&] { return ui::control::getme()->getIcon(icon) != nullptr; }, 300));
    }
    // The player's tap on that icon of the main screen.
    ::testing::AssertionResult tapIcon(int icon) {
        if (!hudShown()) return ::testing::AssertionFailure() << "the main screen did not show";
        return testsupport::tapIcon(*stage, icon);
    }
    static std::vector<int> itemIds(const std::vector<std::shared_ptr<ui::item::itembox>>& cells) {
        std::vector<int> out;
        for (const auto& c : cells) out.push_back(c->m_nItemId);
        return out;
    }
};

TEST_F(VipEndToEnd, TheHudOpensTheWindowAndAClaimKeepsItsLevelOnShow) {
    auto hud = ui::control::getme();
    // The vip button in the main screen's top icon row, which the sample town shows.
    tapHud({159});
    auto w = vipDialog::instance();
    ASSERT_TRUE(w);
    ASSERT_TRUE(run([&] { return w->m_nNowVipLevel == 5 && w->visible() && w->stage(); }, 1000));
    EXPECT_EQ(vip->records().at(0), "vip_dengjijianglilingqu(vipDialog`1,0)");
    EXPECT_EQ(w->m_nShowVipLevel, 5);
    EXPECT_EQ(w->getLabel(vipDialog::kBarLabel)->text(), "2600/5000");
    EXPECT_NE(w->getLabel(vipDialog::kMissingLabel)->text().find("2400"), std::string::npos);
    EXPECT_EQ(w->getPanel(vipDialog::kMissingGroup)->x(), 308);

    // The privilege page: columns 5, 6 and 7, the marker on the first.
    ASSERT_TRUE(testsupport::tap(*stage, *w->getTab(vipDialog::kTab)->record(1)->button));
    std::vector<std::string> columns;
    const auto box = w->getPanel(vipDialog::kColumns);
    for (int i = 0; i < box->numChildren(); ++i)
        if (auto c = std::dynamic_pointer_cast<ui::vip::privilegepanel>(box->getChildAt(i)))
            columns.push_back(std::to_string(c->m_nLevel) + (c->m_cNowlvpanel->visible() ? "*" : ""));
    EXPECT_EQ(columns, (std::vector<std::string>{"0", "5*", "6", "7"}));

    // Back on the gift page, the arrows walk from 1 to 6.
    ASSERT_TRUE(testsupport::tap(*stage, *w->getTab(vipDialog::kTab)->record(0)->button));
    const auto left = w->getButton(vipDialog::kLeftBtn);
    const auto right = w->getButton(vipDialog::kRightBtn);
    std::vector<int> walked;
    while (left->touchable()) {
        ASSERT_TRUE(testsupport::tap(*stage, *left));
        walked.push_back(w->m_nShowVipLevel);
    }
    while (right->touchable()) {
        ASSERT_TRUE(testsupport::tap(*stage, *right));
        walked.push_back(w->m_nShowVipLevel);
    }
    EXPECT_EQ(walked, (std::vector<int>{4, 3, 2, 1, 2, 3, 4, 5, 6}));

    // Level 3 is claimable: the claim, the server's command 2 and the state asked again.
    while (w->m_nShowVipLevel > 3) ASSERT_TRUE(testsupport::tap(*stage, *left));
    const auto claim = w->getButton(vipDialog::kClaimBtn);
    ASSERT_TRUE(claim->touchable());
    ASSERT_TRUE(testsupport::tap(*stage, *claim));
    ASSERT_TRUE(recorded(3));
    EXPECT_EQ(vip->records()[1], "vip_dengjijianglilingqu(vipDialog`2,3)");
    EXPECT_EQ(vip->records()[2], "vip_dengjijianglilingqu(vipDialog`1,0)");
    ASSERT_TRUE(run([&] { return w->m_cBtnArr.size() == 12 && w->m_cBtnArr[2] == "2"; }, 1000));
    EXPECT_EQ(w->m_nShowVipLevel, 3);
    EXPECT_EQ(claim->text(), "已领取");
    EXPECT_FALSE(claim->touchable());

    // The buff link, on the player's own level.
    while (w->m_nShowVipLevel < 5) ASSERT_TRUE(testsupport::tap(*stage, *right));
    ASSERT_TRUE(testsupport::tap(*stage, *w->getLabel(vipDialog::kBuffLink)));
    ASSERT_TRUE(recorded(4));
    EXPECT_EQ(vip->records()[3], "vip_shuangbeilingqu()");

    // The window's close button closes it.
    const auto tapped = testsupport::tap(*stage, *w->getCloseBtn());
    ASSERT_TRUE(tapped) << tapped.message();
    EXPECT_TRUE(run([&] { return !vipDialog::instance(); }, 1000));
}

// The first-recharge package: the main screen's question as its icon comes brings it, the window
// the icon's tap opens shows it with the claim button (state 0), the claim goes to the server,
// whose 99 empties the package and closes the window; the closing asks again, and the claimed
// package closes a new window at once.
TEST_F(GiftsEndToEnd, TheFirstRechargePackageIsClaimedOnceAtTheServer) {
    grantIcon(18, "FirstTopUpDialog");
    ASSERT_TRUE(run([] { return FirstTopUpDialog::m_aItemsData.size() == 3; }, 1000));
    ASSERT_TRUE(tapIcon(18));
    auto w = FirstTopUpDialog::instance();
    ASSERT_TRUE(w);
    ASSERT_TRUE(run([&] { return w->nComplete && w->getButton(FirstTopUpDialog::kGetBtn)->visible(); }, 1000));
    EXPECT_FALSE(w->getButton(FirstTopUpDialog::kTopUpBtn)->visible());
    EXPECT_EQ(itemIds(w->m_items), (std::vector<int>{8300, 8301, 8302}));
    EXPECT_EQ(w->m_items[1]->getStitem()->btStrengCount, 3);

    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(FirstTopUpDialog::kGetBtn)));
    ASSERT_TRUE(run([] { return !FirstTopUpDialog::instance(); }, 1000));
    ASSERT_TRUE(recorded(4));
    EXPECT_EQ(vip->records(), (std::vector<std::string>{"shouchong_sys(control`25,0)", "shouchong_sys(FirstTopUpDialog`1,0)",
                                                         "shouchong_sys(FirstTopUpDialog`2,1)", "shouchong_sys(control`25,0)"}));
    // Claimed: a new window asks, hears state 1 and closes.
    ASSERT_TRUE(tapIcon(18));
    ASSERT_TRUE(recorded(6));
    ASSERT_TRUE(run([] { return !FirstTopUpDialog::instance(); }, 1000));
    EXPECT_EQ(vip->records()[4], "shouchong_sys(FirstTopUpDialog`1,0)");
    EXPECT_EQ(vip->records()[5], "shouchong_sys(control`25,0)");
}

// The day's tiers: the window shows the claimable tier 2 with its list, the claim goes to the
// server, whose state as command 2 moves the window on to tier 3, short of its amount by 200;
// its recharge button leads to the recharge window.
TEST_F(GiftsEndToEnd, TheDaysTierIsClaimedAndTheNextOneShowsWhatIsMissing) {
    grantIcon(19, "DailyTopUpDialog");
    ASSERT_TRUE(tapIcon(19));
    auto w = DailyTopUpDialog::instance();
    ASSERT_TRUE(w);
    ASSERT_TRUE(run([&] { return w->nComplete && w->m_nMoney == 300; }, 1000));
    EXPECT_EQ(w->m_nIndex, 2);
    EXPECT_TRUE(w->getButton(DailyTopUpDialog::kGetBtn)->visible());
    EXPECT_EQ(itemIds(w->m_items), (std::vector<int>{8301}));

    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(DailyTopUpDialog::kGetBtn)));
    ASSERT_TRUE(run([&] { return w->m_nIndex == 3; }, 1000));
    EXPECT_EQ(vip->records(), (std::vector<std::string>{"meirichongzhi_sys(control`26,0)", "meirichongzhi_sys(DailyTopUpDialog`1,0)",
                                                         "meirichongzhi_sys(DailyTopUpDialog`2,2)"}));
    EXPECT_TRUE(w->getButton(DailyTopUpDialog::kTopUpBtn)->visible());
    EXPECT_FALSE(w->getButton(DailyTopUpDialog::kGetBtn)->visible());
    EXPECT_NE(w->getLabel(DailyTopUpDialog::kNeedLabel)->text().find("200元宝"), std::string::npos);
    EXPECT_EQ(itemIds(w->m_items), (std::vector<int>{8302, 8300}));

    ASSERT_TRUE(testsupport::tap(*stage, *w->getButton(DailyTopUpDialog::kTopUpBtn)));
    EXPECT_FALSE(DailyTopUpDialog::instance());
    EXPECT_TRUE(ui::mall::ChongZhiDialog::instance());
    ui::mall::ChongZhiDialog::instance()->Close();
}

}  // namespace
