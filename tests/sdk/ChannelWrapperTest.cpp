// The game's channel wrapper over the channel extension's substitute: login and its account,
// the device report at the test server, payments that always end, the role reports, logout and
// exit, and the desktop build that skips the service.
#include "PhoneFixture.h"

#include <optional>

#include "anes/sdk/XMUser.h"
#include "devserver/PayService.h"
#include "rt/ByteArray.h"
#include "rt/DynamicObject.h"
#include "rt/StatusEvent.h"
#include "rt/Function.h"
#include "rt/Text.h"
#include "sdk/PushNotifications.h"
#include "support/HudLayout.h"
#include "ui/alertdialogmanager.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/ChongZhiDialog.h"

namespace {

using namespace phonetest;
using sdk::ljSdk;
using ui::alertdialogmanager;

class ChannelWrapper : public PhoneTest {
protected:
    // init and a login of the scripted user, answered.
    void startAndLogin() {
        ljSdk::init();
        settle();
        ASSERT_TRUE(ljSdk::isInited);
        ljSdk::login();
        settle();
        ASSERT_TRUE(ljSdk::isSDKLogined);
    }
    // A payment of the recharge window, answered; the window locks its cells before.
    void pay(int total, int count, const std::string& info = R"({"userId":"a","order":"o1"})") {
        testsupport::installKitLayout(dir, "ui_chong");
        testsupport::installHudLayout(dir);
        ui::mall::ChongZhiDialog::getme()->lockCell(true);
        ljSdk::pay(total, count, info, "https://pay.example/pay.php");
        settle();
    }
    static std::string alertText() {
        const auto& a = alertdialogmanager::current();
        return a ? a->title : "";
    }
};

TEST_F(ChannelWrapper, LoginOfAUserIdWithAQuoteAndABackslashGivesItsAccountParametersAndDeviceReport) {
    use(R"({"channel":{"plist":{"CHANNEL_LABEL":"ios_boltra"},"login":{"userId":"u\"1\\x","token":"t\"k"}}})");
    int inited = 0;
    auto counter = std::make_shared<rt::Object>();
    ljSdk::getMe()->addEventListener(ljSdk::SDK_INITED, rt::fn(counter.get(), [&] { ++inited; }));
    Kelb_Main::szAccount = "old";
    startAndLogin();
    EXPECT_EQ(inited, 1);

    const std::string uid = "u\"1\\x";
    const auto& user = ljSdk::getMe()->getUser();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->UserId().toString(), uid);
    EXPECT_EQ(user->ChannelUserId().toString(), uid);
    EXPECT_EQ(user->Token().toString(), "t\"k");
    EXPECT_EQ(Kelb_Main::szAccount, "ios_boltra_" + uid);  // the server list's loginISP
    EXPECT_EQ(anes::deviceInfo::deviceInfo::roleData()->get("userId").toString(), "ios_boltra_" + uid);
    const rt::Value params = rt::JSON::parse(Kelb_Main::szISPCheckParams);
    EXPECT_EQ(rt::JSON::stringify(params),
              R"({"pf":"ios_boltra","productCode":"ios_MCH","channel":"ios_boltra","userId":"u\"1\\x","token":"t\"k"})");
    ASSERT_TRUE(Kelb_Main::m_pushNotifi);
    const auto push = Kelb_Main::m_pushNotifi;

    std::optional<devserver::HttpRequest> report;
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& r : http.requests())
            if (r.path == devserver::SdkEndpoints::kDeviceReport) report = r;
        return report.has_value();
    }));
    EXPECT_EQ(report->method, "GET");
    EXPECT_EQ(report->query.rfind("&idfa=", 0), 0u) << report->query;
    EXPECT_NE(report->query.find("&mac=&deviceid="), std::string::npos);
    EXPECT_EQ(report->param("account"), "ios_boltra_" + uid);
    EXPECT_EQ(report->param("deviceid"), anes::deviceInfo::deviceInfo::getDeviceid());
    EXPECT_EQ(report->param("mac"), "");
    EXPECT_EQ(report->header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_TRUE(waitUntil([&] { return traced("getLoginhttp:ok"); }));
    size_t reports = 0;
    for (const auto& r : http.requests()) reports += r.path == devserver::SdkEndpoints::kDeviceReport;
    EXPECT_EQ(reports, 1u);

    // A second login keeps the one push registration; the token never reaches a log line.
    ljSdk::login();
    settle();
    EXPECT_EQ(Kelb_Main::m_pushNotifi, push);
    for (const auto& t : log.traces()) EXPECT_EQ(t.find("t\"k"), std::string::npos) << t;
    EXPECT_TRUE(uncaught.reports().empty());
}

