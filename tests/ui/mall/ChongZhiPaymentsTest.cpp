// The recharge payments on a phone: the tier texts, the store product identifiers per channel,
// the web pay page addresses, the product file, the pending orders matched to the balance rises
// on the fake clock (each matched order reported finished once, by its own id), and the order
// requests against the test HTTP server on Android and iOS.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "anes/deviceInfo/deviceInfo.h"
#include "component/SessionScope.h"
#include "devserver/PayService.h"
#include "rt/Clock.h"
#include "rt/DynamicObject.h"
#include "rt/Json.h"
#include "rt/NavigateToURL.h"
#include "rt/Text.h"
#include "sdk/PhoneFixture.h"
#include "ui/alertdialogmanager.h"
#include "ui/mall/ChongZhiDialog.h"

namespace {

using ui::mall::ChongZhiDialog;

rt::Value offer(int rmb, int yb) {
    rt::Value o = rt::Value::newObject();
    o.set("rmb", rmb);
    o.set("yb", yb);
    return o;
}

class RechargePayments : public phonetest::PhoneTest {
protected:
    void SetUp() override {
        PhoneTest::SetUp();
        ChongZhiDialog::orders.clear();
    }
    void channel(const std::string& label, rt::PlatformKind kind = rt::PlatformKind::IOS,
                 const std::string& app = "") {
        use(R"({"channel":{"plist":{"CHANNEL_LABEL":")" + label + R"("}}, "applicationID":")" + app + R"("})", kind);
    }
    // A started order of that amount (yuanbao), made ageMs ago, as the order reply keeps it.
    void order(const std::string& id, int virtualmoney, int ageMs) {
        auto r = rt::DynamicObject::make();
        r->set("orderId", id);
        r->set("virtualmoney", std::to_string(virtualmoney));
        anes::deviceInfo::deviceInfo::data_paystart(r);
        ChongZhiDialog::storeOrder({id, r, rt::getTimer() - ageMs, {}, {}});
    }
    static std::vector<std::string> pending() {
        std::vector<std::string> out;
        for (const auto& o : ChongZhiDialog::orders) out.push_back(o.orderId);
        return out;
    }
    // The orders reported finished (their ids: the Android form).
    static std::vector<std::string> finished() {
        std::vector<std::string> out;
        for (const auto& c : callsOf("com.vomira.deviceInfo", "dataStatitics"))
            if (c.args.at(0).toString() == "payfinish") out.push_back(c.args.at(1).toString());
        return out;
    }
};

TEST_F(RechargePayments, TierTexts) {
    const std::pair<const char*, const char*> rows[] = {{"6", "6,9001"},     {"30", "30,9002"},   {"50", "50,9003"},
                                                        {"98", "98,9004"},   {"198", "198,9005"}, {"298", "298,9006"},
                                                        {"488", "488,9007"}, {"648", "648,9008"}, {"100", ""},
                                                        {"", ""},            {"06", ""}};
    for (const auto& [price, tier] : rows) EXPECT_EQ(ChongZhiDialog::paychangehttp(price), tier) << price;
}

TEST_F(RechargePayments, ProductIdentifiersByChannel) {
    struct Row {
        const char* label;
        const char* app;
        const char* id;
    };
    const Row rows[] = {
        {"ios_ruvex", "", "com.vomira.inapppurchase.gold600"},
        {"ios_ruvex_molv", "", "com.vomira.inapppurchase.gold600"},
        {"ios_boltra", "com.yask.tomrel", "com.yask.tomrel600"},
        {"ios_boltra", "com.vurn.qorn", "com.vurn.qorn600"},
        {"ios_boltra", "com.other", "com.boltra.qorn600"},
        {"ios_perdoxa", "", "com.vomira.inapppurchasezuvo.gold600"},
        {"ios_gowt", "", "com.gowt.brimo.gold600"},
        {"ios_gowt_wesp", "", "com.gowt.wesp.gold600"},
        {"mix_rosq", "", "com.kelb.oppu.A.RMB6"},
        {"ios_wembro", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.label) + " " + r.app);
        channel(r.label, rt::PlatformKind::IOS, r.app);
        EXPECT_EQ(ChongZhiDialog::luachuangeiosData(offer(6, 600)), r.id);
    }
    // The iOS-only tests need iOS.
    channel("ios_wembro", rt::PlatformKind::Android);
    EXPECT_FALSE(ChongZhiDialog::isWembro());
    channel("ios_wembro");
    EXPECT_TRUE(ChongZhiDialog::isWembro());
    EXPECT_FALSE(ChongZhiDialog::isDABBO());
    channel("ios_ruvex_molv");
    EXPECT_TRUE(ChongZhiDialog::isIosRuvex());
}

