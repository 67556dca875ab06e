// The channel extension: its native side on the host (names, login answers, role data) and its
// script side GameProxy (callbacks, the paths without a context).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "anes/sdk/GameProxy.h"
#include "anes/sdk/XMUser.h"
#include "anes/sdk/native/ChannelExtension.h"
#include "rt/Error.h"
#include "rt/ExtensionContext.h"
#include "rt/ExtensionHost.h"
#include "rt/FrameDriver.h"
#include "rt/Json.h"
#include "rt/PlatformProfile.h"
#include "rt/Settings.h"
#include "rt/StatusEvent.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <unistd.h>

namespace {

using anes::sdk::GameProxy;
using anes::sdk::XMUser;
using anes::sdk::native::ChannelExtension;

constexpr const char* kId = "com.ane.sdk";

// What the service reported, one line per callback: "onPay 0 reason".
struct Recorder : anes::sdk::XMCallback {
    std::vector<std::string> heard;
    std::shared_ptr<XMUser> user;
    void onInit(int code, const std::string& msg) override { add("onInit", code, msg); }
    void onLogin(int code, const std::string& msg, const std::shared_ptr<XMUser>& u) override {
        add("onLogin", code, msg);
        user = u;
    }
    void onLogout(int code, const std::string& msg) override { add("onLogout", code, msg); }
    void onPay(int code, const std::string& msg) override { add("onPay", code, msg); }
    void onChannelExit(const std::string& msg) override { heard.push_back("onChannelExit " + msg); }
    void onGameExit(const std::string& msg) override { heard.push_back("onGameExit " + msg); }
    void add(const char* name, int code, const std::string& msg) {
        heard.push_back(std::string(name) + " " + std::to_string(code) + " " + msg);
    }
};

class Channel : public ::testing::Test {
protected:
    void SetUp() override { use("{}"); }
    void TearDown() override {
        rt::PlatformProfile::reset();
        rt::Settings::setCurrent(rt::Settings());
    }
    void use(const std::string& settings, rt::PlatformKind kind = rt::PlatformKind::IOS) {
        auto json = rt::Settings::loadFromText(settings).json();
        json["profile"] = rt::PlatformProfile::kindName(kind);
        rt::Settings::setCurrent(rt::Settings(json));
        rt::PlatformProfile::setCurrent(rt::PlatformProfile::fromSettings(rt::Settings::current()));
        extension = std::make_shared<ChannelExtension>();
        rt::ExtensionHost::instance().registerSubstitute(extension);
        GameProxy::reset();
    }
    // A context of its own that records the status events it hears (but the log lines).
    std::shared_ptr<rt::ExtensionContext> open() {
        auto c = rt::ExtensionContext::createExtensionContext(kId);
        if (c) c->addEventListener(rt::StatusEvent::STATUS, rt::fn(c.get(), [this](rt::StatusEvent& e) {
            if (e.code != "ASLOG") events.push_back(e.code + " " + e.level);
        }));
        return c;
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            rt::ExtensionHost::instance().drainBackground();
            driver.turn();
        }
    }

    rt::FrameDriver driver;
    testsupport::LogCapture log;
    std::shared_ptr<ChannelExtension> extension;
    std::vector<std::string> events;
};

TEST_F(Channel, TheTableAnswersItsNamesExactly) {
    use(R"({"channel":{"plist":{"CHANNEL_LABEL":"ios_quel","RY_GAME_ID":"77"}}})");
    auto c = open();
    ASSERT_TRUE(c);
    for (const char* n : {"isSupported", "init", "login", "pay", "logout", "get_channel_label",
                          "set_role_data", "release", "get_meta"})
        EXPECT_TRUE(c->hasFunction(n)) << n;
    for (const char* n : {"exit", "charge", "Init", "getDeviceID"}) EXPECT_THROW(c->call(n), rt::ArgumentError) << n;
    EXPECT_TRUE(c->call("isSupported").asBool());
    EXPECT_EQ(c->call("get_channel_label").toString(), "ios_quel");
    EXPECT_EQ(c->call("get_meta", "RY_GAME_ID").toString(), "77");
    EXPECT_EQ(c->call("get_meta", "absent").toString(), "");
    EXPECT_TRUE(c->call("release").isNull());
    use("{}");
    EXPECT_EQ(open()->call("get_channel_label").toString(), "");  // no label: ""
    use("{}", rt::PlatformKind::Desktop);
    EXPECT_FALSE(open());
}

TEST_F(Channel, LoginAnswersComeLaterAsTheirStatusEvents) {
    struct Case {
        const char* settings;
        const char* event;
    };
    const Case cases[] = {
        {R"({"login":{"userId":"a\"b\\c","token":"tk"},"plist":{"CHANNEL_LABEL":"ios_boltra"}})",
         R"(login_success {"userID":"a\"b\\c","username":"a\"b\\c","channelUserID":"a\"b\\c","token":"tk","channelID":"ios_boltra","productCode":"ios_MCH"})"},
        {R"({"login":{"result":"0"}})", "login_failure 登录失败"},
        {R"({"login":{"result":"2"}})", "login_failure 返回主页"},
        {R"({"login":{"rootViewController":false}})", "login_failure 控制器为空"},
    };
    for (const Case& k : cases) {
        use(std::string(R"({"channel":)") + k.settings + "}");
        events.clear();
        auto c = open();
        c->call("login");  // before init: no controller, no answer
        c->call("init");
        c->call("login");
        EXPECT_TRUE(events.empty());  // queued, not delivered inside the calls
        settle();
        EXPECT_EQ(events, (std::vector<std::string>{"init_success ", k.event}));
    }
    // The token never reaches a log line.
    for (const auto& t : log.traces()) EXPECT_EQ(t.find("tk"), std::string::npos) << t;
}

