// The recharge end to end under the android profile: the own character in the sample town
// against the test server, whose script service lists the sample's offers, whose pay server
// issues the order and credits what the channel substitute notifies it of, on the player's
// connection; the rise is matched to the order, reported finished once, and the window unlocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anes/deviceInfo/deviceInfo.h"
#include "anes/sdk/GameProxy.h"
#include "anes/sdk/native/ChannelExtension.h"
#include "component/K3Button.h"
#include "component/K3Label.h"
#include "component/K3Panel.h"
#include "devserver/HttpServer.h"
#include "devserver/PayService.h"
#include "devserver/PlayerValues.h"
#include "devserver/ScriptService.h"
#include "anes/deviceInfo/native/DeviceInfoExtension.h"
#include "anes/deviceInfo/native/InAppPurchaseHandler.h"
#include "rt/Application.h"
#include "rt/ExtensionHost.h"
#include "rt/Text.h"
#include "rt/Json.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "sdk/ljSdk.h"
#include "starling/utils/SystemUtil.h"
#include "support/HudLayout.h"
#include "support/KitAssets.h"
#include "support/creatures/OwnCharacterSession.h"
#include "support/starling/Tap.h"
#include "ui/godfurnace/FurnaceFixture.h"
#include "ui/mall/ChongZhiDialog.h"

namespace {

using ui::mall::ChongZhiDialog;
constexpr const char* kChannel = "com.ane.sdk";

class RechargeEndToEnd : public creaturetest::OwnCharacterSession {
protected:
    void TearDown() override {
        if (auto d = ChongZhiDialog::instance()) d->Close();
        ChongZhiDialog::orders.clear();
        ChongZhiDialog::lock = false;
        ChongZhiDialog::iapInited = false;
        ChongZhiDialog::currentOrderId.clear();
        rt::Application::nativeApplication()->removeEventListeners();
        rt::PlatformProfile::reset();
        OwnCharacterSession::TearDown();
    }
    // In the town with the demo character's coins (120), then the phone: the android profile,
    // the channel substitute started and told to notify the pay server.
    void enterOnAndroid() {
        enterOn([](auto& json) {
            json["profile"] = "android";
            json["applicationID"] = "com.vomira.kelb.boltra";
            json["channel"]["plist"]["CHANNEL_LABEL"] = "and_test";
            json["channel"]["pay"]["notify"] = true;
        });
        // The kit's limit file (98).
        dir.write("app/assets/config/amountLimit.hbd", testsupport::hudKitSource("assets/mall/amountLimit.xml"));
    }
    // The same on the ios profile of a channel that buys from the store: the store substitute
    // sells the kit's products, whose file is in the application folder.
    void enterOnIos() {
        enterOn([](auto& json) {
            json["profile"] = "ios";
            json["channel"]["plist"]["CHANNEL_LABEL"] = "ios_wembro";
            for (const auto& p : devserver::PayService::storeProducts())
                json["deviceInfo"]["store"]["products"].push_back({{"id", p.id}, {"price", p.yuanbao / 100}});
        });
        std::string products;
        for (const std::string& line : rt::split(testsupport::hudKitSource("assets/mall/products.txt"), "\n"))
            if (!line.empty()) products += line + "\r\n";
        dir.write("app/products.hbd", products);
    }
    template <class Phone>
    void enterOn(const Phone& phone) {
        valuesAfterReady = devserver::demoPlayerValues(1);
        enterWorld({}, false, [&] {
            scripts = std::make_unique<devserver::ScriptService>(game);
            devserver::PayService::answerOffers(*scripts);
            http.start();
            pay = std::make_unique<devserver::PayService>(
                http, [this](const std::string& userId) -> std::optional<devserver::GameConnection> {
                    const auto all = game.connections();
                    if (userId != "alice@7" || all.empty()) return std::nullopt;
                    return all.back();
                });
        });
        ASSERT_TRUE(run([&] { return mp()->m_dwMoney() == devserver::PayService::kDemoCoins; }));

        auto json = rt::Settings::current().json();
        phone(json);
        json["pay"]["serverUrl"] = http.url("");
        rt::Settings::setCurrent(rt::Settings(json));
        rt::PlatformProfile::setCurrent(rt::PlatformProfile::fromSettings(rt::Settings::current()));
        auto& host = rt::ExtensionHost::instance();
        host.registerSubstitute(std::make_shared<anes::sdk::native::ChannelExtension>());
        for (const char* id : {kChannel, "com.vomira.deviceInfo"}) host.clearCalls(id);
        starling::utils::SystemUtil::reset();
        anes::deviceInfo::deviceInfo::reset();
        anes::sdk::GameProxy::reset();
        sdk::ljSdk::reset();
        sdk::ljSdk::init();
        ASSERT_TRUE(run([&] {
            host.drainBackground();
            return sdk::ljSdk::isInited;
        }));

        // The window's layout, pictures and texts from the kit.
        testsupport::installKitLayout(dir, "ui_chong");
        installUiLayers({"ui_base", "ui_chong", "ui_control"});
        // The main screen, built at the login, takes its atlas now.
        testsupport::loadKitAssets(*stage, dir, {"ui_control"});
        furnacetest::installTexts(testsupport::hudKitSource("assets/texts/recharge.json"));
    }
    // The orders reported finished.
    static std::vector<std::string> finished() {
        std::vector<std::string> out;
        for (const auto& c : rt::ExtensionHost::instance().callsOf("com.vomira.deviceInfo", "dataStatitics"))
            if (c.args.at(0).toString() == "payfinish") out.push_back(c.args.at(1).toString());
        return out;
    }
    static size_t started() {
        size_t n = 0;
        for (const auto& c : rt::ExtensionHost::instance().callsOf("com.vomira.deviceInfo", "dataStatitics"))
            n += c.args.at(0).toString() == "paystart";
        return n;
    }