TEST_F(RechargePayments, ARiseReportsTheYoungOrderOfItsTierAndPurgesTheOld) {
    channel("and_test", rt::PlatformKind::Android);
    driver.turn(500000);
    order("old", 600, 400000);
    order("young", 600, 10000);
    order("big", 3000, 20000);
    ChongZhiDialog::checkFinishPay(600);
    EXPECT_EQ(finished(), (std::vector<std::string>{"young"}));
    EXPECT_EQ(pending(), (std::vector<std::string>{"big"})) << "the old one purged";

    // Each order is reported once: a second rise of 600 finds nothing.
    ChongZhiDialog::checkFinishPay(600);
    EXPECT_EQ(finished(), (std::vector<std::string>{"young"}));
    // The matched order is the one reported, not the last one started.
    ChongZhiDialog::checkFinishPay(3000);
    EXPECT_EQ(finished(), (std::vector<std::string>{"young", "big"}));
    EXPECT_TRUE(pending().empty());
}

TEST_F(RechargePayments, RisesThatMatchNothing) {
    channel("and_test", rt::PlatformKind::Android);
    driver.turn(500000);
    // 601 is no tier; a rise with a bonus (600 + 60) is none either; test-charge orders of 100
    // never match; the one exactly 300000 ms old is neither matched nor purged.
    order("edge", 600, ChongZhiDialog::kOrderLifeMs);
    order("test", 100, 10000);
    order("stale", 3000, 300001);
    order("now", 600, 0);
    for (int rise : {601, 660, 100, 600}) ChongZhiDialog::checkFinishPay(rise);
    EXPECT_TRUE(finished().empty());
    EXPECT_EQ(pending(), (std::vector<std::string>{"edge", "test", "now"}));
    // Later rises purge what grew old.
    driver.turn(300001);
    ChongZhiDialog::checkFinishPay(1);
    EXPECT_TRUE(pending().empty());
    EXPECT_TRUE(finished().empty());
}