TEST_F(ChannelWrapper, FailedLoginsReenableTheLoginButton) {
    for (const char* result : {"0", "2"}) {
        use(std::string(R"({"channel":{"login":{"result":")") + result + R"("}}})");
        const auto dialog = ui::login::NewselectserverDialog::getme();
        ljSdk::init();
        settle();
        dialog->onLoginPlat();
        EXPECT_FALSE(dialog->getButton(2)->enabled());
        settle();
        EXPECT_TRUE(dialog->getButton(2)->enabled()) << result;
        EXPECT_FALSE(ljSdk::isSDKLogined);
        EXPECT_FALSE(ljSdk::getMe()->getUser());
        EXPECT_EQ(ljSdk::getMe()->getAccountId(), "");  // no user: no account, no error
    }
}

TEST_F(ChannelWrapper, EveryPaymentEndsInOneOutcomeThatUnlocksTheWindow) {
    struct Case {
        const char* settings;
        int total, count;
        const char* info;
        bool init;
        int code;
        const char* alert;  // "" for none
    };
    const Case cases[] = {
        {"{}", 300, 2, R"({"order":"o1"})", true, 1, ""},
        {"{}", 100, 1, R"({"order":"o1"})", true, 0, "支付失败:no product costs 100"},
        {"{}", 600, 1, "not json", true, 0, "支付失败:the order is not a JSON object"},
        {R"({"channel":{"pay":{"result":"2"}}})", 600, 1, R"({"order":"o1"})", true, 0, "支付失败:unknown pay result 2"},
        {"{}", 600, 1, R"({"order":"o1"})", false, 0, "支付失败:the channel is not initialised"},
        {R"({"channel":{"pay":{"result":"0"}}})", 600, 1, R"({"order":"o1"})", true, 0, "支付失败:"},
        {R"({"channel":{"pay":{"result":"0","message":"pay failure by cancel"}}})", 600, 1, R"({"order":"o1"})", true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " " + std::to_string(c.total) + " " + c.info);
        use(c.settings);
        alertdialogmanager::close();
        std::vector<int> codes;
        auto holder = std::make_shared<rt::Object>();
        if (c.init) {
            ljSdk::init();
            settle();
        } else {
            // The callbacks are registered, but the service never started.
            rt::ExtensionHost::instance().script(kChannel, "init", rt::ScriptStep::silent());
            ljSdk::init();
        }
        auto order = rt::DynamicObject::make();
        order->set("orderId", "o1");
        anes::deviceInfo::deviceInfo::data_paystart(order);
        // The channel's own log lines reach the proxy's listeners as "ASLOG" events.
        std::vector<std::string> channelLog;
        anes::sdk::GameProxy::getInstance()->addEventListener(
            rt::StatusEvent::STATUS, rt::fn(holder.get(), [&](rt::StatusEvent& e) {
                if (e.code == "ASLOG") channelLog.push_back(e.level);
            }));
        rt::ExtensionHost::instance().clearCalls(kChannel);
        pay(c.total, c.count, c.info);
        EXPECT_FALSE(ui::mall::ChongZhiDialog::getme()->cellsLocked());
        EXPECT_EQ(alertText(), c.alert);
        size_t finished = 0;
        for (const auto& call : callsOf("com.vomira.deviceInfo", "dataStatitics"))
            finished += call.args.at(0).toString() == "payfinish";
        EXPECT_EQ(finished, 0u) << "the channel's answer alone finishes no order";
        EXPECT_EQ(callsOf(kChannel, "pay").size(), 1u);
        EXPECT_EQ(traced("receive 'PAY_SUCCESS' message from native"), c.code == 1);
        if (c.code == 1) {
            // 300 × 2 buys the product of 600.
            bool named = false;
            for (const auto& line : channelLog) named |= line.find("gpid:com.falnix.lomvi.gold600") != std::string::npos;
            EXPECT_TRUE(named);
        }
    }
}

TEST_F(ChannelWrapper, APaidPaymentIsPostedToTheNotificationAddressWhenTheSettingsAsk) {
    struct Case {
        const char* settings;
        const char* address;
        bool posted;
    };
    const std::string notifyUrl = http.url("/pay.php");
    const Case cases[] = {
        {R"({"channel":{"pay":{"notify":true}}})", notifyUrl.c_str(), true},
        {R"({"channel":{"pay":{"notify":true,"result":"0"}}})", notifyUrl.c_str(), false},
        {"{}", notifyUrl.c_str(), false},
        {R"({"channel":{"pay":{"notify":true}}})", "file:///pay.php", false},
    };
    http.handle("POST", "/pay.php", [](const devserver::HttpRequest&) { return devserver::HttpResponse::text("success"); });
    const std::string info = R"({"userId":"a@1","order":"vo1","zoneId":"1"})";
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " " + c.address);
        use(c.settings);
        ljSdk::init();
        settle();
        testsupport::installKitLayout(dir, "ui_chong");
        testsupport::installHudLayout(dir);
        ljSdk::pay(3000, 1, info, c.address);
        settle();
        if (c.posted) {
            const auto got = http.waitForRequest("/pay.php", std::chrono::seconds(5));
            ASSERT_TRUE(got);
            EXPECT_EQ(got->method, "POST");
            using Pairs = std::vector<std::pair<std::string, std::string>>;
            EXPECT_EQ(devserver::PayService::parsePairs(got->body), (Pairs{{"extension", info}, {"amount", "3000"}}));
            ++seen;
        }
        settle();
        size_t posts = 0;
        for (const auto& r : http.requests()) posts += r.path == "/pay.php";
        EXPECT_EQ(posts, seen);
    }
}