    devserver::HttpServer http;
    std::unique_ptr<devserver::ScriptService> scripts;
    std::unique_ptr<devserver::PayService> pay;
};

TEST_F(RechargeEndToEnd, ThirtyYuanAreOrderedPaidCreditedAndMatched) {
    enterOnAndroid();
    tapHud({158});  // the main screen's recharge button
    auto d = ChongZhiDialog::instance();
    ASSERT_TRUE(d);
    // The offers by index, four to a row, with the badge; the limit leaves out 198 and dearer.
    ASSERT_TRUE(run([&] { return d->m_cells.size() == 4 && d->visible() && d->stage(); }));
    EXPECT_EQ(d->amountLimit, 98);
    EXPECT_EQ(d->getLabel(ChongZhiDialog::kMoneyLabel)->text(), "120");
    std::vector<std::string> prices;
    for (const auto& c : d->m_cells) {
        const auto badge = c->getPanel(ChongZhiDialog::kBadge);
        prices.push_back(c->getButton(ChongZhiDialog::kPriceBtn)->text() + (badge->visible() ? "+" : "") + " " +
                         std::to_string(int(c->x())));
    }
    EXPECT_EQ(prices, (std::vector<std::string>{"¥6 0", "¥30 245", "¥50 490", "¥98+ 735"}));

    ASSERT_TRUE(testsupport::tap(*stage, *d->m_cells.at(1)->getButton(ChongZhiDialog::kPriceBtn)));
    EXPECT_TRUE(d->isNoTouch);
    ASSERT_TRUE(run([&] {
        rt::ExtensionHost::instance().drainBackground();
        return mp()->m_dwMoney() == devserver::PayService::kDemoCoins + 3000 && !finished().empty();
    }));

    // One JSON POST, read by the pay server's own parser.
    const auto orders = pay->orders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].method, "POST");
    std::vector<std::string> keys;
    for (const auto& f : orders[0].fields) keys.push_back(f.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"userId", "userName", "zoneId", "appId", "appVer", "imei"}));
    EXPECT_EQ(orders[0].field("userId"), "alice@7");
    // The channel got 3000, one piece, the extension and the notification address.
    const auto pays = rt::ExtensionHost::instance().callsOf(kChannel, "pay");
    ASSERT_EQ(pays.size(), 1u);
    EXPECT_EQ(pays[0].args.at(0).toInt(), 3000);
    EXPECT_EQ(pays[0].args.at(2).toInt(), 1);
    const rt::Value info = rt::JSON::parse(pays[0].args.at(3).toString());
    EXPECT_EQ(info.asObject()->keys(), (std::vector<std::string>{"userId", "order", "zoneId"}));
    EXPECT_EQ(info.get("order").toString(), orders[0].orderId);
    EXPECT_EQ(pays[0].args.at(4).toString(), http.url("") + "/pay.php");
    // Started once, credited once by the server, finished once and no longer pending.
    EXPECT_EQ(started(), 1u);
    EXPECT_EQ(pay->records().back(), "credit " + orders[0].orderId + " 3000 coins=3120");
    EXPECT_EQ(finished(), std::vector<std::string>{orders[0].orderId});
    EXPECT_TRUE(ChongZhiDialog::orders.empty());
    ASSERT_TRUE(run([&] { return !d->isNoTouch; }, 200));
    EXPECT_EQ(d->getLabel(ChongZhiDialog::kMoneyLabel)->text(), "3120");
}