TEST_F(Channel, RoleDataKeepsItsValuesAndGivesDefaultsToTheMissingOnes) {
    auto c = open();
    c->call("set_role_data", R"({"roleName":"x"})");  // before init: nothing
    c->call("init");
    const auto& v = *extension->controller();
    EXPECT_FALSE(v.roleName);
    c->call("set_role_data", R"({"zoneId":"3","roleName":"Knight","balance":"9","vip":"2","partyName":"P"})");
    c->call("set_role_data", R"({"_id":"levelUp","roleLevel":"12"})");
    EXPECT_EQ(v.roleLevel, "12");
    EXPECT_EQ(v._id, "levelUp");
    EXPECT_FALSE(v.balance);
    EXPECT_FALSE(v.vip);
    EXPECT_FALSE(v.partyName);
    EXPECT_EQ(v.zoneid, "");
    EXPECT_EQ(v.roleid, "1");
    EXPECT_EQ(v.roleName, "noname");
    c->call("set_role_data", R"({"roleName":"","roleId":7})");
    EXPECT_EQ(v.roleName, "");  // an empty text is a value
    EXPECT_EQ(v.roleid, "7");
    EXPECT_EQ(v._id, "no");
    c->call("set_role_data", "not json");
    c->call("set_role_data", "[1]");
    EXPECT_EQ(v.roleid, "7");
    settle();
    EXPECT_EQ(events, std::vector<std::string>{"init_success "});  // role data sends nothing
}

TEST_F(Channel, OnRequestTheErrorOutputGoesToAFreshLogFileInTheDocumentsFolder) {
    testsupport::TempDir dir;
    dir.installRoots();
    dir.write("documents/log.txt", "the last run\n");
    use(R"({"channel":{"redirectErrorOutput":true}})");
    ASSERT_TRUE(open());
    ASSERT_EQ(::write(2, "after the start\n", 16), 16);
    std::fflush(stderr);
    EXPECT_EQ(dir.read("documents/log.txt"), "after the start\n");
}

TEST_F(Channel, TheProxyPrefersTheFunctionValuesAndReportsEveryOutcome) {
    auto recorder = std::make_shared<Recorder>();
    auto holder = std::make_shared<rt::Object>();
    std::vector<std::string> fromFunctions;
    const auto f = [&](const char* name) {
        return rt::fn(holder.get(), [&fromFunctions, name](int code, const std::string& msg) {
            fromFunctions.push_back(std::string(name) + " " + std::to_string(code) + " " + msg);
        });
    };
    auto proxy = GameProxy::getInstance();
    proxy->init2(f("onInit"), {}, {}, f("onPay"), {}, {});
    proxy->init(recorder);
    settle();
    EXPECT_EQ(fromFunctions, (std::vector<std::string>{"onInit 1 ", "onInit 1 "}));
    EXPECT_TRUE(recorder->heard.empty());

    const auto status = [&](const char* code, const char* level) {
        rt::StatusEvent e(rt::StatusEvent::STATUS, false, false, code, level);
        proxy->onStatus(e);
    };
    status("login_failure", "no");
    status("logout", "anything");
    status("exit_by_channel", "");
    status("exit_by_game", "");
    status("init_failure", "late");
    status("ASLOG", "a line");
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"onLogin 0 no", "onLogout 1 logout success",
                                                         "onChannelExit exit by channel",
                                                         "onGameExit exit by game"}));
    EXPECT_FALSE(recorder->user);
    EXPECT_THROW(status("login_success", "7"), rt::Error);
    EXPECT_THROW(status("login_success", "{"), rt::Error);

    // No "exit" in the table: an exit by the game with no message.
    proxy->exit();
    EXPECT_EQ(recorder->heard.back(), "onGameExit ");
    proxy->setExtRoleData(rt::JSON::parse(R"({"roleId":"7","roleName":"K\"n"})"));
    const auto sent = rt::ExtensionHost::instance().callsOf(kId, "set_role_data");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args, (std::vector<rt::Value>{rt::Value(R"({"roleId":"7","roleName":"K\"n"})")}));
    rt::ExtensionHost::instance().script(kId, "get_channel_label", rt::ScriptStep::silent());
    EXPECT_EQ(proxy->getChannelLabel(), "null");
}

TEST_F(Channel, WithoutAContextEveryOperationReportsItsFailure) {
    use("{}", rt::PlatformKind::Desktop);
    auto recorder = std::make_shared<Recorder>();
    auto proxy = GameProxy::getInstance();
    EXPECT_FALSE(GameProxy::extContext());
    proxy->init(recorder);
    proxy->login();
    proxy->logout();
    proxy->pay(600, "元宝", 1, "{}", "");
    proxy->charge("元宝", 600, 1, "{}", "");
    proxy->exit();
    proxy->setExtRoleData(rt::Value::newObject());
    proxy->release();
    EXPECT_EQ(proxy->getChannelLabel(), std::nullopt);
    EXPECT_EQ(proxy->getMetaDataConfig("k"), std::nullopt);
    EXPECT_EQ(recorder->heard,
              (std::vector<std::string>{"onInit 0 extContext is null", "onLogin 0 extContent is null",
                                        "onLogout 0 extContext is null", "onPay 0 extContext is null",
                                        "onPay 0 extContext is null", "onGameExit extContent is null"}));
}

}  // namespace