TEST_F(ChannelWrapper, TheRoleReportHasEveryKeyInOrderWithItsDefault) {
    EXPECT_EQ(rt::JSON::stringify(rt::Value(ljSdk::roleReport())),
              R"({"roleId":"0","roleName":"noname","roleLevel":"1","zoneId":"1","zoneName":"zonename",)"
              R"("balance":"0","vip":"1","partyName":"无帮派","extra":"0","rolepos":"-1","serverId":"1",)"
              R"("gender":"无","power":"0","professionid":"0","profession":"无","partyid":"0",)"
              R"("partyroleid":"0","partyrolename":"0","friendlist":"无","onLineDuration":"0","loginTimes":"0"})");
}

TEST_F(ChannelWrapper, RoleReportsPassTheirCheckTakeOffTheServerTagAndSkipTheTestChannel) {
    startAndLogin();
    const auto& o = ljSdk::ljObj();
    struct Case {
        rt::Value roleName, roleId;
        bool sent;
        const char* reported;
    };
    const Case cases[] = {
        {"[S12]Knight", "7", true, "Knight"},
        {"Knight]", "7", true, "Knight]"},        // nothing after the tag: unchanged
        {"[S1]Kn]ight", "7", true, "Kn"},
        {"noname", "7", false, ""},
        {"Knight", 0, false, ""},                  // a number 0 counts as "0"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roleName.toString());
        rt::ExtensionHost::instance().clearCalls(kChannel);
        o->set("roleName", c.roleName);
        o->set("roleId", c.roleId);
        o->set("_id", "levelUp");
        ljSdk::setExtRoleData();
        EXPECT_EQ(ljSdk::setRoleDataSuc, c.sent);
        const auto reports = roleReports();
        ASSERT_EQ(reports.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(reports[0].get("roleName").toString(), c.reported);
        }
    }

    // A failed check makes the next payment report the role first.
    o->set("roleName", "noname");
    ljSdk::setExtRoleData();
    Game::mainPlayer()->set_m_szName("[S3]Mage");
    auto id = std::make_shared<rt::ByteArray>();
    for (int b : {7, 0, 0, 0, 1, 0, 0, 0}) id->writeByte(b);
    id->setPosition(0);
    Kelb_Main::setDwUserOnlyId(id);
    Kelb_Main::nTrueZoneid = "1003";
    Kelb_Main::nSvrZoneid = "3";
    ui::login::NewselectserverDialog::lastServer = rt::JSON::parse(R"({"server_name":"","name":"Three"})");
    rt::ExtensionHost::instance().clearCalls(kChannel);
    pay(600, 1);
    auto reports = roleReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].get("_id").toString(), "payCheckRole");
    EXPECT_EQ(reports[0].get("roleName").toString(), "Mage");
    EXPECT_EQ(reports[0].get("zoneName").toString(), "Three");
    EXPECT_EQ(reports[0].get("serverId").toString(), "3");
    EXPECT_EQ(reports[0].get("roleId").toString(), "7");
    EXPECT_EQ(anes::deviceInfo::deviceInfo::roleData()->get("_id").toString(), "payCheckRole");
    pay(600, 1);  // passed: not reported again
    EXPECT_EQ(roleReports().size(), 1u);

    // The test channel hears nothing, yet the report counts as passed.
    use(R"({"channel":{"plist":{"CHANNEL_LABEL":"test"}}})");
    startAndLogin();
    ljSdk::ljObj()->set("roleName", "Knight");
    ljSdk::ljObj()->set("roleId", "7");
    ljSdk::ljObj()->set("zoneId", "1");
    rt::ExtensionHost::instance().clearCalls(kChannel);
    ljSdk::setExtRoleData();
    ljSdk::ljObj()->set("_id", "active");
    ljSdk::setExtRoleData();
    EXPECT_TRUE(ljSdk::setRoleDataSuc);
    EXPECT_TRUE(roleReports().empty());
}