TEST_F(RechargeEndToEnd, ATapAfterTheWindowsLockRanOutWithTheOrderInFlightSendsNoSecondOrder) {
    enterOnAndroid();
    // The order request stalls (for real time); the window's lock runs on the game's clock.
    auto json = rt::Settings::current().json();
    json["http"]["requestTimeoutMs"] = 100000000;
    json["http"]["idleTimeoutMs"] = 100000000;
    rt::Settings::setCurrent(rt::Settings(json));
    pay->holdStalls(true);
    pay->fault(devserver::PayFault::Stall);
    tapHud({158});  // the main screen's recharge button
    auto d = ChongZhiDialog::instance();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->m_cells.size() == 4 && d->visible() && d->stage(); }));
    const auto price = d->m_cells.at(0)->getButton(ChongZhiDialog::kPriceBtn);
    ASSERT_TRUE(testsupport::tap(*stage, *price));
    ASSERT_TRUE(run([&] { return !d->isNoTouch; }));
    EXPECT_TRUE(ChongZhiDialog::lock) << "the order is still in flight";
    ASSERT_TRUE(testsupport::tap(*stage, *price));
    EXPECT_TRUE(d->isNoTouch);
    // The stalled order completes: one order, paid and credited once.
    pay->holdStalls(false);
    ASSERT_TRUE(run([&] {
        rt::ExtensionHost::instance().drainBackground();
        return !finished().empty();
    }, 20000)) << ::testing::PrintToString(pay->records());
    EXPECT_EQ(pay->orders().size(), 1u);
    EXPECT_EQ(rt::ExtensionHost::instance().callsOf(kChannel, "pay").size(), 1u);
    EXPECT_EQ(mp()->m_dwMoney(), devserver::PayService::kDemoCoins + 600);
}

// Under the ios profile: 98 yuan are ordered, bought from the store substitute, proven at the
// pay server with the receipt, credited on the player's connection and finished with the store;
// the order is reported paid once, and the balance's rise removes it without a second report.
TEST_F(RechargeEndToEnd, NinetyEightYuanFromTheStoreAreProvenCreditedAndFinished) {
    enterOnIos();
    tapHud({158});  // the main screen's recharge button
    auto d = ChongZhiDialog::instance();
    ASSERT_TRUE(d);
    ASSERT_TRUE(run([&] { return d->m_cells.size() == 8 && d->visible() && d->stage(); }));
    auto& host = rt::ExtensionHost::instance();
    EXPECT_EQ(host.callsOf("com.vomira.deviceInfo", "IAP_init").size(), 1u);
    const auto asked = host.callsOf("com.vomira.deviceInfo", "IAP_getProductInformation");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].args.at(0).get(3).toString(), "com.vomira.kelb.yb9800");

    ASSERT_TRUE(testsupport::tap(*stage, *d->m_cells.at(3)->getButton(ChongZhiDialog::kPriceBtn)));
    const auto handler = anes::deviceInfo::native::DeviceInfoExtension::install()->purchaseHandler();
    ASSERT_TRUE(run([&] {
        host.drainBackground();
        return mp()->m_dwMoney() == devserver::PayService::kDemoCoins + 9800 && !handler->finishedTransactions().empty();
    })) << ::testing::PrintToString(pay->records());

    ASSERT_EQ(pay->orders().size(), 1u);
    EXPECT_EQ(pay->orders()[0].method, "GET");
    const auto bought = host.callsOf("com.vomira.deviceInfo", "IAP_purchaseProduct");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].args.at(0).toString(), "com.vomira.kelb.yb9800");
    EXPECT_EQ(bought[0].args.at(1).toInt(), 1);
    const auto receipts = pay->receipts();
    ASSERT_EQ(receipts.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& f : receipts[0].fields) keys.push_back(f.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"userId", "userName", "zoneId", "channelLabel", "description", "appid",
                                              "idfa", "sysver", "cporder"}));
    EXPECT_EQ(receipts[0].field("userId"), "alice@7");
    EXPECT_EQ(receipts[0].field("cporder"), pay->orders()[0].orderId);
    EXPECT_EQ(receipts[0].status, 0);
    EXPECT_EQ(handler->finishedTransactions(), std::vector<std::string>{receipts[0].transactionId});
    ASSERT_TRUE(run([&] { return ChongZhiDialog::orders.empty(); }));
    EXPECT_EQ(started(), 1u);
    size_t reported = 0;
    for (const auto& c : host.callsOf("com.vomira.deviceInfo", "dataStatitics")) reported += c.args.at(0).toString() == "payfinish";
    EXPECT_EQ(reported, 1u);
    EXPECT_FALSE(d->isNoTouch);
    EXPECT_EQ(d->getLabel(ChongZhiDialog::kMoneyLabel)->text(), std::to_string(devserver::PayService::kDemoCoins + 9800));
}

}  // namespace