TEST_F(RechargePayments, AnOrderOfAnExistingIdReplacesItInPlace) {
    order("a", 600, 10);
    order("b", 600, 10);
    order("a", 3000, 10);
    EXPECT_EQ(pending(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ChongZhiDialog::orders[0].record->get("virtualmoney").toString(), "3000");
}

// The order request on Android against the test server's pay server: the reply body as the
// order id, the channel payment, the stored and reported order, and the bad replies.
class RechargeOrders : public RechargePayments {
protected:
    void SetUp() override {
        RechargePayments::SetUp();
        ChongZhiDialog::lock = false;
        ChongZhiDialog::chargetest = false;
        ui::alertdialogmanager::close();
    }
    void android(const std::string& extra = "") {
        use(R"({"channel":{"plist":{"CHANNEL_LABEL":"and_test"}},"applicationID":"com.vomira.kelb.boltra",)"
            R"("pay":{"serverUrl":")" + http.url("") + R"("})" + extra + "}",
            rt::PlatformKind::Android);
    }
    bool ordered() {
        return waitUntil([] { return !ChongZhiDialog::lock; });
    }
    static std::string alertText() {
        const auto& a = ui::alertdialogmanager::current();
        return a ? a->title : "";
    }
    // No account is online here: the pay server only issues orders.
    devserver::PayService payServer{http, [](const std::string&) { return std::nullopt; }};
};

TEST_F(RechargeOrders, AnOrderIsAskedForStartedStoredAndFinishedByTheRise) {
    android();
    Kelb_Main::nTrueZoneid = "7";
    driver.turn(1000);
    ChongZhiDialog::pay(offer(30, 3000), "");
    EXPECT_TRUE(ChongZhiDialog::lock);
    // One order at a time.
    ChongZhiDialog::pay(offer(6, 600), "");
    ASSERT_TRUE(ordered());
    // One JSON POST, read by the server's own parser (which takes JSON only of its type).
    const auto requests = payServer.orders();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    std::vector<std::string> keys;
    for (const auto& f : requests[0].fields) keys.push_back(f.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"userId", "userName", "zoneId", "appId", "appVer", "imei"}));
    EXPECT_EQ(requests[0].field("appId"), "com.vomira.kelb.boltra");
    EXPECT_EQ(http.requests().at(0).header("Content-Type"), "application/json");

    EXPECT_EQ(ChongZhiDialog::currentOrderId, "vo1");
    const auto pays = callsOf(phonetest::kChannel, "pay");
    ASSERT_EQ(pays.size(), 1u);
    // The amount, the item, the count, the extension and the notification address.
    EXPECT_EQ(pays[0].args.at(0).toInt(), 3000);
    EXPECT_EQ(pays[0].args.at(1).toString(), "元宝");
    EXPECT_EQ(pays[0].args.at(2).toInt(), 1);
    const rt::Value info = rt::JSON::parse(pays[0].args.at(3).toString());
    EXPECT_EQ(info.asObject()->keys(), (std::vector<std::string>{"userId", "order", "zoneId"}));
    EXPECT_EQ(info.get("order").toString(), "vo1");
    EXPECT_EQ(info.get("zoneId").toString(), "7");
    EXPECT_EQ(pays[0].args.at(4).toString(), http.url("") + "/pay.php");
    ASSERT_EQ(pending(), (std::vector<std::string>{"vo1"}));
    const auto& record = *ChongZhiDialog::orders[0].record;
    EXPECT_EQ(record.get("money").toString(), "30");
    EXPECT_EQ(record.get("virtualmoney").toString(), "3000");
    EXPECT_EQ(record.get("paymentType").toString(), "SDKPAY");
    size_t started = 0;
    for (const auto& c : callsOf("com.vomira.deviceInfo", "dataStatitics")) started += c.args.at(0).toString() == "paystart";
    EXPECT_EQ(started, 1u);

    driver.turn(5000);
    ChongZhiDialog::checkFinishPay(3000);
    EXPECT_EQ(finished(), (std::vector<std::string>{"vo1"}));
    EXPECT_TRUE(pending().empty());
}

TEST_F(RechargeOrders, BadRepliesGiveTheOrderAlertAndStoreNothing) {
    // An empty body, one of 200 bytes, a 500, and a stall past the request's time-out: each ends
    // the order request with the alert.
    android(R"(,"http":{"requestTimeoutMs":300})");
    for (const auto fault : {devserver::PayFault::EmptyBody, devserver::PayFault::LongBody,
                             devserver::PayFault::ServerError, devserver::PayFault::Stall}) {
        SCOPED_TRACE(static_cast<int>(fault));
        payServer.fault(fault);
        ui::alertdialogmanager::close();
        ChongZhiDialog::pay(offer(6, 600), "");
        ASSERT_TRUE(ordered());
        EXPECT_EQ(alertText(), ChongZhiDialog::kOrderAlert);
        EXPECT_TRUE(pending().empty());
        EXPECT_TRUE(callsOf(phonetest::kChannel, "pay").empty());
    }
    // The next tap works.
    ChongZhiDialog::pay(offer(6, 600), "");
    ASSERT_TRUE(ordered());
    EXPECT_EQ(pending().size(), 1u);
    EXPECT_EQ(pending().at(0).rfind("vo", 0), 0u);
}

TEST_F(RechargeOrders, TestChargeOrdersOneYuan) {
    android();
    ChongZhiDialog::chargetest = true;
    ChongZhiDialog::pay(offer(30, 3000), "");
    ASSERT_TRUE(ordered());
    EXPECT_EQ(ChongZhiDialog::_count, 100);
    ASSERT_EQ(pending(), (std::vector<std::string>{"vo1"}));
    EXPECT_EQ(ChongZhiDialog::orders[0].record->get("money").toString(), "1");
    EXPECT_EQ(ChongZhiDialog::orders[0].record->get("virtualmoney").toString(), "100");
}

TEST_F(RechargeOrders, TheDesktopSendsNoOrderAndKeepsTheLockUntilTheRoleEnds) {
    use(R"({"pay":{"serverUrl":")" + http.url("") + R"("}})", rt::PlatformKind::Desktop);
    ChongZhiDialog::pay(offer(6, 600), "");
    settle();
    EXPECT_TRUE(ChongZhiDialog::lock);
    EXPECT_TRUE(http.requests().empty());
    // Nothing answers to unlock it there; the next role is not locked out.
    component::SessionScope::end(component::Lifetime::Session);
    EXPECT_FALSE(ChongZhiDialog::lock);
}