TEST_F(ChannelWrapper, EnteringAServerIsReportedOnce1500MsAfterAskingForTheOnlineTime) {
    startAndLogin();
    const auto& o = ljSdk::ljObj();
    for (auto [k, v] : {std::pair{"roleId", "7"}, {"roleName", "Knight"}, {"roleLevel", "3"}}) o->set(k, v);
    ljSdk::checkExtendData();  // no zone yet: nothing
    EXPECT_FALSE(ljSdk::boEnterServer());
    o->set("zoneId", "1005");
    ljSdk::checkExtendData();
    ASSERT_EQ(ui::lua::LuaScript::sentCalls().size(), 1u);
    EXPECT_EQ(ui::lua::LuaScript::sentCalls()[0].text, "getonlineinfo(enterServer)");
    EXPECT_EQ(ui::lua::LuaScript::sentCalls()[0].nType, 1);
    driver.turn(1400);
    EXPECT_TRUE(roleReports().empty());
    o->set("loginTimes", "4");  // the server's answer meanwhile
    driver.turn(200);
    auto reports = roleReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].get("_id").toString(), "enterServer");
    EXPECT_EQ(reports[0].get("loginTimes").toString(), "4");

    ljSdk::checkExtendData();
    reports = roleReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].get("_id").toString(), "");
    EXPECT_EQ(ui::lua::LuaScript::sentCalls().size(), 1u);

    ljSdk::setBoEnterServer(false);  // leaving the world empties the record
    EXPECT_EQ(ljSdk::ljObj()->size(), 0u);
}

// Leaving a server hands the channel's account to the server list again; without a channel
// user the list stays logged out.
TEST_F(ChannelWrapper, LeavingAServerLogsTheChannelAccountInToTheServerList) {
    use(R"({"channel":{"plist":{"CHANNEL_LABEL":"ios_boltra"},"login":{"userId":"u7","token":"t"}}})");
    startAndLogin();
    const auto list = ui::login::NewselectserverDialog::getme();
    list->logout();
    ASSERT_FALSE(list->isLogined());
    Kelb_Main::getme()->toSelectServer();
    EXPECT_TRUE(list->isLogined());
    EXPECT_EQ(Kelb_Main::szAccount, "ios_boltra_u7");
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);

    ljSdk::getMe()->onLogout(1, "noLogin");
    ASSERT_FALSE(ljSdk::getMe()->getUser());
    list->logout();
    Kelb_Main::getme()->toSelectServer();
    EXPECT_FALSE(list->isLogined()) << "no channel user: nobody is logged in";
}

TEST_F(ChannelWrapper, ALogoutOfNoLoginReturnsToTheLoginWithoutLoggingInAgain) {
    startAndLogin();
    rt::ExtensionHost::instance().clearCalls(kChannel);
    ljSdk::getMe()->onLogout(1, "noLogin");
    EXPECT_FALSE(ljSdk::getMe()->getUser());
    EXPECT_EQ(Kelb_Main::g_gameProc, Kelb_Main::PROG_LOGIN);
    EXPECT_TRUE(callsOf(kChannel, "login").empty());

    // The channel's own logout event, whatever its level, logs in again.
    ljSdk::login();
    settle();
    rt::ExtensionHost::instance().clearCalls(kChannel);
    rt::StatusEvent fromNative(rt::StatusEvent::STATUS, false, false, "logout", "noLogin");
    anes::sdk::GameProxy::getInstance()->onStatus(fromNative);
    EXPECT_TRUE(traced("receive 'LOGOUT' message from native"));
    EXPECT_FALSE(ljSdk::getMe()->getUser());
    EXPECT_EQ(callsOf(kChannel, "login").size(), 1u);

    ljSdk::logout();
    EXPECT_FALSE(ljSdk::isSDKLogined);
}

TEST_F(ChannelWrapper, ChannelLabelsAreMappedForTheGame) {
    struct Case {
        const char* label;
        rt::PlatformKind kind;
        const char* mapped;
    };
    const Case cases[] = {{"dizivary", rt::PlatformKind::IOS, "qqy"},
                          {"dizivary", rt::PlatformKind::Android, "qqy"},
                          {"android_spelvor9665", rt::PlatformKind::Android, "android_spelvor"},
                          {"android_spelvor9665", rt::PlatformKind::IOS, "android_spelvor9665"},
                          {"ios_quel", rt::PlatformKind::IOS, "ios_quel"}};
    for (const Case& c : cases) {
        use(std::string(R"({"channel":{"plist":{"CHANNEL_LABEL":")") + c.label + R"("}}})", c.kind);
        EXPECT_EQ(ljSdk::getMe()->getChannelLabel(), c.mapped) << c.label;
    }
    rt::ExtensionHost::instance().script(kChannel, "get_channel_label", rt::ScriptStep::throwing());
    EXPECT_EQ(ljSdk::getMe()->getChannelLabel(), "pc");
}

TEST_F(ChannelWrapper, ExitAsksFirstAndQuitsAfterReleasingTheChannel) {
    startAndLogin();
    ljSdk::exit();  // the channel has no "exit": the game asks itself
    settle();
    ASSERT_EQ(alertText(), "是否退出游戏?");
    EXPECT_EQ(alertdialogmanager::current()->oneBtnName, "确定");
    EXPECT_EQ(alertdialogmanager::current()->twoBtnName, "取消");
    alertdialogmanager::pressButton(2);
    EXPECT_TRUE(callsOf(kChannel, "release").empty());
    ljSdk::exit();
    alertdialogmanager::pressButton(1);
    EXPECT_EQ(callsOf(kChannel, "release").size(), 1u);
    EXPECT_TRUE(traced("显示游戏登录:"));
    EXPECT_TRUE(driver.loop().exitRequested());
}

TEST_F(ChannelWrapper, TheDesktopBuildSkipsTheService) {
    use("{}", rt::PlatformKind::Desktop);
    int inited = 0;
    auto counter = std::make_shared<rt::Object>();
    ljSdk::getMe()->addEventListener(ljSdk::SDK_INITED, rt::fn(counter.get(), [&] { ++inited; }));
    ljSdk::init();
    EXPECT_EQ(inited, 1);
    EXPECT_FALSE(ljSdk::isInited);
    ljSdk::login();
    pay(600, 1);
    ljSdk::isSDKLogined = true;
    ljSdk::ljObj()->set("_id", "active");
    ljSdk::setExtRoleData();
    EXPECT_TRUE(rt::ExtensionHost::instance().calls(kChannel).empty());
    EXPECT_FALSE(anes::sdk::GameProxy::extContext());

    // Exit asks with the game's own box, whose first button quits.
    ljSdk::exit();
    ASSERT_TRUE(alertdialogmanager::current());
    alertdialogmanager::pressButton(2);
    EXPECT_FALSE(driver.loop().exitRequested());
    ljSdk::exit();
    alertdialogmanager::pressButton(1);
    EXPECT_TRUE(driver.loop().exitRequested());
}

}  // namespace