TEST_F(RechargePayments, WebPayAddressesByChannel) {
    struct Row {
        const char* label;
        const char* base;
        const char* address;
    };
    const Row rows[] = {
        {"ios_ruvex_molv", "https://pay.example/web",
         "https://pay.example/web?user_id=u%201&player_name=&server_id=12&charge_info=30%2C9002"},
        {"ios_helvik", "http://pay.example/w?c=1",
         "http://pay.example/w?c=1&user_id=u%201&player_name=&server_id=12&charge_info=30%2C9002"},
        {"ios_mordax", "https://pay.example/m", "https://pay.example/m?app_key=123456789&access_token="},
        {"ios_gowt", "HTTPS://pay.example/g", "HTTPS://pay.example/g"},
        {"ios_boltra", "https://pay.example/b", ""},
        {"ios_ruvex", "javascript:alert(1)", ""},
        {"ios_ruvex", "file:///etc/passwd", ""},
        {"ios_ruvex", "pay.example", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        use(R"({"channel":{"plist":{"CHANNEL_LABEL":")" + std::string(r.label) +
            R"("}},"pay":{"webPayAppKey":"123456789"}})");
        Kelb_Main::PAYURLSTATIC = r.base;
        Kelb_Main::szISPCheckParams = R"({"userId":"u 1"})";
        Kelb_Main::nSvrZoneid = "12";
        rt::clearNavigationRecords();
        ChongZhiDialog::requestPay(offer(30, 3000));
        EXPECT_EQ(ChongZhiDialog::webPayAddress(offer(30, 3000)), r.address);
        const auto opened = rt::navigationRecords();
        if (*r.address) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].url, r.address);
            EXPECT_EQ(opened[0].window, "_blank");
        } else {
            EXPECT_TRUE(opened.empty());
        }
    }
    // Without account parameters the user id is the text null.
    use(R"({"channel":{"plist":{"CHANNEL_LABEL":"ios_ruvex"}}})");
    Kelb_Main::PAYURLSTATIC = "https://p";
    Kelb_Main::szISPCheckParams.clear();
    EXPECT_EQ(ChongZhiDialog::webPayAddress(offer(100, 10000)), "https://p?user_id=null&player_name=&server_id=12&charge_info=");
    Kelb_Main::PAYURLSTATIC = "0";
}

TEST_F(RechargePayments, ProductFiles) {
    const auto crlf = ChongZhiDialog::parseProducts("600,com.a.gold600,x\r\n3000,com.a.gold3000\r\n600,com.b\r\n\r\n");
    ASSERT_TRUE(crlf);
    EXPECT_EQ(crlf->ids, (std::vector<std::string>{"com.a.gold600", "com.a.gold3000", "com.b"}));
    EXPECT_EQ(crlf->byAmount, (std::map<std::string, std::string>{{"600", "com.b"}, {"3000", "com.a.gold3000"}}));
    const auto lf = ChongZhiDialog::parseProducts("600,p600\n\n3000\n");
    ASSERT_TRUE(lf);
    EXPECT_EQ(lf->ids, (std::vector<std::string>{"p600", ""}));
    EXPECT_FALSE(ChongZhiDialog::parseProducts(""));
}

TEST_F(RechargeOrders, OnIosTheOrderIsAQueryOfSevenKeys) {
    use(R"({"channel":{"plist":{"CHANNEL_LABEL":"ios_wembro"}},"pay":{"serverUrl":")" + http.url("") + R"("}})");
    Kelb_Main::szAccount = "a b&c";
    ChongZhiDialog::pay(offer(30, 3000), "");
    ASSERT_TRUE(ordered());
    const auto requests = payServer.orders();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    std::vector<std::string> keys;
    for (const auto& f : requests[0].fields) keys.push_back(f.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"userId", "userName", "zoneId", "appId", "appVer", "idfa", "idfv"}));
    EXPECT_EQ(requests[0].field("userId"), Kelb_Main::getAccount());
    EXPECT_EQ(pending(), (std::vector<std::string>{"vo1"}));
}

}  // namespace
